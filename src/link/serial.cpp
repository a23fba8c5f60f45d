#include "link/serial.h"

#include <cstring>

#include "app/settings.h"
#include "link/heard_sentences.h"
#include "link/nav_interfaces.h"
#include "platform/io_ports.h"
#include "platform/profile.h"
#include "platform/uart.h"
#include "ui/screen.h"

std::uint8_t ring[RING_SIZE];
std::uint16_t ring_head = 0;
std::int16_t serial_active = 0;
std::uint16_t uart_base = COM1_BASE;

namespace {

using namespace pal::uart_reg;

pal::InterruptHandler saved_com_vector = nullptr;

constexpr std::uint8_t IRQ4_MASK_BIT = 0x10;

struct Divisor {
  int speed;
  std::uint8_t low, high;
};
// 1.8432 MHz clock; any speed not listed gets the divisor of 1200 bit/s.
constexpr Divisor DIVISORS[] = {{300, 0x80, 1},   {600, 0xC0, 0},  {1200, 0x60, 0},
                                {2400, 0x30, 0},  {4800, 0x18, 0}, {9600, 0x0C, 0}};

Divisor divisor_of(int speed) {
  for (const Divisor& d : DIVISORS)
    if (d.speed == speed) return d;
  return DIVISORS[2];
}

// The HP 95LX's port must be reset with the receiver unplugged.
bool port_reset_needs_warning() { return &machine() == &machine_profile_95; }

void warn_before_port_reset() {
  clear_screen();
  print_text(
      "If your GPS is connected to the HP95\n"
      "please disconnect it now while the port\n"
      "is reset. If you continue without\n"
      "first disconnecting your GPS you will\n"
      "have to re-boot your HP95 before any\n"
      "further communication between the GPS\n"
      "and the HP95 is possible. (to reboot\n"
      "you would press the SHIFT, CTRL and\n"
      "ON keys all at the same time).\n");
  press_enter();
}

void empty_ring() {
  ring_head = 0;
  std::memset(ring, 0, sizeof ring);
}

}  // namespace

void serial_configure() {
  // No interface: the UART is left as it is.
  if (const NavInterface* nav = nav_interface_of(settings.nav_interface))
    uart_init(1, nav->line_bps, nav->data_bits, nav->stop_bits, nav->parity);
}

void uart_init(int, int speed, int data_bits, int stop_bits, int parity) {
  if (port_reset_needs_warning()) warn_before_port_reset();
  uart_base = COM1_BASE;
  const Divisor divisor = divisor_of(speed);
  std::uint8_t line = data_bits == 7 ? 2 : 3;
  if (stop_bits == 2) line |= 4;
  if (parity == PARITY_ODD) line |= 0x08;
  if (parity == PARITY_EVEN) line |= 0x18;
  pal::port_out(static_cast<std::uint16_t>(uart_base + LINE_CONTROL), LCR_DIVISOR_LATCH);
  pal::port_out(static_cast<std::uint16_t>(uart_base + DATA), divisor.low);
  pal::port_out(static_cast<std::uint16_t>(uart_base + INTERRUPT_ENABLE), divisor.high);
  pal::port_out(static_cast<std::uint16_t>(uart_base + LINE_CONTROL), line);
  pal::port_out(static_cast<std::uint16_t>(uart_base + INTERRUPT_ENABLE), 0);
  pal::port_out(pal::PIC_COMMAND_PORT, pal::PIC_EOI);
  if (port_reset_needs_warning()) {
    clear_screen();
    print_text("OK to re-connect your GPS to the HP95");
    press_enter();
  }
}

void serial_start() {
  serial_active = 1;
  empty_ring();
  // Started twice, the vector found is our own: keep the one saved the first time.
  if (pal::get_interrupt_vector(pal::UART_VECTOR) != serial_isr)
    saved_com_vector = pal::get_interrupt_vector(pal::UART_VECTOR);
  pal::set_interrupt_vector(pal::UART_VECTOR, serial_isr);
  // The fatal-error box releases a hooked port on its way out.
  set_fatal_cleanup(serial_stop);
  pal::disable_interrupts();
  pal::port_out(static_cast<std::uint16_t>(uart_base + MODEM_CONTROL), MCR_OUT2);
  pal::port_out(static_cast<std::uint16_t>(uart_base + INTERRUPT_ENABLE), IER_RECEIVED_DATA);
  pal::port_out(pal::PIC_MASK_PORT,
                static_cast<std::uint8_t>(pal::port_in(pal::PIC_MASK_PORT) & ~IRQ4_MASK_BIT));
  pal::port_in(static_cast<std::uint16_t>(uart_base + DATA));
  pal::port_out(pal::PIC_COMMAND_PORT, pal::PIC_EOI);
  pal::enable_interrupts();
}

void serial_stop() {
  serial_active = 0;
  set_fatal_cleanup(nullptr);
  pal::disable_interrupts();
  pal::port_out(pal::PIC_MASK_PORT,
                static_cast<std::uint8_t>(pal::port_in(pal::PIC_MASK_PORT) | IRQ4_MASK_BIT));
  pal::port_out(static_cast<std::uint16_t>(uart_base + INTERRUPT_ENABLE), 0);
  pal::port_out(static_cast<std::uint16_t>(uart_base + MODEM_CONTROL), 0);
  pal::enable_interrupts();
  pal::set_interrupt_vector(pal::UART_VECTOR, saved_com_vector);
}

void serial_restart() {
  if (!serial_active) return;
  serial_stop();
  serial_start();
}

void serial_isr() {
  const std::uint8_t status = pal::port_in(static_cast<std::uint16_t>(uart_base + LINE_STATUS));
  if (status & LSR_LINE_ERRORS) {
    // Overrun, parity, framing error or break: the sentence being received is lost.
    empty_ring();
    hear_line_error();
    pal::port_in(static_cast<std::uint16_t>(uart_base + DATA));
  } else if (status & LSR_DATA_READY) {
    ring[ring_head] = pal::port_in(static_cast<std::uint16_t>(uart_base + DATA));
    hear_byte(ring[ring_head]);
    ring_head = static_cast<std::uint16_t>((ring_head + 1) % RING_SIZE);
  }
  pal::enable_interrupts();
  pal::port_out(pal::PIC_COMMAND_PORT, pal::PIC_EOI);
}
