// The half-degree cells of the map files: a position's cell, the cell's key in geo.db,
// and the corner from which map.db places the cell's features.
#pragma once
#include <cstdint>

constexpr std::int32_t CELL_UNITS = 18000;  // half a degree in 1/36000 degree
constexpr std::uint32_t CELL_KEY_LON_CELLS = 720;

// lat_cell = v / 18000 + 180 and lon_cell = v / 18000 + 360 for v in 1/36000 degree
// (longitude west positive). The division truncates toward zero, so the half-degree bands
// on either side of 0 share one index.
constexpr std::uint16_t lat_cell_of(std::int32_t lat_units) {
  return static_cast<std::uint16_t>(lat_units / CELL_UNITS + 180);
}
constexpr std::uint16_t lon_cell_of(std::int32_t lon_units) {
  return static_cast<std::uint16_t>(lon_units / CELL_UNITS + 360);
}
constexpr std::uint32_t cell_key(std::uint16_t lat_cell, std::uint16_t lon_cell) {
  return static_cast<std::uint32_t>(lat_cell) * CELL_KEY_LON_CELLS + lon_cell;
}

// The reference corner of a cell in degrees (longitude west positive): for positive
// coordinates the corner nearest the equator and the prime meridian.
constexpr double cell_corner_lat_deg(std::uint16_t lat_cell) { return (lat_cell - 180) / 2.0; }
constexpr double cell_corner_lon_deg(std::uint16_t lon_cell) { return (lon_cell - 360) / 2.0; }
