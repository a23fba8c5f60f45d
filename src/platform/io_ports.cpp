#include "platform/io_ports.h"

#include <array>

#include "platform/uart.h"

namespace pal {
namespace {

struct InterruptController {
  // As the BIOS leaves it: timer, keyboard, cascade and floppy enabled, the rest masked.
  std::uint8_t mask = 0xB8;
  std::uint8_t in_service = 0;
  bool interrupts_on = true;
  std::array<InterruptHandler, 256> vectors{};
};

InterruptController& pic() {
  static InterruptController controller;
  return controller;
}

constexpr std::uint8_t IRQ_VECTOR_BASE = 0x08;

}  // namespace

void port_out(std::uint16_t port, std::uint8_t value) {
  InterruptController& c = pic();
  if (port == PIC_COMMAND_PORT) {
    // A non-specific EOI ends the highest-priority line in service (the lowest number).
    if (value == PIC_EOI && c.in_service)
      c.in_service = static_cast<std::uint8_t>(c.in_service & (c.in_service - 1));
  } else if (port == PIC_MASK_PORT) {
    c.mask = value;
    uart_lines_changed();
  } else if (port >= UART_COM1_BASE && port < UART_COM1_BASE + 8) {
    uart_write(static_cast<int>(port - UART_COM1_BASE), value);
  }
}

std::uint8_t port_in(std::uint16_t port) {
  InterruptController& c = pic();
  if (port == PIC_MASK_PORT) return c.mask;
  if (port == PIC_COMMAND_PORT) return c.in_service;
  if (port >= UART_COM1_BASE && port < UART_COM1_BASE + 8)
    return uart_read(static_cast<int>(port - UART_COM1_BASE));
  return 0xFF;
}

InterruptHandler get_interrupt_vector(std::uint8_t vector) { return pic().vectors[vector]; }

void set_interrupt_vector(std::uint8_t vector, InterruptHandler handler) {
  pic().vectors[vector] = handler;
  uart_lines_changed();
}

void disable_interrupts() {
  pic().interrupts_on = false;
  uart_lines_changed();
}

void enable_interrupts() {
  pic().interrupts_on = true;
  uart_lines_changed();
}

bool interrupts_enabled() { return pic().interrupts_on; }

bool irq_deliverable(int irq) {
  const InterruptController& c = pic();
  const auto bit = static_cast<std::uint8_t>(1u << irq);
  return c.interrupts_on && !(c.mask & bit) && !(c.in_service & bit);
}

void raise_irq(int irq) {
  InterruptController& c = pic();
  if (!irq_deliverable(irq)) return;
  c.in_service = static_cast<std::uint8_t>(c.in_service | (1u << irq));
  const InterruptHandler handler = c.vectors[IRQ_VECTOR_BASE + irq];
  // The BIOS's handler of an unused line only acknowledges it.
  if (handler)
    handler();
  else
    port_out(PIC_COMMAND_PORT, PIC_EOI);
}

}  // namespace pal
