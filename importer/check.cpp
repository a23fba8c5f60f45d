#include "check.h"

#include <strings.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "database_files.h"
#include "db/checksum.h"

namespace crvdb {
namespace {

namespace fs = std::filesystem;

// The file of this name in the folder, in whatever letter case (as the program finds it).
std::optional<fs::path> find_file(const fs::path& dir, const char* name) {
  std::error_code ec;
  if (fs::is_regular_file(dir / name, ec)) return dir / name;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (strcasecmp(it->path().filename().c_str(), name) == 0 && it->is_regular_file(ec)) return it->path();
  return std::nullopt;
}

bool read_all(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  std::uint8_t block[16384];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

struct FileState {
  bool present = false;
  std::string checksum;  // the 8-character record
  std::size_t size = 0;
  std::string problem;  // a fault of the file itself
};

}  // namespace

int check_database(const std::string& dir_text, std::FILE* out) {
  const fs::path dir(dir_text);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(out, "%s: not a folder\n", dir_text.c_str());
    return 1;
  }
  bool ok = true;
  std::vector<FileState> states;
  for (const auto& f : INTEGRITY_LIST) {
    FileState s;
    std::vector<std::uint8_t> bytes;
    if (const auto path = find_file(dir, f.file_name)) {
      s.present = true;
      if (!read_all(*path, bytes)) {
        s.problem = "cannot be read";
      } else {
        FileChecksum sum;
        checksum_update(sum, bytes.data(), bytes.size());
        s.checksum = checksum_record(sum);
        s.size = bytes.size();
        if (f.record_size != 0 && s.size % f.record_size != 0)
          s.problem = "size is not a whole number of " + std::to_string(f.record_size) + "-byte records";
        if (f.record_size == 0 && s.size < 26) s.problem = "holds fewer than 26 characters";
      }
    } else if (is_required(f)) {
      s.problem = "missing";
    }
    if (!s.problem.empty()) ok = false;
    states.push_back(s);
  }

  // Each checksum file is read the way the program reads it: one 8-character record per
  // present file, in list order.
  std::vector<std::vector<std::string>> verdicts(std::size(INTEGRITY_LIST));
  for (const char* chk : CHECKSUM_FILES) {
    std::vector<std::uint8_t> records;
    const auto path = find_file(dir, chk);
    if (!path || !read_all(*path, records)) {
      std::fprintf(out, "%s: missing\n", chk);
      ok = false;
      for (auto& v : verdicts) v.push_back("-");
      continue;
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (!states[i].present) {
        verdicts[i].push_back("-");
        continue;
      }
      std::string stored;
      if (at + 8 <= records.size()) stored.assign(records.begin() + static_cast<std::ptrdiff_t>(at),
                                                  records.begin() + static_cast<std::ptrdiff_t>(at + 8));
      at += 8;
      const bool same = !stored.empty() && stored == states[i].checksum;
      verdicts[i].push_back(same ? "ok" : (stored.empty() ? "no record" : "corrupt"));
      if (!same) ok = false;
    }
  }

  std::fprintf(out, "%-8s %10s %9s  %-9s %-9s %-9s\n", "file", "bytes", "checksum", CHECKSUM_FILES[0],
               CHECKSUM_FILES[1], CHECKSUM_FILES[2]);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const FileState& s = states[i];
    const char* name = INTEGRITY_LIST[i].file_name;
    if (!s.present) {
      std::fprintf(out, "%-8s %10s %9s  %s\n", name, "-", "-", s.problem.empty() ? "absent (optional)" : "missing");
      continue;
    }
    std::fprintf(out, "%-8s %10zu  %8s  %-9s %-9s %-9s%s%s\n", name, s.size, s.checksum.c_str(),
                 verdicts[i][0].c_str(), verdicts[i][1].c_str(), verdicts[i][2].c_str(),
                 s.problem.empty() ? "" : "  ", s.problem.c_str());
  }
  std::fprintf(out, "%s\n", ok ? "database accepted" : "database NOT accepted");
  return ok ? 0 : 1;
}

}  // namespace crvdb
