#pragma once
// Plain UTF-8 text drawn with a bitmap font into a canvas rectangle: word
// wrapped to the rectangle's width when asked, shrunk evenly (never
// enlarged) until it fits, and aligned per line horizontally and as a block
// vertically. No rich-text tags. The common text primitive of the choice
// window, the menus' dialogs and the title. Main thread only.
//
// Colour: the red, green and blue of `colour` with the alpha of the sprite
// drawer's current colour, so that a window fading by the drawer's colour
// fades its text too; without a drawer, colour's own alpha. The drawer's
// colour is the same afterwards.
//
// Lines aligned one by one (horizontal bits not 0) step down by the font's
// unscaled line height plus lineSpacing even when the text is shrunk, and
// skip empty lines; with horizontal bits 0 the text is drawn at once and its
// own newlines (empty lines too) advance as the font does.
#include <cstdint>

#include "engine/graphics/vertex48.h"
#include "vx/rendering/color.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}

// Alignment bits of DrawTextInRect: bits 0-1 horizontal, bits 2-3 vertical.
enum TextAlign : uint32_t {
  TextAlignAsWhole = 0,  // left, the text drawn at once
  TextAlignRight = 1,
  TextAlignLeft = 2,
  TextAlignCentre = 3,
  TextAlignHorizontal = 3,  // mask
  TextAlignBottom = 4,
  TextAlignTop = 8,  // as 0
  TextAlignMiddle = 12,
  TextAlignVertical = 12,  // mask
  TextAlignCentred = 15,   // both ways
};

// rect: left, top, right, bottom in canvas pixels. pitch: letter spacing (its
// whole part measures); lineSpacing: extra pixels between lines (its whole
// part measures). A null text draws nothing.
void DrawTextInRect(Orrin::Graphics::IOrrinSpriteDraw* spriteDraw, Orrin::FontLib::CBmpFont& font, const char* text,
                    const Orrin::Graphics::Rect& rect, bool wrap, uint32_t align, float pitch, float lineSpacing,
                    const vx::Color& colour);
