#pragma once
// Numbers drawn with digit sprites, as the menus, the head-up display and the
// conditions' counters show them. `digits` points to ten rectangles (digits 0
// to 9; the grouped forms take an eleventh, the separator); every digit is
// drawn in a cell the size of digit 0's rectangle, through the sprite drawer
// handed in and in its current colour. A negative value draws as 0. A null
// drawer or digit table draws nothing but still returns the width. Nothing is
// allocated: digits are taken apart on the stack. Main thread only.
#include <cstdint>

#include "game/art/menuframes.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
}

// Right to left: the units digit at x, each further digit `step` pixels to the
// left. Returns digits x step.
int DrawNumberSprites(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      int value, int x, int y, int step);
// Left to right from x. Returns digits x step.
int DrawNumberForward(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      int value, int x, int y, int step);
// Left to right from x - (step x digits) / 2. Returns digits x step.
int DrawNumberCentred(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      int value, int x, int y, int step);
// Exactly `digitCount` digits (leading zeros, 0 to 10 of them) right to left
// from x. Returns digitCount x step.
int DrawNumberFixedDigits(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                          int value, int x, int y, int step, int digitCount);
// Right to left from x with the separator (rectangle 10) before every fourth,
// seventh ... digit: right edge at the current cell's, bottom 3 pixels below
// the digits', and 6 pixels more to the left. Returns the width advanced.
int DrawNumberGrouped(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      uint64_t value, int x, int y, int step);
// Left to right from x with a separator every three digits counted from the
// right, drawn at the cursor and advancing 6; a digit advances step. Returns
// x + digit 0's width + every advance.
int DrawNumberGroupedForward(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture,
                             const MenuFrame* digits, uint64_t value, int x, int y, int step);
