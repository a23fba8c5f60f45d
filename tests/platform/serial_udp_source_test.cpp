// The udp: receiver source: datagrams become one byte stream whatever their boundaries,
// bursts come whole and in order, a sender may stop and start again, anything a datagram
// holds is passed on as it is, and a port another program holds is said so.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/serial/source_spec.h"
#include "platform/serial/udp_source.h"
#include "support/loopback.h"

namespace {


// A simulator: a socket of its own that sends datagrams to the port.
class Sender {
 public:
  explicit Sender(int port) : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    to_.sin_family = AF_INET;
    to_.sin_port = htons(static_cast<std::uint16_t>(port));
    to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  ~Sender() { ::close(fd_); }
  void send(const std::string& datagram) const {
    ASSERT_EQ(::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_),
              static_cast<ssize_t>(datagram.size()));
  }

 private:
  int fd_;
  sockaddr_in to_{};
};

// Reads until `want` bytes have come (datagrams on the loopback arrive at once; the reads
// are repeated only for a loaded machine), as text.
std::string read_bytes(pal::ReceiverSource& source, std::size_t want) {
  std::string text;
  pal::ReceivedByte bytes[300];
  for (int idle = 0; text.size() < want && idle < 2000;) {
    const std::size_t n = source.read(0, bytes, std::size(bytes));
    for (std::size_t k = 0; k < n; ++k) {
      EXPECT_EQ(bytes[k].line_errors, 0);
      text += static_cast<char>(bytes[k].value);
    }
    if (n == 0) {
      ++idle;
      ::usleep(1000);
    }
  }
  return text;
}

// Whatever is there now, without waiting.
std::string read_now(pal::ReceiverSource& source) {
  std::string text;
  pal::ReceivedByte bytes[300];
  for (std::size_t n; (n = source.read(0, bytes, std::size(bytes))) > 0;)
    for (std::size_t k = 0; k < n; ++k) text += static_cast<char>(bytes[k].value);
  return text;
}

const std::string FIX_SECOND =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

class UdpSource : public ::testing::Test {
 protected:
  void SetUp() override {
    port = free_udp_port();
    source = pal::make_udp_source("127.0.0.1", std::to_string(port));
    ASSERT_TRUE(source->open()) << source->problem();
    source->start_reception(0);
  }
  int port = 0;
  std::unique_ptr<pal::ReceiverSource> source;
};

TEST_F(UdpSource, DatagramsSplitOrJoinedAtAnyByteGiveTheSameStream) {
  const Sender sender(port);
  const std::string stream = FIX_SECOND + FIX_SECOND;
  // Every cut into two datagrams: a sentence split anywhere, the end of one joined with
  // the start of the next.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    sender.send(stream.substr(0, cut));
    sender.send(stream.substr(cut));
    ASSERT_EQ(read_bytes(*source, stream.size()), stream) << "cut at " << cut;
  }
  // A byte a datagram.
  for (char c : FIX_SECOND) sender.send(std::string(1, c));
  EXPECT_EQ(read_bytes(*source, FIX_SECOND.size()), FIX_SECOND);
  // The problem told until the first datagram came is gone.
  EXPECT_EQ(source->problem(), "");
}

TEST_F(UdpSource, BurstsComeWholeAndInOrder) {
  const Sender sender(port);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    const std::string datagram = "$GPTXT," + std::to_string(i) + "\r\n" + FIX_SECOND;
    sender.send(datagram);
    expected += datagram;
  }
  EXPECT_EQ(read_bytes(*source, expected.size()), expected);
  // One datagram nearly as large as a datagram may be, read in many reads.
  const std::string large(65000, 'x');
  sender.send(large);
  EXPECT_EQ(read_bytes(*source, large.size()), large);
}

TEST_F(UdpSource, ASenderThatStopsAndStartsIsHeardAgain) {
  {
    const Sender first(port);
    first.send(FIX_SECOND);
    EXPECT_EQ(read_bytes(*source, FIX_SECOND.size()), FIX_SECOND);
  }
  // Nothing for a while: the source stays open, empty reads and all.
  EXPECT_EQ(read_now(*source), "");
  EXPECT_TRUE(source->is_open());
  // The simulator restarted: a new socket, another source port.
  const Sender second(port);
  second.send(FIX_SECOND);
  EXPECT_EQ(read_bytes(*source, FIX_SECOND.size()), FIX_SECOND);
  // Datagrams that came while the port did not listen are dropped when it starts again
  // (on the loopback a datagram is in the socket once sendto returns).
  second.send("$GPRMC,stale\r\n");
  second.send("$GPRMC,stale\r\n");
  source->start_reception(0);
  EXPECT_EQ(read_now(*source), "");
  second.send(FIX_SECOND);
  EXPECT_EQ(read_bytes(*source, FIX_SECOND.size()), FIX_SECOND);
}

TEST_F(UdpSource, GarbageAndEmptyDatagramsArePassedOnAsTheyAre) {
  const Sender sender(port);
  std::string junk;
  for (int b = 0; b < 256; ++b) junk += static_cast<char>(b);
  sender.send(junk);
  sender.send("");
  sender.send("{\"class\":\"TPV\"}\n");
  sender.send(FIX_SECOND);
  const std::string expected = junk + "{\"class\":\"TPV\"}\n" + FIX_SECOND;
  EXPECT_EQ(read_bytes(*source, expected.size()), expected);
  EXPECT_TRUE(source->is_open());
}

TEST(UdpSourcePort, APortInUseIsSaidSo) {
  const int port = free_udp_port();
  auto first = pal::make_udp_source("127.0.0.1", std::to_string(port));
  ASSERT_TRUE(first->open());
  auto second = pal::make_udp_source("127.0.0.1", std::to_string(port));
  EXPECT_FALSE(second->open());
  EXPECT_EQ(second->problem(), "udp:127.0.0.1:" + std::to_string(port) +
                                   ": the port is in use (another program listens on it)");
  auto elsewhere = pal::make_udp_source("192.0.2.1", std::to_string(port));
  EXPECT_FALSE(elsewhere->open());
  EXPECT_NE(elsewhere->problem().find("not one of this machine's"), std::string::npos) << elsewhere->problem();
}

}  // namespace
