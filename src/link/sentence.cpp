#include "link/sentence.h"

#include <cstring>

#include "link/heard_sentences.h"
#include "link/nav_fix.h"

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int read_nmea(const char* tag, Sentence& sentence) {
  const int tag_length = static_cast<int>(std::strlen(tag));
  // The copy begins with the tag's last character; one past the longest line tells a
  // line that never ends within it.
  const int copy_max = CHECKED_LINE_MAX - (tag_length - 1) + 1;
  if (!read_sentence(tag, sentence.text, '\r', copy_max)) {
    sentence.field_count = 0;
    sentence.intact = false;
    return 0;
  }
  split_sentence(sentence, last_tag_found());
  remember_read_sentence(last_tag_found(), sentence);
  return 1;
}

void split_sentence(Sentence& sentence, const char* tag) {
  const std::size_t tag_length = std::strlen(tag);
  unsigned sum = 0;
  // The tag's characters after "$", up to the last one, which begins the text.
  for (std::size_t i = 1; i + 1 < tag_length; ++i) sum ^= static_cast<unsigned char>(tag[i]);

  // The reader ends a line at the "$" of the next sentence: then only a checksum can
  // tell a whole sentence sent without a line end from one cut short.
  std::size_t text_length = std::strlen(sentence.text);
  const bool ended_by_next = text_length > 0 && sentence.text[text_length - 1] == '$';
  if (ended_by_next) sentence.text[--text_length] = '\0';

  const char* text = sentence.text;
  int count = 0;
  int start = 0;
  int star = -1;
  int i = 0;
  for (; text[i] && text[i] != '\r'; ++i) {
    const char c = text[i];
    if (c == ',') {
      if (count < SENTENCE_FIELDS_MAX) {
        sentence.field_start[count] = static_cast<std::uint8_t>(start);
        sentence.field_length[count] = static_cast<std::uint8_t>(i - start);
        ++count;
      }
      start = i + 1;
    } else if (c == '*' && star < 0) {
      star = i;
    }
    if (star < 0) sum ^= static_cast<unsigned char>(c);
  }
  const int length = i;
  if (count < SENTENCE_FIELDS_MAX) {
    sentence.field_start[count] = static_cast<std::uint8_t>(start);
    sentence.field_length[count] = static_cast<std::uint8_t>(length - start);
    ++count;
  }
  sentence.field_count = count;

  const int line_length = static_cast<int>(tag_length) - 1 + length;
  const bool within_line = line_length <= (star >= 0 ? CHECKED_LINE_MAX : NMEA_LINE_MAX);
  bool checksum_ok = true;
  if (star >= 0) {
    // The sum's two digits end the line.
    const int high = hex_value(text[star + 1]);
    const int low = high < 0 ? -1 : hex_value(text[star + 2]);
    checksum_ok = low >= 0 && star + 3 == length && static_cast<unsigned>(high * 16 + low) == sum;
  }
  sentence.intact = within_line && checksum_ok && (star >= 0 || !ended_by_next);
}

void get_field(char* out, int n, const Sentence& sentence, int max) {
  if (n < 0 || n >= sentence.field_count) {
    out[0] = '\0';
    return;
  }
  int length = sentence.field_length[n];
  if (length > max) length = max;
  std::memcpy(out, sentence.text + sentence.field_start[n], static_cast<std::size_t>(length));
  out[length] = '\0';
}
