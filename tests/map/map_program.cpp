#include "map/map_program.h"

#include <fstream>
#include <sstream>

int Frame::lit_in(int top, int left, int bottom, int right) const {
  int n = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) n += lit(r, c) ? 1 : 0;
  return n;
}

Frame read_frame(const std::filesystem::path& pbm) {
  Frame f;
  std::ifstream in(pbm, std::ios::binary);
  std::string magic;
  in >> magic >> f.width >> f.height;
  in.get();
  const int row_bytes = (f.width + 7) / 8;
  for (int r = 0; r < f.height; ++r) {
    std::vector<char> bytes(static_cast<std::size_t>(row_bytes));
    in.read(bytes.data(), row_bytes);
    std::vector<bool> row(static_cast<std::size_t>(f.width));
    for (int c = 0; c < f.width; ++c) row[static_cast<std::size_t>(c)] = (bytes[c / 8] >> (7 - c % 8)) & 1;
    f.pixels.push_back(row);
  }
  return f;
}

Frame frame_of(const Snap& snap) {
  const std::string::size_type at = snap.header.find("file=");
  if (at == std::string::npos) return {};
  std::string png = snap.header.substr(at + 5);
  return read_frame(png.substr(0, png.size() - 4) + ".pbm");
}

PngPicture picture_of(const Snap& snap) {
  const std::string::size_type at = snap.header.find("file=");
  return at == std::string::npos ? PngPicture{} : read_png(snap.header.substr(at + 5));
}

std::vector<TracedText> traced_before(const std::string& transcript, std::size_t snap) {
  std::vector<TracedText> traced;
  std::istringstream in(transcript);
  std::string line;
  std::size_t snaps_seen = 0;
  while (std::getline(in, line) && snaps_seen <= snap) {
    if (line.rfind("=== ", 0) == 0) {
      ++snaps_seen;
      continue;
    }
    if (snaps_seen < snap || line.rfind("text ", 0) != 0) continue;
    TracedText t{};
    std::istringstream fields(line.substr(5));
    fields >> t.row >> t.col >> t.mode;
    const std::string::size_type open = line.find('"');
    t.text = line.substr(open + 1, line.size() - open - 2);
    traced.push_back(t);
  }
  return traced;
}

std::vector<std::string> popup_lines(const std::vector<TracedText>& traced) {
  std::vector<std::string> lines;
  for (const TracedText& t : traced) {
    if (t.mode != 1 || t.col >= 400 || t.row % 8 != 0 || t.row < 8) continue;
    if (t.row == 8) lines.clear();
    if (static_cast<std::size_t>(t.row / 8) == lines.size() + 1) lines.push_back(t.text);
  }
  return lines;
}

std::string frame_region_pbm(const Frame& frame, int top, int left, int bottom, int right) {
  const int width = right - left + 1;
  std::string pbm = "P4\n" + std::to_string(width) + " " + std::to_string(bottom - top + 1) + "\n";
  for (int r = top; r <= bottom; ++r) {
    std::string row(static_cast<std::size_t>((width + 7) / 8), '\0');
    for (int c = 0; c < width; ++c)
      if (frame.lit(r, left + c)) row[static_cast<std::size_t>(c / 8)] |= static_cast<char>(0x80 >> (c % 8));
    pbm += row;
  }
  return pbm;
}

MapProgram::MapProgram(const std::filesystem::path& database) : settings_(first_run_settings()) {
  settings_[350] = '1';
  for (const auto& entry : std::filesystem::directory_iterator(database))
    std::filesystem::copy_file(entry.path(), card / entry.path().filename().string());
}

void MapProgram::settings_at(long offset, const std::string& bytes) {
  settings_.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
}

ProgramRun MapProgram::run(const std::string& script, const std::string& program,
                           const std::vector<std::string>& extra) {
  write_file(card / "CRV.MAP", settings_);
  if (!alert_minutes_.empty()) write_file(card / "CORVANE.CFG", "ALERT_MINUTES=" + alert_minutes_ + "\n");
  std::vector<std::string> args{"--frames", frames.path().string(), "--frames-pbm", "--trace-text", "--linger", "1"};
  args.insert(args.end(), extra.begin(), extra.end());
  // The HP 95LX asks for the receiver to be disconnected while its port is reset.
  const std::string start = "{Enter}" + plan_answer_ + (program == "crv95" ? "{Enter}{Enter}" : "");
  return run_program(program, start + script, card.path(), card.path(), args);
}

std::string MapProgram::demo_keys(const std::string& ident, const std::string& course, const std::string& speed) {
  return "od" + ident + "{Enter}" + course + "{Enter}" + speed + "{Enter}{Esc}m";
}

std::string last_text_at(const std::vector<TracedText>& traced, int row, int col) {
  std::string found = "(none)";
  for (const TracedText& t : traced)
    if (t.row == row && t.col == col) found = t.text;
  return found;
}
