#pragma once
// The value routines the HUD's status frames share: a label is set only when
// its value changed, a gauge is rescaled together with its numbers, the HP
// numbers and gauge blink while HP is low, and the level number moves to
// keep two-digit levels inside the frame. Main thread only.
#include <cstdint>

class CActor;

namespace Orrin::UI {

class NumberLabel;
class SkewSprite;
class UIObject;

struct HudColour {
  float r, g, b;
  static constexpr HudColour FromBytes(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
  }
};

inline constexpr HudColour kHudWhite{1.0f, 1.0f, 1.0f};
inline constexpr HudColour kHudWarningRed = HudColour::FromBytes(255, 0, 0);
inline constexpr HudColour kHudDeadGrey = HudColour::FromBytes(135, 135, 135);
// The gauge colours: HP, satiety, experience, white.
inline constexpr HudColour kHudGaugeColours[4] = {HudColour::FromBytes(78, 183, 130),
                                                  HudColour::FromBytes(255, 115, 122),
                                                  HudColour::FromBytes(128, 204, 224), kHudWhite};
inline constexpr HudColour kHudPowerGaugeColour = HudColour::FromBytes(0, 168, 242);
// An equipment level at its item's maximum.
inline constexpr HudColour kHudMaxLevelColour = HudColour::FromBytes(245, 142, 141);
// One blink: the colours alternate every half of it.
inline constexpr float kHudBlinkTime = 0.4f;
// The slant of every HUD gauge: tan = 0.5.
inline constexpr float kHudGaugeSkew = 26.565052f;
// A maximum HP from this on is left-aligned.
inline constexpr uint64_t kHudWideMaxHp = 10000;
// How far the level number moves when it gains its second digit.
inline constexpr float kHudLevelShift = 30.0f;

// The HP gauge's own colour: entry of the gauge colours by the character's
// look; white for the second form of 72, the HP green for everyone else.
HudColour HudHpGaugeColour(int32_t actorType, int32_t form);

// HP at or below the threshold: the gauge and both numbers blink towards the
// warning colour (blink: a hard switch every blinkTime / 2; else a smooth
// pulse); above it: the gauge in its normal colour, the numbers white; at 0:
// both numbers grey and the blinking stopped. A maximum of 0 counts as 0 HP.
void UpdateHpGaugeColour(SkewSprite& bar, NumberLabel& numberLabel, NumberLabel& maxLabel, int64_t hp,
                         int64_t maxHp, float threshold, const HudColour& normalColour,
                         const HudColour& warningColour, float blinkTime, bool blink);
// When either value changed: the maximum right-aligned below 10000, else
// left-aligned; the labels take the values; the gauge shows hp / maxHp
// (hidden for a maximum of 0).
void UpdateHpDisplay(int64_t hp, int64_t maxHp, NumberLabel& numberLabel, NumberLabel& maxLabel, SkewSprite& bar);
// A new level moves the label 30 px left as it gains its second digit (and
// back); the gauge shows the share of the level's experience span, hidden at
// a threshold exactly and past the last level.
void UpdateLevelDisplay(int32_t level, uint64_t exp, NumberLabel& levelLabel, SkewSprite& expBar);
void UpdateValuePair(int64_t value, int64_t maxValue, NumberLabel& label, NumberLabel& maxLabel);
// As UpdateValuePair; the gauge shows value / maxValue, hidden for a maximum of 0.
void UpdateValuePairWithBar(int64_t value, int64_t maxValue, NumberLabel& label, NumberLabel& maxLabel,
                            SkewSprite& bar);
// A partner panel's values, the same in the standard and the easy layout: HP
// with its gauge colour and blinking, power, level and experience.
void UpdatePartnerPanelValues(CActor& partner, NumberLabel& hpLabel, NumberLabel& maxHpLabel, SkewSprite& hpBar,
                              NumberLabel& powerLabel, NumberLabel& maxPowerLabel, NumberLabel& levelLabel,
                              SkewSprite& expBar);
// Sets the node's colour (its alpha untouched).
void SetNodeColour(UIObject& node, const HudColour& c);
// Sets the scale when it differs (the node marks its subtree).
void SetNodeScale(UIObject& node, float sx, float sy);
// Moves the node by (dx, dy) unless both are 0.
void MoveNodeBy(UIObject& node, float dx, float dy);
// Sets the label's value when it differs; negative values show as 0.
void SetLabelValue(NumberLabel& label, int64_t value);

}  // namespace Orrin::UI

namespace Orrin::UI {

class UISprite;
struct SpriteFrameDef;

// A skin's texture (an entry of the menu texture group, loaded at once) and
// frames into the sprite, its geometry rebuilt.
void SetSpriteSkin(UISprite& sprite, int32_t texture, const SpriteFrameDef* frames, int32_t count);
// The equipment slot icon of an item category (weapon, shield, amulet) on
// the untrimmed icon atlas; null for any other category.
const SpriteFrameDef* HudEquipSlotIcon(int32_t category);

}  // namespace Orrin::UI

#include <initializer_list>

namespace Orrin::UI {

// An untextured slanted gauge of the size, unscaled and hidden until the
// first value with a maximum above 0 shows it.
SkewSprite* MakeHudGauge(float width, float height);
// A number label on the digit atlas, value 0, its digits grouped when asked.
NumberLabel* MakeHudNumber(int32_t digitSet, int32_t maxDigits, bool grouping = false);
// Adds the nodes as the parent's children in the order given.
void AddHudChildren(UIObject& parent, std::initializer_list<UIObject*> children);
// A status frame's children: its gauges (with their beds) first, drawn
// beneath, then the rest in order, so that the numbers and captions read over
// the gauges they stand on.
void AddHudChildrenOverGauges(UIObject& parent, std::initializer_list<UIObject*> gauges,
                              std::initializer_list<UIObject*> overGauges);
// Places the node and sets its anchor.
void PlaceHudNode(UIObject& node, float x, float y, int32_t anchor);

}  // namespace Orrin::UI
