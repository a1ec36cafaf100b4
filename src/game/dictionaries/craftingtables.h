#pragma once
// CraftingTables: the workshop's rules and the crafting progress that goes
// with them, one object for the whole run (Instance).
//   - the blending recipes (`BlendingTable`, entry 13 of "item_desc.spk"):
//     which items together make which product; their conditions are Lua
//     functions asked through the global `check_terms` of the recipe state,
//     which therefore lives as long as the recipes and holds the "Item"
//     table for them to inspect the offered item;
//   - the dismantling rules (`DecompositionTable`, entry 14): the dwimble and
//     materials an item yields;
//   - per recipe, whether it was made this dungeon visit and ever; six
//     recipe-flag bit arrays, one per workshop, that the scripts set to unlock
//     recipes; both saved inside the GameData blob (WriteState, ReadState);
//   - the drug blending pairs.
//
// Read once by the start-up data load (LoadTables); the progress changes in
// play. The current workshop and the current dungeon's route come through
// sources the game sets (SetWorkshopSource, SetRouteSource). What works on
// items (matching, blending, dismantling, the Lua states' item names and
// "Item" table) is defined with the item rules, in item/craftingitems.cpp.
// Main thread only.
//
// Failures: entry 13 or 14 missing or not compiling fails LoadTables with one
// log line naming the file; so does a recipe id below 0 or above
// kMaxRecipeId, since ids are bit numbers and saved record indices. A list
// element that is not a table reads as a record of defaults (logged once per
// list as a warning). An error raised while a chunk runs keeps what it defined
// (logged). A `check_terms` that raises an error refuses the item (logged).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/gamedata.h"

class BinaryReader;
class BinaryWriter;
class IItemImpl;
class LuaDataReader;
class ScriptManager;
struct RouteDesc;
struct lua_State;

struct BlendingSource {
  uint16_t type = 0;
  uint8_t category = 0;      // eItemCategory
  std::string termsMessage;  // the condition as the screens show it
  bool combine = false;      // the matching item is merged into the product
  bool hasTerms = false;     // asked through check_terms
};

struct BlendingRecipe {
  uint16_t productType = 0;
  uint8_t productCategory = 9;  // eItemCategory::Other without a product
  uint8_t productParameter = 0;  // uses added to a tag, capacity of a container
  std::vector<BlendingSource> sources;
  uint8_t rank = 0;
  uint8_t madeThisVisit = 0;
  uint8_t everMade = 0;
  int32_t id = 0;  // bit number in the recipe flags, index of the saved record
};

struct DecompositionRarity {
  uint16_t material = 0;  // eMaterialType
  uint16_t chance = 0;    // percent
};

struct DecompositionEntry {
  int16_t type = 0;   // negative: any type
  uint8_t category = 0;
  int8_t rank = -1;   // negative: any rank
  uint16_t fuelRate = 10;  // dwimble, `dwimble_rate`
  uint16_t fuelMax = 10;   // `dwimble_max`
  std::vector<DecompositionRarity> rarities;
};

// What one dismantling gives, accumulated by the caller.
struct DecompositionYield {
  uint32_t fuel = 0;  // dwimble
  std::vector<uint16_t> materials;  // one per unit
};

class CraftingTables {
 public:
  static constexpr int kWorkshopCount = GameData::kWorkshopCount;  // one flag array each
  static constexpr int32_t kMaxRecipeId = 65535;
  static constexpr int32_t kBlendingEntry = 13;
  static constexpr int32_t kDecompositionEntry = 14;

  static CraftingTables& Instance();

  CraftingTables();
  ~CraftingTables();
  CraftingTables(const CraftingTables&) = delete;
  CraftingTables& operator=(const CraftingTables&) = delete;

  // Reads entries 14 and 13 of "item_desc.spk".
  bool LoadTables();
  // The same over chunks in memory (tests, fuzzing); prepareState, when
  // given, runs on each new Lua state before its chunk.
  struct Chunk {
    const char* bytes;
    size_t size;
    std::string name;
  };
  bool LoadChunks(const Chunk& decomposition, const Chunk& blending,
                  const std::function<void(lua_State*)>& prepareState = {});
  void Clear();
  // What the item rules add to a new chunk state: the item enumerations the
  // chunks name, and (the recipes' state) the "Item" table check_terms
  // inspects the offered item through.
  static void PublishItemNames(lua_State* L);
  static void RegisterItemTable(lua_State* L);

  // Progress.
  void ResetAll();
  void ResetVisitFlags();
  void MarkMade(int row);
  bool IsRecipeFlagSet(int32_t n) const { return IsRecipeFlagSetIn(n, CurrentWorkshop()); }
  bool IsRecipeFlagSetIn(int32_t n, int workshop) const;
  void SetRecipeFlag(int32_t n) { SetRecipeFlagIn(n, CurrentWorkshop()); }
  void SetRecipeFlagIn(int32_t n, int workshop);
  void WriteState(BinaryWriter& writer) const;
  void ReadState(BinaryReader& reader);

  // Whether an item may fill source `column` of recipe `row`: category and
  // type match, and check_terms(row + 1, column + 1, item) holds when the
  // source has terms.
  bool CheckSource(const IItemImpl* item, int row, int column) const;
  // The matching half of a blend: for each source in order, the first item
  // not yet taken that passes CheckSource; none when the count differs or a
  // source finds none. Making the product belongs to the item factory.
  std::optional<std::vector<const IItemImpl*>> MatchBlendSources(int row,
                                                                 const std::vector<const IItemImpl*>& items) const;

  // A blend: the sources matched as MatchBlendSources does, then a new
  // product of the recipe's category and type through the item factory. A
  // tag product gets the recipe's parameter added to its uses, a container
  // product that capacity; the items of the sources marked combine are
  // merged into it, and it leaves cursed, blessed and frozen. Null when the
  // row, the number of items or a source does not match, or the product
  // cannot be made. The caller owns the product; the items are not consumed.
  std::unique_ptr<IItemImpl> Blend(int row, std::vector<IItemImpl*> items) const;

  const DecompositionEntry* FindDecomposition(int category, int type, int rank) const;
  // Adds the rule's dwimble and drawn materials; false (nothing added)
  // without a rule. The route's costs scale the dwimble: `blending_cost` for
  // items, `smithing_const` for weapons, shields and amulets.
  bool AddDecompositionYield(DecompositionYield& yield, int category, int type, int rank,
                             const RouteDesc& route) const;
  // The same with the current dungeon's route; false (logged) outside one.
  bool AddDecompositionYield(DecompositionYield& yield, int category, int type, int rank) const;
  // What dismantling the item adds to the yield: a disguised item gives the
  // route's blending cost (at most 100) and, one time in ten, an odd seed; a
  // container first gives what each item inside it gives, then its own
  // yield; equipment yields by its rank, anything else by its type. False
  // when the item has no rule of its own (its contents still count).
  bool Decompose(DecompositionYield& yield, const IItemImpl* item, const RouteDesc& route) const;
  // The same with the current dungeon's route; false (logged) outside one.
  bool Decompose(DecompositionYield& yield, const IItemImpl* item) const;

  // Where the current workshop index (GameData's) and the current dungeon's
  // route come from; the game sets them. Unset: workshop 0, no route.
  void SetWorkshopSource(std::function<int()> source) { workshopSource_ = std::move(source); }
  void SetRouteSource(std::function<const RouteDesc*()> source) { routeSource_ = std::move(source); }

  const std::vector<BlendingRecipe>& Recipes() const { return recipes_; }
  const std::vector<DecompositionEntry>& DecompositionEntries() const { return decompositions_; }
  uint32_t RecipeIdCount() const { return recipeIdCount_; }
  const std::vector<uint8_t>& RecipeFlags(int workshop) const { return recipeFlags_[static_cast<size_t>(workshop)]; }
  ScriptManager* RecipeScripts() const { return recipeScripts_.get(); }

 private:
  int CurrentWorkshop() const { return workshopSource_ ? workshopSource_() : 0; }
  void readDecompositions(LuaDataReader& r);
  void readRecipes(LuaDataReader& r);

  std::vector<BlendingRecipe> recipes_;
  std::unique_ptr<ScriptManager> recipeScripts_;
  uint32_t recipeIdCount_ = 0;
  std::vector<uint8_t> recipeFlags_[kWorkshopCount];
  std::vector<DecompositionEntry> decompositions_;
  std::function<int()> workshopSource_;
  std::function<const RouteDesc*()> routeSource_;
};

// The better drug two equal drugs blend into; -1 when the items are not two
// drugs of one type or the type has no pair.
int32_t DrugBlendResult(const IItemImpl* a, const IItemImpl* b);
// Shuffles in place with the game's random generator (the card effects').
void ShuffleWithGameRandom(void** items, int count);
