// libFuzzer target: an inventory's Load over arbitrary bytes. The first byte
// gives the size of the item list the ids resolve against (up to 31 items,
// ids 0..n-1), the second and third which of the first eight already lie in
// another bag or on the floor. In each run of five items the third is a tag
// and the fifth a gap bag holding the tag, the item before it and the bag
// before it where they lie nowhere else, so bags nest. The rest is the saved
// bag; fuzz_item_seeds writes starting inputs in this layout. Whatever loads
// must hold every item once, leave the placed items where they were, save
// back to the same ids, and sort, count and empty without trouble.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/files/binaryio.h"

namespace {

constexpr int kFuzzPlainBag = 12;
constexpr int kFuzzTagTypes = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int count = data[0] & 31;
  const uint32_t inOtherBag = data[1];
  const uint32_t onFloor = data[2];

  ItemList list;
  for (int i = 0; i < count; ++i) {
    // Goods, power and stairs, in each five a tag third and a plain gap bag last.
    if (i % 5 == 4) {
      list.Append(CreateInitializedItem(static_cast<int>(eItemCategory::Sukima), kFuzzPlainBag));
      continue;
    }
    if (i % 5 == 2) {
      IItemImpl* tag = list.Append(CreateInitializedItem(static_cast<int>(eItemCategory::Tag), i % kFuzzTagTypes));
      if (CTagImpl* uses = AsTag(tag)) uses->AddUses(1 + i % CTagImpl::kMaxUses);
      continue;
    }
    const int category = (i % 3 == 0) ? 9 : (i % 3 == 1 ? 12 : 14);
    list.Append(CreateInitializedItem(category, i % 4));
  }
  BinaryWriter ids;
  list.Save(ids);

  CActor owner, other;
  CInventory& bag = *owner.inventory_;
  CInventory& otherBag = *other.inventory_;
  std::vector<std::unique_ptr<CItem>> mapItems;
  std::vector<IItemImpl*> held;
  for (int i = 0; i < count && i < 8; ++i) {
    IItemImpl* item = list.At(static_cast<size_t>(i));
    if ((inOtherBag >> i) & 1) {
      held.push_back(item);
    } else if ((onFloor >> i) & 1) {
      mapItems.push_back(std::make_unique<CItem>(item));
      item->SetMapHolder(mapItems.back().get());
    }
  }
  otherBag.TakeAll(held);
  const std::vector<IItemImpl*> placedInOther = otherBag.Items();
  // Each bag holds the tag and the item before it and the bag before it where
  // those lie nowhere, so bags nest; what they hold is placed and the bag
  // load must leave it there.
  for (int i = 4; i < count; i += 5) {
    CSukimaImpl* container = AsSukima(list.At(static_cast<size_t>(i)));
    if (container == nullptr) continue;
    container->SetCapacity(3);
    for (int j : {i - 2, i - 1, i - 5}) {
      IItemImpl* inner = j >= 0 ? list.At(static_cast<size_t>(j)) : nullptr;
      if (inner != nullptr && inner->location_ == eItemLocation::None) container->Insert(inner);
    }
  }

  BinaryReader reader(std::vector<uint8_t>(data + 3, data + size), 0);
  bag.Load(reader, list);

  std::set<const IItemImpl*> seen;
  for (const IItemImpl* item : bag.Items()) {
    if (!seen.insert(item).second) __builtin_trap();
    if (item->location_ != eItemLocation::Inventory || item->holder_ != &owner) __builtin_trap();
  }
  if (otherBag.Items() != placedInOther) __builtin_trap();
  for (const auto& mapItem : mapItems) {
    if (mapItem->GetImpl()->location_ != eItemLocation::Floor) __builtin_trap();
  }

  BinaryWriter saved;
  bag.Save(saved);
  const std::vector<IItemImpl*> loaded = bag.Items();
  bag.ReleaseAll();
  BinaryReader back(saved.Data(), 0);
  bag.Load(back, list);
  if (bag.Items() != loaded) __builtin_trap();

  bag.Sort();
  if (bag.CountItems(-1, -1) != static_cast<int>(loaded.size())) __builtin_trap();
  bag.HasItem(12, -1, true, -1);
  bag.HasItem(static_cast<int>(eItemCategory::Sukima), -1, true, -1);
  bag.CountItemsDeep(static_cast<int>(eItemCategory::Tag), -1);
  bag.HasOrbType(3);
  bag.ThawAll();
  for (const IItemImpl* item : bag.Items()) {
    if (item->location_ != eItemLocation::Inventory) __builtin_trap();
  }

  for (const auto& mapItem : mapItems) mapItem->GetImpl()->ClearHolder();
  bag.ReleaseAll();
  otherBag.ReleaseAll();
  return 0;
}
