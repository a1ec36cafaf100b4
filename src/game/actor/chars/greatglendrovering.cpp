// The great angel's iron rings: two rings fly from its sides through the
// target, which takes a blow, two of ten conditions and a curse on what it
// wears (on its amulet alone while an Apotropaic orb offers it).
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>

#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorvoice.h"
#include "game/actor/chars/greatglendrove.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Builds one timed show around the moment the rings reach the target, which depends on the
// distance. The camera, the rings, their trails and the flashes are laid out from that moment, and
// the blow, the conditions and the curse all fall together a little after it. The conditions are
// drawn while the show is built; the equipment is looked at only when the queued curse call runs.
// Effects that cannot be created are left out without touching the blow.
constexpr const char* kRingKey = "const_g_pszGodGlendroveIronRing";
constexpr const char* kAmuletShakesKey = "const_g_pszItemCurseMessage_3";
constexpr const char* kAmuletTurnedKey = "const_g_pszItemCurseMessage_4";
constexpr const char* kBlessingLostKey = "const_g_pszItemCurseMessage_2";
constexpr const char* kCursedKey = "const_g_pszItemFlagMessage_0";
// Before shuffling.
constexpr eConditionType kRingConditions[] = {
    eConditionType::Weaken,     eConditionType::Soften, eConditionType::Slow,      eConditionType::Bind,
    eConditionType::Melancholic, eConditionType::Freeze, eConditionType::Poisoning, eConditionType::Neurotoxin,
    eConditionType::Confusion,  eConditionType::Curse,
};
constexpr float kFlightStart = 1.0666666f;
constexpr float kRingTilt = 0.49741882f;
constexpr int kRingLayer = 3;
// Out of 100: the share of worn items a curse passes by.
constexpr uint32_t kSparedPercent = 80;

int Set(eAnim set) { return static_cast<int>(set); }

// Null when there is no object manager or it makes no effect; callers then skip the commands for
// that piece.
CEffect* MakeRingEffect(eEffectType type, float scale, float rotation, FloatPoint at) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->centre_ = {0.5f, 0.5f};
  effect->scaling_ = {scale, scale};
  effect->rotation_ = rotation;
  effect->drawLayer_ = kRingLayer;
  effect->pixelPos_ = at;
  return effect;
}

FloatPoint Plus(FloatPoint a, FloatPoint b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// The rings leave at kFlightStart and cover 1500 pixels a second. At 300 pixels the impact comes
// at about 1.27 s; at 0 it comes at the launch.
float GodGlendroveIronRing::ImpactAt(float d) { return d * 0.0006666667f + kFlightStart; }

void GodGlendroveIronRing::Execute() {
  CActor* angel = AsActor(user_);
  CActor* target = AsActor(target_);
  if (angel == nullptr || target == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  // The constant table is copied so it can be shuffled; taking the first entries afterwards gives
  // two different conditions.
  int32_t pool[std::size(kRingConditions)];
  for (size_t i = 0; i < std::size(kRingConditions); ++i) pool[i] = static_cast<int32_t>(kRingConditions[i]);
  ShuffleValues(pool, static_cast<int>(std::size(pool)));
  PushLogMessage(FormatConstText(kRingKey, {angel->GetLogName()}), 0, 0.0f);
  const FloatPoint u = angel->pixelPos_;
  const FloatPoint p = target->pixelPos_;
  const float dx0 = p.x - u.x;
  const float dy0 = p.y - u.y;
  const float d = std::hypot(dx0, dy0);
  // When angel and target share a spot the division is skipped, and the direction stays
  // practically zero.
  const FloatPoint dir = d < 0.00001f ? FloatPoint{dx0, dy0} : FloatPoint{dx0 / d, dy0 / d};
  // Impact, end of the slow pass through the target, and end of the flight: at 300 pixels about
  // 1.27, 1.87 and 2.13 s.
  const float t1 = ImpactAt(d);
  const float t2 = t1 + 0.6f;
  const float t3 = t1 + 0.8666667f;
  // The camera to the angel, along the rings to the target, and back.
  PushGlendroveLook(seq, u);
  seq.Emplace<CCmdMoveCamera>(nullptr, u, p, kFlightStart, t1, 1);
  PushGlendroveLookBack(seq, map_, p, t3);
  const int face = Set(eAnim::GreatGlendroveAngel_Attack_Face);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), 0.5f);
  PushPlayAnimation(seq, face, 0.5f, nullptr);
  // Slides the face set against the camera over the same span, so it stays over the angel while
  // the view travels. For a target 300 pixels to the right it ends at x -300.
  seq.Emplace<CCmdMoveAnimation>(static_cast<unsigned>(face), FloatPoint{}, FloatPoint{u.x - p.x, u.y - p.y},
                                 kFlightStart, t1, 1);
  PushStopScreenAnimation(seq, face, t3);
  // Starts a moment before the face set stops, so the body does not blink out.
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), t3 - 0.016f, angel);
  constexpr int kAlwaysPercent = 100;  // the shout's chance
  PushCall(MakeDelegator(&angel->voice_, &CActorVoice::PlaySystemVoice, static_cast<int>(eVoiceGroup::Barrage),
                         kAlwaysPercent),
           0.5f);
  for (const float side : {-1.0f, 1.0f}) {
    const float tilt = -side * kRingTilt;
    const FloatPoint s{u.x + side * 35.0f, u.y - 123.75f};
    const FloatPoint k{u.x + side * 200.0f, u.y - 204.0f};
    // The rings pass 123 pixels to either side of the target. The impact point lies 80 pixels
    // short of it along the flight, q 40 past it and r 800 further on.
    const FloatPoint pp{p.x + side * 123.0f - dir.x * 80.0f, p.y - 71.0f - dir.y * 80.0f};
    const FloatPoint q = Plus(pp, {dir.x * 120.0f, dir.y * 120.0f});
    const FloatPoint r = Plus(q, {dir.x * 800.0f, dir.y * 800.0f});
    // Two fainter copies follow the ring's path, setting out about 0.03 and 0.07 s after it; the
    // later one is the fainter.
    for (const auto& [alpha, from, to] : {std::tuple{115, 1.1333333f, t1 + 0.0333333f}, std::tuple{185, 1.1f, t1}}) {
      if (CEffect* trail = MakeRingEffect(eEffectType::GreatGlendroveAngel_Tetunowa_Object, 1.5f, tilt, k)) {
        trail->alpha_ = static_cast<uint8_t>(alpha);
        seq.Emplace<CCmdPlayEffect>(trail, false, from, to);
        seq.Emplace<CCmdMoveLocation>(trail, k, pp, from, to, 0);
      }
    }
    if (CEffect* ring = MakeRingEffect(eEffectType::GreatGlendroveAngel_Tetunowa_Object, 1.0f, tilt, s)) {
      seq.Emplace<CCmdPlayEffect>(ring, false, 0.5f, 2.1333333f);
      // The ring rises to k, waits there until the launch and flies to the target. It then crawls
      // 120 pixels in 0.6 s and shoots off 800 pixels in under 0.3 s.
      seq.Emplace<CCmdMoveLocation>(ring, s, k, 0.5f, 0.6666667f, 0);
      seq.Emplace<CCmdMoveLocation>(ring, k, pp, kFlightStart, t1, 0);
      seq.Emplace<CCmdMoveLocation>(ring, pp, q, t1, t2, 0);
      seq.Emplace<CCmdMoveLocation>(ring, q, r, t2, t3, 0);
    }
    if (CEffect* flash = MakeRingEffect(eEffectType::GreatGlendroveAngel_Tetunowa_Hit, 4.5f, tilt, pp)) {
      flash->centre_ = {0.625f, 0.515625f};
      seq.Emplace<CCmdPlayEffect>(flash, false, t1, t1 + 0.7f);
      // The flash moves with the ring through the slow pass, then fades out in 0.1 s.
      seq.Emplace<CCmdMoveLocation>(flash, pp, q, t1, t2, 0);
      seq.Emplace<CCmdSetAlpha>(flash, 255, 0, t2, t1 + 0.7f);
    }
  }
  if (CEffect* spark = MakeRingEffect(eEffectType::GreatGlendroveAngel_Tetunowa_Spark, 3.0f, 0.0f, {p.x, p.y - 65.0f})) {
    seq.Emplace<CCmdPlayEffect>(spark, false, t1, t1 + 0.7f);
    seq.Emplace<CCmdSetAlpha>(spark, 255, 0, t2, t1 + 0.7f);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0155), 0.5f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0239), t1);
  PushNotifyPlayerStruck(target, 0.0f);
  target->PlayStandAnim(target->facing_);
  // The damage falls at the end of the slow pass, but the struck motion and cry start at the
  // impact. Without damage there is neither.
  if (seq.PushMethodDamage(angel, target, this, t2, false, true) > 0) {
    seq.Emplace<CCmdDamageAnim>(target, false, t1);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t1);
    seq.Emplace<CCmdIdleAnim>(target, t3, true);
  }
  // Pushed whether or not the blow did damage. Curse alone is given a length, 6 turns; the others
  // pass -1.
  for (int i = 0; i < kConditions; ++i) {
    const int type = pool[i];
    const int16_t turns = type == static_cast<int>(eConditionType::Curse) ? kCurseTurns : int16_t{-1};
    seq.PushApplyCondition(angel, target, eAttackType::Skill, GetSkillId(), type, turns, t2, false, false, false,
                           false);
  }
  PushCall(MakeDelegator(this, &GodGlendroveIronRing::CurseEquipment, target), t2);
}

void GodGlendroveIronRing::CurseEquipment(CActor* target) {
  if (target == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  // An amulet that takes the curse shields the weapon and the shield, even when the draw then
  // leaves it unturned.
  if (IItemImpl* amulet = AmuletTakingCurse(*target)) {
    log.AddMessage(FormatConstText(kAmuletShakesKey, {amulet->GetLogName()}));
    if (!DrawAmuletTurns()) return;
    // The name is copied first, because the amulet may no longer be there to ask once it has
    // turned.
    const std::string oldName = amulet->GetLogName();
    if (IItemImpl* turned = TurnWornAmulet(*target, *amulet, CDungeonItemManager::GetInstance())) {
      log.AddMessage(FormatConstText(kAmuletTurnedKey, {oldName, turned->GetLogName()}));
    }
    return;
  }
  // A ward stops only the curse; a blessing can still be lost below.
  const bool warded = WardedFromCurses(*target);
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield, eEquipSlot::Amulet}) {
    IItemImpl* item = target->GetEquipment(slot);
    if (item == nullptr) continue;
    // Each filled slot draws for itself: remainders 0 to 79 spare the item, 80 to 99 do not, so
    // one in five is touched. An empty slot uses no draw.
    if (GameRandom::Instance().nextUInt32() % 100 < kSparedPercent) continue;
    if (item->HasFlags(ItemStateFlags::Blessed)) {
      // Cleared before the curse is set, so an item does not leave here with both flags; one that
      // loses the blessing and takes the curse logs both lines.
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Blessed);
      log.AddMessage(FormatConstText(kBlessingLostKey, {item->GetLogName()}));
    }
    // Already cursed, never curseable or guarded by its own ResistCurse orb: the blessing alone goes.
    if (warded || !CurseMayTake(*item)) continue;
    item->flags_ |= ItemStateFlags::Cursed;
    log.AddMessage(FormatConstText(kCursedKey, {item->GetLogName()}));
  }
}
