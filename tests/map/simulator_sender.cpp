#include "map/simulator_sender.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace {
const std::string CAPTURE = std::string(CRV_CAPTURE_DIR) + "/gps1_rmc_flight.nmea";
}  // namespace


SimulatorSender::SimulatorSender(int port) : thread_([this, port] { run(port); }) {}

SimulatorSender::~SimulatorSender() {
  stop_ = true;
  thread_.join();
}

void SimulatorSender::run(int port) {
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
