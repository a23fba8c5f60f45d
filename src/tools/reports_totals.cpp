#include "tools/reports_totals.h"

#include <cstring>
#include <iterator>

#include "tools/log_record_file.h"

namespace {

double hours(const char* text) { return log_number(text, 5).value; }
std::int32_t count(const char* text) { return static_cast<std::int32_t>(log_number(text, 2).value); }

struct HoursLine {
  const char* label;
  double LogTotals::*value;
};
struct CountLine {
  const char* label;
  std::int32_t LogTotals::*value;
};

constexpr HoursLine FLIGHT_CATEGORY[] = {
    {"Total ", &LogTotals::total},     {"Night ", &LogTotals::night},
    {"IFR   ", &LogTotals::ifr},       {"IMC   ", &LogTotals::imc},
    {"Hood  ", &LogTotals::hood},      {"$$$   ", &LogTotals::paid},
    {"CFI   ", &LogTotals::instructor}, {"X/C   ", &LogTotals::cross_country},
    {"Sim   ", &LogTotals::sim},
};
constexpr HoursLine AIRCRAFT_CATEGORY[] = {
    {"SEL   ", &LogTotals::sel},         {"SES   ", &LogTotals::ses},
    {"MEL   ", &LogTotals::mel},         {"MES   ", &LogTotals::mes},
    {"Rtrct ", &LogTotals::retractable}, {"Cplx  ", &LogTotals::complex},
    {"Highp ", &LogTotals::high_performance}, {"Jet   ", &LogTotals::jet},
    {"JetP  ", &LogTotals::jet_prop},
};
constexpr CountLine LANDINGS_TAKEOFFS[] = {
    {"Ttl T/O ", &LogTotals::takeoffs},   {"Ngt T/O ", &LogTotals::night_takeoffs},
    {"Ttl Lnd ", &LogTotals::landings},   {"Ngt Lnd ", &LogTotals::night_landings},
    {"Ttl Apr ", &LogTotals::approaches}, {"Ngt Apr ", &LogTotals::night_approaches},
};

static_assert(std::size(FLIGHT_CATEGORY) == std::size(AIRCRAFT_CATEGORY));

const HoursLine* hours_lines(ReportLines lines) {
  return lines == ReportLines::aircraft_category ? AIRCRAFT_CATEGORY : FLIGHT_CATEGORY;
}

}  // namespace

int totals_column(const LogRecord& record) {
  if (log_flag(record.dual)) return TOTALS_DUAL;
  if (log_flag(record.second_pilot)) return TOTALS_COPILOT;
  return TOTALS_PIC;
}

void add_to_totals(const LogRecord& record, LogTotals totals[TOTALS_COLUMNS]) {
  LogTotals& t = totals[totals_column(record)];
  const double flight = hours(record.flight_time);
  if (log_flag(record.simulator)) {
    t.sim += flight;
    return;
  }
  t.total += flight;
  t.night += hours(record.night_time);
  t.hood += hours(record.hood_time);
  t.imc += hours(record.imc_time);
  if (log_flag(record.ifr)) t.ifr += flight;
  if (log_flag(record.instructor)) t.instructor += flight;
  if (log_flag(record.paid)) t.paid += flight;
  if (log_flag(record.cross_country)) t.cross_country += flight;
  t.takeoffs += count(record.takeoffs);
  t.night_takeoffs += count(record.night_takeoffs);
  t.landings += count(record.landings);
  t.night_landings += count(record.night_landings);
  t.approaches += count(record.approaches);
  t.night_approaches += count(record.night_approaches);
  const bool sea = log_flag(record.sea);
  if (log_flag(record.multi_engine))
    (sea ? t.mes : t.mel) += flight;
  else
    (sea ? t.ses : t.sel) += flight;
  if (log_flag(record.retractable)) t.retractable += flight;
  if (log_flag(record.complex)) t.complex += flight;
  if (log_flag(record.high_performance)) t.high_performance += flight;
  if (log_flag(record.jet)) t.jet += flight;
  if (log_flag(record.jet_prop)) t.jet_prop += flight;
}

bool record_selected(const LogRecord& record, const char* from, const char* to, const char* type,
                     const char* keyword) {
  if (std::strncmp(from, record.date, 8) > 0 || std::strncmp(record.date, to, 8) > 0) return false;
  if (type[0] && std::strncmp(record.aircraft_type, type, std::strlen(type)) != 0) return false;
  // A keyword split across the two lines is not found: each line is searched alone.
  if (keyword[0] && !std::strstr(record.remarks_1, keyword) && !std::strstr(record.remarks_2, keyword))
    return false;
  return true;
}

long accumulate_totals(std::FILE* file, LogTotals totals[TOTALS_COLUMNS], const char* from,
                       const char* to, const char* type, const char* keyword,
                       TotalsProgress progress) {
  for (int i = 0; i < TOTALS_COLUMNS; ++i) totals[i] = LogTotals{};
  LogRecord record;
  long k = 1;
  while (read_log_record(file, k - 1, record)) {
    if (progress && k % 10 == 0) progress(k);
    if (record_selected(record, from, to, type, keyword)) add_to_totals(record, totals);
    ++k;
  }
  if (progress) progress(k - 1);
  return k - 1;
}

int report_line_count(ReportLines lines) {
  if (lines == ReportLines::landings_takeoffs) return static_cast<int>(std::size(LANDINGS_TAKEOFFS));
  return static_cast<int>(std::size(FLIGHT_CATEGORY));
}

std::string report_line(ReportLines lines, int line, const LogTotals totals[TOTALS_COLUMNS]) {
  char text[128];
  if (line < 0 || line >= report_line_count(lines)) return {};
  if (lines == ReportLines::landings_takeoffs) {
    const CountLine& l = LANDINGS_TAKEOFFS[line];
    std::snprintf(text, sizeof text, "%s%-7d %-7d %-7d", l.label, totals[0].*l.value,
                  totals[1].*l.value, totals[2].*l.value);
  } else {
    const HoursLine& l = hours_lines(lines)[line];
    std::snprintf(text, sizeof text, "%s%-7.1f %-7.1f %-7.1f", l.label, totals[0].*l.value,
                  totals[1].*l.value, totals[2].*l.value);
  }
  return text;
}
