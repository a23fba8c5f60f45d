#include "db/facility_types.h"

const char* facility_type_name(std::uint8_t type) {
  switch (type) {
    case 1: return "NDB";
    case 2: return "NDB/DME";
    case 3: return "LOM";
    case 4: return "VOR";
    case 5: return "VOR/DME";
    case 6: return "VORTAC";
    case 12: return "BALLOON";
    case 13: return "SEAPLN";
    case 14: return "GLIDER";
    case 15: return "HELI";
    case 16:
    case 18:
    case 19:
    case 32: return "AIRPORT";
    case 17: return "ULTRAL";
    default: return is_intersection_type(type) ? "XTN" : "UNKNOWN";
  }
}
