#pragma once
// The slanted UI node: an ordinary sprite (one quad per frame) whose picture
// is sheared sideways by a fixed angle, so straight frames draw as slanted
// bars and panels. A positive angle leans the picture to the right (its top
// right of its bottom); the head-up display's frames use 26.565052 degrees,
// whose tangent is 0.5. The node's scale and rotation act before the shear,
// and its anchor offset is not applied: local (0, 0) lands on the world
// position.
#include <cstdint>

#include "game/ui/spritebatch.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

// World matrix of a slanted node (row vectors): scale, rotation, then the
// shear with rows (1, vertical, 0, 0), (horizontal, 1, 0, 0); translation the
// world position.
vx::Matrix UISkewWorldMatrix(UIObject& node, float horizontalShear, float verticalShear);

template <class T>
class SkewBatch : public SpriteBatch<T> {
 public:
  using SpriteBatch<T>::SpriteBatch;
  void ApplyTransform() override {
    this->renderer_->setFirstTransform(UISkewWorldMatrix(*this->owner_, horizontalShear_, verticalShear_));
  }
  float GetHorizontalShear() const { return horizontalShear_; }
  float GetVerticalShear() const { return verticalShear_; }

 protected:
  float horizontalShear_ = 0.0f;
  float verticalShear_ = 0.0f;
};

class SkewSprite : public UIObject,
                   public SpriteSheetHolder<SkewSprite>,
                   public SkewBatch<SkewSprite>,
                   public Tweener<SkewSprite> {
 public:
  // Takes over the caller's texture handle; the creator appends frames
  // before Build. The angle is in degrees and takes effect at Build.
  SkewSprite(int32_t id, UITextureHandle& texture, float skewAngle);
  ~SkewSprite() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<SkewSprite>::Update(frameTime); }
  void Draw() override { SpriteBatchBase<SkewSprite>::Draw(); }

  float GetSkewAngle() const { return skewAngle_; }
  void SetSkewAngle(float degrees) { skewAngle_ = degrees; }

 private:
  TextureEntry* texture_ = nullptr;
  float skewAngle_;
};

}  // namespace Orrin::UI
