#pragma once
// The item database's tables, for its accessors and its loader only; every
// other reader goes through itemdatabase.h. An array is empty until it has
// been read in full.
#include <array>
#include <memory>
#include <vector>

#include "game/item/itemdatabase.h"

struct ItemDatabaseStore {
  static ItemDatabaseStore& getInstance();

  std::vector<EquipRankList> weapons, shields, amulets;
  std::vector<BasicItemDesc> foods, drugs, cards, tags;
  std::vector<SukimaDesc> sukimas;
  std::vector<OrbDesc> orbs;
  // The orb table while its entry is read: the orbs read in it already take
  // their defaults and texts from the descriptions read before them.
  const std::vector<OrbDesc>* orbsReading = nullptr;
  std::vector<OtherDesc> others;
  std::vector<MaterialDesc> materials;
  std::unique_ptr<ItemGlobalDesc> global;
  bool loaded = false;
  // The Lua length of each entry's "Desc" (CaptionDesc for the texts) as the
  // chunk left it, for the content check; -1 when it was no table.
  std::array<int32_t, kItemDescEntryCount> sourceLengths{};

  void Clear();
  const EquipRankList* equip(int32_t category, int32_t type) const;
};
