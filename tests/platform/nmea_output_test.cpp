// The NMEA outputs: a pseudo-terminal's reader gets every line whole; one nobody reads
// never holds up the writer, drops and counts what it cannot take and says so once, and
// a reader that comes later reads every line not counted; a serial port that goes away and a
// UDP port nobody listens on drop their lines as well; the --nmea-out forms.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/serial/nmea_output.h"
#include "support/loopback.h"
#include "support/program_run.h"

namespace {

const std::string LINE = "$GPRMC,120005.00,A,4807.0380,N,01131.0000,E,120.0,90.0,150625,3.0,E,A*0D\r\n";

// What a reader of `fd` gets now, waiting a little for it to come.
std::string read_available(int fd, std::size_t want) {
  std::string text;
  char buffer[4096];
  for (int idle = 0; text.size() < want && idle < 200;) {
    pollfd p{fd, POLLIN, 10};
    if (::poll(&p, 1, 10) <= 0) {
      ++idle;
      continue;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

class NmeaOutputs : public ::testing::Test {
 protected:
  void TearDown() override { pal::clear_nmea_outputs(); }
};

TEST_F(NmeaOutputs, APseudoTerminalGivesItsReaderEveryLineWhole) {
  const TempDir dir;
  std::string error;
  pal::NmeaOutput* output = pal::add_nmea_output("pty:" + (dir / "nmea").string(), error);
  ASSERT_TRUE(output) << error;
  EXPECT_EQ(output->name().rfind("/dev/pts/", 0), 0u);
  const int reader = ::open((dir / "nmea").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pal::nmea_outputs_write({LINE, LINE});
  EXPECT_EQ(read_available(reader, 2 * LINE.size()), LINE + LINE) << "raw: CR LF as written";
  EXPECT_EQ(pal::nmea_output_count(0).written, 2);
  EXPECT_EQ(pal::nmea_output_count(0).dropped, 0);
  ::close(reader);
}

TEST_F(NmeaOutputs, APseudoTerminalNobodyReadsNeverHoldsTheWriterAndCountsWhatItDrops) {
  const TempDir dir;
  std::string error;
  ASSERT_TRUE(pal::add_nmea_output("pty:" + (dir / "nmea").string(), error)) << error;
  testing::internal::CaptureStderr();
  // Far more than a pseudo-terminal holds: writes that waited would never end.
  for (int cycle = 0; cycle < 5000; ++cycle) pal::nmea_outputs_write({LINE});
  const std::string said = testing::internal::GetCapturedStderr();
  const pal::NmeaOutputCount count = pal::nmea_output_count(0);
  EXPECT_GT(count.dropped, 0);
  EXPECT_EQ(count.written + count.dropped, 5000);
  // Said once, however many were dropped.
  EXPECT_EQ(said.find("NMEA output /dev/pts/"), said.rfind("NMEA output /dev/pts/")) << said;
  EXPECT_NE(said.find(": not read; sentences it cannot take are dropped"), std::string::npos) << said;
  // A reader that comes now reads every sentence not counted as dropped, whole (the
  // rest of one the terminal took only part of comes before the next), and then the next.
  const int reader = ::open((dir / "nmea").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::size_t waiting = static_cast<std::size_t>(count.written) * LINE.size();
  std::string read = read_available(reader, waiting);
  const std::string next = "$GPTXT,next*00\r\n";
  pal::nmea_outputs_write({next});
  read += read_available(reader, waiting + next.size() - read.size());
  ASSERT_EQ(read.size(), waiting + next.size());
  for (std::size_t at = 0; at < waiting; at += LINE.size()) ASSERT_EQ(read.substr(at, LINE.size()), LINE) << at;
  EXPECT_EQ(read.substr(waiting), next);
  ::close(reader);
}

TEST_F(NmeaOutputs, ASerialPortThatGoesAwayDropsItsLines) {
  // A pseudo-terminal's terminal side stands in for the port; closing the other side is
  // the port unplugged.
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ::grantpt(master);
  ::unlockpt(master);
  const std::string port = ::ptsname(master);
  std::string error;
  pal::NmeaOutput* output = pal::add_nmea_output(port + "@9600", error);
  ASSERT_TRUE(output) << error;
  EXPECT_EQ(output->problem(), "");
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  pal::nmea_outputs_write({LINE});
  EXPECT_EQ(read_available(master, LINE.size()), LINE);
  ::close(master);
  testing::internal::CaptureStderr();
  pal::nmea_outputs_write({LINE, LINE});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(pal::nmea_output_count(0).written, 1);
  EXPECT_EQ(pal::nmea_output_count(0).dropped, 2);
  EXPECT_NE(said.find("NMEA output " + port), std::string::npos) << said;
  // A port missing from the start is made all the same and says why, for the start to
  // tell; its drops are not told again.
  pal::NmeaOutput* missing = pal::add_nmea_output("/dev/ttyNONE9", error);
  ASSERT_TRUE(missing) << error;
  EXPECT_EQ(missing->problem(), "/dev/ttyNONE9: No such file or directory");
  testing::internal::CaptureStderr();
  pal::nmea_outputs_write({LINE});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pal::nmea_output_count(1).dropped, 1);
}

// A named pipe as the device: the reader may leave and come back.
TEST_F(NmeaOutputs, ANamedPipeWhoseReaderLeavesDropsAndIsWrittenAgainWhenOneComes) {
  const TempDir dir;
  const std::string fifo = (dir / "nmea.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  ASSERT_TRUE(pal::add_nmea_output(fifo, error)) << error;
  testing::internal::CaptureStderr();
  pal::nmea_outputs_write({LINE});
  EXPECT_EQ(read_available(reader, LINE.size()), LINE);
  ::close(reader);
  pal::nmea_outputs_write({LINE, LINE});  // would end the program with SIGPIPE
  reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pal::nmea_outputs_write({LINE});
  EXPECT_EQ(read_available(reader, LINE.size()), LINE);
  ::close(reader);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(pal::nmea_output_count(0).written, 2);
  EXPECT_EQ(pal::nmea_output_count(0).dropped, 2);
}

TEST_F(NmeaOutputs, UdpSendsEachLineAsADatagramAndDropsThemWhenNobodyListens) {
  int port_number = 0;
  const int listener = bind_loopback(SOCK_DGRAM, port_number);
  const std::string port = std::to_string(port_number);
  std::string error;
  ASSERT_TRUE(pal::add_nmea_output("udp:127.0.0.1:" + port, error)) << error;
  pal::nmea_outputs_write({LINE, "$GPXTE,A,A,0.50,L,N,A*0D\r\n"});
  char datagram[256];
  ASSERT_EQ(::recv(listener, datagram, sizeof datagram, 0), static_cast<ssize_t>(LINE.size()));
  EXPECT_EQ(std::string(datagram, LINE.size()), LINE);
  EXPECT_GT(::recv(listener, datagram, sizeof datagram, 0), 0);
  ::close(listener);
  testing::internal::CaptureStderr();
  // The port refused: the next sends are dropped (the refusal comes back after the first).
  for (int i = 0; i < 5; ++i) pal::nmea_outputs_write({LINE});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_GT(pal::nmea_output_count(0).dropped, 0);
  EXPECT_NE(said.find("udp:127.0.0.1:" + port + ": nobody listens"), std::string::npos) << said;
}

TEST_F(NmeaOutputs, SpecsThatAreWrongAreRefused) {
  std::string error;
  for (const char* spec : {"", "udp:", "udp:host:", "udp:70000", "/dev/ttyUSB0@12345", "@4800"}) {
    EXPECT_FALSE(pal::make_nmea_output(spec, error)) << spec;
    EXPECT_FALSE(error.empty()) << spec;
  }
  EXPECT_TRUE(pal::make_nmea_output("udp:10110", error)) << error;
}

}  // namespace
