// A flight simulator's UDP stream flies the program without a receiver daemon: the
// verification screen shows its positions and NAV mode's panel its track and speed.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "map/map_program.h"
#include "map/simulator_sender.h"

namespace {

bool drew(const std::vector<TracedText>& traced, int row, int col, const std::string& text) {
  for (const TracedText& t : traced)
    if (t.row == row && t.col == col && t.text == text) return true;
  return false;
}

// On each program: the panel's ground speed and true track stand where its screen has them.
TEST(SimulatorProgram, AUdpStreamShowsOnTheVerificationScreenAndFliesTheMap) {
  struct Case {
    const char* program;
    int speed_row, speed_col, track_row, track_col;
  };
  const Case cases[] = {{"crvpc", 17, 554, 26, 426}, {"crv100", 17, 554, 26, 426}, {"crv95", 8, 204, 14, 156}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const int port = free_udp_port();
    MapProgram p;
    ProgramRun r;
    {
      const SimulatorSender simulator(port);
      r = p.run("on{wait 4}{snap}{Esc}{Esc}m{wait 4}{snap}{Esc}{Esc}{Esc}", c.program,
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
    EXPECT_TRUE(drew(panel, c.speed_row, c.speed_col, "120")) << "ground speed\n" << r.transcript;
    EXPECT_TRUE(drew(panel, c.track_row, c.track_col, "  0")) << "true track";
  }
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
