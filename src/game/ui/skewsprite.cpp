/*
 * Draws sprites sheared by a fixed angle: Build turns the angle into a shear factor, and
 * ApplyTransform feeds it to UISkewWorldMatrix at each draw.
 */
#include "game/ui/skewsprite.h"

#include <cmath>

namespace Orrin::UI {

vx::Matrix UISkewWorldMatrix(UIObject& node, float horizontalShear, float verticalShear) {
  node.RefreshWorldTransform();
  const auto [sx, sy] = node.GetWorldScale();
  const auto [wx, wy] = node.GetWorldPosition();
  const float theta = node.GetWorldRotation();
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  // (S x R) rows, then times K: [a b] x [[1 kv] [kh 1]] = [a + b kh, a kv + b].
  const float r00 = sx * c, r01 = sx * s;
  const float r10 = -sy * s, r11 = sy * c;
  vx::Matrix m = vx::Matrix::identity();
  // Without scale or rotation, a horizontal shear of -0.5 shifts a point at y = 10 by 5 to the
  // left.
  m.m[0][0] = r00 + r01 * horizontalShear;
  m.m[0][1] = r00 * verticalShear + r01;
  m.m[1][0] = r10 + r11 * horizontalShear;
  m.m[1][1] = r10 * verticalShear + r11;
  m.m[3][0] = wx;
  m.m[3][1] = wy;
  return m;
}

SkewSprite::SkewSprite(int32_t id, UITextureHandle& texture, float skewAngle)
    : UIObject(id, true),
      SkewBatch<SkewSprite>(this),
      Tweener<SkewSprite>(this),
      texture_(texture.entry),
      skewAngle_(skewAngle) {
  // The sprite now owns the reference and releases it in the destructor, so the caller's handle
  // must not keep it.
  texture.entry = nullptr;
}

SkewSprite::~SkewSprite() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void SkewSprite::Build() {
  UIObject::SetTexture(texture_);
  BuildGeometry();
  constexpr float kRadiansPerDegree = 0.017453292f;
  // Y grows downward, so the minus sign makes a positive angle push the bottom left, leaning the
  // top right.
  horizontalShear_ = std::tan(-skewAngle_ * kRadiansPerDegree);
  verticalShear_ = std::tan(0.0f);
}

}  // namespace Orrin::UI
