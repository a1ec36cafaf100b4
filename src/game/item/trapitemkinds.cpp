// The trap kinds that act on the actor's bag, equipment, level or place on
// the floor: Blow (knock-back), Rotten (food goes bad, levels lost),
// Pitfall (a fall to the next floor or off it), SlipOn (equipment slips
// off, a drop falls), Rust (an augment lost), Incineration (damage and the
// bag burnt as in a blast) and Forgetting (identified types forgotten).
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdtiming.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/throwaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/guard.h"
#include "game/attack/strikeorbs.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/item/bagfire.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/equippedorbs.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/tagkinds.h"
#include "game/item/trapkinds.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// These are keys for FormatConstText, which gets the values for the line in braces beside them.
// The order of those values is part of each call, as in {name, 1} for the rust lines.
constexpr char kFoodSpoiledMessage[] = "const_g_pszFoodMessage_2";
constexpr char kSlipOnMessage[] = "const_g_pszSlipOnTrapMessage_0";
constexpr char kBlessingHeldMessage[] = "const_g_pszItemCurseMessage_1";
constexpr char kBlessingLostMessage[] = "const_g_pszItemCurseMessage_2";
constexpr char kWeaponRustedMessage[] = "const_g_pszItemLevelDownMessage_0";
constexpr char kShieldRustedMessage[] = "const_g_pszItemLevelDownMessage_1";
constexpr char kForgotMessage[] = "const_g_pszForgettingTrapMessage_0";
constexpr char kRememberedMessage[] = "const_g_pszForgettingTrapMessage_1";

// Presentations.
constexpr int kBlowWindEffect = 235;
constexpr int kBlowHitEffect = 65;
constexpr float kBlowHitScale = 1.5f;
constexpr float kBlowHitLift = -85.0f;
constexpr int kBlowHitSe = 5;
constexpr int kRottenEffect = 26;
constexpr int kRottenSe = 21;
// How long the scene runs. PushScene gets it and returns the time at which the outcome steps are
// queued, so a longer scene also delays the spoiling or the level loss.
constexpr float kRottenLength = 1.6f;
// The fall into the pit and the rust stand in for their scripted animations.
constexpr int kPitfallEffect = 207;
// Counted from the trap's start, and it must stay below kPitfallLength: an actor that survives the
// pit is shown again at that later time, and a hide step after it would leave the actor invisible.
constexpr float kPitfallHideAt = 0.1f;
constexpr float kPitfallLength = 1.0f;
constexpr int kSlipOnEffect = 242;
constexpr int kSlipOnSe = 38;
constexpr float kSlipOnLength = 1.9333f;
constexpr int kRustEffect = 243;
constexpr int kRustSe = 8;
constexpr float kRustLength = 1.2f;
constexpr int kIncinerationEffect = 247;
constexpr int kIncinerationFlameEffect = 246;
constexpr int kIncinerationSe = 18;
constexpr float kIncinerationLength = 1.8667f;
constexpr int kForgettingEffect = 295;
constexpr int kForgettingFadeEffect = 228;
constexpr int kForgettingSe = 92;
constexpr float kForgettingSeAt = 0.55f;
constexpr int kForgettingFadeSe = 157;
// The actor's animation, the second effect and the second sound share this offset, so they start
// together 0.8 after the trap fires, well inside the 2.4 of the whole scene.
constexpr float kForgettingTurnAt = 0.8f;
constexpr int kForgettingPlayerAnim = 49;
constexpr float kForgettingLength = 2.4f;
// The share of its base maximum HP a pit costs an actor that stays on the floor.
constexpr int kPitfallHpPercent = 50;

// The wind of the Blow trap by facing direction (0 north .. 7 north-west).
constexpr float kWindScale = 1.328125f;
// Offsets are relative to the actor's pixel position, with y growing downwards. Each row starts on
// the side the actor faces and ends behind it, the way the knock-back goes: facing east (row 2),
// the wind runs from x +725 to x -852. The eastern rows 1 to 3 mirror the picture with a negative
// x scale. Row order must follow the direction numbers, since WindFor indexes by facing.
constexpr CBlowTrap::Wind kBlowWinds[8] = {
    {{0, -530}, {0, 403}, kWindScale, kWindScale, 0.5f, 0.3667f, 0.2333f},
    {{725, -530}, {-725, 360}, -kWindScale, kWindScale, -0.25f, 0.6333f, 0.3667f},
    {{725, -85}, {-852, -85}, -kWindScale, kWindScale, 0.0f, 0.6f, 0.3333f},
    {{725, 360}, {-725, -530}, -kWindScale, kWindScale, 0.25f, 0.6333f, 0.3667f},
    {{0, 360}, {0, -573}, kWindScale, kWindScale, -0.5f, 0.3667f, 0.2333f},
    {{-725, 360}, {725, -530}, kWindScale, kWindScale, -0.25f, 0.6333f, 0.3667f},
    {{-725, -85}, {852, -85}, kWindScale, kWindScale, 0.0f, 0.6f, 0.3333f},
    {{-725, -530}, {725, 360}, kWindScale, kWindScale, 0.25f, 0.6333f, 0.3667f},
};

// The wind sweeping over the actor from the row's start to its end.
void PushBlowWind(CCommandController* controller, const CActor& actor, const CBlowTrap::Wind& wind, float time) {
  // Without an object manager or an effect the wind is left out and nothing else changes: the
  // caller still queues the hit, the sounds and the knock-back.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(kBlowWindEffect) : nullptr;
  if (effect == nullptr) return;
  const FloatPoint at = actor.pixelPos_;
  const FloatPoint from{at.x + wind.from.x, at.y + wind.from.y};
  const FloatPoint to{at.x + wind.to.x, at.y + wind.to.y};
  effect->scaling_ = {wind.scaleX, wind.scaleY};
  // Turns are fractions of a full circle, converted here to radians: 0.25 becomes about 1.571 and
  // -0.5 about -3.142.
  effect->rotation_ = wind.turns * 6.2831853f;
  // The effect is put at the start point before its steps are queued. The play and the move then
  // share one time span, so the wind ends just as it reaches the far point.
  effect->pixelPos_ = from;
  controller->Emplace<CCmdPlayEffect>(effect, false, time, time + wind.travel);
  controller->Emplace<CCmdMoveLocation>(effect, from, to, time, time + wind.travel, static_cast<int>(eCmdEasing::Linear));
}

// The Rust trap uses this to pick the actors that get a condition instead of losing an augment or
// a blessing.
bool IsHostileOrBystander(const CActor& actor) {
  return actor.category_ == eActorCategory::NonPlayer || actor.IsHostileSide();
}

// Each worn ItemProtection orb breaks 1 time in 10 (the bag it guarded stays as it was).
void RottenTrapBreakProtection(CActor* actor) {
  if (actor != nullptr) {
    BreakEquippedOrbs(*actor, static_cast<int>(eOrbType::ItemProtection), kItemProtectionBreakPercent);
  }
}

// The trap's fire reaches the player's bag: every unblessed tag burns and
// every food bakes, unless a guard tag takes it.
void IncinerationTrapBurnBag(CActor* actor) {
  if (actor != nullptr) BurnCarriedItems(*actor, CarriedFire{100, 100});
}

// The floor ends with a move to the next one.
void PitfallTrapFallThrough() {
  // The hook is optional. When none is set, the test fails and the step does nothing.
  if (const auto& raise = ItemServices::getInstance().setVisitOutcome) raise(eGameFlags::NextFloor);
}

// Runs as a queued step. The mask takes away the Blessed bit and leaves the other low 16 flag bits
// as they were, so a curse or freeze on the item is not touched.
void RustTrapClearBlessing(IItemImpl* item) {
  if (item != nullptr) item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Blessed);
}

// Takes one augment per call, for instance 0 to -1, and has no lower limit of its own. The limit
// is kept by CRustTrap::Activate, which picks an unblessed piece only while its augment is above
// the negative maximum.
void RustTrapLowerAug(CEquipImpl* item) {
  if (item != nullptr) item->SetAug(item->aug_ - 1);
}

}  // namespace

// ---- Blow ----

const CBlowTrap::Wind& CBlowTrap::WindFor(int facing) { return kBlowWinds[facing & 7]; }

bool CBlowTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  // Across these traps false means that no steps were put on the controller, and true that there
  // are some to play.
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  // Being seen decides the sounds and effects only. The break roll and the knock-back below happen
  // either way.
  if (Seen(actor)) {
    const Wind& wind = WindFor(actor->facing_);
    controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    PushBlowWind(controller, *actor, wind, time);
    // The hit effect and its sound wait for the wind's arrival time, not for the end of its
    // travel, so they land while the wind is still passing over the actor.
    PushActorEffect(controller, actor, kBlowHitEffect, time + wind.arrival, kBlowHitScale, 50.0f, kBlowHitLift);
    controller->Emplace<CCmdPlaySE>(kBlowHitSe, time + wind.arrival);
  }
  // The break is rolled first: the knock-back starts as it is queued, and
  // its seen form draws the generator for its presentation.
  PushBreakRoll(controller);
  // Away from where it faces; the knock-back itself spares a Heavy shield's
  // wearer, and then nothing is queued.
  auto blow =
      std::make_unique<CBlowOutAction>(nullptr, actor, CDungeonMap::GetOppositeDirection(actor->facing_), false);
  // These fields must be filled in before AddAction, because the action starts as it is queued and
  // would otherwise run without its trap source, wall damage and orb loss.
  blow->attackKind_ = static_cast<int32_t>(eAttackType::Trap);
  blow->skillId_ = GetSkillId();
  blow->wallDamage_ = true;
  blow->orbLoss_ = true;
  // The move hands the action to the manager, so blow must not be used afterwards. With no entries
  // it is not handed over and is destroyed on return.
  if (!blow->GetEntries().empty()) CActionManager::GetInstance()->AddAction(std::move(blow));
  return true;
}

// ---- Rotten ----

bool CRottenTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  // An unseen trap has no scene to wait for, so its outcome is timed at the trap's own start. The
  // other kinds built on PushScene follow the same pattern.
  const float at = Seen(actor) ? PushScene(controller, actor, time, kRottenEffect, kRottenSe, kRottenLength) : time;
  if (actor->category_ != eActorCategory::Player) {
    // Decides only between queueing the loss and showing the no-effect line. An enemy at level 1
    // with rank 1 qualifies through its rank, while a friend at level 1 does not.
    const bool loses = actor->level_ > 1 || (actor->category_ == eActorCategory::Enemy && actor->rank_ > 0);
    if (loses) {
      // LevelDown runs when the scene is over and tests the actor again, because its level or orbs
      // may have changed by then.
      controller->Emplace<CCmdCallFunction>(MakeDelegator(&CRottenTrap::LevelDown, actor), at);
    } else {
      PushNoEffect(controller, at);
    }
  } else if (actor->FindEquipOrb(static_cast<int>(eOrbType::ItemProtection))) {
    // With the orb worn the bag is not looked at, so a guard tag in it is not spent. The orb's own
    // break is rolled when this step runs.
    controller->Emplace<CCmdCallFunction>(MakeDelegator(&RottenTrapBreakProtection, actor), at);
  } else {
    // Set when a food spoils or when the guard tag is spent. If it stays false, as with an empty
    // bag, no bag or only blessed food, the no-effect line is shown.
    bool spoiled = false;
    if (actor->inventory_ != nullptr) {
      // The loop walks its own copy of the list, so SpoilFood can change the bag without upsetting
      // the iteration.
      const std::vector<IItemImpl*> items = actor->inventory_->Items();
      CTagImpl* guard = CItemguardTag::FindItemGuard(items);
      for (IItemImpl* item : items) {
        // A negative spoiled type marks an item that cannot go bad. Blessed food is spared as
        // well, and neither kind makes the guard tag act.
        if (item == nullptr || item->GetSpoiledType() < 0 || item->HasFlags(ItemStateFlags::Blessed)) continue;
        // Tested only once a food that could spoil has been found, so a bag without such food
        // keeps its guard. With three such foods and a guard, the first one spends the guard, the
        // loop ends and all three stay good.
        if (guard != nullptr) {
          // The guard tag takes the first hit for the whole bag.
          CItemguardTag::PushSpendItemGuard(*controller, guard, at);
          spoiled = true;
          break;
        }
        // The name before it spoils.
        const std::string text = FormatConstText(kFoodSpoiledMessage, {item->GetLogName()});
        // The food changes now, while its message waits for the end of the scene. A food that
        // SpoilFood refuses gets no message and does not count as spoiled.
        if (!actor->inventory_->SpoilFood(item)) continue;
        controller->Emplace<CCmdLogMessage>(text, at);
        spoiled = true;
      }
    }
    if (!spoiled) PushNoEffect(controller, at);
  }
  // Each way through the trap ends with one break roll, even when the actor was not affected.
  PushBreakRoll(controller);
  return true;
}

// Repeats its own checks because it runs later than the trap. Players and bosses are turned away
// here whatever the caller decided.
void CRottenTrap::LevelDown(CActor* actor) {
  if (actor == nullptr || actor->category_ == eActorCategory::Player || actor->category_ == eActorCategory::Boss) return;
  if (actor->FindEquipOrb(static_cast<int>(eOrbType::AntiLeveldown))) return;
  int steps = 0;
  // A friend must be above level 1 to lose anything. For the others level 1 is enough, and at
  // level 0 a rank above 0 still costs one step without a random draw.
  if (actor->category_ == eActorCategory::Friend) {
    if (actor->level_ > 1) steps = GameRandom::Range(-5, -1);
  } else if (actor->level_ > 0) {
    steps = GameRandom::Range(-5, -1);
  } else if (actor->rank_ > 0) {
    steps = -1;
  }
  if (steps == 0) return;
  // The drawn number is passed on unclamped: an actor at level 2 that draws -5 is queued with -5.
  itemfx::QueueLevelChange(actor, steps);
  // An enemy or bystander that shrank loses the rest of its turn.
  if (actor->category_ != eActorCategory::Friend) actor->ClearActionPoints();
}

// ---- Pitfall ----

bool CPitfallTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  CDungeonMap* map = actor->floorMap_;
  // Boss and Stronghold floors have no floor below to fall to.
  if (actor->category_ == eActorCategory::Player && map != nullptr && map->floorType_ != eFloorType::Normal) {
    // The sound plays here without asking whether the actor is seen. No pit opens and nobody is
    // hidden, but the trap still rolls to break.
    controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    PushNoEffect(controller, time);
    PushBreakRoll(controller);
    return true;
  }
  float at = time;
  if (Seen(actor)) {
    at = time + kPitfallLength;
    controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    PushActorEffect(controller, actor, kPitfallEffect, time);
    // The open pit takes the trap's place.
    if (location_ == eItemLocation::Floor && holder_ != nullptr) {
      // The trap's object is hidden only while it lies on the floor in a holder. A trap in any
      // other location has nothing there to hide.
      controller->Emplace<CCmdSetVisibility>(static_cast<CItem*>(holder_), false, time);
    }
    controller->Emplace<CCmdDamageAnim>(actor, false, time);
    controller->Emplace<CCmdSetVisibility>(actor, false, time + kPitfallHideAt);
    // Players leave the floor and enemies are destroyed at the end of the fall, so they stay
    // hidden. The rest come back into view at the moment their damage lands.
    if (actor->category_ != eActorCategory::Player && actor->category_ != eActorCategory::Enemy) {
      controller->Emplace<CCmdSetVisibility>(actor, true, at);
    }
  }
  switch (actor->category_) {
    case eActorCategory::Player:
      controller->Emplace<CCmdCallFunction>(MakeDelegator(&PitfallTrapFallThrough), at);
      break;
    case eActorCategory::Enemy:
      if (map != nullptr) {
        // A guard has to be struck from the shop's list before its actor is destroyed, or the shop
        // would go on counting it. This happens at once, while the destruction waits for the end
        // of the fall. With any other behaviour the cast gives null and the shop is left alone.
        if (actor->IsExcludedAsTarget()) {
          if (const auto* guard = dynamic_cast<const Guard*>(actor->GetBehaviour())) map->GetShop().RemoveGuard(guard);
        }
        // The enemy is taken off the map without a hit, so its HP plays no part.
        controller->Emplace<CCmdCallFunction>(
            MakeDelegator(map, &CDungeonMap::DestroyGameObj, static_cast<IGameObj*>(actor)), at);
      }
      break;
    default:
      // The share is taken from base maximum HP, not from current HP, and rounds down: 75 gives 75
      // * 50 / 100 = 37. The product is worked out in 64 bits so that a large maximum cannot
      // overflow.
      controller->PushComputedDamage(nullptr, actor, eAttackType::Trap, GetSkillId(),
                                     static_cast<float>(int64_t{actor->baseMaxHp_} * kPitfallHpPercent / 100), at,
                                     false, nullptr);
      break;
  }
  PushBreakRoll(controller);
  return true;
}

// ---- SlipOn ----

bool CSlipOnTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kSlipOnEffect, kSlipOnSe, kSlipOnLength) : time;
  switch (actor->category_) {
    case eActorCategory::Friend:
      // Friends keep what they wear and get both conditions instead, at the same time.
      PushCondition(controller, actor, eConditionType::Weaken, at);
      PushCondition(controller, actor, eConditionType::Soften, at);
      break;
    case eActorCategory::Player: {
      // Asked once for the whole trap, before any slot is looked at, so a ward keeps all three
      // pieces on.
      if (OrbWardsOff(*actor, eOrbType::StrippingRes)) {
        PushNoEffect(controller, at);
        break;
      }
      bool slipped = false;
      // The loop only queues the removals, and the pieces stay on until the scene ends. Empty
      // slots are passed over, and slipped records whether there was anything to take.
      for (eEquipSlot slot : {eEquipSlot::Shield, eEquipSlot::Weapon, eEquipSlot::Amulet}) {
        if (actor->GetEquipment(slot) == nullptr) continue;
        controller->Emplace<CCmdCallFunction>(MakeDelegator(actor, &CActor::Unequip, static_cast<int>(slot), false), at);
        slipped = true;
      }
      if (!slipped) {
        PushNoEffect(controller, at);
        break;
      }
      // A single recalculation serves all the removed pieces. It has to stay behind the removals
      // in the queue, or the status would still count equipment that is about to go.
      controller->Emplace<CCmdCallFunction>(MakeDelegator(actor, &CActor::RecalcStatus), at);
      controller->Emplace<CCmdLogMessage>(FormatConstText(kSlipOnMessage, {}), at);
      break;
    }
    default: {
      // Once per actor, as an orb's drop: a heavy drop falls where the actor
      // stands, any other is flung behind it.
      IItemImpl* drop = actor->HasState(ActorState::DroppedItem) ? nullptr : actor->RollDropItem();
      // Covers both an actor that has already given its drop and one whose roll yields nothing.
      if (drop == nullptr) {
        PushNoEffect(controller, at);
        break;
      }
      // A fling the action queue refuses falls where the actor stands too,
      // so the item is never left off the floor.
      actor->stateFlags_ |= ActorState::DroppedItem;
      // The order of the two tests matters. A Heavy drop ends the test early, so no throw is built
      // or queued for it. For other drops AddAction runs inside the condition, and its false
      // result leads to the same drop on the spot. Neither form waits for the scene's end time.
      if (drop->HasOrbInAllSlots(static_cast<int>(eOrbType::Heavy)) ||
          !CActionManager::GetInstance()->AddAction(
              std::make_unique<CThrowAction>(actor, drop, actor->GetPoints(),
                                             CDungeonMap::GetOppositeDirection(actor->facing_),
                                             CThrowAction::kActorRange))) {
        DropItemFrom(*actor, drop);
      }
      break;
    }
  }
  PushBreakRoll(controller);
  return true;
}

// ---- Rust ----

bool CRustTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kRustEffect, kRustSe, kRustLength) : time;
  if (IsHostileOrBystander(*actor)) {
    // An even draw picks one of the two conditions. It is made now, although the condition itself
    // arrives only after the scene.
    const bool weaken = GameRandom::Instance().chance(0.5f);
    PushCondition(controller, actor, weaken ? eConditionType::Weaken : eConditionType::Soften, at);
    PushBreakRoll(controller);
    return true;
  }
  // Stays empty when the AntiDeterioration orb is worn, which leads to the same no-effect ending
  // as having nothing that can rust.
  std::vector<IItemImpl*> candidates;
  if (!actor->FindEquipOrb(static_cast<int>(eOrbType::AntiDeterioration))) {
    for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
      IItemImpl* item = actor->GetEquipment(slot);
      if (item == nullptr) continue;
      // Null for a piece that is not a CEquipImpl, which can then qualify only by being blessed.
      // If the maximum augment were 10, an unblessed piece at -9 would still qualify and one at
      // -10 would not, while a blessed one at -10 would, because its blessing is at stake.
      const auto* equip = dynamic_cast<const CEquipImpl*>(item);
      // An unblessed piece at its lowest augment has nothing left to lose.
      if (item->HasFlags(ItemStateFlags::Blessed) || (equip != nullptr && equip->aug_ > -equip->GetMaxAug())) {
        candidates.push_back(item);
      }
    }
  }
  if (candidates.empty()) {
    PushNoEffect(controller, at);
    PushBreakRoll(controller);
    return true;
  }
  // The list is not empty here, so the remainder is valid. With both pieces listed each has an
  // even chance, and with one it is certain.
  IItemImpl* item = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
  const std::string name = item->GetLogName();
  if (item->HasFlags(ItemStateFlags::Blessed)) {
    // The remainder is a roll from 0 to 99, and the blessing goes when it is below the chance: at
    // 25, rolls 0 to 24 would lose it and 25 to 99 keep it. Either way the augment is untouched
    // this time.
    if (GameRandom::Instance().nextUInt32() % 100 >= kBlessingLossChance) {
      controller->Emplace<CCmdLogMessage>(FormatConstText(kBlessingHeldMessage, {name}), at);
    } else {
      controller->Emplace<CCmdLogMessage>(FormatConstText(kBlessingLostMessage, {name}), at);
      controller->Emplace<CCmdCallFunction>(MakeDelegator(&RustTrapClearBlessing, item), at);
    }
  } else {
    // The cast cannot give null here, since an unblessed piece became a candidate only by being a
    // CEquipImpl with augment left to lose.
    controller->Emplace<CCmdCallFunction>(MakeDelegator(&RustTrapLowerAug, dynamic_cast<CEquipImpl*>(item)), at);
    // Only the weapon and shield slots were searched, so whatever is not a weapon takes the shield
    // line. The 1 beside the name is the augment lost.
    const char* key = item->IsCategory(eItemCategory::Weapon) ? kWeaponRustedMessage : kShieldRustedMessage;
    controller->Emplace<CCmdLogMessage>(FormatConstText(key, {name, 1}), at);
  }
  PushBreakRoll(controller);
  return true;
}

// ---- Incineration ----

bool CIncinerationTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const bool seen = Seen(actor);
  // Read once, because it steers both the scene and the outcome, which must agree.
  const bool burntUp = HasTrait(*actor, Trait::BurnsUp);
  float at = time;
  if (seen) {
    at = time + kIncinerationLength;
    PushOpening(controller, actor, time);
    PushActorEffect(controller, actor, kIncinerationEffect, time);
    // The second flame starts halfway through the scene, about 0.93 after the trap fires.
    PushActorEffect(controller, actor, kIncinerationFlameEffect, time + kIncinerationLength / 2);
    controller->Emplace<CCmdPlaySE>(kIncinerationSe, time);
    // Only an actor that takes the damage returns to its idle pose. One that burns up has no pose
    // to go back to.
    if (!burntUp) PushIdle(controller, actor, at);
  }
  if (burntUp) {
    // It burns up at once, without a hit.
    RegisterDeathRecord(actor, nullptr, seen, static_cast<int>(eAttackType::Trap), GetSkillId(), false);
  } else {
    controller->PushComputedDamage(nullptr, actor, eAttackType::Trap, GetSkillId(),
                                   static_cast<float>(GameRandom::Range(5, 10)), at, false, nullptr);
    // The bag burns at the same time as the damage but behind it in the queue. A player that burns
    // up takes the other branch, and its bag is not burnt by this trap.
    if (actor->category_ == eActorCategory::Player) {
      controller->Emplace<CCmdCallFunction>(MakeDelegator(&IncinerationTrapBurnBag, actor), at);
    }
  }
  PushBreakRoll(controller);
  return true;
}

// ---- Forgetting ----

bool CForgettingTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const bool player = actor->category_ == eActorCategory::Player;
  float at = time;
  if (Seen(actor)) {
    at = time + kForgettingLength;
    controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    PushActorEffect(controller, actor, kForgettingEffect, time);
    controller->Emplace<CCmdPlaySE>(kForgettingSe, time + kForgettingSeAt);
    if (player) {
      // Both animations start at the same offset, so the effect and sound that follow fit either
      // kind of actor.
      controller->Emplace<CCmdPlayAnim>(actor, kForgettingPlayerAnim, false, time + kForgettingTurnAt);
    } else {
      controller->Emplace<CCmdDamageAnim>(actor, false, time + kForgettingTurnAt);
    }
    PushActorEffect(controller, actor, kForgettingFadeEffect, time + kForgettingTurnAt);
    controller->Emplace<CCmdPlaySE>(kForgettingFadeSe, time + kForgettingTurnAt);
    PushIdle(controller, actor, at);
  }
  if (!player) {
    // Anyone but the player goes berserk instead, and the identified types are left alone.
    PushCondition(controller, actor, eConditionType::Berserk, at);
  } else if (actor->FindEquipOrb(static_cast<int>(eOrbType::Recording))) {
    // The orb keeps all knowledge and the scene plays as usual. Only the closing message differs.
    controller->Emplace<CCmdLogMessage>(FormatConstText(kRememberedMessage, {actor->GetLogName()}), at);
  } else {
    // Forgetting is global to the item manager, not tied to the actor. As it is queued for the end
    // of the scene, items keep their known names while the scene plays.
    controller->Emplace<CCmdCallFunction>(
        MakeDelegator(CDungeonItemManager::FindInstance(), &CDungeonItemManager::ForgetAll), at);
    controller->Emplace<CCmdLogMessage>(FormatConstText(kForgotMessage, {actor->GetLogName()}), at);
  }
  PushBreakRoll(controller);
  return true;
}
