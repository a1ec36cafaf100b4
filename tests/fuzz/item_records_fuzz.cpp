// libFuzzer targets: the item records (ORRIN_FUZZ_ITEM_READER 0,
// ItemList::Load) and the run's identification state (1,
// UnidentifiedInfo::Load) over arbitrary bytes; the first byte gives the
// format version. What was read is written again and must read back the
// same, and is used (names, log names, prices, the orb lookups with the first
// three items worn, an orb item offered to the others, the purge), so what a
// damaged record leaves behind is exercised, not just parsed. The item
// descriptions are loaded once, every orb allowed on all equipment, so the
// lookups walk the entries read; every equipment type has two ranks with
// orbs, abilities and resonance, so equipment records grow, rebuild and
// validate against them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/orbimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "unit/support/item_database_chunks.h"

namespace {

void LoadOrbDescriptions() {
  // Kept to the end of the process: nothing is freed after the last input.
  static auto* database = new orrin::test::LoadedItemDatabase;
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[8] += "for i = 1, 137 do Desc[i] = { buy = 100, sell = 50, flags = 7, format = '{0} {1}',"
               " conflict = (i + 1) % 137 } end\n";
  const char* ranks =
      "{ { level = 1, attack = 3, attack_stride = 40, defense = 2, defense_stride = 30, max_aug = 2,"
      " max_aug_stride = 8, orb_slot = 1, orb_slot_stride = 4, rarity = i % 6, buy = 100, sell = 50, orbs = 12 },"
      " { level = 20, exp_mag = 150, attack = 9, attack_stride = 90, attack_growth = i % 5, orb_slot = 2, rarity = 4,"
      " flags = 8, abilities = { { 34, lv = 25 }, 17 }, resonance = { { 36, lv = 30 }, 22 } } }";
  for (int32_t category = 0; category <= 2; ++category) {
    chunks[static_cast<size_t>(category)] +=
        "for i = 1, " + std::to_string(GetItemTypeCount(category)) + " do Desc[i] = " + ranks + " end\n";
  }
  chunks[11] = "Desc = { RarityMaxLevel = { 30, 50, 70, 90, 99 }, RarityMaxAttack = { 60, 90 },"
               " RarityMaxAug = { 10, 20, 30 }, RarityMaxOrbSlot = { 4, 6 } }\n";
  if (!database->load(chunks)) __builtin_trap();
}

// The orb lookups over the orbs an item carries, the item worn in each slot.
void ExerciseOrbs(const ItemList& list) {
  CActor actor;
  actor.raceBits_ = 0x2A5;
  for (size_t slot = 0; slot < actor.equipment_.size() && slot < list.Size(); ++slot) {
    actor.equipment_[slot] = list.At(slot);
  }
  for (size_t i = 0; i < list.Size(); ++i) {
    IItemImpl* item = list.At(i);
    item->GetBuyPrice();
    item->GetSellPrice();
    item->GetYomi();
    item->GetCaption();
    // The first few distinct (type, target) pairs: every lookup scans the
    // worn items' whole lists, so asking for each of a thousand orbs would
    // make one input take seconds.
    constexpr size_t kAskedPerItem = 8;
    std::vector<std::pair<int32_t, int32_t>> asked;
    auto ask = [&](const OrbData& orb) {
      const std::pair<int32_t, int32_t> pair{orb.GetType(), orb.GetTarget()};
      if (asked.size() < kAskedPerItem && std::find(asked.begin(), asked.end(), pair) == asked.end()) {
        asked.push_back(pair);
      }
    };
    if (const OrbData* own = item->GetOrbData()) ask(*own);
    for (const auto& orb : item->GetOrbs()) ask(*orb);
    for (const auto& [type, target] : asked) {
      uint32_t u = 0, v = 0, w = 0;
      int32_t a = kOrbOutUnset, b = kOrbOutUnset;
      GetItemOrbRate(type, item);
      GetItemOrbValue(type, item);
      GetEquippedOrbRate(type, &actor);
      GetEquippedMinRateOrb(type, &actor);
      GetEquippedRateValueOrb(type, &actor, u, v);
      GetEquippedSplashOrb(type, &actor, u, v, w);
      GetEquippedCountOrb(type, &actor);
      GetEquippedTargetRateOrb(type, &actor, target, a);
      GetEquippedAntiOrb(type, &actor, target, a, b);
      GetEquippedAntiDrainOrb(type, &actor, target, a, b);
      GetEquippedConditionOrb(type, &actor, target, a, b);
      HasEquippedOrbEffect(type, &actor);
      AddCountOrb(type, &actor, item, 10, 1);
      ApplyEquippedOrbs(type, &actor, actor);
    }
  }
  // An orb item offered to the next item.
  for (size_t i = 0; i + 1 < list.Size(); ++i) {
    if (auto* orb = dynamic_cast<COrbImpl*>(list.At(i))) {
      orb->AllowsCategories(7);
      orb->ApplyToItem(&actor, list.At(i + 1));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (ORRIN_FUZZ_ITEM_READER == 0) LoadOrbDescriptions();
  return 0;
}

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
      // Kinds that are never "the same item" (traps) are held to the byte check below.
      const bool comparable = list.At(i)->IsSameItem(*list.At(i));
      if (comparable && !list.At(i)->IsSameItem(*again.At(i)) && !named) __builtin_trap();
      list.At(i)->GetLogName();
    }
    // Save, load, save: the second save writes the bytes of the first.
    BinaryWriter writerAgain;
    again.Save(writerAgain);
    if (writerAgain.Data() != writer.Data()) __builtin_trap();
    ExerciseOrbs(list);
    list.DeleteUnplaced();
  } else {
    UnidentifiedInfo info;
    info.Load(reader);
    ItemServices::getInstance().unidentified = &info;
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
    ItemServices::getInstance().unidentified = nullptr;
  }
  return 0;
}
