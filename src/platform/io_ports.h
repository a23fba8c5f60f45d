// The I/O ports and interrupt vectors of the virtual palmtop that the serial driver
// programs: the 8250 UART of the first serial port (3F8h to 3FFh) and the 8259 interrupt
// controller (20h command, 21h mask). Other ports read as FFh and ignore writes.
//
// A hardware interrupt runs its vector's handler from service(), never behind the main
// loop; "interrupts disabled" only holds such calls back.
#pragma once
#include <cstdint>

namespace pal {

constexpr std::uint16_t PIC_COMMAND_PORT = 0x20;
constexpr std::uint16_t PIC_MASK_PORT = 0x21;
constexpr std::uint8_t PIC_EOI = 0x20;  // non-specific end of interrupt

void port_out(std::uint16_t port, std::uint8_t value);
std::uint8_t port_in(std::uint16_t port);

// DOS functions 35h and 25h. A vector that no program has set holds nullptr: the BIOS's
// own handler, which for the serial port does nothing.
using InterruptHandler = void (*)();
InterruptHandler get_interrupt_vector(std::uint8_t vector);
void set_interrupt_vector(std::uint8_t vector, InterruptHandler handler);

// CLI and STI.
void disable_interrupts();
void enable_interrupts();
bool interrupts_enabled();

// The interrupt controller, for the UART: whether an IRQ line may interrupt now (enabled
// in the mask, not already in service, interrupts on), and raising it. raise_irq runs the
// handler of the line's vector and marks the line in service until an end of interrupt.
bool irq_deliverable(int irq);
void raise_irq(int irq);

}  // namespace pal
