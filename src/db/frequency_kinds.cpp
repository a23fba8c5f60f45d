#include "db/frequency_kinds.h"

const char* frequency_kind_text(int kind) {
  static constexpr const char* TEXTS[] = {"CTAF", "APPR", "DEPR", "CLNC", "TOWR", "GRND",
                                          "ATIS", "RDIO", "VADV", "NAV ", "M/F ", "ATF ",
                                          "TRML", "RDIO", "A/G ", "UCOM"};
  if (kind < 1 || kind > 16) return "    ";
  return TEXTS[kind - 1];
}
