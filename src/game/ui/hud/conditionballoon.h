#pragma once
// The HUD's speech bubble listing the conditions on one party member: up to
// six names in one line, separated by "/", harmful ones light red and the
// others light blue, in a nine-slice bubble that grows to fit. It finds its
// member itself every frame, hides while nothing is listed, and lays the
// line out again only when the listed set changes. A partner's bubble is
// mirrored: it opens to the left and lists the highest types first. Main
// thread only.
#include <array>
#include <cstdint>

#include "game/condition/conditionset.h"
#include "game/ui/hud/hudart.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class TextLabel;
struct HudState;

class ConditionBalloon : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ConditionBalloon");
  static constexpr int kMaxNames = 6;
  static constexpr int kLabelCount = 2 * kMaxNames - 1;
  static constexpr int kTypeCount = ConditionSet::kTypeCount;
  // Widths the bubble adds to its line, and the line's inset.
  static constexpr float kLargeExtraWidth = 52.0f;
  static constexpr float kSmallExtraWidth = 42.0f;
  static constexpr float kLargeMargin = 33.0f;
  static constexpr float kSmallMargin = 23.0f;
  static constexpr float kTop = 7.0f;
  static constexpr float kSeparatorWidth = 11.0f;

  // partyIndex 0 the player, n the n-th partner; a partner's bubble is mirrored.
  ConditionBalloon(int32_t id, int32_t partyIndex, bool mirrored, bool large, const HudState* state);

  void Build() override;
  void Update(float frameTime) override;

  // Bit t: condition type t is in the line shown.
  uint64_t GetShownSet() const { return shownSet_; }
  SlicedSprite* GetBubble() const { return bubble_; }
  // Label i (names at even i, separators at odd); null outside.
  TextLabel* GetLabel(int i) const { return i >= 0 && i < kLabelCount ? labels_[static_cast<size_t>(i)] : nullptr; }
  int32_t GetLayoutCount() const { return layouts_; }

  // The light red of a harmful condition's name and the light blue of the others.
  static constexpr float kHarmfulColour[3] = {252.0f / 255.0f, 111.0f / 255.0f, 104.0f / 255.0f};
  static constexpr float kHelpfulColour[3] = {175.0f / 255.0f, 211.0f / 255.0f, 255.0f / 255.0f};

 private:
  void LayOut(uint64_t set);

  int32_t partyIndex_;
  const HudState* state_;
  uint64_t shownSet_ = 0;
  bool mirrored_;
  bool large_;
  float margin_;
  float top_ = kTop;
  float extraWidth_;
  SlicedSprite* bubble_ = nullptr;
  std::array<TextLabel*, kLabelCount> labels_{};
  int32_t layouts_ = 0;
};

}  // namespace Orrin::UI
