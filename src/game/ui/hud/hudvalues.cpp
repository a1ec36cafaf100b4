/*
 * Turns raw game values into what the status frames show: numbers, gauge lengths, colours and
 * blinking. The update routines are meant to be called repeatedly and keep no record of their own;
 * the labels' values and anchors and the gauge's colour tween tell them what is already on screen.
 * A partner's values pass through UpdatePartnerPanelValues, which runs the HP, power, level and
 * colour routines in turn. The remaining helpers build, skin, place and order the nodes that those
 * routines later change.
 */
#include "game/ui/hud/hudvalues.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/item/item.h"
#include "game/art/characterportraits.h"
#include "game/title/charactervariant.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// The colour tween stopped where it started.
void StopColourBlinkAtStart(ITween& tween) {
  // An idle tween is left alone, so calling this on each update while HP is normal does no
  // rewinding.
  if (!tween.playing) return;
  tween.Seek(0.0f);
  tween.playing = false;
}

void StartColourBlink(TweenColor& tween, const HudColour& from, const HudColour& to, float time, bool blink) {
  tween.fromR = from.r;
  tween.fromG = from.g;
  tween.fromB = from.b;
  tween.toR = to.r;
  tween.toG = to.g;
  tween.toB = to.b;
  tween.duration = time;
  tween.delay = 0.0f;
  // The easing and the loop mode belong together: a step with a plain repeat gives the hard
  // switch, a linear run with ping-pong the pulse that returns the way it came.
  tween.easing = blink ? EaseStep : EaseLinear;
  tween.loopMode = blink ? LoopRepeat : LoopPingPong;
  tween.Play();
}

// hp / maxHp, with 0 for an empty maximum.
float Share(int64_t value, int64_t maxValue) {
  // Both sides become float before the division, since an integer division would give 0 for any
  // value below the maximum: 50 of 200 gives 0.25. A negative value gives a negative share, which
  // the HP colouring treats like 0.
  return maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0.0f;
}

// Compares with what the label would really show: for -5 that is 0, so a label already at 0 does
// not count as changed. The clamp must match the one in SetLabelValue, or a negative value would
// look changed on every call.
bool Differs(const NumberLabel& label, int64_t value) {
  return label.GetValue() != static_cast<uint64_t>(std::max<int64_t>(value, 0));
}

// The gauge shows the share, or hides for an empty maximum.
void ShowShare(SkewSprite& bar, int64_t value, int64_t maxValue) {
  if (maxValue <= 0) {
    bar.Hide();
    return;
  }
  bar.Show();
  SetNodeScale(bar, Share(value, maxValue), 1.0f);
}

}  // namespace

void SetNodeColour(UIObject& node, const HudColour& c) { node.SetColor(c.r, c.g, c.b); }

// The variant index picks the entry directly, so it must lie in 0 to 3, the range of
// kHudGaugeColours.
HudColour HudHpGaugeColour(int32_t actorType, int32_t form) {
  return kHudGaugeColours[GetCharacterVariantIndex(actorType, form)];
}

void SetLabelValue(NumberLabel& label, int64_t value) {
  label.SetValue(static_cast<uint64_t>(std::max<int64_t>(value, 0)));
}

// Works from the share, not from a change of value, so it can run on every update. With a
// threshold of 0.25, 30 of 120 HP is exactly 0.25 and blinks, while 31 of 120 is about 0.258 and
// shows the normal colours.
void UpdateHpGaugeColour(SkewSprite& bar, NumberLabel& numberLabel, NumberLabel& maxLabel, int64_t hp,
                         int64_t maxHp, float threshold, const HudColour& normalColour,
                         const HudColour& warningColour, float blinkTime, bool blink) {
  const float ratio = Share(hp, maxHp);
  if (ratio <= 0.0f) {
    // The bar's tween answers for all three, because this routine starts and stops them together.
    if (bar.ColorTween().playing) {
      StopColourBlinkAtStart(bar.ColorTween());
      StopColourBlinkAtStart(numberLabel.ColorTween());
      StopColourBlinkAtStart(maxLabel.ColorTween());
    }
    // Grey goes on after the tweens have stopped, so that the rewind to their starting colour
    // cannot replace it.
    SetNodeColour(numberLabel, kHudDeadGrey);
    SetNodeColour(maxLabel, kHudDeadGrey);
    return;
  }
  if (ratio <= threshold) {
    // Blinking that is already running keeps its phase; setting it up again on each call would
    // disturb it. The colours passed while it runs therefore take effect only at the next start.
    if (bar.ColorTween().playing) return;
    StartColourBlink(bar.ColorTween(), normalColour, warningColour, blinkTime, blink);
    StartColourBlink(numberLabel.ColorTween(), kHudWhite, warningColour, blinkTime, blink);
    StartColourBlink(maxLabel.ColorTween(), kHudWhite, warningColour, blinkTime, blink);
    return;
  }
  // The tweens stop before the plain colours are set, so that these are what remains on screen.
  StopColourBlinkAtStart(bar.ColorTween());
  StopColourBlinkAtStart(numberLabel.ColorTween());
  StopColourBlinkAtStart(maxLabel.ColorTween());
  SetNodeColour(bar, normalColour);
  SetNodeColour(numberLabel, kHudWhite);
  SetNodeColour(maxLabel, kHudWhite);
}

void UpdateHpDisplay(int64_t hp, int64_t maxHp, NumberLabel& numberLabel, NumberLabel& maxLabel, SkewSprite& bar) {
  // The labels stand in for the last values seen: if both already show the new ones, the gauge is
  // taken to be right as well. Code that sets these labels elsewhere must therefore update the
  // gauge too.
  if (!Differs(numberLabel, hp) && !Differs(maxLabel, maxHp)) return;
  // The anchor flips between 9999 (right) and 10000 (left). PartnerStatusFrame::Update reads it
  // afterwards to choose the label's x position.
  maxLabel.SetAnchor(maxHp < static_cast<int64_t>(kHudWideMaxHp) ? UIObject::AnchorRight : UIObject::AnchorLeft);
  SetLabelValue(numberLabel, hp);
  SetLabelValue(maxLabel, maxHp);
  ShowShare(bar, hp, maxHp);
}

void UpdateLevelDisplay(int32_t level, uint64_t exp, NumberLabel& levelLabel, SkewSprite& expBar) {
  if (Differs(levelLabel, level)) {
    // The anchor also records whether the shift has been made. Going from 9 to 10 moves the label
    // by -30 and makes it left-anchored; going from 10 to 11 finds it left-anchored and moves
    // nothing. The label has to start right-anchored at its one-digit position for this to work
    // out.
    if (level >= 10 && levelLabel.GetAnchor() == UIObject::AnchorRight) {
      MoveNodeBy(levelLabel, -kHudLevelShift, 0.0f);
      levelLabel.SetAnchor(UIObject::AnchorLeft);
    } else if (level <= 9 && levelLabel.GetAnchor() == UIObject::AnchorLeft) {
      MoveNodeBy(levelLabel, kHudLevelShift, 0.0f);
      levelLabel.SetAnchor(UIObject::AnchorRight);
    }
    SetLabelValue(levelLabel, level);
  }
  // The gauge is worked out on every call, since experience grows without a change of level.
  const uint32_t at = static_cast<uint32_t>(std::max(level, 0));
  const uint64_t low = ExpForLevel(at);
  const uint64_t high = ExpForLevel(at + 1);
  // Strict bounds on both sides keep the unsigned subtractions from wrapping and the divisor above
  // 0. If a level spans 100 to 300, 150 experience gives 50 / 200, a gauge at a quarter of its
  // length.
  if (low < exp && exp < high) {
    expBar.Show();
    SetNodeScale(expBar, static_cast<float>(static_cast<double>(exp - low) / static_cast<double>(high - low)), 1.0f);
  } else {
    expBar.Hide();
  }
}

void UpdateValuePair(int64_t value, int64_t maxValue, NumberLabel& label, NumberLabel& maxLabel) {
  if (!Differs(label, value) && !Differs(maxLabel, maxValue)) return;
  SetLabelValue(label, value);
  SetLabelValue(maxLabel, maxValue);
}

void UpdateValuePairWithBar(int64_t value, int64_t maxValue, NumberLabel& label, NumberLabel& maxLabel,
                            SkewSprite& bar) {
  // As with HP, the gauge is rescaled only together with a changed number.
  if (!Differs(label, value) && !Differs(maxLabel, maxValue)) return;
  SetLabelValue(label, value);
  SetLabelValue(maxLabel, maxValue);
  ShowShare(bar, value, maxValue);
}

void SetNodeScale(UIObject& node, float sx, float sy) { node.SetScale(sx, sy); }

void MoveNodeBy(UIObject& node, float dx, float dy) {
  if (dx == 0.0f && dy == 0.0f) return;
  node.SetPosition(node.GetLocalX() + dx, node.GetLocalY() + dy);
}

}  // namespace Orrin::UI

namespace Orrin::UI {

void SetSpriteSkin(UISprite& sprite, int32_t texture, const SpriteFrameDef* frames, int32_t count) {
  const ScopedUITexture request(kMenuTextureGroup, texture, HudArt::kSkinLoadFlags);
  sprite.SetTexture(request.get());
  // The old frames must go before the new ones are added, and the geometry is rebuilt last because
  // it is made from the finished list.
  sprite.frames_.clear();
  for (int32_t i = 0; i < count; ++i) sprite.frames_.push_back(SpriteFrame::From(frames[i]));
  sprite.BuildGeometry();
}

const SpriteFrameDef* HudEquipSlotIcon(int32_t category) {
  switch (static_cast<eItemCategory>(category)) {
    case eItemCategory::Weapon: return &HudArt::kEquipWeaponIcon;
    case eItemCategory::Shield: return &HudArt::kEquipArmorIcon;
    case eItemCategory::Amulet: return &HudArt::kEquipSealIcon;
    default: return nullptr;
  }
}

}  // namespace Orrin::UI

namespace Orrin::UI {

SkewSprite* MakeHudGauge(float width, float height) {
  // With an empty texture handle the gauge is a plain quad, coloured through its node colour. The
  // frame holds its full size, and later updates shorten it through the x scale alone.
  UITextureHandle none;
  auto* gauge = new SkewSprite(0, none, kHudGaugeSkew);
  gauge->frames_.push_back(SpriteFrame{0.0f, 0.0f, width, height, 0.0f, 0.0f, 0});
  // Hidden until a value shows it: the routines skip values the labels
  // already show, and new labels show 0, so a 0 / 0 from the first frame on
  // must find the gauge hidden already.
  gauge->Hide();
  return gauge;
}

NumberLabel* MakeHudNumber(int32_t digitSet, int32_t maxDigits, bool grouping) {
  const ScopedUITexture digits(kMenuTextureGroup, kNumberDigitsTexture, kAtlasLoadFlags);
  UITextureHandle handle = digits.Share();
  return new NumberLabel(0, handle, digitSet, maxDigits, grouping);
}

void AddHudChildren(UIObject& parent, std::initializer_list<UIObject*> children) {
  // AddChild puts a child first: add from the last.
  for (auto it = children.end(); it != children.begin();) parent.AddChild(*--it);
}

void AddHudChildrenOverGauges(UIObject& parent, std::initializer_list<UIObject*> gauges,
                              std::initializer_list<UIObject*> overGauges) {
  // Since each added child goes to the front, the group added last ends up first: gauges {g1, g2}
  // and others {n1, n2} give g1, g2, n1, n2.
  AddHudChildren(parent, overGauges);
  for (auto it = gauges.end(); it != gauges.begin();) parent.AddChild(*--it);
}

void PlaceHudNode(UIObject& node, float x, float y, int32_t anchor) {
  node.SetPosition(x, y);
  node.SetAnchor(anchor);
}

void UpdatePartnerPanelValues(CActor& partner, NumberLabel& hpLabel, NumberLabel& maxHpLabel, SkewSprite& hpBar,
                              NumberLabel& powerLabel, NumberLabel& maxPowerLabel, NumberLabel& levelLabel,
                              SkewSprite& expBar) {
  UpdateHpDisplay(partner.hp_, partner.maxHp_, hpLabel, maxHpLabel, hpBar);
  UpdateValuePair(partner.effPower_, partner.effMaxPower_, powerLabel, maxPowerLabel);
  UpdateLevelDisplay(partner.level_, partner.exp_, levelLabel, expBar);
  // Runs even when the numbers did not change, because the partner's form, and with it the gauge
  // colour, can change while HP stays the same.
  UpdateHpGaugeColour(hpBar, hpLabel, maxHpLabel, partner.hp_, partner.maxHp_, kLowHealthRatio,
                      HudHpGaugeColour(partner.actorType_, HudActorForm(&partner)), kHudWarningRed, kHudBlinkTime,
                      true);
}

}  // namespace Orrin::UI
