// The NMEA output of the running program (--nmea-out): every sentence read back by an
// NMEA parser of its own (pynmea2), the active leg's RMB, APB and XTE equal to what the
// panel shows for a table of legs, and the demonstration aircraft driving the receiver
// daemon gpsd, which reports the same positions and times.
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "app/settings.h"
#include "map/map_program.h"
#include "map/simulator_sender.h"
#include "support/background_process.h"


namespace {

// A UDP port on the loopback that collects every datagram sent to it.
class UdpCollector {
 public:
  UdpCollector() : fd_(bind_loopback(SOCK_DGRAM, port_)) {
    const int big = 4 << 20;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    thread_ = std::thread([this] { run(); });
  }
  ~UdpCollector() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  std::string spec() const { return "udp:127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  // Everything sent to it: called once the sender has ended; what the thread has not
  // taken yet is waiting in the socket.
  std::vector<std::string> datagrams() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    char buffer[2048];
    for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
      datagrams_.emplace_back(buffer, static_cast<std::size_t>(n));
    return datagrams_;
  }

 private:
  void run() {
    char buffer[2048];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      datagrams_.emplace_back(buffer, static_cast<std::size_t>(n));
    }
  }
  int port_ = 0;  // before fd_, which binds it
  int fd_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> datagrams_;
  std::thread thread_;
};

// One sentence as pynmea2 read it: its type ("GPRMB") and fields by pynmea2's names.
struct Parsed {
  std::string type;
  std::map<std::string, std::string> fields;
  const std::string& operator[](const std::string& name) const { return fields.at(name); }
};

// Every line through pynmea2; a refused line fails the test.
std::vector<Parsed> parse_independently(const std::vector<std::string>& lines) {
  const TempDir dir;
  std::string all;
  for (const std::string& line : lines) all += line;
  write_file(dir / "sentences.nmea", all);
  const std::string command = std::string("/usr/bin/python3 ") + CRV_NMEA_FIELDS + " < " +
                              (dir / "sentences.nmea").string() + " > " + (dir / "fields.txt").string();
  EXPECT_EQ(std::system(command.c_str()), 0) << read_file(dir / "fields.txt");
  std::vector<Parsed> parsed;
  std::istringstream in(read_file(dir / "fields.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Parsed p;
    words >> p.type;
    for (std::string word; words >> word;) {
      const std::size_t eq = word.find('=');
      p.fields[word.substr(0, eq)] = eq == std::string::npos ? "" : word.substr(eq + 1);
    }
    parsed.push_back(p);
  }
  EXPECT_EQ(parsed.size(), lines.size());
  return parsed;
}

// Each line whole: "$GP", a checksum, CR LF, at most 82 characters.
void expect_well_formed(const std::vector<std::string>& lines) {
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 82u) << line;
    EXPECT_EQ(line.rfind("$GP", 0), 0u) << line;
    ASSERT_GE(line.size(), 5u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n") << line;
    EXPECT_EQ(line[line.size() - 5], '*') << line;
  }
}

// The last cycle's sentences: from the last RMC on.
std::vector<Parsed> last_cycle(const std::vector<Parsed>& all) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].type == "GPRMC") from = i;
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

const Parsed* find_type(const std::vector<Parsed>& cycle, const std::string& type) {
  for (const Parsed& p : cycle)
    if (p.type == type) return &p;
  return nullptr;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The panel's last values before the snap: text at (row, col), and the cross-track number
// with the side it stands on (582: the aircraft is right of course).
std::string last_at(const std::vector<TracedText>& traced, int row, int col) { return last_text_at(traced, row, col); }

double angle_between(double a, double b) {
  const double d = std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0);
  return d;
}

struct LegCase {
  const char* what;
  std::string keys;      // from the main menu to the snap, the aircraft stopped
  char steer;            // L or R
  bool arrived;          // within the arrival distance or past TO
  bool past_to;          // beyond the line through TO square to the course
  bool selected_course;  // OBS: no origin
};

TEST(NmeaOutputProgram, LegSentencesSayWhatThePanelShows) {
  // The aircraft flies from KTWR at 120 kt (or stands), a leg to TWV (north-east of it) is
  // made, and after the flight it stops, so that every cycle from then on says the same.
  const LegCase cases[] = {
      {"right of course, flying east", MapProgram::demo_keys("KTWR", "090", "120") +
                                           "{wait 1}CDTWV{Enter}{wait 30}K0{Enter}{wait 3}{snap}",
       'L', false, false, false},
      {"left of course, flying north", MapProgram::demo_keys("KTWR", "000", "120") +
                                           "{wait 1}CDTWV{Enter}{wait 30}K0{Enter}{wait 3}{snap}",
       'R', false, false, false},
      {"past TO", MapProgram::demo_keys("KTWR", "027", "120") + "{wait 1}CDTWV{Enter}{wait 130}K0{Enter}{wait 3}{snap}",
       '?', true, true, false},
      {"selected course 090 through TWV", MapProgram::demo_keys("KTWR", "000", "000") +
                                              "{wait 1}CRTWV{Enter}{wait 0.5}090{Enter}{wait 3}{snap}",
       'L', false, false, true},
  };
  for (const LegCase& c : cases) {
    SCOPED_TRACE(c.what);
    UdpCollector collector;
    MapProgram p;
    const ProgramRun r = p.run(c.keys + "{Esc}{Esc}{Esc}", "crvpc", {"--nmea-out", collector.spec()});
    ASSERT_FALSE(r.snaps.empty()) << r.errors << r.transcript;
    const std::vector<std::string> lines = collector.datagrams();
    expect_well_formed(lines);
    const std::vector<Parsed> all = parse_independently(lines);
    const std::vector<Parsed> cycle = last_cycle(all);
    const Parsed *rmc = find_type(cycle, "GPRMC"), *gga = find_type(cycle, "GPGGA"), *rmb = find_type(cycle, "GPRMB"),
                 *apb = find_type(cycle, "GPAPB"), *xte = find_type(cycle, "GPXTE");
    ASSERT_TRUE(rmc && gga && rmb && apb && xte) << r.transcript;
    EXPECT_EQ((*rmc)["status"], "A");
    EXPECT_EQ((*rmc)["spd_over_grnd"], "0.0");
    EXPECT_EQ((*gga)["gps_qual"], "8") << "the demonstration aircraft is a simulation";

    const std::vector<TracedText> panel = traced_before(r.transcript, 0);
    // Bearing and distance to TO (magnetic on the panel; the variation is 0 here).
    const std::string panel_brg = trimmed(last_at(panel, 83, 426)), panel_dist = trimmed(last_at(panel, 83, 506));
    ASSERT_FALSE(panel_brg.empty()) << r.transcript;
    EXPECT_EQ((*rmb)["dest_range"], panel_dist);
    EXPECT_LE(angle_between(std::stod((*rmb)["dest_true_bearing"]), std::stod(panel_brg)), 0.5);
    EXPECT_LE(angle_between(std::stod((*apb)["bearing_pres_dest"]), std::stod(panel_brg)), 0.5);
    EXPECT_EQ((*apb)["bearing_pres_dest_type"], "M");
    // The cross-track number stands right of the needle's scale when the aircraft is right
    // of course: the way to steer back is left.
    std::string panel_xte;
    char panel_steer = '?';
    for (const TracedText& t : panel)
      if (t.row == 65 && (t.col == 582 || t.col == 426)) {
        panel_xte = trimmed(t.text);
        panel_steer = t.col == 582 ? 'L' : 'R';
      }
    ASSERT_FALSE(panel_xte.empty()) << r.transcript;
    for (const auto& [magnitude, steer] : {std::pair{(*rmb)["cross_track_error"], (*rmb)["cte_correction_dir"]},
                                           std::pair{(*apb)["cross_track_err_mag"], (*apb)["dir_steer"]},
                                           std::pair{(*xte)["cross_track_err_dist"], (*xte)["correction_dir"]}}) {
      EXPECT_NEAR(std::stod(magnitude), std::stod(panel_xte), 0.051) << magnitude << " and " << panel_xte;
      EXPECT_EQ(steer, std::string(1, panel_steer));
      if (c.steer != '?') {
        EXPECT_EQ(steer, std::string(1, c.steer));
      }
    }
    EXPECT_EQ((*rmb)["dest_waypoint_id"], "TWV");
    EXPECT_EQ((*apb)["dest_waypoint_id"], "TWV");
    EXPECT_EQ((*rmb)["arrival_alarm"], c.arrived ? "A" : "V");
    EXPECT_EQ((*apb)["perp_passed"], c.past_to ? "A" : "V");
    if (c.selected_course) {
      EXPECT_EQ((*rmb)["origin_waypoint_id"], "");
      EXPECT_EQ((*apb)["bearing_to_dest"], "90.0") << "the selected course";
    } else {
      EXPECT_NE((*rmb)["origin_waypoint_id"], "");
      EXPECT_LE(angle_between(std::stod((*apb)["bearing_to_dest"]), std::stod(trimmed(last_at(panel, 47, 426)))), 0.5)
          << "the leg's course";
    }
    // TWV's position, as the database has it.
    EXPECT_EQ((*rmb)["dest_lat"] + (*rmb)["dest_lat_dir"] + (*rmb)["dest_lon"] + (*rmb)["dest_lon_dir"],
              "4203.0000N07100.0000W");
  }
}

// A pseudo-terminal nobody reads holds up nothing: the demonstration flies its ten
// minutes, the map drawn every second to the end, the first drop told once and the count
// at exit.
TEST(NmeaOutputProgram, AnOutputNobodyReadsNeitherSlowsNorStopsTheFlight) {
  const TempDir dir;
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 1}CDTWV{Enter}{wait 600}{snap}{Esc}{Esc}{Esc}",
                             "crvpc", {"--nmea-out", "pty:" + (dir / "unread").string()});
  ASSERT_FALSE(r.snaps.empty()) << r.errors << r.transcript;
  EXPECT_NE(r.snaps[0].header.find("mode=graphics"), std::string::npos) << r.transcript;
  EXPECT_NE(r.snaps[0].header.find("t=12:10:"), std::string::npos) << r.snaps[0].header;
  // The panel was drawn to the flight's last minute, with the leg.
  const std::vector<TracedText> panel = traced_before(r.transcript, 0);
  EXPECT_TRUE(last_at(panel, 143, 522) == "12:10" || last_at(panel, 143, 522) == "12:09") << r.transcript;
  EXPECT_EQ(last_at(panel, 38, 538), "TWV  ");
  const std::string told = "; sentences it cannot take are dropped";
  EXPECT_NE(r.errors.find(": not read" + told), std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find(told), r.errors.rfind(told)) << "told once\n" << r.errors;
  EXPECT_TRUE(std::regex_search(r.errors, std::regex(R"(NMEA output /dev/pts/\d+: not read; \d+ of \d+ sentences dropped)")))
      << r.errors;
}

// One position report of gpsd (a TPV with a position), as gpspipe -w prints it.
struct Report {
  std::string time;  // "2025-06-15T12:00:05.000Z"
  double lat, lon;   // degrees, east positive
};

std::vector<Report> reports_in(const std::string& json_lines) {
  std::vector<Report> reports;
  const std::regex tpv(R"re("class":"TPV".*"time":"([^"]+)".*"lat":(-?[0-9.]+),"lon":(-?[0-9.]+))re");
  std::istringstream in(json_lines);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, tpv)) reports.push_back({m[1], std::stod(m[2]), std::stod(m[3])});
  return reports;
}

// What our RMC sentences said, by their moment in gpsd's form.
struct Said {
  double lat, lon;
};
std::map<std::string, Said> rmc_by_time(const std::vector<std::string>& lines) {
  std::map<std::string, Said> said;
  for (const Parsed& p : parse_independently(lines)) {
    if (p.type != "GPRMC") continue;
    const std::string d = p["datestamp"], t = p["timestamp"];  // 2025-06-15, 12:00:05
    said[d + "T" + t + ".000Z"] = {std::stod(p["latitude"]), std::stod(p["longitude"])};
  }
  return said;
}

// The demonstration aircraft's moment is the program's clock taken back to UTC: noon
// Eastern daylight time is 16:00 UTC.
TEST(NmeaOutputProgram, TheDemonstrationsMomentIsTheClockInUtc) {
  UdpCollector collector;
  MapProgram p;
  p.settings_at(settings_offset::PROGRAM_ZONE, "E");
  p.settings_at(settings_offset::HOME_ZONE, "E");
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 3}{snap}{Esc}{Esc}{Esc}", "crvpc",
                             {"--clock", "20250615120000", "--nmea-out", collector.spec()});
  ASSERT_FALSE(r.snaps.empty()) << r.errors << r.transcript;
  const std::map<std::string, Said> said = rmc_by_time(collector.datagrams());
  ASSERT_FALSE(said.empty()) << r.transcript;
  EXPECT_EQ(said.begin()->first.substr(0, 14), "2025-06-15T16:") << said.begin()->first;
}

// gpsd reads `device` (a pseudo-terminal, or udp://ADDRESS:PORT) and gpspipe -w prints its
// reports into a file; both end with the test.
class ReceiverDaemon {
 public:
  ReceiverDaemon(const std::string& device, const TempDir& dir)
      : port_(free_tcp_port()),
        out_(dir / "gpspipe.json"),
        gpsd_({"gpsd", "-N", "-n", "-b", "-S", std::to_string(port_), device}, dir / "gpsd.txt") {
    for (int i = 0; i < 600 && gpsd_.started() && !tcp_listening(port_); ++i) ::usleep(50000);
    pipe_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"gpspipe", "-w", "127.0.0.1:" + std::to_string(port_)}, out_);
    // Connected once gpsd has told it the devices it reads.
    for (int i = 0; i < 600 && read_file_if_any().find("\"class\":\"WATCH\"") == std::string::npos; ++i)
      ::usleep(50000);
  }
  bool up() const { return tcp_listening(port_) && read_file_if_any().find("WATCH") != std::string::npos; }
  // The reports so far, once one for `time` has come (or two minutes have passed).
  std::vector<Report> reports_up_to(const std::string& time) const {
    return reports_when([&](const std::vector<Report>& reports) {
      for (const Report& r : reports)
        if (r.time == time) return true;
      return false;
    });
  }
  // The reports so far, once there are `count` (or two minutes have passed).
  std::vector<Report> reports_at_least(std::size_t count) const {
    return reports_when([&](const std::vector<Report>& reports) { return reports.size() >= count; });
  }

 private:
  template <typename Enough>
  std::vector<Report> reports_when(Enough enough) const {
    std::vector<Report> reports;
    for (int i = 0; i < 2400 && !enough(reports = reports_in(read_file_if_any())); ++i) ::usleep(50000);
    return reports;
  }

  std::string read_file_if_any() const { return std::filesystem::exists(out_) ? read_file(out_) : ""; }
  int port_;
  std::filesystem::path out_;
  BackgroundProcess gpsd_;
  std::unique_ptr<BackgroundProcess> pipe_;
};

// gpsd's reports match the sentences: each has a moment an RMC of ours had, and the
// position that RMC said.
void expect_reports_match(const std::vector<Report>& reports, const std::map<std::string, Said>& said,
                          std::size_t at_least) {
  std::size_t matched = 0;
  for (const Report& r : reports) {
    const auto it = said.find(r.time);
    if (it == said.end()) {
      ADD_FAILURE() << "gpsd reported " << r.time << ", a moment no RMC had";
      continue;
    }
    EXPECT_NEAR(r.lat, it->second.lat, 1e-6) << r.time;
    EXPECT_NEAR(r.lon, it->second.lon, 1e-6) << r.time;
    ++matched;
  }
  EXPECT_GE(matched, at_least);
}

// The demonstration aircraft drives gpsd (reading the sentences as datagrams): its reports
// are the aircraft's positions and moments.
TEST(NmeaOutputProgram, DemonstrationDrivesTheReceiverDaemon) {
  const TempDir dir;
  const int port = free_udp_port();
  const ReceiverDaemon gpsd("udp://127.0.0.1:" + std::to_string(port), dir);
  ASSERT_TRUE(gpsd.up());
  UdpCollector collector;
  MapProgram p;
  const ProgramRun r = p.run(MapProgram::demo_keys("KTWR", "090", "120") + "{wait 10}{snap}{Esc}{Esc}{Esc}", "crvpc",
                             {"--clock", "20250615120000", "--nmea-out", "udp:127.0.0.1:" + std::to_string(port),
                              "--nmea-out", collector.spec()});
  ASSERT_FALSE(r.snaps.empty()) << r.errors << r.transcript;
  const std::map<std::string, Said> said = rmc_by_time(collector.datagrams());
  ASSERT_GE(said.size(), 8u);
  const std::vector<Report> reports = gpsd.reports_up_to(said.rbegin()->first);
  expect_reports_match(reports, said, 8);
  // The aircraft went east from KTWR.
  ASSERT_FALSE(reports.empty());
  EXPECT_GT(reports.back().lon, reports.front().lon);
}

// The process id of a program this test process started (run_program's child), 0 when
// there is none.
pid_t child_named(const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string stat = std::filesystem::exists(entry.path() / "stat") ? read_file(entry.path() / "stat") : "";
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && stat.substr(open + 1, close - open - 1) == name) return std::stoi(stat);
  }
  return 0;
}

// A flight received by UDP in NAV mode, told through a pseudo-terminal that gpsd reads:
// gpsd reports the received fixes with the receiver's own moments. The flight is paced by
// the simulator's real time; gpsd starts once the pseudo-terminal is there, and the
// program is ended once gpsd has reported, however long that took.
TEST(NmeaOutputProgram, NavigationThroughAPseudoTerminalDrivesTheReceiverDaemon) {
  const TempDir dir;
  const std::filesystem::path link = dir / "nmea-out";
  const int receiver_port = free_udp_port();
  const SimulatorSender simulator(receiver_port);
  UdpCollector collector;
  MapProgram p;
  ProgramRun r;
  std::thread program([&] {
    r = p.run("on{wait 1}{Esc}{Esc}m{wait 600}{Esc}{Esc}{Esc}", "crvpc",
              {"--serial", "udp:" + std::to_string(receiver_port), "--nmea-out", "pty:" + link.string(), "--nmea-out",
               collector.spec()});
  });
  for (int i = 0; i < 2400 && !std::filesystem::exists(link); ++i) ::usleep(50000);
  std::vector<Report> reports;
  bool daemon_up = false;
  if (std::filesystem::exists(link)) {
    const ReceiverDaemon gpsd(link.string(), dir);
    daemon_up = gpsd.up();
    if (daemon_up) reports = gpsd.reports_at_least(6);
  }
  if (const pid_t running = child_named("crvpc")) ::kill(running, SIGTERM);
  program.join();
  ASSERT_TRUE(daemon_up) << r.errors;
  EXPECT_NE(r.errors.find("NMEA output pty /dev/pts/"), std::string::npos) << r.errors;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << "the link goes with the program";
  const std::map<std::string, Said> said = rmc_by_time(collector.datagrams());
  ASSERT_FALSE(said.empty()) << r.errors;
  // The capture's moments and positions: 15 June 2025, north along 011 31.00 E.
  EXPECT_EQ(said.begin()->first.substr(0, 11), "2025-06-15T");
  EXPECT_NEAR(said.begin()->second.lon, 11.516667, 1e-6);
  expect_reports_match(reports, said, 6);
}

}  // namespace
