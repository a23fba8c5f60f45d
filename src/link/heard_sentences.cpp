#include "link/heard_sentences.h"

#include <cstring>

#include "link/sentence.h"
#include "platform/clock.h"

namespace {

constexpr const char* READ_TYPES[] = {"RMC", "GLL", "VTG", "RMA"};
constexpr int READ_TYPE_COUNT = sizeof READ_TYPES / sizeof READ_TYPES[0];
constexpr int TAG_LENGTH = 6;  // "$GPGGA"

Sentence read_sentences[READ_TYPE_COUNT];
bool read_known[READ_TYPE_COUNT] = {};

Sentence gga;
bool gga_known = false;
std::int64_t gga_heard_at_ms = 0;

// The line being heard, from its "$" on; -1 while waiting for a "$".
char line[CHECKED_LINE_MAX + 1];
int line_length = -1;

int read_type_index(const char* type) {
  for (int i = 0; i < READ_TYPE_COUNT; ++i)
    if (std::strcmp(READ_TYPES[i], type) == 0) return i;
  return -1;
}

bool is_gga_tag(const char* text) {
  return text[0] == '$' && text[1] >= 'A' && text[1] <= 'Z' && text[2] >= 'A' && text[2] <= 'Z' &&
         std::strncmp(text + 3, "GGA", 3) == 0;
}

void line_ended() {
  line[line_length] = '\0';
  if (line_length > TAG_LENGTH && is_gga_tag(line)) {
    // The text after the tag's last character, as read_nmea keeps it.
    Sentence heard;
    std::memcpy(heard.text, line + TAG_LENGTH - 1, static_cast<std::size_t>(line_length - TAG_LENGTH + 2));
    char tag[TAG_LENGTH + 1];
    std::memcpy(tag, line, TAG_LENGTH);
    tag[TAG_LENGTH] = '\0';
    split_sentence(heard, tag);
    // Only a checksum proves a line heard in passing whole.
    if (heard.intact && std::strchr(heard.text, '*')) {
      gga = heard;
      gga_known = true;
      gga_heard_at_ms = pal::dos_clock_ms();
    }
  }
  line_length = -1;
}

}  // namespace

const Sentence* last_read_sentence(const char* type) {
  const int i = read_type_index(type);
  return i >= 0 && read_known[i] ? &read_sentences[i] : nullptr;
}

void remember_read_sentence(const char* tag, const Sentence& sentence) {
  const std::size_t length = std::strlen(tag);
  if (length < 3) return;
  const int i = read_type_index(tag + length - 3);
  if (i < 0) return;
  read_sentences[i] = sentence;
  read_known[i] = true;
}

void hear_byte(std::uint8_t byte) {
  if (byte == '$') {
    if (line_length > 0) line_ended();  // a line sent without its end
    line[0] = '$';
    line_length = 1;
    return;
  }
  if (line_length < 0) return;
  if (byte == '\r' || byte == '\n') {
    line_ended();
    return;
  }
  if (line_length >= CHECKED_LINE_MAX) {
    line_length = -1;  // too long to be a sentence
    return;
  }
  line[line_length++] = static_cast<char>(byte);
}

void hear_line_error() { line_length = -1; }

const Sentence* last_heard_gga(std::int64_t* heard_at_ms) {
  if (heard_at_ms) *heard_at_ms = gga_heard_at_ms;
  return gga_known ? &gga : nullptr;
}

void forget_heard_sentences() {
  for (bool& known : read_known) known = false;
  gga_known = false;
  line_length = -1;
}
