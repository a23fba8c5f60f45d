// The serial port driver against the virtual UART: the line settings of each interface,
// hooking and releasing the receive interrupt, and the ring.
#include "link/link_fixture.h"
#include "platform/io_ports.h"

namespace {

using namespace pal::uart_reg;

struct Registers {
  int line_control, divisor_low, divisor_high;
};

Registers read_registers() {
  Registers r{};
  r.line_control = pal::port_in(COM1_BASE + LINE_CONTROL);
  pal::port_out(COM1_BASE + LINE_CONTROL, static_cast<std::uint8_t>(r.line_control | LCR_DIVISOR_LATCH));
  r.divisor_low = pal::port_in(COM1_BASE + DATA);
  r.divisor_high = pal::port_in(COM1_BASE + INTERRUPT_ENABLE);
  pal::port_out(COM1_BASE + LINE_CONTROL, static_cast<std::uint8_t>(r.line_control));
  return r;
}

struct InterfaceCase {
  char interface;
  Registers registers;
  int bps, data_bits;
  pal::Parity parity;
};

TEST_F(LinkTest, EachInterfaceProgramsItsLine) {
  const InterfaceCase cases[] = {
      {'1', {0x03, 0x18, 0}, 4800, 8, pal::Parity::none}, {'2', {0x03, 0x18, 0}, 4800, 8, pal::Parity::none},
      {'3', {0x03, 0x18, 0}, 4800, 8, pal::Parity::none}, {'4', {0x03, 0x18, 0}, 4800, 8, pal::Parity::none},
      {'5', {0x1A, 0x60, 0}, 1200, 7, pal::Parity::even},
  };
  for (const InterfaceCase& c : cases) {
    settings.nav_interface = c.interface;
    serial_configure();
    const Registers r = read_registers();
    EXPECT_EQ(r.line_control, c.registers.line_control) << c.interface;
    EXPECT_EQ(r.divisor_low, c.registers.divisor_low) << c.interface;
    EXPECT_EQ(r.divisor_high, c.registers.divisor_high) << c.interface;
    const pal::LineSettings line = pal::uart_line_settings();
    EXPECT_EQ(line.bits_per_second, c.bps);
    EXPECT_EQ(line.data_bits, c.data_bits);
    EXPECT_EQ(line.stop_bits, 1);
    EXPECT_EQ(line.parity, c.parity);
    EXPECT_EQ(pal::port_in(COM1_BASE + INTERRUPT_ENABLE), 0) << "interrupts off";
  }
}

TEST_F(LinkTest, NoInterfaceLeavesTheUart) {
  settings.nav_interface = '5';
  serial_configure();
  settings.nav_interface = ' ';
  serial_configure();
  EXPECT_EQ(read_registers().line_control, 0x1A);
}

TEST_F(LinkTest, DivisorsOfEverySpeed) {
  const struct {
    int speed, low, high;
  } cases[] = {{300, 0x80, 1}, {600, 0xC0, 0}, {1200, 0x60, 0}, {2400, 0x30, 0},
               {4800, 0x18, 0}, {9600, 0x0C, 0}, {19200, 0x60, 0}};
  for (const auto& c : cases) {
    uart_init(1, c.speed, 8, 2, PARITY_ODD);
    const Registers r = read_registers();
    EXPECT_EQ(r.divisor_low, c.low) << c.speed;
    EXPECT_EQ(r.divisor_high, c.high) << c.speed;
    EXPECT_EQ(r.line_control, 0x03 | 0x04 | 0x08);
  }
}

TEST_F(LinkTest, StartHooksAndStopReleases) {
  const pal::InterruptHandler before = pal::get_interrupt_vector(pal::UART_VECTOR);
  ring[10] = 'x';
  ring_head = 11;
  serial_start();
  EXPECT_EQ(serial_active, 1);
  EXPECT_EQ(pal::get_interrupt_vector(pal::UART_VECTOR), serial_isr);
  EXPECT_TRUE(pal::uart_receiving());
  EXPECT_EQ(pal::port_in(pal::PIC_MASK_PORT) & 0x10, 0);
  EXPECT_EQ(ring_head, 0);
  EXPECT_EQ(ring[10], 0);
  serial_stop();
  EXPECT_EQ(serial_active, 0);
  EXPECT_EQ(pal::get_interrupt_vector(pal::UART_VECTOR), before);
  EXPECT_FALSE(pal::uart_receiving());
  EXPECT_EQ(pal::port_in(pal::PIC_MASK_PORT) & 0x10, 0x10);
  EXPECT_EQ(pal::port_in(COM1_BASE + MODEM_CONTROL), 0);
}

TEST_F(LinkTest, RingWrapsAndBytesAreLostWhileReleased) {
  StreamSource::Counters counters;
  use_stream(std::string(RING_SIZE + 5, 'a') + "XYZ", false, static_cast<std::size_t>(-1), &counters);
  serial_start();
  for (int i = 0; i < 10000 && counters.delivered < RING_SIZE + 8; ++i) pal::service();
  EXPECT_EQ(ring_head, 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ring) + 5, 3), "XYZ");
  serial_stop();
  const std::uint16_t head = ring_head;
  host.advance_ms(2000);
  for (int i = 0; i < 10; ++i) pal::service();
  EXPECT_EQ(ring_head, head);
}

}  // namespace
