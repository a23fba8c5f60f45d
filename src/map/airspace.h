// Special use airspace on the map: a cache of sua.db headers and their ele.db elements,
// filled by identifier from the map data pass or by scanning sua.db at large scales, and
// drawn from the cache every frame.
#pragma once
#include <cstdint>
#include <cstdio>

#include "db/records.h"

// The frame being drawn while its airspace is loaded, from sua_frame_begin to draw_sua:
// an airspace the cache must drop to make room is drawn first, so that every airspace in
// view is drawn in every frame even when they do not all fit the cache at once.
struct SuaFrame {
  bool open;
  int row0, col0;  // the aircraft's screen point
  double lat, lon, track;
  // Headers at the back of the cache left from earlier frames that this frame's scan loads
  // again: they drop without being drawn.
  std::uint16_t reloaded_copies;
};

// The cache. In a cached header first_element is the index in sua_elements of its first
// element and element_count the number kept; the elements of the cached headers tile
// sua_elements from 0 to sua_used, newest header first.
struct SuaCache {
  SuaHeader* sua_headers;
  SuaElement* sua_elements;
  std::uint16_t sua_count;  // cached headers
  std::uint16_t sua_used;   // element slots in use
  std::uint16_t sua_header_cap;
  std::uint16_t sua_element_cap;
  std::uint16_t sua_file_count;  // records of sua.db
  SuaFrame frame;
};
extern SuaCache sua_cache;

// Allocates the cache for the capacities and empties it; (-1, -1) frees it.
void sua_buffers(int header_cap, int element_cap);
// Empties the cache, so that airspace is loaded again at the current scale.
void empty_airspace_cache();
// Binary search of sua.db for a 5-character ident: its record number, or -1. `record`
// holds the record read last.
int sua_find(std::FILE* file, const char* ident, SuaHeader& record);
// Loads one airspace: by ident (5 characters) when ident is not null, looking in the
// cache first; else the given header record as it stands (the whole-file scan).
void sua_load(const char* ident, const SuaHeader* header);
// Whether a header's bounding box overlaps the map view of this frame.
bool sua_overlaps_view(const SuaHeader& header);
// Loads every airspace of sua.db whose box overlaps the map view; stops when a command is
// pending.
void sua_select();
// Opens the frame's airspace drawing before its airspace is loaded (see SuaFrame).
void sua_frame_begin(int row0, int col0, double lat, double lon, double track);
// Draws every cached airspace whose box overlaps the view, while the SUA layer is on, and
// closes the frame. (row0, col0) is the aircraft's screen point, track the true track at
// the top.
void draw_sua(int row0, int col0, double lat, double lon, double track, int mag_var);
// Draws one cached airspace of the open frame that has not been drawn in it yet.
void draw_sua_before_drop(const SuaHeader& header);
