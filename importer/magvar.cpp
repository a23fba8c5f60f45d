#include "magvar.h"

#include "nav/magnetic_model.h"

namespace crvdb {

int variation_west(const LatLon& pos, const CivilDate& date) {
  const WmmEdition& edition = wmm_edition_at(decimal_year_of(date.year, date.month, date.day));
  return magnetic_variation_west(edition, pos.lat, -pos.lon, date.year, date.month, date.day);
}

}  // namespace crvdb
