// The food kinds' shared steps (foodsteps.h).
#include "game/item/foodsteps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/foodimpl.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/sound/soundenums.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace food {

namespace {

// Level changes handed to itemfx::QueueLevelChange by PushBadEffect; the negative sign takes
// levels away.
constexpr int kMildLevelLoss = -1;
constexpr int kLevelLoss = -3;
// The death cause of items.
constexpr int kItemDeathCause = static_cast<int>(eAttackType::Item);


// HP - 1 as a damage base that never reaches HP: a float rounds large HP to
// the nearest representable value, which may be HP itself or above.
float HpCutBase(int32_t hp) {
  // A float holds whole numbers exactly only up to 2^24. For hp 16777220 the wanted 16777219
  // rounds to 16777220, which is hp itself, and one nextafter step brings the base down to
  // 16777218. The comparison runs in double because a double holds every int32 exactly. At hp 1
  // the base is 0 and the loop is not entered.
  float base = static_cast<float>(hp - 1);
  while (base > 0.0f && static_cast<double>(base) >= static_cast<double>(hp)) base = std::nextafter(base, 0.0f);
  return base;
}

uint32_t FoodDraw() { return GameRandom::Instance().nextUInt32(); }

// Runs when the sequence reaches it and reads the maximum then, so a raise of the maximum that ran
// earlier in the sequence is filled as well.
void FillPower(CActor* actor) {
  actor->power_ = actor->maxPower_;
  actor->RecalcPower();
}

// The value is the new maximum itself, worked out by PushPowerRefill while queueing, and not an
// increment.
void RaiseMaxPower(CActor* actor, int value) {
  actor->SetMaxPower(value);
  actor->SetPower(value);
  actor->RecalcPower();
}

// The line waits in the sequence, but the mark is set at once, so a lucky pick built before the
// line is shown already leaves this hint out.
void GiveFirstHint(CCommandController& sequence, CActor* eater, float delay) {
  PushLine(sequence, "const_g_pszSpecialOhagiMessage_0", eater, delay);
  SetItemEvent(GameData::kItemEventFirstHint);
}

void GiveSecondHint(CCommandController& sequence, CActor* eater, float delay) {
  PushLine(sequence, "const_g_pszSpecialOhagiMessage_1", eater, delay);
  SetItemEvent(GameData::kItemEventSecondHint);
}

}  // namespace

// The text is formatted here, while queueing, so it carries the name the eater has now. A null
// eater gives an empty name.
void PushLine(CCommandController& sequence, const char* key, CActor* eater, float delay) {
  sequence.Emplace<CCmdLogMessage>(FormatConstText(key, {eater != nullptr ? eater->GetLogName() : std::string()}),
                                   delay);
}

void PushLine(CCommandController& sequence, const char* key, CActor* eater, int32_t number, float delay) {
  sequence.Emplace<CCmdLogMessage>(
      FormatConstText(key, {eater != nullptr ? eater->GetLogName() : std::string(), number}), delay);
}

void PushCondition(CCommandController& sequence, CActor* user, CActor* eater, int16_t skillId, eConditionType type,
                   int16_t duration, float delay) {
  sequence.PushApplyCondition(user, eater, eAttackType::Item, skillId, static_cast<int>(type), duration, delay, false,
                              false, false, false);
}

void PushHeal(CCommandController& sequence, CActor* user, CActor* eater, int16_t skillId, int32_t amount,
              float delay) {
  if (amount <= 0) return;
  sequence.PushFixedHeal(user, eater, eAttackType::Item, skillId, amount, delay, false);
}

void PushEffect(CCommandController& sequence, CActor* eater, int effectType, float delay, float offsetX,
                float offsetY, float scale) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr && eater != nullptr ? objects->CreateEffect(effectType) : nullptr;
  if (effect == nullptr) return;
  effect->scaling_ = {scale, scale};
  effect->pixelOffset_ = {offsetX, offsetY};
  // The effect object is created and placed now; only its playing waits for the delay. An eater
  // who moves before then does not take the effect along.
  effect->SetPoints(eater->GetPoints());
  sequence.Emplace<CCmdPlayOneShotEffect>(effect, delay);
}

void PushSound(CCommandController& sequence, int soundId, float delay) { sequence.Emplace<CCmdPlaySE>(soundId, delay); }

void PushHurtVoice(CCommandController& sequence, CActor* eater, float delay) {
  sequence.Emplace<CCmdSystemVoice>(eater, static_cast<int>(eVoiceGroup::Damage), delay, false, false);
}

// The maximum changes only when the queued call runs, so steps that are still being built after
// this one read the old maximum HP.
void PushVitality(CCommandController& sequence, CActor* eater, int32_t n, float delay) {
  PushLine(sequence, "const_g_pszHealMessage_1", eater, n, delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&itemfx::RaiseBaseMaxHp, eater, n), delay);
}

void PushPowerRefill(CCommandController& sequence, CActor* eater, int k, float delay) {
  // The choice between filling and raising is made from the power at queueing time. With power 5
  // of 8 the power is filled to 8 and k is not used.
  if (eater->power_ < eater->maxPower_) {
    PushLine(sequence, "const_g_pszHealMessage_6", eater, delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&FillPower, eater), delay);
    return;
  }
  if (k <= 0 || eater->maxPower_ >= kMaxActorPower) return;
  // The line reports the real gain, not k: with a maximum of 14, k = 3 and a cap of 15, raised is
  // 15 and the line says 1. The braces make the cap an int, since std::min needs both arguments of
  // one type.
  const int raised = std::min(eater->maxPower_ + k, int{kMaxActorPower});
  PushLine(sequence, "const_g_pszHealMessage_5", eater, raised - eater->maxPower_, delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RaiseMaxPower, eater, raised), delay);
}

bool PushItemKill(CCommandController& sequence, CActor* thrower, CActor* victim, int16_t skillId, float delay) {
  // A null victim also returns false, but without the warning.
  if (victim == nullptr) return false;
  if (!RegisterDeathRecord(victim, thrower, IsSeenCell(victim), kItemDeathCause, skillId)) {
    VX_LOG_WARNING << "Thrown item: no turn runs to take the death of " << victim->GetLogName()
                   << "; it is left standing";
    return false;
  }
  sequence.Emplace<CCmdDamageAnim>(victim, false, delay);
  PushHurtVoice(sequence, victim, delay);
  return true;
}

std::vector<BadEffect> BadEffectCandidates(const CActor& eater, bool withConditions, bool withHpCut) {
  std::vector<BadEffect> out;
  if (eater.FindEquipOrb(OrbId(eOrbType::IronStomach))) return out;
  // Power 1 and level 1 are the floors: a loss is offered only when there is something above them
  // to lose, unless an orb or a state of the eater refuses it.
  if (eater.power_ >= 2 && !eater.FindEquipOrb(OrbId(eOrbType::Antibody)) &&
      !eater.HasStable(static_cast<int>(eStableState::InvalidPowerDown))) {
    out.push_back(BadEffect::PowerLoss);
  }
  if (eater.level_ > 1 && !eater.FindEquipOrb(OrbId(eOrbType::AntiLeveldown)) && !itemfx::RefusesLevelChange(eater)) {
    out.push_back(BadEffect::LevelLoss);
  }
  if (withConditions) {
    // MightyGuard keeps out all three conditions, and a condition the eater already has is not
    // offered a second time.
    const bool guarded = eater.HasCondition(eConditionType::MightyGuard);
    if (!guarded && !eater.HasCondition(eConditionType::Trip)) out.push_back(BadEffect::Trip);
    if (!guarded && !eater.HasCondition(eConditionType::Confusion)) out.push_back(BadEffect::Confusion);
    if (!guarded && !eater.HasCondition(eConditionType::Slow)) out.push_back(BadEffect::Slowness);
  }
  // At 1 HP the cut would have a base of 0, so it is not offered.
  if (withHpCut && eater.hp_ > 1) out.push_back(BadEffect::HpCut);
  return out;
}

void PushBadEffect(CCommandController& sequence, CActor* eater, BadEffect effect, int16_t skillId, bool mild,
                   bool junk, float delay) {
  switch (effect) {
    case BadEffect::PowerLoss: {
      const int power = eater->power_;
      // The mild form takes one point. The full form takes three but stops at 1: power 6 becomes
      // 3, while 4 and 2 both become 1. Since BadEffectCandidates offers the loss only from power
      // 2, the result stays at 1 or more.
      const int lowered = mild ? power - 1 : (power < 5 ? 1 : power - 3);
      PushLine(sequence, mild ? "const_g_pszMockWaffleMessage_0" : "const_g_pszJunkWaffleMessage_0", eater, delay);
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&itemfx::SetPowerAndRecalc, eater, lowered), delay);
      if (junk) PushHurtVoice(sequence, eater, delay);
      // Shows the points really lost, so a full loss from power 3 reads 2 and not 3.
      PushLine(sequence, "const_g_pszDamageMessage_4", eater, power - lowered, delay);
      break;
    }
    case BadEffect::LevelLoss:
      PushLine(sequence, mild ? "const_g_pszMockWaffleMessage_1" : "const_g_pszJunkWaffleMessage_1", eater, delay);
      // Queued as the eating reaches it, not while the sequence is built.
      sequence.Emplace<CCmdCallFunction>(
          MakeDelegator(&itemfx::QueueLevelChange, eater, mild ? kMildLevelLoss : kLevelLoss), delay);
      // Here the extra voice is kept to the player's side, whereas the power loss gives it to
      // whoever eats.
      if (junk && eater->IsPlayerSide()) PushHurtVoice(sequence, eater, delay);
      break;
    // The three conditions take no notice of `mild` and `junk`; both forms share the same lines
    // and the default duration.
    case BadEffect::Trip:
      PushLine(sequence, "const_g_pszMockWaffleMessage_2", eater, delay);
      PushCondition(sequence, nullptr, eater, skillId, eConditionType::Trip, -1, delay);
      break;
    case BadEffect::Confusion:
      PushLine(sequence, "const_g_pszMockWaffleMessage_3", eater, delay);
      PushCondition(sequence, nullptr, eater, skillId, eConditionType::Confusion, -1, delay);
      break;
    case BadEffect::Slowness:
      PushLine(sequence, "const_g_pszMockWaffleMessage_4", eater, delay);
      PushCondition(sequence, nullptr, eater, skillId, eConditionType::Slow, -1, delay);
      break;
    case BadEffect::HpCut:
      PushLine(sequence, "const_g_pszJunkWaffleMessage_2", eater, delay);
      // The base comes from the HP at queueing time, for example 39 for an eater with 40 HP;
      // changes still waiting in the sequence are not counted.
      sequence.PushComputedDamage(nullptr, eater, eAttackType::Item, skillId, HpCutBase(eater->hp_), delay, false,
                                  nullptr);
      break;
  }
}

void PushLuckyPick(CCommandController& sequence, CActor* eater, const CFoodImpl& food, bool thirdPresent,
                   LuckyThird third, float delay) {
  enum class Pick : uint8_t { FirstHint, SecondHint, Third, Restoration };
  // Eligible picks are packed at the front, so one draw modulo count is uniform over them. With
  // the first hint already given, no third and HP missing, the array holds SecondHint and
  // Restoration; a draw of 7 gives 7 % 2 = 1, the Restoration. The size must cover every Pick
  // value.
  Pick candidates[4];
  int count = 0;
  if (!TestItemEvent(GameData::kItemEventFirstHint)) candidates[count++] = Pick::FirstHint;
  if (!TestItemEvent(GameData::kItemEventSecondHint)) candidates[count++] = Pick::SecondHint;
  if (thirdPresent && third != nullptr) candidates[count++] = Pick::Third;
  const bool bossFloor = eater->floorMap_ != nullptr && eater->floorMap_->floorType_ == eFloorType::Boss;
  const bool fullHp = eater->hp_ >= eater->maxHp_;
  // Restoration drops out only at full HP, and then only if the guard is already there or the
  // floor is a boss floor. With HP missing it stays in the draw on a boss floor too.
  if (!(fullHp && (eater->HasCondition(eConditionType::MightyGuard) || bossFloor))) {
    candidates[count++] = Pick::Restoration;
  }
  // This return also keeps the modulo below from dividing by zero.
  if (count == 0) {
    PushLine(sequence, "const_g_pszSpecialOhagiMessage_3", eater, delay);
    return;
  }
  switch (candidates[FoodDraw() % static_cast<uint32_t>(count)]) {
    case Pick::FirstHint: GiveFirstHint(sequence, eater, delay); break;
    case Pick::SecondHint: GiveSecondHint(sequence, eater, delay); break;
    case Pick::Third: third(sequence, eater, food, delay); break;
    case Pick::Restoration:
      // At full HP the amount is 0, PushHeal queues nothing and the pick gives the guard alone.
      PushHeal(sequence, nullptr, eater, food.SkillId(), eater->maxHp_ - eater->hp_, delay);
      PushCondition(sequence, nullptr, eater, food.SkillId(), eConditionType::MightyGuard, -1, delay);
      break;
  }
}

// Without a game a mark reads as not set, so PushLuckyPick keeps both hints among its candidates.
bool TestItemEvent(uint16_t bit) {
  const GameData* game = ItemServices::getInstance().gameData;
  return game != nullptr && (game->itemEventFlags & bit) != 0;
}

void SetItemEvent(uint16_t bit) {
  if (GameData* game = ItemServices::getInstance().gameData) game->itemEventFlags |= bit;
}

}  // namespace food
