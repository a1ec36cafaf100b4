/*
 * Moves a selection bar to a canvas position by filling in the node's own position tween, which
 * Update then advances.
 */
#include "game/ui/selectcursor.h"

#include "game/ui/slicedsprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

SelectCursor::SelectCursor(int32_t id, float width, float height)
    : UIObject(id, true), Tweener<SelectCursor>(this), width_(width), height_(height) {}

void SelectCursor::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle texture = atlas.Share();
  // Size 0 collapses the bar to its borders; the stored width and height reach it through
  // SetWidth, called after Build.
  sprite_ = new SlicedSprite(0, texture, kSelectionBarRect, kSelectionBarBorders, 0.0f, 0.0f, 0);
  sprite_->SetAnchor(AnchorCentreTop);
  sprite_->SetPosition(0.0f, -12.0f);
  AddChild(sprite_);
}

void SelectCursor::SetWidth(float width) {
  width_ = width;
  if (sprite_ != nullptr) sprite_->SetSize(width_, height_);
}

void SelectCursor::MoveTo(float x, float y, bool immediate) {
  // The slide starts from the node's present world position, so a move ordered during another
  // slide carries on from there.
  RefreshWorldTransform();
  const auto [cx, cy] = GetWorldPosition();
  TweenPosition& tween = PositionTween();
  tween.fromX = cx;
  tween.fromY = cy;
  tween.toX = x;
  tween.toY = y;
  tween.duration = kSlideSeconds;
  tween.delay = 0.0f;
  tween.easing = EaseSineOut;
  tween.loopMode = LoopOnce;
  tween.local = false;
  if (immediate) {
    tween.Finish();
    SetWorldPosition(x, y);
  } else {
    tween.Play();
  }
}

}  // namespace Orrin::UI
