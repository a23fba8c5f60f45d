// The totals of the logbook reports: hours and counts of the selected records of
// LOGBOOK.MAP, in three columns, and the lines the reports print them with. The report
// screens and crvlog share them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/log_record.h"

// Hours are summed in double precision and counts in 32 bits: in single precision 5000
// flights of 1.3 hours add up to 6499.7, and a busy instructor's landings pass 32767.
struct LogTotals {
  double total, night, imc, hood, sim, ifr, paid, cross_country, instructor;
  double sel, ses, mel, mes, retractable, complex, high_performance, jet, jet_prop;
  std::int32_t takeoffs, night_takeoffs, landings, night_landings, approaches, night_approaches;
};

// The report columns.
constexpr int TOTALS_PIC = 0, TOTALS_COPILOT = 1, TOTALS_DUAL = 2, TOTALS_COLUMNS = 3;

// Called with the number of the record about to be counted (every tenth) and at the end
// with the number of records read.
using TotalsProgress = void (*)(long records);

// The column a record counts in: Dual when dual is marked (even with 2nd), else Copilot
// when second_pilot is, else PIC.
int totals_column(const LogRecord& record);
// Adds one record into its column. A simulator record adds its flight time to `sim` and
// nothing else.
void add_to_totals(const LogRecord& record, LogTotals totals[TOTALS_COLUMNS]);
// True when the record lies within from..to (both included, ccyymmdd compared as text),
// its aircraft_type begins with `type` and `keyword` occurs within one remarks line.
// An empty type or keyword does not filter.
bool record_selected(const LogRecord& record, const char* from, const char* to, const char* type,
                     const char* keyword);

// One pass over the whole file from its first record: zeroes the totals and adds every
// selected record. A short read at the end of the file ends the pass. Returns the number
// of records read. `progress` may be nullptr.
long accumulate_totals(std::FILE* file, LogTotals totals[TOTALS_COLUMNS], const char* from,
                       const char* to, const char* type, const char* keyword,
                       TotalsProgress progress);

// The lines of the reports. Flight Category, Type of Aircraft and Remarks Keyword print
// the flight category lines, Aircraft Category its own and Landings/Takeoffs the counts.
enum class ReportLines { flight_category, aircraft_category, landings_takeoffs };
constexpr const char* REPORT_HEADING = "PIC     Copilot Dual";
int report_line_count(ReportLines lines);
// Line `line` of the report, as printed: for example "Total 12.5    0.0     1.2    ".
std::string report_line(ReportLines lines, int line, const LogTotals totals[TOTALS_COLUMNS]);
