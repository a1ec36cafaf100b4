/*
 * Works out which recipes can be listed and what the player owns for them. A frame wraps owned
 * items in candidate handles and passes the lists to a recipe entry, whose constructor fills one
 * slot per source and decides whether blending is possible. Before that, IsBlendingRecipeOffered
 * filters the table by route, floor and unlock flag. The tab and category conversions tie these
 * steps together, since candidate lists are indexed by tab while recipes name categories.
 */
#include "game/ui/craftshop/blend/blendingrecords.h"

#include <algorithm>
#include <climits>
#include <set>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// The index is the tab and the value its category. The order is not numeric: tab 3 is category 6
// and category 3 is tab 6. No category appears twice, so the reverse search has one answer;
// category 8 is absent and gives kBlendingNoTab.
constexpr int32_t kBlendingTabCategories[kBlendingTabCount] = {0, 1, 2, 6, 4, 5, 3, 7, 9, 10};
constexpr int32_t kBlendingMaterialCategory = 10;

// The category is read when the last handle goes away, so an item owned by the game must still
// exist at that moment; drop its handles before destroying it.
void BlendingDeleteIfMaterial(IItemImpl* item) {
  if (item != nullptr && item->category_ == kBlendingMaterialCategory) delete item;
}

// Columns of the use-order table: both, cursed, frozen, plain, blessed.
int32_t BlendingStateColumn(const IItemImpl& item) {
  const bool cursed = item.HasFlags(ItemStateFlags::Cursed);
  const bool frozen = item.HasFlags(ItemStateFlags::Frozen);
  if (cursed && frozen) return 0;
  if (cursed) return 1;
  if (frozen) return 2;
  // Blessed counts only for an item that is neither cursed nor frozen.
  if (item.HasFlags(ItemStateFlags::Blessed)) return 4;
  return 3;
}

// A recipe the screens cannot show is reported once per run of the program.
bool BlendingRecipeShowable(const BlendingRecipe& recipe) {
  const bool tooMany = recipe.sources.size() > static_cast<size_t>(kBlendingMaxSlots);
  const bool noTab = std::any_of(recipe.sources.begin(), recipe.sources.end(), [](const BlendingSource& s) {
    return BlendingCategoryToTab(s.category) == kBlendingNoTab;
  });
  if (!tooMany && !noTab) return true;
  static std::set<int32_t> reported;
  // insert().second is true only the first time an id is added, which limits the warning to one
  // per recipe.
  if (reported.insert(recipe.id).second) {
    VX_LOG_WARNING << "Blending: recipe " << recipe.id
                   << (tooMany ? " has more than six materials" : " needs a material of a category without a tab")
                   << "; it is not listed";
  }
  return false;
}

}  // namespace

int32_t BlendingTabToCategory(int32_t tab) {
  return tab >= 0 && tab < kBlendingTabCount ? kBlendingTabCategories[tab] : kBlendingNoCategory;
}

int32_t BlendingCategoryToTab(int32_t category) {
  for (int32_t tab = 0; tab < kBlendingTabCount; ++tab) {
    if (kBlendingTabCategories[tab] == category) return tab;
  }
  return kBlendingNoTab;
}

// Make one handle per temporary material and copy that: two handles made separately from the same
// pointer would each delete it.
BlendingCandidate MakeBlendingCandidate(IItemImpl* item) { return BlendingCandidate(item, BlendingDeleteIfMaterial); }

MaterialStock* BlendingStock(bool fromStorage) {
  GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr) return nullptr;
  // The remainder keeps the story's index inside the array of banks.
  return fromStorage ? &game->materialStocks[game->StorageIndex() % GameData::kStorageCount] : &game->carriedMaterials;
}

// The source must not be null, and it is kept by address, so it has to outlive the slot.
BlendingMaterialSlot::BlendingMaterialSlot(const BlendingSource* source)
    : material(source), category(source->category), type(static_cast<int16_t>(source->type)) {}

BlendingRecipeEntry::BlendingRecipeEntry(uint32_t index, const BlendingRecipe* recipe,
                                         const BlendingCandidateLists& lists, bool fromStorage)
    : recipeIndex(index), recipe(recipe) {
  canBlend = BuildSlots(index, lists, fromStorage);
}

// Runs in two passes: the first finds candidates and owned counts, the second sets required, which
// depends on all slots being present. The result is a snapshot and does not follow later changes
// to the stock or the lists.
bool BlendingRecipeEntry::BuildSlots(uint32_t index, const BlendingCandidateLists& lists, bool fromStorage) {
  slots.clear();
  if (recipe == nullptr) return false;
  const MaterialStock* stock = BlendingStock(fromStorage);
  const CraftingTables& tables = CraftingTables::Instance();
  for (size_t i = 0; i < recipe->sources.size(); ++i) {
    const BlendingSource& source = recipe->sources[i];
    BlendingMaterialSlot slot(&source);
    const int32_t tab = BlendingCategoryToTab(source.category);
    if (tab == kBlendingMaterialTab) {
      const std::vector<BlendingCandidate>& list = lists[kBlendingMaterialTab];
      // A material has at most one candidate, the temporary item standing for its type, while the
      // owned number comes from the stock. The size test covers a list that has been released.
      if (source.type < list.size() && list[source.type] != nullptr) slot.candidates.push_back(list[source.type].get());
      slot.owned = stock != nullptr ? stock->GetCount(source.type) : 0;
    } else if (tab != kBlendingNoTab) {
      for (const BlendingCandidate& candidate : lists[static_cast<size_t>(tab)]) {
        IItemImpl* item = candidate.get();
        if (item == nullptr || item->type_ != static_cast<int16_t>(source.type)) continue;
        // Sources with terms are checked by recipe index and source position, so `index` has to be
        // the recipe's place in the crafting table.
        if (source.hasTerms && !tables.CheckSource(item, static_cast<int>(index), static_cast<int>(i))) continue;
        slot.candidates.push_back(item);
      }
      slot.owned = static_cast<int32_t>(slot.candidates.size());
    }
    slots.push_back(std::move(slot));
  }
  // Slots of the same kind draw on the same items. With sources X, X and Y the required numbers
  // are 2, 2 and 1, so a single X fails both X slots although each has a candidate.
  for (BlendingMaterialSlot& slot : slots) slot.required = CountSlotsOfKind(slots, slot.category, slot.type);
  return std::none_of(slots.begin(), slots.end(),
                      [](const BlendingMaterialSlot& s) { return s.owned < s.required; });
}

bool BlendingRecipeEntry::IsProductUnknown(const RouteDesc* route) const {
  return !IsBlendingProductKnown(recipeIndex, route);
}

int32_t CountSlotsOfKind(const std::vector<BlendingMaterialSlot>& slots, int32_t category, int32_t type) {
  return static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [&](const BlendingMaterialSlot& s) {
    // Both sides are compared as 16-bit values because the slot stores its type that way.
    return s.category == category && s.type == static_cast<int16_t>(type);
  }));
}

int32_t MaterialUseOrder(const IItemImpl* item) {
  if (item == nullptr) return INT32_MAX;
  const int32_t column = BlendingStateColumn(*item);
  if (item->location_ == eItemLocation::Inventory) {
    const auto* holder = static_cast<const CActor*>(item->holder_);
    if (holder != nullptr && holder->category_ == eActorCategory::Player) {
      // Together with kContainer this covers 0 to 9 without ties: a plain item in the player's bag
      // gets 6, in a container 7, and a blessed one 8 or 9. Another holder's items start at 10, so
      // a cursed one there gets 11.
      constexpr int32_t kPlayer[5] = {0, 1, 2, 6, 8};
      return kPlayer[column];
    }
    return 10 + column;
  }
  if (item->location_ == eItemLocation::Container) {
    constexpr int32_t kContainer[5] = {3, 4, 5, 7, 9};
    return kContainer[column];
  }
  return INT32_MAX;
}

bool IsBlendingProductKnown(uint32_t index, const RouteDesc* route) {
  const std::vector<BlendingRecipe>& recipes = CraftingTables::Instance().Recipes();
  if (index >= recipes.size()) return false;
  const BlendingRecipe& recipe = recipes[index];
  // One bit per category: category 3 tests the bit of value 8. The test against 16 comes first, so
  // larger categories never reach the shift and count as not hidden.
  const bool hidden = route != nullptr && recipe.productCategory < 16 &&
                      (route->unidentifiedItems & (1u << recipe.productCategory)) != 0;
  return (hidden ? recipe.madeThisVisit : recipe.everMade) != 0;
}

// A rank beyond the end of an array reads as 0. With 2 from the route, a floor byte of 1 gives 1,
// while a floor byte of 0 leaves the 2.
uint8_t BlendingRecipeMode(int32_t mode, uint8_t rank, const RouteDesc* route, const DungeonDescSet* floor) {
  uint8_t m = 0;
  if (route != nullptr) {
    const std::vector<uint8_t>& modes = mode == 0 ? route->itemRecipeModes : route->equipRecipeModes;
    if (rank < modes.size()) m = modes[rank];
  }
  if (floor != nullptr) {
    const std::vector<uint8_t>& modes = mode == 0 ? floor->GetItemRecipeModes() : floor->GetEquipRecipeModes();
    if (rank < modes.size() && modes[rank] != 0) m = modes[rank];
  }
  return m;
}

bool IsBlendingRecipeOffered(const BlendingRecipe& recipe, int32_t mode, const RouteDesc* route,
                             const DungeonDescSet* floor) {
  const uint8_t m = BlendingRecipeMode(mode, recipe.rank, route, floor);
  if (m == 2) return false;
  if (m != 1 && !CraftingTables::Instance().IsRecipeFlagSet(recipe.id)) return false;
  // Tested last, so the warning is logged only for a recipe that would otherwise have been
  // offered.
  return BlendingRecipeShowable(recipe);
}

}  // namespace Orrin::UI
