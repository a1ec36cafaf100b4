/*
 * Shows a text bar whose background unfolds vertically while its label fades in. The background's
 * scale tween holds the whole open state: Open runs it forward, Close reverses it, and Update
 * copies its progress to the label's alpha and hides the bar at the end. Build must run before
 * text can be set.
 */
#include "game/ui/achievementsbarlabel.h"

#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"

namespace Orrin::UI {

namespace {
constexpr uint8_t kLoadAtOnce = 0x02;
constexpr SliceBox kPlate{1.0f, 1.0f, 1280.0f, 31.0f};
// The plate is 1279 x 30 texels; borders of 400 and 14 leave a middle of 479 x 2 to stretch.
constexpr SliceBox kPlateBorders{400.0f, 14.0f, 400.0f, 14.0f};
constexpr float kPlateWidth = 1334.0f;
constexpr int32_t kLabelSpacing = 3;
}  // namespace

AchievementsBarLabel::AchievementsBarLabel(int32_t fontIndex, bool instant, int32_t height)
    : UIObject(kClassId, true), fontIndex_(fontIndex), instant_(instant), height_(height) {}

void AchievementsBarLabel::Build() {
  UITextureHandle texture;
  if (IUITextureStore* store = UIServices::getInstance().textures) {
    texture.entry = store->getTexture(kTextureGroup, kTextureIndex, kLoadAtOnce);
  }
  label_ = new TextLabel(0, UIServices::getInstance().Font(fontIndex_), kLabelSpacing, 0, 0, false, false);
  label_->SetAnchor(AnchorCentreMiddle);
  AddChild(label_);
  background_ = new SlicedSprite(0, texture, kPlate, kPlateBorders, kPlateWidth, static_cast<float>(height_), 0);
  background_->SetAnchor(AnchorCentreMiddle);
  AddChild(background_);
}

void AchievementsBarLabel::Open() {
  Show();
  if (background_ == nullptr) return;
  background_->SetScale(1.0f, 0.0f);
  TweenScale& tween = background_->ScaleTween();
  tween.fromX = 1.0f;
  tween.fromY = 0.0f;
  tween.toX = 1.0f;
  tween.toY = 1.0f;
  tween.duration = kOpenSeconds;
  tween.easing = EaseSmoothstep;
  tween.loopMode = LoopOnce;
  tween.delay = 0.0f;
  // An instant bar jumps to the end of the same tween, so GetOpenProgress, Update and Close work
  // alike for both kinds.
  if (instant_) {
    tween.Seek(1.0f);
  } else {
    tween.Play();
  }
}

void AchievementsBarLabel::Close() {
  if (background_ != nullptr) background_->Reverse(static_cast<int32_t>(TweenKind::Scale));
}

float AchievementsBarLabel::GetOpenProgress() const {
  return background_ != nullptr ? background_->ScaleTween().progress : 0.0f;
}

void AchievementsBarLabel::Update(float /*frameTime*/) {
  if (background_ == nullptr) return;
  const ITween& tween = background_->ScaleTween();
  label_->SetAlpha(tween.progress);
  // The rate test keeps a bar that is just starting to open, also at progress 0, from being
  // hidden.
  if (tween.rate < 0.0f && tween.progress <= 0.0f) Hide();
}

void AchievementsBarLabel::SetText(const char* text, uint32_t color, float x, float y, bool fitHeight) {
  if (label_ == nullptr) return;
  // The label is placed from the bar's world position below, which has to be current if the bar
  // was moved since the last refresh.
  RefreshWorldTransform();
  label_->SetText(text);
  // Bits above the low 24 are ignored: 0xFF8000 gives 1.0, 0.502 and 0.0.
  label_->SetColor(static_cast<float>((color >> 16) & 0xFFu) / 255.0f, static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
                   static_cast<float>(color & 0xFFu) / 255.0f);
  const auto [bx, by] = GetWorldPosition();
  label_->SetWorldPosition(bx + x, by + y);
  if (fitHeight) {
    const UIRect& box = label_->LocalRect();
    // Measured after SetText so that the new text counts. The cast drops fractions: a box 30.7
    // high gives 30 + 50 = 80.
    height_ = static_cast<int32_t>(box.maxY - box.minY) + 50;
    background_->SetSize(background_->GetWidth(), static_cast<float>(height_));
  }
}

}  // namespace Orrin::UI
