#include "text_fold.h"

#include <cstdint>

namespace crvdb {
namespace {

// U+00C0 to U+00FF and U+0100 to U+017F, each to its upper-case base letter (blank for
// the multiplication and division signs).
constexpr std::string_view LATIN1_UPPER =
    "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO OUUUUYTY";
constexpr std::string_view LATIN_EXT_A_UPPER =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRR"
    "SSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
static_assert(LATIN1_UPPER.size() == 64 && LATIN_EXT_A_UPPER.size() == 128);

char fold_code_point(std::uint32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) {
    const char c = static_cast<char>(cp);
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (cp >= 0xC0 && cp < 0x100) return LATIN1_UPPER[cp - 0xC0];
  if (cp >= 0x100 && cp < 0x180) return LATIN_EXT_A_UPPER[cp - 0x100];
  return ' ';
}

// The length of the UTF-8 sequence at `at` and its code point; 0 when it is not valid.
std::size_t utf8_sequence(std::string_view s, std::size_t at, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  std::size_t n = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1Fu;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0Fu;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07u;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[at + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Overlong forms are not valid UTF-8.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
  return n;
}

bool valid_utf8(std::string_view s) {
  std::uint32_t cp = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_sequence(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool is_alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string fold_to_ascii_upper(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  if (valid_utf8(bytes)) {
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
      i += utf8_sequence(bytes, i, cp);
      out.push_back(fold_code_point(cp));
    }
  } else {
    for (const char c : bytes) out.push_back(fold_code_point(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string name_text(std::string_view bytes) {
  const std::string folded = fold_to_ascii_upper(bytes);
  std::string out;
  for (const char c : folded) {
    if (is_alnum(c)) {
      out.push_back(c);
    } else if (!out.empty() && out.back() != ' ') {
      out.push_back(' ');
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string ident_text(std::string_view bytes) {
  const std::string folded = fold_to_ascii_upper(bytes);
  for (const char c : folded)
    if (!is_alnum(c)) return {};
  return folded;
}

std::string_view trim(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

}  // namespace crvdb
