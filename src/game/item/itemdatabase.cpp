/*
 * Keeps the loaded item tables in one process-wide store and answers lookups into them by
 * category, type, rank or text variant, with null for an index outside a table. The pointers
 * handed out lead into the store's own vectors, so they end when the store is cleared. The loader
 * fills the same store; while the orb table is being read, orbsReading points at the unfinished
 * table and GetOrbDesc answers from that one. FreeItemDatabase empties the store, the completion
 * tree and the encyclopedia's item source together. The remaining functions publish the
 * description enumerations to a Lua state and read packed colours from it.
 */
#include "game/item/itemdatabase.h"

#include <iterator>

#include "game/dictionaries/autocompletetree.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/effect.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/item/itemdatabasestore.h"
#include "game/item/orbdata.h"
#include "game/script/luahelpers.h"
#include "game/script/luarawread.h"
#include "game/state/consttext.h"
#include "game/files/textkeytables.h"

// Defined here because the header only forward-declares OrbData, and delete needs the complete
// type to run its destructor.
void OrbDataDeleter::operator()(OrbData* orb) const { delete orb; }

namespace {

template <class T>
const T* at(const std::vector<T>& table, int32_t index) {
  // The cast turns -1 into 4294967295, so a single comparison rejects negative indexes as well as
  // those past the end.
  return static_cast<uint32_t>(index) < table.size() ? &table[static_cast<uint32_t>(index)] : nullptr;
}

const char* const kItemGrowthNames[] = {"Linear", "EaseIn", "EaseOut", "Ease"};
const char* const kWeaponFlagNames[] = {"HAND", "THRUST", "BLOW", "TWOHANDED"};
// Names and values pair by position, and the values have to agree with eWeaponFlags in the header;
// the other flag arrays follow the same rule.
const int32_t kWeaponFlagValues[] = {1, 2, 4, 8};
const char* const kSukimaFlagNames[] = {"USE", "INSERT", "RETRIEVE", "CHOOSE"};
const int32_t kSukimaFlagValues[] = {1, 2, 4, 8};
const char* const kItemUseFlagNames[] = {"DIRECT", "CHOOSE"};
const int32_t kItemUseFlagValues[] = {1, 2};
const char* const kOrbFlagNames[] = {"WEAPON", "SHIELD", "AMULET"};
const int32_t kOrbFlagValues[] = {1, 2, 4};

const char* const kCategoryNames[] = {"Weapon", "Shield", "Amulet", "Food",     "Drug", "Card",  "Tag",      "Sukima",
                                      "Orb",    "Other",  "Material", "Trap", "Power", "Newspaper", "Stair"};
// Catches a category added or removed without its name, but not two names that have changed
// places: the position is the category number.
static_assert(std::size(kCategoryNames) == kItemCategoryCount);

// N is deduced from both arrays, so a name without a value, or the reverse, does not compile.
template <size_t N>
void exportFlags(lua_State* L, const char* table, const char* const (&names)[N], const int32_t (&values)[N]) {
  LuaExportEnumValues(L, table, "MaxFlags", static_cast<int>(N), names, values);
}

}  // namespace

ItemDatabaseStore& ItemDatabaseStore::getInstance() {
  static ItemDatabaseStore store;
  return store;
}

void ItemDatabaseStore::Clear() {
  // Dropped first so that GetOrbDesc falls back to the store's own orb table.
  orbsReading = nullptr;
  // The orb objects of the other tables were made from the orb table's
  // descriptions: they go first.
  weapons.clear();
  shields.clear();
  amulets.clear();
  foods.clear();
  drugs.clear();
  cards.clear();
  tags.clear();
  sukimas.clear();
  others.clear();
  materials.clear();
  global.reset();
  orbs.clear();
  sourceLengths.fill(0);
  // The texts live outside the store, so clearing its members alone would leave them behind. Each
  // category's list is emptied; the set of categories stays.
  for (auto& category : Orrin::Tables::itemCaptionTables()) category.clear();
  loaded = false;
}

const EquipRankList* ItemDatabaseStore::equip(int32_t category, int32_t type) const {
  switch (category) {
    case 0: return at(weapons, type);
    case 1: return at(shields, type);
    case 2: return at(amulets, type);
    default: return nullptr;
  }
}

// With {10, 20, 30}, rarity 1 gives 20 and rarity 5 gives 30. The empty list has to be answered
// first, since back() needs an element.
std::optional<uint8_t> RarityLimit(const std::vector<uint8_t>& list, uint32_t rarity) {
  if (list.empty()) return std::nullopt;
  return rarity < list.size() ? list[rarity] : list.back();
}

void FreeItemDatabase() {
  ItemDatabaseStore::getInstance().Clear();
  AutoCompleteTree::getInstance().Clear();
  // The encyclopedia's callbacks look items up in the store just emptied, so they are replaced by
  // an empty source.
  DictionaryDesc::SetItemSource({});
}

// Set as the last table is in place, so after a failed load this is false even though some
// accessors may still return tables.
bool IsItemDatabaseLoaded() { return ItemDatabaseStore::getInstance().loaded; }

const EquipRankList* GetWeaponDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().weapons, type); }
const EquipRankList* GetShieldDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().shields, type); }
const EquipRankList* GetAmuletDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().amulets, type); }
const BasicItemDesc* GetFoodDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().foods, type); }
const BasicItemDesc* GetDrugDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().drugs, type); }
const BasicItemDesc* GetCardDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().cards, type); }
const BasicItemDesc* GetTagDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().tags, type); }
const SukimaDesc* GetSukimaDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().sukimas, type); }
const OrbDesc* GetOrbDesc(int32_t type) {
  const ItemDatabaseStore& s = ItemDatabaseStore::getInstance();
  // During the orb read each type already has an element, so a type not reached yet gives an entry
  // with default values, not null.
  return at(s.orbsReading != nullptr ? *s.orbsReading : s.orbs, type);
}
const OtherDesc* GetOtherDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().others, type); }
const MaterialDesc* GetMaterialDesc(int32_t type) { return at(ItemDatabaseStore::getInstance().materials, type); }

ItemDescTable GetItemDescTable(int32_t category) {
  const ItemDatabaseStore& s = ItemDatabaseStore::getInstance();
  // Each array exists once it has been read in full.
  auto table = [](const auto& array) -> ItemDescTable {
    // An empty array becomes monostate, so a visitor that receives a pointer can dereference it
    // and expect at least one element.
    if (array.empty()) return std::monostate{};
    return &array;
  };
  switch (category) {
    case 0: return table(s.weapons);
    case 1: return table(s.shields);
    case 2: return table(s.amulets);
    case 3: return table(s.foods);
    case 4: return table(s.drugs);
    case 5: return table(s.cards);
    case 6: return table(s.tags);
    case 7: return table(s.sukimas);
    case 8: return table(s.orbs);
    case 9: return table(s.others);
    case 10: return table(s.materials);
    default: return std::monostate{};
  }
}

const EquipRankList* GetEquipRankTable(int32_t category, int32_t type) {
  return ItemDatabaseStore::getInstance().equip(category, type);
}

const EquipRankDesc* GetEquipRankDesc(int32_t category, int32_t type, int32_t rank) {
  const EquipRankList* ranks = GetEquipRankTable(category, type);
  // Null covers a category without ranks, an unknown type and a rank past the end alike; callers
  // cannot tell these apart.
  return ranks ? at(*ranks, rank) : nullptr;
}

const ItemGlobalDesc* GetItemGlobalDesc() { return ItemDatabaseStore::getInstance().global.get(); }

const ItemTextRecord* GetItemText(int32_t category, int32_t type, int32_t variant) {
  // The category is checked separately because the next line indexes with it directly; type and
  // variant go through at().
  if (static_cast<uint32_t>(category) >= static_cast<uint32_t>(kItemCategoryCount)) return nullptr;
  const auto& types = Orrin::Tables::itemCaptionTables()[static_cast<uint32_t>(category)];
  const std::vector<ItemTextRecord>* variants = at(types, type);
  return variants ? at(*variants, variant) : nullptr;
}

const char* GetItemSystemText(int32_t index) {
  if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kItemSystemTextCount)) return nullptr;
  return GetConstText(Orrin::Tables::ItemTypes_g_pszItemCommandText[static_cast<uint32_t>(index)]);
}

const char* GetItemCategoryName(int32_t category) {
  return static_cast<uint32_t>(category) < std::size(kCategoryNames) ? kCategoryNames[category] : nullptr;
}

void ReadDescColor(uint32_t& out, lua_State* L) {
  // Expects the description table at the top of the stack and leaves the stack as it was.
  out = 0;
  LuaRawField(L, -1, "color");
  if (lua_istable(L, -1)) {
    for (int i = 1; i <= 4; ++i) {
      LuaRawIndex(L, -1, i);
      const double channel = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
      lua_pop(L, 1);
      // The mask keeps the low byte and does not clamp: 2.0 gives 510, which is stored as 254.
      const auto byte = static_cast<uint32_t>(LuaTruncToInt32(channel * 255.0)) & 0xFFu;
      // The first channel is shifted by 24 and the fourth by 0: {1, 0.5, 0, 1} gives bytes 255,
      // 127, 0, 255, so 0xFF7F00FF. A missing channel counts as 0, the fourth one included.
      out |= byte << (8 * (4 - i));
    }
  }
  lua_pop(L, 1);
}

void RegisterItemGrowthEnum(lua_State* L) {
  LuaExportEnum(L, "eItemGrowth", "MaxGrowth", static_cast<int>(std::size(kItemGrowthNames)), kItemGrowthNames);
}
void RegisterWeaponFlagsEnum(lua_State* L) { exportFlags(L, "eWeaponFlags", kWeaponFlagNames, kWeaponFlagValues); }
void RegisterSukimaFlagsEnum(lua_State* L) { exportFlags(L, "eSukimaFlags", kSukimaFlagNames, kSukimaFlagValues); }
void RegisterItemUseFlagsEnum(lua_State* L) {
  exportFlags(L, "eItemUseFlags", kItemUseFlagNames, kItemUseFlagValues);
}
void RegisterOrbFlagsEnum(lua_State* L) { exportFlags(L, "eOrbFlags", kOrbFlagNames, kOrbFlagValues); }

void LuaExportItemDescEnums(lua_State* L) {
  RegisterItemGrowthEnum(L);
  RegisterWeaponFlagsEnum(L);
  RegisterSukimaFlagsEnum(L);
  RegisterItemUseFlagsEnum(L);
  RegisterOrbFlagsEnum(L);
  RegisterWeaponTexTypeEnum(L);
  RegisterShieldTexTypeEnum(L);
  LuaExportEffectType(L);
  LuaExportSEType(L);
  LuaExportConditionTypes(L);
  PublishPlatformEnum(L);
}
