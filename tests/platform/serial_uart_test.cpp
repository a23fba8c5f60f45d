// The virtual 8250 UART and interrupt controller: line settings from the registers,
// when reception is on, and how bytes and line errors reach the handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/io_ports.h"
#include "platform/serial/receiver_source.h"
#include "platform/service.h"
#include "platform/uart.h"
#include "support/test_host.h"

namespace {

using namespace pal::uart_reg;
constexpr std::uint16_t BASE = pal::UART_COM1_BASE;

// Bytes waiting to be delivered, all at once, and the settings it was given.
class QueueSource : public pal::ReceiverSource {
 public:
  std::vector<pal::ReceivedByte> queue;
  pal::LineSettings applied{};
  int starts = 0;
  bool open() override { return open_ = true; }
  bool is_open() const override { return open_; }
  void close() override { open_ = false; }
  void apply(const pal::LineSettings& line) override { applied = line; }
  void start_reception(std::int64_t) override { ++starts; }
  std::size_t read(std::int64_t, pal::ReceivedByte* out, std::size_t max) override {
    std::size_t n = 0;
    while (n < max && !queue.empty()) {
      out[n++] = queue.front();
      queue.erase(queue.begin());
    }
    return n;
  }
  std::string problem() const override { return ""; }
  std::string name() const override { return "queue"; }

 private:
  bool open_ = false;
};

std::vector<std::pair<std::uint8_t, std::uint8_t>> received;  // line status, data
bool acknowledge = true;

void handler() {
  const std::uint8_t status = pal::port_in(BASE + LINE_STATUS);
  received.emplace_back(status, pal::port_in(BASE + DATA));
  if (acknowledge) pal::port_out(pal::PIC_COMMAND_PORT, pal::PIC_EOI);
}

class Uart : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    acknowledge = true;
    auto owned = std::make_unique<QueueSource>();
    source = owned.get();
    pal::uart_set_source(std::move(owned));
  }
  void TearDown() override {
    release();
    pal::uart_set_source(nullptr);
  }
  void program(std::uint8_t line_control, std::uint8_t divisor) {
    pal::port_out(BASE + LINE_CONTROL, LCR_DIVISOR_LATCH);
    pal::port_out(BASE + DATA, divisor);
    pal::port_out(BASE + INTERRUPT_ENABLE, 0);
    pal::port_out(BASE + LINE_CONTROL, line_control);
  }
  void hook() {
    pal::set_interrupt_vector(pal::UART_VECTOR, handler);
    pal::port_out(BASE + MODEM_CONTROL, MCR_OUT2);
    pal::port_out(BASE + INTERRUPT_ENABLE, IER_RECEIVED_DATA);
    pal::port_out(pal::PIC_MASK_PORT, static_cast<std::uint8_t>(pal::port_in(pal::PIC_MASK_PORT) & ~0x10));
  }
  void release() {
    pal::port_out(pal::PIC_MASK_PORT, static_cast<std::uint8_t>(pal::port_in(pal::PIC_MASK_PORT) | 0x10));
    pal::port_out(BASE + INTERRUPT_ENABLE, 0);
    pal::port_out(BASE + MODEM_CONTROL, 0);
    pal::set_interrupt_vector(pal::UART_VECTOR, nullptr);
    pal::port_out(pal::PIC_COMMAND_PORT, pal::PIC_EOI);
  }

  TestHost host;
  QueueSource* source = nullptr;
};

TEST_F(Uart, LineSettingsComeFromTheRegisters) {
  struct Case {
    std::uint8_t line_control, divisor;
    int bps, data_bits, stop_bits;
    pal::Parity parity;
  };
  const Case cases[] = {{0x03, 0x18, 4800, 8, 1, pal::Parity::none}, {0x1A, 0x60, 1200, 7, 1, pal::Parity::even},
                        {0x0F, 0x0C, 9600, 8, 2, pal::Parity::odd}, {0x2B, 0x01, 115200, 8, 1, pal::Parity::mark}};
  for (const Case& c : cases) {
    program(c.line_control, c.divisor);
    const pal::LineSettings line = pal::uart_line_settings();
    EXPECT_EQ(line.bits_per_second, c.bps);
    EXPECT_EQ(line.data_bits, c.data_bits);
    EXPECT_EQ(line.stop_bits, c.stop_bits);
    EXPECT_EQ(line.parity, c.parity);
    EXPECT_EQ(source->applied.bits_per_second, c.bps) << "the source follows the line";
  }
  program(0x03, 0x18);
  EXPECT_EQ(pal::uart_line_settings().bytes_per_second(), 480);
}

TEST_F(Uart, ReceivesOnlyWhenEverythingIsEnabled) {
  EXPECT_FALSE(pal::uart_receiving());
  hook();
  EXPECT_TRUE(pal::uart_receiving());
  EXPECT_EQ(source->starts, 1);
  pal::disable_interrupts();
  EXPECT_FALSE(pal::uart_receiving());
  pal::enable_interrupts();
  pal::port_out(BASE + MODEM_CONTROL, 0);
  EXPECT_FALSE(pal::uart_receiving());
  pal::port_out(BASE + MODEM_CONTROL, MCR_OUT2);
  pal::port_out(pal::PIC_MASK_PORT, 0xFF);
  EXPECT_FALSE(pal::uart_receiving());
}

TEST_F(Uart, BytesAndLineErrorsReachTheHandler) {
  hook();
  source->queue = {{'A', 0}, {'B', LSR_PARITY}, {'C', 0}};
  pal::service();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].second, 'A');
  EXPECT_EQ(received[0].first & (LSR_DATA_READY | LSR_LINE_ERRORS), LSR_DATA_READY);
  EXPECT_EQ(received[1].first & LSR_PARITY, LSR_PARITY);
  EXPECT_EQ(received[2].first & LSR_LINE_ERRORS, 0) << "reading the status cleared the error";
}

TEST_F(Uart, WithoutEndOfInterruptTheNextByteOverruns) {
  hook();
  acknowledge = false;
  source->queue = {{'A', 0}, {'B', 0}, {'C', 0}};
  pal::service();
  ASSERT_EQ(received.size(), 1u) << "IRQ 4 stays in service";
  pal::port_out(pal::PIC_COMMAND_PORT, pal::PIC_EOI);
  EXPECT_EQ(pal::port_in(BASE + LINE_STATUS) & (LSR_OVERRUN | LSR_DATA_READY), LSR_OVERRUN | LSR_DATA_READY);
  EXPECT_EQ(pal::port_in(BASE + DATA), 'C');
}

TEST_F(Uart, NothingArrivesWhileReleased) {
  source->queue = {{'A', 0}};
  pal::service();
  EXPECT_TRUE(received.empty());
}

}  // namespace
