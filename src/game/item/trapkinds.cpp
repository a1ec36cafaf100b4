// The trap kinds that give a condition, curse or freeze, take satiety or
// power, or deal damage: Confusion, Drunken, Slow, LegHold, Sleep, Curse,
// Freeze, Taboo, Hunger, Poison and Falling (with Drum and Egg).
#include "game/item/trapkinds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/drugimpl.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kSatietyLossMessage[] = "const_g_pszDamageMessage_2";
constexpr char kPowerLossMessage[] = "const_g_pszDamageMessage_4";
// Used by the Curse and Freeze traps, which send it through itemfx::PushLine because they also run
// without a controller when unseen.
constexpr char kTrapKindNoEffectMessage[] = "const_g_pszNoEffectMessage_0";
constexpr char kActorCursedMessage[] = "const_g_pszCurseMessage_0";
constexpr char kItemCursedMessage[] = "const_g_pszItemFlagMessage_0";
constexpr char kCurseShruggedMessage[] = "const_g_pszItemCurseMessage_1";
constexpr char kAmuletShakesMessage[] = "const_g_pszItemCurseMessage_3";
constexpr char kAmuletTurnedMessage[] = "const_g_pszItemCurseMessage_4";
constexpr char kItemFrozenMessage[] = "const_g_pszItemFlagMessage_4";
constexpr char kKeptWarmMessage[] = "const_g_pszFreezingMessage_1";

// Effects and sounds of the kinds' presentations.
constexpr int kConfusionEffect = 237;
constexpr int kConfusionSe = 233;
// This and the other lengths handed to PushScene set how long the outcome waits when the trap is
// seen. An unseen trap does not use them.
constexpr float kConfusionLength = 1.6667f;
constexpr int kDrunkenEffect = 230;
constexpr int kDrunkenSe = 31;
constexpr float kDrunkenLength = 1.9333f;
constexpr int kSlowEffect = 249;
constexpr int kSlowSe = 24;
constexpr float kSlowLength = 1.6f;
constexpr int kLegHoldEffect = 208;
constexpr int kLegHoldSe = 47;
constexpr float kLegHoldLength = 1.867f;
constexpr int kSleepEffect = 222;
constexpr int kSleepSe = 234;
constexpr float kSleepLength = 1.85f;
constexpr int kCurseEffect = 234;
constexpr int kCurseSe = 39;
constexpr float kCurseLength = 1.6f;
constexpr int kFreezeEffect = 294;
constexpr int kFreezeSe = 144;
constexpr float kFreezeLength = 1.6f;
constexpr int kHungerEffect = 233;
constexpr int kHungerSe = 20;
constexpr float kHungerLength = 1.5667f;
constexpr int kPoisonEffect = 231;
constexpr int kPoisonSe = 21;
constexpr float kPoisonLength = 1.4f;
constexpr int kFallingHitEffect = 207;
constexpr int kFallingSe = 29;
// The gap between the thing appearing above the actor and its hit. The hit effect and the damage
// share that later moment.
constexpr float kFallingLength = 0.2f;

// The falling things by type: their effect.
int FallingEffectOf(eTrapType type) {
  switch (type) {
    case eTrapType::Drum: return 205;
    case eTrapType::Egg: return 206;
    // Any type besides Drum and Egg falls back to the plain effect. DrawBaseDamage splits the
    // types in the same way, so a new falling type needs a case in both.
    default: return 204;
  }
}

// Without a run record the floor counts as 0, which gives the smallest satiety loss.
int32_t FloorIndexNow() {
  const DungeonRunRecord* run = GetFloorStatus();
  return run != nullptr ? run->floor : 0;
}

// The loss is taken from the satiety the actor has when its step comes, not
// from the one it had when the trap fired; never below 0.
void HungerTrapTakeSatiety(CActor* actor, int loss) {
  // With 8 satiety left and a loss of 10, the difference of -2 is raised to 0.
  if (actor != nullptr) actor->SetSatiety(std::max(0, actor->satiety_ - loss));
}

// Called from a queued step when the trap is seen and directly when it is not. Only the Frozen bit
// is added.
void FreezeTrapMarkFrozen(IItemImpl* item) {
  if (item != nullptr) item->flags_ |= ItemStateFlags::Frozen;
}

}  // namespace

// ---- conditions ----

bool CConfusionTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  float at = time;
  // An unseen trap skips the scene, and its condition then falls due at the trap's start time.
  if (Seen(actor)) {
    at = PushScene(controller, actor, time, kConfusionEffect, kConfusionSe, kConfusionLength);
  }
  // The player trips over its own feet; everyone else is confused.
  PushCondition(controller, actor,
                actor->category_ == eActorCategory::Player ? eConditionType::Trip : eConditionType::Confusion, at);
  PushBreakRoll(controller);
  return true;
}

bool CDrunkenTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kDrunkenEffect, kDrunkenSe, kDrunkenLength) : time;
  PushCondition(controller, actor, eConditionType::Drunk, at);
  PushBreakRoll(controller);
  return true;
}

bool CSlowTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kSlowEffect, kSlowSe, kSlowLength) : time;
  PushCondition(controller, actor, eConditionType::Slow, at);
  PushBreakRoll(controller);
  return true;
}

bool CLegHoldTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kLegHoldEffect, kLegHoldSe, kLegHoldLength) : time;
  // Calls the controller directly because the bind has its own number of turns, kBindTurns, which
  // the PushCondition calls used by the other kinds have no argument for.
  controller->PushApplyCondition(nullptr, actor, eAttackType::Trap, GetSkillId(), static_cast<int>(eConditionType::Bind),
                                 kBindTurns, at, false, false, false, false);
  PushBreakRoll(controller);
  return true;
}

bool CSleepTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  // Unseen, the trap leaves the controller alone: the message, the sleep and the break roll all
  // happen inside this call. The false result tells the caller that nothing was queued.
  if (!Seen(actor)) {
    LogTrapMessage(actor);
    ApplyConditionAtOnce(actor, eConditionType::Sleep);
    BreakRollNow();
    return false;
  }
  PushTrapMessage(controller, actor, time);
  const float at = PushScene(controller, actor, time, kSleepEffect, kSleepSe, kSleepLength);
  PushCondition(controller, actor, eConditionType::Sleep, at);
  PushBreakRoll(controller);
  return true;
}

bool CCurseTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  if (!Seen(actor)) {
    LogTrapMessage(actor);
    // A null controller makes ApplyOutcome act at once. The time is then only a placeholder, as
    // there is no queue to place it on.
    ApplyOutcome(nullptr, actor, 0.0f);
    BreakRollNow();
    return false;
  }
  PushTrapMessage(controller, actor, time);
  const float at = PushScene(controller, actor, time, kCurseEffect, kCurseSe, kCurseLength);
  ApplyOutcome(controller, actor, at);
  PushBreakRoll(controller);
  return true;
}

// Serves both forms of the trap. With a controller each result is queued for the given time, and
// with null it is applied before the call returns. A new outcome has to handle both.
void CCurseTrap::ApplyOutcome(CCommandController* controller, CActor* actor, float at) {
  // The ward is checked when the trap fires, even in the queued form, and covers players and
  // others alike.
  if (WardedFromCurses(*actor)) {
    itemfx::PushLine(controller, FormatConstText(kTrapKindNoEffectMessage, {}), at);
    return;
  }
  if (actor->category_ == eActorCategory::Player) {
    if (controller != nullptr) {
      // Only the call is queued, so the choice of item and its random draw take place after the
      // scene, from what the bag holds by then.
      controller->Emplace<CCmdCallFunction>(MakeDelegator(this, &CCurseTrap::CurseItem, actor), at);
    } else {
      CurseItem(actor);
    }
    return;
  }
  itemfx::PushLine(controller, FormatConstText(kActorCursedMessage, {actor->GetLogName()}), at);
  // Their condition lines go to the backlog only.
  std::vector<eConditionType> conditions = {eConditionType::Soften, eConditionType::Weaken, eConditionType::Slow};
  // Friends get three conditions and everyone else gets Sealed as a fourth.
  if (actor->category_ != eActorCategory::Friend) conditions.push_back(eConditionType::Sealed);
  for (eConditionType condition : conditions) {
    if (controller != nullptr) {
      PushCondition(controller, actor, condition, at, true);
    } else {
      ApplyConditionAtOnce(actor, condition, true);
    }
  }
}

// Writes straight to the message log, because by the time it runs its moment has come, whether it
// was queued or called directly.
void CCurseTrap::CurseItem(CActor* actor) {
  if (actor == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  if (IItemImpl* amulet = AmuletTakingCurse(*actor)) {
    // The amulet takes the curse: it shakes, and now and then turns.
    log.AddMessage(FormatConstText(kAmuletShakesMessage, {amulet->GetLogName()}));
    // Whether the amulet turns or only shakes, the curse is used up on it and no item in the bag
    // is drawn.
    if (!DrawAmuletTurns()) return;
    // The old name is kept before the amulet is turned, since the message needs both names and the
    // amulet may no longer be the same item afterwards.
    const std::string oldName = amulet->GetLogName();
    // The trap's talisman stays in the bag unworn, whoever trod on it.
    IItemImpl* turned =
        TurnWornAmulet(*actor, *amulet, CDungeonItemManager::GetInstance(), TurnedAmuletWearer::Nobody);
    // A null result means that nothing was turned, and then the shaking line is the only one.
    if (turned != nullptr) log.AddMessage(FormatConstText(kAmuletTurnedMessage, {oldName, turned->GetLogName()}));
    return;
  }
  std::vector<IItemImpl*> candidates;
  if (actor->inventory_ != nullptr) {
    for (IItemImpl* item : actor->inventory_->Items()) {
      if (item != nullptr && CurseMayTake(*item)) candidates.push_back(item);
    }
  }
  // Ends without a message when the bag is missing or holds nothing the curse may take.
  if (candidates.empty()) return;
  IItemImpl* item = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
  // A blessed item that is drawn absorbs the curse: there is no second draw, and its blessing
  // stays.
  if (item->HasFlags(ItemStateFlags::Blessed)) {
    log.AddMessage(FormatConstText(kCurseShruggedMessage, {item->GetLogName()}));
    return;
  }
  log.AddMessage(FormatConstText(kItemCursedMessage, {item->GetLogName()}));
  item->flags_ |= ItemStateFlags::Cursed;
}

bool CFreezeTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  // The items are drawn first, seen or not, so both forms draw alike.
  std::vector<IItemImpl*> candidates;
  // Stays 0 for anyone but the player, for a cold-proof player and for one without a bag. None of
  // these make the shuffle or the count draw.
  size_t count = 0;
  if (actor->category_ == eActorCategory::Player && !HasTrait(*actor, Trait::ColdProof) &&
      actor->inventory_ != nullptr) {
    for (IItemImpl* item : actor->inventory_->Items()) {
      if (item != nullptr && !item->HasFlags(ItemStateFlags::Frozen)) candidates.push_back(item);
    }
    // Shuffling the list and then taking its first entries gives distinct items. With five
    // unfrozen items and a draw of 2, entries 0 and 1 of the shuffled list freeze.
    ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
    // The draw is limited by the list, so a single unfrozen item and a draw of 3 freeze one. The
    // number is drawn even when the list is empty.
    count = std::min(candidates.size(), static_cast<size_t>(GameRandom::Range(1, 3)));
  }
  const bool seen = Seen(actor);
  // Null stands for the unseen form, so the PushLine calls below serve both forms without a branch
  // of their own.
  CCommandController* steps = seen ? controller : nullptr;
  float at = 0.0f;
  if (seen) {
    PushTrapMessage(controller, actor, time);
    at = PushScene(controller, actor, time, kFreezeEffect, kFreezeSe, kFreezeLength);
  } else {
    LogTrapMessage(actor);
  }
  // Comes before the split by kind, so the orb protects any wearer. By now the player's draws have
  // been made, so wearing it does not shift later random numbers.
  if (actor->FindEquipOrb(static_cast<int>(eOrbType::SunBathing))) {
    const std::string orbName =
        ItemTextField(static_cast<int>(eItemCategory::Orb), static_cast<int>(eOrbType::SunBathing), ItemTextPart::Name);
    itemfx::PushLine(steps, FormatConstText(kKeptWarmMessage, {orbName}), at);
  } else if (actor->category_ != eActorCategory::Player) {
    for (eConditionType condition : {eConditionType::Slow, eConditionType::Freeze}) {
      if (seen) {
        PushCondition(controller, actor, condition, at);
      } else {
        ApplyConditionAtOnce(actor, condition);
      }
    }
  } else if (count > 0) {
    for (size_t i = 0; i < count; ++i) {
      // The line is put together before the item is marked, so it carries the name the item had
      // while still unfrozen.
      itemfx::PushLine(steps, FormatConstText(kItemFrozenMessage, {candidates[i]->GetLogName()}), at);
      if (seen) {
        controller->Emplace<CCmdCallFunction>(MakeDelegator(&FreezeTrapMarkFrozen, candidates[i]), at);
      } else {
        FreezeTrapMarkFrozen(candidates[i]);
      }
    }
  } else {
    // Reached by a cold-proof player, and by one whose bag is missing, empty or already frozen
    // throughout.
    itemfx::PushLine(steps, FormatConstText(kTrapKindNoEffectMessage, {}), at);
  }
  if (!seen) {
    BreakRollNow();
    return false;
  }
  PushBreakRoll(controller);
  return true;
}

bool CTabooTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  PushTrapMessage(controller, actor, time);
  // The taboo is heard wherever it is broken.
  controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
  // Apart from the message, the sound and the break roll, the taboo does nothing to the actor.
  PushNoEffect(controller, time);
  PushBreakRoll(controller);
  return true;
}

// ---- satiety, power and damage ----

int CHungerTrap::SatietyLoss(int32_t floorIndex) {
  // Each limit belongs to the next band: index 18 costs 10, 19 and 39 cost 20, 40 costs 30, 79
  // costs 40, and from 80 on it stays at 50.
  if (floorIndex < 19) return 10;
  if (floorIndex < 40) return 20;
  if (floorIndex < 60) return 30;
  if (floorIndex < 80) return 40;
  return 50;
}

bool CHungerTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kHungerEffect, kHungerSe, kHungerLength) : time;
  if (actor->category_ != eActorCategory::Player) {
    PushCondition(controller, actor, eConditionType::Debility, at);
  } else {
    // The loss is fixed when the trap fires, so the queued step and the message use the same
    // number.
    const int loss = SatietyLoss(FloorIndexNow());
    controller->Emplace<CCmdCallFunction>(MakeDelegator(&HungerTrapTakeSatiety, actor, loss), at);
    controller->Emplace<CCmdLogMessage>(FormatConstText(kSatietyLossMessage, {actor->GetLogName(), loss}), at);
  }
  PushBreakRoll(controller);
  return true;
}

bool CPoisonTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kPoisonEffect, kPoisonSe, kPoisonLength) : time;
  // Tested before the protections, so an actor that feeds on poison gains its level even if it
  // wears the Antibody orb.
  if (CDrugImpl::IsFedByPoison(*actor)) {
    // Poison feeds them: a level instead, as a growth drug gives.
    controller->Emplace<CCmdCallFunction>(MakeDelegator(&CDrugImpl::LevelUp, actor), at);
  } else if (actor->power_ < 2 || actor->FindEquipOrb(static_cast<int>(eOrbType::Antibody)) ||
             actor->HasStable(static_cast<int>(eStableState::InvalidPowerDown))) {
    // Power below 2 is not lowered any further, and the orb and the stable state protect at any
    // power.
    PushNoEffect(controller, at);
  } else {
    // One point is lost, and power above the maximum is brought down to it: 8 of 8 gives 7, while
    // 10 of 8 gives min(8, 9) = 8.
    const int power = std::min<int>(actor->maxPower_, actor->power_ - 1);
    // The step sets this finished value instead of subtracting when it runs, so a power change
    // between now and then would be overwritten.
    controller->Emplace<CCmdCallFunction>(MakeDelegator(&itemfx::SetPowerAndRecalc, actor, power), at);
    controller->Emplace<CCmdLogMessage>(FormatConstText(kPowerLossMessage, {actor->GetLogName(), 1}), at);
  }
  PushBreakRoll(controller);
  return true;
}

int32_t CFallingTrap::DrawBaseDamage(const CActor& actor) const {
  // The egg takes 99 percent of current HP, rounded down: 50 gives 49 and 1 gives 0, so this base
  // stays below the HP of a living actor. The product is formed in 64 bits to avoid overflow. The
  // other two draw from fixed ranges that ignore HP.
  switch (GetTrapType()) {
    case eTrapType::Drum: return GameRandom::Range(100, 150);
    case eTrapType::Egg: return static_cast<int32_t>(int64_t{actor.hp_} * 99 / 100);
    default: return GameRandom::Range(5, 10);
  }
}

bool CFallingTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  // Drawn first, seen or not, so both forms draw alike.
  const int32_t base = DrawBaseDamage(*actor);
  float at = time;
  if (Seen(actor)) {
    controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    controller->Emplace<CCmdPlaySE>(kFallingSe, time);
    // The thing appears 130 above the actor, and the hit effect follows 0.2 later without that
    // lift.
    PushActorEffect(controller, actor, FallingEffectOf(GetTrapType()), time, 1.0f, 50.0f, -130.0f);
    at = time + kFallingLength;
    PushActorEffect(controller, actor, kFallingHitEffect, at);
  }
  // Timed with the hit effect when seen and with the trap's start when not. The base was drawn
  // before, so the scene has no influence on the amount.
  controller->PushComputedDamage(nullptr, actor, eAttackType::Trap, GetSkillId(), static_cast<float>(base), at, false,
                                 nullptr);
  PushBreakRoll(controller);
  return true;
}
