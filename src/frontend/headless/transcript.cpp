#include "frontend/headless/transcript.h"

#include "frontend/headless/frame_image.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/text_region.h"
#include "platform/video.h"

namespace {

constexpr int ROWS = pal::SHOWN_TEXT_ROWS;
constexpr int COLS = pal::SHOWN_TEXT_COLUMNS;

char attribute_letter(std::uint8_t attr) {
  switch (attr) {
    case 0x70: return 'I';
    case 0x0F: return 'B';
    case 0x01: return 'U';
    default: return 'N';
  }
}

std::string clock_text() {
  const pal::DosDateTime now = pal::dos_get_datetime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return text;
}

}  // namespace

std::string transcript_text_row(int row) {
  std::string text;
  for (int col = 0; col < COLS; ++col) {
    const std::uint8_t ch = pal::video_cell(row, col).ch;
    pal::append_utf8(text, ch == 0 ? U' ' : pal::cp437_to_unicode(ch));
  }
  return text;
}

std::string transcript_attr_row(int row) {
  std::string letters;
  for (int col = 0; col < COLS; ++col) letters += attribute_letter(pal::video_cell(row, col).attr);
  return letters;
}

std::string Transcript::write_frame() {
  if (frames_.dir.empty()) return "-";
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d", ++frames_written_);
  const std::string base = frames_.dir + "/" + name;
  if (frames_.also_pbm) write_frame_pbm(base + ".pbm");
  return write_frame_png(base + ".png") ? base + ".png" : "-";
}

void Transcript::write(const std::string& header_start) {
  flush_teletype_run();
  std::string header = header_start + " t=" + clock_text();
  if (pal::video_is_graphics())
    header += " mode=graphics file=" + write_frame();
  else
    header += " mode=text";
  std::fprintf(out_, "%s\n", header.c_str());
  for (int row = 0; row < ROWS; ++row) std::fprintf(out_, "%s\n", transcript_text_row(row).c_str());
  std::fprintf(out_, "--- attr\n");
  for (int row = 0; row < ROWS; ++row) std::fprintf(out_, "%s\n", transcript_attr_row(row).c_str());
  std::fflush(out_);
}

std::string transcript_trace_line(int row, int col, int mode, const std::string& cp437_text) {
  std::string line = "text " + std::to_string(row) + " " + std::to_string(col) + " " + std::to_string(mode) + " \"";
  for (char c : cp437_text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') line += '\\';
    pal::append_utf8(line, code == 0 ? U' ' : pal::cp437_to_unicode(code));
  }
  return line + "\"";
}

void Transcript::flush_teletype_run() {
  if (teletype_run_.text.empty()) return;
  // The BIOS replaces each cell it prints in: opaque text, drawn where the glyph is centred.
  std::fprintf(out_, "%s\n",
               transcript_trace_line(teletype_run_.row, teletype_run_.col, 2, teletype_run_.text).c_str());
  teletype_run_.text.clear();
}

void Transcript::trace(const pal::TextTrace& trace) {
  const std::string text(reinterpret_cast<const char*>(trace.text), static_cast<std::size_t>(trace.length));
  if (trace.mode == pal::TEXT_TRACE_TELETYPE) {
    const bool continues = !teletype_run_.text.empty() && trace.row == teletype_run_.row &&
                           trace.glyph_left == teletype_run_.next_left;
    if (!continues) {
      flush_teletype_run();
      teletype_run_.row = trace.row;
      teletype_run_.col = trace.col;
    }
    teletype_run_.text += text;
    teletype_run_.next_left = trace.glyph_left + trace.advance * trace.length;
    return;
  }
  flush_teletype_run();
  std::fprintf(out_, "%s\n", transcript_trace_line(trace.row, trace.col, trace.mode, text).c_str());
}

void Transcript::snap() { write("=== snap " + std::to_string(++snaps_)); }

void Transcript::end(int status) { write("=== end status=" + std::to_string(status)); }
