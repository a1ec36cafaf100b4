#pragma once
// The character-select title: one line of text on a plate that sizes itself
// to the text, 43 pixels of plate either side. The bar's own bounds are the
// plate's, so an owner centres the bar by its width after SetTitle. Main
// thread only.
#include <cstdint>
#include <string>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class SlicedSprite;
class TextLabel;

class TitleBar : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("TitleBar");
  // Plate beyond the text on each side.
  static constexpr float kTextMargin = 43.0f;
  static constexpr float kTextTop = 4.0f;
  // The screens centre the bar across the canvas at this height.
  static constexpr float kScreenY = 30.0f;

  TitleBar();
  ~TitleBar() override;

  void Build() override;
  // Shows the text and fits the plate (and the bar's bounds) to it.
  void SetTitle(const std::string& text);

  float GetWidth() const { return HasBounds() ? LocalRect().maxX - LocalRect().minX : 0.0f; }
  TextLabel* GetLabel() const { return label_; }
  SlicedSprite* GetPlate() const { return plate_; }

 private:
  TextLabel* label_ = nullptr;
  SlicedSprite* plate_ = nullptr;
};

}  // namespace Orrin::UI
