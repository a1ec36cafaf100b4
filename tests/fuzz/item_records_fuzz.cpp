// libFuzzer targets: the item records (ORRIN_FUZZ_ITEM_READER 0,
// ItemList::Load) and the run's identification state (1,
// UnidentifiedInfo::Load) over arbitrary bytes; the first byte gives the
// format version. What was read is written again and must read back the
// same, and is used (names, log names, the purge), so what a damaged record
// leaves behind is exercised, not just parsed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/dungeon/item.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/unidentifiedinfo.h"
#include "game/state/binaryio.h"
#include "game/state/gamerandom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  GameRandom::Instance().setSeed(7);
  std::vector<uint8_t> bytes(data + 1, data + size);
  BinaryReader reader(std::move(bytes), data[0]);
  if (ORRIN_FUZZ_ITEM_READER == 0) {
    ItemList list;
    list.Load(reader);
    BinaryWriter writer;
    list.Save(writer);
    ItemList again;
    BinaryReader back(writer.Data(), 0);
    again.Load(back);
    if (again.Size() != list.Size()) __builtin_trap();
    for (size_t i = 0; i < list.Size(); ++i) {
      // Items named by the player are never "the same item"; theirs must read back too.
      const char* name = list.At(i)->GetCustomName();
      const char* nameAgain = again.At(i)->GetCustomName();
      const bool named = name != nullptr && nameAgain != nullptr && std::strcmp(name, nameAgain) == 0;
      if (!list.At(i)->IsSameItem(*again.At(i)) && !named) __builtin_trap();
      list.At(i)->GetLogName();
    }
    list.DeleteUnplaced();
  } else {
    UnidentifiedInfo info;
    info.Load(reader);
    ItemServices::Get().unidentified = &info;
    for (int category : {2, 4, 5, 6, 7}) {
      for (int type = -1; type <= GetItemTypeCount(category); ++type) {
        info.GetFakeName(category, type);
        info.GetCustomName(category, type);
        info.GetItemFlags(category, type);
      }
    }
    BinaryWriter writer;
    info.Save(writer);
    UnidentifiedInfo again;
    BinaryReader back(writer.Data(), 0);
    again.Load(back);
    for (int category : {2, 4, 5, 6, 7}) {
      for (int type = 0; type < GetItemTypeCount(category); ++type) {
        const auto* a = info.GetEntry(category, type);
        const auto* b = again.GetEntry(category, type);
        if ((a == nullptr) != (b == nullptr)) __builtin_trap();
        if (a && (a->fakeName != b->fakeName || a->state != b->state || a->customName != b->customName)) {
          __builtin_trap();
        }
      }
    }
    ItemServices::Get().unidentified = nullptr;
  }
  return 0;
}
