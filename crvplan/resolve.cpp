#include "crvplan/resolve.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "crvplan/text.h"
#include "db/fields.h"
#include "db/records.h"
#include "db/waypoint_lookup.h"
#include "nav/geodesy.h"
#include "nav/magnetic_model.h"

namespace {

constexpr int IDENT_SIZE = 5;

std::string padded(const std::string& ident) {
  std::string p = ident.substr(0, IDENT_SIZE);
  p.resize(IDENT_SIZE, ' ');
  return p;
}

// Idents of wp.db are letters and digits, 1 to 5 of them.
bool database_ident(const std::string& ident) {
  if (ident.empty() || ident.size() > IDENT_SIZE) return false;
  for (const char c : ident)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// The wp.db record of the ident nearest to the position; nullopt when none lies within
// `radius_nm`.
std::optional<Waypoint> nearest_in_database(const std::string& ident, double lat, double lon_west, double radius_nm,
                                            int* sharing = nullptr) {
  if (!database_ident(ident)) return std::nullopt;
  const std::string key = padded(ident);
  std::optional<Waypoint> best;
  double best_nm = 0;
  Waypoint w;
  int records = 0;
  for (int found = find_waypoint(key.c_str(), w, FIND_FIRST); found; found = find_waypoint(key.c_str(), w, FIND_NEXT)) {
    ++records;
    const double nm = distance_nm(lat, lon_west, from_db_units(w.lat), from_db_units(w.lon));
    if (nm <= radius_nm && (!best || nm < best_nm)) {
      best = w;
      best_nm = nm;
    }
  }
  if (sharing) *sharing = records;
  return best;
}

std::optional<Waypoint> user_waypoint(const std::vector<UserRecord>& records, const std::string& ident) {
  const std::string key = padded(ident);
  for (const UserRecord& record : records) {
    if (is_end_marker(record)) break;
    Waypoint w;
    decode_record(record.data(), w);
    if (std::memcmp(w.ident, key.data(), IDENT_SIZE) == 0) return w;
  }
  return std::nullopt;
}

bool taken_in(const std::string& ident, const void* context) {
  return user_waypoint(*static_cast<const std::vector<UserRecord>*>(context), ident).has_value();
}

int variation_today(double lat, double lon_west) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return magnetic_variation_west(lat, lon_west, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

// The first 4 letters and digits of a name, upper case: the user waypoint's after its "*".
std::string user_stem(const std::string& name) {
  std::string stem;
  for (const char c : upper(name))
    if (std::isalnum(static_cast<unsigned char>(c)) && stem.size() < 4) stem += c;
  return stem;
}

std::string point_name(const RoutePoint& p) { return p.ident.empty() ? "the point at " + p.where : p.ident; }

}  // namespace

double distance_nm(double lat1, double lon1, double lat2, double lon2) {
  double dist = 0, bearing = 0;
  gc_dist_brg(lat1, lon1, lat2, lon2, dist, bearing, NO_DISTANCE_LIMIT_NM);
  return dist;
}

std::optional<std::string> user_name_from(const std::string& name, bool (*taken)(const std::string&, const void*),
                                          const void* context) {
  std::string stem = user_stem(name);
  if (stem.empty()) stem = "WPT";
  const std::string plain = "*" + stem;
  if (!taken(plain, context)) return plain;
  // Digits take the place of the stem's last characters: *FAR1 ... *F999.
  for (int digits = 1; digits <= 3; ++digits) {
    const std::string head = "*" + stem.substr(0, std::min<std::size_t>(stem.size(), 4 - digits));
    int limit = 1;
    for (int k = 0; k < digits; ++k) limit *= 10;
    for (int n = digits == 1 ? 1 : limit / 10; n < limit; ++n) {
      const std::string candidate = head + std::to_string(n);
      if (!taken(candidate, context)) return candidate;
    }
  }
  return std::nullopt;
}

bool resolve_points(const std::vector<RoutePoint>& points, std::vector<UserRecord>& user_records,
                    std::vector<ResolvedPoint>& resolved, std::string& error) {
  resolved.clear();
  for (std::size_t k = 0; k < points.size(); ++k) {
    const RoutePoint& p = points[k];
    const std::string name = upper(trimmed(p.ident));
    ResolvedPoint r{};
    if (!p.has_position) {
      // Named alone: the facility of that ident nearest to the point before it (or after).
      const RoutePoint* neighbour = k > 0 ? &points[k - 1] : k + 1 < points.size() ? &points[k + 1] : nullptr;
      std::optional<Waypoint> w;
      if (neighbour && neighbour->has_position)
        w = nearest_in_database(name, neighbour->lat, -neighbour->lon, NO_DISTANCE_LIMIT_NM);
      else if (!resolved.empty())
        w = nearest_in_database(name, resolved.back().lat, resolved.back().lon, NO_DISTANCE_LIMIT_NM);
      else
        w = nearest_in_database(name, 0, 0, NO_DISTANCE_LIMIT_NM);
      if (!w) {
        error = p.where + ": " + point_name(p) + " has no position in the file and is not in the database";
        return false;
      }
      resolved.push_back({ResolvedPoint::From::database, padded_text(w->ident), from_db_units(w->lat),
                          from_db_units(w->lon), 1});
      continue;
    }
    const double lat = p.lat;
    const double lon_west = -p.lon;
    if (name.empty() || name[0] != '*') {
      int sharing = 1;
      if (const auto w = nearest_in_database(name, lat, lon_west, MATCH_RADIUS_NM, &sharing)) {
        resolved.push_back({ResolvedPoint::From::database, padded_text(w->ident), from_db_units(w->lat),
                            from_db_units(w->lon), sharing});
        continue;
      }
    }
    // A user waypoint of the name made from its own, where it is.
    const std::string stem = user_stem(name);
    if (!stem.empty()) {
      const auto w = user_waypoint(user_records, "*" + stem);
      if (w && distance_nm(lat, lon_west, from_db_units(w->lat), from_db_units(w->lon)) <= MATCH_RADIUS_NM) {
        resolved.push_back({ResolvedPoint::From::user_file, "*" + stem, from_db_units(w->lat), from_db_units(w->lon), 1});
        continue;
      }
    }
    const std::optional<std::string> ident = user_name_from(name, taken_in, &user_records);
    if (!ident) {
      error = p.where + ": no user waypoint name is free for " + point_name(p);
      return false;
    }
    const std::string key = padded(*ident);
    insert_user_record(user_records, user_record(key.c_str(), to_db_units(lat), to_db_units(lon_west),
                                                 variation_today(lat, lon_west)));
    resolved.push_back({ResolvedPoint::From::new_user, *ident, lat, lon_west, 1});
  }
  return true;
}
