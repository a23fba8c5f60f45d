// What every fuzz target shares: the input as a file. Readers of card files take an open
// FILE* with a descriptor (the database search reads by position), the importer's readers
// a path; both get the input's bytes whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

// A temporary file holding the bytes, at its start; closed by the caller. Null when the
// system has no room for it.
std::FILE* input_file(const std::uint8_t* data, std::size_t size);

// Writes the bytes to `name` in this process's own scratch folder and returns its path.
std::string input_path(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
