#pragma once
// A ready-made pop-up bar: a nine-slice background that opens vertically
// (its scale tween from flat to full height) and a centred label whose alpha
// follows the opening. Open shows it, Close plays the opening back and the
// bar hides itself once closed.
#include <cstdint>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class SlicedSprite;
class TextLabel;

class AchievementsBarLabel : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("AchievementsBarLabel");
  // The bar's plate: texture 3 of the menu texture group.
  static constexpr int32_t kTextureGroup = 13;
  static constexpr int32_t kTextureIndex = 3;
  static constexpr float kOpenSeconds = 7.0f / 60.0f;

  AchievementsBarLabel(int32_t fontIndex, bool instant, int32_t height);

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Update(float frameTime) override;

  void Open();
  void Close();
  // Colour 0xRRGGBB; the label goes to the bar's canvas position + (x, y).
  // With fitHeight the background becomes the label's height + 50 high.
  void SetText(const char* text, uint32_t color, float x, float y, bool fitHeight);
  float GetOpenProgress() const;

  SlicedSprite* GetBackground() const { return background_; }
  TextLabel* GetLabel() const { return label_; }

 private:
  SlicedSprite* background_ = nullptr;
  TextLabel* label_ = nullptr;
  int32_t fontIndex_;
  bool instant_;
  int32_t height_;
};

}  // namespace Orrin::UI
