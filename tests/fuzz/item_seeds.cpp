// Writes starting inputs for fuzz_item_list and fuzz_item_manager: item lists
// of the kinds with a state record or a class of their own (every drug type,
// one of each goods class, cards, a spread of traps, tags with uses),
// each behind a version byte, and a manager section of the same items with two
// set aside; gap bags nested two deep holding a tag, and bag records whose
// contents are also listed elsewhere, loop back to the bag, are counted past
// the ids present or are tags of too many uses. With a third folder, saved
// inventories for fuzz_inventory_load in that harness's layout: its nested
// bags carried, their contents named again, counts past the ids present.
//   fuzz_item_seeds <item-list dir> <item-manager dir> [<inventory dir>]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/item/drugimpl.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/moneyimpl.h"
#include "game/item/otherimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/sukimaimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/files/binaryio.h"

namespace {

struct SeedItem {
  int category;
  int type;
};

constexpr int kDrug = static_cast<int>(eItemCategory::Drug);
constexpr int kCard = static_cast<int>(eItemCategory::Card);
constexpr int kOther = static_cast<int>(eItemCategory::Other);
constexpr int kTrap = static_cast<int>(eItemCategory::Trap);
constexpr int kTag = static_cast<int>(eItemCategory::Tag);

// Every drug type, so each drug kind's class has a record to start from.
std::vector<SeedItem> EveryDrugType() {
  std::vector<SeedItem> drugs;
  for (int type = 0; type < kDrugTypeCount; ++type) drugs.push_back({kDrug, type});
  return drugs;
}

// One file per group, so each is small and starts the fuzzer at one family.
const std::vector<std::pair<std::string, std::vector<SeedItem>>>& SeedGroups() {
  static const std::vector<std::pair<std::string, std::vector<SeedItem>>> groups = {
      {"drugs", EveryDrugType()},
      // One of each goods class: Money, EndowedMoney, MimicItem, Takenoko,
      // SurpriseBall, Shirikodama, QUIBFuel, DreamPiece, DesirePiece, ThousandGruidae.
      {"goods", {{kOther, 1}, {kOther, 2}, {kOther, 3}, {kOther, 5}, {kOther, 8}, {kOther, 11}, {kOther, 12},
                 {kOther, 62}, {kOther, 63}, {kOther, 94}}},
      // The spell cards among them: sealing, drakebane, hearty, dark spark, dolls' war, everyone's, the rose.
      {"cards", {{kCard, 22}, {kCard, 23}, {kCard, 31}, {kCard, 37}, {kCard, 39}, {kCard, 41}, {kCard, 42}, {kCard, 47},
                 {kCard, 59}, {kCard, 65}}},
      {"traps", {{kTrap, 0}, {kTrap, 5}, {kTrap, 12}, {kTrap, TrapTypeWarp}, {kTrap, 26}, {kTrap, 27},
                 {kTrap, 28}, {kTrap, 29}, {kTrap, 30}}},
      {"tags", {{kTag, 0}, {kTag, 7}, {kTag, 13}, {kTag, 15}, {kTag, 18}, {kTag, 19}}},
  };
  return groups;
}

// The items of a group, with a state that differs from a new object's where the kind keeps one.
void FillList(ItemList& list, const std::vector<SeedItem>& items) {
  for (const SeedItem& seed : items) {
    std::unique_ptr<IItemImpl> item = CreateItemImpl(seed.category, seed.type);
    if (!item) {
      std::fprintf(stderr, "no item class for (%d, %d)\n", seed.category, seed.type);
      continue;
    }
    item->category_ = static_cast<int8_t>(seed.category);
    item->type_ = static_cast<int16_t>(seed.type);
    if (auto* money = dynamic_cast<Money*>(item.get())) money->SetAmount(250);
    if (auto* piece = dynamic_cast<ExpPiece*>(item.get())) piece->value_ = 1200;
    if (auto* mimic = dynamic_cast<MimicItem*>(item.get())) mimic->SetMimicInfo(3, 12);
    if (auto* tag = AsTag(item.get())) tag->uses_ = static_cast<uint8_t>(1 + seed.type % 10);
    list.Append(std::move(item));
  }
}

constexpr int kFood = static_cast<int>(eItemCategory::Food);
constexpr int kSukima = static_cast<int>(eItemCategory::Sukima);
constexpr int16_t kPlainBag = 12;

// A bag of four slots holding goods, a tag of three uses, a frozen food and a
// bag of two that holds goods; the bags are listed after their contents.
void FillNestedBags(ItemList& list) {
  auto make = [&list](int category, int type) {
    std::unique_ptr<IItemImpl> item = CreateInitializedItem(category, type);
    return list.Append(std::move(item));
  };
  IItemImpl* goods = make(kOther, 13);
  CTagImpl* tag = AsTag(make(kTag, 2));
  if (tag) tag->AddUses(3);
  IItemImpl* food = make(kFood, 2);
  food->flags_ |= ItemStateFlags::Frozen;
  IItemImpl* innerGoods = make(kOther, 14);
  CSukimaImpl* inner = AsSukima(make(kSukima, kPlainBag));
  CSukimaImpl* outer = AsSukima(make(kSukima, kPlainBag));
  if (!inner || !outer) return;
  inner->SetCapacity(2);
  outer->SetCapacity(4);
  outer->Rename("Pantry");
  inner->Insert(innerGoods);
  outer->Insert(goods);
  outer->Insert(tag);
  outer->Insert(food);
  outer->Insert(inner);
}

// Hand-made records: 0 a bag naming 1, 2 and 5; 1 goods; 2 a bag naming 1
// (listed in bag 0 too) and 0 (a loop); 3 a bag counting 200 contents with
// one id present; 4 a bag naming itself; 5 a tag of 11 uses (refused, it
// loads as plain goods); 6 a tag of 10 uses in bag 7, itself in bag 2.
std::vector<uint8_t> DamagedBagList() {
  enum class Kind { Bag, Goods, Tag };
  struct Plan {
    Kind kind;
    uint8_t value;  // a bag's capacity, a tag's uses
    uint32_t count;
    std::vector<int32_t> ids;
  };
  const Plan plans[] = {{Kind::Bag, 3, 3, {1, 2, 5}}, {Kind::Goods, 0, 0, {}},     {Kind::Bag, 3, 3, {1, 0, 7}},
                        {Kind::Bag, 9, 200, {1}},     {Kind::Bag, 2, 1, {4}},      {Kind::Tag, 11, 0, {}},
                        {Kind::Tag, 10, 0, {}},       {Kind::Bag, 1, 1, {6}}};
  std::vector<std::vector<uint8_t>> records;
  for (const Plan& plan : plans) {
    BinaryWriter record;
    const bool bag = plan.kind == Kind::Bag;
    const bool tag = plan.kind == Kind::Tag;
    record.WriteU8(static_cast<uint8_t>(bag ? kSukima : tag ? kTag : kOther));
    record.WriteI16(bag ? kPlainBag : tag ? 2 : 13);
    IItemImpl blank;
    WriteItemBase(blank, record);
    BinaryWriter state;
    if (bag) {
      state.WriteU8(plan.value);
      state.WriteU32(plan.count);
      for (int32_t id : plan.ids) state.WriteI32(id);
    } else if (tag) {
      state.WriteU8(plan.value);
    }
    record.WriteBlob(state.Data());
    records.push_back(record.Take());
  }
  BinaryWriter list;
  list.WriteBlobArray(records);
  return list.Take();
}

// The manager section around an item list: items 0 and 1 set aside for
// floors 3 and 7, and a fresh identification state.
std::vector<uint8_t> ManagerSection(const std::vector<uint8_t>& listBytes) {
  BinaryWriter section;
  for (uint8_t byte : listBytes) section.WriteU8(byte);
  std::vector<std::vector<uint8_t>> reserved;
  for (const auto& [id, floor] : {std::pair<int32_t, uint32_t>{0, 3}, {1, 7}}) {
    BinaryWriter entry;
    entry.WriteI32(id);
    entry.WriteU32(floor);
    reserved.push_back(entry.Take());
  }
  section.WriteBlobArray(reserved);
  UnidentifiedInfo info;
  BinaryWriter identification;
  info.Save(identification);
  section.WriteBlob(identification.Data());
  return section.Take();
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "%s: write failed\n", path.c_str());
    return false;
  }
  return true;
}

// An item list or manager section behind its format version.
bool WriteSeed(const std::string& path, const std::vector<uint8_t>& body) {
  constexpr uint8_t kVersion = 5;
  std::vector<uint8_t> bytes{kVersion};
  bytes.insert(bytes.end(), body.begin(), body.end());
  return WriteFile(path, bytes);
}

// A saved inventory in fuzz_inventory_load's layout: the list size, which of
// the first eight items lie in another bag and which on the floor, then the
// record (a count and the ids). With 20 items, 2, 7, 12 and 17 are tags and
// 4, 9, 14 and 19 bags, each holding the two items before it and the bag
// before it, so 19 carries the other three nested.
struct InventorySeed {
  const char* name;
  uint8_t otherBag;
  uint8_t floor;
  uint32_t count;  // past the ids when larger
  std::vector<int32_t> ids;
};

std::vector<uint8_t> InventoryInput(const InventorySeed& seed) {
  constexpr uint8_t kListSize = 20;
  BinaryWriter writer;
  writer.WriteU8(kListSize);
  writer.WriteU8(seed.otherBag);
  writer.WriteU8(seed.floor);
  writer.WriteI32(static_cast<int32_t>(std::max(seed.count, static_cast<uint32_t>(seed.ids.size()))));
  for (int32_t id : seed.ids) writer.WriteI32(id);
  return writer.Take();
}

const InventorySeed kInventorySeeds[] = {
    {"bags_nested", 0, 0, 0, {0, 19, 5, 15}},
    {"bags_contents_named_again", 0, 0, 0, {19, 18, 17, 14, 4, 2, 0}},
    {"bags_count_past_ids", 0, 0, 200, {19, 3}},
    {"bags_items_placed_elsewhere", 0x05, 0x02, 0, {0, 1, 2, 3, 19}},
    {"bags_ids_twice_and_unknown", 0, 0, 0, {19, 19, -1, 40, 12}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <item-list dir> <item-manager dir> [<inventory dir>]\n", argv[0]);
    return 2;
  }
  bool ok = true;
  const auto write = [&ok, argv](const std::string& name, const std::vector<uint8_t>& listBytes) {
    ok = WriteSeed(std::string(argv[1]) + "/" + name, listBytes) && ok;
    ok = WriteSeed(std::string(argv[2]) + "/" + name, ManagerSection(listBytes)) && ok;
  };
  for (const auto& [name, items] : SeedGroups()) {
    ItemList list;
    FillList(list, items);
    BinaryWriter records;
    list.Save(records);
    write(name, records.Data());
  }
  {
    ItemList list;
    FillNestedBags(list);
    BinaryWriter records;
    list.Save(records);
    write("bags_nested", records.Data());
  }
  write("bags_damaged", DamagedBagList());
  if (argc == 4) {
    for (const InventorySeed& seed : kInventorySeeds) {
      ok = WriteFile(std::string(argv[3]) + "/" + seed.name, InventoryInput(seed)) && ok;
    }
  }
  return ok ? 0 : 1;
}
