#include "platform/uart.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/io_ports.h"
#include "platform/serial/receiver_source.h"
#include "platform/service.h"

namespace pal {
namespace {

using namespace uart_reg;

std::int64_t palmtop_ms() {
  if (Host* h = host()) return h->now_ms();
  return host_local_ms();
}

std::int64_t wall_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class Uart : public ServicedDevice {
 public:
  // Registers as the BIOS leaves them: 2400 bit/s, 8N1, interrupts off.
  std::uint8_t rbr = 0, ier = 0, lcr = 0x03, mcr = 0, lsr = 0, dll = 0x30, dlm = 0, scr = 0;
  std::unique_ptr<ReceiverSource> source;
  bool receiving = false;
  // Where the palmtop's clock and the wall clock stood when reception started, so that a
  // real-time source can keep a virtual clock from running ahead of it.
  std::int64_t start_palmtop_ms = 0;
  std::int64_t start_wall_ms = 0;

  bool pump() override;
  void add_wake(IdleWake& wake, std::int64_t now_ms) override;
  void deliver(const ReceivedByte& byte);
  void wait_for_real_time(std::int64_t now_ms);
};

Uart& uart() {
  static Uart chip;
  return chip;
}

LineSettings settings_of(const Uart& u) {
  const int divisor = u.dll | (u.dlm << 8);
  LineSettings s{};
  // A divisor of 0 divides by 65536 on the chip.
  s.bits_per_second = UART_BASE_BAUD / (divisor ? divisor : 65536);
  if (s.bits_per_second == 0) s.bits_per_second = 1;
  s.data_bits = 5 + (u.lcr & 0x03);
  s.stop_bits = (u.lcr & 0x04) ? 2 : 1;
  if (!(u.lcr & 0x08))
    s.parity = Parity::none;
  else if (u.lcr & 0x20)
    s.parity = (u.lcr & 0x10) ? Parity::space : Parity::mark;
  else
    s.parity = (u.lcr & 0x10) ? Parity::even : Parity::odd;
  return s;
}

void settings_changed() {
  Uart& u = uart();
  if (u.source && !(u.lcr & LCR_DIVISOR_LATCH)) u.source->apply(settings_of(u));
}

void Uart::deliver(const ReceivedByte& byte) {
  // A byte the handler has not read yet is overwritten: an overrun.
  if (lsr & LSR_DATA_READY) lsr |= LSR_OVERRUN;
  rbr = byte.value;
  lsr = static_cast<std::uint8_t>(lsr | LSR_DATA_READY | (byte.line_errors & LSR_LINE_ERRORS));
  raise_irq(UART_IRQ);
}

void Uart::add_wake(IdleWake& wake, std::int64_t now_ms) {
  if (!receiving || !source || !source->is_open()) return;
  wake.receiver_fd = source->wait_fd();
  wake.receiver_writable = source->waits_writable();
  const std::int64_t arrival = source->next_arrival_ms(now_ms);
  if (arrival >= 0 && arrival < wake.until_ms) wake.until_ms = arrival;
}

void Uart::wait_for_real_time(std::int64_t now_ms) {
  const int fd = source->wait_fd();
  // Only a host whose clock runs ahead of the wall clock needs to wait here; one in real
  // time sleeps on the descriptor in its idle pass.
  if (fd < 0 || (host() && host()->runs_in_real_time())) return;
  const std::int64_t ahead = (now_ms - start_palmtop_ms) - (wall_ms() - start_wall_ms);
  if (ahead <= 0) return;
  pollfd ready{fd, POLLIN, 0};
  ::poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(ahead, 2 * SERVICE_TICK_MS)));
}

bool Uart::pump() {
  if (!receiving || !source || !source->is_open()) return false;
  const std::int64_t now = palmtop_ms();
  ReceivedByte bytes[256];
  std::size_t count = source->read(now, bytes, std::size(bytes));
  if (count == 0) {
    // Nothing yet: a real-time source lets real time catch up with the palmtop's clock
    // (headless time runs faster than the wall clock) and is asked once more.
    wait_for_real_time(now);
    if (!source->is_open()) return false;
    count = source->read(now, bytes, std::size(bytes));
  }
  bool arrived = false;
  // Bounded per pass, so that a fast source cannot hold the main loop.
  for (int round = 0; count > 0; ++round) {
    arrived = true;
    for (std::size_t i = 0; i < count && receiving; ++i) deliver(bytes[i]);
    if (round == 15 || !receiving || !source->is_open()) break;
    count = source->read(now, bytes, std::size(bytes));
  }
  return arrived;
}

bool reception_enabled(const Uart& u) {
  return get_interrupt_vector(UART_VECTOR) != nullptr && (u.ier & IER_RECEIVED_DATA) &&
         (u.mcr & MCR_OUT2) && !(port_in(PIC_MASK_PORT) & (1u << UART_IRQ)) &&
         interrupts_enabled();
}

void start_source(Uart& u) {
  if (!u.source) return;
  const std::int64_t now = palmtop_ms();
  if (!u.source->is_open()) {
    u.source->apply(settings_of(u));
    u.source->open();
  }
  if (u.source->is_open()) u.source->start_reception(now);
  u.start_palmtop_ms = now;
  u.start_wall_ms = wall_ms();
}

}  // namespace

void uart_lines_changed() {
  Uart& u = uart();
  const bool enabled = reception_enabled(u);
  if (enabled == u.receiving) return;
  u.receiving = enabled;
  if (enabled) {
    start_source(u);
    attach_serviced_device(&u);
  } else {
    detach_serviced_device(&u);
  }
}

void uart_write(int offset, std::uint8_t value) {
  Uart& u = uart();
  const bool latch = u.lcr & LCR_DIVISOR_LATCH;
  switch (offset) {
    case DATA:
      if (latch) {
        u.dll = value;
        settings_changed();
      }
      // Transmitting: nothing is sent to the receiver.
      break;
    case INTERRUPT_ENABLE:
      if (latch) {
        u.dlm = value;
        settings_changed();
      } else {
        u.ier = static_cast<std::uint8_t>(value & 0x0F);
        uart_lines_changed();
      }
      break;
    case LINE_CONTROL:
      u.lcr = value;
      settings_changed();
      break;
    case MODEM_CONTROL:
      u.mcr = static_cast<std::uint8_t>(value & 0x1F);
      uart_lines_changed();
      break;
    case SCRATCH: u.scr = value; break;
    default: break;
  }
}

std::uint8_t uart_read(int offset) {
  Uart& u = uart();
  const bool latch = u.lcr & LCR_DIVISOR_LATCH;
  switch (offset) {
    case DATA:
      if (latch) return u.dll;
      u.lsr = static_cast<std::uint8_t>(u.lsr & ~LSR_DATA_READY);
      return u.rbr;
    case INTERRUPT_ENABLE: return latch ? u.dlm : u.ier;
    case INTERRUPT_ID:
      // 04h: received data available; 01h: no interrupt pending.
      return ((u.lsr & LSR_DATA_READY) && (u.ier & IER_RECEIVED_DATA)) ? 0x04 : 0x01;
    case LINE_CONTROL: return u.lcr;
    case MODEM_CONTROL: return u.mcr;
    case LINE_STATUS: {
      // Reading the line status clears its error bits, as on the chip.
      const std::uint8_t status = static_cast<std::uint8_t>(u.lsr | LSR_TRANSMIT_EMPTY);
      u.lsr = static_cast<std::uint8_t>(u.lsr & ~LSR_LINE_ERRORS);
      return status;
    }
    case MODEM_STATUS: return 0xB0;  // carrier, data set ready and clear to send
    case SCRATCH: return u.scr;
    default: return 0xFF;
  }
}

LineSettings uart_line_settings() { return settings_of(uart()); }
bool uart_receiving() { return uart().receiving; }

void uart_set_source(std::unique_ptr<ReceiverSource> source) {
  Uart& u = uart();
  if (u.source) u.source->close();
  u.source = std::move(source);
  u.lsr = 0;
  if (u.source) {
    u.source->apply(settings_of(u));
    if (u.receiving) start_source(u);
  }
}

ReceiverSource* uart_source() { return uart().source.get(); }

std::string uart_source_problem() {
  const Uart& u = uart();
  return u.source ? u.source->problem() : std::string();
}

}  // namespace pal
