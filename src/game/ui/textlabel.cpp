/*
 * Lays text out once in SetText and keeps the result for Draw. SetText measures the text, wraps or
 * shrinks it if asked, and stores the scale, the anchor offset and the split lines; Draw aligns
 * those lines within the box and hands them to the font. After a change to the box, SetText has to
 * run again before wrapping, scale and anchor offset follow it.
 */
#include "game/ui/textlabel.h"

#include <algorithm>
#include <limits>

#include "game/resource/bmpfont.h"

namespace Orrin::UI {

namespace {

UIRect measure(const FontLib::CBmpFont* font, const std::string& text, int32_t spacing, int32_t lineSpacing) {
  if (font == nullptr) return UIRect{0.0f, 0.0f, 0.0f, 0.0f};
  const FontLib::GlyphRect r = font->measureText(text.c_str(), spacing, static_cast<float>(lineSpacing));
  return UIRect{0.0f, 0.0f, r.width, r.height};
}

// available / needed; unbounded for nothing needed.
float ratio(float available, float needed) {
  return needed > 0.0f ? available / needed : std::numeric_limits<float>::infinity();
}

}  // namespace

TextLabel::TextLabel(int32_t id, FontLib::CBmpFont* font, int32_t characterSpacing, int32_t lineSpacing,
                     int32_t alignment, bool shrinkToFit, bool wordWrap)
    : UIObject(id, true),
      Tweener<TextLabel>(this),
      font_(font),
      lineSpacing_(lineSpacing),
      characterSpacing_(characterSpacing),
      alignment_(alignment),
      shrinkToFit_(shrinkToFit),
      wordWrap_(wordWrap) {}

void TextLabel::SetText(const char* text) {
  std::string laidOut = text != nullptr ? text : "";
  if (!shrinkToFit_ && !wordWrap_) {
    textRect_ = measure(font_, laidOut, characterSpacing_, lineSpacing_);
    LocalRect() = UIRect{0.0f, 0.0f, textRect_.maxX, textRect_.maxY};
    scale_ = 1.0f;
  } else {
    const float w = boxWidth();
    const float h = boxHeight();
    // Wrapped text is measured once, after wrapping.
    if (wordWrap_ && font_ != nullptr) {
      laidOut = wrapTextToWidth(*font_, laidOut, w, static_cast<float>(characterSpacing_));
    }
    textRect_ = measure(font_, laidOut, characterSpacing_, lineSpacing_);
    scale_ = 1.0f;
    if (shrinkToFit_) {
      // The tighter direction decides. A text of 400 by 40 in a box of 200 by 50 has ratios 0.5
      // and 1.25, so it is scaled by 0.5 and textRect_ becomes 200 by 20. The cap at 1 keeps
      // smaller text at its own size.
      const float s = std::min(ratio(w, textRect_.maxX), ratio(h, textRect_.maxY));
      scale_ = std::min(1.0f, s);
      textRect_.maxX *= scale_;
      textRect_.maxY *= scale_;
    }
  }
  // Computed after the branches above, because the case without wrapping or shrinking has only
  // just written the box.
  const auto [dx, dy] = GetAnchorOffset(boxWidth(), boxHeight());
  anchorOffsetX_ = dx;
  anchorOffsetY_ = dy;
  lines_.clear();
  size_t start = 0;
  while (start <= laidOut.size()) {
    size_t end = laidOut.find('\n', start);
    if (end == std::string::npos) end = laidOut.size();
    // Empty pieces are not stored, so empty text leaves lines_ empty and Draw returns at once.
    if (end > start) lines_.emplace_back(laidOut, start, end - start);
    start = end + 1;
  }
}

int32_t TextLabel::MeasureWidth(const char* text) const {
  return font_ != nullptr ? font_->getTextWidth(text, 0) : 0;
}

void TextLabel::Draw() {
  if (font_ == nullptr || lines_.empty()) return;
  RefreshWorldTransform();
  const float color[4] = {GetColorR(), GetColorG(), GetColorB(), GetEffectiveAlpha()};
  const auto [wx, wy] = GetWorldPosition();
  const float x0 = wx + anchorOffsetX_;
  float y = wy + anchorOffsetY_;
  const float w = boxWidth();
  const float h = boxHeight();
  const float textHeight = textRect_.maxY - textRect_.minY;
  if ((alignment_ & AlignBottom) != 0) {
    y += h - textHeight;
  } else if ((alignment_ & AlignMiddle) != 0) {
    y += (h - textHeight) / 2.0f;
  }
  // The font's line height at its own scale, as a whole number.
  const auto lineHeight = static_cast<uint8_t>(static_cast<float>(font_->getLineHeight()) * font_->getScale());
  // A line height of 20 and a line spacing of 4 at scale 0.5 give a step of 12.
  const float step = static_cast<float>(lineHeight + lineSpacing_) * scale_;
  for (const std::string& line : lines_) {
    const auto lineWidth = static_cast<float>(font_->getTextWidth(line.c_str(), characterSpacing_));
    float dx = 0.0f;
    if ((alignment_ & AlignRight) != 0) {
      dx = w - scale_ * lineWidth;
    } else if ((alignment_ & AlignCentre) != 0) {
      dx = (w - scale_ * lineWidth) / 2.0f;
    }
    font_->drawTextScaled(line.c_str(), x0 + dx, y, color, scale_, static_cast<float>(characterSpacing_) * scale_,
                          static_cast<float>(lineSpacing_) * scale_);
    y += step;
  }
}

}  // namespace Orrin::UI
