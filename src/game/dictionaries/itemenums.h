#pragma once
// The item enumerations scripts name items by: eItemCategory, one type
// enumeration per category (eWeaponType .. eStairType) and the two appearance
// enumerations of weapons and shields (eWeaponTexType, eShieldTexType). Each
// is a Lua global table mapping name i to i, closed by its Max entry holding
// the count ("MaxWeapon" is 197 in eWeaponType but 385 in eWeaponTexType;
// "MaxShield" 221 and 383 likewise).
//
// Each Register* publishes one table into the given state; the Export*
// groups are what each kind of state takes:
//   - the dungeon scripts: the category and all fifteen type tables;
//   - the dismantling-rule state: the same without eStairType;
//   - the start-up data state: the same without ePowerType and eStairType;
//   - the item database's loader adds the two appearance tables to it.
// Main thread only; they set globals, so a state whose globals scripts may
// have given a metatable is published protected (StartupScriptScope).
#include <cstdint>

struct lua_State;

// Type counts by category (eItemCategory order), fixed by the game.
inline constexpr int32_t kItemCategoryCount = 15;
inline constexpr int32_t kItemTypeCounts[kItemCategoryCount] = {197, 221, 55, 64, 84, 70, 20, 24,
                                                                  137, 96,  163, 31, 4,  1,  6};
inline constexpr int32_t kWeaponTexTypeCount = 385;
inline constexpr int32_t kShieldTexTypeCount = 383;

// The number of types of a category; 0 outside 0..14.
int32_t ItemTypeCount(int32_t category);
// The enumerator name of a type ("WoodenStick"); null when out of range.
const char* ItemTypeName(int32_t category, int32_t type);
// The type of a category an enumerator name stands for; -1 for none. A
// search of the names: callers on a hot path resolve their names once.
int32_t ItemTypeNamed(int32_t category, const char* name);
// The type enumeration's table name ("eWeaponType"); null outside 0..14.
const char* ItemTypeEnumName(int32_t category);

void RegisterItemCategoryEnum(lua_State* L);
void RegisterWeaponTypeEnum(lua_State* L);
void RegisterShieldTypeEnum(lua_State* L);
void RegisterAmuletTypeEnum(lua_State* L);
void RegisterFoodTypeEnum(lua_State* L);
void RegisterDrugTypeEnum(lua_State* L);
void RegisterCardTypeEnum(lua_State* L);
void RegisterTagTypeEnum(lua_State* L);
void RegisterSukimaTypeEnum(lua_State* L);
void RegisterOrbTypeEnum(lua_State* L);
void RegisterOtherTypeEnum(lua_State* L);
void RegisterMaterialTypeEnum(lua_State* L);
void RegisterTrapTypeEnum(lua_State* L);
void RegisterPowerTypeEnum(lua_State* L);
void RegisterNewspaperTypeEnum(lua_State* L);
void RegisterStairTypeEnum(lua_State* L);
void RegisterWeaponTexTypeEnum(lua_State* L);
void RegisterShieldTexTypeEnum(lua_State* L);

void LuaExportDungeonItemEnums(lua_State* L);
void LuaExportDecompositionItemEnums(lua_State* L);
void LuaExportStartupItemEnums(lua_State* L);

namespace ItemEnumNames {
extern const char* const kWeaponTypeNames[];
extern const char* const kShieldTypeNames[];
extern const char* const kAmuletTypeNames[];
extern const char* const kFoodTypeNames[];
extern const char* const kDrugTypeNames[];
extern const char* const kCardTypeNames[];
extern const char* const kTagTypeNames[];
extern const char* const kSukimaTypeNames[];
extern const char* const kOrbTypeNames[];
extern const char* const kOtherTypeNames[];
extern const char* const kMaterialTypeNames[];
extern const char* const kTrapTypeNames[];
extern const char* const kPowerTypeNames[];
extern const char* const kNewspaperTypeNames[];
extern const char* const kStairTypeNames[];
extern const char* const kWeaponTexTypeNames[];
extern const char* const kShieldTexTypeNames[];
}  // namespace ItemEnumNames
