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
  std::string cyc = db.validity_text;
  cyc.resize(VALIDITY_TEXT_SIZE, ' ');
  cyc += "\n";
  const std::vector<std::uint8_t> contents[] = {
      encode_all(db.map),    encode_all(db.geo),     encode_all(db.elements),
      encode_all(db.sua),    encode_all(db.waypoints), encode_all(db.airways),
      encode_all(db.cities), encode_all(db.names),   {cyc.begin(), cyc.end()},
      encode_all(db.freqs),  encode_all(db.runways), encode_all(db.ils),
      encode_all(db.alerts),
  };
  static_assert(std::size(contents) == std::size(INTEGRITY_LIST));
  for (std::size_t i = 0; i < std::size(INTEGRITY_LIST); ++i)
    files.push_back({INTEGRITY_LIST[i].file_name, contents[i]});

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
