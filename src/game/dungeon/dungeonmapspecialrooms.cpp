// The special rooms a built floor asks for: the monster house (enemies,
// items, traps and landforms from its description), the shop room's centred
// block of goods and the buried-treasure room behind its warp trap. Every
// description comes from the dungeon's room tables (DungeonDescSet); values
// the tables do not bound (negative counts, rows naming no type) place what
// fits and are logged once with the dungeon, the table and the element.
#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/shop.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// The goods block is at most this many cells each way.
constexpr int kGoodsBlockSide = 3;

// The item or landform on a cell, or null.
const CItem* RoomItemOn(const CCell* cell) { return static_cast<const CItem*>(cell->GetObj(eGameObjType::Item)); }
const CLandform* RoomLandformOn(const CCell* cell) {
  return static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform));
}
// Without a landform (or a kind behind it) nothing stands in the way.
bool LandformLetsPass(const CCell* cell) {
  const CLandform* landform = RoomLandformOn(cell);
  return !landform || !landform->GetImpl() || landform->GetImpl()->IsPassable();
}
// A cell with no landform takes items, by the same rule as in LandformLetsPass.
bool LandformTakesItems(const CCell* cell) {
  const CLandform* landform = RoomLandformOn(cell);
  return !landform || !landform->GetImpl() || landform->GetImpl()->AcceptsItem();
}

// Null is allowed, so the result of RoomItemOn can be passed in untested.
bool IsStairItem(const CItem* item) {
  return item && item->GetImpl() && item->GetImpl()->IsCategory(eItemCategory::Stair);
}

// The entries of a room list that belong to floor number f; the floor's own
// table of the row (with the same floor rule) when the list is empty.
std::vector<const ItemTableEntry*> EntriesForFloor(const std::vector<ItemTableEntry>& own, const DungeonDescSet& desc,
                                                   int row) {
  const int f = desc.GetFloorNumber();
  // Only an empty list falls back to the floor's table. A list that has entries but none for this
  // floor gives an empty result, and then nothing is picked from it. The returned pointers point
  // into the description's lists and hold only as long as those do.
  const std::vector<ItemTableEntry>& list = own.empty() ? desc.GetItemTable(row) : own;
  std::vector<const ItemTableEntry*> out;
  out.reserve(list.size());
  for (const ItemTableEntry& e : list) {
    if (e.Covers(f)) out.push_back(&e);
  }
  return out;
}

// The created item with its copy-type card resolved.
IItemImpl* ResolveCard(CItem* item) {
  // Resolving may swap the object behind the item, so callers must go on with the returned pointer
  // and not with one they fetched earlier.
  IItemImpl* impl = ResolveCopyDesignatedCard(item->GetImpl());
  if (impl != item->GetImpl()) item->SetImpl(impl);
  return item->GetImpl();
}

}  // namespace

// Used for the log lines here; -1 stands for no game.
int CDungeonMap::RoomDungeonId() const { return population_.game ? population_.game->run.dungeon : -1; }

// The cells come row by row from the top left, with both edges of the room included. Callers that
// want a random spread shuffle the list themselves.
std::vector<CCell*> CDungeonMap::CollectRoomCells(const DungeonRoom& room,
                                                  const std::function<bool(const CCell&)>& take) const {
  std::vector<CCell*> out;
  for (int r = room.top; r <= room.bottom; ++r) {
    for (int c = room.left; c <= room.right; ++c) {
      CCell* cell = GetCell(c, r);
      if (cell && take(*cell)) out.push_back(cell);
    }
  }
  return out;
}

// A negative count is logged but still returned as it is, so callers must test the sign before
// they turn it into an unsigned size.
int32_t CDungeonMap::RoomCount(const std::vector<FloorRangeAmount>& byArea, CountRange fallback, int32_t area,
                               const std::string& element) const {
  const int32_t count = RollRoomCount(byArea, fallback, area);
  if (count < 0) {
    VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": " << element << " gives the count " << count
                   << "; nothing is placed";
  }
  return count;
}

// Turns a room into the floor's monster house: enemies first, then items, traps and landforms.
// False means that the room was left as it was; true says nothing about how much was placed, since
// the counts may be zero and single entries may fail.
bool CDungeonMap::CreateMonsterHouse(int room) {
  if (room < 0 || room >= GetRoomCount()) return false;
  GameData* game = population_.game;
  const DungeonDescSet* desc = population_.desc;
  // The floor status keeps the one-house mark; without a run there is none.
  if (!game || !desc) return false;
  // This is a reference into the run's state, so setting the mark at the end is what stops a
  // second house on this floor.
  uint16_t& flags = game->run.floorState.floorRuleFlags;
  DungeonRoom& record = GetRoom(room);
  if ((flags & FloorFlagMonsterHouseMade) != 0) return false;
  if (record.kind != eRoomType::Normal && record.kind != eRoomType::MonsterHouse) return false;
  // The shop's thief flag doubles as "take the first description".
  const int n = (flags & FloorFlagThief) != 0 ? 0 : desc->PickMonsterHouse();
  // No house for this floor: the dungeon lists none (no table, or no entry
  // covering the floor). The one-room generators mark their room for a house
  // whatever the dungeon lists, so this is no fault of the records.
  if (n < 0) return false;
  const MonsterHouseDesc* house = desc->GetMonsterHouseDesc(n);
  if (!house) {
    VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": MonsterHouseTable has no description " << n + 1
                   << "; room " << room << " stays as it is";
    return false;
  }
  // The index n counts from 0 and the log names count from 1, so n = 0 is reported as
  // MonsterHouseTable[1].
  const std::string table = "MonsterHouseTable[" + std::to_string(n + 1) + "]";

  record.kind = eRoomType::MonsterHouse;
  // The edges are inclusive, hence the + 1: columns 4 to 8 and rows 2 to 4 give 5 * 3 = 15 cells.
  // The count tables are read by this area.
  const int32_t area = (record.right - record.left + 1) * (record.bottom - record.top + 1);
  // Enemies may stand on items other than stairs and on landforms that can be passed.
  std::vector<CCell*> enemyCells = CollectRoomCells(record, [](const CCell& cell) {
    if (!cell.IsFloor() || cell.GetObj(eGameObjType::Actor)) return false;
    return LandformLetsPass(&cell) && !IsStairItem(RoomItemOn(&cell));
  });
  ShuffleDrawn(enemyCells);
  // Items need a cell without item or landform, but an actor does not matter. Both lists are made
  // before anything is placed, so an enemy and an item can end up on the same cell.
  std::vector<CCell*> itemCells = CollectRoomCells(record, [](const CCell& cell) {
    return cell.IsFloor() && !RoomItemOn(&cell) && !RoomLandformOn(&cell);
  });
  ShuffleDrawn(itemCells);
  // The enemies start awake only if the viewer is already inside the room. Without a viewer they
  // sleep.
  const bool sleep = !(viewer_ && record.Contains(viewer_->GetPoints()));

  // Enemies.
  const int32_t enemies = RoomCount(house->enemyCountTable, house->enemyCount, area, table + ".enemy_count");
  if (enemies > 0) {
    // The run can exclude one actor type. It is left out of the house's own list and of the
    // floor's list alike.
    const int banned = game->run.excludedActorType;
    std::vector<MonsterHouseEnemy> candidates;
    for (const MonsterHouseEnemy& e : house->enemies) {
      if (e.actorType != banned) candidates.push_back(e);
    }
    // A house that lists no other type than the banned one takes the floor's enemies.
    if (candidates.empty()) {
      for (int i = 0; i < desc->GetFloorEnemyCount(); ++i) {
        const FloorActorEntry& e = desc->GetFloorEnemy(i);
        // The floor's types are wider than the 16 bits of a house entry, so values outside 0 to
        // 65535 are dropped before the cast could turn them into some other type.
        if (e.actorType == banned || e.actorType < 0 || e.actorType > UINT16_MAX) continue;
        candidates.push_back({static_cast<uint16_t>(e.actorType), static_cast<uint8_t>(e.rank),
                              static_cast<uint8_t>(e.weight & 0xFF), static_cast<uint32_t>(e.level)});
      }
    }
    // The weights stay in step with the candidates: the index drawn from one list is used in the
    // other.
    std::vector<int32_t> weights;
    for (const MonsterHouseEnemy& e : candidates) weights.push_back(e.weight);
    // The cells limit the count: with 12 enemies rolled and 9 cells free, 9 are tried. The cast is
    // fine because the count is above zero here.
    const size_t placed = std::min(static_cast<size_t>(enemies), enemyCells.size());
    bool logged = false;
    for (size_t i = 0; i < placed && !candidates.empty(); ++i) {
      const int k = PickWeightedIndex(weights.data(), static_cast<int>(weights.size()));
      const MonsterHouseEnemy& e = candidates[static_cast<size_t>(k)];
      // An entry with a bad type uses up its turn and its cell; no other enemy is drawn in its
      // place. It is logged once for the house, however often it is drawn.
      if (e.actorType > kLastActorType) {
        if (!logged) {
          VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": " << table << ".enemys names actor type "
                         << e.actorType << ", outside 0.." << kLastActorType << "; it is not placed";
        }
        logged = true;
        continue;
      }
      // The record's level is unsigned, so it is capped at the largest signed value before the
      // cast, which keeps it from turning negative.
      const int level = static_cast<int>(std::min<uint32_t>(e.level, INT32_MAX));
      IGameObj* obj = SpawnEnemy(e.actorType, e.rank, level, enemyCells[i]->GetPoint());
      // The spawned object is only known as a game object, so its kind is tested before it is
      // treated as an actor and put to sleep.
      if (obj && sleep && obj->GetGameObjType() == eGameObjType::Actor) {
        static_cast<CActor*>(obj)->conditions_.Add(static_cast<int>(eConditionType::Slumber), -1, false);
      }
    }
  }

  // Items, then traps on the item cells after them.
  size_t used = 0;
  const int32_t items = RoomCount(house->itemCountTable, house->itemCount, area, table + ".item_count");
  if (items > 0) {
    const std::vector<const ItemTableEntry*> entries =
        EntriesForFloor(house->items, *desc, static_cast<int>(eStockRow::Items));
    const size_t count = std::min(static_cast<size_t>(items), itemCells.size());
    bool any = false;
    bool logged = false;
    for (size_t i = 0; i < count; ++i) {
      const ItemTableEntry* entry = PickWeightedItemEntry(entries);
      CItem* item = entry ? CreateRoomItem(*entry, itemCells[i]->GetPoint(), table + ".items", logged) : nullptr;
      if (!item) continue;
      any = true;
      // The card is resolved first so that the curse falls on the object the item keeps.
      ApplyRandomCurse(ResolveCard(item));
    }
    // If at least one item was made, all the cells tried are skipped, even those where an item
    // failed. With 6 tries and 4 items the traps start at index 6; with no item at all they start
    // at 0.
    used = any ? count : 0;
  }
  const int32_t traps = RoomCount(house->trapCountTable, house->trapCount, area, table + ".trap_count");
  if (traps > 0) {
    const std::vector<const ItemTableEntry*> entries =
        EntriesForFloor(house->traps, *desc, static_cast<int>(eStockRow::Traps));
    // With used = 6, 5 traps and 20 cells, the traps get the indices 6 to 10. If the items took
    // every cell, the loop does not run.
    const size_t end = std::min(used + static_cast<size_t>(traps), itemCells.size());
    bool logged = false;
    for (size_t i = used; i < end; ++i) {
      // A door in the list costs a trap: it is passed over and no further cell is added for it.
      if (itemCells[i]->GetCellType() == eCellType::Door) continue;
      const ItemTableEntry* entry = PickWeightedItemEntry(entries);
      if (entry) CreateRoomItem(*entry, itemCells[i]->GetPoint(), table + ".traps", logged);
    }
  }

  // Landforms on the cells still bare.
  const int32_t landforms =
      RoomCount(house->landformCountTable, house->landformCount, area, table + ".landform_count");
  if (landforms >= 1) {
    // Collected anew because itemCells dates from before the items and traps were dropped.
    std::vector<CCell*> cells = CollectRoomCells(record, [](const CCell& cell) {
      return cell.IsFloor() && !RoomItemOn(&cell) && !RoomLandformOn(&cell);
    });
    ShuffleDrawn(cells);
    PlaceRoomLandforms(EntriesForFloor(house->landforms, *desc, kLandformRow), cells, landforms, table + ".landforms");
  }

  // The entry is kept counting from 0, unlike the number in the log lines.
  record.monsterHouseEntry = static_cast<int16_t>(n);
  // The mark is set only when the house is done, so each early return above leaves the floor free
  // to try another room.
  flags |= FloorFlagMonsterHouseMade;
  return true;
}

// Returns null when nothing could be made, and callers have to test for it. The caller owns the
// logged mark and passes the same one for a whole list, so a bad list gives one warning and not
// one for each cell. Without an item manager the call gives up without a warning.
CItem* CDungeonMap::CreateRoomItem(const ItemTableEntry& entry, const QzPoint& point, const std::string& element,
                                   bool& logged) {
  CDungeonItemManager* items = population_.items;
  if (!items) return nullptr;
  // The item manager would stand a placeholder in for a pair naming no item.
  const bool named = entry.writtenType >= 0 && entry.writtenType < GetItemTypeCount(entry.category);
  IItemImpl* impl = named ? items->CreateFromItemDesc(entry) : nullptr;
  if (!impl) {
    if (!logged) {
      VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": " << element << " names item category "
                     << static_cast<int>(entry.category) << " type " << entry.writtenType
                     << ", which makes no item; it is not placed";
    }
    logged = true;
    return nullptr;
  }
  return DropItem(impl, point, 0);
}

// Uses the cells in the order given, one for each landform, so callers shuffle them first.
void CDungeonMap::PlaceRoomLandforms(const std::vector<const ItemTableEntry*>& entries,
                                     const std::vector<CCell*>& cells, int32_t count, const std::string& element) {
  // A negative count becomes 0 before the cast; otherwise it would turn into a huge size and fill
  // every cell.
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), cells.size());
  bool logged = false;
  for (size_t i = 0; i < n; ++i) {
    const ItemTableEntry* entry = PickWeightedItemEntry(entries);
    // When nothing can be picked the loop ends, while a bad type below only loses its own cell.
    if (!entry) break;
    if (!IsLandformType(entry->writtenType)) {
      if (!logged) {
        VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": " << element << " names landform type "
                       << entry->writtenType << ", outside 0.." << LandformTypeCount - 1 << "; it is not placed";
      }
      logged = true;
      continue;
    }
    CreateLandform(entry->type, cells[i]->GetPoint(), 0);
  }
}

// Lays the goods out as a block in the middle of the room. The shop must be an element of the
// description's own shop list, because its number for the log is worked out from its address.
void CDungeonMap::PlaceShopGoods(int room, const ShopDesc& shop) {
  const DungeonDescSet* desc = population_.desc;
  if (!desc) return;
  const DungeonRoom& record = GetRoom(room);
  const int w = record.right - record.left + 1;
  const int h = record.bottom - record.top + 1;
  // Two cells are held back each way so that the block keeps clear of the walls: a 4 x 6 room
  // gives 2 columns, 3 rows and a = 6. CreateShopRoom refuses sides under 4, so c is at least 2
  // and the division by c below is sound.
  const int c = std::min(w - 2, kGoodsBlockSide);
  const int r = std::min(h - 2, kGoodsBlockSide);
  const int a = c * r;
  // The goods count: the pairs that fit the block, by weight.
  int n = a;
  int64_t total = 0;
  for (const ShopGoodsCount& pair : shop.goodsCounts) {
    if (pair.count <= a && pair.weight > 0) total += pair.weight;
  }
  if (total > 0) {
    // The draw walks down the weights: with weights 10 and 30 the total is 40, and a draw of 25
    // passes the first, becomes 15 and lands in the second.
    int64_t draw = static_cast<int64_t>(Draw() % static_cast<uint64_t>(total));
    for (const ShopGoodsCount& pair : shop.goodsCounts) {
      // This must skip exactly the pairs left out of the total above, or the draw would no longer
      // match the weights.
      if (pair.count > a || pair.weight <= 0) continue;
      if (draw < pair.weight) {
        n = pair.count;
        break;
      }
      draw -= pair.weight;
    }
  }
  const size_t shopIndex = static_cast<size_t>(&shop - desc->GetShops().data());
  const std::string table = "ShopTable[" + std::to_string(shopIndex + 1) + "]";
  // A negative count passes the test for fitting the block, so it is caught here before it is used
  // for the rows.
  if (n < 0) {
    VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": " << table << ".goods_count gives the count " << n
                   << "; no goods are placed";
    return;
  }
  // Only whole rows are laid: 7 goods in 3 columns give 2 rows, which is 6 goods, and fewer goods
  // than columns give none.
  const int rows = n / c;
  const std::vector<const ItemTableEntry*> goods =
      EntriesForFloor(shop.goods, *desc, static_cast<int>(eStockRow::Items));
  if (goods.empty()) return;
  // The block is centred by the rows really used. When the spare space is odd, a draw decides
  // which side gets the extra cell: 6 wide with 3 columns leaves 3, and the offset is 3 / 2 = 1 or
  // 4 / 2 = 2. With even spare space the draw is still made but changes nothing.
  int wSpare = w - c;
  int hSpare = h - rows;
  if (Draw() % 2 == 0) ++wSpare;
  if (Draw() % 2 == 0) ++hSpare;
  const int left = record.left + wSpare / 2;
  const int top = record.top + hSpare / 2;
  // On a puzzle route the goods follow the order of the table and start over at its end, instead
  // of being drawn by weight.
  const bool inOrder = population_.route && population_.route->puzzle;
  size_t placed = 0;
  bool logged = false;
  for (int y = top; y < top + rows && y <= record.bottom; ++y) {
    for (int x = left; x < left + c && x <= record.right; ++x) {
      const ItemTableEntry* entry = inOrder ? goods[placed % goods.size()] : PickWeightedItemEntry(goods);
      // Counts the cells visited, not the goods placed. In table order a blocked cell therefore
      // uses up its entry, and the goods after it keep their places.
      ++placed;
      const CCell* cell = GetCell(x, y);
      if (!entry || !cell || !cell->IsFloor() || RoomItemOn(cell)) continue;
      if (!LandformTakesItems(cell)) continue;
      CItem* item = CreateRoomItem(*entry, {x, y}, table + ".goods", logged);
      if (!item) continue;
      // The card is resolved before the shop flag and the curse are set, so both land on the
      // object that stays in the item.
      IItemImpl* impl = ResolveCard(item);
      impl->SetShopFlag();  // goods that can be sold
      ApplyRandomCurse(impl);
    }
  }
}

// Places the Warp trap first and picks the treasure description only afterwards, so a false result
// does not mean an untouched room: the trap may already lie there.
bool CDungeonMap::CreateBuriedTreasure(int room) {
  if (room < 0 || room >= GetRoomCount() || !population_.items) return false;
  DungeonRoom& record = GetRoom(room);
  const std::vector<CCell*> candidates = CollectRoomCells(record, [](const CCell& cell) {
    return cell.IsFloor() && !RoomItemOn(&cell) && LandformTakesItems(&cell);
  });
  if (candidates.empty()) return false;
  // The list is known not to be empty here, which the remainder needs.
  const CCell* chosen = candidates[Draw() % static_cast<uint32_t>(candidates.size())];
  if (!CreateItemByType(static_cast<int>(eItemCategory::Trap), kWarpTrapType, chosen->GetPoint(), 0)) {
    return false;
  }
  const DungeonDescSet* desc = population_.desc;
  const TreasureDesc* treasure = desc ? desc->PickTreasure() : nullptr;
  if (!treasure) {
    VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": TreasureTable picks no description; room " << room
                   << " keeps only its Warp trap";
    if (record.kind == eRoomType::BuriedTreasure) record.kind = eRoomType::Normal;
    return false;
  }
  record.kind = eRoomType::BuriedTreasure;
  // The pick points into the description's own list, so the distance from its start is the index.
  // A treasure that is not null also means that desc is not null, so it is used freely from here
  // on.
  const size_t index = static_cast<size_t>(treasure - desc->GetTreasures().data());
  const std::string table = "TreasureTable[" + std::to_string(index + 1) + "]";

  // The maximum alone decides whether there are landforms, even when the bounds are written the
  // wrong way round: 3 and 1 give 1 to 3 landforms, but 5 and 0 give none.
  if (!treasure->landforms.empty() && treasure->landformCount.maximum > 0) {
    std::vector<CCell*> cells = CollectRoomCells(
        record, [](const CCell& cell) { return cell.IsFloor() && !RoomLandformOn(&cell); });
    ShuffleDrawn(cells);
    const std::vector<const ItemTableEntry*> entries = EntriesForFloor(treasure->landforms, *desc, kLandformRow);
    if (!entries.empty()) {
      // Uniform between the two bounds (16-bit each, in either order) from one floor draw.
      const int32_t low = std::min<int32_t>(treasure->landformCount.minimum, treasure->landformCount.maximum);
      const int32_t high = std::max<int32_t>(treasure->landformCount.minimum, treasure->landformCount.maximum);
      // With bounds 2 and 5 the remainder is taken by 4 and gives 0 to 3, so the count is 2 to 5,
      // each equally wanted.
      const int32_t count = low + static_cast<int32_t>(Draw() % static_cast<uint32_t>(high - low + 1));
      if (count < 0) {
        VX_LOG_WARNING << "Dungeon " << RoomDungeonId() << ": " << table << ".landform_count gives the count "
                       << count << "; nothing is placed";
      }
      // A negative count is passed on as well; PlaceRoomLandforms treats it as 0.
      PlaceRoomLandforms(entries, cells, count, table + ".landforms");
    }
  }
  if (!treasure->items.empty()) {
    const std::vector<const ItemTableEntry*> entries =
        EntriesForFloor(treasure->items, *desc, static_cast<int>(eStockRow::Items));
    // Collected after the landforms are down, so cells whose landform takes no items are left out.
    // The Warp trap is itself an item and keeps its cell out too.
    const std::vector<CCell*> cells = CollectRoomCells(record, [](const CCell& cell) {
      return cell.IsFloor() && !RoomItemOn(&cell) && LandformTakesItems(&cell);
    });
    bool logged = false;
    // There is no count for the items: every cell left gets a try, so the order does not matter
    // and nothing is shuffled.
    for (CCell* cell : cells) {
      const ItemTableEntry* entry = PickWeightedItemEntry(entries);
      if (!entry) break;
      if (CItem* item = CreateRoomItem(*entry, cell->GetPoint(), table + ".items", logged)) {
        ApplyRandomCurse(ResolveCard(item));
      }
    }
  }
  return true;
}

// Asks the questions of CreateShopRoom without changing the room, and is stricter in one point: a
// room with a stair is refused here, whereas CreateShopRoom would put the keeper by it.
bool CDungeonMap::CanHostShop(int room) const {
  if (room < 0 || room >= GetRoomCount() || GetShop().IsOpen()) return false;
  const DungeonDescSet* desc = population_.desc;
  // Only asks whether there is a shop to pick. The pick is not kept, and CreateShopRoom makes its
  // own.
  if (!desc || !desc->PickShop()) return false;
  const DungeonRoom& record = GetRoom(room);
  if (record.kind != eRoomType::Normal && record.kind != eRoomType::Shop) return false;
  const int w = record.right - record.left + 1;
  const int h = record.bottom - record.top + 1;
  // The same limits as in CreateShopRoom: 4 x 4 is refused, 4 x 5 is enough.
  if (w < 4 || h < 4 || (w <= 4 && h <= 4)) return false;
  return CollectRoomCells(record, [](const CCell& cell) { return IsStairItem(RoomItemOn(&cell)); }).empty();
}
