#include "map/nearest_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "db/airport_index.h"
#include "db/fields.h"
#include "db/waypoint_lookup.h"
#include "map/command_interpreter.h"
#include "map/command_strip.h"
#include "map/info_panel.h"
#include "map/map_commands.h"
#include "map/panel_layout.h"
#include "nav/geodesy.h"
#include "nav/nav_state.h"

namespace {

constexpr int MAX_RUNWAY_FT = 32767;  // the most a rwy.db length holds
constexpr double BEARING_DIST_LIMIT_NM = NO_DISTANCE_LIMIT_NM;

// How a list line is laid out on one screen: the widths of the distance and runway
// columns, and the feet one runway figure stands for (the narrow screen gives hundreds,
// as charts do, to keep a line within its 24 characters).
struct NearestColumns {
  bool wide_text;  // the panel layout's, which tells the screen
  int dist_width;
  int runway_width;
  int runway_unit_ft;
};
constexpr NearestColumns COLUMNS[] = {
    {true, 5, 5, 1},     // 640 x 200: "2 KSML  310   9.5 0:04  3269"
    {false, 3, 3, 100},  // 240 x 128: "2 KSML  310 9.5 0:04  32"
};

const NearestColumns& columns() {
  for (const NearestColumns& c : COLUMNS)
    if (c.wide_text == panel_layout().wide_text) return c;
  return COLUMNS[0];
}

// What the list shown was asked for, and its airports as last drawn (the digit chooses
// among these).
struct ShownList {
  bool shown = false;
  AirportQuery query;
  std::vector<NearbyAirport> airports;
};
ShownList list;

// The distance in `width` characters: tenths while they fit, then whole miles, then "=".
void distance_text(char* out, std::size_t size, double dist_nm, int width) {
  double tenths_limit = 1;  // below this the tenths fit
  for (int k = 0; k < width - 2; ++k) tenths_limit *= 10;
  const double whole_limit = tenths_limit * 100;  // below this the whole miles fit
  if (dist_nm < tenths_limit - 0.05)
    std::snprintf(out, size, "%*.1f", width, dist_nm);
  else if (dist_nm < whole_limit - 0.5)
    std::snprintf(out, size, "%*.0f", width, dist_nm);
  else
    std::snprintf(out, size, "%.*s", width, "=====");
}

void runway_text(char* out, std::size_t size, const NearbyAirport& a, const NearestColumns& c) {
  if (a.kind == AIRPORT_KIND_HELI)
    std::snprintf(out, size, "%*s", c.runway_width, "H");
  else if (a.kind == AIRPORT_KIND_WATER)
    std::snprintf(out, size, "%*s", c.runway_width, "W");
  else if (a.longest_runway_ft > 0)
    std::snprintf(out, size, "%*d", c.runway_width, a.longest_runway_ft / c.runway_unit_ft);
  else
    std::snprintf(out, size, "%*s", c.runway_width, "");
}

void write_lines() {
  const NearestColumns& c = columns();
  char line[48];
  popup_window(-1, "");
  std::snprintf(line, sizeof line, "NEAREST%s%s", list.query.kinds & AIRPORT_KIND_HELI ? " +H" : "",
                list.query.kinds & AIRPORT_KIND_WATER ? " +W" : "");
  if (list.query.min_runway_ft > 0)
    std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), " %dFT",
                  list.query.min_runway_ft);
  popup_window(1, line);
  std::snprintf(line, sizeof line, "  %-5s %3s %*s %4s %*s", "IDENT", "BRG", c.dist_width, "NM", "ETE",
                c.runway_width, "RWY");
  popup_window(2, line);
  int row = 3;
  for (std::size_t i = 0; i < list.airports.size(); ++i) {
    const NearbyAirport& a = list.airports[i];
    double dist = 0, brg = 0;
    gc_dist_brg(nav_state.lat, nav_state.lon, from_db_units(a.waypoint.lat),
                from_db_units(a.waypoint.lon), dist, brg, BEARING_DIST_LIMIT_NM);
    char dist_field[8], runway_field[8];
    distance_text(dist_field, sizeof dist_field, a.dist_nm, c.dist_width);
    runway_text(runway_field, sizeof runway_field, a, c);
    std::snprintf(line, sizeof line, "%1d %-5.5s %3.0f %s %4s %s", static_cast<int>(i + 1),
                  a.waypoint.ident, magnetic(brg), dist_field, time_texts_at(a.dist_nm, nav_state.ground_speed).ete, runway_field);
    popup_window(row++, line);
  }
  popup_window(row, "SELECT ITEM");
  select_count = static_cast<std::int16_t>(list.airports.size());
}

void find_airports() {
  list.query.lat = nav_state.lat;
  list.query.lon = nav_state.lon;
  list.airports = database_airports().nearest(list.query, NEAREST_MAX);
}

// The typed text after N: H and W (each once, either order), then the runway length.
bool read_request(const char* t, AirportQuery& query) {
  query = AirportQuery{};
  const char* rest = t + 1;
  for (; *rest == 'H' || *rest == 'W'; ++rest) {
    const AirportKind kind = *rest == 'H' ? AIRPORT_KIND_HELI : AIRPORT_KIND_WATER;
    if (query.kinds & kind) return false;
    query.kinds = static_cast<std::uint8_t>(query.kinds | kind);
  }
  if (*rest == '\0') return true;
  int feet = 0;
  for (const char* d = rest; *d; ++d) {
    if (*d < '0' || *d > '9') return false;
    feet = feet * 10 + (*d - '0');
    if (feet > MAX_RUNWAY_FT) return false;
  }
  query.min_runway_ft = feet;
  return true;
}

// The pilot's digit: the CDI direct to that airport, as CD with its ident and record.
void choose(int choice) {
  list.shown = false;
  popup_window(-1, "");
  if (choice < 1 || choice > static_cast<int>(list.airports.size())) {
    set_prompt(PROMPT_COMMAND);
    return;
  }
  const NearbyAirport& a = list.airports[static_cast<std::size_t>(choice - 1)];
  PickedWaypoint picked{};
  picked_from(picked, a.waypoint.ident, a.waypoint, a.rec);
  last_found_index = a.rec;
  set_cdi_direct(picked);
}

// The list waiting for its digit is this one (not a SELECT WP list of another command).
bool list_waiting() {
  return list.shown && prompt_type == PROMPT_SELECT_WP && saved_command.cmd_text[0] == 'N';
}

}  // namespace

int command_nearest(const char* t) {
  // Run again by the keyboard handler with the pilot's digit: a choice from the list as
  // last drawn (the handler left "SELECT WP:" for ":" already, and a frame drawn since
  // has stopped refreshing the list).
  if (select_choice != 0) {
    const int choice = select_choice;
    select_choice = 0;
    choose(choice);
    return 0;
  }
  AirportQuery query;
  if (!read_request(t, query)) {
    set_prompt(PROMPT_BAD_ENTRY);
    return 0;
  }
  list.query = query;
  find_airports();
  if (list.airports.empty()) {
    list.shown = false;
    set_prompt(PROMPT_NO_DATA);
    return 0;
  }
  set_prompt(PROMPT_SELECT_WP);
  write_lines();
  saved_command = command_strip;
  list.shown = true;
  popup_window(0, "");
  popup_window(-2, "");
  return 0;
}

void refresh_nearest_list() {
  if (!list.shown) return;
  if (!list_waiting()) {
    list.shown = false;
    return;
  }
  find_airports();
  // The database cannot lose airports under a shown list, but a list without any would
  // offer nothing to choose.
  if (list.airports.empty()) return;
  write_lines();
}
