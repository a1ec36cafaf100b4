/*
 * Builds the tabs and rows of a list page and switches their look as the selection and the cursor
 * move. Build creates the child objects and keeps raw pointers to them, which the other methods
 * use without a null check, so Build has to run first. SetState then changes a tab's plate, starts
 * or stops its icon's pulse and shows or hides its list, while ShowRows hides the surplus rows and
 * places the scroll bar. A row only lights or dims its own cursor bar; which row is under the
 * cursor is decided by the caller.
 */
#include "game/ui/dictionary/dictionarylists.h"

#include "game/state/consttext.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/tweener.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

constexpr float kDictListPulseTime = 0.6f;
constexpr float kDictListRowPitch = 55.0f;
constexpr float kDictListDimAlpha = 0.6f;
constexpr int32_t kDictListTabFont = 2;

// Turns a 0 to 255 colour channel into the 0 to 1 range the tweens use: 255 gives 1.0 and 220
// about 0.863.
float DictListChannel(int value) { return static_cast<float>(value) / 255.0f; }

// The gold to pale yellow glow of a bar under the cursor.
void SetDictListGlow(TweenColor& glow) {
  glow.fromR = DictListChannel(255);
  glow.fromG = DictListChannel(235);
  glow.fromB = DictListChannel(4);
  glow.toR = DictListChannel(220);
  glow.toG = DictListChannel(220);
  glow.toB = DictListChannel(120);
  glow.duration = kDictListPulseTime;
  // The rate is the reciprocal of the duration, about 1.67 for 0.6 seconds, so both are taken from
  // the same constant.
  glow.rate = 1.0f / kDictListPulseTime;
  glow.easing = EaseSmoothstep;
  glow.loopMode = LoopPingPong;
  glow.delay = 0.0f;
}

// Stops a running tween at its start value.
void FinishDictTweenAtStart(ITween& tween) {
  if (!tween.playing) return;
  tween.progress = 0.0f;
  // Writes the start value out before the tween is marked as stopped; resetting the progress alone
  // would leave the target at the value it had reached mid-pulse.
  tween.Apply(Ease(tween.easing, 0.0f));
  tween.playing = false;
}

SliceBox DictListSlice(const UvRect& r) { return SliceBox{r.left, r.top, r.right, r.bottom}; }

}  // namespace

// ---- DictListRow ----------------------------------------------------------

void DictListRow::Build() {
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kListIconTexture, kAtlasLoadFlags);
  const ScopedUITexture digits(kMenuTextureGroup, dictionaryart::kListDigitsTexture, kAtlasLoadFlags);
  // Added last to first: the cursor bar comes first in the tree, behind the name.
  if (withBadge_) {
    // Without the badge flag this block is skipped and GetBadge stays null, so callers must check
    // it on such rows.
    UITextureHandle badge = common.Share();
    badge_ = new UISprite(0, badge, SpriteFrameDef{&dictionaryart::kSetMark, 0, 0, 0});
    badge_->SetPosition(400.0f, 10.0f);
    AddChild(badge_);
  }
  nameLabel_ = new TextLabel(0, UIServices::getInstance().Font(1), 1, -3, 0, false, false);
  nameLabel_->SetPosition(25.0f, 8.0f);
  AddChild(nameLabel_);
  UITextureHandle strip = common.Share();
  cursorBar_ = new TiledSprite(0, strip, 480.0f, 52.0f, SpriteFrameDef{&dictionaryart::kHighlightStrip, 0, 0, 0});
  AddChild(cursorBar_);
  UITextureHandle mark = common.Share();
  cursorBar_->AddChild(new UISprite(0, mark, SpriteFrameDef{&dictionaryart::kListTriangle, 2.0f, 2.0f, 0}));
  // Only sets the glow up; SetUnderCursor starts it.
  SetDictListGlow(cursorBar_->ColorTween());
}

void DictListRow::SetUnderCursor(bool underCursor) {
  TweenColor& glow = cursorBar_->ColorTween();
  if (underCursor) {
    glow.Play();
    cursorBar_->SetAlpha(1.0f);
  } else {
    // The tween is finished first, so that the white and the dim alpha set next are what remains,
    // not a colour left by the glow.
    glow.Finish();
    cursorBar_->SetColor(1.0f, 1.0f, 1.0f);
    cursorBar_->SetAlpha(kDictListDimAlpha);
  }
}

void DictListRow::SetName(const std::string& name) { nameLabel_->SetText(name); }

// ---- DictListTab ----------------------------------------------------------

void DictListTab::Build() {
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  const ScopedUITexture icons(kMenuTextureGroup, dictionaryart::kListIconTexture, kAtlasLoadFlags);
  // Added last to first: the list grid and the scroll bar come first in the tree.
  label_ = new TextLabel(0, UIServices::getInstance().Font(kDictListTabFont), 0, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle,
                         true, false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, look_.labelWidth, 30.0f};
  label_->SetAnchor(AnchorCentreTop);
  AddChild(label_);
  UITextureHandle icon = icons.Share();
  icon_ = new UISprite(0, icon, SpriteFrameDef{look_.icon, 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  TweenScale& pulse = icon_->ScaleTween();
  // The icon swells from its own size to 1.3 times that and back; SetState plays and stops this
  // pulse.
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kDictListPulseTime;
  pulse.rate = 1.0f / kDictListPulseTime;
  pulse.delay = 0.0f;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  AddChild(icon_);
  UITextureHandle plate = icons.Share();
  plate_ = new UISprite(0, plate, SpriteFrameDef{&dictionaryart::kListTabPlate, 0, 0, 0});
  plate_->SetScale(look_.plateScaleX, 1.0f);
  plate_->SetPosition(look_.plateX, 0.0f);
  AddChild(plate_);
  scrollBar_ = new UIScrollBar();
  UITextureHandle thumb = common.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, thumb, DictListSlice(dictionaryart::kListScrollThumb), SliceBox{4, 4, 4, 4},
                                        8.0f, 300.0f, 0));
  UITextureHandle track = common.Share();
  scrollBar_->SetTrack(new SlicedSprite(0, track, DictListSlice(dictionaryart::kListScrollTrack), SliceBox{5, 5, 5, 5},
                                        10.0f, 550.0f, 0));
  AddChild(scrollBar_);
  listGrid_ = new UIGrid(0.0f, kDictListRowPitch, kDictListRows, true);
  AddChild(listGrid_);
  // Counts down from row 9 to row 0 so that row 0 is added last and comes first in the tree, like
  // the other children. Each row is still stored under its own number, so rows_[0] is the first
  // row whatever the order of adding.
  for (int32_t i = kDictListRows - 1; i >= 0; --i) {
    DictListRow* row = MakeRow();
    listGrid_->AddChild(row);
    rows_[static_cast<size_t>(i)] = row;
  }
}

void DictListTab::Start() {
  // Icon and caption are placed with SetPosition, but the grid and the scroll bar with
  // SetWorldPosition, so the list lands on the same spot of the screen whichever tab it belongs
  // to.
  icon_->SetPosition(36.0f, 30.0f);
  label_->SetPosition(36.0f, 39.0f);
  label_->SetText(GetConstText(look_.labelKey));
  listGrid_->SetWorldPosition(176.0f, 132.0f);
  scrollBar_->SetWorldPosition(661.0f, 130.0f);
}

void DictListTab::SetState(int32_t state) {
  // state_ starts at -1, so the first call with 0 or 1 gets past this test and sets up the whole
  // look.
  if (state == state_) return;
  state_ = state;
  // The old frame is cleared first, so the plate holds exactly one frame, and the geometry is
  // rebuilt afterwards from the new one.
  plate_->frames_.clear();
  plate_->frames_.push_back(SpriteFrame::From(
      SpriteFrameDef{state == Selected ? &dictionaryart::kListTabPlateHover : &dictionaryart::kListTabPlate, 0, 0, 0}));
  plate_->BuildGeometry();
  icon_->SetColor(1.0f, 1.0f, 1.0f);
  label_->SetColor(1.0f, 1.0f, 1.0f);
  if (state == Selected) {
    icon_->ScaleTween().Play();
    listGrid_->Show();
    scrollBar_->Show();
  } else {
    // Returns the icon to scale 1.0 if it was pulsing. On a tab that was never selected the tween
    // is not playing and nothing happens.
    FinishDictTweenAtStart(icon_->ScaleTween());
    listGrid_->Hide();
    scrollBar_->Hide();
  }
}

void DictListTab::ShowRows(int32_t shown, bool scrolls, float position) {
  // With 7 shown this hides rows 7, 8 and 9; with 10 or more it hides none. Rows before `shown`
  // are left as they are, and `shown` must not be negative, as it is the first index used.
  for (int32_t i = shown; i < kDictListRows; ++i) rows_[static_cast<size_t>(i)]->Hide();
  if (scrolls) scrollBar_->SetScrollPosition(position);
}

}  // namespace Orrin::UI::DictionaryUIObject
