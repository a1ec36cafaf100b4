#pragma once
// The item database: the fixed description of every item type, read once at
// start-up from the thirteen Lua chunks of "item_desc.spk" (entries 0 to 12)
// and only read afterwards: prices and sort orders, use flags, the rank
// tables of weapons, shields and amulets with their growth parameters, the
// orb descriptions, the global item constants and the names, readings and
// captions of every item (the text table, Orrin::Tables::itemCaptionTables).
//
// Loading (LoadItemDatabase) runs the chunks in one coroutine of the start-up
// data state, orbs first (entry 8) so that the orbs the other tables name take
// their defaults from the finished orb table, then entries 0 to 7, 9, 10, 11
// (the constants) and 12 (the texts, "CaptionDesc"). The start-up data state
// has the item enumerations already; the loader adds the description
// enumerations, the appearance enumerations, eEffectType, eSEType and
// ePlatformType. While the texts are read, every `auto_complete` pair goes to
// the item-name completion tree; after a load the encyclopedia takes its item
// list from here.
//
// Failures: an entry that cannot be read, does not compile or raises an error
// while it runs fails the load with the entry named ("item_desc.spk[8]"); so
// does a missing Desc[i] (or a Desc[i] that is no table) and a container
// without its "stride" table, with the entry and the index named. Other
// values are not validated: numbers are truncated to their fields, orb types
// above 136 are skipped, a missing key keeps its default. Tables read before
// a failure stay until FreeItemDatabase.
//
// Every accessor returns null before loading and for an index out of range;
// indexes are compared unsigned, so negative ones are out of range. Main
// thread only; the tables never change while loaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/dictionaries/itemenums.h"
#include "game/item/itemgrowth.h"
#include "game/state/startupcontainers.h"

class OrbData;
class ScriptManager;
struct FileId;
struct lua_State;

// Owned orb objects of the descriptions.
struct OrbDataDeleter {
  void operator()(OrbData* orb) const;
};
using OrbDataPtr = std::unique_ptr<OrbData, OrbDataDeleter>;

// Description flag bits published to scripts.
enum class eWeaponFlags : uint8_t { HAND = 1, THRUST = 2, BLOW = 4, TWOHANDED = 8 };
enum class eSukimaFlags : uint32_t { USE = 1, INSERT = 2, RETRIEVE = 4, CHOOSE = 8 };
enum class eItemUseFlags : uint32_t { DIRECT = 1, CHOOSE = 2 };
enum class eOrbFlags : uint32_t { WEAPON = 1, SHIELD = 2, AMULET = 4 };

// An orb entry that takes effect from an item level on.
struct LeveledOrb {
  OrbDataPtr orb;
  int32_t lv = 0;
};

// How a swing or a hit looks and sounds. Without its table in the data a rank
// keeps 0, 0, 0; a table without "effect" or "se" gives -1 there.
struct EquipEffectDesc {
  int16_t effect = 0;
  int16_t se = 0;
  uint32_t color = 0;  // RGBA, red in the top byte
};

// One rank of a weapon, shield or amulet type (ranks in ascending order).
struct EquipRankDesc {
  uint32_t order = 0;
  int16_t tex = -1;  // eWeaponTexType / eShieldTexType; -1 none
  uint16_t exp_mag = 100;
  uint16_t attack = 0;
  uint16_t attack_stride = 0;
  uint16_t defense = 0;
  uint16_t defense_stride = 0;
  uint8_t max_aug = 0;
  uint8_t max_aug_stride = 0;
  uint8_t orb_slot = 0;  // raised to the number of fixed orbs on loading
  uint8_t orb_slot_stride = 0;
  uint8_t attack_growth = 0;  // eItemGrowth
  uint8_t defense_growth = 0;
  uint8_t max_aug_growth = 0;
  uint8_t orb_slot_growth = 0;
  uint16_t level = 0;  // the rank applies from this level on
  uint8_t rarity = 0;  // index into the Rarity* lists
  uint8_t flags = 0;   // eWeaponFlags
  uint32_t buy = 0;
  uint32_t sell = 0;
  std::vector<OrbDataPtr> orbs;  // fixed orbs
  std::vector<LeveledOrb> abilities;
  std::vector<LeveledOrb> resonance;
  EquipEffectDesc swing;
  EquipEffectDesc hit;
};

// Food, drug, card and tag types.
struct BasicItemDesc {
  uint32_t order = 0;
  uint32_t flags = 0;  // eItemUseFlags
  uint32_t buy = 0;
  uint32_t sell = 0;
  std::vector<OrbDataPtr> orbs;  // what a new item of the type starts with
};

// Container types.
struct SukimaDesc {
  uint32_t order = 0;
  uint32_t buy = 0;
  uint32_t sell = 0;
  uint16_t stride_buy = 0;  // price added per unit of capacity ("stride" table)
  uint16_t stride_sell = 0;
  uint32_t flags = 0;  // eSukimaFlags
  std::vector<OrbDataPtr> orbs;
};

// A per-target entry of a targeted orb kind.
struct OrbTargetDesc {
  OrbDataPtr data;          // read in instance mode: carries its target
  OrbDataPtr import_limit;  // or none
  uint32_t buy = 0;         // defaults: the orb's prices
  uint32_t sell = 0;
};

struct OrbDesc {
  uint32_t order = 0;
  uint32_t buy = 0;
  uint32_t sell = 0;
  uint32_t flags = 0;  // eOrbFlags: the equipment categories that take the orb
  std::string format;  // the pattern of the orb's display text
  OrbDataPtr data;          // default parameters, or none
  OrbDataPtr import_limit;  // limits when fused into equipment, or none
  std::vector<std::string> abbr;  // by target for targeted kinds
  std::vector<OrbTargetDesc> exceptions;
  std::vector<int16_t> conflict;  // orb types not held together as abilities
};

// The "Other" category (goods).
struct OtherDesc {
  uint32_t order = 0;
  uint32_t buy = 0;
  uint32_t sell = 0;
  uint32_t flags = 0;  // eItemUseFlags
};

struct MaterialDesc {
  uint32_t order = 0;
  uint32_t buy = 0;
  uint32_t sell = 0;
  uint32_t rarity = 1;
};

// The global item constants.
struct ItemGlobalDesc {
  uint8_t MaxOrbSlot = 20;
  uint8_t MaxAbilities = 10;
  uint8_t ReincarnationMaxLevelStride = 20;
  uint16_t LevelPriceStride = 100;  // buy price per level above 1 (sell: half)
  uint16_t AugPriceStride = 50;     // buy price per augment point (sell: half)
  uint32_t ReincarnationLimitLevel = 999;
  // By rarity; a rarity past the end uses the last element (RarityLimit).
  std::vector<uint8_t> RarityMaxLevel;
  std::vector<uint8_t> RarityMaxAttack;
  std::vector<uint8_t> RarityMaxDefense;
  std::vector<uint8_t> RarityMaxAug;
  std::vector<uint8_t> RarityMaxOrbSlot;
};

// The entry of a Rarity* list for a rarity (the last one past the end); none
// for an empty list, which sets no cap.
std::optional<uint8_t> RarityLimit(const std::vector<uint8_t>& list, uint32_t rarity);

// The names of an item type's variants (ranks of equipment, targets of
// targeted orbs; one variant otherwise).
using ItemTextRecord = Orrin::Tables::ItemCaptionText;

using EquipRankList = std::vector<EquipRankDesc>;
// A whole category's array (GetItemDescTable).
using ItemDescTable =
    std::variant<std::monostate, const std::vector<EquipRankList>*, const std::vector<BasicItemDesc>*,
                 const std::vector<SukimaDesc>*, const std::vector<OrbDesc>*, const std::vector<OtherDesc>*,
                 const std::vector<MaterialDesc>*>;

inline constexpr int32_t kItemDescEntryCount = 13;  // item_desc.spk entries 0..12
inline constexpr int32_t kItemSystemTextCount = 21;  // ItemTypes_g_pszItemCommandText_0..20

// Loads entries 0..12 of "item_desc.spk" through the start-up data state;
// false (logged once, entry named) on the failures above. Readings are kept
// only when `language` (the game's language number) is 0, Japanese.
bool LoadItemDatabase(FileId& fileId, ScriptManager& scripts, int32_t language);
// The same over chunks in memory (tests, fuzzing, the content check): chunk
// i stands for entry i; fewer than thirteen chunks fail at the first missing
// entry. `language` is the game's language number (0 keeps readings).
bool LoadItemDatabaseChunks(ScriptManager& scripts, const std::vector<std::string>& chunks, int32_t language);
// Back to the not-loaded state: every table and text released.
void FreeItemDatabase();
bool IsItemDatabaseLoaded();

const EquipRankList* GetWeaponDesc(int32_t type);
const EquipRankList* GetShieldDesc(int32_t type);
const EquipRankList* GetAmuletDesc(int32_t type);
const BasicItemDesc* GetFoodDesc(int32_t type);
const BasicItemDesc* GetDrugDesc(int32_t type);
const BasicItemDesc* GetCardDesc(int32_t type);
const BasicItemDesc* GetTagDesc(int32_t type);
const SukimaDesc* GetSukimaDesc(int32_t type);
const OrbDesc* GetOrbDesc(int32_t type);
const OtherDesc* GetOtherDesc(int32_t type);
const MaterialDesc* GetMaterialDesc(int32_t type);
// Categories 0..10; monostate otherwise or before loading.
ItemDescTable GetItemDescTable(int32_t category);
// The rank list of a weapon, shield or amulet type; one rank of it.
const EquipRankList* GetEquipRankTable(int32_t category, int32_t type);
const EquipRankDesc* GetEquipRankDesc(int32_t category, int32_t type, int32_t rank);
const ItemGlobalDesc* GetItemGlobalDesc();
// The names of (category, type, variant); null when category > 14, the type
// is not below the category's count in the text table or the variant not
// below the type's number of variants.
const ItemTextRecord* GetItemText(int32_t category, int32_t type, int32_t variant);
// The label of item command `index` (0..20) from the text pool; null outside
// that range, empty when the pool lacks it.
const char* GetItemSystemText(int32_t index);
// The eItemCategory enumerator name ("Weapon" .. "Stair"); null outside 0..14.
const char* GetItemCategoryName(int32_t category);

// Reads the optional "color" of the table at the top: a table of four numbers
// 0..1 packed as RGBA bytes (each times 255, truncated); anything else gives 0.
void ReadDescColor(uint32_t& out, lua_State* L);

// The description enumerations: eItemGrowth, eWeaponFlags, eSukimaFlags,
// eItemUseFlags, eOrbFlags (the flag tables close with their flag count).
void RegisterItemGrowthEnum(lua_State* L);
void RegisterWeaponFlagsEnum(lua_State* L);
void RegisterSukimaFlagsEnum(lua_State* L);
void RegisterItemUseFlagsEnum(lua_State* L);
void RegisterOrbFlagsEnum(lua_State* L);
// What the loader adds to the start-up data state before the chunks run, in
// this order: the five above, eWeaponTexType, eShieldTexType, eEffectType,
// eSEType, ePlatformType with CurrentPlatformType.
void LuaExportItemDescEnums(lua_State* L);
