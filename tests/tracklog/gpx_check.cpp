#include "tracklog/gpx_check.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The strings of a JSON array of strings and nulls (nulls as "").
std::vector<std::string> string_array(const std::string& json, const std::string& key) {
  std::vector<std::string> values;
  std::size_t at = json.find("\"" + key + "\": [");
  if (at == std::string::npos) return values;
  at = json.find('[', at) + 1;
  while (at < json.size() && json[at] != ']') {
    if (json[at] == '"') {
      const std::size_t end = json.find('"', at + 1);
      values.push_back(json.substr(at + 1, end - at - 1));
      at = end + 1;
    } else if (json.compare(at, 4, "null") == 0) {
      values.emplace_back();
      at += 4;
    } else {
      ++at;
    }
  }
  return values;
}

// The checker's output and exit status on `arguments`.
int run_checker(const std::string& arguments, std::string& output) {
  const std::string command = std::string("python3 ") + CRV_GPX_CHECKER + arguments + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return ::pclose(pipe);
}

}  // namespace

std::string first_gpx_problem(const std::vector<std::filesystem::path>& files) {
  std::string arguments, output;
  for (const std::filesystem::path& file : files) arguments += " '" + file.string() + "'";
  return run_checker(arguments, output) == 0 ? "" : output.substr(output.rfind('\n', output.size() - 2) + 1);
}

GpxSummary check_gpx(const std::filesystem::path& file) {
  GpxSummary summary;
  std::string output;
  if (run_checker(" '" + file.string() + "'", output) != 0) {
    summary.problem = output;
    return summary;
  }
  summary.valid = true;
  const std::size_t segments = output.find("\"segments\": [");
  std::istringstream in(output.substr(output.find('[', segments) + 1));
  int count = 0;
  while (in >> count) {
    summary.segments.push_back(count);
    if (in.peek() == ',') in.get();
  }
  summary.times = string_array(output, "times");
  summary.lat = string_array(output, "lat");
  summary.lon = string_array(output, "lon");
  summary.speed = string_array(output, "speed");
  summary.track = string_array(output, "track");
  const std::size_t ele = output.find("\"ele\": ");
  if (ele != std::string::npos) summary.ele = std::atoi(output.c_str() + ele + 7);
  return summary;
}
