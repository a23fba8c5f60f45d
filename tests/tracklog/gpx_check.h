// A GPX track file read back by check_gpx.py (Python's XML parser, xmllint, the element
// order of GPX 1.1).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct GpxSummary {
  bool valid = false;
  std::string problem;              // why not, when not valid
  std::vector<int> segments;        // points in each segment
  std::vector<std::string> times;   // every point's time, in order
  std::vector<std::string> lat, lon;
  std::vector<std::string> speed, track;  // "" where the point has none
  int ele = 0;                      // points with an altitude
};

GpxSummary check_gpx(const std::filesystem::path& file);
// The checker's word on the first of `files` that fails, empty when all pass.
std::string first_gpx_problem(const std::vector<std::filesystem::path>& files);
