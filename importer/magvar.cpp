#include "magvar.h"

#include "nav/magnetic_model.h"

namespace crvdb {

int variation_west(const LatLon& pos, const CivilDate& date) {
  return magnetic_variation_west(pos.lat, -pos.lon, date.year, date.month, date.day);
}

}  // namespace crvdb
