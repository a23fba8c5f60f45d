#include "crvlog/log_tracks.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

#include "crvlog/log_csv.h"
#include "tools/log_record.h"
#include "tools/log_record_file.h"

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The names in `dir` (without "." and ".."), sorted; none when it cannot be read.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* handle = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(handle)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(handle);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool is_track_name(const std::string& name) {
  return name.size() > 4 && upper(name.substr(name.size() - 4)) == ".GPX";
}

std::string date_text(const char* date) {
  const std::string d = log_text(date, 8);
  return log_date_valid(date) ? iso_date(d) : d;
}

}  // namespace

std::string tracks_dir_beside(const std::string& logbook_path) {
  const std::size_t slash = logbook_path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : logbook_path.substr(0, slash + (slash == 0 ? 1 : 0));
  for (const std::string& name : names_in(dir))
    if (upper(name) == TRACK_FOLDER) return dir + "/" + name;
  return dir + "/" + TRACK_FOLDER;
}

void list_tracks(std::FILE* logbook, const std::string& tracks_dir, std::ostream& out) {
  const std::vector<std::string> in_folder = names_in(tracks_dir);
  std::set<std::string> on_card;
  for (const std::string& name : in_folder)
    if (is_track_name(name)) on_card.insert(upper(name));
  std::set<std::string> named;

  out << "entry  date        from   to     track\n";
  const long count = log_record_count(logbook);
  LogRecord record;
  for (long i = 0; i < count; ++i) {
    if (!read_log_record(logbook, i, record)) break;
    const std::string track = track_named_in(record);
    char line[96];
    std::snprintf(line, sizeof line, "%5ld  %-10s  %-5s  %-5s  ", i + 1, date_text(record.date).c_str(),
                  trimmed(log_text(record.from_ident, 5)).c_str(), trimmed(log_text(record.to_ident, 5)).c_str());
    out << line;
    if (track.empty()) {
      out << "-\n";
      continue;
    }
    named.insert(upper(track));
    out << track << (on_card.count(upper(track)) ? "" : " (not in TRACKS)") << "\n";
  }
  bool heading = false;
  for (const std::string& name : in_folder) {
    if (!is_track_name(name) || named.count(upper(name))) continue;
    if (!heading) out << "tracks without an entry:\n";
    heading = true;
    out << "       " << name << "\n";
  }
}
