// libFuzzer target: the run item manager's save section (CDungeonItemManager::
// Load) over arbitrary bytes; the first byte gives the format version. What
// was loaded is saved and must load back with the same items and set-aside
// entries, and is then used: the set-aside items collected, mimics revealed,
// identification changed, the floor purge, so what a damaged section leaves
// behind is exercised, not just parsed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

std::vector<uint8_t> Save(CDungeonItemManager& manager) {
  BinaryWriter writer;
  manager.Save(writer);
  return writer.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Dropped entries are logged; thousands of lines a second would only slow the run.
  static const bool quiet = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    return true;
  }();
  static_cast<void>(quiet);
  if (size == 0) return 0;
  GameRandom::Instance().setSeed(7);
  CDungeonItemManager& manager = *CDungeonItemManager::GetInstance();
  BinaryReader reader(std::vector<uint8_t>(data + 1, data + size), data[0]);
  manager.Load(reader);
  const size_t items = manager.GetItems().Size();
  const size_t reserved = manager.GetReservedCount();
  if (reserved > items) __builtin_trap();

  const std::vector<uint8_t> first = Save(manager);
  BinaryReader back(first, data[0]);
  manager.Load(back);
  if (manager.GetItems().Size() != items || manager.GetReservedCount() != reserved) __builtin_trap();
  if (Save(manager) != first) __builtin_trap();

  for (size_t i = 0; i < manager.GetItems().Size(); ++i) manager.GetItems().At(i)->GetLogName();
  std::vector<IItemImpl*> collected;
  manager.CollectReserved(collected, data[0]);
  for (IItemImpl* item : collected) {
    if (item->location_ != eItemLocation::None) __builtin_trap();
  }
  manager.RevealAllMimics();
  manager.ForgetAll();
  manager.PurgeLooseItems(true);
  // Only set-aside items and what their bags hold are placed anywhere: the
  // purge leaves exactly those.
  for (size_t i = 0; i < manager.GetItems().Size(); ++i) {
    const IItemImpl* item = manager.GetItems().At(i);
    for (size_t depth = 0; item->location_ == eItemLocation::Container && item->holder_ && depth <= items;
         ++depth) {
      item = static_cast<const IItemImpl*>(item->holder_);
    }
    if (item->location_ != eItemLocation::Held) __builtin_trap();
  }
  manager.ClearReserved();
  if (manager.GetItems().Size() != 0) __builtin_trap();
  DestroyDungeonItemManager();
  return 0;
}
