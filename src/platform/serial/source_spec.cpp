#include "platform/serial/source_spec.h"

#include <filesystem>

#include "platform/serial/device_source.h"
#include "platform/serial/file_source.h"
#include "platform/serial/pty_source.h"
#include "platform/serial/tcp_source.h"
#include "platform/serial/udp_source.h"
#include "platform/uart.h"

namespace pal {
namespace {

std::string absolute(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(path, ignored);
  return full.empty() ? path : full.string();
}

// "HOST:PORT" or "[HOST]:PORT"; false when either part is missing.
bool split_host_port(const std::string& text, std::string& host, std::string& port) {
  std::size_t colon;
  if (text.starts_with("[")) {
    const std::size_t close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
    host = text.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    host = text.substr(0, colon);
  }
  port = text.substr(colon + 1);
  return !host.empty() && !port.empty();
}

bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool port_number(const std::string& text) {
  return all_digits(text) && text.size() <= 5 && std::stoi(text) >= 1 && std::stoi(text) <= 65535;
}

}  // namespace

bool split_udp_spec(const std::string& rest, std::string& host, std::string& port) {
  if (port_number(rest)) {
    host = UDP_DEFAULT_ADDRESS;
    port = rest;
    return true;
  }
  return split_host_port(rest, host, port) && port_number(port);
}

std::unique_ptr<ReceiverSource> make_receiver_source(const std::string& spec, std::string& error) {
  error.clear();
  if (spec.empty()) {
    error = "--serial needs a source";
    return nullptr;
  }
  if (names_pty(spec)) {
    const std::string link = spec.size() > 4 ? absolute(spec.substr(4)) : std::string();
    return make_pty_source(link, error);
  }
  if (spec.starts_with("file:")) {
    if (spec.size() == 5) {
      error = "--serial file: needs a path";
      return nullptr;
    }
    return make_file_source(absolute(spec.substr(5)));
  }
  if (spec.starts_with("tcp:")) {
    std::string host, port;
    if (!split_host_port(spec.substr(4), host, port)) {
      error = "--serial tcp: needs HOST:PORT";
      return nullptr;
    }
    return make_tcp_source(host, port);
  }
  if (spec.starts_with("udp:")) {
    std::string address, port;
    if (!split_udp_spec(spec.substr(4), address, port)) {
      error = "--serial udp: needs [ADDRESS:]PORT, a port from 1 to 65535";
      return nullptr;
    }
    return make_udp_source(address, port);
  }
  if (spec == "gpsd" || spec.starts_with("gpsd:")) {
    std::string host = GPSD_DEFAULT_HOST, port = GPSD_DEFAULT_PORT;
    const std::string rest = spec.size() > 5 ? spec.substr(5) : std::string();
    if (!rest.empty() && !split_host_port(rest, host, port)) {
      // A host alone.
      host = rest.front() == '[' && rest.back() == ']' ? rest.substr(1, rest.size() - 2) : rest;
      port = GPSD_DEFAULT_PORT;
    }
    return make_gpsd_source(host, port);
  }
  // A device path, with the speed it talks when that is not the interface's.
  std::string path;
  int fixed_bps = 0;
  if (!split_device_spec(spec, "--serial", path, fixed_bps, error)) return nullptr;
  return make_device_source(path, fixed_bps);
}

bool split_device_spec(const std::string& spec, const char* option, std::string& path, int& bps,
                       std::string& error) {
  path = spec;
  bps = 0;
  const std::size_t at = spec.rfind('@');
  if (at != std::string::npos && all_digits(spec.substr(at + 1))) {
    path = spec.substr(0, at);
    bps = std::stoi(spec.substr(at + 1).substr(0, 7));
    if (!device_speed_supported(bps)) {
      error = std::string(option) + ": the speed " + spec.substr(at + 1) + " is not one a serial port has";
      return false;
    }
  }
  if (path.empty()) {
    error = std::string(option) + " needs a device path";
    return false;
  }
  path = absolute(path);
  return true;
}

std::string absolute_path(const std::string& path) { return absolute(path); }

bool names_pty(const std::string& spec) { return spec == "pty" || spec.starts_with("pty:"); }

bool set_receiver_source(const std::string& spec, std::string& error) {
  std::unique_ptr<ReceiverSource> source = make_receiver_source(spec, error);
  if (!source) return false;
  uart_set_source(std::move(source));
  return true;
}

}  // namespace pal
