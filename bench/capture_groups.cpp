#include "capture_groups.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "link/serial.h"

namespace {

// Whether a line completes a fix of the interface: an RMC for GPS-1, a VTG for GPS-2.
bool ends_fix(const std::string& line, char interface) {
  if (line.size() < 6 || line[0] != '$') return false;
  const std::string kind = line.substr(3, 3);
  return interface == '2' ? kind == "VTG" : kind == "RMC";
}

}  // namespace

Capture read_capture(const std::string& path) {
  Capture capture;
  capture.name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  std::string line;
  Group group{"", 0};
  capture.interface = '1';
  // Lines are kept with their own ends: getline on "\n" leaves a "\r" in place.
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '#') {
      const std::size_t at = line.find("Interface ");
      if (at != std::string::npos && at + 10 < line.size()) capture.interface = line[at + 10];
      continue;
    }
    if (line.empty() || line[0] != '$') continue;
    group.bytes += line + "\n";
    ++group.sentences;
    if (ends_fix(line, capture.interface)) {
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
