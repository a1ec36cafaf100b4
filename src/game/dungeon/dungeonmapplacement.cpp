// Placement and spawning: choosing a cell for a new object, putting it there,
// the creation operations for actors, items and landforms, the random curse
// of new items, the population of a freshly built floor, and the item drop
// runs that keep free cells from drop to drop.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/itemdroprun.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/partyrecord.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/map/generators/mapgenerator.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// The offsets cover the full 5 by 5 square around a start cell, with the start first, then its
// eight neighbours, then the outer ring. FindItemDropCell takes the first match, so the order here
// decides which free cell wins a tie: (1, 0) is tried before (-1, 0). Reordering the rows changes
// where items land.
constexpr std::array<QzPoint, 25> kDropOffsets = {{
    {0, 0},  {1, 0},   {-1, 0},  {0, -1}, {1, -1}, {-1, -1}, {0, 1},  {1, 1},  {-1, 1},
    {2, 0},  {-2, 0},  {2, -1},  {-2, -1}, {2, 1}, {-2, 1},  {0, -2}, {1, -2}, {-1, -2},
    {2, -2}, {-2, -2}, {0, 2},   {1, 2},  {-1, 2}, {2, 2},   {-2, 2},
}};


// Accepts null, so DropItem and other callers need no check of their own before asking.
bool IsTrap(const IItemImpl* impl) { return impl && impl->IsCategory(eItemCategory::Trap); }

bool IsMimicCategory(uint8_t category) {
  const auto c = static_cast<eItemCategory>(category);
  return c == eItemCategory::Food || c == eItemCategory::Drug || c == eItemCategory::Card || c == eItemCategory::Orb;
}

// The actor's arrival on its cell: it takes the room it stands in. The room
// enter and leave hooks of its behaviour run here once actors have them.
void RunArrival(CDungeonMap& map, CActor* actor) {
  const QzPoint& p = actor->GetPoints();
  // The room is looked up from the actor's own position, so PutGameObj must have run first;
  // otherwise the actor would be given the room of its former cell.
  actor->room_ = static_cast<int16_t>(map.GetRoomIndex(p.x, p.y));
  // A new enemy is given what the floor lets it carry.
  actor->OnPlaced();
}

// A condition without time limit.
void AddFloorCondition(CActor& actor, eConditionType type) {
  actor.conditions_.Add(static_cast<int>(type), -1, false);
}

// The standing animation for the actor's facing.
void PlayStandAnim(CActor* actor) { actor->PlayStandAnim(actor->facing_); }

}  // namespace

// Puts an object on the floor or moves it there, keeping the cell slot and the object's stored
// position in step. It does not test whether the cell is free or passable: an object of the same
// type already in the target slot is overwritten there. Callers choose the cell first, mostly
// through FindPlacement or one of the free cell searches.
void CDungeonMap::PutGameObj(int col, int row, IGameObj* obj) {
  if (!obj) return;
  const eGameObjType type = obj->GetGameObjType();
  // The old slot is emptied only if it still holds this very object. A stale position may point at
  // a cell that another object has since taken, and clearing it blindly would drop that other
  // object from the map.
  if (CCell* old = GetCellAt(obj->GetPoints()); old && old->GetObj(type) == obj) old->SetObj(type, nullptr);
  if (CCell* cell = GetCell(col, row)) {
    cell->SetObj(type, obj);
    if (type == eGameObjType::Item) {
      // A running drop run keeps lists of free cells, so the cell just filled must leave them or a
      // later drop could pick it again. The index is row by row: on a map 40 wide, column 3 of row
      // 2 is 3 + 2 * 40 = 83.
      if (ItemDropRun* run = ItemDropRun::On(*this)) run->Take(col + row * width_);
    }
  }
  // The position is written even when the map has no such cell; the object then has coordinates
  // but no slot refers to it.
  obj->SetPoints({col, row});
  // Back in play: UnlinkGameObj's inactive bit would keep it out of every turn.
  obj->objFlags_ &= ~GameObjFlags::Inactive;
  if (obj->GetGameObjType() == eGameObjType::Actor) {
    static_cast<CActor*>(obj)->stateFlags_ &= static_cast<uint16_t>(~ActorState::Hidden);
  }
  obj->visible_ = 1;
}

// Turns a requested point into a usable one. If both coordinates are zero or more, that exact cell
// is tested and nothing nearby is tried; the flags play no part then. If either is negative, as in
// {-1, -1}, a free cell is searched for under the flags and written back to point.
bool CDungeonMap::FindPlacement(QzPoint& point, const IGameObj* obj, unsigned flags) const {
  if (!obj) return false;
  if (point.x >= 0 && point.y >= 0) {
    const CCell* cell = GetCellAt(point);
    return cell && CanEnter(cell, obj, false);
  }
  // An object that can stand on terrain class 1 is placed in a random room cell. Others cannot use
  // that search and look through the map rectangle starting at (1, 1) instead.
  if (obj->GetTerrainValue(1) > 0) return FindRandomRoomCell(point, obj, flags);
  return FindFreeCellInRect(point, obj, {1, 1, width_ - 1, height_ - 1}, flags);
}

// Looks for the nearest cell that takes the item, at most two cells from start in either
// direction. The caller must check the result, because out is filled in both cases.
bool CDungeonMap::FindItemDropCell(QzPoint& out, const IItemImpl* item, const QzPoint& start) const {
  for (const QzPoint& offset : kDropOffsets) {
    const QzPoint p{start.x + offset.x, start.y + offset.y};
    if (CanPlaceItem(GetCellAt(p), item)) {
      out = p;
      return true;
    }
  }
  // On failure out still gets a defined value, the start cell, although that cell has just refused
  // the item.
  out = start;
  return false;
}

// Common path for actors of all categories: create, find a cell, put it there, run its arrival,
// then announce it. Returns null with the actor already released when no cell is found, so callers
// have nothing to clean up.
CActor* CDungeonMap::SpawnActor(int category, int actorType, int rank, int level, const QzPoint& point,
                                unsigned flags) {
  CGameObjManager* objects = population_.objects;
  if (!objects) return nullptr;
  CActor* actor = objects->CreateActor(category, actorType, rank, level, -1);
  actor->floorMap_ = this;
  // Works on a copy because FindPlacement overwrites the point when it searches.
  QzPoint cell = point;
  if (!FindPlacement(cell, actor, flags)) {
    objects->Release(actor);
    return nullptr;
  }
  PutGameObj(cell.x, cell.y, actor);
  const DungeonDescSet* desc = population_.desc;
  if (desc && desc->IsShadowEnabled()) actor->stateFlags_ |= ActorState::VisibleShadow;
  else actor->stateFlags_ &= static_cast<uint16_t>(~ActorState::VisibleShadow);
  // An actor that arrives while the viewer has the Trip condition gets the CommonLook bit at once,
  // as the condition was added before this actor existed.
  if (viewer_ && viewer_->HasCondition(eConditionType::Trip)) actor->stateFlags_ |= ActorState::CommonLook;
  RunArrival(*this, actor);
  // Comes last, so a listener that looks up the handle finds an actor that is already on its cell
  // and has its room.
  AnnounceSpawn(actor->GetHandle());
  return actor;
}

void CDungeonMap::AnnounceSpawn(int32_t handle) const {
  const DungeonDescSet* desc = population_.desc;
  if (desc && desc->IsSpawnEventEnabled() && population_.spawnEvent) population_.spawnEvent(handle);
}

// Returns either an enemy actor or, for the mimic type, possibly an item that carries the mimic's
// rank and level. Callers must check the object type before casting. Null means the type is
// excluded for this run or no cell was found.
IGameObj* CDungeonMap::SpawnEnemy(int actorType, int rank, int level, const QzPoint& point) {
  GameData* game = population_.game;
  if (game && game->run.excludedActorType >= 0 && game->run.excludedActorType == actorType) return nullptr;
  const DungeonDescSet* desc = population_.desc;
  if (actorType == kMimicActorType && desc) {
    int chance = desc->GetMimicRate();
    // A negative rate in the floor data defers to the route's rate; zero is a real value and turns
    // the disguise off.
    if (chance < 0) chance = population_.route ? population_.route->mimicRate : 0;
    // The draw gives 0 to 99, so a chance of 30 succeeds for 0 to 29.
    if (static_cast<int>(Draw() % 100) < chance) {
      std::vector<const ItemTableEntry*> entries;
      for (const ItemTableEntry* entry : desc->GetFloorItemList(0)) {
        if (IsMimicCategory(entry->category)) entries.push_back(entry);
      }
      const ItemTableEntry* picked = entries.empty() ? nullptr : PickWeightedItemEntry(entries);
      // If no entry qualifies or the item finds no cell, control falls through and the mimic is
      // spawned as a plain actor.
      if (CItem* item = picked ? CreateItem(*picked, point, 0) : nullptr) {
        IItemImpl* impl = ResolveCopyDesignatedCard(item->GetImpl());
        // Resolving may yield a different implementation. The item is switched to it before the
        // mimic data and the curse are applied, so both land on the one the item really holds.
        if (impl != item->GetImpl()) item->SetImpl(impl);
        impl = item->GetImpl();
        impl->SetMimicInfo(static_cast<int16_t>(rank), static_cast<int16_t>(level));
        ApplyRandomCurse(impl);
        return item;
      }
    }
  }
  CActor* actor = SpawnActor(kCategoryEnemy, actorType, rank, level, point, 0);
  if (actor) {
    // Masking with 7 keeps the facing within the eight directions, 0 to 7.
    actor->facing_ = static_cast<int32_t>(Draw() & 7);
    PlayStandAnim(actor);
  }
  return actor;
}

// Makes a party member and moves it next to the viewer. SpawnActor first puts it on any free cell,
// then a second search around the viewer gives its real place. A member that is not alive is taken
// off the map but still joins friends_, so the party list stays complete.
CActor* CDungeonMap::CreateFriend(unsigned actorType) {
  // The unsigned type also rejects negative party entries: -1 converts to the largest unsigned
  // value and fails this test.
  if (actorType > kLastActorType) return nullptr;
  // Keeps the first placement out of monster houses, but only with two or more rooms, since a lone
  // room may be the only place to stand.
  const unsigned flags = GetRoomCount() >= 2 ? PlaceNoMonsterHouse : 0;
  CActor* actor = SpawnActor(kCategoryFriend, static_cast<int>(actorType), 1, 1, {-1, -1}, flags);
  if (!actor) return nullptr;
  QzPoint cell;
  const QzPoint centre = viewer_ ? viewer_->GetPoints() : QzPoint{-1, -1};
  // The radius is the longer side of the map, so the search can reach across the whole floor from
  // the viewer.
  if (!FindFreeCellAround(cell, actor, std::max(width_, height_), centre, true)) {
    // SpawnActor has already filled a cell, so the slot must be emptied before the release or the
    // map would keep a pointer to a released actor.
    UnlinkGameObj(actor);
    population_.objects->Release(actor);
    return nullptr;
  }
  if (actor->IsAlive()) {
    PutGameObj(cell.x, cell.y, actor);
    MarkExplored(cell, nullptr);
  } else {
    UnlinkGameObj(actor);
  }
  // The partner's own level setter: its rank and status follow the level.
  if (floorType_ == eFloorType::Stronghold) {
    actor->SetLevel(1);
  } else {
    const int32_t floor = population_.game ? population_.game->run.floor : 0;
    // The run's floor counts from zero: floor 0 gives level 1 and floor 4 gives level 5, capped at
    // kMaxActorLevel.
    actor->SetLevel(std::clamp(floor + 1, 1, kMaxActorLevel));
    // Health is filled after the level is set, because the level may change the maximum.
    actor->hp_ = std::max(actor->maxHp_, 0);
  }
  if (GameData* game = population_.game) {
    const bool skinDive = population_.route && population_.route->skinDive;
    if (skinDive || !population_.items) RestoreBehaviourOrder(*game, *actor);
    else RestoreCharacterEquipment(*game, *actor, *population_.items);
    game->AddPartyMember(static_cast<int16_t>(actorType));
  }
  friends_.push_back(actor);
  return actor;
}

// Allows one actor of a type among the listed non-player actors and returns null for a second.
// Handles whose object is gone are skipped, so a departed actor does not block a new one.
CActor* CDungeonMap::CreateNpc(int actorType, const QzPoint& point) {
  if (CGameObjManager* objects = population_.objects) {
    for (int32_t id : npcIds_) {
      const IGameObj* obj = objects->FindByHandle(id);
      if (obj && obj->GetGameObjType() == eGameObjType::Actor &&
          static_cast<const CActor*>(obj)->actorType_ == actorType) {
        return nullptr;
      }
    }
  }
  CActor* actor = SpawnActor(kCategoryNonPlayer, actorType, 2, 1, point, 0);
  if (!actor) return nullptr;
  npcIds_.push_back(actor->GetHandle());
  // A partner conversation in the Actor slot; it has no running kind yet.
  auto* event = new EventInfo();
  event->type = static_cast<int32_t>(eEventType::Partner);
  event->mode = static_cast<int32_t>(ObjectEventMode::Actor);
  // StoreFriendData releases this same slot when the actor joins the party outside a stronghold,
  // so both places must use the same mode.
  actor->SetEvent(static_cast<int>(ObjectEventMode::Actor), event);
  return actor;
}

// Takes over impl: it ends up in an item on the floor, or is disposed of through the item manager
// when it cannot be placed. After a null result the caller must not use impl again.
CItem* CDungeonMap::DropItem(IItemImpl* impl, const QzPoint& point, unsigned flags) {
  if (!impl) return nullptr;
  CGameObjManager* objects = population_.objects;
  if (!objects) {
    if (population_.items) population_.items->DeleteItem(impl, false);
    return nullptr;
  }
  CItem* item = objects->CreateItem(impl);
  // Added before the search, so a trap given no fixed point is kept off doors.
  if (IsTrap(impl)) flags |= PlaceNoDoor;
  QzPoint cell = point;
  if (!FindPlacement(cell, item, flags)) {
    if (population_.items) population_.items->DeleteItem(impl, false);
    else objects->Release(item);
    return nullptr;
  }
  PutGameObj(cell.x, cell.y, item);
  return item;
}

// Answers for one exact cell without creating an object, and refuses a cell that already has an
// item or is reserved.
bool CDungeonMap::AcceptsDroppedItem(const IItemImpl* impl, const QzPoint& point) const {
  // The same test CanEnter makes for a new item object; such an object enters
  // every ground CanPlaceItem allows (its default terrain table).
  const CCell* cell = GetCellAt(point);
  if (!impl || !cell || cell->GetObj(eGameObjType::Item) || (cell->workFlags_ & WorkReserved)) return false;
  return CanPlaceItem(cell, impl);
}

CItem* CDungeonMap::CreateItemByType(int category, int type, const QzPoint& point, unsigned flags) {
  if (!population_.items) return nullptr;
  return DropItem(population_.items->CreateItem(category, type), point, flags);
}

CItem* CDungeonMap::CreateItem(const ItemTableEntry& entry, const QzPoint& point, unsigned flags) {
  if (!population_.items) return nullptr;
  return DropItem(population_.items->CreateFromItemDesc(entry), point, flags);
}

// Makes a landform and puts it on the floor, releasing it if no cell is found. With PlaceExact the
// point is used as given, without a search or an entry test, so the caller must pass a real cell.
CLandform* CDungeonMap::CreateLandform(int landformType, const QzPoint& point, unsigned flags) {
  if (!IsLandformType(landformType)) return nullptr;
  CLandform* landform = population_.makeLandform ? population_.makeLandform(landformType) : nullptr;
  if (!landform) return nullptr;
  landform->SetLandformType(landformType);
  if (landformType == static_cast<int>(eLandformType::TurbulentAir) ||
      landformType == static_cast<int>(eLandformType::Poisonswamp)) {
    flags |= PlaceNoDoor;
  }
  QzPoint cell = point;
  if (!(flags & PlaceExact) && !FindPlacement(cell, landform, flags)) {
    if (population_.objects) population_.objects->Release(landform);
    return nullptr;
  }
  PutGameObj(cell.x, cell.y, landform);
  landform->OnPlaced();
  return landform;
}

// Food and drugs are exempt even when they report themselves curseable. Weapons and shields that
// become cursed also get a new augmentation.
void CDungeonMap::ApplyRandomCurse(IItemImpl* item) {
  if (!item || !item->IsCurseable()) return;
  if (item->IsCategory(eItemCategory::Food) || item->IsCategory(eItemCategory::Drug)) return;
  const int rate = population_.route ? population_.route->curseRate : 0;
  if (static_cast<int>(Draw() % 100) >= rate) return;
  item->flags_ |= ItemStateFlags::Cursed;
  if (item->IsCategory(eItemCategory::Weapon) || item->IsCategory(eItemCategory::Shield)) {
    auto* equip = static_cast<CEquipImpl*>(item);
    const int32_t a = equip->aug_;
    // The new value is drawn around the old one but leans downwards: an augmentation of 4 gives
    // the bounds -4 and 2, and 0 stays at 0.
    equip->SetAug(GameRandom::Range(-a, a / 2));
  }
}

// Places the floor's listed non-player actors first, then draws enemies by weight. The fixed
// actors go first so that random enemies cannot take their cells.
bool CDungeonMap::PlaceFloorActors() {
  const DungeonDescSet* desc = population_.desc;
  if (!desc) return true;
  for (int i = 0; i < desc->GetFloorNpcCount(); ++i) {
    const FloorNpcEntry& npc = desc->GetFloorNpc(i);
    CActor* actor = SpawnActor(kCategoryNonPlayer, npc.actorType, npc.rank, npc.level, {npc.x, npc.y}, 0);
    if (!actor) continue;
    actor->facing_ = npc.direction & 7;
    PlayStandAnim(actor);
    npcIds_.push_back(actor->GetHandle());
  }
  const int kinds = desc->GetFloorEnemyCount();
  if (kinds == 0) return true;
  int live = 0;
  if (population_.objects) {
    for (IGameObj* obj : population_.objects->GetList(eGameObjType::Actor)) {
      const auto* actor = static_cast<const CActor*>(obj);
      if (actor->category_ == eActorCategory::Enemy && actor->IsAlive()) ++live;
    }
  }
  // Enemies already alive count against the maximum: with 10 initial, 12 at most and 5 alive, the
  // result is min(10, 7) = 7. A negative result simply skips the loop.
  int count = std::min(desc->GetInitEnemyCount(), desc->GetMaxEnemyCount() - live);
  // One actor a cell at most: a larger count is the floor data's mistake,
  // and every attempt past what the floor holds makes an actor for nothing.
  const int cells = width_ * height_;
  if (count > cells) {
    VX_LOG_WARNING << "Floor " << desc->GetFloorNumber() << " (" << desc->GetFloorFileName() << "): init_enemy_count "
                   << desc->GetInitEnemyCount() << " asks for more enemies than its " << cells
                   << " cells hold; " << cells << " are placed";
    count = cells;
  }
  std::vector<FloorActorEntry> entries;
  for (int i = 0; i < kinds; ++i) entries.push_back(desc->GetFloorEnemy(i));
  // Kinds that made no enemy: cells only fill up here, so once every kind
  // that can be picked has failed, so would every later attempt.
  const int excluded = population_.game ? population_.game->run.excludedActorType : -1;
  // Summed in 64 bits so that large weights cannot overflow before the comparison with INT32_MAX.
  int64_t total = 0;
  for (const FloorActorEntry& e : entries) total += e.weight;
  int pickable = 0;
  for (const FloorActorEntry& e : entries) {
    pickable += (total <= 0 || total > INT32_MAX || e.weight > 0) ? 1 : 0;  // PickWeightedIndex's rule
  }
  std::vector<bool> failed(static_cast<size_t>(kinds), false);
  int failedKinds = 0;
  bool full = false;
  for (int n = 0; n < count; ++n) {
    const int picked = PickWeightedIndex(entries.data(), kinds);
    if (picked < 0) break;
    const FloorActorEntry& e = entries[static_cast<size_t>(picked)];
    IGameObj* obj = SpawnEnemy(e.actorType, e.rank, e.level, {e.x, e.y});
    // A kind is counted once however often it fails, so failedKinds compares directly with
    // pickable. A failed attempt still uses up one of the count.
    if (!obj && !failed[static_cast<size_t>(picked)]) {
      failed[static_cast<size_t>(picked)] = true;
      // A banned kind, or one whose own cell is taken, says nothing of the floor.
      full = full || (e.actorType != excluded && (e.x < 0 || e.y < 0));
      if (++failedKinds >= pickable) {
        if (full) {
          VX_LOG_WARNING << "Floor " << desc->GetFloorNumber() << ": no enemy kind finds a free cell for enemy "
                         << n + 1 << " of " << count << "; the rest are not made";
        }
        break;
      }
    }
    // A disguised mimic comes back as an item, has no actor state, and must be skipped before the
    // cast.
    if (!obj || obj->GetGameObjType() != eGameObjType::Actor) continue;
    auto* actor = static_cast<CActor*>(obj);
    const CCell* cell = GetCellAt(actor->GetPoints());
    // Only enemies inside a room and off its doors may start asleep; a dozingRate_ of 25 succeeds
    // for draws 0 to 24.
    if (cell && cell->GetRoomIndex() != -1 && cell->GetCellType() != eCellType::Door &&
        static_cast<int>(Draw() % 100) < actor->dozingRate_) {
      AddFloorCondition(*actor, eConditionType::Dozing);
    }
  }
  return true;
}

bool CDungeonMap::PlaceFloorItems(int row, unsigned flags) {
  DungeonDescSet* desc = const_cast<DungeonDescSet*>(population_.desc);
  if (!desc || row < 0 || row >= kFloorItemRows) return true;
  if (row == 4 && floorType_ == eFloorType::Boss) return true;
  const int32_t count = desc->GetDropAmount(row);
  // The row's list is built once, ahead of the picks that follow.
  desc->BuildFloorItemList(row);
  for (int32_t n = 0; n < count; ++n) {
    const ItemTableEntry* entry = desc->PickCategoryItem(row);
    if (!entry) break;
    CItem* item = CreateItem(*entry, {-1, -1}, flags);
    if (!item) continue;
    IItemImpl* impl = ResolveCopyDesignatedCard(item->GetImpl());
    if (impl != item->GetImpl()) item->SetImpl(impl);
    // Runs after any switch of implementation, so the curse reaches the one the item keeps.
    if (row == 0) ApplyRandomCurse(item->GetImpl());
  }
  CDungeonItemManager* items = population_.items;
  if (row == 0 && floorType_ == eFloorType::Normal && items && items->GetReservedCount() > 0) {
    std::vector<IItemImpl*> reserved;
    // Both sources count from zero: without a run, floor number 5 becomes 4. The later clamp stops
    // a negative floor from turning into a huge unsigned value.
    const int32_t floor = population_.game ? population_.game->run.floor : desc->GetFloorNumber() - 1;
    items->CollectReserved(reserved, static_cast<uint32_t>(std::max(floor, 0)));
    for (IItemImpl* impl : reserved) DropItem(impl, {-1, -1}, flags);
  }
  return true;
}

bool CDungeonMap::PlaceFloorLandforms(unsigned flags) {
  DungeonDescSet* desc = const_cast<DungeonDescSet*>(population_.desc);
  if (!desc || floorType_ == eFloorType::Boss) return true;
  const int32_t count = desc->GetDropAmount(kLandformRow);
  desc->BuildFloorItemList(kLandformRow);
  // The rows name landform types only: the read dropped the others.
  const std::vector<const ItemTableEntry*>& entries = desc->GetFloorItemList(kLandformRow);
  for (int32_t n = 0; n < count; ++n) {
    const ItemTableEntry* entry = PickWeightedItemEntry(entries);
    if (!entry) break;
    // The point here is a request for a search. With PlaceExact left in, the landform would be put
    // at (-1, -1), outside the map.
    CreateLandform(entry->type, {-1, -1}, flags & ~PlaceExact);
  }
  return true;
}

// Places an existing player and its friends, or creates them. The return value tells these cases
// apart, true when a player already existed and false otherwise; success is reported through
// placed alone. A negative facing leaves directions as they are.
bool CDungeonMap::PlacePlayerParty(const QzPoint& point, int facing, bool* placed) {
  if (placed) *placed = false;
  if (viewer_) {
    QzPoint cell = point;
    if (!FindPlacement(cell, viewer_, PlaceNoShop | PlaceNoBuriedTreasure)) {
      VX_LOG_WARNING << "Placing the party at (" << point.x << ", " << point.y
                     << "): no cell of the floor takes the player";
      return true;
    }
    // The player goes down first, because the friends are searched for around its position.
    PutGameObj(cell.x, cell.y, viewer_);
    MarkExplored(cell, nullptr);
    RunArrival(*this, viewer_);
    if (facing >= 0) viewer_->facing_ = facing & 7;
    for (CActor* actor : friends_) {
      QzPoint around;
      if (actor->IsAlive() && FindFreeCellAround(around, actor, std::max(width_, height_), viewer_->GetPoints(), true)) {
        PutGameObj(around.x, around.y, actor);
        MarkExplored(around, nullptr);
        RunArrival(*this, actor);
        if (facing >= 0) actor->facing_ = facing & 7;
      } else {
        // A friend that is dead or finds no cell leaves the map but stays in friends_, so it can
        // be placed on another call.
        UnlinkGameObj(actor);
      }
    }
    if (placed) *placed = true;
    return true;
  }
  const int16_t character = population_.game ? population_.game->PlayerCharacter() : GameData::kMainCharacter;
  CActor* player = SpawnActor(kCategoryPlayer, character, 1, 1, point, PlaceNoShop | PlaceNoBuriedTreasure);
  if (!player) {
    VX_LOG_WARNING << "Placing the party at (" << point.x << ", " << point.y
                   << "): the player could not be made on the floor";
    return false;
  }
  // Must be set before the friends are made: CreateFriend centres its search on viewer_.
  viewer_ = player;
  if (placed) *placed = true;
  MarkExplored(player->GetPoints(), nullptr);
  if (facing >= 0) player->facing_ = facing & 7;
  const RouteDesc* route = population_.route;
  if ((route && (route->stronghold || route->solo)) || !population_.game) return false;
  // A copy, since CreateFriend adds members to the game's party while this loop runs.
  const std::vector<int16_t> party = population_.game->Party();
  for (int16_t type : party) {
    CActor* actor = CreateFriend(static_cast<unsigned>(type));
    if (actor && facing >= 0) actor->facing_ = facing & 7;
  }
  return false;
}

// Runs the room-specific setup on generated maps; fixed maps are left as they are. On a Warp map a
// warp trap is also tried in every room, before that room's own content is created.
bool CDungeonMap::SetupRooms() {
  if (mapType_ == eMapType::FixedMap) return true;
  for (int i = 0; i < GetRoomCount(); ++i) {
    if (generatorType_ == static_cast<int32_t>(eGenerateType::Warp) && population_.items) {
      IItemImpl* impl = population_.items->CreateItem(static_cast<int>(eItemCategory::Trap), kWarpTrapType);
      CItem* item = impl && population_.objects ? population_.objects->CreateItem(impl) : nullptr;
      RoomRect rect;
      GetRoomRect(i, rect);
      QzPoint cell;
      if (item && FindFreeCellInRect(cell, item, rect, PlaceNoDoor)) {
        PutGameObj(cell.x, cell.y, item);
      } else if (impl) {
        // Reached when the room has no suitable cell or the item object could not be made, so the
        // unused trap does not linger in the item manager.
        population_.items->DeleteItem(impl, false);
      }
    }
    switch (GetRoomType(i)) {
      case eRoomType::MonsterHouse: CreateMonsterHouse(i); break;
      case eRoomType::Shop: CreateShopRoom(i); break;
      case eRoomType::BuriedTreasure: CreateBuriedTreasure(i); break;
      default: break;
    }
  }
  return true;
}

namespace {

// The runs alive, innermost first through ItemDropRun::outer_.
ItemDropRun* gItemDropRunInnermost = nullptr;

// Kinds must match in every field, because each one affects which cells qualify. A list made for
// one rectangle or terrain set would be wrong for another.
bool ItemDropRunSameKind(const ItemDropRun::Kind& a, const ItemDropRun::Kind& b) {
  return a.flags == b.flags && a.trapOrStair == b.trapOrStair && a.rect.left == b.rect.left &&
         a.rect.top == b.rect.top && a.rect.right == b.rect.right && a.rect.bottom == b.rect.bottom &&
         a.passable == b.passable;
}

}  // namespace

// Each new run links itself in front of the previous one. The run keeps a pointer to the floor,
// which must outlive it.
ItemDropRun::ItemDropRun(const CDungeonMap& floor) : floor_(&floor), outer_(gItemDropRunInnermost) {
  gItemDropRunInnermost = this;
}

// Restores the run that was innermost before, which is right only if runs end in the reverse order
// of their creation, as nested local objects do.
ItemDropRun::~ItemDropRun() { gItemDropRunInnermost = outer_; }

// Finds the innermost run for this floor, passing over runs for other floors; null means no run is
// active and PutGameObj has nothing to update.
ItemDropRun* ItemDropRun::On(const CDungeonMap& floor) {
  for (ItemDropRun* run = gItemDropRunInnermost; run != nullptr; run = run->outer_) {
    if (run->floor_ == &floor) return run;
  }
  return nullptr;
}

// Sums up what decides where an item fits, so that items alike in this respect share one list of
// cells. The object must be a CItem, as the cast is unchecked.
ItemDropRun::Kind ItemDropRun::KindOf(const IGameObj& item, const RoomRect& rect, unsigned flags) {
  Kind kind;
  for (int c = 0; c < TerrainClassCount; ++c) kind.passable[static_cast<size_t>(c)] = item.GetTerrainValue(c) > 0;
  const IItemImpl* impl = static_cast<const CItem&>(item).GetImpl();
  kind.trapOrStair = impl != nullptr && (impl->category_ == static_cast<uint8_t>(eItemCategory::Trap) ||
                                         impl->category_ == static_cast<uint8_t>(eItemCategory::Stair));
  kind.flags = flags;
  kind.rect = rect;
  return kind;
}

// Null means no list has been kept for this kind yet, while an empty list means that no free cell
// remains for it.
const std::vector<int32_t>* ItemDropRun::Find(const Kind& kind) const {
  for (const Kept& kept : kept_) {
    if (ItemDropRunSameKind(kept.kind, kind)) return &kept.cells;
  }
  return nullptr;
}

// The cells must be in ascending order, because Take finds them by binary search.
const std::vector<int32_t>& ItemDropRun::Keep(const Kind& kind, std::vector<int32_t> cells) {
  kept_.push_back({kind, std::move(cells)});
  return kept_.back().cells;
}

// Removes a filled cell from the lists of this run and of the outer runs on the same floor, so an
// outer run does not offer it later. Called on the run from On, it covers all runs for that floor,
// since On returns the innermost.
void ItemDropRun::Take(int32_t index) {
  for (ItemDropRun* run = this; run != nullptr; run = run->outer_) {
    if (run->floor_ != floor_) continue;
    for (Kept& kept : run->kept_) {
      const auto it = std::lower_bound(kept.cells.begin(), kept.cells.end(), index);
      // lower_bound gives the first index not below the one sought, so equality must be checked:
      // for 83 in {80, 85} it points at 85, which has to stay. Erasing keeps the order intact.
      if (it != kept.cells.end() && *it == index) kept.cells.erase(it);
    }
  }
}
