/*
 * Shows one character picture as a single-frame sprite. SetImageIndex and OnDeactivate leave their
 * request in requested_ and pending_, and Update turns it into a texture through LoadPicture.
 * Build has to come before the Update that serves a request, because without a sprite LoadPicture
 * does nothing and pending_ is cleared all the same.
 */
#include "game/ui/status/actorimage.h"

#include "game/actor/actorparams.h"
#include "game/art/characterportraits.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

ActorImage::ActorImage(int32_t loadValue, Placement placement)
    : UIObject(0, true), Tweener<ActorImage>(this), loadValue_(loadValue), placement_(placement) {}

ActorImage::~ActorImage() = default;

void ActorImage::Build() {
  UITextureHandle none;
  sprite_ = new UISprite(0, none);
  // Beneath the status screen's panels, bars and key help, right over its dim
  // layer: the large picture stands behind what is written over it.
  // Stands on its bottom edge.
  sprite_->SetAnchor((placement_ == Placement::Centre ? AnchorCentre : AnchorLeft) | AnchorBottom);
  AddChild(sprite_);
}

void ActorImage::Update(float frameTime) {
  Tweener<ActorImage>::Update(frameTime);
  if (pending_) {
    LoadPicture(requested_);
    pending_ = false;
  }
}

void ActorImage::OnDeactivate() {
  pending_ = true;
  ClearPicture();
}

void ActorImage::SetImageIndex(int32_t actorType) {
  requested_ = actorType;
  if (actorType == current_) {
    // Reached for kNoPicture, the value current_ holds. A load still pending from an earlier call
    // needs no cancelling: the next update finds kNoPicture in requested_ and clears again.
    ClearPicture();
  } else {
    pending_ = true;
  }
}

void ActorImage::ClearPicture() {
  if (sprite_ == nullptr) return;
  sprite_->SetTexture(nullptr);
  sprite_->frames_.clear();
  sprite_->BuildGeometry();
}

void ActorImage::LoadPicture(int32_t actorType) {
  if (sprite_ == nullptr) return;
  if (actorType == kNoPicture) {
    ClearPicture();
    return;
  }
  if (actorType < 0 || actorType >= ActorTypeCount) {
    // A damaged party entry: nothing in any picture table belongs to it.
    VX_LOG_ERROR << "ActorImage: actor type " << actorType << " is not a character; no picture";
    ClearPicture();
    return;
  }
  const CharacterPictures pictures = FindCharacterPictures(actorType, StoredCharacterVariant(actorType));
  if (pictures.portraitTexture == kNoPortrait) {
    ClearPicture();
    return;
  }
  const UvRect rect = GetCharacterIconFrame(actorType);
  const ScopedUITexture texture(kMenuTextureGroup, pictures.portraitTexture, static_cast<uint8_t>(loadValue_));
  sprite_->SetTexture(texture.get());
  // Without a texture the frame list is emptied, so that the geometry built below keeps no quad of
  // the picture shown before.
  if (texture.get() == nullptr) {
    sprite_->frames_.clear();
  } else {
    sprite_->frames_.assign(1, SpriteFrame{rect.left, rect.top, rect.right, rect.bottom, 0.0f, 0.0f, 0});
  }
  // The geometry is made from frames_, so it is rebuilt after either branch has changed them.
  sprite_->BuildGeometry();
  sprite_->SetPosition(0.0f, kCanvasHeight);
}

}  // namespace Orrin::UI
