// crvplan's readers of the exchange formats on any bytes: the format told by the content,
// the XML read by libexpat, each route point's fields checked; then the route written
// again in every format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "crvplan/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Route route;
  const PlanFormat* format = nullptr;
  std::string error;
  if (!read_plan_file(text, route, format, error)) return 0;
  for (const char* name : {"gpx", "fms", "fpl", "fgfs"}) find_format(name)->write(route);
  return 0;
}
