// DOS file access of the virtual palmtop. The current directory is the memory card;
// C:\CRV\ is the program directory. Names are looked up without regard to case, and a
// file the system creates gets the spelling the system gives it. Every DOS path is
// mapped here and nowhere else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pal {

// The directory that stands for C:\CRV\.
void set_program_dir(const std::string& dir);
const std::string& program_dir();

// The host path of a DOS path: "C:\CRV\WP.DB" lies in the program directory, a plain
// name in the current directory. An existing file of another case is found.
std::string host_path(const std::string& dos_path);

// fopen on a DOS path (modes as the C library's; "b" changes nothing here).
std::FILE* dos_fopen(const std::string& dos_path, const char* mode);
// Opens a file for update ("r+b"), creating it empty first when it does not exist.
std::FILE* dos_fopen_update(const std::string& dos_path);
// Appends `size` bytes at the end of an open file, past the C library's buffer, in one
// write and all or nothing: a write that fails part-way (a full card) is undone, the
// file cut back to its size before. True when every byte was written.
bool dos_append(std::FILE* file, const void* data, std::size_t size);
// The card takes only `bytes` more bytes of appends, then refuses as a full card does
// (-1: no limit); for trying what a full card does.
void set_card_space_left(long bytes);
// Writes `size` bytes at `offset` of an open file, past the C library's buffer (a file
// written only so). Bytes beyond the file's end count against the card's space as an
// append's do. True when every byte was written.
bool dos_write_at(std::FILE* file, long offset, const void* data, std::size_t size);
// Makes a folder on the card (or in the program directory); true when it is there.
bool dos_make_dir(const std::string& dos_path);
int dos_remove(const std::string& dos_path);
// Renames a file, replacing an existing one of the new name (atomically, as rename(2)).
int dos_rename(const std::string& from_dos_path, const std::string& to_dos_path);
bool dos_exists(const std::string& dos_path);

// DOS functions 4Eh and 4Fh over a wildcard ("*.FPM", "?" and "*" as on DOS, without
// regard to case). Matches come in a stable order: by name, upper-cased.
struct FindData {
  std::string name;  // the matched file's name as it is on the disk
  long size = 0;
  std::vector<std::string> matches;
  std::size_t next = 0;
};
bool dos_findfirst(const std::string& pattern, FindData& find);
bool dos_findnext(FindData& find);

// True when the DOS wildcard matches the name (without regard to case).
bool dos_wildcard_match(const std::string& pattern, const std::string& name);

// Replaces a file whole, so that a full or write-protected card or a power loss leaves
// either the earlier file or the new one: the bytes go into a scratch file beside it (the
// name's stem with ".$$$", which no listing of the system matches), are flushed to the
// card, read back and compared, and only then take the file's name in one rename (a name
// spelt in another case keeps its spelling). False when any step fails; the scratch file
// is removed then and the earlier file stays as it was.
bool dos_replace_file(const std::string& dos_path, const void* bytes, std::size_t size);
// A file made whole the same way, kept open for writing at its offsets: the bytes go into
// the scratch file with dos_write_at (so they count against the card's space), reach the
// card, and the scratch file takes the name; the folder's entries then reach the card too,
// so that the name survives a power loss. Null when any step fails; the scratch file is
// removed then.
std::FILE* dos_create_file_open(const std::string& dos_path, const void* bytes, std::size_t size);
// An open file's data to the card (fdatasync); true when it got there.
bool dos_sync(std::FILE* file);
// Cuts or extends an open file to `size` bytes; true when done.
bool dos_truncate(std::FILE* file, long size);

// An open file's size in bytes; -1 when it cannot be told.
long file_size(std::FILE* file);
// Reads up to `count` bytes at `offset` without moving the file's position and past the
// C library's buffer (for files that do not change while open). The bytes read, or -1.
long read_at(std::FILE* file, void* buffer, std::size_t count, long offset);
// How many reads read_at has made in this run: the benchmarks and tests that show a
// frame reads nothing from the disk count them.
unsigned long read_at_calls();

// Which file an open file is, and how long: equal while it is the same file at the same
// size. A closed or unreadable file has the default identity.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  long long size = -1;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity file_identity(std::FILE* file);

}  // namespace pal
