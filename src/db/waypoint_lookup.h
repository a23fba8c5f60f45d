// Finding a waypoint by its ident: in wp.db, or in the user waypoint file USER.DB for an
// ident beginning with "*"; and the interactive lookup that lets the pilot choose when
// several facilities share an ident.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "db/records.h"

constexpr int FIND_FIRST = 0;
constexpr int FIND_NEXT = 1;

// The user waypoint file in the current directory.
constexpr const char* USER_FILE_NAME = "USER.DB";

// The 0-based wp.db index of the record find_waypoint read last (both modes), or of the
// facility search_name_or_city chose. A user waypoint lookup leaves it unchanged.
extern std::uint16_t last_found_index;

// `ident`: 5 characters, blank padded. FIND_FIRST finds the first wp.db record (in file
// order) with the ident; FIND_NEXT reads the record after the one read last and succeeds
// only if it has the same ident. Returns nonzero when found. For a "*" ident only USER.DB
// is searched: FIND_FIRST returns the 1-based USER.DB record number, FIND_NEXT fails.
// `waypoint` is overwritten by every record read, also when nothing is found.
int find_waypoint(const char* ident, Waypoint& waypoint, int mode);

// The search of an open USER.DB: the 1-based record number of `ident` (5 characters), or
// 0. `waypoint` holds the last record read.
int find_user_waypoint(const char* ident, Waypoint& waypoint, std::FILE* file);

// The interactive lookup: "Searching for" on row 3, "NOT FOUND" with the Press ENTER
// pause, or the numbered choice when several records share the ident. `ident` is padded
// with blanks to 5 characters in place, so it needs room for 6. Returns 1 when a waypoint
// was chosen (then `waypoint` and, for wp.db, last_found_index hold it), 0 otherwise.
int search_ident(char* ident, Waypoint& waypoint);

// Chooses among several wp.db records of one ident in place of the numbered list, for a
// caller with no pilot at the keyboard (crvplan): it gets the records in file order and
// returns the 1-based choice, or 0 for none. nullptr, as the program runs: the pilot
// chooses on the screen.
using IdentChooser = int (*)(const char* ident, const std::vector<Waypoint>& matches);
void set_ident_chooser(IdentChooser chooser);
