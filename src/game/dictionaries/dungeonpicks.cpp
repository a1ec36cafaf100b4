// The floor's stock lists and room tables of DungeonDescSet: drop amounts,
// floor item lists, generator and room picks, room chance rolls, baskets and
// deposits. Every draw comes from the game random generator.
#include <algorithm>

#include "game/dictionaries/dungeondescset.h"
#include "game/state/gamerandom.h"

namespace {

constexpr uint8_t kCategoryTrap = 11;

}  // namespace

int32_t DungeonDescSet::GetDropAmount(int row) const {
  if (row < 0 || row >= kStockRowCount) return 0;
  const int32_t f = GetFloorNumber();
  // The first covering range decides, so where ranges overlap their order in the table matters.
  for (const FloorRangeAmount& range : dropRanges_[static_cast<size_t>(row)]) {
    if (range.CoversFloor(f)) return RandomFacade::Instance().Range(range.minimum, range.maximum);
  }
  return 0;
}

// The list points into itemTables_, so it must be rebuilt after that row's table changes;
// otherwise its pointers may dangle.
bool DungeonDescSet::BuildFloorItemList(int row) {
  if (row < 0 || row >= kStockRowCount) return false;
  auto& list = floorItems_[static_cast<size_t>(row)];
  const auto& table = itemTables_[static_cast<size_t>(row)];
  const int32_t f = GetFloorNumber();
  const bool boss = floor_->floorType == static_cast<uint8_t>(1);  // eFloorType::Boss
  list.clear();
  // Reserving for the whole table avoids regrowth while filling, and the later shrink gives back
  // the room of skipped entries.
  list.reserve(table.size());
  for (const ItemTableEntry& entry : table) {
    if (boss && entry.category == kCategoryTrap && (entry.type == kTrapTypePitfall || entry.type == kTrapTypeTaboo)) {
      continue;
    }
    if (f < entry.firstFloor) continue;
    // A lastFloor of 0 means no upper limit: 5 and 0 admit floor 5 and everything deeper, while 5
    // and 8 admit floors 5 to 8.
    if (entry.lastFloor != 0 && f > entry.lastFloor) continue;
    list.push_back(&entry);
  }
  list.shrink_to_fit();
  return !list.empty();
}

int32_t DungeonDescSet::PickGenerator() const {
  const auto& generators = floor_->generators;
  if (generators.empty()) {
    // Without a list every kind is about equally likely, and the result is 0 to 10.
    return static_cast<int32_t>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(kGeneratorKindCount));
  }
  const int i = PickWeightedIdIndex(generators.data(), static_cast<int>(generators.size()));
  return generators[static_cast<size_t>(i)].id;
}

const MonsterHouseDesc* DungeonDescSet::GetMonsterHouseDesc(int i) const {
  if (i < 0 || i >= GetMonsterHouseCount()) return nullptr;
  return &monsterHouses_[static_cast<size_t>(i)];
}

bool DungeonDescSet::HasMonsterHouseCandidates() const {
  if (monsterHouses_.empty()) return false;
  // Floor candidates already belong to this floor, so they need no range test; the dungeon's list
  // does.
  if (!floor_->monsterHouseCandidates.empty()) return true;
  const int32_t f = GetFloorNumber();
  const auto& list = dungeon_->monsterHouseCandidates;
  return std::any_of(list.begin(), list.end(), [f](const RoomRateEntry& e) { return e.Covers(f); });
}

// Shared by the three chance rolls. Candidates and rate are checked before the draw, because an
// extra draw would shift every later result from the same seed.
bool DungeonDescSet::rollRoom(int8_t floorRate, int8_t dungeonRate, const std::vector<WeightedId>& floorList,
                              const std::vector<RoomRateEntry>& dungeonList) const {
  if (floorList.empty()) {
    const int32_t f = GetFloorNumber();
    if (std::none_of(dungeonList.begin(), dungeonList.end(), [f](const RoomRateEntry& e) { return e.Covers(f); })) {
      return false;
    }
  }
  // Only a negative floor rate defers to the dungeon's. A floor rate of 0 counts as given: it
  // still uses up a draw, but the roll always fails.
  const int32_t rate = floorRate >= 0 ? floorRate : dungeonRate;
  if (rate < 0) return false;
  // The draw is 0 to 99, so a rate of 30 succeeds on 0 to 29 and a rate of 100 always succeeds.
  return static_cast<int32_t>(GameRandom::Instance().nextUInt32() % 100u) < rate;
}

bool DungeonDescSet::RollForMonsterHouse() const {
  // With no monster house table there is nothing to place, so the roll ends here without using a
  // draw.
  if (monsterHouses_.empty()) return false;
  return rollRoom(floor_->monsterHouseRate, dungeon_->monsterHouseRate, floor_->monsterHouseCandidates,
                  dungeon_->monsterHouseCandidates);
}

bool DungeonDescSet::RollForShop() const {
  return rollRoom(floor_->shopRate, dungeon_->shopRate, floor_->shopCandidates, dungeon_->shopCandidates);
}

bool DungeonDescSet::RollForTreasure() const {
  return rollRoom(floor_->treasureRate, dungeon_->treasureRate, floor_->treasureCandidates,
                  dungeon_->treasureCandidates);
}

// Returns an index into a room table of tableSize entries, or -1. A floor list that is not empty
// replaces the dungeon's list entirely: an id outside the table gives -1 rather than a second try
// with the dungeon's candidates.
int DungeonDescSet::pickRoom(const std::vector<WeightedId>& floorList, const std::vector<RoomRateEntry>& dungeonList,
                             size_t tableSize) const {
  if (!floorList.empty()) {
    const int i = PickWeightedIdIndex(floorList.data(), static_cast<int>(floorList.size()));
    const int32_t id = floorList[static_cast<size_t>(i)].id;
    return id >= 0 && static_cast<size_t>(id) < tableSize ? id : -1;
  }
  if (dungeonList.empty()) return -1;
  const int32_t f = GetFloorNumber();
  uint32_t sum = 0;
  for (const RoomRateEntry& e : dungeonList) {
    if (e.Covers(f)) sum += e.weight;
  }
  // Covers both no covering entry and covering entries that all weigh zero, and keeps the modulo
  // below from dividing by zero.
  if (sum == 0) return -1;
  uint32_t r = GameRandom::Instance().nextUInt32() % sum;
  // Walks the same covering entries that made up the sum. With weights 10, 30 and 60 and r = 35,
  // the first is passed and leaves 25, which is below 30, so the second is picked. An entry of
  // weight zero can never be picked.
  for (const RoomRateEntry& e : dungeonList) {
    if (!e.Covers(f)) continue;
    if (r < e.weight) return e.index < tableSize ? e.index : -1;
    r -= e.weight;
  }
  return -1;  // not reached: r is below the sum of the covering weights
}

int DungeonDescSet::PickMonsterHouse() const {
  return pickRoom(floor_->monsterHouseCandidates, dungeon_->monsterHouseCandidates, monsterHouses_.size());
}

const ShopDesc* DungeonDescSet::PickShop() const {
  const int i = pickRoom(floor_->shopCandidates, dungeon_->shopCandidates, shops_.size());
  return i < 0 ? nullptr : &shops_[static_cast<size_t>(i)];
}

const TreasureDesc* DungeonDescSet::PickTreasure() const {
  const int i = pickRoom(floor_->treasureCandidates, dungeon_->treasureCandidates, treasures_.size());
  return i < 0 ? nullptr : &treasures_[static_cast<size_t>(i)];
}

void DungeonDescSet::CollectBasketItems(int32_t landformType, std::vector<const ItemTableEntry*>& out) const {
  // Turns the landform type into a basket index: 11 becomes 0 and 12 becomes 1. Other types fall
  // outside the array and leave out untouched.
  const int32_t k = landformType - kLandformClearSkyBasket;
  if (k < 0 || static_cast<size_t>(k) >= dungeon_->baskets.size()) return;
  const auto& list = dungeon_->baskets[static_cast<size_t>(k)];
  const int32_t f = GetFloorNumber();
  out.reserve(out.size() + list.size());
  for (const ItemTableEntry& e : list) {
    if (e.Covers(f)) out.push_back(&e);
  }
}

void DungeonDescSet::CollectDepositItems(std::vector<const ItemTableEntry*>& out) const {
  const auto& list = dungeon_->deposit;
  if (list.empty()) {
    // This assignment replaces what out held, whereas the loop below appends. The row must have
    // been filled by BuildFloorItemList for the current floor, or the result is empty.
    out = floorItems_[static_cast<size_t>(eStockRow::Items)];
    return;
  }
  const int32_t f = GetFloorNumber();
  for (const ItemTableEntry& e : list) {
    if (e.Covers(f)) out.push_back(&e);
  }
}

int32_t RollRoomCount(const std::vector<FloorRangeAmount>& byArea, CountRange fallback, int32_t area) {
  for (const FloorRangeAmount& range : byArea) {
    if (!range.CoversArea(area)) continue;
    const int32_t count = RandomFacade::Instance().Range(range.minimum, range.maximum);
    if (count >= 0) return count;
    // A negative draw ends the search, so later ranges holding the same area are not tried. The
    // default pair then takes a second draw.
    break;
  }
  return RandomFacade::Instance().Range(fallback.minimum, fallback.maximum);
}
