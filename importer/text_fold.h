// Texts of the input files to the database's character set. Input is bytes in UTF-8 when
// that decodes, else Latin-1 (real files mix both, and a few carry mojibake); letters with
// accents become their base letter, everything is upper case ASCII.
#pragma once
#include <string>
#include <string_view>

namespace crvdb {

// The text in upper-case ASCII: accented Latin letters folded to their base letter, any
// other character that is not printable ASCII becomes a blank.
std::string fold_to_ascii_upper(std::string_view bytes);

// A name or city for NAME.DB / CITY.DB: folded, every character other than a letter or
// digit made a blank, runs of blanks made one, trimmed on both sides.
std::string name_text(std::string_view bytes);

// An ident: folded, letters and digits only; empty when anything else is in it.
std::string ident_text(std::string_view bytes);

// The text without blanks and tabs at either end.
std::string_view trim(std::string_view text);

}  // namespace crvdb
