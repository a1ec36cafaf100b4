/*
 * Makes single-frame sprites for the title windows and swaps the picture of an existing one.
 */
#include "game/title/titlewindow.h"

namespace TitleUIObject {

using namespace Orrin::UI;

UISprite* NewPicture(const ScopedUITexture& texture, const UvRect& rect, int32_t anchor, float x, float y,
                     uint32_t flags) {
  UITextureHandle handle = texture.Share();
  auto* sprite = new UISprite(0, handle, SpriteFrameDef{&rect, 0.0f, 0.0f, flags});
  sprite->SetAnchor(anchor);
  sprite->SetPosition(x, y);
  return sprite;
}

void SetPicture(UISprite& sprite, const UvRect* rect) {
  sprite.frames_.clear();
  if (rect != nullptr) sprite.frames_.push_back(SpriteFrame::From(SpriteFrameDef{rect, 0.0f, 0.0f, 0}));
  // Needed for null too: the frames were changed directly, so the geometry must be rebuilt from
  // the emptied list.
  sprite.BuildGeometry();
}

}  // namespace TitleUIObject
