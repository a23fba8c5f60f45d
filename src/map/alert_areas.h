// The airspaces of alert.db in memory, read whole once at start-up, with an index of
// one-degree cells that finds those within reach of the aircraft without looking at the
// others.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "db/records.h"
#include "map/alert_geometry.h"
#include "map/alert_limits.h"

struct AlertArea {
  AlertShape shape;
  std::string cls, name, floor, ceiling;  // as the file gives them, trailing blanks cut
  std::string icao_cls;                   // AC when AY gave cls, else empty
  AltitudeLimit floor_limit, ceiling_limit;
};

enum class AlertFileState { ABSENT, LOADED, DAMAGED };

// Reads every record of an open alert.db (nullptr: absent). A file whose records do not
// follow one another as they must (a space, its name, its limits, its points) is DAMAGED
// and nothing of it is used; an outline the check cannot take (a circle of no radius, one
// reaching further than 80 degrees from its middle) is left out alone.
AlertFileState load_alert_file(std::FILE* file);
// The same from records (the tests and the benchmark give theirs).
AlertFileState load_alert_records(const std::vector<AlertRecord>& records);
AlertFileState alert_file_state();

const std::vector<AlertArea>& alert_areas();
// The indexes of the areas whose cap comes within reach_nm of the point, each once
// (others near may come too; the caller tests them).
void alert_areas_near(double lat_deg, double lon_deg, double reach_nm, std::vector<std::uint32_t>& out);
