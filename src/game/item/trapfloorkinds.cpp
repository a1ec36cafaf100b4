// The trap kinds that reach beyond the actor to the floor: Invocation and
// Stair (enemies summoned around the actor, or the player side pulled next to
// an enemy), AddTrap (new traps over the floor), Realization (an item sold
// on the spot, an enemy turned into money), Sukima (an item dropped in a
// random room, a partner warped away) and Training (a level and power, or
// all HP but one).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/itemflight.h"
#include "game/action/relocation.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/guard.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/shop.h"
#include "game/item/drugimpl.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/tagkinds.h"
#include "game/item/trapkinds.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

using Orrin::Primitive::QzPoint;

namespace {

constexpr char kTrapFloorNoEffect[] = "const_g_pszNoEffectMessage_0";
constexpr char kSummonedMessage[] = "const_g_pszInvocationTrapMessage_0";
constexpr char kPulledMessage[] = "const_g_pszInvocationTrapMessage_1";
constexpr char kTrapsAddedMessage[] = "const_g_pszKingsFieldMessage_0";
constexpr char kRealizedMessage[] = "const_g_pszRealizationTrapMessage_0";
constexpr char kMaxPowerRaisedMessage[] = "const_g_pszHealMessage_5";
constexpr char kPowerRaisedMessage[] = "const_g_pszHealMessage_4";
constexpr char kTrainingSatietyMessage[] = "const_g_pszDamageMessage_2";

// Invocation: the falling summons and their sound.
constexpr int kInvocationBeamEffect = 244;
constexpr int kInvocationSweepEffect = 245;
constexpr int kArrivalEffect = 108;
constexpr int kArrivalLandEffect = 35;
constexpr int kArrivalLandSe = 21;
constexpr int kInvocationSe = 15;
// The first of these times also starts the sweep effect.
constexpr float kInvocationSeAt[] = {0.5f, 0.9333f, 1.2667f, 1.6667f};
constexpr float kInvocationLength = 1.7667f;
// Stair: the newcomers show this long after the effect time.
constexpr float kStairLength = 0.4f;
constexpr float kStairIdleAt = 0.7f;
constexpr float kStairShowAfter = 0.2f;
// AddTrap.
constexpr int kAddTrapEffect = 251;
constexpr int kAddTrapBurstEffect = 146;
constexpr int kAddTrapSe = 23;
constexpr float kAddTrapBurstAt = 0.3f;
constexpr float kAddTrapLength = 1.65f;
// Realization.
constexpr int kRealizationEffect = 239;
constexpr int kRealizationSe = 32;
constexpr float kRealizationLength = 1.7f;
// Sukima.
constexpr int kSukimaSe = 19;
constexpr float kSukimaIdleAt = 0.3f;
// Training: the actor's animations (idle facing south, brandish, swing,
// hurt) and the scene's length.
constexpr int kTrainingIdleAnim = 37;
constexpr int kTrainingBrandishAnim = 45;
constexpr int kTrainingSwingAnim = 12;
constexpr int kTrainingHurtAnim = 20;
constexpr float kTrainingAnimAt = 1.8f;
constexpr float kTrainingLength = 2.6f;
constexpr int kTrainingGoodEffect = 18;
constexpr int kTrainingBadEffect = 65;

CDungeonMap* MapOf(const CActor& actor) { return actor.floorMap_; }

// The eight cells around the actor's that are no wall, in neighbour order,
// shuffled.
std::vector<CCell*> ShuffledOpenNeighbours(const CCell& centre) {
  std::vector<CCell*> cells;
  for (int d = 0; d < DirectionCount; ++d) {
    CCell* cell = centre.GetNeighbour(d);
    if (cell != nullptr && !cell->IsWall()) cells.push_back(cell);
  }
  // The shuffle makes the order of the cells the random choice: callers simply work through the
  // list from the front.
  ShuffleArray(cells.data(), static_cast<int>(cells.size()));
  return cells;
}

// Enemies of the floor's table (the run's banned type left out) on the
// cells in order, while the floor is under its enemy maximum (the enemies
// there counted once, first), at most four; a cell where none appears is
// passed over. Each new enemy actor goes to `arrived`. The number made.
int SummonFloorEnemies(CDungeonMap& map, const std::vector<CCell*>& cells,
                       const std::function<void(CActor&)>& arrived) {
  const FloorPopulation& population = map.GetPopulation();
  const DungeonDescSet* desc = population.desc;
  if (desc == nullptr || population.objects == nullptr) return 0;
  // With no game data the banned type is -1, meant to match no entry.
  const int banned = population.game != nullptr ? population.game->run.excludedActorType : -1;
  std::vector<FloorActorEntry> entries;
  // Leaving the banned type out before the draw, rather than redrawing, means each draw gives a
  // usable entry. If nothing is left, no enemy is made.
  for (int i = 0; i < desc->GetFloorEnemyCount(); ++i) {
    if (desc->GetFloorEnemy(i).actorType != banned) entries.push_back(desc->GetFloorEnemy(i));
  }
  if (entries.empty()) return 0;
  const int existing = population.objects->CountActors(kCategoryEnemy, -1);
  const int most = desc->GetMaxEnemyCount();
  int made = 0;
  for (CCell* cell : cells) {
    // With 18 enemies on the floor and a maximum of 20, the loop stops after two, even with open
    // cells left. Only enemies really made count, so a cell where the spawn failed doesn't use up
    // a place.
    if (made >= CInvocationTrap::kMostArrivals || existing + made >= most) break;
    const int picked = PickWeightedIndex(entries.data(), static_cast<int>(entries.size()));
    // A failed draw ends the loop instead of trying the next cell, as the entries would be the
    // same there.
    if (picked < 0) break;
    const FloorActorEntry& entry = entries[static_cast<size_t>(picked)];
    // The enemy is on the map at once, while its arrival is only queued. That is why the callbacks
    // hide it until its arrival plays.
    IGameObj* obj = map.SpawnEnemy(entry.actorType, entry.rank, entry.level, cell->GetPoint());
    if (obj == nullptr) continue;
    ++made;
    if (CActor* enemy = AsActor(obj)) arrived(*enemy);
  }
  return made;
}

// A summoned or pulled actor comes down on its cell: hidden from `at`, the
// summoning light, shown again with the landing flash.
void PushTrapArrival(CCommandController* controller, CActor& actor, QzPoint cell, float at) {
  controller->Emplace<CCmdSetVisibility>(&actor, false, at);
  // Stays at the start time if the light can't be created, so the actor is shown again at once
  // instead of staying hidden. Otherwise it moves on by the length of the light, with a negative
  // length counted as zero.
  float landed = at;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* light = objects != nullptr ? objects->CreateEffect(kArrivalEffect) : nullptr) {
    light->scaling_ = {2.0f, 2.0f};
    light->SetPoints(cell);
    controller->Emplace<CCmdPlayOneShotEffect>(light, at);
    landed = at + std::max(CEffect::GetDuration(kArrivalEffect), 0.0f);
  }
  controller->Emplace<CCmdSetVisibility>(&actor, true, landed);
  if (CEffect* flash = objects != nullptr ? objects->CreateEffect(kArrivalLandEffect) : nullptr) {
    flash->scaling_ = {2.0f, 2.0f};
    flash->pixelOffset_ = {50.0f, 25.0f};
    flash->SetPoints(cell);
    controller->Emplace<CCmdPlayOneShotEffect>(flash, landed);
  }
  controller->Emplace<CCmdPlaySE>(kArrivalLandSe, landed);
}

// Takes the item out of where it is and lets it fall at the cell.
void DropItemToCell(IItemImpl* item, QzPoint cell) {
  if (item == nullptr) return;
  // The item leaves its holder before the drop action takes it over, so it isn't in two places at
  // once.
  item->Detach();
  CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(cell, item, 0.0f));
}

// A shopkeeper leaving the floor leaves its shop first.
void LeaveShop(CActor& actor) {
  if (!actor.IsExcludedAsTarget() || actor.floorMap_ == nullptr) return;
  // Only an actor whose behaviour is a Guard is removed from the shop; the cast gives null for any
  // other and nothing happens.
  if (const auto* guard = dynamic_cast<const Guard*>(actor.GetBehaviour())) actor.floorMap_->GetShop().RemoveGuard(guard);
}

// An actor without an inventory gives an empty list, so a caller that found an item here knows the
// inventory exists.
std::vector<IItemImpl*> UnequippedBagItems(const CActor& actor) {
  std::vector<IItemImpl*> items;
  if (actor.inventory_ == nullptr) return items;
  for (IItemImpl* item : actor.inventory_->Items()) {
    if (item != nullptr && !item->HasFlags(ItemStateFlags::Equipped)) items.push_back(item);
  }
  return items;
}

}  // namespace

// ---- Invocation ----

bool CInvocationTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  CDungeonMap* map = MapOf(*actor);
  const CCell* centre = map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  // Without a cell to work from the trap still sounds, reports no effect and rolls for breaking,
  // so it counts as activated.
  if (centre == nullptr) {
    controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    PushNoEffect(controller, time);
    PushBreakRoll(controller);
    return true;
  }
  // Arrivals start at this time: 1.7667 later when the actor is seen, to let the scene play, and
  // without a wait when it isn't.
  float at = time;
  if (Seen(actor)) {
    PushOpening(controller, actor, time);
    for (float after : kInvocationSeAt) controller->Emplace<CCmdPlaySE>(kInvocationSe, time + after);
    PushActorEffect(controller, actor, kInvocationBeamEffect, time);
    PushActorEffect(controller, actor, kInvocationSweepEffect, time + kInvocationSeAt[0]);
    at = time + kInvocationLength;
    PushIdle(controller, actor, at);
  }
  std::vector<CCell*> cells = ShuffledOpenNeighbours(*centre);
  // The side of the actor decides the direction. On the player's side enemies are summoned to it;
  // otherwise the living player and partners are pulled to it.
  const bool pulls = !actor->IsPlayerSide();
  int arrivals = 0;
  if (pulls) {
    // The enemy pulls the player and his partners next to itself.
    std::vector<CActor*> candidates;
    if (CActor* player = map->GetViewer(); player != nullptr && player->IsAlive()) candidates.push_back(player);
    for (CActor* partner : map->GetFriends()) {
      if (partner != nullptr && partner->IsAlive()) candidates.push_back(partner);
    }
    // When there are more candidates than places, the shuffle decides who is pulled.
    ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
    const size_t count = std::min<size_t>(candidates.size(), kMostArrivals);
    for (size_t i = 0; i < count; ++i) {
      CActor* pulled = candidates[i];
      // Takes the first shuffled cell this actor can enter. What one actor can't enter another
      // may, so a failed search passes over this candidate only.
      auto free = std::find_if(cells.begin(), cells.end(),
                               [&](const CCell* cell) { return map->CanEnter(cell, pulled, false); });
      if (free == cells.end()) continue;
      const QzPoint to = (*free)->GetPoint();
      // The move is only queued, so the map still shows this cell as free. Taking it off the list
      // keeps the next actor from being sent to the same place.
      cells.erase(free);
      // A trap or a landform where it lands acts in the turn's next resolution.
      controller->Emplace<CCmdCallFunction>(MakeDelegator(&RelocateActor, pulled, to), at);
      // The arrival is shown if either the old or the new place is in view. An unseen move still
      // happens and still counts as an arrival.
      if (map->IsVisible(pulled->GetPoints(), nullptr) || map->IsVisible(to, nullptr)) {
        controller->PushAppearEffect(pulled, at, false);
        PushTrapArrival(controller, *pulled, to, at);
      }
      ++arrivals;
    }
  } else {
    arrivals = SummonFloorEnemies(*map, cells, [&](CActor& enemy) {
      // An unseen enemy stays as it was spawned. Only one in view is hidden here, to be shown
      // again by the queued arrival.
      if (!map->IsVisible(enemy.GetPoints(), nullptr)) return;
      enemy.visible_ = 0;
      PushTrapArrival(controller, enemy, enemy.GetPoints(), at);
    });
  }
  // The line follows what really happened: with no free cell, no candidate or no spawned enemy,
  // the trap reports no effect.
  const char* line = arrivals == 0 ? kTrapFloorNoEffect : (pulls ? kPulledMessage : kSummonedMessage);
  controller->Emplace<CCmdLogMessage>(FormatConstText(line, {}), at);
  PushBreakRoll(controller);
  return true;
}

// ---- Stair ----

bool CStairTrap::LoadDesc() {
  CTrapImpl::LoadDesc();
  // Set after the base description is loaded, so the trap counts as detected whatever the base
  // step left in this field.
  detected_ = 1;
  return true;
}

bool CStairTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  const bool seen = Seen(actor);
  // Null when the actor isn't seen; the message line below gets this instead of the controller.
  CCommandController* steps = seen ? controller : nullptr;
  if (seen) {
    PushTrapMessage(controller, actor, time);
  } else {
    LogTrapMessage(actor);
  }
  float at = time;
  int arrivals = 0;
  CDungeonMap* map = MapOf(*actor);
  const CCell* centre = map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  if (!actor->IsPlayerSide()) {
    // Only the player side calls the floor's enemies up.
    if (seen) controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
  } else if (centre != nullptr) {
    const std::vector<CCell*> cells = ShuffledOpenNeighbours(*centre);
    if (seen) {
      PushOpening(controller, actor, time);
      controller->PushAppearEffect(actor, time, false);
      PushIdle(controller, actor, time + kStairIdleAt);
      at = time + kStairLength;
    }
    // Enemies are summoned whether seen or not; the callback only adds the presentation. In a seen
    // activation at time 0 the newcomers' effect starts at 0.4, they show at 0.6 and the actor
    // goes idle at 0.7.
    arrivals = SummonFloorEnemies(*map, cells, [&](CActor& enemy) {
      if (!seen || !map->IsVisible(enemy.GetPoints(), nullptr)) return;
      enemy.visible_ = 0;
      controller->PushAppearEffect(&enemy, at, false);
      controller->Emplace<CCmdSetVisibility>(&enemy, true, at + kStairShowAfter);
    });
  }
  itemfx::PushLine(steps, FormatConstText(arrivals > 0 ? kSummonedMessage : kTrapFloorNoEffect, {}), at);
  // The unseen path has queued no scene, so it rolls for breaking on the spot and returns false,
  // although the enemies did arrive.
  if (!seen) {
    BreakRollNow();
    return false;
  }
  PushBreakRoll(controller);
  return true;
}

// ---- AddTrap ----

void CAddTrapTrap::AddTrapsToFloor(CDungeonMap* map) {
  // A null map is accepted, as Activate passes on the actor's map unchecked. No traps are made
  // then, but the message is still logged.
  const DungeonDescSet* desc = map != nullptr ? map->GetPopulation().desc : nullptr;
  if (desc != nullptr) {
    const int count = GameRandom::Range(kAddedMin, kAddedMax);
    for (int i = 0; i < count; ++i) {
      // A trap that finds no cell is dropped by the placement.
      if (const ItemTableEntry* entry = desc->PickCategoryItem(static_cast<int>(eStockRow::Traps))) {
        // The point (-1, -1) lies off the map and names no cell, which leaves the choice of place
        // to the map.
        map->CreateItem(*entry, QzPoint{-1, -1}, 0);
      }
    }
  }
  MessageLog::getInstance().AddMessage(FormatConstText(kTrapsAddedMessage, {}));
}

bool CAddTrapTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  // Unseen, the message, the new traps and the break roll all happen immediately; seen, the same
  // steps are queued behind the scene.
  if (!Seen(actor)) {
    LogTrapMessage(actor);
    AddTrapsToFloor(MapOf(*actor));
    BreakRollNow();
    return false;
  }
  PushTrapMessage(controller, actor, time);
  const float at = PushScene(controller, actor, time, kAddTrapEffect, kAddTrapSe, kAddTrapLength);
  PushActorEffect(controller, actor, kAddTrapBurstEffect, time + kAddTrapBurstAt, 10.15f, -8.0f, -28.0f);
  // Queued for the end of the scene, so the traps and their message come only after the effects
  // have played.
  controller->Emplace<CCmdCallFunction>(MakeDelegator(&CAddTrapTrap::AddTrapsToFloor, MapOf(*actor)), at);
  PushBreakRoll(controller);
  return true;
}

// ---- Realization ----

void CRealizationTrap::SellItem(IItemImpl* item) {
  if (item == nullptr) return;
  // The price is read while the item exists, and a negative one counts as zero, because the cast
  // to unsigned would turn it into a huge sum.
  const int price = std::max(item->GetBuyPrice(), 0);
  if (GameData* game = ItemServices::getInstance().gameData) game->CreditMoney(static_cast<uint32_t>(price));
  // An unpaid shop item earns its price and also adds a debt. This has to be done before the item
  // is deleted below.
  if (item->IsShopItem()) ItemFlight::AddDebtFor(*item);
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) {
    items->DeleteItem(item, false);
  } else {
    // With no item manager to delete it, the item is at least taken out of the bag.
    item->Detach();
  }
}

bool CRealizationTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  // Time of the result: the end of the scene when the actor is seen, otherwise at once.
  const float at =
      Seen(actor) ? PushScene(controller, actor, time, kRealizationEffect, kRealizationSe, kRealizationLength) : time;
  switch (actor->category_) {
    case eActorCategory::Enemy: {
      // The enemy turns into a heap of coins where it stood.
      IItemImpl* coins = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Other),
                                                                        Money::kType);
      if (auto* money = dynamic_cast<Money*>(coins)) {
        money->SetAmount(static_cast<uint32_t>(GameRandom::Range(kMoneyMin, kMoneyMax)));
        CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(actor->GetPoints(), money, 0.0f));
      }
      // The shop lets go of its keeper now, before the queued call destroys the actor.
      LeaveShop(*actor);
      if (CDungeonMap* map = MapOf(*actor)) {
        controller->Emplace<CCmdCallFunction>(MakeDelegator(map, &CDungeonMap::DestroyGameObj, actor), at);
      }
      // The text is made here, while the actor still exists, so it can be shown after the
      // destruction queued above.
      controller->Emplace<CCmdLogMessage>(FormatConstText(kRealizedMessage, {actor->GetLogName()}), at);
      break;
    }
    case eActorCategory::Player: {
      std::vector<IItemImpl*> candidates;
      // The GuardSteal orb leaves the list empty, which ends in the same no-effect message as a
      // bag with nothing to sell.
      if (!actor->FindEquipOrb(static_cast<int>(eOrbType::GuardSteal))) {
        for (IItemImpl* item : UnequippedBagItems(*actor)) {
          if (!item->HasFlags(ItemStateFlags::Rescue) && !IsMoneyItem(*item)) candidates.push_back(item);
        }
      }
      if (candidates.empty()) {
        PushNoEffect(controller, at);
        break;
      }
      // The guard is looked for only once something could be sold, so it isn't spent for nothing.
      // The inventory needs no check here, since a candidate can only have come from it.
      if (CTagImpl* guard = CItemguardTag::FindItemGuard(actor->inventory_->Items())) {
        CItemguardTag::PushSpendItemGuard(*controller, guard, at);
        break;
      }
      // The item is chosen now but sold when the call plays, so it has to exist until then. Its
      // name for the message is also read now, before the sale can delete it.
      IItemImpl* sold = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
      controller->Emplace<CCmdCallFunction>(MakeDelegator(&CRealizationTrap::SellItem, sold), at);
      controller->Emplace<CCmdLogMessage>(FormatConstText(kRealizedMessage, {sold->GetLogName()}), at);
      break;
    }
    // A partner is neither sold from nor turned into money.
    default:
      PushNoEffect(controller, at);
      break;
  }
  PushBreakRoll(controller);
  return true;
}

// ---- Sukima ----

bool CSukimaTrap::LoadDesc() {
  CTrapImpl::LoadDesc();
  detected_ = 1;
  return true;
}

// Picks a room first and then one of its cells, each usable cell being equally likely. The output
// point is written only on success, so callers must check the result before using it.
bool CSukimaTrap::PickRandomRoomCell(const CDungeonMap& map, QzPoint& out) {
  const int room = map.GetRandomRoomIndex();
  if (room < 0 || room >= map.GetRoomCount()) return false;
  const DungeonRoom& rect = map.GetRoom(room);
  std::vector<QzPoint> cells;
  // Both edges of the room belong to it: a room from top 3 to bottom 5 has three rows.
  for (int row = rect.top; row <= rect.bottom; ++row) {
    for (int col = rect.left; col <= rect.right; ++col) {
      const CCell* cell = map.GetCell(col, row);
      if (cell == nullptr || !cell->IsFloor()) continue;
      const auto* landform = static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
      // A landform that takes no item rules the cell out, since the caller means to drop one
      // there.
      if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->AcceptsItem()) continue;
      cells.push_back(cell->GetPoint());
    }
  }
  if (cells.empty()) return false;
  out = cells[GameRandom::Instance().nextUInt32() % cells.size()];
  return true;
}

bool CSukimaTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  if (Seen(actor)) {
    PushOpening(controller, actor, time);
    controller->Emplace<CCmdPlaySE>(kSukimaSe, time);
    PushIdle(controller, actor, time + kSukimaIdleAt);
  }
  // The effect comes at once: the actor only starts at the gap.
  const float at = time;
  // Stays false when the orb wards the trap off or a case below leaves early, and the shared
  // no-effect message then follows. Each case must set it only after its action is certain.
  bool acted = false;
  if (!OrbWardsOff(*actor, eOrbType::LostRes)) {
    switch (actor->category_) {
      case eActorCategory::Friend:
        CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(actor));
        acted = true;
        break;
      case eActorCategory::Player: {
        QzPoint target;
        CDungeonMap* map = MapOf(*actor);
        // The cell is found before an item is chosen, so without a place to put it the player
        // loses nothing.
        if (map == nullptr || !PickRandomRoomCell(*map, target)) break;
        const std::vector<IItemImpl*> items = UnequippedBagItems(*actor);
        if (items.empty()) break;
        IItemImpl* lost = items[GameRandom::Instance().nextUInt32() % items.size()];
        // The item stays in the bag until this call plays; DropItemToCell then detaches it and
        // starts the fall at the chosen cell.
        controller->Emplace<CCmdCallFunction>(MakeDelegator(&DropItemToCell, lost, target), at);
        acted = true;
        break;
      }
      default: {
        // The flag limits an actor to one drop, so stepping on such traps again yields nothing
        // more.
        if (actor->HasState(ActorState::DroppedItem)) break;
        IItemImpl* dropped = actor->RollDropItem();
        if (dropped == nullptr) break;
        // Set now rather than in the queued call, and only after the roll gave an item, so a
        // failed roll doesn't use up the drop.
        actor->stateFlags_ |= ActorState::DroppedItem;
        controller->Emplace<CCmdCallFunction>(MakeDelegator(&DropItemToCell, dropped, actor->GetPoints()), at);
        acted = true;
        break;
      }
    }
  }
  if (!acted) PushNoEffect(controller, at);
  PushBreakRoll(controller);
  return true;
}

// ---- Training ----

bool CTrainingTrap::LoadDesc() {
  detected_ = 1;
  return true;
}

void CTrainingTrap::Reward(CActor* actor) {
  if (actor == nullptr) return;
  // Bosses and actors whose level never changes keep it.
  CDrugImpl::LevelUp(actor);
  MessageLog& log = MessageLog::getInstance();
  if (actor->maxPower_ < kMaxActorPower) {
    // The old value is kept so the message shows the real gain, which is less than a full step
    // close to the cap.
    const int before = actor->maxPower_;
    actor->SetMaxPower(std::min<int>(before + kPowerStep, kMaxActorPower));
    log.AddMessage(FormatConstText(kMaxPowerRaisedMessage, {actor->GetLogName(), actor->maxPower_ - before}));
  }
  // The limit here is the overall cap, not the actor's own maximum. The message reports the
  // difference found after SetPower, so it stays true even if less than the full step was taken.
  if (actor->power_ < kMaxActorPower) {
    const int before = actor->power_;
    actor->SetPower(before + kPowerStep);
    log.AddMessage(FormatConstText(kPowerRaisedMessage, {actor->GetLogName(), actor->power_ - before}));
  }
  // Comes last so that it works from both new values.
  actor->RecalcPower();
}

void CTrainingTrap::Punish(CActor* actor) {
  if (actor == nullptr) return;
  // The damage is current HP less one: 50 HP takes 49. At 1 HP there is nothing to take, so no
  // damage is dealt at all.
  if (actor->hp_ > 1) {
    ApplyComputedDamageNow(nullptr, actor, eAttackType::Trap, TrapSkillIdBase + static_cast<int16_t>(eTrapType::Training),
                           static_cast<float>(actor->hp_ - 1), false, nullptr);
  }
  // Satiety drops to 1 for the player only. The message comes first because it needs the old
  // value: from 80 it reports a loss of 79. At 1 or below nothing changes.
  if (actor->category_ == eActorCategory::Player && actor->satiety_ >= 2) {
    MessageLog::getInstance().AddMessage(
        FormatConstText(kTrainingSatietyMessage, {actor->GetLogName(), actor->satiety_ - 1}));
    actor->SetSatiety(1);
  }
}

bool CTrainingTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  // Drawn before anything else, seen or not.
  const bool good = GameRandom::Instance().chance(0.5f);
  if (!Seen(actor)) {
    LogTrapMessage(actor);
    // With nobody to watch, the result is applied directly, and the roll for breaking follows it.
    good ? Reward(actor) : Punish(actor);
    BreakRollNow();
    return false;
  }
  PushTrapMessage(controller, actor, time);
  controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
  controller->Emplace<CCmdPlayAnim>(actor, kTrainingIdleAnim, false, time);
  int animation = kTrainingHurtAnim;
  if (good) animation = actor->category_ == eActorCategory::Player ? kTrainingBrandishAnim : kTrainingSwingAnim;
  controller->Emplace<CCmdPlayAnim>(actor, animation, false, time + kTrainingAnimAt);
  PushActorEffect(controller, actor, good ? kTrainingGoodEffect : kTrainingBadEffect, time + kTrainingAnimAt);
  const float at = time + kTrainingLength;
  // The same result as in the unseen case, but queued at 2.6, after the animation and effect that
  // start at 1.8. HP, level and power don't change before then.
  controller->Emplace<CCmdCallFunction>(MakeDelegator(good ? &CTrainingTrap::Reward : &CTrainingTrap::Punish, actor),
                                        at);
  PushIdle(controller, actor, at);
  PushBreakRoll(controller);
  return true;
}
