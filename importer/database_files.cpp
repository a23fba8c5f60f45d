#include "database_files.h"

#include "db/checksum.h"

namespace crvdb {
namespace {

template <class Record>
std::vector<std::uint8_t> encode_all(const std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes(records.size() * Record::SIZE);
  for (std::size_t i = 0; i < records.size(); ++i) encode_record(records[i], bytes.data() + i * Record::SIZE);
  return bytes;
}

}  // namespace

std::vector<OutputFile> database_files(const Database& db) {
  std::vector<OutputFile> files;
  files.push_back({"map.db", encode_all(db.map)});
  files.push_back({"geo.db", encode_all(db.geo)});
  files.push_back({"ele.db", encode_all(db.elements)});
  files.push_back({"sua.db", encode_all(db.sua)});
  files.push_back({"wp.db", encode_all(db.waypoints)});
  files.push_back({"AWY.DB", encode_all(db.airways)});
  files.push_back({"CITY.DB", encode_all(db.cities)});
  files.push_back({"NAME.DB", encode_all(db.names)});
  std::string cyc = db.validity_text;
  cyc.resize(26, ' ');
  cyc += "\n";
  files.push_back({"cyc.db", std::vector<std::uint8_t>(cyc.begin(), cyc.end())});
  files.push_back({"frq.db", encode_all(db.freqs)});
  files.push_back({"rwy.db", encode_all(db.runways)});
  files.push_back({"ils.db", encode_all(db.ils)});

  std::string records;
  for (const auto& f : files) {
    FileChecksum sum;
    checksum_update(sum, f.bytes.data(), f.bytes.size());
    records += checksum_record(sum);
  }
  for (const char* name : CHECKSUM_FILES)
    files.push_back({name, std::vector<std::uint8_t>(records.begin(), records.end())});
  return files;
}

}  // namespace crvdb
