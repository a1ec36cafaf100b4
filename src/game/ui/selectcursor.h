#pragma once
// The selection bar a choice list slides from line to line: a nine-slice bar
// (centred on the node, its top 12 units above it) moved by the node's
// position tween in canvas space.
#include <cstdint>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class SlicedSprite;

class SelectCursor : public UIObject, public Tweener<SelectCursor> {
 public:
  static constexpr float kSlideSeconds = 0.1f;

  SelectCursor(int32_t id, float width, float height);

  void Build() override;
  void Update(float frameTime) override { Tweener<SelectCursor>::Update(frameTime); }

  // Stores the width and resizes the bar to (width, height).
  void SetWidth(float width);
  // Slides to the canvas position in 0.1 s (sine-out), or jumps there.
  void MoveTo(float x, float y, bool immediate);

  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  SlicedSprite* GetSprite() const { return sprite_; }

 private:
  SlicedSprite* sprite_ = nullptr;
  float width_;
  float height_;
};

}  // namespace Orrin::UI
