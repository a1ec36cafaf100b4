/*
 * Runs a panel with play time, turn count and two columns of experience frames that slide in from
 * the sides. A frame's index holds its place: bit 2 selects the column and the low two bits the
 * row. Build creates the frames, Start parks them at their outside places, and PlayAppear and
 * PlayDisappear move them between there and their resting places. Update touches the two labels
 * and leaves the frames to refresh themselves.
 */
#include "game/ui/hud/crossmenuinfo.h"

#include <algorithm>
#include <tuple>

#include "game/art/crossmenuart.h"
#include "game/state/gamedata.h"
#include "game/state/playtime.h"
#include "game/state/textformat.h"
#include "game/ui/hud/crossmenuexpframe.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The third of the game's fonts: small text.
constexpr int kInfoLabelFont = 2;
constexpr int32_t kInfoLabelSpacing = 3;
constexpr size_t kPlayTimeBuffer = 256;

// Row r of a column is 70 pixels below the one above it and further out.
constexpr float kRowOffsetX[4] = {0, 10, 30, 60};
constexpr float kRowOffsetY[4] = {0, 70, 140, 210};
constexpr float kLeftColumnX = 11.0f;
constexpr float kRightColumnX = 831.0f;
constexpr float kColumnTopY = 371.0f;

// Index 5 is row 1 of the right column, and index 1 is the same row on the left.
bool IsRightColumn(int32_t index) { return (index & 4) != 0; }

TextLabel* MakeInfoLabel() {
  auto* label = new TextLabel(0, UIServices::getInstance().Font(kInfoLabelFont), kInfoLabelSpacing, 0, 0, false, false);
  label->SetAnchor(UIObject::AnchorCentreTop);
  return label;
}

}  // namespace

CrossMenuInfo::CrossMenuInfo(int32_t id, const HudState* state) : UIObject(id, true), state_(state) {}

// The offset is added on the left and subtracted on the right, so lower rows lean towards the
// middle on both sides. Index 6 is row 2 on the right: x is 831 - 30 = 801 and y is 371 + 140 =
// 511.
std::pair<float, float> CrossMenuInfo::RestingPlace(int32_t index) {
  const int32_t row = index & 3;
  const float dx = kRowOffsetX[row];
  return {IsRightColumn(index) ? kRightColumnX - dx : kLeftColumnX + dx, kColumnTopY + kRowOffsetY[row]};
}

std::pair<float, float> CrossMenuInfo::OutsidePlace(int32_t index) {
  const auto [x, y] = RestingPlace(index);
  // Each column moves away from the middle and the height stays the same, so the slide is purely
  // horizontal.
  return {IsRightColumn(index) ? x + kSlideDistance : x - kSlideDistance, y};
}

void CrossMenuInfo::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = common.Share();
  panel_ = new UISprite(0, handle, crossmenuart::kCentrePlate);
  playTime_ = MakeInfoLabel();
  turnCount_ = MakeInfoLabel();
  // Added from the last, so the labels come first and frame 0 last among the
  // panel's children.
  for (int32_t i = kFrameCount - 1; i >= 0; --i) {
    // The right column shows member 1 and the left column member 0, the player.
    auto* frame = new CrossMenuExpFrame((i & 4) != 0 ? 1 : 0, i & 3, !IsRightColumn(i), state_);
    frames_[static_cast<size_t>(i)] = frame;
    panel_->AddChild(frame);
  }
  panel_->AddChild(turnCount_);
  panel_->AddChild(playTime_);
  AddChild(panel_);
}

void CrossMenuInfo::Start() {
  for (int32_t i = 0; i < kFrameCount; ++i) {
    const auto [x, y] = OutsidePlace(i);
    // The places are world coordinates, so they are set as such here, and the slides below turn
    // local off for the same reason.
    frames_[static_cast<size_t>(i)]->SetWorldPosition(x, y);
  }
  playTime_->SetWorldPosition(kPlayTimeX, kPlayTimeY);
  turnCount_->SetWorldPosition(kPlayTimeX, kTurnCountY);
}

void CrossMenuInfo::Update(float /*frameTime*/) {
  const GameData* game = state_ != nullptr ? state_->game : nullptr;
  // A negative time is raised to 0 because it is cast to an unsigned type below, where it would
  // become a huge number.
  const int64_t playTime = game != nullptr ? std::max<int64_t>(game->run.playTime, 0) : 0;
  const int32_t turns = state_ != nullptr ? state_->RunTurns() : 0;
  // Formatting and setting the text is skipped while the value is unchanged.
  if (playTime != cachedPlayTime_) {
    cachedPlayTime_ = playTime;
    char text[kPlayTimeBuffer];
    playTime_->SetText(FormatPlayTime(text, sizeof text, static_cast<uint64_t>(playTime)));
  }
  if (turns != cachedTurnCount_) {
    cachedTurnCount_ = turns;
    turnCount_->SetText(FormatConstText("CrossMenuInfo_kTurnCountStr_0", {turns}));
  }
}

void CrossMenuInfo::PlayAppear() {
  TweenAlpha& fade = panel_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = kAppearSeconds;
  fade.easing = EaseLinear;
  fade.delay = 0.0f;
  fade.Play();
  for (int32_t i = 0; i < kFrameCount; ++i) {
    TweenPosition& slide = frames_[static_cast<size_t>(i)]->PositionTween();
    std::tie(slide.fromX, slide.fromY) = OutsidePlace(i);
    std::tie(slide.toX, slide.toY) = RestingPlace(i);
    slide.local = false;
    slide.duration = kSlideSeconds;
    slide.easing = EaseSineOut;
    // The delay grows with the row, so the top row starts at once and row 3 after three delays.
    // Both frames of a row move together.
    slide.delay = static_cast<float>(i & 3) * kRowDelay;
    slide.Play();
  }
}

void CrossMenuInfo::PlayDisappear() {
  // The plate's fade starts again from full towards where it was going.
  TweenAlpha& fade = panel_->AlphaTween();
  fade.from = 1.0f;
  fade.duration = kSlideSeconds;
  fade.easing = EaseLinear;
  fade.delay = 0.0f;
  fade.Play();
  for (int32_t i = 0; i < kFrameCount; ++i) {
    TweenPosition& slide = frames_[static_cast<size_t>(i)]->PositionTween();
    std::tie(slide.fromX, slide.fromY) = RestingPlace(i);
    std::tie(slide.toX, slide.toY) = OutsidePlace(i);
    slide.local = false;
    slide.duration = kSlideSeconds;
    slide.easing = EaseSineIn;
    // All rows leave together. The delay has to be cleared, because PlayAppear left the row's
    // delay in this same tween.
    slide.delay = 0.0f;
    slide.Play();
  }
}

}  // namespace Orrin::UI
