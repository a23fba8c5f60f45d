#include "capture_groups.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/nav_fix.h"
#include "link/serial.h"
#include "platform/service.h"

namespace {

// Whether a line completes a fix of the interface: an RMC for GPS-1, a VTG for GPS-2.
bool ends_fix(const std::string& line, char interface) {
  if (line.size() < 6 || line[0] != '$') return false;
  const std::string kind = line.substr(3, 3);
  return interface == '2' ? kind == "VTG" : kind == "RMC";
}

// The nav interface that reads a capture: its header's "Interface N" (or "GPS-N"), else
// GPS-1 when it holds an RMC and GPS-2 when it holds only GLL and VTG.
char interface_of(const std::vector<std::string>& lines) {
  bool rmc = false;
  bool vtg = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '#') {
      for (const char* name : {"Interface ", "GPS-"}) {
        const std::size_t at = line.find(name);
        const std::size_t digit = at + std::char_traits<char>::length(name);
        if (at != std::string::npos && digit < line.size() && line[digit] >= '1' && line[digit] <= '5')
          return line[digit];
      }
    }
    rmc = rmc || ends_fix(line, '1');
    vtg = vtg || ends_fix(line, '2');
  }
  return !rmc && vtg ? '2' : '1';
}

}  // namespace

Capture read_capture(const std::string& path) {
  Capture capture;
  capture.name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  // Lines are kept with their own ends: getline on "\n" leaves a "\r" in place.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  capture.interface = interface_of(lines);
  Group group{"", 0};
  // Every byte but the header's reaches the ring, noise and damaged lines too; a line
  // counts a sentence for each "$" in it (a line cut short runs on into the next), and
  // ends a second when its last sentence completes a fix.
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    group.bytes += line + "\n";
    group.sentences += static_cast<int>(std::count(line.begin(), line.end(), '$'));
    const std::size_t last = line.rfind('$');
    if (last != std::string::npos && ends_fix(line.substr(last), capture.interface)) {
      capture.bytes += group.bytes.size();
      capture.sentences += group.sentences;
      capture.groups.push_back(group);
      group = {"", 0};
    }
  }
  return capture;
}

std::vector<Capture> bench_captures() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(CRV_BENCH_CAPTURE_DIR))
    if (entry.path().extension() == ".nmea") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  std::vector<Capture> captures;
  for (const std::string& path : paths) captures.push_back(read_capture(path));
  return captures;
}

void put_in_ring(const std::string& bytes) {
  for (char c : bytes) {
    ring[ring_head] = static_cast<std::uint8_t>(c);
    ring_head = static_cast<std::uint16_t>((ring_head + 1) % RING_SIZE);
  }
}

namespace {

// A backward search of the ring polls once every 256 positions: this many polls without
// a fix have searched all of it.
constexpr int WAITS_BEFORE_NEXT_GROUP = RING_SIZE / 256;

}  // namespace

bool CaptureLine::deliver_next() {
  if (next_ >= capture_.groups.size()) return false;
  const Group& group = capture_.groups[next_];
  put_in_ring(group.bytes);
  // Each group is one second of the receiver's output.
  now_ms_ = std::max(now_ms_, start_ms_ + static_cast<std::int64_t>(next_) * 1000);
  ++next_;
  ++delivered_;
  sentences_ += group.sentences;
  waits_ = 0;
  return true;
}

void CaptureLine::idle() {
  now_ms_ += pal::SERVICE_TICK_MS;
  if (++waits_ < WAITS_BEFORE_NEXT_GROUP) return;
  if (!deliver_next()) abort_request = true;
}
