// The receiver sources behind the serial port: a capture paced at the line speed, a
// pseudo-terminal, a serial device (a pseudo-terminal's other side stands in for one), a
// TCP stream and the receiver daemon, and the --serial forms that name them.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/serial/device_source.h"
#include "platform/serial/file_source.h"
#include "platform/serial/pty_source.h"
#include "platform/serial/source_spec.h"
#include "platform/serial/tcp_source.h"
#include "support/program_run.h"

namespace {

constexpr pal::LineSettings NMEA_LINE{4800, 8, 1, pal::Parity::none};
constexpr pal::LineSettings APOLLO_LINE{1200, 7, 1, pal::Parity::even};

// Reads what the source has by now_ms, for up to `tries` reads a few milliseconds apart
// (the real-time sources), as text.
std::string read_text(pal::ReceiverSource& source, std::int64_t now_ms, int tries = 1,
                      std::size_t want = static_cast<std::size_t>(-1)) {
  std::string text;
  pal::ReceivedByte bytes[600];
  for (int i = 0; i < tries && text.size() < want; ++i) {
    const std::size_t n = source.read(now_ms, bytes, 600);
    for (std::size_t k = 0; k < n; ++k) text += static_cast<char>(bytes[k].value);
    if (tries > 1 && n == 0) ::usleep(5000);
  }
  return text;
}

TEST(FileSource, PlaysAtTheLineSpeedOnceToItsEnd) {
  const TempDir dir;
  write_file(dir / "capture.nmea", std::string(960, 'x') + "END");
  auto source = pal::make_file_source((dir / "capture.nmea").string());
  source->apply(NMEA_LINE);
  ASSERT_TRUE(source->open());
  source->start_reception(10000);
  EXPECT_EQ(read_text(*source, 10500).size(), 240u);
  source->apply(APOLLO_LINE);  // 120 bytes a second from here on
  EXPECT_EQ(read_text(*source, 11000).size(), 60u);
  source->apply(NMEA_LINE);
  // While the port does not listen the capture plays on unheard.
  source->start_reception(11500);
  EXPECT_EQ(read_text(*source, 12000).size(), 240u);
  EXPECT_EQ(read_text(*source, 13500).size(), 183u);
  EXPECT_FALSE(source->is_open()) << "closed at its end";
  // The receiver it recorded is gone: starting the port again brings nothing back.
  EXPECT_FALSE(source->open());
  EXPECT_EQ(source->problem(), "file:" + (dir / "capture.nmea").string() + ": the capture has ended");
  source->start_reception(20000);
  EXPECT_EQ(read_text(*source, 21000), "");
}

TEST(FileSource, TellsWhenTheLineUnderWayWillHaveArrived) {
  const TempDir dir;
  // Two sentences of 10 and 20 bytes, then 300 bytes without a line end, at 480 bytes a
  // second: a host in real time sleeps until each line is whole.
  write_file(dir / "capture.nmea", "$GPAAA,1\r\n" + std::string("$GPBBB,123456789,1\r\n") + std::string(300, 'x'));
  auto source = pal::make_file_source((dir / "capture.nmea").string());
  source->apply(NMEA_LINE);
  ASSERT_TRUE(source->open());
  source->start_reception(10000);
  EXPECT_EQ(source->next_arrival_ms(10000), 10000 + 21);  // 10 bytes: 20.8 ms
  EXPECT_EQ(read_text(*source, 10021), "$GPAAA,1\r\n");
  EXPECT_EQ(source->next_arrival_ms(10021), 10000 + 63);  // 30 bytes: 62.5 ms
  EXPECT_EQ(read_text(*source, 10030).size(), 4u);
  EXPECT_EQ(source->next_arrival_ms(10030), 10063) << "the same line's end";
  EXPECT_EQ(read_text(*source, 10063).size(), 16u);
  // Without a line end: after the longest a sentence can be.
  EXPECT_EQ(source->next_arrival_ms(10063), 10000 + (30 + 128) * 1000 / 480 + 1);
  EXPECT_EQ(read_text(*source, 20000).size(), 300u);
  EXPECT_EQ(source->next_arrival_ms(20000), -1) << "ended";
}

TEST(FileSource, SaysWhyItCannotPlay) {
  const TempDir dir;
  auto missing = pal::make_file_source((dir / "none.nmea").string());
  EXPECT_FALSE(missing->open());
  EXPECT_NE(missing->problem().find("No such file or directory"), std::string::npos);
  write_file(dir / "empty.nmea", "");
  auto empty = pal::make_file_source((dir / "empty.nmea").string());
  EXPECT_FALSE(empty->open());
  EXPECT_NE(empty->problem().find("empty"), std::string::npos);
}

TEST(PtySource, DeliversWhatWritersWriteAndOutlivesThem) {
  const TempDir dir;
  std::string error;
  auto source = pal::make_pty_source((dir / "gps").string(), error);
  ASSERT_TRUE(source) << error;
  EXPECT_EQ(source->name().rfind("/dev/pts/", 0), 0u);
  ASSERT_TRUE(source->open());
  for (const char* text : {"$GPRMC,1\r\n", "$GPRMC,2\r\n"}) {
    const int writer = ::open((dir / "gps").c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, text, 10), 10);
    ::close(writer);
    EXPECT_EQ(read_text(*source, 0, 100, 10), text) << "carriage returns arrive as written";
    EXPECT_TRUE(source->is_open());
  }
  source.reset();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "gps")));
}

TEST(PtySource, NeverReplacesAFileThatIsNotALink) {
  const TempDir dir;
  write_file(dir / "notes.txt", "keep me");
  std::string error;
  EXPECT_FALSE(pal::make_pty_source((dir / "notes.txt").string(), error));
  EXPECT_EQ(read_file(dir / "notes.txt"), "keep me");
}

// A pseudo-terminal pair: the test writes into the master, the source opens the slave as
// its device.
struct PtyPair {
  int master = -1;
  std::string slave;
  PtyPair() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    slave = ::ptsname(master);
  }
  ~PtyPair() {
    if (master >= 0) ::close(master);
  }
};

TEST(DeviceSource, OpensRawAndTakesTheBytesAsTheyCame) {
  PtyPair pty;
  auto device = pal::make_device_source(pty.slave, 0);
  device->apply(NMEA_LINE);
  ASSERT_TRUE(device->open()) << device->problem();
  device->start_reception(0);
  const char bytes[] = "$GP\r\xff\n";
  ASSERT_EQ(::write(pty.master, bytes, 6), 6);
  EXPECT_EQ(read_text(*device, 0, 100, 6), std::string(bytes, 6)) << "FFh is not a line error";
}

// A receiver between two sentences sends nothing: the port stays open through any number
// of empty reads, and only a hang-up (the pseudo-terminal's other side closing stands in
// for a receiver unplugged) closes it.
TEST(DeviceSource, StaysOpenWhileIdleAndGoesWhenHungUp) {
  PtyPair pty;
  auto device = pal::make_device_source(pty.slave, 0);
  device->apply(NMEA_LINE);
  ASSERT_TRUE(device->open()) << device->problem();
  device->start_reception(0);
  EXPECT_EQ(read_text(*device, 0, 3), "");
  EXPECT_TRUE(device->is_open()) << device->problem();
  ASSERT_EQ(::write(pty.master, "$GP\r\n", 5), 5);
  EXPECT_EQ(read_text(*device, 0, 100, 5), "$GP\r\n");
  EXPECT_EQ(read_text(*device, 0, 3), "");
  EXPECT_TRUE(device->is_open()) << device->problem();
  ::close(pty.master);
  pty.master = -1;
  EXPECT_EQ(read_text(*device, 0, 3), "");
  EXPECT_FALSE(device->is_open());
  EXPECT_EQ(device->problem(), pty.slave + ": disconnected");
}

TEST(DeviceSource, BusyAndMissingDevicesAreSaidSo) {
  PtyPair pty;
  auto first = pal::make_device_source(pty.slave, 0);
  ASSERT_TRUE(first->open());
  auto second = pal::make_device_source(pty.slave, 9600);
  EXPECT_FALSE(second->open());
  EXPECT_NE(second->problem().find("busy"), std::string::npos) << second->problem();
  auto missing = pal::make_device_source("/dev/ttyNONE9", 0);
  EXPECT_FALSE(missing->open());
  EXPECT_EQ(missing->problem(), "/dev/ttyNONE9: No such file or directory");
  // A capture named without "file:" is no serial port.
  const TempDir dir;
  write_file(dir / "trip.nmea", "$GPRMC,1\r\n");
  auto capture = pal::make_device_source((dir / "trip.nmea").string(), 0);
  EXPECT_FALSE(capture->open());
  EXPECT_EQ(capture->problem(), (dir / "trip.nmea").string() + ": not a serial port (a capture is played with file:" +
                                    (dir / "trip.nmea").string() + ")");
}

// A listening socket on the loopback address.
struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 1);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd); }
};

TEST(TcpSource, ReadsTheStreamAndNoticesItsEnd) {
  Listener server;
  auto source = pal::make_tcp_source("127.0.0.1", std::to_string(server.port));
  ASSERT_TRUE(source->open()) << source->problem();
  // Until the connection is made, a waiting screen says the server has not answered.
  EXPECT_EQ(source->problem(), "tcp:127.0.0.1:" + std::to_string(server.port) + ": no answer yet");
  const int peer = ::accept(server.fd, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::write(peer, "$GPRMC,1\r\n", 10), 10);
  EXPECT_EQ(read_text(*source, 0, 200, 10), "$GPRMC,1\r\n");
  EXPECT_EQ(source->problem(), "");
  ::close(peer);
  read_text(*source, 0, 200, 1);
  EXPECT_FALSE(source->is_open());
  EXPECT_NE(source->problem().find("closed"), std::string::npos);
}

TEST(TcpSource, RefusedConnectionIsSaidSo) {
  int port = 0;
  {
    Listener gone;
    port = gone.port;
  }
  auto source = pal::make_tcp_source("127.0.0.1", std::to_string(port));
  if (source->open()) read_text(*source, 0, 50, 1);
  EXPECT_FALSE(source->is_open());
  EXPECT_NE(source->problem().find("refused"), std::string::npos) << source->problem();
}

TEST(GpsdSource, AsksForSentencesAndDropsTheReports) {
  Listener server;
  auto source = pal::make_gpsd_source("127.0.0.1", std::to_string(server.port));
  ASSERT_TRUE(source->open());
  const int peer = ::accept(server.fd, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  read_text(*source, 0, 20, 1);  // the connection is made and the watch asked for
  char request[128] = {};
  for (int i = 0; i < 100 && std::string(request).find('\n') == std::string::npos; ++i) {
    ::recv(peer, request + std::strlen(request), sizeof request - 1 - std::strlen(request), MSG_DONTWAIT);
    ::usleep(2000);
  }
  EXPECT_STREQ(request, "?WATCH={\"enable\":true,\"nmea\":true}\n");
  const std::string sent =
      "{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n$GPRMC,1*00\r\n{\"class\":\"DEVICES\"}\n$GPVTG,2\r\n";
  ASSERT_EQ(::write(peer, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  EXPECT_EQ(read_text(*source, 0, 200, 24), "$GPRMC,1*00\r\n$GPVTG,2\r\n");
  ::close(peer);
}

TEST(SourceSpec, NamesEverySource) {
  std::string error;
  struct Case {
    const char* spec;
    const char* name;  // nullptr: refused
  };
  const Case cases[] = {
      {"gpsd", "gpsd:localhost:2947"},
      {"gpsd:gps.local", "gpsd:gps.local:2947"},
      {"gpsd:127.0.0.1:3000", "gpsd:127.0.0.1:3000"},
      {"gpsd:[::1]:3000", "gpsd:::1:3000"},
      {"tcp:localhost:10110", "tcp:localhost:10110"},
      {"tcp:localhost", nullptr},
      {"file:", nullptr},
      {"file:/tmp/trip.nmea", "file:/tmp/trip.nmea"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/ttyUSB0@9600", "/dev/ttyUSB0"},
      {"/dev/ttyUSB0@12345", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto source = pal::make_receiver_source(c.spec, error);
    if (c.name) {
      ASSERT_TRUE(source) << c.spec << ": " << error;
      EXPECT_EQ(source->name(), c.name) << c.spec;
    } else {
      EXPECT_FALSE(source) << c.spec;
      EXPECT_FALSE(error.empty()) << c.spec;
    }
  }
}

}  // namespace
