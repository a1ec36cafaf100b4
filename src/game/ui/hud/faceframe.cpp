/*
 * Shows one party member's portrait by comparing the picture the member's state calls for with the
 * one on screen. Build must run first, since Start and Update use the sprite it creates. Update
 * then hides the sprite while there is no member, and stops early while key and form are
 * unchanged.
 */
#include "game/ui/hud/faceframe.h"

#include "game/actor/actor.h"
#include "game/art/characterportraits.h"
#include "game/ui/faceexpression.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

FaceFrame::FaceFrame(int32_t id, int32_t memberIndex, float scale, const HudState* state)
    : UIObject(id, true), memberIndex_(memberIndex), state_(state), scale_(scale) {}

void FaceFrame::Build() {
  UITextureHandle none;
  face_ = new UISprite(0, none);
  face_->SetAnchor(AnchorCentreMiddle);
  AddChild(face_);
}

void FaceFrame::Start() {
  if (scale_ != 1.0f) face_->SetScale(scale_, scale_);
}

void FaceFrame::Update(float /*frameTime*/) {
  CActor* actor = state_ != nullptr ? state_->Member(memberIndex_) : nullptr;
  if (actor == nullptr) {
    face_->Hide();
    return;
  }
  face_->Show();
  const int32_t type = actor->actorType_;
  const int32_t expression = static_cast<int32_t>(GetActorFaceExpression(*actor));
  const int32_t variant = StoredCharacterVariant(type);
  const int32_t form = HudActorForm(actor);
  // The key leaves the form out, so the form is compared beside it. Expression 3, costume 1 and
  // type 45 give 3 + 256 + 2949120 = 2949379.
  const uint64_t key = FaceFrame::PictureKey(expression, variant, type);
  if (key == shownKey_ && form == shownForm_) return;

  const UvRect rect = GetCharacterFaceFrame(type, expression, form);
  const ScopedUITexture texture(kMenuTextureGroup, GetCharacterFaceSheet(type, variant, form), kAtlasLoadFlags);
  face_->SetTexture(texture.get());
  face_->frames_.assign(1, SpriteFrame{rect.left, rect.top, rect.right, rect.bottom, 0.0f, 0.0f, 0});
  face_->BuildGeometry();
  shownKey_ = key;
  shownForm_ = form;
  ++reloads_;
}

}  // namespace Orrin::UI
