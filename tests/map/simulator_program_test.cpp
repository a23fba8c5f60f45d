// A flight simulator's UDP stream flies the program without a receiver daemon: the
// verification screen shows its positions and NAV mode's panel its track and speed.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

#include "map/map_program.h"

namespace {

const std::string CAPTURE = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";

int free_udp_port() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A simulator sending the capture's seconds to a UDP port, four a second of real time,
// again and again until stopped, as simulators send: whatever listens or not. Each second
// goes in one datagram, every other one cut in two inside a sentence, with a datagram of
// noise now and then.
class SimulatorSender {
 public:
  explicit SimulatorSender(int port) : thread_([this, port] { run(port); }) {}
  ~SimulatorSender() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run(int port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto send = [&](const std::string& datagram) {
      ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };
    std::vector<std::string> seconds;
    std::istringstream in(read_file(CAPTURE));
    std::string line, group;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] != '$') continue;
      group += line + "\r\n";
      if (line.rfind("$GPRMC", 0) == 0) seconds.push_back(std::exchange(group, ""));
    }
    for (std::size_t i = 0; !stop_; i = (i + 1) % seconds.size()) {
      const std::string& second = seconds[i];
      if (i % 2) {
        const std::size_t cut = (i * 37) % second.size();
        send(second.substr(0, cut));
        send(second.substr(cut));
      } else {
        send(second);
      }
      if (i % 5 == 0) send(std::string("\x00\xff junk \x03\x02", 11));
      ::usleep(250000);
    }
    ::close(fd);
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

bool drew(const std::vector<TracedText>& traced, int row, int col, const std::string& text) {
  for (const TracedText& t : traced)
    if (t.row == row && t.col == col && t.text == text) return true;
  return false;
}

TEST(SimulatorProgram, AUdpStreamShowsOnTheVerificationScreenAndFliesTheMap) {
  const int port = free_udp_port();
  MapProgram p;
  ProgramRun r;
  {
    const SimulatorSender simulator(port);
    r = p.run("on{wait 4}{snap}{Esc}{Esc}m{wait 4}{snap}{Esc}{Esc}{Esc}", "crvpc",
              {"--serial", "udp:" + std::to_string(port)});
  }
  ASSERT_GE(r.snaps.size(), 2u) << r.errors << r.transcript;
  EXPECT_EQ(r.errors, "");
  const Snap& verify = r.snaps[0];
  ASSERT_TRUE(verify.contains("VERIFY POSITION")) << r.transcript;
  // The capture flies north along 011 31.00 E from 48 07.04 N.
  EXPECT_EQ(verify.at(5, 15, 8), "E0113100") << r.transcript;
  EXPECT_EQ(verify.at(3, 15, 5), "N4807") << r.transcript;
  ASSERT_NE(r.snaps[1].header.find("mode=graphics"), std::string::npos) << r.transcript;
  const std::vector<TracedText> panel = traced_before(r.transcript, 1);
  EXPECT_TRUE(drew(panel, 17, 554, "120")) << "ground speed";
  EXPECT_TRUE(drew(panel, 26, 426, "  0")) << "true track";
}

// A port another program holds is said on standard error at start and on the waiting
// screen, as a busy serial port is.
TEST(SimulatorProgram, APortInUseIsSaidAtOnce) {
  const int port = free_udp_port();
  const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  MapProgram p;
  const ProgramRun r = p.run("on{wait 1}{snap}{Esc}{Esc}{Esc}", "crvpc", {"--serial", "udp:" + std::to_string(port)});
  ::close(holder);
  const std::string said = "udp:127.0.0.1:" + std::to_string(port) + ": the port is in ";
  EXPECT_NE(r.errors.find("receiver " + said), std::string::npos) << r.errors;
  ASSERT_FALSE(r.snaps.empty());
  EXPECT_TRUE(r.snaps[0].contains("WAITING FOR NAV")) << r.transcript;
  EXPECT_EQ(r.snaps[0].at(9, 1, 34) + r.snaps[0].at(10, 1, 35), said.substr(0, 34) + "use (another program listens on it)")
      << r.transcript;
}

}  // namespace
