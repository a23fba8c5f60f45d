// The importer's readers on any bytes: one program per reader, chosen by CRV_FUZZ_READER
// ("apt", "nav", "fix", "awy", "openair", "places", "ourairports_airports",
// "ourairports_navaids"), each reading the input as the file its reader takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "apt_reader.h"
#include "awy_reader.h"
#include "diagnostics.h"
#include "fix_reader.h"
#include "fuzz_input.h"
#include "nav_reader.h"
#include "openair_reader.h"
#include "ourairports_reader.h"
#include "places_reader.h"

namespace {

template <typename Data, typename Keep>
void read_input(bool (*read)(const std::string&, Data&, crvdb::Diagnostics&, const Keep&),
                const char* file_name, const std::uint8_t* data, std::size_t size) {
  Data read_data{};
  crvdb::Diagnostics diagnostics(nullptr);
  read(fuzz::input_path(file_name, data, size), read_data, diagnostics, Keep{});
}

constexpr std::string_view READER = CRV_FUZZ_READER;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (READER == "apt") read_input(crvdb::read_apt, "apt.dat", data, size);
  if (READER == "nav") read_input(crvdb::read_nav, "nav.dat", data, size);
  if (READER == "fix") read_input(crvdb::read_fix, "fix.dat", data, size);
  if (READER == "awy") read_input(crvdb::read_awy, "awy.dat", data, size);
  if (READER == "openair") read_input(crvdb::read_openair, "airspace.txt", data, size);
  if (READER == "places") read_input(crvdb::read_places, "poi.dat", data, size);
  if (READER == "ourairports_airports" || READER == "ourairports_navaids") {
    crvdb::OurAirportsData read_data;
    crvdb::Diagnostics diagnostics(nullptr);
    const std::string path = fuzz::input_path(READER == "ourairports_airports" ? "airports.csv" : "navaids.csv", data, size);
    if (READER == "ourairports_airports") crvdb::read_ourairports_airports({path, "", "", ""}, read_data, diagnostics);
    else crvdb::read_ourairports_navaids(path, read_data, diagnostics);
  }
  return 0;
}
