// Branch-free bit counts on 32-bit values.
#include "vx/text/encoding.h"

uint32_t CountBits(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);                  // pairs
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);  // nibbles
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;                  // bytes
  return (x * 0x01010101u) >> 24;                    // sum of the bytes
}

uint32_t CountTrailingZeros(uint32_t x) {
  // (x & -x) isolates the lowest set bit; minus one leaves the bits below it.
  return CountBits((x & (0u - x)) - 1u);
}

uint32_t CountLeadingZeros(uint32_t x) {
  // Smear the highest set bit into every bit below it.
  x |= x >> 1;
  x |= x >> 2;
  x |= x >> 4;
  x |= x >> 8;
  x |= x >> 16;
  return 32u - CountBits(x);
}
