/*
 * Ties the nine-cell geometry to a node that owns its texture reference from construction to
 * destruction.
 */
#include "game/ui/slicedsprite.h"

namespace Orrin::UI {

SlicedSprite::SlicedSprite(int32_t id, UITextureHandle& texture, const SliceBox& source, const SliceBox& borders,
                           float width, float height, uint32_t mode)
    : UIObject(id, true),
      SlicedBatch<SlicedSprite>(this, source, borders, width, height, mode),
      Tweener<SlicedSprite>(this),
      texture_(texture.entry) {
  texture.entry = nullptr;
}

SlicedSprite::~SlicedSprite() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void SlicedSprite::Build() {
  // The texture must be set before the geometry is built, because BeginBuild reads its size to
  // scale the texture coordinates.
  UIObject::SetTexture(texture_);
  BuildGeometry();
}

void SlicedSprite::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
  // Needed for the new size to show, since drawing reuses the stored vertices.
  BuildGeometry();
}

}  // namespace Orrin::UI
