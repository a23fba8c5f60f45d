// The database files the lookups search, kept in memory block by block once read: a
// lookup then costs one fstat and no reads. A file whose identity, size or modification
// time differs from what was kept is read afresh. A file changed within the last second
// is not kept at all (file times are coarse: a second change in the same tick would not
// be seen), so a file being written is always read from the disk.
#pragma once
#include <cstddef>
#include <cstdio>

namespace pal {

struct KeptBlocks;

class KeptFile {
 public:
  explicit KeptFile(std::FILE* file);
  // The file's size now, or -1 when it cannot be told.
  long size() const { return size_; }
  // `count` bytes at `offset`, as pread gives them: the bytes read, or -1.
  long read(void* buffer, std::size_t count, long offset);

 private:
  std::FILE* file_;
  long size_ = -1;
  KeptBlocks* kept_ = nullptr;  // nullptr: read the file itself
};

}  // namespace pal
