// The serial port of the receiver link.
#pragma once

// Programs the port for the chosen nav interface; nothing when none is chosen.
void serial_configure();
