// The serial port driver of the receiver link: the UART of the first serial port
// programmed for the chosen nav interface, its receive interrupt, and the 1024-byte ring
// that every received byte goes into. The sentence reader (link/nav_fix.h) searches the
// ring; only the interrupt handler advances ring_head.
#pragma once
#include <cstdint>

constexpr int RING_SIZE = 1024;

extern std::uint8_t ring[RING_SIZE];
// Index of the next byte to be written; the byte just received is at ring_head - 1.
extern std::uint16_t ring_head;
// 1 while the receive interrupt is hooked.
extern std::int16_t serial_active;
// I/O base of the port in use (3F8h, port 1).
extern std::uint16_t uart_base;

constexpr std::uint16_t COM1_BASE = 0x3F8;
constexpr int PARITY_NONE = 0, PARITY_ODD = 1, PARITY_EVEN = 2;

// Programs the port for the chosen nav interface; nothing when none is chosen.
void serial_configure();
// Programs the UART of `port` (always 1): speed, data bits, stop bits, parity; its
// interrupts off.
void uart_init(int port, int speed, int data_bits, int stop_bits, int parity);
// Hooks the receive interrupt and empties the ring.
void serial_start();
// Releases the port: interrupt unhooked, IRQ 4 masked.
void serial_stop();
// The receive interrupt handler on vector 0Ch: one byte into the ring, or a line error
// that empties it.
void serial_isr();
// Stop and start again, which empties the ring; nothing when the port is released.
void serial_restart();
