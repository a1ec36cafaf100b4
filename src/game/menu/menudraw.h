#pragma once
// The old menus' immediate-mode drawing: the key-help bar at the bottom right
// of the 1280 x 720 canvas, numbers made of digit sprites, flipped and scaled
// sprites, and the standard item row of the item lists. They draw every
// frame through the sprite drawer they are handed (the item row through the
// services record's), in its current colour, from the frames of
// game/art/menuframes.h, and allocate nothing: digits are taken apart on
// the stack.
//
// Numbers: `digits` points to ten rectangles (digits 0 to 9; the grouped
// forms take an eleventh, the separator); every digit is drawn in a cell the
// size of digit 0's rectangle. A negative value draws as 0. Texts and the
// item row's fonts are the services record's (first, second, third font).
// Main thread only.
#include <cstdint>

#include "game/art/menuframes.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
struct Color;
}  // namespace vx
class IItemImpl;

// The key-help bar: the text in the second font on a bar that ends xOffset
// pixels right of the canvas's right edge (a negative offset moves it left).
// Nothing while the drawer's alpha is 0.
void DrawMenuHelpText(Orrin::Graphics::IOrrinSpriteDraw* sprites, const char* text, int xOffset);
// The width such a bar needs: the text's width in the second font plus 50.
int GetHelpBarWidth(const char* text);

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

// The source at its own size at (x, y); a flip swaps the destination's left
// and right (or top and bottom) edges.
void DrawSpriteFlipped(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& source,
                       float x, float y, bool flipX, bool flipY);
// The source into the destination scaled by `scale` about its centre.
void DrawSpriteScaled(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& destination,
                      const MenuFrame& source, float scale);

// One line of an item list at (x, y): frame, icon, marks, name bar, level,
// price, name and holder. Nothing for a null item or a negative type.
// nameWidth > 0 fits the name into that many pixels.
void DrawItemRow(const IItemImpl* item, float x, float y, const vx::Color& colour, bool hidePrice, bool hideHolder,
                 int nameWidth, bool equippedMark);

// The icon of the item row (texture 8) for the item.
const MenuFrame& GetItemRowIcon(const IItemImpl& item);
