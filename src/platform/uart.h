// The 8250 UART of the first serial port, backed by a receiver source (a serial device, a
// pseudo-terminal, a capture file, a TCP stream, a receiver daemon). The serial driver
// programs it through port_out/port_in exactly as it would the chip; the UART turns the
// divisor and line control into line settings for the source, and delivers each byte the
// source has for it through IRQ 4 while reception is enabled (a handler on vector 0Ch,
// received-data interrupts on, OUT2 set, IRQ 4 unmasked, interrupts on). Only then is it
// attached to service(); bytes that come while it is not are lost, as on the chip.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace pal {

class ReceiverSource;

constexpr std::uint16_t UART_COM1_BASE = 0x3F8;
constexpr int UART_IRQ = 4;
constexpr std::uint8_t UART_VECTOR = 0x0C;
// The UART's clock divided by 16: the speed of divisor 1.
constexpr int UART_BASE_BAUD = 115200;

// Register offsets from the base, and the bits the system uses.
namespace uart_reg {
constexpr int DATA = 0, INTERRUPT_ENABLE = 1, INTERRUPT_ID = 2, LINE_CONTROL = 3,
              MODEM_CONTROL = 4, LINE_STATUS = 5, MODEM_STATUS = 6, SCRATCH = 7;
constexpr std::uint8_t LCR_DIVISOR_LATCH = 0x80, IER_RECEIVED_DATA = 0x01, MCR_OUT2 = 0x08;
constexpr std::uint8_t LSR_DATA_READY = 0x01, LSR_OVERRUN = 0x02, LSR_PARITY = 0x04,
                       LSR_FRAMING = 0x08, LSR_BREAK = 0x10, LSR_LINE_ERRORS = 0x1E,
                       LSR_TRANSMIT_EMPTY = 0x60;
}  // namespace uart_reg

enum class Parity : std::uint8_t { none, odd, even, mark, space };

struct LineSettings {
  int bits_per_second;
  int data_bits;  // 5 to 8
  int stop_bits;  // 1 or 2
  Parity parity;
  // Bits on the line for one character: start, data, parity, stop.
  int bits_per_character() const { return 1 + data_bits + (parity == Parity::none ? 0 : 1) + stop_bits; }
  int bytes_per_second() const { return bits_per_second / bits_per_character(); }
};

// The settings the divisor latch and line control register hold now.
LineSettings uart_line_settings();
// Whether bytes are being delivered (the port is hooked).
bool uart_receiving();

// The source behind the port; none (nullptr) means nothing ever arrives. The UART owns it.
void uart_set_source(std::unique_ptr<ReceiverSource> source);
ReceiverSource* uart_source();
// Plain words for why the source is not delivering (cannot be opened, connection
// refused, ...), or empty when it is fine or there is none.
std::string uart_source_problem();

// For io_ports: register access by offset, and re-evaluating whether reception is
// enabled after the mask, a vector or the interrupt flag changed.
void uart_write(int offset, std::uint8_t value);
std::uint8_t uart_read(int offset);
void uart_lines_changed();

}  // namespace pal
