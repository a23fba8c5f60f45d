// The transcript of the headless front-end: each snapshot is a header line, the 16 rows
// of the 40-column text screen (code page 437 as UTF-8), "--- attr" and 16 rows of
// attribute letters N I B U. In a graphics mode the frame goes to an image file. With
// the text trace, each text drawn into a graphics frame adds a line
// `text ROW COL MODE "..."` where it happened.
#pragma once
#include <cstdio>
#include <string>

#include "platform/text_trace.h"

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
  // A text drawn into the frame. Teletype characters printed one after another on a row
  // make one line.
  void trace(const pal::TextTrace& trace);

 private:
  void write(const std::string& header_start);
  void flush_teletype_run();
  std::string write_frame();

  std::FILE* out_;
  FrameOutput frames_;
  int snaps_ = 0;
  int frames_written_ = 0;
  struct TeletypeRun {
    int row = 0, col = 0;
    std::string text;  // code page 437
    int next_left = 0;  // where the next character of the run would start
  } teletype_run_;
};

// `text ROW COL MODE "..."`: the text in UTF-8, with `"` and `\` escaped by `\`.
std::string transcript_trace_line(int row, int col, int mode, const std::string& cp437_text);

// The 40 characters of a text row as UTF-8, and its attribute letters.
std::string transcript_text_row(int row);
std::string transcript_attr_row(int row);
