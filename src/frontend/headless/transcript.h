// The transcript of the headless front-end: each snapshot is a header line, the 16 rows
// of the 40-column text screen (code page 437 as UTF-8), "--- attr" and 16 rows of
// attribute letters N I B U. In a graphics mode the frame goes to an image file.
#pragma once
#include <cstdio>
#include <string>

struct FrameOutput {
  std::string dir;       // empty: frames are not written
  bool also_pbm = false;
};

class Transcript {
 public:
  Transcript(std::FILE* out, FrameOutput frames) : out_(out), frames_(std::move(frames)) {}
  // "=== snap N ..." of the current screen.
  void snap();
  // "=== end status=S ..." of the current screen.
  void end(int status);

 private:
  void write(const std::string& header_start);
  std::string write_frame();

  std::FILE* out_;
  FrameOutput frames_;
  int snaps_ = 0;
  int frames_written_ = 0;
};

// The 40 characters of a text row as UTF-8, and its attribute letters.
std::string transcript_text_row(int row);
std::string transcript_attr_row(int row);
