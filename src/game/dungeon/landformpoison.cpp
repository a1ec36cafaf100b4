/*
 * Runs two poisonous kinds of floor: a fog and a swamp that act on whoever or whatever shares
 * their cell. Both are driven through AffectObject when something arrives and UpdateTurn as turns
 * pass, and both keep takesItems_ to say whether items are handled at the moment. Effects the
 * player can see are queued as commands so they play in order, while unseen ones are applied at
 * once, and the bool results tell which of the two happened. Enemy attack is not edited here: the
 * code changes the floor or the log and then asks for RecalcActorAttack. Item changes create the
 * new item straight away and queue the swap or drop.
 */
#include "game/dungeon/landformpoison.h"

#include <algorithm>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorturnservices.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kSpoiledMessage[] = "const_g_pszFoodMessage_2";
constexpr char kSankMessage[] = "const_g_pszPoisonswampMessage_0";
constexpr char kTurnedMessage[] = "const_g_pszPoisonswampMessage_1";
constexpr char kDrainMessage[] = "const_g_pszPoisonswampMessage_2";
constexpr char kWeakenedMessage[] = "const_g_pszPoisonswampMessage_3";
constexpr char kRevelsMessage[] = "const_g_pszPoisonswampMessage_4";
// The splash over an actor in the swamp.
constexpr int kSplashEffect = static_cast<int>(eEffectType::Curse);
// Size and lift used by PushSplash. The lift is subtracted from the actor's pixel y, so an actor
// at y 400 gets its splash at 335.
constexpr float kSplashScale = 1.8f;
constexpr float kSplashLift = 65.0f;
constexpr int kSplashSound = 21;  // eSEType SE0116

// Player-side poison lovers grow strong in poison.
void StrengthenLover(CCommandController& commands, CActor& actor, int16_t skill, bool visible, bool quietAtOnce) {
  // One source record serves both conditions. Each caller passes its own kSkillId, so fog and
  // swamp remain distinct as sources; the fog passes quietAtOnce as true and the swamp as false.
  const LandformConditionSource source{eAttackType::Landform, skill, false, quietAtOnce};
  GiveLandformCondition(commands, actor, source, eConditionType::Strong, -1, visible);
  GiveLandformCondition(commands, actor, source, eConditionType::Strengthening, -1, visible);
}

// May give null, which is why PoisonItem and the swamp test the result before creating anything.
CDungeonItemManager* ItemsOfLandform(const CLandform& landform) { return ItemFlight::ItemsOf(landform.GetMap()); }

// The enemy-side actor standing on the landform's cell, or null.
CActor* EnemyOn(const CLandform& landform) {
  // Player-side actors are filtered out because the attack recalculation in VanishPoison concerns
  // the enemy side.
  CActor* actor = ActorOnLandform(landform);
  return actor && !actor->IsPlayerSide() ? actor : nullptr;
}

void SetFloorItem(CItem* object, IItemImpl* item) {
  // Runs as a queued step, so the floor object is tested again here: it may have been released
  // between queuing and running.
  if (object && !object->IsReleased()) object->SetImpl(item);
}

void ChargeSpoiled(IItemImpl* item) {
  // Free function taking a pointer so that it can be wrapped in a delegator and run at the landing
  // delay.
  if (item) ItemFlight::AddDebtFor(*item);
}

// What poison makes of an item: food that spoils its spoiled kind, a drug (by
// PoisonTurnsDrug) a poison drink; `text` tells it. Null when it stays as it is.
IItemImpl* PoisonItem(CDungeonItemManager* items, IItemImpl& item, std::string& text) {
  // Stays null for food without a spoiled kind, for a drug that loses its draw and for a failed
  // creation. In all those cases text is left untouched, so callers must test the result before
  // logging it.
  IItemImpl* made = nullptr;
  // A negative spoiled type marks food that poison leaves alone.
  if (item.IsCategory(eItemCategory::Food) && item.GetSpoiledType() >= 0) {
    made = items ? items->CreateItem(static_cast<int>(eItemCategory::Food), item.GetSpoiledType()) : nullptr;
    if (made) text = FormatConstText(kSpoiledMessage, {item.GetLogName()});
  } else if (item.IsCategory(eItemCategory::Drug) && PoisonTurnsDrug()) {
    // The drug branch reaches this only after PoisonTurnsDrug has agreed, so other categories use
    // up no random draw.
    made = items ? items->CreateItem(static_cast<int>(eItemCategory::Drug), GetLandformTypes().poisonDrink) : nullptr;
    if (made) text = FormatConstText(kTurnedMessage, {item.GetLogName(), made->GetLogName()});
  }
  return made;
}

// A poison landform leaves the floor; an enemy standing in it gets its attack back.
void VanishPoison(CLandform* landform) {
  // The landform has to go first. The recalculation looks at the landform underfoot, so in the
  // other order the enemy would be reckoned as still standing in poison.
  DestroyLandform(landform);
  if (CActor* enemy = EnemyOn(*landform)) RecalcActorAttack(enemy);
}

}  // namespace

bool PoisonTurnsDrug() {
  const auto& puzzle = ActorTurnServices::getInstance().puzzleDungeon;
  // The callback is optional, so it is tested before it is called. A puzzle dungeon returns before
  // the draw, which makes the outcome fixed and leaves the random sequence alone.
  if (puzzle && puzzle()) return true;
  return GameRandom::Instance().chance(0.5f);
}

// ---- the fog ----

void CPoisonFogImpl::Setup() {
  // The fog is drawn through layer 0, whereas the swamp sets up layer 1.
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 140;
  layer.height = 140;
  layer.offsetX = 50;
  layer.offsetY = 20;
  takesItems_ = 1;
  spent_ = 0;
}

// takesItems_ is still set while the cell is first affected, so an item already lying there can be
// spoiled. It is cleared afterwards, and items are refused until UpdateTurn opens the fog again.
void CPoisonFogImpl::OnPlaced() {
  AffectLandformCell(*GetOwner());
  takesItems_ = 0;
}

void CPoisonFogImpl::Vanish() { VanishPoison(GetOwner()); }

// Three cases: an enemy poison lover gets a message and a recalculated attack, a player-side lover
// is strengthened, and anyone else is poisoned for kPoisonTurns. The result equals visible in each
// case, and callers use it to decide whether Vanish must wait behind queued steps.
bool CPoisonFogImpl::TreatActor(CCommandController& commands, CActor& actor, bool visible) {
  if (IsPoisonLover(actor) && !actor.IsPlayerSide()) {
    const std::string text = FormatConstText(kRevelsMessage, {actor.GetLogName()});
    if (visible) {
      commands.Emplace<CCmdLogMessage>(text, 0.0f);
      commands.Emplace<CCmdCallFunction>(MakeDelegator(&RecalcActorAttack, &actor), 0.0f);
      return true;
    }
    // Nobody sees this, so the line goes to the backlog and the attack is updated immediately
    // instead of as a step.
    MessageLog::getInstance().AddMessage(text, kLandformBacklogOnly);
    RecalcActorAttack(&actor);
    return false;
  }
  if (IsPoisonLover(actor)) {
    StrengthenLover(commands, actor, kSkillId, visible, true);
  } else {
    GiveLandformCondition(commands, actor, {eAttackType::Landform, kSkillId, false, true}, eConditionType::Poisoning,
                          kPoisonTurns, visible);
  }
  return visible;
}

bool CPoisonFogImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  // spent_ covers the gap between queuing Vanish and its running: the fog is still on the floor
  // then but must not act again.
  if (spent_ || !object) return false;
  if (CActor* actor = AsActor(object)) {
    const bool result = TreatActor(commands, *actor, ActorCellVisible(*GetOwner(), *actor));
    // Drawn for every actor treated, whatever the treatment did. After three treatments the fog is
    // still there one time in eight (0.5 x 0.5 x 0.5).
    if (GameRandom::Instance().chance(0.5f)) {
      if (result) {
        // Steps were queued for this actor, so the fog leaves behind them rather than before its
        // own effect has been shown.
        commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonFogImpl::Vanish), 0.0f);
      } else {
        Vanish();
      }
      spent_ = 1;
    }
    return result;
  }
  CItem* floorItem = AsLandformItem(object);
  IItemImpl* item = floorItem ? floorItem->GetImpl() : nullptr;
  if (!item || !takesItems_) return false;
  std::string text;
  IItemImpl* made = PoisonItem(ItemsOfLandform(*GetOwner()), *item, text);
  // An item that poison does not change leaves the fog intact; one that does change uses it up for
  // certain, with no even chance as for actors.
  if (!made) return false;
  commands.Emplace<CCmdLogMessage>(text, 0.0f);
  commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonFogImpl::Vanish), 0.0f);
  spent_ = 1;
  // The replacement already exists, but the floor object keeps its old item until this step runs,
  // after the message has been queued.
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&SetFloorItem, floorItem, made), 0.0f);
  return true;
}

bool CPoisonFogImpl::OnObjectLeave(CCommandController&, IGameObj* object) {
  CActor* actor = AsActor(object);
  // Leaving changes the landform underfoot, so an enemy's attack is worked out afresh. This
  // happens at once and queues nothing, hence the false result.
  if (actor && !actor->IsPlayerSide()) RecalcActorAttack(actor);
  return false;
}

// Takes over the landing entirely and so answers true on both paths. Either the item is swapped
// for its poisoned form and that is dropped, or the item itself is dropped on this cell. Every
// step carries the caller's delay to line up with the end of the flight.
bool CPoisonFogImpl::OnThrownItemLands(CCommandController& commands, CItem* item, CActor*, int, float delay) {
  IItemImpl* impl = item ? item->GetImpl() : nullptr;
  const Orrin::Primitive::QzPoint cell = GetOwner()->GetPoints();
  CActionManager* actions = CActionManager::GetInstance();
  // A spent fog no longer changes items, but the thrown item still gets its ordinary drop below.
  if (!spent_ && impl && impl->location_ == eItemLocation::Floor) {
    std::string text;
    if (IItemImpl* made = PoisonItem(ItemsOfLandform(*GetOwner()), *impl, text)) {
      commands.Emplace<CCmdLogMessage>(text, delay);
      // Unpaid goods spoiled are paid for.
      if (impl->IsShopItem() && impl->IsCategory(eItemCategory::Food)) {
        // Queued ahead of RemoveFloorItem, so the debt is reckoned from the old item before its
        // floor object is taken away.
        commands.Emplace<CCmdCallFunction>(MakeDelegator(&ChargeSpoiled, impl), delay);
      }
      commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonFogImpl::Vanish), delay);
      // Set now rather than in the delayed Vanish, so nothing arriving in between is poisoned by
      // the same fog.
      spent_ = 1;
      commands.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveFloorItem, item), delay);
      commands.Emplace<CCmdCallFunction>(MakeDelegator(&QueueLandformDrop, actions, cell, made, true), delay);
      return true;
    }
  }
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&QueueLandformDrop, actions, cell, impl, true), delay);
  return true;
}

bool CPoisonFogImpl::UpdateTurn(CCommandController& commands, IGameObj*) {
  if (spent_) return false;
  bool result = false;
  if (CActor* actor = ActorOnLandform(*GetOwner())) {
    const bool visible = LandformCellVisible(*GetOwner());
    if (IsPoisonLover(*actor) && !actor->IsPlayerSide()) {
      // An enemy lover staying in the fog only has its attack refreshed. Going through TreatActor
      // would repeat the revelling message every turn.
      RecalcActorAttack(actor);
    } else {
      result = TreatActor(commands, *actor, visible);
    }
    // The draw is made once per occupied turn, also for the enemy lover; an empty fog does not
    // wear out.
    if (GameRandom::Instance().chance(0.5f)) {
      if (result) {
        commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonFogImpl::Vanish), 0.0f);
      } else {
        Vanish();
      }
      takesItems_ = 1;
      spent_ = 1;
      return result;
    }
  }
  // From the first turn update on, items are accepted again after the closing done in OnPlaced.
  takesItems_ = 1;
  return result;
}

// ---- the swamp ----

void CPoisonswampImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(1);
  layer.width = 110;
  layer.height = 110;
  // No actor has entered yet, and items are refused until the first UpdateTurn sets takesItems_.
  lastEntered_ = nullptr;
  takesItems_ = 0;
}

void CPoisonswampImpl::Vanish() { VanishPoison(GetOwner()); }

void CPoisonswampImpl::MaybeVanish() {
  // The roll is made when this runs. Queued as a step, it therefore draws at playback time; called
  // directly, it draws immediately.
  if (GameBattleRandom().Roll(kVanishPercent)) Vanish();
}

void CPoisonswampImpl::PushSplash(CCommandController& commands, CActor* actor) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // Without an actor or an object manager neither picture nor sound is queued. If only the effect
  // fails to be created, the sound still plays.
  if (!actor || !objects) return;
  if (CEffect* splash = objects->CreateEffect(kSplashEffect)) {
    splash->scaling_ = {kSplashScale, kSplashScale};
    splash->SetPoints(actor->GetPoints());
    splash->pixelPos_ = {actor->pixelPos_.x, actor->pixelPos_.y - kSplashLift};
    splash->drawLayer_ = 1;
    commands.Emplace<CCmdPlayOneShotEffect>(splash, 0.0f);
  }
  commands.Emplace<CCmdPlaySE>(kSplashSound, 0.0f);
}

bool CPoisonswampImpl::AffectEnemy(CCommandController& commands, CActor* actor, bool visible) {
  // False tells AffectObject that nothing happened, so an immune enemy does not give the swamp a
  // chance to dry up.
  if (!actor || actor->IsPlayerSide() || HasTrait(*actor, Trait::PoisonProof)) return false;
  const std::string text =
      FormatConstText(IsPoisonLover(*actor) ? kRevelsMessage : kWeakenedMessage, {actor->GetLogName()});
  // Lover and ordinary enemy differ in the message alone; the same recalculation settles the
  // attack of both.
  ShowChange(commands, actor, text, &RecalcActorAttack, visible);
  return true;
}

bool CPoisonswampImpl::DrainPower(CCommandController& commands, CActor* actor, bool visible) {
  if (!actor || !actor->IsPlayerSide() || HasTrait(*actor, Trait::PoisonProof)) return false;
  if (actor->FindEquipOrb(static_cast<int>(eOrbType::Antibody))) return false;
  if (actor->HasStable(static_cast<int>(eStableState::InvalidPowerDown))) return false;
  const int old = actor->power_;
  // Power above its maximum is also pulled down to it: 8 of 8 becomes 7, a loss of 1, while 12
  // with a maximum of 8 becomes 8, a loss of 4. Power of 1 stays at 1.
  const int now = old <= 1 ? 1 : std::min(static_cast<int>(actor->maxPower_), old - 1);
  // The value is stored at once even when the change is shown later; only the recalculation waits
  // for its turn among the steps.
  actor->power_ = static_cast<uint8_t>(now);
  // No drop means no message and no splash.
  if (now >= old) return false;
  ShowChange(commands, actor, FormatConstText(kDrainMessage, {actor->GetLogName(), old - now}), &RecalcActorPower,
             visible);
  return true;
}

void CPoisonswampImpl::ShowChange(CCommandController& commands, CActor* actor, const std::string& text,
                                  void (*recalc)(CActor*), bool visible) {
  // The recalculation is queued last, so the message and splash come ahead of the changed figures.
  if (visible) {
    commands.Emplace<CCmdLogMessage>(text, 0.0f);
    PushSplash(commands, actor);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(recalc, actor), 0.0f);
  } else {
    MessageLog::getInstance().AddMessage(text, kLandformBacklogOnly);
    recalc(actor);
  }
}

bool CPoisonswampImpl::TreatPlayerSide(CCommandController& commands, CActor& actor, bool visible) {
  // The immune actor is the sole false. An actor whose power was shielded by an orb or stable
  // state still counts as treated, so the swamp may dry up under it.
  if (HasTrait(actor, Trait::PoisonProof)) return false;
  if (IsPoisonLover(actor)) {
    StrengthenLover(commands, actor, kSkillId, visible, false);
  } else {
    DrainPower(commands, &actor, visible);
  }
  return true;
}

bool CPoisonswampImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  if (!object) return false;
  if (CActor* actor = AsActor(object)) {
    // Remembered before any immunity test, so the next UpdateTurn does not treat the same actor a
    // second time for one arrival. The pointer is only compared, never followed.
    lastEntered_ = actor;
    const bool visible = ActorCellVisible(*GetOwner(), *actor);
    if (actor->IsPlayerSide()) {
      if (!TreatPlayerSide(commands, *actor, visible)) return false;
    } else if (!AffectEnemy(commands, actor, visible)) {
      return false;
    }
    if (!visible) {
      // With nothing queued to wait for, the roll is made on the spot and false is returned.
      MaybeVanish();
      return false;
    }
    PushSplash(commands, actor);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonswampImpl::MaybeVanish), 0.0f);
    return true;
  }
  CItem* floorItem = AsLandformItem(object);
  IItemImpl* item = floorItem ? floorItem->GetImpl() : nullptr;
  // Stairs are objects of an item category too and must not be swallowed, or the way on would
  // vanish with them.
  if (!item || !takesItems_ || item->IsCategory(eItemCategory::Stair)) return false;
  IItemImpl* drink = nullptr;
  std::string text;
  if (item->IsCategory(eItemCategory::Drug) && PoisonTurnsDrug()) {
    CDungeonItemManager* items = ItemsOfLandform(*GetOwner());
    drink = items ? items->CreateItem(static_cast<int>(eItemCategory::Drug), GetLandformTypes().poisonDrink) : nullptr;
  }
  // A drug that loses its draw, or whose drink could not be created, sinks like any other item.
  if (drink) {
    text = FormatConstText(kTurnedMessage, {item->GetLogName(), drink->GetLogName()});
  } else {
    text = FormatConstText(kSankMessage, {item->GetLogName()});
  }
  commands.Emplace<CCmdLogMessage>(text, 0.0f);
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&RemoveFloorItem, floorItem), 0.0f);
  if (drink) {
    // Turning a drug uses up the swamp for certain, and Vanish is queued before the drop so that
    // the drink comes down after the swamp is gone. An item that merely sinks leaves only the ten
    // percent roll.
    commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonswampImpl::Vanish), 0.0f);
    commands.Emplace<CCmdCallFunction>(
        MakeDelegator(&QueueLandformDrop, CActionManager::GetInstance(), GetOwner()->GetPoints(), drink, false), 0.0f);
  } else {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonswampImpl::MaybeVanish), 0.0f);
  }
  return true;
}

bool CPoisonswampImpl::OnObjectLeave(CCommandController&, IGameObj* object) {
  CActor* actor = AsActor(object);
  if (actor && !actor->IsPlayerSide()) RecalcActorAttack(actor);
  return false;
}

bool CPoisonswampImpl::UpdateTurn(CCommandController& commands, IGameObj*) {
  bool result = false;
  CActor* actor = ActorOnLandform(*GetOwner());
  // Skips the actor that AffectObject has just handled and anyone floating over the ground.
  if (actor && actor != lastEntered_ && !actor->HasCondition(eConditionType::Float)) {
    const bool visible = LandformCellVisible(*GetOwner());
    // Returns early without a roll, so an immune actor does not wear the swamp out; the two resets
    // are those done at the end of the method.
    if (HasTrait(*actor, Trait::PoisonProof)) {
      lastEntered_ = nullptr;
      takesItems_ = 1;
      return false;
    }
    // An enemy that stays gets no new message, just a refreshed attack.
    if (!actor->IsPlayerSide()) {
      if (visible) {
        PushSplash(commands, actor);
        commands.Emplace<CCmdCallFunction>(MakeDelegator(&RecalcActorAttack, actor), 0.0f);
      } else {
        RecalcActorAttack(actor);
      }
    } else {
      TreatPlayerSide(commands, *actor, visible);
      if (visible) PushSplash(commands, actor);
    }
    if (visible) {
      commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CPoisonswampImpl::MaybeVanish), 0.0f);
      result = true;
    } else {
      MaybeVanish();
    }
  }
  // Forgotten each turn, so an actor that remains is treated from the following turn on.
  lastEntered_ = nullptr;
  takesItems_ = 1;
  return result;
}
