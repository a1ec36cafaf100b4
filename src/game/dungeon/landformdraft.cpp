/*
 * Runs two landforms that act on whoever or whatever meets their cell: one chills actors and
 * freezes items, the other lays curses and then goes. An actor or floor item arrives through
 * AffectObject, a flying item through OnThrownItemLands, and UpdateTurn closes the turn. Steps the
 * player can watch are queued on the command controller, and their return value tells the caller
 * whether there is something to play. A floor item is affected only while armed_ is set, and once
 * spent_ is set the draft affects nothing more, even if its removal is still waiting in the queue.
 */
#include "game/dungeon/landformdraft.h"

#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/dictionaries/actortypes.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/events.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kFrozeMessage[] = "const_g_pszItemFlagMessage_4";
constexpr char kCursedMessage[] = "const_g_pszItemFlagMessage_0";
constexpr char kShrugMessage[] = "const_g_pszItemCurseMessage_1";
constexpr char kAmuletShakesMessage[] = "const_g_pszItemCurseMessage_3";
constexpr char kAmuletTurnedMessage[] = "const_g_pszItemCurseMessage_4";
constexpr char kActorCursedMessage[] = "const_g_pszCurseMessage_0";
// Categories below this one can be frozen or cursed (Weapon to Orb).
constexpr int kLastAffectedCategory = static_cast<int>(eItemCategory::Material);
constexpr int kChillEffect = static_cast<int>(eEffectType::ice);
constexpr float kChillEffectSpeed = 0.7f;
constexpr int kChillSound = 144;
constexpr int kChillEchoSound = 186;
constexpr float kChillEchoDelay = 0.75f;
constexpr int kCurseEffect = static_cast<int>(eEffectType::yaku);
constexpr float kCurseEffectSpeed = 1.0f;  // the effect's own pace
constexpr int kCurseSound = 39;

// Relies on the order of eItemCategory: a category inserted before Material becomes affected
// without any change here.
bool CategoryAffected(const IItemImpl& item) { return static_cast<int>(item.category_) < kLastAffectedCategory; }

// A free function so that it can be called directly or bound into a queued step. The flag is added
// with an OR, so freezing a frozen item again changes nothing.
void MarkFrozen(IItemImpl* item) {
  if (item) item->flags_ |= ItemStateFlags::Frozen;
}
void MarkCursed(IItemImpl* item) {
  if (item) item->flags_ |= ItemStateFlags::Cursed;
}
void ClearGauge(IGameObj* obj) {
  if (obj) obj->ClearActionPoints();
}

constexpr LandformConditionSource kColdDraftCondition{eAttackType::Landform, CColdDraftImpl::kSkillId, false, false};
constexpr LandformConditionSource kDangerDraftCondition{eAttackType::Trap, CDangerDraftImpl::kSkillId, true, true};

// The ill wind on one item: a blessed one only shrugs it off; any other is
// marked cursed, at once (`now`) or by a step, with its line at `delay`.
void DraftCurseItem(CCommandController& commands, IItemImpl* item, float delay, bool now) {
  // The blessing ends the matter before any marking, so a blessed item gets its line and keeps its
  // flags as they were.
  if (item->HasFlags(ItemStateFlags::Blessed)) {
    commands.Emplace<CCmdLogMessage>(FormatConstText(kShrugMessage, {item->GetLogName()}), delay);
    return;
  }
  // With `now` the flag is set before this function returns and only the line waits; otherwise the
  // flag changes in a step queued behind the line, so the item is not yet cursed when the caller
  // goes on.
  if (now) MarkCursed(item);
  commands.Emplace<CCmdLogMessage>(FormatConstText(kCursedMessage, {item->GetLogName()}), delay);
  if (!now) commands.Emplace<CCmdCallFunction>(MakeDelegator(&MarkCursed, item), delay);
}

// A one-shot effect of the type on the actor's cell, drawn scaled and offset.
// Played out once: a held step would keep the reaction waiting on a looping effect.
void PushDraftEffect(CCommandController& commands, const CActor& actor, int type, float scale, FloatPoint offset,
                     float animSpeed) {
  // The effect is decoration only: without an object manager or a created effect the function
  // leaves quietly, and the draft's real work must not depend on it.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects ? objects->CreateEffect(type) : nullptr;
  if (!effect) return;
  effect->scaling_ = {scale, scale};
  effect->animSpeed_ = animSpeed;
  effect->pixelOffset_ = offset;
  effect->SetPoints(actor.GetPoints());
  commands.Emplace<CCmdPlayOneShotEffect>(effect, 0.0f);
}

// The chill shown on the actor: the ice and its two sounds.
void PushChill(CCommandController& commands, CActor& actor) {
  PushDraftEffect(commands, actor, kChillEffect, 2.0f, {50.0f, 15.0f}, kChillEffectSpeed);
  commands.Emplace<CCmdPlaySE>(kChillSound, 0.0f);
  commands.Emplace<CCmdPlaySE>(kChillEchoSound, kChillEchoDelay);
}

// Up to three of the items, shuffled with the game generator; n = 1 + a draw in [0, 3),
// drawn for an empty list too so the generator's sequence does not depend on the bag.
std::vector<IItemImpl*> PickSome(std::vector<IItemImpl*> items) {
  // Shuffling and then cutting the tail gives a random choice without repeats. With five items and
  // a draw of 1, n is 2 and the first two remain; with one item and a draw of 2, n is 3 and the
  // list stays at one. The vector is taken by value, so the caller's list keeps its order.
  ShuffleArray(items.data(), static_cast<int>(items.size()));
  const size_t n = static_cast<size_t>(1 + GameRandom::Range(0, 2));
  if (items.size() > n) items.resize(n);
  return items;
}

}  // namespace

bool DraftCanCurse(const IItemImpl& item) {
  return CurseMayTake(item) && CategoryAffected(item);
}

// Leaves the draft armed and unspent, which OnPlaced needs in order to act on an item already
// lying on the cell.
void CDraftImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 140;
  layer.height = 140;
  layer.offsetX = 50;
  layer.offsetY = 20;
  armed_ = 1;
  spent_ = 0;
}

// The order matters: the cell is affected while the draft is still armed, and only then is it
// disarmed. From there until UpdateTurn arms it again, AcceptsItem refuses items and AffectObject
// leaves floor items alone, though actors are still affected.
void CDraftImpl::OnPlaced() {
  AffectLandformCell(*GetOwner());
  armed_ = 0;
}

// ---- the cold draft ----

bool CColdDraftImpl::ChillActor(CCommandController& commands, CActor& actor, bool visible) {
  // The traits are tested before the category, so an actor with one of them gets its benefit
  // whatever its category, and Slow falls only to those with neither trait. An actor with both
  // traits gets the first branch alone.
  if (HasTrait(actor, Trait::StrengthenedByColdDraft)) {
    GiveLandformCondition(commands, actor, kColdDraftCondition, eConditionType::Strong, -1, visible);
    GiveLandformCondition(commands, actor, kColdDraftCondition, eConditionType::Quick, -1, visible);
  } else if (HasTrait(actor, Trait::HealedByColdDraft)) {
    GiveLandformCondition(commands, actor, kColdDraftCondition, eConditionType::Regenerate, -1, visible);
  } else if (actor.category_ != eActorCategory::Player) {
    GiveLandformCondition(commands, actor, kColdDraftCondition, eConditionType::Slow, -1, visible);
  } else {
    return false;
  }
  return true;
}

// When steps were queued, the removal is queued behind them so the draft is still there while they
// play; otherwise it goes at once. In both cases spent_ is set immediately, which keeps the draft
// from acting again before a queued removal has run.
void CColdDraftImpl::RollToBlowAway(CCommandController& commands, bool answer) {
  if (!GameRandom::Instance().chance(0.5f)) return;
  if (answer) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), 0.0f);
  } else {
    DestroyLandform(GetOwner());
  }
  spent_ = 1;
}

bool CColdDraftImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  if (!object || spent_) return false;
  if (CActor* actor = AsActor(object)) {
    const bool visible = ActorCellVisible(*GetOwner(), *actor);
    // For actors handled by ChillActor the answer follows visibility. For the rest it becomes true
    // even unseen, because their conditions and item changes are queued as steps in either case.
    bool answer = visible;
    if (!ChillActor(commands, *actor, visible)) {
      answer = true;
      // Only a player character whom ChillActor turned down gets this far, so the trait is read
      // for no one else.
      if (HasTrait(*actor, Trait::QuickenedByColdDraftAsPlayer)) {
        if (visible) {
          PushChill(commands, *actor);
          PostStopMessage(*actor);
        }
        // Queued whether seen or not.
        GiveLandformCondition(commands, *actor, kColdDraftCondition, eConditionType::Quick, kQuickTurns, true);
        GiveLandformCondition(commands, *actor, kColdDraftCondition, eConditionType::Strong, kStrongTurns, true);
        commands.Emplace<CCmdCallFunction>(MakeDelegator(&ClearGauge, static_cast<IGameObj*>(actor)), 0.0f);
      } else if (!actor->FindEquipOrb(static_cast<int>(eOrbType::SunBathing))) {
        if (visible) {
          PushChill(commands, *actor);
          commands.Emplace<CCmdDamageAnim>(actor, false, 0.0f);
          commands.Emplace<CCmdIdleAnim>(actor, 0.75f, true);
          PostStopMessage(*actor);
        }
        std::vector<IItemImpl*> loose;
        if (actor->inventory_) {
          for (IItemImpl* item : actor->inventory_->Items()) {
            // Items already frozen are left out before the pick, so none of the one to three picks
            // is wasted on them.
            if (item && !item->HasFlags(ItemStateFlags::Frozen)) loose.push_back(item);
          }
        }
        for (IItemImpl* item : PickSome(loose)) {
          commands.Emplace<CCmdLogMessage>(FormatConstText(kFrozeMessage, {item->GetLogName()}), 0.0f);
          commands.Emplace<CCmdCallFunction>(MakeDelegator(&MarkFrozen, item), 0.0f);
        }
      }
    }
    RollToBlowAway(commands, answer);
    return answer;
  }
  CItem* floorItem = AsLandformItem(object);
  IItemImpl* item = floorItem ? floorItem->GetImpl() : nullptr;
  // A floor item is frozen at once and without a line, hence the false below. It also costs the
  // draft nothing: there is no roll to blow away on this path.
  if (item && armed_ && CategoryAffected(*item)) MarkFrozen(item);
  return false;
}

// Works on an actor that is still on the cell at the turn end. Every path arms the draft again,
// including the spent and the empty one, which ends the pause begun by OnPlaced.
bool CColdDraftImpl::UpdateTurn(CCommandController& commands, IGameObj*) {
  if (spent_) {
    armed_ = 1;
    return false;
  }
  CActor* actor = ActorOnLandform(*GetOwner());
  if (!actor) {
    armed_ = 1;
    return false;
  }
  const bool visible = LandformCellVisible(*GetOwner());
  // ChillActor must stay on the left: it gives the conditions, and with the operands swapped the
  // short circuit would skip it for an unseen actor. A player character without the cold traits
  // gets nothing here, yet the roll below still happens.
  const bool answer = ChillActor(commands, *actor, visible) && visible;
  RollToBlowAway(commands, answer);
  armed_ = 1;
  return answer;
}

// Catches the item whether or not the draft is spent; being spent only means that it is not
// frozen. The freeze is queued ahead of the drop with the same delay. True tells the caller that
// the landing was dealt with here, false that there was no item to handle.
bool CColdDraftImpl::OnThrownItemLands(CCommandController& commands, CItem* item, CActor*, int, float delay) {
  IItemImpl* impl = item ? item->GetImpl() : nullptr;
  if (!impl) return false;
  if (!spent_ && CategoryAffected(*impl)) commands.Emplace<CCmdCallFunction>(MakeDelegator(&MarkFrozen, impl), delay);
  commands.Emplace<CCmdCallFunction>(
      MakeDelegator(&QueueLandformDrop, CActionManager::GetInstance(), GetOwner()->GetPoints(), impl, true), delay);
  return true;
}

// ---- the ill wind ----

bool CDangerDraftImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  if (!object || spent_) return false;
  CActor* actor = AsActor(object);
  if (!actor) {
    CItem* floorItem = AsLandformItem(object);
    IItemImpl* item = floorItem ? floorItem->GetImpl() : nullptr;
    if (!item || !armed_) return false;
    // Set before the curse test, so an item lying in the wind uses it up even when it cannot be
    // cursed. In that case nothing is queued, and the wind goes at once with a false answer.
    spent_ = 1;
    if (!DraftCanCurse(*item)) {
      DestroyLandform(GetOwner());
      return false;
    }
    DraftCurseItem(commands, item, 0.0f, false);
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), 0.0f);
    return true;
  }
  // Returning before the wind is destroyed or spent leaves it in place for the next comer.
  if (HasTrait(*actor, Trait::ThrivesOnCurses)) return false;
  DestroyLandform(GetOwner());
  // From here the wind is used up whatever follows: a ward or an amulet may spare the actor, but
  // does not keep the wind.
  spent_ = 1;
  const bool visible = ActorCellVisible(*GetOwner(), *actor);
  bool answer = false;
  if (visible) {
    PushDraftEffect(commands, *actor, kCurseEffect, 1.8f, {50.0f, -10.0f}, kCurseEffectSpeed);
    commands.Emplace<CCmdPlaySE>(kCurseSound, 0.0f);
    commands.Emplace<CCmdDamageAnim>(actor, false, 0.0f);
    commands.Emplace<CCmdIdleAnim>(actor, 0.2f, true);
    PostStopMessage(*actor);
    answer = true;
  }
  // The ward is checked after the display, so a warded actor in view still plays the hit; the
  // answer therefore has to report those steps.
  if (WardedFromCurses(*actor)) return answer;
  if (IItemImpl* amulet = AmuletTakingCurse(*actor)) {
    commands.Emplace<CCmdLogMessage>(FormatConstText(kAmuletShakesMessage, {amulet->GetLogName()}), 0.0f);
    if (GameBattleRandom().Roll(kAmuletTurnPercent)) {
      // The name is copied before the amulet turns, because the line names both what it was and
      // what it has become. If TurnWornAmulet gives back null, only the shaking line appears.
      const std::string oldName = amulet->GetLogName();
      if (IItemImpl* talisman = TurnWornAmulet(*actor, *amulet, ItemFlight::ItemsOf(GetOwner()->GetMap()))) {
        commands.Emplace<CCmdLogMessage>(FormatConstText(kAmuletTurnedMessage, {oldName, talisman->GetLogName()}), 0.0f);
      }
    }
    return true;
  }
  if (actor->category_ != eActorCategory::Player) {
    const std::string text = FormatConstText(kActorCursedMessage, {actor->GetLogName()});
    if (visible) {
      commands.Emplace<CCmdLogMessage>(text, 0.0f);
    } else {
      // An unseen actor's line goes straight to the log with the backlog flag instead of becoming
      // a queued step.
      MessageLog::getInstance().AddMessage(text, kLandformBacklogOnly);
    }
    GiveLandformCondition(commands, *actor, kDangerDraftCondition, eConditionType::Soften, -1, visible);
    GiveLandformCondition(commands, *actor, kDangerDraftCondition, eConditionType::Weaken, -1, visible);
    GiveLandformCondition(commands, *actor, kDangerDraftCondition, eConditionType::Slow, -1, visible);
    return answer;
  }
  std::vector<IItemImpl*> curseable;
  if (actor->inventory_) {
    for (IItemImpl* item : actor->inventory_->Items()) {
      if (item && CurseMayTake(*item)) {
        curseable.push_back(item);
      }
    }
  }
  // The carried items are marked at once and only their lines are queued, unlike a floor or thrown
  // item, whose mark is queued as well.
  for (IItemImpl* item : PickSome(curseable)) DraftCurseItem(commands, item, 0.0f, true);
  return true;
}

// An actor that stays on the cell is not cursed again at the turn end; the call only lets the wind
// take floor items again.
bool CDangerDraftImpl::UpdateTurn(CCommandController&, IGameObj*) {
  armed_ = 1;
  return false;
}

bool CDangerDraftImpl::OnThrownItemLands(CCommandController& commands, CItem* item, CActor*, int, float delay) {
  IItemImpl* impl = item ? item->GetImpl() : nullptr;
  if (!impl) return false;
  // Here only an item that can be cursed uses up the wind; another simply drops and the wind
  // remains. Since the removal waits for `delay`, spent_ is set now, so a second item caught in
  // the meantime is not cursed too.
  if (!spent_ && DraftCanCurse(*impl)) {
    commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), delay);
    spent_ = 1;
    DraftCurseItem(commands, impl, delay, false);
  }
  commands.Emplace<CCmdCallFunction>(
      MakeDelegator(&QueueLandformDrop, CActionManager::GetInstance(), GetOwner()->GetPoints(), impl, true), delay);
  return true;
}
