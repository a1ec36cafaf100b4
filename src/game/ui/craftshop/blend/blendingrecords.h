#pragma once
// The records the blending screens share: for each listed recipe an entry
// with one slot per material and the owned items that fit it, the chosen
// materials, the candidate lists gathered for the ten recipe tabs, the rank
// in which automatic filling prefers candidates, and the tab of each item
// category. They read the crafting tables and the route; they change nothing.
// Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct BlendingRecipe;
struct BlendingSource;
struct RouteDesc;
class DungeonDescSet;
class IItemImpl;
class MaterialStock;

namespace Orrin::UI {

inline constexpr int32_t kBlendingTabCount = 10;
inline constexpr int32_t kBlendingMaterialTab = 9;
inline constexpr int32_t kBlendingNoTab = 10;
inline constexpr int32_t kBlendingNoCategory = 15;
inline constexpr int32_t kBlendingMaxSlots = 6;

// Tab 0..9 to its item category (15 for any other tab), and back (10 for a
// category without a tab: orbs, traps and above).
int32_t BlendingTabToCategory(int32_t tab);
int32_t BlendingCategoryToTab(int32_t category);

// A candidate of a tab list. The handle deletes only Material items: those are
// the temporary items made for a stock's types, the rest belong to the game.
using BlendingCandidate = std::shared_ptr<IItemImpl>;
BlendingCandidate MakeBlendingCandidate(IItemImpl* item);
// Tab 9's list has one place per material type (empty where the stock has none).
using BlendingCandidateLists = std::array<std::vector<BlendingCandidate>, kBlendingTabCount>;

// The carried material stock, or the current story's bank at a storage; null
// without game data.
MaterialStock* BlendingStock(bool fromStorage);

struct BlendingMaterialSlot {
  BlendingMaterialSlot() = default;
  explicit BlendingMaterialSlot(const BlendingSource* source);

  const BlendingSource* material = nullptr;
  int32_t category = 0;
  int16_t type = 0;
  int32_t required = 0;  // slots of the entry with this category and type
  int32_t owned = 0;     // a Material: the stock's count; else the candidates
  std::vector<IItemImpl*> candidates;
};

struct BlendingRecipeEntry {
  BlendingRecipeEntry() = default;
  BlendingRecipeEntry(uint32_t index, const BlendingRecipe* recipe, const BlendingCandidateLists& lists,
                      bool fromStorage);
  // Fills the slots from the lists and the selected stock; true when every
  // slot owns as many as it requires.
  bool BuildSlots(uint32_t index, const BlendingCandidateLists& lists, bool fromStorage);
  // Whether the product is still unknown on this route.
  bool IsProductUnknown(const RouteDesc* route) const;

  uint32_t recipeIndex = 0xFFFFFFFFu;
  const BlendingRecipe* recipe = nullptr;
  bool canBlend = false;
  std::vector<BlendingMaterialSlot> slots;
};

int32_t CountSlotsOfKind(const std::vector<BlendingMaterialSlot>& slots, int32_t category, int32_t type);

struct ChosenMaterial {
  ChosenMaterial(int32_t slot, IItemImpl* item, int32_t position = 0) : slot(slot), item(item), position(position) {}
  int32_t slot;
  IItemImpl* item;
  int32_t position;
};
// Front: the most recent choice.
using ChosenMaterials = std::deque<ChosenMaterial>;

// Automatic filling takes the lowest rank first: cursed and frozen items of
// the player's bag, then those in containers, plain, blessed, then partners'
// items; anything lying elsewhere last.
int32_t MaterialUseOrder(const IItemImpl* item);

// Whether the recipe's product is known: made in this run when the route
// hides the category, else made ever. 0 for an index outside the table.
bool IsBlendingProductKnown(uint32_t index, const RouteDesc* route);

// The mode byte of a recipe rank: the route's array (mode 0 items, 1
// equipment), replaced by the floor's when that byte is nonzero.
uint8_t BlendingRecipeMode(int32_t mode, uint8_t rank, const RouteDesc* route, const DungeonDescSet* floor);
// Whether the recipe is offered: mode byte 1 always, 2 never, else once
// unlocked. A recipe the screens cannot show (more than six materials, or a
// material category without a tab) is never offered.
bool IsBlendingRecipeOffered(const BlendingRecipe& recipe, int32_t mode, const RouteDesc* route,
                             const DungeonDescSet* floor);

}  // namespace Orrin::UI
