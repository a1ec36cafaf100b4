/*
 * Measures the text once, derives one shrink factor from the measure, places the block vertically
 * and then draws it in one call or line by line. Both ways use the same factor and starting
 * height. Wrapping comes first, so the measure covers the line breaks that will be drawn. Drawing
 * goes through the font, and the sprite drawer's colour is put back at the end.
 */
#include "game/render/textinrect.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/graphics/ispritedraw.h"
#include "game/resource/bmpfont.h"

void DrawTextInRect(Orrin::Graphics::IOrrinSpriteDraw* spriteDraw, Orrin::FontLib::CBmpFont& font, const char* text,
                    const Orrin::Graphics::Rect& rect, bool wrap, uint32_t align, float pitch, float lineSpacing,
                    const vx::Color& colour) {
  if (text == nullptr) return;
  const float w = rect.right - rect.left;
  const float h = rect.bottom - rect.top;
  // Holds the wrapped characters that body points into, so it has to live until the last draw.
  const std::string wrapped = wrap ? wrapTextToWidth(font, text, w, pitch) : std::string();
  const char* body = wrap ? wrapped.c_str() : text;

  vx::Color saved{1.0f, 1.0f, 1.0f, 1.0f};
  // Read before drawing, because drawing through the font can overwrite the drawer's colour.
  if (spriteDraw != nullptr) saved = spriteDraw->getColor();
  const float drawn[4] = {colour.r, colour.g, colour.b, spriteDraw != nullptr ? saved.a : colour.a};

  const int32_t measurePitch = static_cast<int32_t>(pitch);
  const Orrin::FontLib::GlyphRect extent =
      font.measureText(body, measurePitch, static_cast<float>(static_cast<int32_t>(lineSpacing)));
  // Shrink to fit, never enlarge; an empty measure (no text, no font) needs no shrinking.
  float scale = 1.0f;
  if (extent.width > 0.0f) scale = std::min(scale, w / extent.width);
  // A 400 x 100 text in a 200 x 40 rectangle gets 0.5 from the width, then 0.4 from the height.
  if (extent.height > 0.0f) scale = std::min(scale, h / extent.height);

  const float free = h - extent.height * scale;
  float y = rect.top;
  switch (align & TextAlignVertical) {
    case TextAlignBottom:
      y += free;
      break;
    case TextAlignMiddle:
      y += free / 2.0f;
      break;
    default:
      break;
  }

  const uint32_t horizontal = align & TextAlignHorizontal;
  if (horizontal == TextAlignAsWhole) {
    font.drawTextScaled(body, rect.left, y, drawn, scale, pitch, lineSpacing);
  } else {
    // The step between lines is the unscaled line height (its whole part, as a byte).
    const float lineStep =
        static_cast<float>(static_cast<uint8_t>(static_cast<int32_t>(font.getLineHeight() * font.getScale()))) +
        lineSpacing;
    std::string line;
    for (std::string_view rest = body; !rest.empty();) {
      const size_t end = rest.find('\n');
      const std::string_view part = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      // Skipped before y moves, so a line after an empty one lands one step below the last drawn
      // line.
      if (part.empty()) continue;
      // The view has no terminator at the line's end, and drawTextScaled takes zero-terminated
      // text.
      line.assign(part);
      const float lineWidth = static_cast<float>(font.getTextWidth(part, measurePitch)) * scale;
      float x = rect.left;
      if (horizontal == TextAlignRight) x += w - lineWidth;
      if (horizontal == TextAlignCentre) x += (w - lineWidth) / 2.0f;
      font.drawTextScaled(line.c_str(), x, y, drawn, scale, pitch, lineSpacing);
      y += lineStep;
    }
  }
  if (spriteDraw != nullptr) spriteDraw->setColor(saved.r, saved.g, saved.b, saved.a);
}
