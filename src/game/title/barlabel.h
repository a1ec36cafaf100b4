#pragma once
// The text band of the title windows: a wide nine-slice plate that opens
// vertically (its scale tween from flat to full height, 7/60 s, smoothstep)
// and a label whose alpha follows the opening. Close plays the opening
// back; a second Close while it closes reverses it again, so the band
// reopens. The band hides itself once it has closed, which is how its
// window knows it is done.
#include <cstdint>

#include "game/ui/uiobject.h"

namespace Orrin::UI {
class SlicedSprite;
class TextLabel;
}  // namespace Orrin::UI

namespace TitleUIObject {

class BarLabel : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("BarLabel");
  static constexpr float kOpenSeconds = 7.0f / 60.0f;
  // Fitted bands are this much higher than their text.
  static constexpr int32_t kFitMargin = 150;
  // Text colour meaning white.
  static constexpr int32_t kWhite = -1;

  // fontIndex 0 the first UI font, 1 the second; style 0 or 1.
  BarLabel(int32_t fontIndex, bool openInstantly, int32_t height, int32_t style);

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Update(float frameTime) override;
  void OnActivate() override;

  // Colour 0xRRGGBB or kWhite; the label goes to the band's world position
  // plus (dx, dy). With fit the band becomes the text's height + 150 high.
  void SetText(const char* text, int32_t color, float dx, float dy, bool fit);
  // Style 0 or 1; any other value changes nothing.
  void SetStyle(int32_t style);
  void Close();
  // 0 closed .. 1 open.
  float GetOpenProgress() const;

  int32_t GetHeight() const { return height_; }
  int32_t GetStyle() const { return style_; }
  Orrin::UI::SlicedSprite* GetPlate() const { return plate_; }
  Orrin::UI::TextLabel* GetLabel() const { return label_; }

 private:
  Orrin::UI::SlicedSprite* plate_ = nullptr;
  Orrin::UI::TextLabel* label_ = nullptr;
  int32_t fontIndex_;
  bool openInstantly_;
  int32_t height_;
  int32_t style_;
};

// The colour of a 0xRRGGBB value (kWhite: white) as three 0..1 channels.
void SetLabelColor(Orrin::UI::UIObject& node, int32_t color);

}  // namespace TitleUIObject
