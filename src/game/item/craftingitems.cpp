// CraftingTables' work on items: whether an item fills a recipe's source,
// the blend that makes the product and what dismantling yields. The tables
// themselves are data (dictionaries/craftingtables.cpp); these need the item
// rules, so they live with them.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemfactory.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/script/luarawread.h"
#include "game/script/scriptbudget.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

// {drug type, the drug two of them blend into}, searched in this order.
constexpr std::array<std::pair<int16_t, int16_t>, 44> kCraftingDrugBlendPairs{{
    {14, 37}, {16, 39}, {18, 65}, {30, 31}, {4, 28},  {7, 28},  {2, 40},  {11, 47}, {67, 46}, {6, 53},  {54, 52},
    {15, 38}, {38, 45}, {13, 36}, {48, 36}, {17, 50}, {33, 50}, {50, 55}, {5, 24},  {24, 12}, {12, 34}, {0, 26},
    {1, 26},  {26, 32}, {3, 27},  {27, 23}, {25, 22}, {22, 61}, {9, 29},  {29, 51}, {19, 35}, {35, 43}, {43, 49},
    {20, 44}, {21, 44}, {44, 42}, {42, 66}, {66, 58}, {8, 60},  {60, 58}, {10, 57}, {57, 56}, {56, 58}, {58, 59},
}};

}  // namespace

void CraftingTables::PublishItemNames(lua_State* L) { LuaExportDecompositionItemEnums(L); }

void CraftingTables::RegisterItemTable(lua_State* L) { ItemCommand::RegisterItemTable(L); }

// Row and column count from zero. Category and type are compared first, so the Lua condition runs
// only for an item that already fits, and only for a source with terms. Without recipeScripts_ no
// item fits, even where the source has no terms. A null item or an index out of range is refused
// as well.
bool CraftingTables::CheckSource(const IItemImpl* item, int row, int column) const {
  if (!recipeScripts_ || item == nullptr || row < 0 || static_cast<size_t>(row) >= recipes_.size()) return false;
  const BlendingRecipe& recipe = recipes_[static_cast<size_t>(row)];
  if (column < 0 || static_cast<size_t>(column) >= recipe.sources.size()) return false;
  const BlendingSource& source = recipe.sources[static_cast<size_t>(column)];
  if (item->category_ != source.category || item->type_ != source.type) return false;
  if (!source.hasTerms) return true;

  lua_State* L = recipeScripts_->GetState();
  if (!lua_checkstack(L, 8)) return false;
  const int top = lua_gettop(L);
  LuaRawGlobal(L, "check_terms");
  // Lua's recipe and source numbers start at 1: row 0, column 2 is passed as 1, 3.
  lua_pushinteger(L, row + 1);
  lua_pushinteger(L, column + 1);
  ScriptPushItemRef(L, item);
  // An error (check_terms missing included) refuses the item: the condition
  // was not shown to hold. So does a check that runs past the script budget,
  // rather than holding up the shop; either is logged naming the recipe.
  char what[48];
  std::snprintf(what, sizeof what, "check_terms of recipe %d", static_cast<int>(recipe.id));
  // The result is read only when the call returned 0, since otherwise the top of the stack is not
  // the script's answer. Lua counts everything but nil and false as true, so a script that returns
  // 0 accepts the item.
  const bool holds = ScriptBudget::Call(*recipeScripts_, L, 3, 1, what) == 0 && lua_toboolean(L, -1) != 0;
  // Puts the stack back to its height on entry whatever the call left there, so repeated checks do
  // not pile up values.
  lua_settop(L, top);
  return holds;
}

// Each source in turn takes the first item not yet taken that passes CheckSource. The result
// follows the order of the sources, not of the offer: for sources A, B and items b, a it is a, b.
// Blend depends on this to pair an item with its source by index.
std::optional<std::vector<const IItemImpl*>> CraftingTables::MatchBlendSources(
    int row, const std::vector<const IItemImpl*>& items) const {
  if (row < 0 || static_cast<size_t>(row) >= recipes_.size()) return std::nullopt;
  const std::vector<BlendingSource>& sources = recipes_[static_cast<size_t>(row)].sources;
  // With equal counts, a full match also means that no offered item is left over.
  if (items.size() != sources.size()) return std::nullopt;
  std::vector<bool> taken(items.size(), false);
  std::vector<const IItemImpl*> matched;
  for (size_t column = 0; column < sources.size(); ++column) {
    size_t k = 0;
    while (k < items.size() && (taken[k] || !CheckSource(items[k], row, static_cast<int>(column)))) ++k;
    if (k == items.size()) return std::nullopt;
    taken[k] = true;
    matched.push_back(items[k]);
  }
  return matched;
}

// Returns null when the items do not match or the product cannot be made; otherwise the caller
// owns the product. None of the sources is deleted here.
std::unique_ptr<IItemImpl> CraftingTables::Blend(int row, std::vector<IItemImpl*> items) const {
  // A vector of plain pointers does not convert to one of const pointers, so the list is copied.
  const std::vector<const IItemImpl*> offered(items.begin(), items.end());
  const std::optional<std::vector<const IItemImpl*>> matched = MatchBlendSources(row, offered);
  if (!matched) return nullptr;
  // The row is safe to index here: MatchBlendSources gives nothing for one out of range.
  const BlendingRecipe& recipe = recipes_[static_cast<size_t>(row)];
  std::unique_ptr<IItemImpl> product = CreateItemImpl(recipe.productCategory, recipe.productType);
  if (!product || !product->Init(recipe.productCategory, recipe.productType)) {
    VX_LOG_WARNING << "Blend of recipe " << row << ": its product (category " << int{recipe.productCategory}
                   << ", type " << recipe.productType << ") cannot be made";
    return nullptr;
  }
  // The one recipe parameter means uses for a tag and capacity for a CSukimaImpl; for other
  // products it is not read here.
  if (CTagImpl* tag = AsTag(product.get())) tag->AddUses(recipe.productParameter);
  if (CSukimaImpl* bag = AsSukima(product.get())) bag->SetCapacity(recipe.productParameter);
  for (size_t column = 0; column < recipe.sources.size(); ++column) {
    if (!recipe.sources[column].combine) continue;
    // Matched from the caller's own (non-const) list.
    product->Combine(const_cast<IItemImpl*>((*matched)[column]));
  }
  constexpr uint16_t kClearedByBlending = ItemStateFlags::Cursed | ItemStateFlags::Blessed | ItemStateFlags::Frozen;
  // Done after the combining, so that these flags are also gone if a source passed them on.
  product->flags_ &= static_cast<uint16_t>(~kClearedByBlending);
  return product;
}

// Adds to the yield without clearing it first, so one yield can gather several items and the
// contents of bags.
bool CraftingTables::Decompose(DecompositionYield& yield, const IItemImpl* item, const RouteDesc& route) const {
  if (item == nullptr) return false;
  // Tested before anything else, so a disguised item's category, type and contents play no part in
  // what it yields.
  if (item->IsDisguised()) {
    // The odd seed a dismantled mimic sometimes leaves.
    constexpr uint16_t kMimicSeedMaterial = 35;  // eMaterialType.UnidentifiedSeed
    constexpr uint32_t kMimicSeedChance = 10;
    constexpr uint32_t kMimicFuelLimit = 100;
    // A route cost of 60 adds 60 fuel, a cost of 250 only 100.
    yield.fuel += std::min<uint32_t>(route.blendingCost, kMimicFuelLimit);
    if (GameRandom::Instance().nextUInt32() % 100 < kMimicSeedChance) yield.materials.push_back(kMimicSeedMaterial);
    return true;
  }
  if (const CSukimaImpl* bag = AsSukima(item)) {
    // Bags inside bags are emptied by the same recursion. The result for each content is dropped:
    // the value returned speaks for the bag itself, whose own yield is added below.
    for (const IItemImpl* content : bag->Contents()) Decompose(yield, content, route);
  }
  // -1 stands for an item that has no equipment rank.
  int rank = -1;
  if (const auto* equipment = item->IsEquipment() ? dynamic_cast<const CEquipImpl*>(item) : nullptr) {
    rank = equipment->rank_;
  }
  return AddDecompositionYield(yield, item->category_, item->type_, rank, route);
}

bool CraftingTables::Decompose(DecompositionYield& yield, const IItemImpl* item) const {
  const RouteDesc* route = routeSource_ ? routeSource_() : nullptr;
  if (route == nullptr) {
    VX_LOG_ERROR << "An item was dismantled outside a dungeon: no route gives its costs";
    return false;
  }
  return Decompose(yield, item, *route);
}

// Both drugs must be of the same type: two of type 14 give 37, while 14 with 16 gives -1. Type 59
// appears only as a result, so two of it give -1 too.
int32_t DrugBlendResult(const IItemImpl* a, const IItemImpl* b) {
  constexpr auto kDrug = static_cast<uint8_t>(eItemCategory::Drug);
  if (a == nullptr || b == nullptr || a->category_ != kDrug || b->category_ != kDrug || a->type_ != b->type_) {
    return -1;
  }
  for (const auto& [drug, result] : kCraftingDrugBlendPairs) {
    if (drug == a->type_) return result;
  }
  return -1;
}
