// The buffers of the map data pass.
#pragma once
#include <cstdint>

// n >= 0 prepares the buffers for n records; -1 releases them.
void map_buffers_init(std::int16_t n);
