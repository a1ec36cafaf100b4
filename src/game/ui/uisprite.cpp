/*
 * Holds the textured sprite's reference to its texture and builds the world matrix of a UI node. A
 * reference comes from a ScopedUITexture, is handed over through a handle to the sprite's
 * constructor, and goes back to the store in the destructor. The material's texture is set apart
 * from it, in Build and SetTexture. Without a store nothing is counted here.
 */
#include "game/ui/uisprite.h"

#include <cmath>

namespace Orrin::UI {

vx::Matrix UIWorldMatrix(UIObject& node) {
  node.RefreshWorldTransform();
  const UIRect& r = node.LocalRect();
  // An empty rectangle's limits would give a meaningless size, so a node without bounds counts as
  // 0 by 0.
  const float w = node.HasBounds() ? r.maxX - r.minX : 0.0f;
  const float h = node.HasBounds() ? r.maxY - r.minY : 0.0f;
  const auto [dx, dy] = node.GetAnchorOffset(w, h);
  const auto [sx, sy] = node.GetWorldScale();
  const auto [wx, wy] = node.GetWorldPosition();
  const float theta = node.GetWorldRotation();
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  vx::Matrix m = vx::Matrix::identity();
  m.m[0][0] = sx * c;
  m.m[0][1] = sx * s;
  m.m[1][0] = -sy * s;
  m.m[1][1] = sy * c;
  // The anchor offset is scaled and turned before the position is added: with dx -50, sx 2, no
  // rotation and wx 640 the x is 540.
  m.m[3][0] = dx * sx * c - dy * sy * s + wx;
  m.m[3][1] = dx * sx * s + dy * sy * c + wy;
  return m;
}

ScopedUITexture::ScopedUITexture(int32_t group, int32_t index, uint8_t flags) {
  if (IUITextureStore* store = UIServices::getInstance().textures) entry_ = store->getTexture(group, index, flags);
}

ScopedUITexture::~ScopedUITexture() {
  if (entry_ == nullptr) return;
  if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(entry_);
}

UITextureHandle ScopedUITexture::Share() const {
  if (entry_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->retainTexture(entry_);
  }
  return UITextureHandle{entry_};
}

UISprite::UISprite(int32_t id, UITextureHandle& texture)
    : UIObject(id, true), SpriteBatch<UISprite>(this), Tweener<UISprite>(this), texture_(texture.entry) {
  // The reference now belongs to the sprite, whose destructor releases it; an emptied handle
  // cannot hand it over twice.
  texture.entry = nullptr;
}

UISprite::UISprite(int32_t id, UITextureHandle& texture, const SpriteFrameDef& frame) : UISprite(id, texture) {
  frames_.push_back(SpriteFrame::From(frame));
}

UISprite::UISprite(int32_t id, UITextureHandle& texture, const SpriteFrameDef* frames, size_t count)
    : UISprite(id, texture) {
  frames_.reserve(count);
  for (size_t i = 0; i < count; ++i) frames_.push_back(SpriteFrame::From(frames[i]));
}

UISprite::~UISprite() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void UISprite::Build() {
  UIObject::SetTexture(texture_);
  BuildGeometry();
}

void UISprite::SetTexture(TextureEntry* entry) {
  if (entry != texture_) {
    IUITextureStore* store = UIServices::getInstance().textures;
    if (store != nullptr) {
      if (entry != nullptr) store->retainTexture(entry);
      if (texture_ != nullptr) store->releaseTexture(texture_);
    }
    texture_ = entry;
  }
  UIObject::SetTexture(texture_);
}

}  // namespace Orrin::UI
