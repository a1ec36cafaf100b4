/*
 * Runs a floor's shop: its keepers, its debt, its goods for trade and the response to theft.
 * Keepers are remembered by actor handle and resolved anew by GetShopkeepers, while the goods are
 * item pointers in lists_, with current_ choosing the list that SellItem and CanSell work on. The
 * debt lives in the floor status, and GetUnpaidTotal adds the flagged items in inventories to it.
 * CheckShoplifting compares that total with where the player stands and, on a theft, sets a floor
 * flag that stops it from firing again. Effects outside the shop go through hooks_, which may be
 * unset.
 */
#include "game/dungeon/shop.h"

#include <algorithm>
#include <lua.hpp>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/guard.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/files/binaryio.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptlimits.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/runshopsection.h"
#include "vx/system/logging.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// A Trubbleton shop's keepers from number 5 on.
constexpr int32_t kTanukiType = ActorTypeOf(eActorType::Tanuki);
// A keeper that finds no cell by its side cells looks this many rings around.
constexpr int kKeeperSearchRings = 60;
// What a theft sets off, by shop type.
constexpr int32_t kTheftBgm = 37;
// What one shop type plays and records on a theft. firstVoice starts a run of kTheftVoices
// consecutive ids, and progressBit is set in the play record.
struct TheftShow {
  int32_t firstVoice;
  int32_t animation;
  int32_t animSet;
  int progressBit;
};
// With three voices, this covers ids 1596..1598, and the next entry 3523..3525.
constexpr TheftShow kTrubbletonTheft{1596, 57, 58, 40};
constexpr TheftShow kBartolkTheft{3523, 59, -1, 48};
constexpr int kTheftVoices = 3;
// The alarm's extra guards: 6 plus a draw of 0..4.
constexpr uint32_t kAlarmGuardsBase = 6;
constexpr uint32_t kAlarmGuardsSpread = 5;

// Kept at namespace scope so that GuardTypesOf can return a reference. Neither list may be empty:
// RaiseAlarm takes a random draw modulo the size.
const std::vector<int32_t> kBartolkGuards{CShop::kBartolkGuardType};
const std::vector<int32_t> kVezurazireGuards(CShop::kVezurazireTypes.begin(), CShop::kVezurazireTypes.end());

GameData* shopGameData() { return GameServices::getInstance().gameData; }

// The shop pays out a sell price.
void creditMoney(int32_t price) {
  // A negative price is raised to 0 before the unsigned cast, which would otherwise turn -5 into
  // 4294967291.
  if (GameData* game = shopGameData()) game->CreditMoney(static_cast<uint32_t>(std::max(price, 0)));
}

// The shop holds an item of its lists with location Held and itself as holder.
void holdInShop(IItemImpl* item, CShop* shop) { item->SetHolder(eItemLocation::Held, shop); }

// A merchandise entry's count when it gives none (see ApplyItemCount).
constexpr int kDefaultGoodsCount = 1;
bool isInContainer(const IItemImpl& item) {
  return item.location_ == eItemLocation::Container || item.location_ == eItemLocation::StoredContainer;
}

}  // namespace

CShop::CShop(CDungeonMap& map) : map_(map) {}

// Items the shop still holds lose their holder, which would otherwise dangle; items that have
// passed to another holder are left alone. The items are read here, so the lists must not contain
// deleted ones: ReleaseMerchandise empties them without touching the items.
CShop::~CShop() {
  for (std::vector<IItemImpl*>& list : lists_) {
    for (IItemImpl* item : list) {
      if (item->holder_ == this) item->ClearHolder();
    }
  }
}

// Starts a shop with no keepers; SpawnShopkeeper adds them one by one. The merchandise lists are
// left as they are, here and in Reset.
void CShop::Setup(int roomIndex, eShopType type) {
  room_ = roomIndex;
  type_ = type;
  keepers_.clear();
}

void CShop::Reset() {
  room_ = -1;
  type_ = eShopType::Trubbleton;
  keepers_.clear();
}

bool CShop::IsInShopRoom(const QzPoint& cell) const {
  // The room index can outlast the map's rooms, so it is tested against the current count before
  // GetRoom; with 3 rooms, index 3 is already outside.
  if (!IsOpen() || room_ >= map_.GetRoomCount()) return false;
  return map_.GetRoom(room_).Contains(cell);
}

// Keepers that no longer exist, or whose behaviour is not a Guard, are left out. The result can
// therefore be shorter than keepers_, and an index into it need not be the keeper's number k.
std::vector<Guard*> CShop::GetShopkeepers() const {
  std::vector<Guard*> out;
  const CGameObjManager* objects = map_.GetPopulation().objects;
  if (!objects) return out;
  for (int32_t handle : keepers_) {
    auto* actor = dynamic_cast<CActor*>(objects->FindByHandle(handle));
    if (auto* guard = actor ? dynamic_cast<Guard*>(actor->GetBehaviour()) : nullptr) out.push_back(guard);
  }
  return out;
}

bool CShop::IsShopkeeper(const CActor* actor) const {
  return actor && std::find(keepers_.begin(), keepers_.end(), actor->GetHandle()) != keepers_.end();
}

// Keeper 0 is the owner. In a Trubbleton shop, keepers 1..4 take four different slots that shift
// by one with each floor: on floor 3, k = 1..4 gives (3 + k) % 4 = 0, 1, 2, 3. The added 4 keeps
// the slot in 0..3 even for a negative floor number.
int32_t CShop::KeeperActorType(int k) const {
  if (type_ == eShopType::Bartolk) return k == 0 ? kBartolkActorType : kBartolkGuardType;
  if (k == 0) return kTrubbletonActorType;
  if (k >= 5) return kTanukiType;
  const GameData* game = shopGameData();
  const int64_t floor = game ? game->run.floor + 1 : 1;  // the floor's number, 1 first
  const int64_t slot = ((floor + k) % 4 + 4) % 4;
  return kVezurazireTypes[static_cast<size_t>(slot)];
}

const std::vector<int32_t>& CShop::GuardTypes() const { return GuardTypesOf(type_); }

// Covers the types KeeperActorType can answer without knowing the floor, so a change to one must
// be matched in the other.
std::vector<int32_t> CShop::KeeperTypesOf(eShopType type) {
  if (type == eShopType::Bartolk) return {kBartolkActorType, kBartolkGuardType};
  std::vector<int32_t> types{kTrubbletonActorType};
  types.insert(types.end(), kVezurazireTypes.begin(), kVezurazireTypes.end());
  types.push_back(kTanukiType);
  return types;
}

const std::vector<int32_t>& CShop::GuardTypesOf(eShopType type) {
  return type == eShopType::Bartolk ? kBartolkGuards : kVezurazireGuards;
}

// Works out where keeper k stands guard at a cell. For an entrance, the post is the cell one step
// into the room and the sides are that cell's neighbours along the wall. With room.left = 5 and an
// entrance at (4, 7), the post is (5, 7) and the sides are (5, 6) and (5, 8). SpawnShopkeeper
// tries the sides in the order given here.
GuardPosts CShop::GetGuardPosts(const QzPoint& cell, int k) const {
  GuardPosts posts;
  posts.post = cell;
  posts.sides = {cell, cell};
  const CCell* at = map_.GetCellAt(cell);
  if (at && at->GetCellType() == eCellType::Entrance && IsOpen() && room_ < map_.GetRoomCount()) {
    const DungeonRoom& room = map_.GetRoom(room_);
    const int c = cell.x;
    const int r = cell.y;
    // Columns are tested before rows, so a cell that is outside both ranges is treated as lying on
    // the left or right wall.
    if (c < room.left) {
      posts.post = {c + 1, r};
      posts.sides = {QzPoint{c + 1, r - 1}, QzPoint{c + 1, r + 1}};
    } else if (c > room.right) {
      posts.post = {c - 1, r};
      posts.sides = {QzPoint{c - 1, r + 1}, QzPoint{c - 1, r - 1}};
    } else if (r < room.top) {
      posts.post = {c, r + 1};
      posts.sides = {QzPoint{c + 1, r + 1}, QzPoint{c - 1, r + 1}};
    } else if (r > room.bottom) {
      posts.post = {c, r - 1};
      posts.sides = {QzPoint{c - 1, r - 1}, QzPoint{c + 1, r - 1}};
    } else {
      // An entrance inside the room's rectangle has no wall to stand along: the post stays on the
      // cell itself and no side cells are named.
      posts.sides = {QzPoint{-1, -1}, QzPoint{-1, -1}};
    }
    return posts;
  }
  // A stair or trap: the keeper stands beside it, facing across.
  const int direction = ((k % DirectionCount) + DirectionCount) % DirectionCount;
  // A neighbour missing at the map's edge falls back to the cell itself, so the sides hold usable
  // coordinates either way. The keeper number picks the direction, wrapped into range: with 8
  // directions, k = 9 gives 1 and k = -1 gives 7.
  const CCell* a = at ? at->GetNeighbour(direction) : nullptr;
  const CCell* b = at ? at->GetNeighbour(map_.GetOppositeDirection(direction)) : nullptr;
  posts.sides = {a ? a->GetPoint() : cell, b ? b->GetPoint() : cell};
  return posts;
}

// Tries the first side cell, then the second. If both refuse, the actor is spawned without a cell
// and then put on a free one found around the first side. Null means that the map gave no actor in
// any of the three tries.
CActor* CShop::SpawnShopkeeper(const QzPoint& cell, int k) {
  const GuardPosts posts = GetGuardPosts(cell, k);
  const int32_t type = KeeperActorType(k);
  CActor* actor = map_.SpawnActor(kCategoryNonPlayer, type, 1, 1, posts.sides[0], 0);
  if (!actor) actor = map_.SpawnActor(kCategoryNonPlayer, type, 1, 1, posts.sides[1], 0);
  if (!actor) {
    actor = map_.SpawnActor(kCategoryNonPlayer, type, 1, 1, QzPoint{-1, -1}, 0);
    QzPoint around;
    if (actor && map_.FindFreeCellAround(around, actor, kKeeperSearchRings, posts.sides[0], false)) {
      map_.PutGameObj(around.x, around.y, actor);
    }
  }
  if (!actor) {
    VX_LOG_WARNING << "Shop: no cell takes keeper " << k << " (actor type " << type << ") near (" << cell.x << ", "
                   << cell.y << ")";
    return nullptr;
  }
  if (auto* guard = dynamic_cast<Guard*>(actor->GetBehaviour())) {
    guard->SetPosts(posts.post, posts.sides);
    guard->FaceWatchDirection();
  }
  // The handle is stored rather than the pointer, so a keeper that is gone is simply not found
  // later.
  keepers_.push_back(actor->GetHandle());
  return actor;
}

// Hands the entrances out in turn: five guards and two entrances give 0, 1, 0, 1, 0. With no
// entrances the room index is still updated but the guards keep their posts, which also avoids a
// modulo by zero.
void CShop::ReassignGuardPosts(int roomIndex, const std::vector<QzPoint>& entrances) {
  room_ = roomIndex;
  if (entrances.empty()) return;
  const std::vector<Guard*> guards = GetShopkeepers();
  for (size_t i = 0; i < guards.size(); ++i) {
    const GuardPosts posts = GetGuardPosts(entrances[i % entrances.size()], static_cast<int>(i));
    guards[i]->SetPosts(posts.post, posts.sides);
    guards[i]->FaceWatchDirection();
  }
}

// Ties the shop to a room whose actors already exist and rebuilds the keeper list from them. The
// shop type is not changed, so GuardTypes answers for the type already set.
void CShop::AttachRoom(int roomIndex) {
  room_ = roomIndex;
  keepers_.clear();
  const DungeonRunRecord* status = GetFloorStatus();
  // After a theft the guards are hostile and no longer keepers, so the list stays empty and just
  // the floor's spawn types are set again.
  if (status && (status->floorState.floorRuleFlags & FloorFlagThief) != 0) {
    if (hooks_.setSpawnTypes) hooks_.setSpawnTypes(GuardTypes());
    return;
  }
  const CGameObjManager* objects = map_.GetPopulation().objects;
  if (!objects) return;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    auto* guard = dynamic_cast<Guard*>(actor->GetBehaviour());
    // A keeper is recognised by two signs together: Guard behaviour and being excluded as a
    // target. A guard that can be targeted is not taken in.
    if (!guard || !actor->IsExcludedAsTarget()) continue;
    guard->ResolveAfterLoad();
    keepers_.push_back(actor->GetHandle());
  }
}

// The handle is read through the guard's actor, so this has to be called while the guard still has
// one; otherwise nothing is removed.
void CShop::RemoveGuard(const Guard* guard) {
  if (!guard || !guard->GetActor()) return;
  const int32_t handle = guard->GetActor()->GetHandle();
  keepers_.erase(std::remove(keepers_.begin(), keepers_.end(), handle), keepers_.end());
}

// The location alone is not enough, as Held does not say by whom; the holder must be this shop.
bool CShop::HoldsMerchandise(const IItemImpl* item) const {
  return item && item->location_ == eItemLocation::Held && item->holder_ == this;
}

bool CShop::IsShopItem(const IItemImpl* item) const { return item && (item->IsShopItem() || HoldsMerchandise(item)); }

// Debt plus the buy prices of shop-flagged items in an inventory: a debt of 200 and two items at
// 150 give 500. The debt may be a credit, so the total can be negative. The sum runs in 64 bits
// and is clamped at the end, so it cannot wrap.
int32_t CShop::GetUnpaidTotal() {
  const DungeonRunRecord* status = GetFloorStatus();
  int64_t total = status ? status->floorState.unpaid : 0;
  if (const CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) {
    const ItemList& items = manager->GetItems();
    for (size_t i = 0; i < items.Size(); ++i) {
      const IItemImpl* item = items.At(i);
      if (item->location_ == eItemLocation::Inventory && item->IsShopItem()) total += item->GetBuyPrice();
    }
  }
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

// A negative amount lowers the debt and may leave a credit. The theft check follows at once, so a
// debt made outside the shop room can set off the theft response within this call.
void CShop::AddDebt(int32_t amount) {
  DungeonRunRecord* status = GetFloorStatus();
  if (!IsOpen() || amount == 0 || !status) return;
  const int64_t sum = static_cast<int64_t>(status->floorState.unpaid) + amount;
  status->floorState.unpaid = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  CheckShoplifting();
}

// Settles the bill as well as answering: with 1000 carried and 300 owed, 700 remains and the
// result is true. The refusals come before the first change, so a false result leaves money, debt
// and flags untouched.
bool CShop::CanLeavePaid() {
  const int32_t total = GetUnpaidTotal();
  if (total == 0) return true;
  GameData* game = shopGameData();
  // A credit (a negative total) is not paid out.
  if (total < 0 || !game || game->moneyCarried < static_cast<uint32_t>(total) || !map_.GetViewer()) return false;
  game->moneyCarried -= static_cast<uint32_t>(total);
  // Both halves of the total have to go, the debt here and the item flags below, or the next
  // GetUnpaidTotal would charge for them again.
  if (DungeonRunRecord* status = GetFloorStatus()) status->floorState.unpaid = 0;
  if (const CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) {
    const ItemList& items = manager->GetItems();
    for (size_t i = 0; i < items.Size(); ++i) {
      if (items.At(i)->location_ == eItemLocation::Inventory) items.At(i)->ClearShopFlag();
    }
  }
  for (Guard* guard : GetShopkeepers()) guard->UpdateGuardPost();
  return true;
}

// Adds up the sell prices of the goods lying in the shop room that could become shop items,
// without changing anything. GuardsReact pays for goods by the same test, so the two must stay
// alike for the offer to match the payment.
int32_t CShop::GetOfferedGoodsValue() const {
  if (!IsOpen() || room_ >= map_.GetRoomCount()) return 0;
  const DungeonRoom& room = map_.GetRoom(room_);
  int64_t sum = 0;
  for (int r = room.top; r <= room.bottom; ++r) {
    for (int c = room.left; c <= room.right; ++c) {
      const CCell* cell = map_.GetCell(c, r);
      const auto* item = cell ? static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
      if (item && item->GetImpl() && item->GetImpl()->CanBeShopItem()) sum += item->GetImpl()->GetSellPrice();
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Buys the goods lying in the shop room: each accepted item is paid for at its sell price and
// becomes the shop's. The keepers then update their posts.
void CShop::GuardsReact() {
  if (!IsOpen() || room_ >= map_.GetRoomCount()) return;
  const DungeonRoom& room = map_.GetRoom(room_);
  for (int r = room.top; r <= room.bottom; ++r) {
    for (int c = room.left; c <= room.right; ++c) {
      const CCell* cell = map_.GetCell(c, r);
      const auto* item = cell ? static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
      IItemImpl* impl = item ? item->GetImpl() : nullptr;
      if (!impl || !impl->CanBeShopItem()) continue;
      // Held at the money limit: an unlimited sum could wrap.
      creditMoney(impl->GetSellPrice());
      // From here on the item counts as the shop's, and GetUnpaidTotal charges for it once it is
      // in an inventory.
      impl->SetShopFlag();
    }
  }
  for (Guard* guard : GetShopkeepers()) guard->UpdateGuardPost();
}

// Null when no list is chosen. The pointer leads into lists_, so it must not be kept across
// ClearMerchandise, ReleaseMerchandise or Load.
const std::vector<IItemImpl*>* CShop::GetCurrentMerchandise() const {
  if (current_ < 0 || current_ >= static_cast<int>(lists_.size())) return nullptr;
  return &lists_[static_cast<size_t>(current_)];
}

// Sells an item of the current list to the actor. Money and list change last, after the goods have
// found a place, so a refusal costs nothing and leaves the item on sale.
bool CShop::SellItem(IItemImpl* item, CActor* actor) {
  if (current_ < 0 || current_ >= static_cast<int>(lists_.size()) || !item) return false;
  std::vector<IItemImpl*>& list = lists_[static_cast<size_t>(current_)];
  const auto at = std::find(list.begin(), list.end(), item);
  if (at == list.end()) return false;
  // Read up front because a material is deleted before the money is taken.
  const int32_t price = std::max(item->GetBuyPrice(), 0);
  GameData* game = shopGameData();
  if (!game || game->moneyCarried < static_cast<uint32_t>(price)) return false;
  if (item->IsCategory(eItemCategory::Material)) {
    // Materials are handed over by type through the hook, not as objects, so the item itself is
    // deleted once the hook accepts. Without a hook the sale is refused.
    const bool stored = hooks_.addMaterial ? hooks_.addMaterial(item->type_) : false;
    if (!stored) return false;
    item->ClearHolder();
    if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) manager->DeleteItem(item, false);
  } else {
    if (!actor || !actor->inventory_) return false;
    // The item leaves the shop before it enters the inventory; if Append refuses, the shop takes
    // it back as holder.
    item->ClearHolder();
    if (!actor->inventory_->Append(item)) {
      holdInShop(item, this);
      return false;
    }
    // A flag left on would make GetUnpaidTotal charge again for an item already paid for.
    item->ClearShopFlag();
  }
  // Erases the pointer without reading through it, which matters for a material that has just been
  // deleted.
  list.erase(at);
  game->moneyCarried -= static_cast<uint32_t>(price);
  return true;
}

// An item outside a container is not locked. Inside one, the holder is the container, which is why
// the cast may follow the location test; a missing container, its state flags or a type without
// RETRIEVE keeps the item in.
bool CShop::IsLockedInContainer(const IItemImpl& item) {
  if (!isInContainer(item)) return false;
  const auto* container = static_cast<const IItemImpl*>(item.holder_);
  return !container || container->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
         !SukimaTypeHasFlags(container->type_, static_cast<uint32_t>(eSukimaFlags::RETRIEVE));
}

// Carries out the sale to the shop as well as answering: once the checks pass, the money is
// credited and the goods join the end of the current list. They are not sorted in, unlike the
// goods from CreateMerchandise.
bool CShop::CanSell(IItemImpl* item) {
  if (current_ < 0 || current_ >= static_cast<int>(lists_.size()) || !item || !item->CanBeShopItem()) return false;
  if (IsLockedInContainer(*item)) return false;
  creditMoney(item->GetSellPrice());
  std::vector<IItemImpl*>& list = lists_[static_cast<size_t>(current_)];
  if (item->IsCategory(eItemCategory::Material)) {
    CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
    // A material on the player's side is counted by type through the hook, so the shop's list
    // receives a copy and the object passed in is not moved.
    if (IItemImpl* copy = manager ? manager->CreateCopy(item) : nullptr) {
      copy->SetShopFlag();
      holdInShop(copy, this);
      list.push_back(copy);
    }
    if (hooks_.removeMaterial) hooks_.removeMaterial(item->type_);
  } else {
    // Taken out of its old place before the shop becomes its holder.
    item->Detach();
    item->SetShopFlag();
    holdInShop(item, this);
    list.push_back(item);
  }
  return true;
}

// Tells a paid-up or present customer from a thief. Nothing owed, or a player in a shop room and
// not on a stair, just updates the guards' posts; anything else is a theft. The thief flag ends
// later calls at the first test, so the response runs once while it is set.
void CShop::CheckShoplifting() {
  DungeonRunRecord* status = GetFloorStatus();
  if (!IsOpen() || !status || (status->floorState.floorRuleFlags & FloorFlagThief) != 0) return;
  const std::vector<Guard*> guards = GetShopkeepers();
  if (GetUnpaidTotal() == 0) {
    for (Guard* guard : guards) guard->UpdateGuardPost();
    return;
  }
  CActor* player = map_.GetViewer();
  if (player) {
    const CCell* cell = map_.GetCellAt(player->GetPoints());
    const auto* onCell = cell ? static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
    const bool onStair = onCell && onCell->GetImpl() && onCell->GetImpl()->IsCategory(eItemCategory::Stair);
    const int room = cell ? map_.GetRoomIndex(cell->GetColumn(), cell->GetRow()) : -1;
    const bool inShopRoom = room >= 0 && room < map_.GetRoomCount() && map_.GetRoomType(room) == eRoomType::Shop;
    // Standing on a stair counts as leaving, even inside the shop.
    if (!onStair && inShopRoom) {
      for (Guard* guard : guards) guard->UpdateGuardPost();
      return;
    }
  }
  // Returns before the flag is set, so a later call can still find the theft once time runs again.
  if ((status->floorState.floorRuleFlags & FloorFlagTimeStopped) != 0) return;
  // Set before the guards and hooks are called, so a nested check returns at once.
  status->floorState.floorRuleFlags |= FloorFlagThief;
  for (Guard* guard : guards) guard->TurnHostile(nullptr);
  if (hooks_.setSpawnTypes) hooks_.setSpawnTypes(GuardTypes());
  status->floorState.floorMusicId = kTheftBgm;
  if (hooks_.playBgm) hooks_.playBgm(kTheftBgm);
  const TheftShow* show = type_ == eShopType::Trubbleton ? &kTrubbletonTheft
                          : type_ == eShopType::Bartolk  ? &kBartolkTheft
                                                         : nullptr;
  if (show) {
    // A draw of 7 gives 7 % 3 = 1, hence voice 1597 in a Trubbleton shop. The draw is made whether
    // or not the hook is set, so the map's random sequence does not depend on it.
    const int32_t voice = show->firstVoice + static_cast<int32_t>(map_.DrawRandom() % kTheftVoices);
    if (hooks_.playTheftVoice) hooks_.playTheftVoice(show->firstVoice, show->firstVoice + kTheftVoices - 1, voice);
    if (hooks_.playTheftAnimation) hooks_.playTheftAnimation(show->animation, show->animSet);
    if (PlayRecord* record = GameServices::getInstance().playRecord) record->SetProgressBit(show->progressBit);
  }
  // An orb of Judgment on the player or a living actor with the JudgesThefts trait brings the
  // judgement. It takes the place of the alarm; the two are not queued together.
  bool judged = player && player->inventory_ && player->inventory_->HasOrbType(OrbId(eOrbType::Judgment));
  if (const CGameObjManager* objects = map_.GetPopulation().objects; !judged && objects) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const auto* actor = static_cast<const CActor*>(obj);
      if (HasTrait(*actor, Trait::JudgesThefts) && actor->IsAlive()) judged = true;
    }
  }
  if (judged) {
    if (hooks_.queueJudgement) hooks_.queueJudgement(player);
  } else if (hooks_.queueAlarm) {
    hooks_.queueAlarm(*this);
  }
}

// Queues the change of the floor's enemies into guards, then spawns more. The types are drawn now,
// while the transformations happen when the sequence runs them. Actors excluded as targets are
// passed over.
bool CShop::RaiseAlarm(CCommandController& sequence) {
  const std::vector<int32_t>& types = GuardTypes();
  auto pickType = [&] { return types[map_.DrawRandom() % types.size()]; };
  if (const CGameObjManager* objects = map_.GetPopulation().objects) {
    std::vector<CActor*> enemies;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor->category_ == eActorCategory::Enemy && !actor->IsExcludedAsTarget()) enemies.push_back(actor);
    }
    for (CActor* actor : enemies) {
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(actor, &CActor::Metamorphose, 1, 1, pickType()), 0.0f);
      sequence.PushAppearEffect(actor, 0.0f, true);
    }
  }
  // A draw of 13 gives 6 + 13 % 5 = 9 guards. A guard that cannot be spawned is skipped, so fewer
  // may appear.
  const uint32_t count = kAlarmGuardsBase + map_.DrawRandom() % kAlarmGuardsSpread;
  for (uint32_t i = 0; i < count; ++i) {
    if (IGameObj* guard = map_.SpawnEnemy(pickType(), 1, 1, QzPoint{-1, -1})) sequence.PushAppearEffect(guard, 0.0f, true);
  }
  return true;
}

// Fills the lists from the script's create_merchandise, which must return one table per list.
// Existing lists end the call at once. A failed call or a wrong result leaves lists_ empty,
// because the results are checked before the first item is made.
void CShop::CreateMerchandise(lua_State* L) {
  if (!lists_.empty() || !L) return;
  lua_getglobal(L, "create_merchandise");
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  // The stack height before the function was pushed. The results land at base + 1 onwards: with 4
  // values already there, they are at 5, 6 and 7. Returning to base drops them or the error
  // message.
  const int base = lua_gettop(L) - 1;
  // The function runs once per definition, whatever it does.
  lua_pushnil(L);
  lua_setglobal(L, "create_merchandise");
  int status = 0;
  {
    const ScriptCall call(L);
    status = lua_pcall(L, 0, kMerchandiseLists, 0);
  }
  if (status != 0) {
    VX_LOG_WARNING << "Shop: \"create_merchandise\" failed: " << ScriptLimits::ErrorText(L, -1)
                   << "; the shop has no merchandise";
    lua_settop(L, base);
    return;
  }
  for (int i = 1; i <= kMerchandiseLists; ++i) {
    // lua_pcall fills missing results with nil, so a script that returns too few tables is caught
    // here too.
    if (!lua_istable(L, base + i)) {
      VX_LOG_WARNING << "Shop: \"create_merchandise\" gave no table as result " << i
                     << " (three tables expected); the shop has no merchandise";
      lua_settop(L, base);
      return;
    }
  }
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  lists_.assign(kMerchandiseLists, {});
  for (int i = 0; i < kMerchandiseLists; ++i) {
    const int table = base + 1 + i;
    std::vector<IItemImpl*>& list = lists_[static_cast<size_t>(i)];
    const lua_Integer n = static_cast<lua_Integer>(lua_objlen(L, table));
    for (lua_Integer j = 1; j <= n; ++j) {
      lua_rawgeti(L, table, j);
      if (lua_istable(L, -1)) {
        // {category, type, count}. A category or type past 32 bits (or NaN)
        // reads as -1 and names nothing; a count that is no number is 1.
        int field[2] = {-1, -1};
        for (int f = 0; f < 2; ++f) {
          lua_rawgeti(L, -1, f + 1);
          // The type test is strict, so a numeric string leaves the field at -1. Values below -1
          // are raised to it: -7 becomes -1.
          if (lua_type(L, -1) == LUA_TNUMBER) field[f] = std::max(LuaTruncToInt32(lua_tonumber(L, -1)), -1);
          lua_pop(L, 1);
        }
        lua_rawgeti(L, -1, 3);
        const int count = lua_type(L, -1) == LUA_TNUMBER ? LuaTruncToInt32(lua_tonumber(L, -1)) : kDefaultGoodsCount;
        lua_pop(L, 1);
        int type = field[1];
        // Done before the test for a negative type, which therefore applies to the card the lookup
        // answers with.
        if (field[0] == static_cast<int>(eItemCategory::Card)) type = ResolvePlayerDesignatedCard(type);
        IItemImpl* item = manager && field[0] >= 0 && type >= 0 ? manager->CreateItem(field[0], type) : nullptr;
        if (item) {
          ApplyItemCount(*item, count);
          item->SetShopFlag();
          holdInShop(item, this);
          list.push_back(item);
        }
      }
      lua_pop(L, 1);
    }
    // Stable, so goods that compare equal keep the script's order.
    std::stable_sort(list.begin(), list.end(), CompareItemOrder);
  }
  lua_settop(L, base);
  current_ = 0;
}

// An index outside the lists becomes -1, with which SellItem and CanSell refuse and
// GetCurrentMerchandise answers null.
void CShop::SetCurrentMerchandise(int index) {
  current_ = index >= 0 && index < static_cast<int>(lists_.size()) ? index : -1;
}

// Deletes the goods through the item manager as well as forgetting them.
void CShop::ClearMerchandise() {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  for (std::vector<IItemImpl*>& list : lists_) {
    for (IItemImpl* item : list) {
      item->ClearHolder();
      if (manager) manager->DeleteItem(item, true);
    }
  }
  lists_.clear();
  current_ = -1;
}

// Forgets the goods without reading or deleting them, so it can be used when the items are already
// gone.
void CShop::ReleaseMerchandise() {
  lists_.clear();
  current_ = -1;
}

// Writes just the item ids, list by list in their order. Room, type and keepers are not part of
// it, so they have to be set again after Load.
void CShop::Save(BinaryWriter& writer) const {
  ShopIdLists lists;
  for (const std::vector<IItemImpl*>& list : lists_) {
    std::vector<int32_t>& ids = lists.emplace_back();
    for (const IItemImpl* item : list) ids.push_back(item->id_);
  }
  WriteShopSection(writer, lists);
}

// The item manager must already hold the loaded items, as the ids are looked up there. The shop's
// previous goods are deleted first, and the first list becomes current if there is one.
void CShop::Load(BinaryReader& reader) {
  Reset();
  ClearMerchandise();
  const ShopIdLists lists = ReadShopSection(reader);
  const CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  lists_.resize(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    for (const int32_t id : lists[i]) {
      IItemImpl* item = manager ? manager->GetItems().FindById(id) : nullptr;
      if (!item) {
        VX_LOG_WARNING << "Shop load: item id " << id << " names no item; the id is dropped";
        continue;
      }
      // Also catches an id saved twice: its first use makes the item Held, so the second is
      // dropped and one item cannot stand in two places.
      if (item->location_ != eItemLocation::None) {
        VX_LOG_WARNING << "Shop load: item id " << id << " is already placed; the id is dropped";
        continue;
      }
      holdInShop(item, this);
      lists_[i].push_back(item);
    }
  }
  current_ = lists_.empty() ? -1 : 0;
}
