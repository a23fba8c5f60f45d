// The database files the lookups search, kept in memory block by block once read: a
// lookup then costs one fstat and no reads. A file whose identity, size or modification
// time differs from what was kept is read afresh. A file changed within the last second
// is not kept at all (file times are coarse: a second change in the same tick would not
// be seen), so a file being written is always read from the disk.
//
// A KeptFile may be held for longer than one lookup (the map holds its files for a frame): if its kept blocks are given to another file meanwhile, it reads its own file
// itself until it is made again.
#pragma once
#include <cstddef>
#include <cstdio>

namespace pal {

struct KeptBlocks;

class KeptFile {
 public:
  explicit KeptFile(std::FILE* file = nullptr);
  std::FILE* file() const { return file_; }
  // The file's size now, or -1 when it cannot be told.
  long size() const { return size_; }
  // `count` bytes at `offset`, as pread gives them: the bytes read, or -1.
  // Nothing is read (-1) when there is no file.
  long read(void* buffer, std::size_t count, long offset);

 private:
  std::FILE* file_;
  long size_ = -1;
  KeptBlocks* kept_ = nullptr;  // nullptr: read the file itself
  unsigned long generation_ = 0;  // of kept_, when it was taken for this file
};

}  // namespace pal
