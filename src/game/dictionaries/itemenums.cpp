/*
 * Publishes the item enumerations as Lua globals and answers questions about type names and
 * numbers from the same tables. The category number is the index throughout: it picks a row of
 * kTypeEnums and the matching length in kItemTypeCounts. The single Register functions for item
 * types and the three export groups all go through exportType, and the groups set the category
 * enumeration first.
 */
#include "game/dictionaries/itemenums.h"

#include <cstring>

#include "game/dictionaries/dungeonenums.h"
#include "game/script/luahelpers.h"

namespace {

using namespace ItemEnumNames;

// The names array carries no length of its own. It must hold as many entries as kItemTypeCounts
// gives for the same category, 55 for the amulets in row 2 for instance.
struct TypeEnum {
  const char* table;
  const char* closing;
  const char* const* names;
};
// By category.
constexpr TypeEnum kTypeEnums[kItemCategoryCount] = {
    {"eWeaponType", "MaxWeapon", kWeaponTypeNames},       {"eShieldType", "MaxShield", kShieldTypeNames},
    {"eAmuletType", "MaxAmulet", kAmuletTypeNames},       {"eFoodType", "MaxFood", kFoodTypeNames},
    {"eDrugType", "MaxDrug", kDrugTypeNames},             {"eCardType", "MaxCard", kCardTypeNames},
    {"eTagType", "MaxTag", kTagTypeNames},                {"eSukimaType", "MaxSukima", kSukimaTypeNames},
    {"eOrbType", "MaxOrb", kOrbTypeNames},                {"eOtherType", "MaxOther", kOtherTypeNames},
    {"eMaterialType", "MaxMaterial", kMaterialTypeNames}, {"eTrapType", "MaxTrap", kTrapTypeNames},
    {"ePowerType", "MaxPower", kPowerTypeNames},          {"eNewspaperType", "MaxNewspaper", kNewspaperTypeNames},
    {"eStairType", "MaxStair", kStairTypeNames},
};

// Indexes both arrays without a range check, so callers must pass 0..14.
void exportType(lua_State* L, int32_t category) {
  const TypeEnum& e = kTypeEnums[category];
  LuaExportEnum(L, e.table, e.closing, kItemTypeCounts[category], e.names);
}

// Categories Weapon .. Newspaper in order, Power and Stair left to the callers.
void exportSharedTypes(lua_State* L) {
  for (int32_t category = 0; category < kItemCategoryCount; ++category) {
    // 12 is Power and 14 is Stair, which leaves thirteen tables. A new category would be published
    // to every kind of state unless it is excluded here too.
    if (category != 12 && category != 14) exportType(L, category);
  }
}

}  // namespace

int32_t ItemTypeCount(int32_t category) {
  return category >= 0 && category < kItemCategoryCount ? kItemTypeCounts[category] : 0;
}

const char* ItemTypeName(int32_t category, int32_t type) {
  // Covers a bad category as well: its count is 0, so no type passes and kTypeEnums is not indexed
  // out of range.
  if (type < 0 || type >= ItemTypeCount(category)) return nullptr;
  return kTypeEnums[category].names[type];
}

int32_t ItemTypeNamed(int32_t category, const char* name) {
  if (name == nullptr) return -1;
  // For an unknown category the count is 0 and the loop does not run, which gives -1. The
  // comparison is case-sensitive.
  for (int32_t type = 0; type < ItemTypeCount(category); ++type) {
    if (std::strcmp(kTypeEnums[category].names[type], name) == 0) return type;
  }
  return -1;
}

const char* ItemTypeEnumName(int32_t category) {
  return category >= 0 && category < kItemCategoryCount ? kTypeEnums[category].table : nullptr;
}

void RegisterItemCategoryEnum(lua_State* L) { LuaExportItemCategoryEnum(L); }
// The number in this and the following functions is the category's row in kTypeEnums, so it must
// change along with eItemCategory.
void RegisterWeaponTypeEnum(lua_State* L) { exportType(L, 0); }
void RegisterShieldTypeEnum(lua_State* L) { exportType(L, 1); }
void RegisterAmuletTypeEnum(lua_State* L) { exportType(L, 2); }
void RegisterFoodTypeEnum(lua_State* L) { exportType(L, 3); }
void RegisterDrugTypeEnum(lua_State* L) { exportType(L, 4); }
void RegisterCardTypeEnum(lua_State* L) { exportType(L, 5); }
void RegisterTagTypeEnum(lua_State* L) { exportType(L, 6); }
void RegisterSukimaTypeEnum(lua_State* L) { exportType(L, 7); }
void RegisterOrbTypeEnum(lua_State* L) { exportType(L, 8); }
void RegisterOtherTypeEnum(lua_State* L) { exportType(L, 9); }
void RegisterMaterialTypeEnum(lua_State* L) { exportType(L, 10); }
void RegisterTrapTypeEnum(lua_State* L) { exportType(L, 11); }
void RegisterPowerTypeEnum(lua_State* L) { exportType(L, 12); }
void RegisterNewspaperTypeEnum(lua_State* L) { exportType(L, 13); }
void RegisterStairTypeEnum(lua_State* L) { exportType(L, 14); }
// The appearance enumerations belong to no category: they have their own counts, and ItemTypeName
// and ItemTypeNamed do not search them. "MaxWeapon" also closes eWeaponType, but each sits in its
// own Lua table.
void RegisterWeaponTexTypeEnum(lua_State* L) {
  LuaExportEnum(L, "eWeaponTexType", "MaxWeapon", kWeaponTexTypeCount, kWeaponTexTypeNames);
}
void RegisterShieldTexTypeEnum(lua_State* L) {
  LuaExportEnum(L, "eShieldTexType", "MaxShield", kShieldTexTypeCount, kShieldTexTypeNames);
}

void LuaExportDungeonItemEnums(lua_State* L) {
  RegisterItemCategoryEnum(L);
  exportSharedTypes(L);
  RegisterPowerTypeEnum(L);
  RegisterStairTypeEnum(L);
}

void LuaExportDecompositionItemEnums(lua_State* L) {
  RegisterItemCategoryEnum(L);
  exportSharedTypes(L);
  RegisterPowerTypeEnum(L);
}

// Sets neither ePowerType nor eStairType; a caller that needs one adds the matching Register call,
// as the two groups above do.
void LuaExportStartupItemEnums(lua_State* L) {
  RegisterItemCategoryEnum(L);
  exportSharedTypes(L);
}
