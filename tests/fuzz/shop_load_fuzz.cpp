// libFuzzer target: the floor shop's save record (CShop::Load) over arbitrary
// bytes. The first byte gives how many items the run's item manager holds
// (up to 31, ids 0..n-1), the second which of the first eight already lie in
// a bag; the rest is the record. Whatever loads must hold each item once,
// in one list, never an item that lay elsewhere, and must save and load back
// to the same lists.
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Dropped ids are logged; thousands of lines a second would only slow the run.
  static const bool quiet = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    return true;
  }();
  static_cast<void>(quiet);
  if (size < 2) return 0;
  CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
  manager.Clear();
  const int count = data[0] & 31;
  for (int i = 0; i < count; ++i) manager.CreateItem(static_cast<int>(eItemCategory::Other), i % 4);
  BinaryWriter ids;
  manager.Save(ids);  // numbers the items 0..n-1

  CActor owner;
  std::vector<IItemImpl*> inBag;
  for (int i = 0; i < count && i < 8; ++i) {
    if ((data[1] >> i) & 1) inBag.push_back(manager.GetItems().At(static_cast<size_t>(i)));
  }
  for (IItemImpl* item : inBag) owner.inventory_->Append(item);

  CDungeonMap map;
  CShop& shop = map.GetShop();
  BinaryReader reader(std::vector<uint8_t>(data + 2, data + size), 0);
  shop.Load(reader);

  std::set<const IItemImpl*> seen;
  for (const auto& list : shop.GetMerchandise()) {
    for (const IItemImpl* item : list) {
      if (!seen.insert(item).second) __builtin_trap();
      if (!manager.Owns(item) || !shop.HoldsMerchandise(item)) __builtin_trap();
    }
  }
  for (const IItemImpl* item : inBag) {
    if (item->location_ != eItemLocation::Inventory) __builtin_trap();
  }
  if (shop.GetCurrentMerchandiseIndex() != (shop.GetMerchandise().empty() ? -1 : 0)) __builtin_trap();

  BinaryWriter saved;
  shop.Save(saved);
  const std::vector<std::vector<IItemImpl*>> loaded = shop.GetMerchandise();
  shop.ReleaseMerchandise();
  for (const auto& list : loaded) {
    for (IItemImpl* item : list) item->ClearHolder();
  }
  BinaryReader back(saved.Data(), 0);
  shop.Load(back);
  if (shop.GetMerchandise() != loaded) __builtin_trap();

  shop.ClearMerchandise();
  owner.inventory_->ReleaseAll();
  manager.Clear();
  return 0;
}
