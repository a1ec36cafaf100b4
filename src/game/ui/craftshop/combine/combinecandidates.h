#pragma once
// What the combining screen lists: every unit the party holds, or every unit
// of every storage stack, that may serve as a base (or, once a base is
// chosen, as its material), in gathering order and in the tabs' sorted
// order; and the price of a pair. A stack of N equal items is N entries that
// differ only in their stack index. Main thread only.
#include <cstdint>
#include <vector>

class IItemImpl;
class StorageItemManager;
struct RouteDesc;

namespace Orrin::UI {

// One listed unit: the real item (not owned) and which unit of its storage
// stack it stands for (0 for the party's items).
struct CombineItem {
  int32_t stackIndex = 0;
  IItemImpl* item = nullptr;

  // The same unit: the same item and the same stack index.
  bool SameUnit(const CombineItem& other) const { return item == other.item && stackIndex == other.stackIndex; }
};

using CombineSet = std::vector<CombineItem>;

// Gathering masks (a bit per category): the base categories (weapon, shield,
// amulet, tag) while no base is chosen, every category once one is.
inline constexpr uint32_t kCombineBaseMask = 0x47;
inline constexpr uint32_t kCombineAnyMask = 0xFFFFFFFFu;
// Tab-enable masks: tabs 0 to 4 without a base, all ten with one.
inline constexpr uint32_t kCombineBaseTabs = 31;
inline constexpr uint32_t kCombineAllTabs = 1023;
inline constexpr int32_t kCombineTabCount = 10;

// Category masks of the ten tabs.
inline constexpr uint32_t kCombineTabMasks[kCombineTabCount] = {0xFFFFFFFFu, 0x001, 0x002, 0x004, 0x040,
                                                                0x010,       0x020, 0x008, 0x080, 0x200};

// Shop goods, a disguised mimic and a worn cursed item are never offered,
// nor anything inside them.
bool CombineSkipsItem(const IItemImpl& item);
// A screen's own rule for a unit of the mask's categories against the base
// (null, or without an item, while none is chosen).
using CraftCandidateTest = bool (*)(IItemImpl& item, const CombineItem* base);
// Appends the unit when its category is in the mask and `accepts` takes it;
// then the contents of an open container whose kind lets items out, in order.
void AddCraftCandidate(IItemImpl* item, const CombineItem* base, uint32_t mask, int32_t stackIndex,
                       CraftCandidateTest accepts, CombineSet& out);
// The party's items in order (bags, the item underfoot), or, with a storage,
// each unit of each stack of the mask's categories, as AddCraftCandidate
// lists them.
CombineSet GatherCraftCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                 const CombineItem* base, uint32_t mask, CraftCandidateTest accepts);
// Combining's candidates: the base's item or one the base accepts (any item
// without a base).
CombineSet GatherCombineCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                   const CombineItem* base, uint32_t mask);
// Worn items first (two worn pieces of equipment by slot), then by category;
// within one, identified before unidentified, by sort order, then by name.
bool CombineEntryLess(const IItemImpl* a, const IItemImpl* b);
// The set stably sorted by CombineEntryLess. Units of one item compare equal,
// so each distinct item is compared once and the units follow by rank.
std::vector<const CombineItem*> SortCombineCandidates(const CombineSet& set);
// The tab of a base's category: weapon 1, shield 2, amulet 3, tag 4, else 0.
int32_t CombineCategoryToTab(int32_t category);
// The price of combining the cursor's unit into the base: 0 without both or
// when they are the same unit; for a tag material the route's tag cost (half,
// rounded up, for a tag of the base's type), else its combine cost. Two units
// of one stack are charged like any other pair. Without a route the defaults.
int32_t CombinePrice(const RouteDesc* route, const CombineItem* base, const CombineItem* cursor);

}  // namespace Orrin::UI
