/*
 * Builds a shaded screen with a row of tabs across its top, and lays out and animates that row.
 * HeadBar::Build makes the icons and captions for all tabs once; afterwards they are only shown,
 * hidden, moved and pulsed. The calls depend on one another: SetTabVisible changes visibility
 * alone, CollectVisibleTabs then rebuilds visibleTabs_ and places everything from it, and
 * HighlightTab looks its index up in that list.
 */
#include "game/ui/configurationroot.h"

#include "game/state/consttext.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The third bitmap font: the captions and the arrow glyphs.
constexpr int32_t kBarFont = 2;
// Narrower than the 100 pixel tab pitch, which leaves 10 pixels between neighbouring captions; a
// longer text is shrunk to fit.
constexpr float kCaptionWidth = 90.0f;
constexpr float kCaptionHeight = 20.0f;
constexpr int32_t kArrowSpacing = 3;
// The arrow glyphs the bitmap font draws (U+1F31E, U+1F31F).
constexpr const char* kLeftArrowGlyph = "\xF0\x9F\x8C\x9E";
constexpr const char* kRightArrowGlyph = "\xF0\x9F\x8C\x9F";
// The plate: the window frame of the common atlas, cut 62 | 20.
constexpr SliceBox kPlateBorders{62.0f, 20.0f, 62.0f, 20.0f};
constexpr float kPlateWidth = 124.0f;
constexpr float kPlateHeight = 40.0f;
// The plate spans the tabs with 150 pixels to spare on either side.
constexpr float kPlateMargin = 300.0f;
constexpr float kPlateRowHeight = 120.0f;
constexpr float kPlateY = 24.0f;
constexpr uint32_t kShadeColour = 0xFF000000u;

// A tween stopped at its start (its first value applied).
void RestAtStart(ITween& tween) {
  tween.progress = 0.0f;
  // Progress runs from 0 to 1, so the rate is its gain per second: 0.4 seconds give 2.5. A zero
  // duration gets 1 to avoid dividing by zero.
  tween.rate = tween.duration > 0.0f ? 1.0f / tween.duration : 1.0f;
  tween.Apply(Ease(tween.easing, 0.0f));
  tween.playing = false;
}

TextLabel* NewBarLabel(int32_t spacing, int32_t alignment, bool shrinkToFit) {
  return new TextLabel(0, UIServices::getInstance().Font(kBarFont), spacing, 0, alignment, shrinkToFit, false);
}

}  // namespace

HeadBar::HeadBar() : UIObject(kClassId, true) {}

void HeadBar::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, headbarart::kIconTexture, kAtlasLoadFlags);
  for (int32_t tab = 0; tab < kTabCount; ++tab) {
    const headbarart::Tab& art = headbarart::kTabs[static_cast<size_t>(tab)];
    TextLabel* caption = NewBarLabel(0, TextLabel::AlignCentre | TextLabel::AlignMiddle, true);
    caption->LocalRect() = UIRect{0.0f, 0.0f, kCaptionWidth, kCaptionHeight};
    caption->SetAnchor(AnchorCentreTop);
    caption->SetText(GetConstText(HashFnv1String(art.caption)));
    AddChild(caption);
    captions_[static_cast<size_t>(tab)] = caption;

    UITextureHandle handle = icons.Share();
    auto* icon = new UISprite(0, handle, SpriteFrameDef{&art.icon, 0.0f, 0.0f, 0});
    icon->SetAnchor(AnchorCentreMiddle);
    TweenScale& pulse = icon->ScaleTween();
    pulse.fromX = pulse.fromY = 1.0f;
    pulse.toX = pulse.toY = kPulseScale;
    pulse.duration = kPulseSeconds;
    pulse.delay = 0.0f;
    pulse.easing = EaseSmoothstep;
    pulse.loopMode = LoopPingPong;
    // The pulse is only prepared here; the icon stays at scale 1 until HighlightTab picks its tab.
    RestAtStart(pulse);
    AddChild(icon);
    icons_[static_cast<size_t>(tab)] = icon;
  }
  leftArrow_ = NewBarLabel(kArrowSpacing, 0, false);
  leftArrow_->SetAnchor(AnchorCentreMiddle);
  leftArrow_->SetText(kLeftArrowGlyph);
  AddChild(leftArrow_);
  rightArrow_ = NewBarLabel(kArrowSpacing, 0, false);
  rightArrow_->SetAnchor(AnchorCentreMiddle);
  rightArrow_->SetText(kRightArrowGlyph);
  AddChild(rightArrow_);
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle plateHandle = atlas.Share();
  plate_ = new SlicedSprite(0, plateHandle, kWindowFrameRect, kPlateBorders, kPlateWidth, kPlateHeight, 0);
  // Added after the icons, captions and arrows, and so drawn behind them.
  AddChild(plate_);
  // Has to come last: it places the arrows and the plate as well as the tabs.
  CollectVisibleTabs();
}

bool HeadBar::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event->GetTypeId() != EvtVKeyDown::kTypeId) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  return keys.HasKey(MenuTabLeft) || keys.HasKey(MenuTabRight);
}

// Does not lay the row out again: the gaps, arrows and plate follow at the next
// CollectVisibleTabs.
void HeadBar::SetTabVisible(int32_t tab, bool visible) {
  if (tab < 0 || tab >= kTabCount || icons_[static_cast<size_t>(tab)] == nullptr) return;
  for (UIObject* node : {static_cast<UIObject*>(icons_[static_cast<size_t>(tab)]),
                         static_cast<UIObject*>(captions_[static_cast<size_t>(tab)])}) {
    if (visible) {
      node->Show();
    } else {
      node->Hide();
    }
  }
}

void HeadBar::CollectVisibleTabs() {
  visibleTabs_.clear();
  for (int32_t tab = 0; tab < kTabCount; ++tab) {
    const UISprite* icon = icons_[static_cast<size_t>(tab)];
    // The icon answers for its caption too, since SetTabVisible switches both together.
    if (icon != nullptr && icon->IsVisible()) visibleTabs_.push_back(tab);
  }
  // Before Build there are no arrows and no plate to place.
  if (leftArrow_ == nullptr) return;
  // With no tab there is nothing to frame: no arrows, no plate.
  const bool any = !visibleTabs_.empty();
  for (UIObject* node : {static_cast<UIObject*>(leftArrow_), static_cast<UIObject*>(rightArrow_),
                         static_cast<UIObject*>(plate_)}) {
    if (any) {
      node->Show();
    } else {
      node->Hide();
    }
  }
  // Must return before the span is computed: size() - 1 is unsigned and would wrap to a huge
  // number for an empty list.
  if (!any) return;
  // The span runs from the first tab's centre to the last one's. Three tabs give 200: they stand
  // at first, first + 100 and first + 200, the arrows 80 further out on either side, and the plate
  // is 500 wide.
  const float span = kTabPitch * static_cast<float>(visibleTabs_.size() - 1);
  const float first = (kCanvasWidth - span) * 0.5f;
  for (size_t j = 0; j < visibleTabs_.size(); ++j) {
    const auto tab = static_cast<size_t>(visibleTabs_[j]);
    const float x = first + kTabPitch * static_cast<float>(j);
    icons_[tab]->SetPosition(x, kIconY);
    captions_[tab]->SetPosition(x, kCaptionY);
  }
  leftArrow_->SetPosition(first - kArrowDistance, kArrowY);
  rightArrow_->SetPosition(first + span + kArrowDistance, kArrowY);
  plate_->SetSize(span + kPlateMargin, kPlateRowHeight);
  plate_->SetPosition((kCanvasWidth - (span + kPlateMargin)) * 0.5f, kPlateY);
}

void HeadBar::HighlightTab(int32_t k) {
  // k counts visible tabs, not tab numbers: with tabs 0, 2 and 5 visible, k = 1 picks tab 2. A k
  // outside the list picks none, and every icon comes to rest.
  const int32_t chosen = k >= 0 && k < static_cast<int32_t>(visibleTabs_.size()) ? visibleTabs_[static_cast<size_t>(k)] : -1;
  for (int32_t tab = 0; tab < kTabCount; ++tab) {
    UISprite* icon = icons_[static_cast<size_t>(tab)];
    if (icon == nullptr) continue;
    TweenScale& pulse = icon->ScaleTween();
    if (tab == chosen) {
      // From the swollen end back down, then to and fro.
      pulse.Play();
      // Set after Play so that these values decide where the tween starts. The negative rate runs
      // progress from 1 down to 0, in 0.4 seconds at -2.5 per second.
      pulse.rate = -1.0f / pulse.duration;
      pulse.progress = 1.0f;
      // Applied at once, so the icon is swollen from the moment of the switch and not only after
      // the tween's next step.
      pulse.Apply(Ease(pulse.easing, 1.0f));
    } else {
      RestAtStart(pulse);
    }
  }
}

ConfigurationRoot::ConfigurationRoot() : UIRoot(kClassId) {}

void ConfigurationRoot::Build() {
  container_ = new UIObject(0, true);
  AddChild(container_);
  headBar_ = new HeadBar();
  // The offset shifts the whole row: icons at y 77 in the bar stand at 51 in the container.
  headBar_->SetPosition(0.0f, kHeadBarY);
  container_->AddChild(headBar_);
  // Added last, so it is the root's first child: drawn behind the container.
  auto* shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kShadeColour, kShadeColour, 1);
  shade->SetAlpha(kShadeAlpha);
  AddChild(shade);
}

}  // namespace Orrin::UI
