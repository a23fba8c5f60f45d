// The receiver-link functions that are not built yet; each returns at once.
#include "link/serial.h"

void serial_configure() {}
