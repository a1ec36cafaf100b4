/*
 * Builds a modal choice dialog, fits its bar and frame to the texts in it, and turns the menu keys
 * into `decided` and `result` for an owner that polls them. The labels live in the grid, while
 * options_ pairs each with its value in the order of adding; cursorIndex_ counts grid children, so
 * OnEvent turns it round before it reads a value. Positions are only right once the grid is
 * arranged, which is why Layout arranges before it measures and OnActivate lays out again after
 * moving the bar.
 */
#include "game/ui/commonselectroot.h"

#include <algorithm>

#include "game/ui/gradientsprite.h"
#include "game/ui/selectcursor.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {
constexpr int32_t kLabelFont = 0;
constexpr int32_t kLabelSpacing = 3;
constexpr float kLineHeight = 60.0f;
constexpr float kBarWidth = 300.0f;
constexpr float kBarHeight = 35.0f;
// The bar reaches this far beyond the widest choice.
constexpr float kBarOverhang = 116.0f;
constexpr SliceBox kFrameBorders{62.0f, 62.0f, 62.0f, 62.0f};
constexpr uint32_t kShadeColor = 0xFF000000u;

float width(const UIRect& r) { return r.maxX - r.minX; }
float height(const UIRect& r) { return r.maxY - r.minY; }

TextLabel* newLine() {
  return new TextLabel(0, UIServices::getInstance().Font(kLabelFont), kLabelSpacing, 0, 0, false, false);
}
}  // namespace

CommonSelectRoot::CommonSelectRoot(bool sounds, bool shadeWanted)
    : UIRoot(kClassId), sounds_(sounds), shadeWanted_(shadeWanted) {}

void CommonSelectRoot::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);

  // AddChild puts a node ahead of its earlier siblings and the first child is drawn first, so the
  // order of adding runs from front to back: message, choices, bar, frame, shade.
  message_ = newLine();
  message_->SetAnchor(AnchorCentre | AnchorBottom);
  AddChild(message_);

  grid_ = new UIGrid(0.0f, kLineHeight, 0, true);
  grid_->SetPosition(0.0f, 30.0f);
  AddChild(grid_);

  cursor_ = new SelectCursor(0, kBarWidth, kBarHeight);
  AddChild(cursor_);

  UITextureHandle texture = atlas.Share();
  frame_ = new SlicedSprite(0, texture, kWindowFrameRect, kFrameBorders, 400.0f, 300.0f, 0);
  frame_->SetAnchor(AnchorCentreMiddle);
  AddChild(frame_);

  shade_ = new GradientSprite(0, kCanvasWidth, kCanvasHeight, kShadeColor, kShadeColor, 1);
  shade_->SetAlpha(0.5f);
  shade_->SetAnchor(AnchorCentreMiddle);
  AddChild(shade_);

  SetWorldPosition(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
}

void CommonSelectRoot::OnActivate() {
  // A `decided` left from the last showing would end this one at once.
  ResetResult();
  Layout(40.0f, 40.0f);
  MoveCursor(cursorIndex_, true);
  // The bar has only now reached its line (on the first showing it stood at
  // the dialog's centre): fit the frame around it where it stands.
  Layout(40.0f, 40.0f);
  if (shade_ == nullptr) return;
  if (shadeWanted_) {
    shade_->Show();
  } else {
    shade_->Hide();
  }
}

void CommonSelectRoot::OnDeactivate() {
  // The next showing starts on the top line unless the owner calls SetCursor before it.
  cursorIndex_ = 0;
  MoveCursor(0, true);
}

void CommonSelectRoot::SetMessage(const char* text) {
  if (message_ != nullptr) message_->SetText(text);
}

void CommonSelectRoot::AddOption(int32_t value, const char* text) {
  if (grid_ == nullptr) return;
  TextLabel* label = newLine();
  label->SetAnchor(AnchorCentreTop);
  label->SetText(text);
  options_.push_back({value, label});
  grid_->AddChild(label);
  grid_->SetLayoutChanged();
}

void CommonSelectRoot::ClearOptions() {
  // Dropped first, since options_ holds raw pointers to the labels that DeleteChildren destroys.
  options_.clear();
  if (grid_ != nullptr) grid_->DeleteChildren();
}

void CommonSelectRoot::SetCursor(int32_t index, bool immediate) {
  cursorIndex_ = index;
  MoveCursor(index, immediate);
}

bool CommonSelectRoot::IsLayoutPending() const { return grid_ != nullptr && grid_->IsLayoutChanged(); }

void CommonSelectRoot::Layout(float marginX, float marginY) {
  if (grid_ == nullptr) return;
  UIRect message;
  message_->GetSubtreeBounds(message, true);
  grid_->Arrange();
  UIRect choices;
  grid_->GetSubtreeBounds(choices, true);
  // Choices 200 wide give a bar of 316; choices 100 wide would give 216 and get the minimum of
  // 250.
  cursor_->SetWidth(std::max(kMinimumBarWidth, width(choices) + kBarOverhang));
  UIRect all = message;
  all.unite(choices);
  UIRect bar;
  cursor_->GetSubtreeBounds(bar, true);
  all.unite(bar);

  frame_->RefreshWorldTransform();
  const auto [fx, fy] = frame_->GetWorldPosition();
  // The frame moves by the distance between its own position and the centre of the united box, so
  // a second call with nothing changed leaves it in place.
  const float dx = (all.minX + all.maxX) / 2.0f - fx;
  const float dy = (all.minY + all.maxY) / 2.0f - fy;
  if (dx != 0.0f || dy != 0.0f) frame_->SetPosition(frame_->GetLocalX() + dx, frame_->GetLocalY() + dy);
  frame_->SetSize(2.0f * marginX + width(all), 2.0f * marginY + height(all));
}

void CommonSelectRoot::MoveCursor(int32_t index, bool immediate) {
  if (grid_ == nullptr) return;
  UIObject* line = grid_->GetChild(index);
  if (line == nullptr) return;
  // Brought up to date before the position is read, so that a line the grid has just moved does
  // not send the bar to its old place.
  line->RefreshWorldTransform();
  const auto [x, y] = line->GetWorldPosition();
  cursor_->MoveTo(x, y, immediate);
}

bool CommonSelectRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const uint32_t type = event->GetTypeId();
  if (type == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    const bool down = keys.HasKey(MenuCursorDown);
    if (!down && !keys.HasKey(MenuCursorUp)) return false;
    // Without choices there is nothing to move to.
    const int32_t n = grid_ != nullptr ? grid_->CountChildren() : 0;
    if (n == 0) return false;
    int32_t index = cursorIndex_ + (down ? 1 : -1);
    // C++ % keeps the sign, hence the added n: with 4 choices, up from 0 gives -1, then 3; down
    // from 3 gives 4, then 0.
    index = ((index % n) + n) % n;
    cursorIndex_ = index;
    MoveCursor(index, false);
    if (sounds_) UIServices::getInstance().PlaySe(SoundCursor);
  } else if (type == EvtVKeyDown::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
    if (keys.HasKey(MenuCancel)) {
      if (sounds_) UIServices::getInstance().PlaySe(SoundCancel);
      // `result` keeps the -1 of ResetResult. Cancel is tested before OK, so it wins when one
      // event holds both.
      decided = 1;
    } else if (keys.HasKey(MenuOk)) {
      // OK decides only on an existing choice.
      const auto chosen = static_cast<int64_t>(options_.size()) - 1 - cursorIndex_;
      // With 3 options, cursor 0 reads position 2, the last one added. An empty list gives -1 and
      // is refused, which needs the signed arithmetic above.
      if (chosen < 0 || chosen >= static_cast<int64_t>(options_.size())) return false;
      if (sounds_) UIServices::getInstance().PlaySe(SoundDecide);
      decided = 1;
      result = options_[static_cast<size_t>(chosen)].value;
    }
  }
  return false;
}

}  // namespace Orrin::UI
