// LOGBOOK.MAP on any bytes: every record through crvlog's CSV export and the report
// totals, which read each field the logbook screens read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "crvlog/log_csv.h"
#include "fuzz_input.h"
#include "tools/reports_totals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = fuzz::input_file(data, size);
  if (!file) return 0;
  std::ostringstream csv, warnings;
  export_csv(file, csv, warnings);
  LogTotals totals[TOTALS_COLUMNS] = {};
  accumulate_totals(file, totals, "19900101", "20791231", "", "", nullptr);
  std::fclose(file);
  return 0;
}
