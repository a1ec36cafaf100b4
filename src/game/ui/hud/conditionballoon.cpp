/*
 * Shows a party member's active conditions as a line of coloured names in a bubble that stretches
 * to fit. Update gathers the conditions into a bit set and calls LayOut when the set differs from
 * shownSet_, the set last laid out. LayOut reuses the fixed row of labels made in Build, so no
 * labels are created while the game runs.
 */
#include "game/ui/hud/conditionballoon.h"

#include "game/actor/actor.h"
#include "game/condition/condition.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The second bitmap font: labels and names.
constexpr int kBalloonFont = 1;
constexpr int32_t kBalloonLabelSpacing = 3;
constexpr float kBalloonLargeSize[2] = {200.0f, 52.0f};
constexpr float kBalloonSmallSize[2] = {200.0f, 42.0f};

// The listed conditions on the actor: bit t for each active type whose
// object exists and is shown in the bubble.
uint64_t ListedConditions(const CActor& actor) {
  uint64_t set = 0;
  for (int type = 0; type < ConditionBalloon::kTypeCount; ++type) {
    if (actor.conditions_.IsActive(type) && actor.conditions_.Find(type) != nullptr &&
        Condition::IsShownInBalloon(type)) {
      // The one is widened to 64 bits before the shift, as a plain int could not hold the higher
      // types. Types 0 and 3 together give 9.
      set |= uint64_t{1} << type;
    }
  }
  return set;
}

}  // namespace

ConditionBalloon::ConditionBalloon(int32_t id, int32_t partyIndex, bool mirrored, bool large, const HudState* state)
    : UIObject(id, true),
      partyIndex_(partyIndex),
      state_(state),
      mirrored_(mirrored),
      large_(large),
      margin_(large ? kLargeMargin : kSmallMargin),
      extraWidth_(large ? kLargeExtraWidth : kSmallExtraWidth) {}

void ConditionBalloon::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  const float* size = large_ ? kBalloonLargeSize : kBalloonSmallSize;
  bubble_ = new SlicedSprite(0, handle, large_ ? kBalloonLargeRect : kBalloonSmallRect,
                             large_ ? kBalloonLargeBorders : kBalloonSmallBorders, size[0], size[1],
                             mirrored_ ? SliceMirrorX : 0u);
  // With the right edge as the anchor, a wider bubble grows to the left.
  if (mirrored_) bubble_->SetAnchor(AnchorRight | AnchorTop);
  // Added in reverse so that label i is the i-th child.
  for (int i = kLabelCount - 1; i >= 0; --i) {
    auto* label = new TextLabel(0, UIServices::getInstance().Font(kBalloonFont), kBalloonLabelSpacing, 0, 0, false, false);
    if (mirrored_) label->SetAnchor(AnchorRight | AnchorTop);
    // Odd labels are separators. Their text and colour are set once here, and LayOut merely shows,
    // moves or hides them.
    if (i % 2 == 1) {
      label->SetText("/");
      label->SetColor(1.0f, 1.0f, 1.0f);
    }
    labels_[static_cast<size_t>(i)] = label;
    bubble_->AddChild(label);
  }
  AddChild(bubble_);
}

void ConditionBalloon::Update(float /*frameTime*/) {
  const CActor* member = state_ != nullptr ? state_->Member(partyIndex_) : nullptr;
  if (member == nullptr || member->conditions_.GetLiveCount() == 0) {
    // Forgetting the set makes the next condition lay the line out again, even if it is the same
    // one as before.
    shownSet_ = 0;
    bubble_->Hide();
    return;
  }
  const uint64_t set = ListedConditions(*member);
  if (set != 0) {
    bubble_->Show();
  } else {
    bubble_->Hide();
  }
  // When conditions are live but none is listed, shownSet_ keeps its old value. The labels still
  // hold that line, so the same set can return with a plain Show.
  if (set == shownSet_ || !bubble_->IsActive()) return;
  shownSet_ = set;
  LayOut(set);
}

void ConditionBalloon::LayOut(uint64_t set) {
  ++layouts_;
  const auto [px, py] = bubble_->GetWorldPosition();
  const float direction = mirrored_ ? -1.0f : 1.0f;
  float x = px + direction * margin_;
  const float y = py + top_;
  float width = 0.0f;
  int i = 0;
  // The loop also ends when the labels run out, so a seventh listed condition is left off the
  // line.
  for (int n = 0; n < kTypeCount && i < kLabelCount; ++n) {
    const int type = mirrored_ ? kTypeCount - 1 - n : n;
    if ((set >> type & 1u) == 0) continue;
    // An odd i means a name has been placed and another is about to follow, so the line never ends
    // in a separator.
    if (i % 2 == 1) {
      TextLabel* separator = labels_[static_cast<size_t>(i++)];
      separator->Show();
      separator->SetWorldPosition(x, y);
      x += direction * kSeparatorWidth;
      width += kSeparatorWidth;
    }
    TextLabel* name = labels_[static_cast<size_t>(i++)];
    name->Show();
    name->SetText(Condition::GetNameText(type));
    const float* colour = Condition::IsBadType(type) ? kHarmfulColour : kHelpfulColour;
    name->SetColor(colour[0], colour[1], colour[2]);
    name->SetWorldPosition(x, y);
    // The box is read after SetText because the width depends on the new text. A name without
    // bounds takes no room.
    const UIRect& box = name->LocalRect();
    const float w = name->HasBounds() ? box.maxX - box.minX : 0.0f;
    width += w;
    x += direction * w;
  }
  // Names 60 and 45 wide with one separator of 11 make 116, and the large bubble adds 52 for a
  // width of 168.
  bubble_->SetSize(width + extraWidth_, bubble_->GetHeight());
  // Labels left over from a longer line would otherwise stay visible.
  for (; i < kLabelCount; ++i) labels_[static_cast<size_t>(i)]->Hide();
}

}  // namespace Orrin::UI
