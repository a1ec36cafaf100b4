// libFuzzer targets: the item records (ORRIN_FUZZ_ITEM_READER 0,
// ItemList::Load) and the run's identification state (1,
// UnidentifiedInfo::Load) over arbitrary bytes; the first byte gives the
// format version. What was read is written again and must read back the
// same, and is used (names, log names, the purge), so what a damaged record
// leaves behind is exercised, not just parsed. The item records read against
// small item tables (equipment ranks with orbs, abilities and resonance, orbs
// every equipment takes), so equipment records grow, rebuild and validate.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/dungeon/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/unidentifiedinfo.h"
#include "game/script/scriptmanager.h"
#include "game/state/binaryio.h"
#include "game/state/gamerandom.h"

namespace {

bool LoadItemTables() {
  const char* rank =
      "{ { level = 1, attack = 3, attack_stride = 40, defense = 2, defense_stride = 30, max_aug = 2,"
      " max_aug_stride = 8, orb_slot = 1, orb_slot_stride = 4, rarity = i % 6, buy = 100, sell = 50, orbs = 12 },"
      " { level = 20, exp_mag = 150, attack = 9, attack_stride = 90, attack_growth = i % 5, orb_slot = 2, rarity = 4,"
      " flags = 8, abilities = { { 34, lv = 25 }, 17 }, resonance = { { 36, lv = 30 }, 22 } } }";
  std::vector<std::string> chunks;
  for (int32_t entry = 0; entry <= 10; ++entry) {
    const std::string element = entry <= 2   ? rank
                                : entry == 7 ? "{ stride = { buy = 1, sell = 1 } }"
                                : entry == 8 ? "{ buy = 100, sell = 50, flags = 7, conflict = (i + 1) % 137 }"
                                             : "{}";
    chunks.push_back("Desc = {} for i = 1, " + std::to_string(GetItemTypeCount(entry)) + " do Desc[i] = " + element +
                     " end\n");
  }
  chunks.push_back("Desc = { RarityMaxLevel = { 30, 50, 70, 90, 99 }, RarityMaxAttack = { 60, 90 },"
                   " RarityMaxAug = { 10, 20, 30 }, RarityMaxOrbSlot = { 4, 6 } }\n");
  chunks.push_back(
      "CaptionDesc = {} local n = { 197, 221, 55, 64, 84, 70, 20, 24, 137, 96, 163, 31, 4, 1, 6 }\n"
      "for c = 1, 15 do CaptionDesc[c] = {} for t = 1, n[c] do CaptionDesc[c][t] = { { name = 'a' }, { name = 'b' } }"
      " end end\n");
  ScriptManager scripts;
  if (!scripts.Initialize()) return false;
  scripts.OpenLibraries(ScriptManager::LibTable);
  for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts.GetState());
  return LoadItemDatabaseChunks(scripts, chunks, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  GameRandom::Instance().setSeed(7);
  std::vector<uint8_t> bytes(data + 1, data + size);
  BinaryReader reader(std::move(bytes), data[0]);
  if (ORRIN_FUZZ_ITEM_READER == 0) {
    static const bool tables = LoadItemTables();
    if (!tables) __builtin_trap();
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
