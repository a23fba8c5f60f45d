// Inside the graphics library: the three draw modes of bitmaps and text as rules on one
// image byte, shared by the bitmap and the text writers.
#pragma once
#include <cstdint>

#include "map/gfx/gfx.h"

namespace gfx_detail {

// Calls write(combine) with the mode's rule: combine(image byte, symbol byte, the byte of
// the symbol's rectangle) gives the new image byte. Each writer is instantiated once per
// mode, so the choice is made once a call rather than once a byte.
template <typename Write>
void in_mode(int mode, Write write) {
  using Byte = std::uint8_t;
  if (mode == GFX_ERASE)
    write([](Byte target, Byte data, Byte) { return static_cast<Byte>(target & ~data); });
  else if (mode == GFX_OPAQUE)
    write([](Byte target, Byte data, Byte cover) {
      return static_cast<Byte>((target & ~cover) | data);
    });
  else
    write([](Byte target, Byte data, Byte) { return static_cast<Byte>(target | data); });
}

}  // namespace gfx_detail
