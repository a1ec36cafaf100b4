/*
 * Holds the texture entry of a tiled node from construction to destruction; the tiles themselves
 * are made by BuildGeometry when the node is built.
 */
#include "game/ui/tiledsprite.h"

#include "vx/system/logging.h"

namespace Orrin::UI {

void LogTiledSpriteRefused(const char* reason) { VX_LOG_ERROR << "TiledSprite: no tiles built: " << reason; }

TiledSprite::TiledSprite(int32_t id, UITextureHandle& texture, float width, float height)
    : UIObject(id, true),
      TiledBatch<TiledSprite>(this, width, height),
      Tweener<TiledSprite>(this),
      texture_(texture.entry) {
  // Emptying the caller's handle leaves this node as the one that releases the entry.
  texture.entry = nullptr;
}

TiledSprite::TiledSprite(int32_t id, UITextureHandle& texture, float width, float height,
                         const SpriteFrameDef& frame)
    : TiledSprite(id, texture, width, height) {
  frames_.push_back(SpriteFrame::From(frame));
}

TiledSprite::~TiledSprite() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void TiledSprite::Build() {
  // Set first, because BuildGeometry looks up the owner's texture to work out its inset.
  UIObject::SetTexture(texture_);
  BuildGeometry();
}

}  // namespace Orrin::UI
