/*
 * Draws a wheel of barrage icons with the selected barrage's name, cost, affordable uses and
 * power. Build creates the nodes, and Start places them for the slot selected at that moment, so
 * Build has to run first. Update then writes the numbers again on each call, while StartRotation
 * turns the wheel after a slot change and OnEvent swaps the art when the actor changes. They all
 * read the selection from the shared HudState through SelectedSlot and keep no copy of it, so a
 * caller must change the game data before asking for a turn.
 */
#include "game/ui/hud/bullethellframe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/hudart.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;
constexpr int kBarrageNameFont = 1;
constexpr int32_t kBarrageNameSpacing = 3;
// The costs named without a player on the floor: the behaviours' base costs.
constexpr uint32_t kStandInBarrageCosts[BulletHellFrame::kSlotCount] = {1, 3, 5, 10};
// Slot i's icon stands this far from the wheel's centre.
constexpr float kIconOffsets[BulletHellFrame::kSlotCount][2] = {{28, 0}, {0, -28}, {-28, 0}, {0, 28}};

// The number beside each list must equal the list's length, because Build and OnEvent hand it on
// as the count of frames to read. The third piece joins the list just when the art has an index
// for it.
HudBulletSkin MakeBulletHellSkin(const HudSkinArt& art, HudSkinStore& store) {
  const SpriteFrameDef frame = {&art.Piece(eHudPiece::ShotRevolverFrame), 5, -5, 0};
  const SpriteFrameDef wheel = {&art.Piece(eHudPiece::ShotRevolver), -30, 9, 0};
  if (art.PieceIndex(eHudPiece::Extended) >= 0) {
    const SpriteFrameDef extended = {&art.Piece(eHudPiece::Extended), 135, -48, 0};
    return {store.Frames({frame, wheel, extended}), 3, art.texture, art.rects, art.iconBase, art.rectCount};
  }
  return {store.Frames({frame, wheel}), 2, art.texture, art.rects, art.iconBase, art.rectCount};
}

const SpriteFrameDef kShotGaugeOverlay{&kHudArtShotGaugeEffect, 60, 6.5f, 0};

// The remainder of a negative number is negative in C++, hence the second step: slot -1 gives -1,
// then 3, and stays 3, while slot 4 gives 0.
int32_t Wrapped(int32_t slot) { return ((slot % BulletHellFrame::kSlotCount) + BulletHellFrame::kSlotCount) % BulletHellFrame::kSlotCount; }

// Play comes last, so the caller must have filled in the tween's start and end values before
// calling this.
void StartTween(ITween& tween, float delay) {
  tween.duration = BulletHellFrame::kTurnTime;
  tween.delay = delay;
  tween.easing = EaseLinear;
  tween.loopMode = LoopOnce;
  tween.Play();
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references and skin
// pointers taken from it can be kept.
const HudSkinTable<HudBulletSkin>& BulletHellSkins() {
  static const HudSkinTable<HudBulletSkin> table(HudSkinDomains::WithForm, MakeBulletHellSkin);
  return table;
}

void RefreshBarrageNumbers(NumberLabel* costNumber, NumberLabel& usesNumber, NumberLabel* powerNumber,
                           SkewSprite& powerGauge, CActor* player, const HudState& state) {
  if (player == nullptr || state.game == nullptr) return;
  const uint32_t power = state.game->BarrageStock();
  // The kind is reduced to a slot from 0 to 3 in the same way as in SelectedSlot, so the cost
  // belongs to the icon shown as selected.
  const uint32_t cost = player->BarrageSlotCost(player->GetBehaviour(), state.game->barrageKind % BulletHellFrame::kSlotCount);
  if (costNumber != nullptr) costNumber->SetValue(cost);
  // Whole uses are shown: a power of 37 at a cost of 5 gives 7. A cost of zero takes the fixed
  // figure instead, which also avoids dividing by zero.
  usesNumber.SetValue(cost == 0 ? BulletHellFrame::kFreeUses : power / cost);
  if (powerNumber != nullptr) powerNumber->SetValue(power);
  const int maxBarrage = player->GetMaxBarrage();
  // The bar is scaled by the filled share, so 50 of 200 gives a quarter of its width. A maximum of
  // zero has no share to show and would be a division by zero, so the bar is hidden instead.
  if (maxBarrage > 0) {
    powerGauge.Show();
    SetNodeScale(powerGauge, static_cast<float>(power) / static_cast<float>(maxBarrage), 1.0f);
  } else {
    powerGauge.Hide();
  }
}

BulletHellFrame::BulletHellFrame(const HudState* state) : UIObject(0, true), state_(state) {}

int32_t BulletHellFrame::SelectedSlot() const {
  return state_ != nullptr && state_->game != nullptr ? state_->game->barrageKind % kSlotCount : 0;
}

void BulletHellFrame::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  // Before the first actor change: the main character's default skin; its
  // frame and barrage icons are cut from its own atlas.
  const HudBulletSkin* fallback = BulletHellSkins().Find(HudCharacter::Talvo, {});
  const ScopedUITexture skin(kMenuTextureGroup, fallback->texture, kAtlasLoadFlags);
  UITextureHandle backgroundHandle = skin.Share();
  background_ = new UISprite(0, backgroundHandle, fallback->frames, static_cast<size_t>(fallback->count));
  // The wheel only turns the icons; its picture is part of the frame.
  UITextureHandle noTexture;
  wheel_ = new UISprite(0, noTexture);
  UITextureHandle overlayHandle = common.Share();
  overlay_ = new UISprite(0, overlayHandle, kShotGaugeOverlay);
  // Counting down makes icon i the wheel's i-th child, since a newly added child goes in front of
  // the earlier ones.
  for (int32_t i = kSlotCount - 1; i >= 0; --i) {
    UITextureHandle iconHandle = skin.Share();
    // The -1 stands for no alternate icon, the same value OnEvent passes when there is no player.
    const SpriteFrameDef icon{&fallback->IconRect(i, -1), 0, 0, 0};
    auto* sprite = new UISprite(0, iconHandle, icon);
    sprite->SetAnchor(AnchorCentreMiddle);
    slotIcons_[static_cast<size_t>(i)] = sprite;
    wheel_->AddChild(sprite);
  }
  nameLabel_ = new TextLabel(0, UIServices::getInstance().Font(kBarrageNameFont), kBarrageNameSpacing, 0, 0, false, false);
  nameLabel_->SetAnchor(AnchorLeft);
  usesNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 3);
  powerNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 3);
  costNumber_ = MakeHudNumber(NumberLabel::kDigitsMedium, 3);
  powerGauge_ = MakeHudGauge(147.0f, 6.0f);
  powerGauge_->SetColor(kHudPowerGaugeColour.r, kHudPowerGaugeColour.g, kHudPowerGaugeColour.b);
  AddHudChildren(*background_, {costNumber_, wheel_, nameLabel_, usesNumber_, powerNumber_, overlay_, powerGauge_});
  // The background is the one direct child of this object. The other parts hang below it, and the
  // icons hang below the wheel.
  AddChild(background_);
}

void BulletHellFrame::Start() {
  wheel_->SetPosition(10, 50);
  PlaceHudNode(*nameLabel_, 67, 31, AnchorLeft);
  PlaceHudNode(*usesNumber_, 182, 58, AnchorRight);
  PlaceHudNode(*powerNumber_, 210, 0, AnchorRight);
  PlaceHudNode(*costNumber_, 104, 58, AnchorCentre);
  powerGauge_->SetPosition(64, 26);
  const int32_t s = SelectedSlot();
  const float angle = static_cast<float>(s) * kQuarterTurn;
  // Turning the wheel by s quarters brings slot s to the place of slot 0. For slot 1 the offset
  // (0, -28) turns onto (28, 0).
  wheel_->SetRotation(angle);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    UISprite& icon = *slotIcons_[static_cast<size_t>(i)];
    icon.SetPosition(kIconOffsets[i][0], kIconOffsets[i][1]);
    // A child turns with its parent, so the opposite angle keeps the picture upright wherever the
    // wheel has carried it.
    icon.SetRotation(-angle);
    const float scale = i == s ? kSelectedScale : kOtherScale;
    icon.SetScale(scale, scale);
  }
  RefreshBarrageName();
}

void BulletHellFrame::Update(float /*frameTime*/) {
  if (state_ == nullptr) return;
  RefreshBarrageNumbers(costNumber_, *usesNumber_, powerNumber_, *powerGauge_, state_->Player(), *state_);
}

void BulletHellFrame::RefreshBarrageName() {
  const int32_t s = SelectedSlot();
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  // This cost stands when there is no player. Otherwise it is replaced by the player's own cost
  // for the slot.
  uint32_t cost = kStandInBarrageCosts[s];
  if (player != nullptr) {
    nameLabel_->SetText(player->GetBarrageName(s));
    cost = player->BarrageSlotCost(player->GetBehaviour(), s);
  } else {
    const int32_t type = state_ != nullptr && state_->game != nullptr ? state_->game->PlayerCharacter() : 0;
    // Names are numbered in blocks of four per character type, so type 2 with slot 3 reads entry
    // 11.
    const std::string key = "const_g_pszBarrageName_" + std::to_string(4 * type + s);
    nameLabel_->SetText(GetConstText(key.c_str()));
  }
  costNumber_->SetValue(cost);
}

// The selection must already have moved: s is the slot just reached and p the one just left. Going
// up to slot 0 makes p Wrapped(-1), which is 3. A direction other than 1 counts as down.
void BulletHellFrame::StartRotation(int32_t direction, bool instant) {
  // Ending the previous turn first makes the angle read below a settled one. Without this a second
  // quick step would start in the middle of a turn, and the wheel would come to rest between two
  // slots.
  wheel_->RotationTween().Finish();
  const float d = direction == 1 ? kQuarterTurn : -kQuarterTurn;
  const int32_t s = SelectedSlot();
  const int32_t p = Wrapped(direction == 1 ? s - 1 : s + 1);
  wheel_->RefreshWorldTransform();
  TweenRotation& turn = wheel_->RotationTween();
  turn.from = wheel_->GetLocalRotation();
  turn.to = turn.from + d;
  StartTween(turn, 0.0f);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    UISprite& icon = *slotIcons_[static_cast<size_t>(i)];
    // An icon still turning from the last step ends upright first.
    icon.RotationTween().Finish();
    TweenRotation& upright = icon.RotationTween();
    upright.from = icon.GetLocalRotation();
    // The icon turns back by the same angle over the same time as the wheel turns forward, so it
    // looks upright during the turn and not just at its end.
    upright.to = upright.from - d;
    StartTween(upright, 0.0f);
    // Two icons change size: the new one grows from 0.7 to 1.15 and the old one shrinks the other
    // way. The other two stay at the small scale.
    if (i == s || i == p) {
      TweenScale& grow = icon.ScaleTween();
      const float from = i == s ? kOtherScale : kSelectedScale;
      const float to = i == s ? kSelectedScale : kOtherScale;
      grow.fromX = grow.fromY = from;
      grow.toX = grow.toY = to;
      StartTween(grow, kGrowDelay);
    }
  }
  RefreshBarrageName();
  // The instant case still starts the tweens above and then finishes them, so both cases reach the
  // same end state through one set of values.
  if (!instant) return;
  wheel_->RotationTween().Finish();
  for (UISprite* icon : slotIcons_) {
    icon->RotationTween().Finish();
    icon->ScaleTween().Finish();
  }
  if (state_ != nullptr) {
    // The numbers are brought up to date here so that they match the new slot without waiting for
    // the next Update.
    RefreshBarrageNumbers(costNumber_, *usesNumber_, powerNumber_, *powerGauge_, state_->Player(), *state_);
  }
}

bool BulletHellFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  // The type id has to be checked before the cast below, which does no check of its own.
  if (event->GetTypeId() != EvtChangeActor::kTypeId) return false;
  const int32_t type = static_cast<const EvtChangeActor&>(*event).actorType;
  CActor* player = state_ != nullptr ? state_->Player() : nullptr;
  // A character with no matching skin leaves the previous art in place. The name is still
  // refreshed afterwards, because it depends on the character and not on the skin.
  if (const HudBulletSkin* skin = BulletHellSkins().Find(type, CurrentHudSkinQuery(player))) {
    SetSpriteSkin(*background_, skin->texture, skin->frames, skin->count);
    for (int32_t i = 0; i < kSlotCount; ++i) {
      const int32_t alt = player != nullptr ? player->GetAltAnimIndex(i) : -1;
      const SpriteFrameDef icon{&skin->IconRect(i, alt), 0, 0, 0};
      SetSpriteSkin(*slotIcons_[static_cast<size_t>(i)], skin->texture, &icon, 1);
    }
  }
  RefreshBarrageName();
  return false;
}

}  // namespace Orrin::UI
