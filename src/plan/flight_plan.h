// The flight plan: at most 20 waypoints in flying order, with the legs between them.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int PLAN_LIMIT = 20;

struct FlightPlanEntry {
  char ident[6];           // up to 5 characters, blank padded, NUL terminated
  double lat;              // degrees, north positive
  double lon;              // degrees, west positive
  std::int16_t mag_var;    // whole degrees, west positive
  char airway[6];          // airway this entry was inserted with; first byte NUL if none
  char airway_next[6];     // ident of the fix that follows along the airway
  double leg_dist;         // nm to the next entry
  double leg_course;       // initial true course to the next entry
  double leg_ground_speed; // kt
  double leg_heading;      // true, [0, 360)
  double leg_time;         // minutes
  double cum_dist;         // nm from the first entry to the end of this leg
  double cum_time;         // minutes from the first entry to the end of this leg
  std::int16_t mea;        // feet; 0 when none is known
  std::uint16_t map_placed;
  std::int16_t map_x;
  std::int16_t map_y;
  std::uint8_t gap;        // nonzero: the airway has a gap in the segment from here
  std::uint8_t type;       // facility type code; bit 7 marks an intersection
  std::uint16_t wp_index;  // wp.db record index
  // A stored fix the database lacks, entered as "?????": its ident as stored, which is
  // stored again, so that the plan keeps the fix until the database has it back.
  char stored_ident[6];
};

struct FlightPlan {
  std::int16_t count;
  FlightPlanEntry entries[PLAN_LIMIT];
};

extern FlightPlan flight_plan;

// An airway fix that is not in the waypoint database.
constexpr const char* UNKNOWN_FIX = "?????";
// Opens an entry "?????" at index (see insert_slot) at the position given. Its variation
// and facility type are unknown: it shows as an intersection, without a variation.
// stored_ident names a stored fix the database lacks ("" for an airway's own fix).
void insert_unknown_fix(int index, double lat, double lon, const char* stored_ident = "");

// The stored form sits at offset 45 of CRV.MAP and in *.FPM files: 20 slots of 10
// characters, ident then airway, each blank padded to 5.
constexpr long PLAN_BLOCK_OFFSET = 45;
constexpr int PLAN_SLOT_SIZE = 10;
constexpr int PLAN_BLOCK_SIZE = PLAN_LIMIT * PLAN_SLOT_SIZE;

// True when the leg from entry i is a leg of the airway entry i carries: entry i names
// the next entry as the fix that follows it along the airway.
bool airway_leg(const FlightPlan& p, int i);

// Recomputes distance, course, ground speed, heading and time of every leg, and the
// running totals, from the planned wind and true airspeed.
void compute_legs();
// Opens an empty entry at index (0 to count) and counts it. The caller makes sure the
// plan has room.
void insert_slot(int index);
// Removes the entry; if it carries an airway name, every entry carrying that name goes
// too. An index at or beyond count changes nothing.
void delete_entry(int index);
// Adds a waypoint from the database at index, pushing the entries from there one place
// down. An empty ident asks the pilot for one in the plan table (cursor_row and page
// say where); rows_drawn returns the table rows drawn. Returns 1 when an entry was added.
int add_waypoint(const char* ident, int cursor_row, int& rows_drawn, int page, int index);
// An empty plan, as the program starts.
void reset_plan_state();
// Reverses the order of the entries. Each leg keeps its airway, MEA and gap mark, flown
// the other way, and each entry carries the airway it is on as the stored block wants it
// (the airway of the leg leaving it, else of the leg arriving).
void reverse_plan();

enum class PlanRead { read, rejected, unreadable };
// What a stored fix that the database lacks does to the reading: a plan file is rejected;
// the plan CRV.MAP keeps, read at start-up, is read with the fix entered as "?????" (after
// a database update; the stored block stays as it is until the pilot changes the plan).
enum class MissingFix { reject, mark };
// Replaces the plan with the one stored at the file's position, rebuilding each entry
// from the databases; the file stays open for the caller. `source` names the file in the
// messages. A block that is not there whole (a file short of 200 bytes, or nothing but
// zero bytes) is unreadable; an unreadable or rejected plan leaves the plan in memory as
// it was, and the message says so.
PlanRead load_flight_plan(std::FILE* file, const char* source, MissingFix missing);
// The stored block of the plan (CRV.MAP's plan block, a *.FPM file): a slot of ident and
// airway for each entry, the rest blank.
void encode_flight_plan(char (&block)[PLAN_BLOCK_SIZE]);
