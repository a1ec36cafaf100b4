#pragma once
// The UI node that shows text in one of the game's bitmap fonts. SetText
// splits the text into lines and either sizes the node's box to the text or,
// with word wrap and/or shrink to fit, fits the text into the box the screen
// wrote into the local rectangle beforehand (wrapping first, then shrinking
// uniformly, never enlarging). Each line is aligned inside the box. The font
// draws the lines itself, upright and at the label's own scale: the node's
// world scale and rotation move its box (and so its culling) only.
//
//   auto* label = new TextLabel(0, font, 1, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle, true, false);
//   label->LocalRect() = {0, 0, 760, 50};
//   label->SetText(text);
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::FontLib {
class CBmpFont;
}

namespace Orrin::UI {

class TextLabel : public UIObject, public Tweener<TextLabel> {
 public:
  // Alignment bits; neither horizontal bit is left, neither vertical bit top.
  enum Alignment : int32_t { AlignRight = 1, AlignCentre = 2, AlignBottom = 4, AlignMiddle = 8 };

  // The font is not owned; a label without one shows nothing and measures 0.
  TextLabel(int32_t id, FontLib::CBmpFont* font, int32_t characterSpacing, int32_t lineSpacing, int32_t alignment,
            bool shrinkToFit, bool wordWrap);

  // UTF-8; null is the empty text.
  void SetText(const char* text);
  void SetText(const std::string& text) { SetText(text.c_str()); }
  // The text's width in the label's font, unscaled, without character spacing.
  int32_t MeasureWidth(const char* text) const;

  void Update(float frameTime) override { Tweener<TextLabel>::Update(frameTime); }
  void Draw() override;

  const std::vector<std::string>& GetLines() const { return lines_; }
  float GetTextScale() const { return scale_; }
  // The measured text after wrapping and shrinking, at (0, 0).
  const UIRect& GetTextRect() const { return textRect_; }
  FontLib::CBmpFont* GetFont() const { return font_; }

 private:
  float boxWidth() const { return HasBounds() ? LocalRect().maxX - LocalRect().minX : 0.0f; }
  float boxHeight() const { return HasBounds() ? LocalRect().maxY - LocalRect().minY : 0.0f; }

  FontLib::CBmpFont* font_;
  std::vector<std::string> lines_;
  int32_t lineSpacing_;
  int32_t characterSpacing_;
  int32_t alignment_;
  bool shrinkToFit_;
  bool wordWrap_;
  float scale_ = 1.0f;
  UIRect textRect_{0.0f, 0.0f, 0.0f, 0.0f};
  float anchorOffsetX_ = 0.0f;
  float anchorOffsetY_ = 0.0f;
};

}  // namespace Orrin::UI
