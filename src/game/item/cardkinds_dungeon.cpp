// The cards acting on the dungeon and the floor's people: ResidentEvil,
// DimensionConnect, Espoir, Otsdarva, ReturnBase and HuntersMoon.
#include <algorithm>
#include <array>
#include <string>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/screenactions.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/anim/animcontainer.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/cardkinds.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/item/trapimpl.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "game/services/gameservices.h"

namespace {

using Orrin::Primitive::QzPoint;

// ResidentEvil's presentation: eight bursts over the screen.
constexpr int kHouseSound = 228;
constexpr int kHouseEffect = 114;
constexpr float kHouseEffectScale = 5.0f;
// With a step of 1 / 60 the last burst starts 7 / 60, about 0.117, after the card, well within the
// fixed length of 1.6.
constexpr int kHouseBursts = 8;
constexpr float kHouseBurstStep = 1.0f / 60.0f;
constexpr float kHouseLength = 1.6f;
// DimensionConnect moves 1 to this many items when no ally comes.
constexpr int kMostPulledItems = 8;
// Espoir.
constexpr float kGambleLength = 4.0333f;
constexpr int kGambleEffect = 226;
constexpr int kWinEffect = 225;
constexpr int kWinSound = 230;
constexpr int kLossSound = 231;
// Compared with a strict greater-than against the purse before the win is paid: a stake of 99999
// does not count, 100000 does.
constexpr uint32_t kHighStakes = 99999;
constexpr int kHighStakesTrophy = 42;
// Otsdarva.
constexpr int kSinkSound = 241;
constexpr int kSinkEffect = 135;
constexpr float kSinkSoundAt = 0.1f;
constexpr float kSinkWait = 3.0f;
constexpr float kSinkIdleAt = 0.5f;
constexpr uint32_t kSoakPercent = 10;
constexpr int kSoakWater = 5;
// Items of the categories 0 to 10 can be soaked; those above, or below 0, are passed over.
constexpr int kLastSoakedCategory = 10;
// ReturnBase.
constexpr int kReturnAnimation = 3;
constexpr float kReturnFade = 0.4f;

// The floor of the user; null when it stands on none.
CDungeonMap* CardMapOf(const CActor* user) { return user != nullptr ? user->floorMap_ : nullptr; }

// Null when no route service is set or when it yields no route. The callers differ on that: Espoir
// refuses, ReturnBase goes on, and HuntersMoon leaves the turn counter alone.
const RouteDesc* CardRoute() {
  const auto& route = ItemServices::getInstance().currentRoute;
  return route ? route() : nullptr;
}

bool IsHouseRoom(eRoomType kind) { return kind == eRoomType::Normal || kind == eRoomType::MonsterHouse; }

void PlayCardSound(int id) {
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(id);
}

// Remainders 0 to 9 out of 100 succeed. Each call is a draw of its own, so items and empty places
// in a bag are decided independently.
bool RollSoak() { return GameRandom::Instance().nextUInt32() % 100 < kSoakPercent; }

// Null when no item service is set, or when the service yields nothing; Soak then leaves the old
// item in place.
IItemImpl* NewWater() {
  const ItemServices& services = ItemServices::getInstance();
  return services.createItem ? services.createItem(static_cast<int>(eItemCategory::Drug), kSoakWater) : nullptr;
}

}  // namespace

// ---- ResidentEvil ----

float ResidentEvil::PushWarpPresentation(CCommandController& sequence, const CActor* user, float delay) {
  sequence.Emplace<CCmdPlaySE>(kHouseSound, delay);
  for (int i = 0; i < kHouseBursts; ++i) {
    // Spreads the bursts without a random draw: 0, 53, 106, 159, then 212 % 200 = 12, 65, 118 and
    // 171.
    const float lift = static_cast<float>((i * 53) % 200);
    PushUserEffect(sequence, user, kHouseEffect, lift, kHouseEffectScale, delay + kHouseBurstStep * static_cast<float>(i));
  }
  return delay + kHouseLength;
}

void ResidentEvil::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  CDungeonMap* map = CardMapOf(user);
  const uint16_t flags = GetFloorFlags();
  const DungeonDescSet* desc = map != nullptr ? map->GetPopulation().desc : nullptr;
  // A house needs enemies to fill it: either the floor's description has some, or the thief flag
  // is set, which is enough even when the count is 0 or there is no description.
  const bool enemiesToCome = (flags & FloorFlagThief) != 0 || (desc != nullptr && desc->GetFloorEnemyCount() > 0);
  if (map == nullptr || (flags & FloorFlagMonsterHouseMade) != 0 || !enemiesToCome ||
      map->floorType_ != eFloorType::Normal) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  const int room = map->GetRoomIndex(user->GetPoints().x, user->GetPoints().y);
  // A user already in a room stays there. The room must be Normal or a MonsterHouse by type, or
  // the card has no effect; no other room is tried.
  if (room >= 0) {
    if (!IsHouseRoom(map->GetRoomType(room))) {
      PushNoEffect(sequence, user, delay);
      return;
    }
    const float end = PushWarpPresentation(sequence, user, delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ResidentEvil::CreateMonsterHouseAtUser, user), end);
    PushUserIdle(sequence, user, end);
    return;
  }
  // In a corridor the user is taken to a room drawn among them all; a room
  // that cannot hold a house stands in as room 0.
  const int rooms = map->GetRoomCount();
  // A negative x stands for no cell found, which covers both a floor without rooms and a full
  // target room. The count is tested first, as the remainder by 0 rooms would be undefined.
  QzPoint cell{-1, -1};
  if (rooms > 0) {
    const int drawn = static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(rooms));
    const int target = IsHouseRoom(map->GetRoomType(drawn)) ? drawn : 0;
    // Set back to -1 on failure, so the test below does not depend on what the failed search wrote
    // into the cell.
    if (!map->FindFreeCellInRoom(cell, user, target, 0)) cell = {-1, -1};
  }
  if (cell.x < 0) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  const float end = PushWarpPresentation(sequence, user, delay);
  // Both calls fall on the same moment, and this one must be queued first. The house is built
  // around the user's position, which is still the corridor until the warp has run.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ResidentEvil::WarpUser, user, cell), end);
  // Bound to this card and not to a static function, so the card object has to outlive the
  // presentation.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &ResidentEvil::QueueHouseAction, user), end);
  PushUserIdle(sequence, user, end);
}

void ResidentEvil::WarpUser(CActor* user, QzPoint cell) {
  CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(user, &cell));
}

void ResidentEvil::QueueHouseAction(CActor* user) {
  // Queued behind the warp: the house fills the room the user arrived in.
  using HouseAction = CCmdAction<ResidentEvil, CActor>;
  CActionManager::GetInstance()->AddAction(std::make_unique<HouseAction>(
      user, this, [](ResidentEvil* /*card*/, CCommandController& sequence, CActor* arrived) {
        // The room is not passed along; it is looked up from the user's position when this step
        // runs, after the arrival.
        sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ResidentEvil::CreateMonsterHouseAtUser, arrived), 0.0f);
        return true;
      }));
}

// Shared by both ways through Use. A user who stands outside any room by now, or on no floor, gets
// no house.
void ResidentEvil::CreateMonsterHouseAtUser(CActor* user) {
  CDungeonMap* map = CardMapOf(user);
  if (map == nullptr) return;
  const int room = map->GetRoomIndex(user->GetPoints().x, user->GetPoints().y);
  if (room < 0) return;
  map->CreateMonsterHouse(room);
  CActor* told = user;
  // The house appears around people who are already inside, so the entry is reported by hand. A
  // user on the player's side is told itself; for another user it is the viewer, and only when
  // standing in the same room.
  if (!user->IsPlayerSide()) {
    CActor* player = map->GetViewer();
    const bool there = player != nullptr && map->GetRoomIndex(player->GetPoints().x, player->GetPoints().y) == room;
    told = there ? player : nullptr;
  }
  if (told != nullptr && told->GetController() != nullptr) told->GetController()->OnEnterRoom(told->GetBehaviour(), room);
}

// ---- DimensionConnect ----

void DimensionConnect::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&DimensionConnect::Apply, user), delay);
  PushUserIdle(sequence, user, delay);
}

// Pulls all the user's living allies to it, from anywhere on the floor. Only if not one could be
// placed does it pull items instead, so an ally without a free cell does not by itself stop the
// item part.
void DimensionConnect::Apply(CActor* user) {
  CDungeonMap* map = CardMapOf(user);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (map == nullptr || objects == nullptr) return;
  const QzPoint at = user->GetPoints();
  // The longer side of the map reaches each cell from any other: on a map of 40 by 30 no cell is
  // more than 39 columns away.
  const int reach = std::max(map->GetWidth(), map->GetHeight());
  bool moved = false;
  std::vector<CActor*> allies;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor != nullptr && actor != user && actor->IsAlive() && actor->IsAllyOf(*user)) allies.push_back(actor);
  }
  for (CActor* ally : allies) {
    QzPoint cell;
    if (!map->FindFreeCellAround(cell, ally, reach, at, false)) continue;
    // Placed before the next search starts, so the following ally finds this cell taken.
    map->PutGameObj(cell.x, cell.y, ally);
    LogNow("const_g_pszDimensionConnectMessage_0", ally->GetLogName());
    moved = true;
  }
  if (moved) return;
  const int room = map->GetRoomIndex(at.x, at.y);
  // Within a shop no items are pulled, and the card reports no effect.
  if (room >= 0 && map->GetRoomType(room) == eRoomType::Shop) {
    LogNow("const_g_pszNoEffectMessage_0");
    return;
  }
  const bool stronghold = map->floorType_ == eFloorType::Stronghold;
  std::vector<CItem*> candidates;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    auto* object = static_cast<CItem*>(obj);
    const IItemImpl* impl = object->GetImpl();
    // Items on the user's cell or next to it are left out, since pulling them would gain nothing.
    // An object without an item behind it is skipped before anything is read from it.
    if (impl == nullptr || obj->IsReleased() || CDungeonMap::GetDistance(obj->GetPoints(), at) <= 1) continue;
    if (impl->IsShopItem() || (impl->IsCategory(eItemCategory::Trap) && impl->type_ == static_cast<int>(eTrapType::Warp))) continue;
    // Stairs can be pulled on ordinary floors but stay where they are in a stronghold.
    if (stronghold && impl->IsCategory(eItemCategory::Stair)) continue;
    candidates.push_back(object);
  }
  // The loop below takes candidates from the front until it has enough, so without the shuffle the
  // first in the object list would always be preferred.
  ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
  const int most = GameRandom::Range(1, kMostPulledItems);
  int pulled = 0;
  for (CItem* object : candidates) {
    if (pulled >= most) break;
    IItemImpl* impl = object->GetImpl();
    QzPoint cell;
    // An item with no cell to land on does not count towards the limit; the next candidate gets
    // its chance. With a limit of 3 and one failure, four candidates are tried.
    if (!map->FindItemDropCell(cell, impl, at)) continue;
    LogNow("const_g_pszDimensionConnectMessage_1", impl->GetLogName(), user->GetLogName());
    const QzPoint from = object->GetPoints();
    CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(cell, impl, 0.0f, &from));
    ++pulled;
  }
  if (pulled == 0) LogNow("const_g_pszNoEffectMessage_0");
}

// ---- Espoir ----

void Espoir::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  const CDungeonMap* map = CardMapOf(user);
  const RouteDesc* route = CardRoute();
  // Only a route with skinDive set, outside a stronghold, allows the gamble. Otherwise the money
  // is not touched and a message of its own appears.
  if (map == nullptr || map->floorType_ == eFloorType::Stronghold || route == nullptr || !route->skinDive) {
    sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszEspoirMessage_2"), delay);
    PushUserIdle(sequence, user, delay);
    return;
  }
  // Drawn before the show, because the winning effect is queued ahead of the settlement. Settle
  // receives the result and does not draw again.
  const bool win = GameRandom::Instance().chance(0.5);
  for (int i = 0; i < 4; ++i) {
    // Four effects, one unit of time apart, that rise and grow: lifts 40, 70, 100, 130 and scales
    // 1.0, 1.5, 2.0, 2.5. The winning effect follows at 3.0333, one unit before the settlement.
    PushUserEffect(sequence, user, kGambleEffect, 40.0f + 30.0f * static_cast<float>(i), 1.0f + 0.5f * i,
                   delay + static_cast<float>(i));
  }
  const float settle = delay + kGambleLength;
  if (win) PushUserEffect(sequence, user, kWinEffect, 120.0f, 4.0f, settle - 1.0f);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Espoir::Settle, win), settle);
  PushUserIdle(sequence, user, settle);
}

// The stake is the purse as it stands now, not as it was when the card was played. A loss empties
// it entirely.
void Espoir::Settle(bool win) {
  GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr) return;
  if (!win) {
    game->moneyCarried = 0;
    LogNow("const_g_pszEspoirMessage_1");
    PlayCardSound(kLossSound);
    return;
  }
  // Must precede the payout, since the stake is what counts: with 60000 carried, a win makes
  // 120000 and still earns no trophy.
  if (game->moneyCarried > kHighStakes) {
    if (const auto& unlock = ItemServices::getInstance().unlockTrophy) unlock(kHighStakesTrophy);
  }
  // The stake counts as money gained: it doubles the purse and adds to the
  // character's total, both held at their limits.
  game->CreditMoney(game->moneyCarried);
  // Read after the payout, so the message names the new purse: 300 carried is reported as 600.
  LogNow("const_g_pszEspoirMessage_0", std::to_string(game->moneyCarried));
  PlayCardSound(kWinSound);
}

// ---- Otsdarva ----

void Otsdarva::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  CDungeonMap* map = CardMapOf(user);
  const CCell* cell = map != nullptr ? map->GetCellAt(user->GetPoints()) : nullptr;
  // A non-null cell implies a floor and a user, so the tests after it may read the user. Excluded
  // actors, bosses and wearers of an Anger orb are refused before the floor and the water are
  // looked at.
  if (cell == nullptr || user->IsExcludedAsTarget() || user->category_ == eActorCategory::Boss ||
      user->FindEquipOrb(static_cast<int>(eOrbType::Anger))) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  const float end = delay + kSinkIdleAt;
  if (map->floorType_ != eFloorType::Normal) {
    sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszOtsdarvaMessage_0"), delay);
    PushUserIdle(sequence, user, end);
    return;
  }
  // The card needs water beside the user's cell. Here and on a floor that is not Normal, the user
  // gets a message of its own and stays visible.
  if ((cell->terrainFlags_ & TerrainBesideWater) == 0) {
    sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszOtsdarvaMessage_1"), delay);
    PushUserIdle(sequence, user, end);
    return;
  }
  sequence.Emplace<CCmdSetVisibility>(user, false, 0.0f);
  sequence.Emplace<CCmdPlaySE>(kSinkSound, delay + kSinkSoundAt);
  PushUserEffect(sequence, user, kSinkEffect, -30.0f, 1.5f, delay);
  sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszOtsdarvaMessage_2", {user->GetLogName()}), delay);
  // Anyone but the player leaves alone, and the floor goes on. For the player the whole party's
  // floor ends, and the inventory gets wet.
  if (user->category_ != eActorCategory::Player) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Otsdarva::RemoveActor, user), end);
    PushUserIdle(sequence, user, end);
    return;
  }
  PushUserIdle(sequence, user, end);
  // Steps after the blocking wait count from its end.
  sequence.Emplace<CCmdWait>(kSinkWait, true);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Otsdarva::LeaveFloor), 0.0f);
  if (user->inventory_ != nullptr) SoakInventory(sequence, *user->inventory_);
}

// The rolls are made now, but the swaps are queued, so neither the inventory nor a bag changes
// while it is being walked. This card, equipped items and categories outside 0 to 10 are spared.
void Otsdarva::SoakInventory(CCommandController& sequence, const CInventory& inventory) {
  for (IItemImpl* item : inventory.Items()) {
    if (item == this || item->HasFlags(ItemStateFlags::Equipped) || item->category_ < 0 ||
        item->category_ > kLastSoakedCategory) continue;
    // A bag is never turned to water itself. Its contents and its empty places are rolled for
    // instead.
    auto* bag = dynamic_cast<CSukimaImpl*>(item);
    if (bag == nullptr) {
      if (!item->HasFlags(ItemStateFlags::Rescue) && RollSoak()) {
        sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Otsdarva::Soak, item), 0.0f);
      }
      continue;
    }
    for (IItemImpl* content : bag->Contents()) {
      if (!content->HasFlags(ItemStateFlags::Rescue) && RollSoak()) {
        sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Otsdarva::Soak, content), 0.0f);
      }
    }
    int filled = 0;
    // One roll for each empty place: a capacity of 5 with 3 items inside gives two rolls. Soaked
    // contents are exchanged one for one, so they do not use up the places counted here.
    for (int free = bag->GetCapacity() - bag->GetCount(); free > 0; --free) filled += RollSoak() ? 1 : 0;
    if (filled > 0) sequence.Emplace<CCmdCallFunction>(MakeDelegator(&Otsdarva::FillWithWater, bag, filled), 0.0f);
  }
}

// Exchanges the item for water in place. The water is made first, so a failure costs nothing; the
// shop's price is read after the swap but before the old item is deleted.
void Otsdarva::Soak(IItemImpl* item) {
  IItemImpl* water = NewWater();
  if (water == nullptr) return;
  SwapItems(item, water);
  const ItemServices& services = ItemServices::getInstance();
  if (item->IsShopItem() && services.addShopDebt) services.addShopDebt(static_cast<uint32_t>(item->GetBuyPrice()));
  if (services.deleteItem) services.deleteItem(item);
}

void Otsdarva::FillWithWater(CSukimaImpl* bag, int count) {
  for (int i = 0; i < count; ++i) bag->CreateAndInsert(static_cast<int>(eItemCategory::Drug), kSoakWater);
}

void Otsdarva::LeaveFloor() {
  if (const auto& raise = ItemServices::getInstance().setVisitOutcome) raise(eGameFlags::NextFloor);
}

// A Friend is not taken off the floor: it is only shown again, since Use has hidden the user.
// Others are unlinked before the release, because the map is found through the actor itself.
void Otsdarva::RemoveActor(CActor* actor) {
  if (actor->category_ == eActorCategory::Friend) {
    actor->visible_ = 1;
    return;
  }
  actor->hp_ = 0;
  if (CDungeonMap* map = CardMapOf(actor)) map->UnlinkGameObj(actor);
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) objects->Release(actor);
}

// ---- ReturnBase ----

void ReturnBase::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  // A missing route does not forbid the return; only a route marked as stronghold does.
  const RouteDesc* route = CardRoute();
  CDungeonMap* map = CardMapOf(user);
  // Nobody goes home with the shop's goods.
  if (map == nullptr || (route != nullptr && route->stronghold) || (GetFloorFlags() & FloorFlagThief) != 0 ||
      CShop::GetUnpaidTotal() != 0) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  PushPlayAnimation(sequence, kReturnAnimation, delay, user);
  // The user fades out within 0.4, while the idle step waits for the end of the whole animation.
  sequence.Emplace<CCmdSetAlpha>(user, 255, 0, delay, delay + kReturnFade);
  // Only when the player leaves do the living partners turn towards the user and play their
  // motion; the fallen stay as they are.
  if (user->category_ == eActorCategory::Player) {
    for (CActor* partner : map->GetFriends()) {
      if (partner == nullptr || !partner->IsAlive()) continue;
      sequence.Emplace<CCmdSetDirection>(partner, CDungeonMap::GetDirection(partner->GetPoints(), user->GetPoints()),
                                         delay);
      sequence.Emplace<CCmdDamageAnim>(partner, false, delay);
    }
  }
  // Called directly and not queued, so the outcome of the visit is already set while the animation
  // is still to come.
  GoHome();
  PushUserIdle(sequence, user, delay + CAnimContainer::getInstance().GetDuration(kReturnAnimation));
}

void ReturnBase::GoHome() {
  if (const auto& raise = ItemServices::getInstance().setVisitOutcome) raise(eGameFlags::Return);
  // A card's return skips the home-coming script; the floor's end clears it.
  DungeonRelay::getInstance().flags |= DungeonRelay::kSkipReturnHome;
}

// ---- HuntersMoon ----

void HuntersMoon::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  const CDungeonMap* map = CardMapOf(user);
  if (map == nullptr || map->floorType_ == eFloorType::Stronghold) {
    PushNoEffect(sequence, user, delay);
    return;
  }
  const RouteDesc* route = CardRoute();
  const DungeonRunRecord* status = GetFloorStatus();
  TurnManager* turns = TurnManager::FindInstance();
  // If the route, the status or the turn manager is missing, the counter stays as it is, but the
  // card is still used up to its idle step.
  if (route != nullptr && status != nullptr && turns != nullptr) {
    const int now = status->floorState.floorTurns;
    for (const uint16_t caution : route->cautionTurnCounts) {
      // Takes the first entry greater than the current turn, so the list has to be ascending for
      // this to be the next one. With 300, 500 and 700, turn 450 jumps to 500 and turn 500 to 700;
      // from 700 on nothing changes. The counter never moves backwards.
      if (caution > now) {
        turns->SetTurnCounter(caution);
        break;
      }
    }
  }
  PushUserIdle(sequence, user, delay);
}
