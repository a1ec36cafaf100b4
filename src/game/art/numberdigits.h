#pragma once
// The digit pictures of the number labels: three built-in sets (large,
// medium, small) in one atlas, with their spacing. The menus' layout tables
// copy the same rectangles.
#include <cstdint>

#include "game/art/spriteframe.h"

namespace Orrin::UI {

// One digit set's frames: ten digits 0 to 9, then the separator.
struct NumberDigitSet {
  const SpriteFrameDef* frames;
  int32_t count;
};
// The three sets (large, medium, small), eleven frames each, all in one atlas.
extern const NumberDigitSet NumberLabel_kDigitSets[3];

// A digit set's spacing: distance between digit centres, line height and the
// width a separator adds.
struct NumberDigitMetrics {
  float advance;
  float lineHeight;
  float separatorAdvance;
};
extern const NumberDigitMetrics kNumberDigitMetrics[3];

}  // namespace Orrin::UI
