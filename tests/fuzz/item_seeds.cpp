// Writes starting inputs for fuzz_item_list and fuzz_item_manager: item lists
// of the kinds with a state record or a class of their own (the later drugs,
// money and experience pieces, cards, a spread of traps, tags with uses), each behind a
// version byte, and a manager section of the same items with two set aside.
//   fuzz_item_seeds <item-list dir> <item-manager dir>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/moneyimpl.h"
#include "game/item/otherimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/save/binaryio.h"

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

// One file per group, so each is small and starts the fuzzer at one family.
const std::vector<std::pair<std::string, std::vector<SeedItem>>>& SeedGroups() {
  static const std::vector<std::pair<std::string, std::vector<SeedItem>>> groups = {
      {"drugs_later", {{kDrug, 60}, {kDrug, 64}, {kDrug, 67}, {kDrug, 68}, {kDrug, 72}, {kDrug, 83}}},
      {"goods", {{kOther, 1}, {kOther, 2}, {kOther, 62}, {kOther, 63}}},
      {"cards", {{kCard, 22}, {kCard, 39}, {kCard, 41}, {kCard, 42}, {kCard, 59}}},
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
    if (auto* tag = AsTag(item.get())) tag->uses_ = static_cast<uint8_t>(1 + seed.type % 10);
    list.Append(std::move(item));
  }
}

bool WriteSeed(const std::string& path, const std::vector<uint8_t>& body) {
  constexpr uint8_t kVersion = 5;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = std::fputc(kVersion, f) != EOF && std::fwrite(body.data(), 1, body.size(), f) == body.size();
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "%s: write failed\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <item-list dir> <item-manager dir>\n", argv[0]);
    return 2;
  }
  bool ok = true;
  for (const auto& [name, items] : SeedGroups()) {
    ItemList list;
    FillList(list, items);
    BinaryWriter records;
    list.Save(records);
    ok = WriteSeed(std::string(argv[1]) + "/" + name, records.Data()) && ok;

    // The manager section: the same list, items 0 and 1 set aside for floors
    // 3 and 7, and a fresh identification state.
    BinaryWriter section;
    list.Save(section);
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
    ok = WriteSeed(std::string(argv[2]) + "/" + name, section.Data()) && ok;
  }
  return ok ? 0 : 1;
}
