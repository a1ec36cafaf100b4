// Tirnessa's coloured feathers: one shot along the facing line to the first
// live actor, its colour drawn per shot; the colour gives the power, the
// flight's picture and what a hit adds.
#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
#include "game/actor/damagepopup.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Fires one feather per use: it traces the facing line, draws a colour, sets power and damage
// formula from it, and then applies damage and the colour's extra effect. The hidden path does
// this at once, while the shown path queues it for the moment the projectile arrives. Both have
// their own switch over the colours, and the two must be kept in step. GainPower and
// DispelCondition serve both, called directly or as deferred calls.
constexpr std::array<float, PrismFeather::kColours> kFeatherColourPower = {1.25f, 0.75f, 0.75f, 0.5f,
                                                                           0.5f,  0.75f, 3.0f};
// The colours with more than the damage.
constexpr int kFeatherPowerColour = 1;
constexpr int kFeatherDispelColour = 2;
constexpr int kFeatherDrainColour = 3;
// This colour keeps the Skill formula's result but delivers it as fixed damage, so it has no case
// in the switches after the hit.
constexpr int kFeatherSureColour = 4;
constexpr int kFeatherSoftenColour = 5;
constexpr uint32_t kFeatherColourDraws = 20;
// Of 20 equally wide remainders, 0 to 13 give colour 0 (70 %), and 14 to 19 give one each of
// colours 1 to 6 (5 % apiece).
constexpr uint32_t kFeatherFirstOtherDraw = 14;  // draws below are colour 0
constexpr uint32_t kFeatherPowerGain = 5;
constexpr float kFeatherShotFromAt = 0.15f;
constexpr float kFeatherHitIdle = 0.3f;
constexpr float kFeatherShotLift = 15.0f;

// The user's tenth of the damage dealt, at least 1.
int32_t FeatherDrainOf(int damage) { return damage / 10 > 0 ? damage / 10 : 1; }

}  // namespace

int PrismFeather::ColourOf(uint32_t draw) {
  // For example, a draw of 57 leaves 17, which becomes 17 - 13 = colour 4; a draw of 33 leaves 13
  // and stays colour 0.
  const uint32_t r = draw % kFeatherColourDraws;
  return r >= kFeatherFirstOtherDraw ? static_cast<int>(r - (kFeatherFirstOtherDraw - 1)) : 0;
}

float PrismFeather::PowerOf(int colour) {
  // A colour outside 0 to 6 gets the power of colour 0 rather than reading past the table.
  return colour >= 0 && colour < kColours ? kFeatherColourPower[static_cast<size_t>(colour)] : kFeatherColourPower[0];
}

// Turning here is what aims the shot, since Execute follows the user's facing and not target_.
// Without a chosen target the facing stays and the shot goes straight ahead.
bool PrismFeather::CanExecute() {
  if (target_ != nullptr && AsActor(user_) != nullptr) TurnToward(user_, target_);
  return true;
}

bool PrismFeather::IsVisible() const { return IsSeenCell(user_); }

void PrismFeather::Execute() {
  CActor* user = AsActor(user_);
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  if (user == nullptr || floor == nullptr) return;
  map_ = floor;
  const bool shown = shown_ && sequence_ != nullptr;
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  // The orb's bonus goes into a local, so range_ keeps its value and repeated shots don't grow
  // longer. A range_ of 10 with an orb value of 2 traces 12 cells.
  const int reach = range_ + static_cast<int>(orb);
  const std::string opening = FormatConstText(kBarrageOpeningKey, {user->GetLogName()});
  float t0 = 0.0f;
  if (shown) {
    CCommandController& seq = *sequence_;
    PushLogMessage(opening, 0, 0.0f);
    if (IsSeenCell(user)) {
      const int motion = user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack : AnimIndex::Attack;
      const float back = user->GetAnimDuration(motion);
      // Equipment is hidden for the length of the motion and put back at its end. The two calls
      // belong together; without the second it would stay hidden.
      seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
      seq.Emplace<CCmdAttackAnim>(user, motion, false, 0.0f);
      seq.Emplace<CCmdIdleAnim>(user, back, true);
      seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, true), back);
      seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, 0.0f);
      // A seen user needs a moment of motion before the feather leaves. For an unseen one the shot
      // starts at 0.
      t0 = kFeatherShotFromAt;
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), t0);
  } else {
    AddLogMessage(opening, 0);
  }
  // The mask keeps the direction within 0 to 7, as the step tables and the rotation below need.
  const int d = user->facing_ & 7;
  std::vector<CActor*> met;
  const CCell* end = floor->TraceLine(met, user->GetPoints(), d, reach, orb > 0, true, false);
  targets_.clear();
  if (!met.empty()) targets_.push_back(met.front());
  // Whoever stands first on the line is struck, even if target_ names someone else. Null means the
  // shot met nobody.
  CActor* target = met.empty() ? nullptr : met.front();

  // Drawn whether or not the line met an actor, and before the shown and hidden paths part, so a
  // miss uses up a random number too and changes LastColour().
  const int colour = ColourOf(GameRandom::Instance().nextUInt32());
  lastColour_ = colour;
  power_ = PowerOf(colour);
  // Set anew for each shot, because the sure colour below switches it to Fixed and the next
  // feather would otherwise inherit that.
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Skill);
  if (colour == kFeatherSureColour) {
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(user, target, &attack);
    fixedDamage_ = target != nullptr ? context.CalcDamage(eDamageFormula::Skill) : 0;
    damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  }

  if (!shown) {
    if (target == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
    const int damage = ApplyMethodDamageNow(user, target, this, false, true);
    if (damage <= 0) return;
    const eAttackType kind = eAttackType::Barrage;
    // Reached only when the hit did damage, so a miss brings no extra effect. Colours 0, 4 and 6
    // fall to the default.
    switch (colour) {
      case kFeatherPowerColour:
        GainPower();
        break;
      case kFeatherDispelColour:
        DispelCondition(target);
        break;
      // The user heals a tenth of the damage, rounded down but at least 1: 57 damage heals 5, and
      // 7 damage heals 1.
      case kFeatherDrainColour:
        (void)ApplyFixedHealNow(user, user, kind, GetSkillId(), FeatherDrainOf(damage), false);
        break;
      case kFeatherSoftenColour:
        (void)ApplyConditionNow(user, target, kind, GetSkillId(), static_cast<int>(eConditionType::Soften), -1, false,
                                false, false, false);
        break;
      default:
        break;
    }
    return;
  }

  CCommandController& seq = *sequence_;
  float t = t0;
  const std::vector<const CCell*> path = BarragePathCells(floor->GetCellAt(user->GetPoints()), d, end, reach);
  int first = 0;
  int last = 0;
  // If no part of the path is seen, no projectile is made and `t` stays at t0, so the hit follows
  // without a flight to wait for.
  if (!path.empty() && FindSeenSpan(*floor, path, first, last)) {
    // Starting one cell before the first seen one lets the feather fly into view. With the first
    // cell already seen there is no earlier one, so the path's own start is used.
    const CCell* from = path[static_cast<size_t>(first == 0 ? 0 : first - 1)];
    const CCell* to = path[static_cast<size_t>(last)];
    const float dx = static_cast<float>(DirectionStepX[d]);
    const float dy = static_cast<float>(DirectionStepY[d]);
    const FloatPoint start{
        static_cast<float>(from->GetColumn()) * 100.0f + user->pixelOffset_.x + dx * kBarrageHalfCell,
        static_cast<float>(from->GetRow()) * 100.0f + dy * kBarrageHalfCell + kFeatherShotLift};
    const FloatPoint stop{static_cast<float>(to->GetColumn()) * 100.0f + user->pixelOffset_.x,
                          static_cast<float>(to->GetRow()) * 100.0f + kFeatherShotLift};
    // Flight time grows with the distance drawn, and everything the hit causes is then queued at
    // the arrival time.
    const float t1 = t0 + kBarrageSecondsPerUnit * BarrageDistance(start, stop);
    ProjectileLook look;
    // Adding the colour to the first id needs the seven shot effects to have consecutive ids in
    // colour order; colour 3 uses the id three after the first.
    look.effect = EffectTypeOf(eEffectType::TirnessaShot_1) + colour;
    look.rotation = static_cast<float>(d) * std::numbers::pi_v<float> / 4.0f;
    (void)PushFlyingProjectile(seq, look, start, stop, t0, t1);
    t = t1;
  }
  if (target == nullptr) return;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, t);
  PushNotifyPlayerStruck(target, 0.0f);
  // The damage is known while queuing, which lets the code below choose the extra effect now even
  // though it plays at `t`.
  const int damage = seq.PushMethodDamage(user, target, this, t, false, true);
  if (damage <= 0) return;
  const eAttackType kind = eAttackType::Barrage;
  switch (colour) {
    case kFeatherPowerColour:
      PushCall(MakeDelegator(this, &PrismFeather::GainPower), t);
      break;
    case kFeatherDispelColour:
      // Only the call is queued. The target's conditions are listed and one is picked when it
      // runs, so changes made earlier in the sequence count. The call refers to this skill and the
      // target, so both must exist until then.
      PushCall(MakeDelegator(this, &PrismFeather::DispelCondition, target), t);
      break;
    case kFeatherDrainColour:
      (void)seq.PushFixedHeal(user, user, kind, GetSkillId(), FeatherDrainOf(damage), t, false);
      break;
    case kFeatherSoftenColour:
      (void)seq.PushApplyCondition(user, target, kind, GetSkillId(), static_cast<int>(eConditionType::Soften), -1, t,
                                   false, false, false, false);
      break;
    default:
      break;
  }
  // Only the hurt motion, voice, flash and sound depend on the target being seen; damage and the
  // colour's effect are already queued.
  if (IsSeenCell(target)) {
    seq.Emplace<CCmdDamageAnim>(target, false, t);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
    seq.Emplace<CCmdIdleAnim>(target, t + kFeatherHitIdle, true);
    const HitFlashLook hit{.effectId = EffectTypeOf(eEffectType::hit_strike), .offset = {50.0f, 30.0f}, .scale = 1.5f};
    PushHitFlash(target, hit, t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
  }
}

// The gain goes to the first player in the actor list, whoever fired the feather. PIrreversible on
// that player cancels it altogether, and the search does not go on to another.
void PrismFeather::GainPower() {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  GameData* game = ActorServices::getInstance().gameData;
  if (objects == nullptr || game == nullptr) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* player = AsActor(obj);
    if (player == nullptr || player->category_ != eActorCategory::Player) continue;
    if (player->HasCondition(eConditionType::PIrreversible)) return;
    game->SetPower(game->BarrageStock() + kFeatherPowerGain);
    player->ShowDamagePopup(CDamagePopup::Power, static_cast<int>(kFeatherPowerGain), 0.0f);
    return;
  }
}

void PrismFeather::DispelCondition(CActor* target) {
  if (target == nullptr) return;
  const std::vector<int> good = charsteps::RemovableGoodConditions(*target);
  // This also guards the remainder below, which would divide by zero on an empty list.
  if (good.empty()) return;
  // Picks by remainder: with three conditions, a draw of 17 gives index 2, the last of them.
  const int type = good[GameRandom::Instance().nextUInt32() % good.size()];
  target->conditions_.Remove(type);
  MessageLog::getInstance().AddMessage(
      FormatConstText(Tirnessa::kDispelLineKey, {target->GetLogName(), std::string(Condition::GetCaptionText(type))}));
}
