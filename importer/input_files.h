// Finding an input file in a folder by the names it goes by.
#pragma once
#include <span>
#include <string>

namespace crvdb {

// The first of `names` that is a regular file in `dir`, as a path; empty when none is.
std::string first_existing(const std::string& dir, std::span<const char* const> names);

}  // namespace crvdb
