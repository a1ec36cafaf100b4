/*
 * Builds a label and a plate whose vertical scale tween drives the whole band. OnActivate starts
 * the tween, Update copies its progress to the label's alpha, and Close reverses it. Once the
 * reversed tween is back at 0, Update hides the band.
 */
#include "game/title/barlabel.h"

#include "game/title/titleart.h"
#include "game/title/titlewindow.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace TitleUIObject {

using namespace Orrin::UI;

void SetLabelColor(UIObject& node, int32_t color) {
  if (color == BarLabel::kWhite) {
    node.SetColor(1.0f, 1.0f, 1.0f);
    return;
  }
  // 0xFF8000 gives red 255/255 = 1, green 128/255 = about 0.5 and blue 0.
  const auto c = static_cast<uint32_t>(color);
  node.SetColor(static_cast<float>((c >> 16) & 0xFFu) / 255.0f, static_cast<float>((c >> 8) & 0xFFu) / 255.0f,
                static_cast<float>(c & 0xFFu) / 255.0f);
}

BarLabel::BarLabel(int32_t fontIndex, bool openInstantly, int32_t height, int32_t style)
    : UIObject(kClassId, true), fontIndex_(fontIndex), openInstantly_(openInstantly), height_(height), style_(style) {}

void BarLabel::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, titleart::kTitleAtlasTexture, titleart::kTitleAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(fontIndex_), kTitleLabelSpacing, 0, 0, false, false);
  label_->SetAnchor(AnchorCentreMiddle);
  AddChild(label_);
  const titleart::BandStyle& s = titleart::kBandStyles[0];
  UITextureHandle handle = atlas.Share();
  plate_ = new SlicedSprite(0, handle, SliceBoxOf(s.rect), SliceBoxOf(s.borders), s.width, static_cast<float>(height_), 0);
  plate_->SetAnchor(AnchorCentreMiddle);
  AddChild(plate_);
  // The plate is made with style 0 and then switched to the requested one. A style out of range
  // leaves it as made.
  SetStyle(style_);
}

void BarLabel::SetStyle(int32_t style) {
  if (style < 0 || style >= static_cast<int32_t>(titleart::kBandStyles.size())) return;
  style_ = style;
  // Before Build there is no plate: the style is just remembered, and Build applies it.
  if (plate_ == nullptr) return;
  const titleart::BandStyle& s = titleart::kBandStyles[static_cast<size_t>(style)];
  // A new plate of the style at the same height, in the old one's place.
  plate_->SetSourceRect(SliceBoxOf(s.rect));
  plate_->SetBorders(SliceBoxOf(s.borders));
  plate_->SetSize(s.width, plate_->GetHeight());
}

void BarLabel::OnActivate() {
  if (plate_ == nullptr) return;
  plate_->SetScale(1.0f, 0.0f);
  TweenScale& tween = plate_->ScaleTween();
  tween.fromX = 1.0f;
  tween.fromY = 0.0f;
  tween.toX = 1.0f;
  tween.toY = 1.0f;
  tween.duration = kOpenSeconds;
  // Positive again, since a band that closed has a negative rate and Update would take that for a
  // closing.
  tween.rate = 1.0f / kOpenSeconds;
  tween.delay = 0.0f;
  tween.easing = EaseSmoothstep;
  tween.loopMode = LoopOnce;
  if (openInstantly_) {
    tween.playing = false;
    tween.Seek(1.0f);
  } else {
    tween.Play();
  }
}

void BarLabel::Update(float /*frameTime*/) {
  if (plate_ == nullptr) return;
  const ITween& tween = plate_->ScaleTween();
  label_->SetAlpha(tween.progress);
  // Progress 0 alone is not enough: an opening band starts there too, and the negative rate tells
  // the two apart.
  if (tween.rate < 0.0f && tween.progress <= 0.0f) Hide();
}

void BarLabel::SetText(const char* text, int32_t color, float dx, float dy, bool fit) {
  if (label_ == nullptr) return;
  label_->SetText(text);
  SetLabelColor(*label_, color);
  const auto [x, y] = GetWorldPosition();
  label_->SetWorldPosition(x + dx, y + dy);
  if (fit) {
    const UIRect& r = label_->LocalRect();
    // A text 90 high makes the band 240 high. height_ is kept in step with the plate because
    // windows place their choices by GetHeight.
    height_ = static_cast<int32_t>(r.maxY - r.minY) + kFitMargin;
    plate_->SetSize(plate_->GetWidth(), static_cast<float>(height_));
  }
}

void BarLabel::Close() {
  if (plate_ != nullptr) plate_->Reverse(static_cast<int32_t>(TweenKind::Scale));
}

float BarLabel::GetOpenProgress() const { return plate_ != nullptr ? plate_->ScaleTween().progress : 0.0f; }

}  // namespace TitleUIObject
