// The whole program with a receiver: a capture through file:, through a pseudo-terminal
// and through a real receiver daemon (gpsd, fed by gpsfake) shows the capture's positions
// on the verification screen, and the same texts each way.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "nav/magnetic_model.h"
#include "support/background_process.h"
#include "support/loopback.h"
#include "support/program_run.h"


namespace {

namespace fs = std::filesystem;

const fs::path CAPTURE = fs::path(CRV_CAPTURE_DIR) / "gps1_rmc_flight.nmea";
// An RTK receiver's: every RMC and GGA longer than NMEA's 82 characters.
const fs::path LONG_LINES_CAPTURE = fs::path(CRV_CAPTURE_DIR) / "gps1_rtk_long_lines.nmea";

struct Texts {
  std::set<std::string> lat, lon, magvar;
};

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line.substr(0, line.find('*')));
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

std::string without_point(const std::string& number, std::size_t digits) {
  std::string text;
  for (char c : number)
    if (c != '.') text += c;
  return text.substr(0, digits);
}

// What a capture's fixes are: the texts of every RMC (of any talker) with status A, worked
// out from the sentences themselves (the variation from the magnetic model, as the
// receiver sends none).
Texts capture_texts(const fs::path& capture = CAPTURE) {
  Texts texts;
  std::istringstream in(read_file(capture));
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 6 || line[0] != '$' || line.compare(3, 3, "RMC") != 0) continue;
    const std::vector<std::string> f = fields_of(line);
    if (f.at(2) != "A") continue;
    const std::string lat = f[4] + without_point(f[3], 6);
    const std::string lon = f[6] + without_point(f[5], 7);
    texts.lat.insert(lat);
    texts.lon.insert(lon);
    const double lat_deg = std::stoi(lat.substr(1, 2)) + std::stoi(lat.substr(3, 2)) / 60.0 +
                           std::stoi(lat.substr(5, 2)) / 6000.0;
    const double lon_deg = std::stoi(lon.substr(1, 3)) + std::stoi(lon.substr(4, 2)) / 60.0 +
                           std::stoi(lon.substr(6, 2)) / 6000.0;
    const int west = magnetic_variation_west(lat_deg, -lon_deg, 2025, 6, 15);
    char magvar[16];
    std::snprintf(magvar, sizeof magvar, "%03d%c", std::abs(west), west > 0 ? 'W' : 'E');
    texts.magvar.insert(magvar);
  }
  return texts;
}

// A card with an empty database; the script chooses GPS-1, opens the verification screen,
// lets `seconds` pass with a snap each second (the screen keeps running through each
// wait), and exits. `after_choice`: the keys the build asks for once the port is set.
std::string verification_script(int seconds, char interface = '1', const std::string& after_choice = "") {
  std::string script = std::string("{Enter}{Enter}nSN") + interface + after_choice + "{Esc}ON";
  for (int s = 0; s < seconds; ++s) script += "{wait 1}{snap}";
  return script + "{Esc}{Esc}{Esc}{Enter}";
}

// The texts the verification screen showed, snap by snap.
Texts shown_texts(const ProgramRun& run) {
  Texts shown;
  for (const Snap& snap : run.snaps) {
    if (!snap.contains("VERIFY POSITION")) continue;
    const std::string lat = snap.at(3, 15, 7), lon = snap.at(5, 15, 8), magvar = snap.at(7, 15, 4);
    if (lat != std::string(7, ' ')) shown.lat.insert(lat);
    if (lon != std::string(8, ' ')) shown.lon.insert(lon);
    if (magvar != std::string(4, ' ')) shown.magvar.insert(magvar);
  }
  return shown;
}

void expect_capture_positions(const Texts& shown, const Texts& capture, std::size_t at_least) {
  EXPECT_GE(shown.lat.size(), at_least);
  for (const std::string& lat : shown.lat) EXPECT_TRUE(capture.lat.count(lat)) << "latitude " << lat;
  for (const std::string& lon : shown.lon) EXPECT_TRUE(capture.lon.count(lon)) << "longitude " << lon;
  EXPECT_EQ(shown.magvar, capture.magvar);
}

class ReceiverProgram : public ::testing::Test {
 protected:
  void SetUp() override { write_empty_database(card.path()); }
  TempDir card, program_dir;
};

TEST_F(ReceiverProgram, CaptureFileShowsItsPositions) {
  const ProgramRun run = run_program("crvpc", verification_script(8), card.path(), program_dir.path(),
                                     {"--serial", "file:" + CAPTURE.string()});
  EXPECT_EQ(run.status, 0) << run.errors << run.transcript;
  const Texts shown = shown_texts(run);
  expect_capture_positions(shown, capture_texts(), 3);
  // The first fix to come is the capture's first one with status A; later ones move on.
  EXPECT_EQ(*shown.lat.begin(), *capture_texts().lat.begin());
}

// Minutes to eight decimals, shown to the hundredth as from any receiver, on every build.
TEST_F(ReceiverProgram, PreciseReceiverWithLongLinesShowsItsPositions) {
  const Texts capture = capture_texts(LONG_LINES_CAPTURE);
  ASSERT_FALSE(capture.lat.empty());
  // The HP 95LX build has the receiver disconnected and connected again around the
  // port's reset.
  const std::pair<const char*, const char*> builds[] = {{"crvpc", ""}, {"crv100", ""}, {"crv95", "{Enter}{Enter}"}};
  for (const auto& [program, after_choice] : builds) {
    // Each build from its first run; the map files in C:\CRV\ as well, so that the
    // palmtop builds give no performance hint.
    const TempDir first_run_card, program_files;
    write_empty_database(first_run_card.path());
    for (const char* name : {"map.db", "geo.db", "sua.db", "ele.db"}) write_file(program_files / name, "");
    const ProgramRun run = run_program(program, verification_script(8, '1', after_choice), first_run_card.path(),
                                       program_files.path(), {"--serial", "file:" + LONG_LINES_CAPTURE.string()});
    EXPECT_EQ(run.status, 0) << program << run.errors << run.transcript;
    const Texts shown = shown_texts(run);
    expect_capture_positions(shown, capture, 3);
    ASSERT_FALSE(shown.lat.empty()) << program << run.transcript;
    EXPECT_EQ(*shown.lat.begin(), *capture.lat.begin()) << program;
    EXPECT_EQ(shown.lon, std::set<std::string>{"E0113100"}) << program;
  }
}

// A script that ends while the verification screen runs leaves it running (the keyboard
// handler is hooked, but the program does not wait for a key) for the linger time.
TEST_F(ReceiverProgram, ScriptEndingOnTheVerificationScreenLetsItRunOn) {
  const ProgramRun run = run_program("crvpc", "{Enter}{Enter}nSN1{Esc}ON{wait 1}", card.path(), program_dir.path(),
                                     {"--serial", "file:" + CAPTURE.string(), "--linger", "4"});
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.last().header.find("status=3 t=12:00:05"), std::string::npos) << run.last().header;
  EXPECT_TRUE(capture_texts().lat.count(run.last().at(3, 15, 7))) << run.transcript;
}

// A capture that has played to its end is a receiver that went away: the screen says so
// instead of playing the flight again from its start.
TEST_F(ReceiverProgram, CaptureThatEndsIsAReceiverGone) {
  const ProgramRun run = run_program("crvpc", verification_script(25), card.path(), program_dir.path(),
                                     {"--serial", "file:" + CAPTURE.string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  const Snap& after = run.snaps.at(run.snaps.size() - 2);  // the last one on the screen
  ASSERT_TRUE(after.contains("VERIFY POSITION")) << run.transcript;
  EXPECT_EQ(after.at(2, 1, 17), "2-WAITING FOR NAV") << run.transcript;
  EXPECT_TRUE(after.contains("has ended")) << run.transcript;
  // The positions shown went north with the flight, never back to its start.
  std::string last_lat;
  for (const Snap& snap : run.snaps) {
    if (!snap.contains("VERIFY POSITION") || snap.at(3, 15, 1) != "N") continue;
    EXPECT_GE(snap.at(3, 15, 7), last_lat);
    last_lat = snap.at(3, 15, 7);
  }
  EXPECT_EQ(last_lat, *capture_texts().lat.rbegin());
}

// Writes the capture into a writer path again and again, at about a fix a second of
// real time, until stopped.
class CaptureWriter {
 public:
  explicit CaptureWriter(fs::path target) : thread_([this, target] { run(target); }) {}
  ~CaptureWriter() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run(const fs::path& target) {
    int fd = -1;
    for (int i = 0; i < 500 && fd < 0 && !stop_; ++i) {
      fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
      if (fd < 0) ::usleep(20000);
    }
    const std::string capture = read_file(CAPTURE);
    while (fd >= 0 && !stop_) {
      std::istringstream in(capture);
      std::string line, group;
      while (!stop_ && std::getline(in, line)) {
        if (line.empty() || line[0] != '$') continue;
        group += line + "\n";
        if (line.rfind("$GPRMC", 0) != 0) continue;
        if (::write(fd, group.data(), group.size()) < 0 && errno != EAGAIN) stop_ = true;
        group.clear();
        ::usleep(250000);
      }
    }
    if (fd >= 0) ::close(fd);
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(ReceiverProgram, PseudoTerminalShowsTheSamePositions) {
  const fs::path link = card / "gps-pty";
  ProgramRun run;
  {
    CaptureWriter writer(link);
    run = run_program("crvpc", verification_script(5), card.path(), program_dir.path(),
                      {"--serial", "pty:" + link.string()});
  }
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("receiver pty /dev/pts/"), std::string::npos) << run.errors;
  expect_capture_positions(shown_texts(run), capture_texts(), 2);
}

// A receiver on TCP: each second's sentences in one write, the seconds in turn, four a
// second of real time, to the first client, until stopped.
class TcpReceiver {
 public:
  explicit TcpReceiver(std::vector<std::string> seconds) : seconds_(std::move(seconds)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::listen(listener_, 1);
    thread_ = std::thread([this] { run(); });
  }
  ~TcpReceiver() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string spec() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

 private:
  void run() {
    const int client = ::accept(listener_, nullptr, nullptr);
    for (std::size_t i = 0; client >= 0 && !stop_; i = (i + 1) % seconds_.size()) {
      if (::send(client, seconds_[i].data(), seconds_[i].size(), MSG_NOSIGNAL) < 0) break;
      ::usleep(250000);
    }
    if (client >= 0) ::close(client);
  }
  std::vector<std::string> seconds_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// GPS-2 over TCP: a GLL and its VTG come in one burst, and each position is shown with
// the variation of its own VTG (020E at 49 16.45 N, 014E at 49 17.45 N).
TEST_F(ReceiverProgram, GllAndItsVtgInOneBurstOverTcp) {
  ProgramRun run;
  {
    const TcpReceiver receiver({"$GPGLL,4916.45,N,12311.12,W,225444,A\r\n$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K\r\n",
                                "$GPGLL,4917.45,N,12311.12,W,225445,A\r\n$GPVTG,054.7,T,040.7,M,005.5,N,010.2,K\r\n"});
    run = run_program("crvpc", verification_script(4, '2'), card.path(), program_dir.path(), {"--serial", receiver.spec()});
  }
  EXPECT_EQ(run.status, 0) << run.errors;
  std::set<std::string> pairs;
  for (const Snap& snap : run.snaps)
    if (snap.contains("VERIFY POSITION") && snap.at(3, 15, 1) == "N") pairs.insert(snap.at(3, 15, 7) + " " + snap.at(7, 15, 4));
  EXPECT_FALSE(pairs.empty()) << run.transcript;
  for (const std::string& pair : pairs) EXPECT_TRUE(pair == "N491645 020E" || pair == "N491745 014E") << pair;
}

bool on_path(const char* program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return ::access((fs::path("/usr/sbin") / program).c_str(), X_OK) == 0;
}



// gpsfake replaying a capture, again and again, through a gpsd of its own on a free port;
// both end with it. The daemon reads the capture from the start (without waiting for a
// client), so that a test can wait until it gives fixes before the program connects.
class FakeReceiverDaemon {
 public:
  explicit FakeReceiverDaemon(const fs::path& capture)
      : port_(free_tcp_port()),
        fake_({"gpsfake", "-q", "-n", "-c", "0.1", "-P", std::to_string(port_), capture.string()}, "/dev/null") {
    for (int i = 0; i < 200 && fake_.running() && !tcp_listening(port_); ++i) ::usleep(50000);
  }
  bool up() { return fake_.running() && tcp_listening(port_); }
  // Whether the daemon passes a sentence with a fix (an RMC of status A) to a client
  // within the time given: a loaded machine only makes this wait longer.
  bool gives_fixes(int seconds_at_most = 60) const {
    const int fd = connect_loopback(port_);
    bool fix = false;
    const std::string watch = "?WATCH={\"enable\":true,\"nmea\":true}\n";
    if (fd >= 0 &&
        ::send(fd, watch.data(), watch.size(), MSG_NOSIGNAL) > 0) {
      const timeval patience{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
      std::string received;
      for (int second = 0; second < seconds_at_most && !fix;) {
        char chunk[512];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got == 0) break;
        if (got < 0) {
          ++second;
          continue;
        }
        received.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end; !fix && (end = received.find('\n')) != std::string::npos; received.erase(0, end + 1)) {
          const std::vector<std::string> f = fields_of(received.substr(0, end));
          fix = f.size() > 2 && f[0].size() == 6 && f[0].compare(3, 3, "RMC") == 0 && f[2] == "A";
        }
      }
    }
    if (fd >= 0) ::close(fd);
    return fix;
  }
  std::string spec() const { return "gpsd:127.0.0.1:" + std::to_string(port_); }

 private:
  int port_;
  BackgroundProcess fake_;
};

// A daemon replaying `capture` that gives fixes, or nullptr. The free port a daemon is
// given may be taken by another test's server before gpsd binds it, so that what answers
// there is not our gpsd: then a daemon on another port is tried.
std::unique_ptr<FakeReceiverDaemon> daemon_giving_fixes(const fs::path& capture) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto daemon = std::make_unique<FakeReceiverDaemon>(capture);
    if (daemon->up() && daemon->gives_fixes(30)) return daemon;
  }
  return nullptr;
}

// The daemon passes a precise receiver's long lines through as they came.
TEST_F(ReceiverProgram, ReceiverDaemonShowsTheSamePositions) {
  if (!on_path("gpsfake") || !on_path("gpsd")) GTEST_SKIP() << "gpsfake and gpsd are not installed";
  for (const fs::path& capture : {CAPTURE, LONG_LINES_CAPTURE}) {
    ProgramRun run;
    {
      const auto daemon = daemon_giving_fixes(capture);
      ASSERT_TRUE(daemon) << "gpsfake's gpsd gave no fix of " << capture;
      run = run_program("crvpc", verification_script(6), card.path(), program_dir.path(), {"--serial", daemon->spec()});
    }
    EXPECT_EQ(run.status, 0) << run.errors;
    expect_capture_positions(shown_texts(run), capture_texts(capture), 2);
  }
}

// One u-blox NAV-PVT report (the binary protocol gpsd puts many receivers into): a 3D fix
// at 42 21.6543 N 071 00.3456 W on 15 June 2025 at 12:00:ss UTC, 85 kt on 271 degrees.
std::string ubx_nav_pvt(int second) {
  std::string payload(92, '\0');
  auto put = [&payload](std::size_t at, std::int64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) payload[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(0, (12 * 3600 + second) * 1000, 4);  // time of week, ms
  put(4, 2025, 2);
  put(6, 6, 1);
  put(7, 15, 1);
  put(8, 12, 1);
  put(9, 0, 1);
  put(10, second, 1);
  put(11, 0x07, 1);  // date and time valid, fully resolved
  put(20, 3, 1);     // 3D fix
  put(21, 0x01, 1);  // fix OK
  put(23, 9, 1);     // satellites
  put(24, std::llround(-(71 + 0.3456 / 60) * 1e7), 4);
  put(28, std::llround((42 + 21.6543 / 60) * 1e7), 4);
  put(36, 40000, 4);       // height above sea level, mm
  put(60, 43800, 4);       // ground speed, mm/s
  put(64, 27145000, 4);    // track, 1e-5 degrees
  put(76, 150, 2);         // position dilution
  std::string message = std::string("\x01\x07", 2) + static_cast<char>(payload.size()) + '\0' + payload;
  std::uint8_t a = 0, b = 0;
  for (char c : message) {
    a = static_cast<std::uint8_t>(a + static_cast<std::uint8_t>(c));
    b = static_cast<std::uint8_t>(b + a);
  }
  return std::string("\xB5\x62", 2) + message + static_cast<char>(a) + static_cast<char>(b);
}

TEST_F(ReceiverProgram, ReceiverDaemonTurnsABinaryReceiverIntoSentences) {
  if (!on_path("gpsfake") || !on_path("gpsd")) GTEST_SKIP() << "gpsfake and gpsd are not installed";
  std::string capture;
  for (int second = 0; second < 40; ++second) capture += ubx_nav_pvt(second);
  write_file(card / "ublox.ubx", capture);
  ProgramRun run;
  {
    const auto daemon = daemon_giving_fixes(card / "ublox.ubx");
    ASSERT_TRUE(daemon) << "gpsfake's gpsd gave no fix of the binary capture";
    run = run_program("crvpc", verification_script(6), card.path(), program_dir.path(), {"--serial", daemon->spec()});
  }
  EXPECT_EQ(run.status, 0) << run.errors;
  const Texts shown = shown_texts(run);
  const int west = magnetic_variation_west(42 + 21.65 / 60, 71 + 0.34 / 60, 2025, 6, 15);
  char magvar[16];
  std::snprintf(magvar, sizeof magvar, "%03d%c", std::abs(west), west > 0 ? 'W' : 'E');
  EXPECT_EQ(shown.lat, std::set<std::string>{"N422165"}) << run.transcript;
  EXPECT_EQ(shown.lon, std::set<std::string>{"W0710034"});
  EXPECT_EQ(shown.magvar, std::set<std::string>{magvar});
}

// A receiver daemon of its own without a receiver (gpsd started with no device), on a
// free port; it ends with the test.
class EmptyReceiverDaemon {
 public:
  explicit EmptyReceiverDaemon(const fs::path& folder)
      : port_(free_tcp_port()),
        daemon_({"gpsd", "-N", "-S", std::to_string(port_), "-F", (folder / "gpsd.sock").string()}, "/dev/null") {
    for (int i = 0; i < 200 && daemon_.running() && !tcp_listening(port_); ++i) ::usleep(50000);
  }
  // Listening, and still running: a gpsd whose port was taken meanwhile has ended.
  bool up() {
    if (!daemon_.running() || !tcp_listening(port_)) return false;
    ::usleep(200000);
    return daemon_.running();
  }
  std::string spec() const { return "gpsd:127.0.0.1:" + std::to_string(port_); }

 private:
  int port_;
  BackgroundProcess daemon_;
};

// Connected to a receiver daemon that sends no sentences, the verification screen says
// within a second that it waits, and what the daemon's line is: connected with no
// sentences yet, or without a receiver at all.
TEST_F(ReceiverProgram, ASilentReceiverDaemonIsToldWithinASecond) {
  const std::string reports =
      "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\r\n"
      "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/ttyUSB0\",\"activated\":\"2025-06-15\"}]}\r\n"
      "{\"class\":\"WATCH\",\"enable\":true,\"json\":false,\"nmea\":true}\r\n";
  ProgramRun run;
  {
    const TcpReceiver daemon({reports, "{\"class\":\"DEVICE\",\"path\":\"/dev/ttyUSB0\"}\r\n"});
    const std::string spec = "gpsd:" + daemon.spec().substr(4);
    run = run_program("crvpc", verification_script(1), card.path(), program_dir.path(), {"--serial", spec});
  }
  ASSERT_FALSE(run.snaps.empty()) << run.transcript;
  const Snap& waiting = run.snaps.front();
  ASSERT_TRUE(waiting.contains("VERIFY POSITION")) << run.transcript;
  EXPECT_EQ(waiting.at(2, 3, 15), "WAITING FOR NAV") << run.transcript;
  EXPECT_TRUE(waiting.contains("gpsd:127.0.0.1:")) << run.transcript;
  EXPECT_TRUE(waiting.contains("connected, no")) << run.transcript;
  EXPECT_TRUE(waiting.contains("sentences from the receiver yet")) << run.transcript;

  if (::access("/usr/sbin/gpsd", X_OK) != 0) GTEST_SKIP() << "gpsd is not installed";
  std::unique_ptr<EmptyReceiverDaemon> empty;
  for (int attempt = 0; attempt < 3 && !(empty && empty->up()); ++attempt) {
    empty.reset();  // its control socket first
    empty = std::make_unique<EmptyReceiverDaemon>(card.path());
  }
  ASSERT_TRUE(empty->up()) << "gpsd did not start";
  run = run_program("crvpc", verification_script(1), card.path(), program_dir.path(), {"--serial", empty->spec()});
  ASSERT_FALSE(run.snaps.empty()) << run.transcript;
  EXPECT_EQ(run.snaps.front().at(2, 3, 15), "WAITING FOR NAV") << run.transcript;
  EXPECT_TRUE(run.snaps.front().contains("has no receiver")) << run.transcript;
}

}  // namespace
