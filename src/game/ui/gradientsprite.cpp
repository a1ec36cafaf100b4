/*
 * Shifts each byte out of the packed colour and divides by 255; alpha, the top byte, goes last.
 */
#include "game/ui/gradientsprite.h"

namespace Orrin::UI {

void UnpackColor(uint32_t argb, float out[4]) {
  out[0] = static_cast<float>((argb >> 16) & 0xFFu) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xFFu) / 255.0f;
  out[2] = static_cast<float>(argb & 0xFFu) / 255.0f;
  out[3] = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f;
}

}  // namespace Orrin::UI
