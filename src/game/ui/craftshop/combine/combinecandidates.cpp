/*
 * Collects the units a crafting screen may offer, orders them for display and prices a chosen
 * pair. Gathering walks either the party's items or the storage stacks and passes each item
 * through one recursive step, which also looks inside containers; the caller's test decides what
 * is accepted. Sorting returns pointers into the gathered set instead of copies, so that set has
 * to stay alive and unmodified for as long as the sorted list is in use. No state is kept between
 * calls.
 */
#include "game/ui/craftshop/combine/combinecandidates.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/ui/craftshop/craftstorage.h"

namespace Orrin::UI {

namespace {

// Containers whose contents may be taken out.
constexpr uint32_t kCombineRetrieveFlag = 4;
// The route's costs when there is no route record.
constexpr int32_t kCombineDefaultCost = 100;
constexpr int32_t kCombineDefaultTagCost = 25;

bool CombineInMask(const IItemImpl& item, uint32_t mask) {
  // The category is the bit number: category 6 tests 0x40, which 0x47 contains, while category 3
  // tests 0x08, which it lacks. The & 31 keeps the shift in range for a negative category; -1
  // tests bit 31.
  return (mask & (1u << (static_cast<uint32_t>(static_cast<int32_t>(item.category_)) & 31u))) != 0;
}

}  // namespace

bool CombineSkipsItem(const IItemImpl& item) {
  return item.IsShopItem() || item.IsDisguised() ||
         (item.HasFlags(ItemStateFlags::Equipped) && item.HasFlags(ItemStateFlags::Cursed));
}

void AddCraftCandidate(IItemImpl* item, const CombineItem* base, uint32_t mask, int32_t stackIndex,
                       CraftCandidateTest accepts, CombineSet& out) {
  // A skipped item returns before its contents are looked at, which is what keeps things inside a
  // shop bag off the list.
  if (item == nullptr || CombineSkipsItem(*item)) return;
  // A container that fails the mask or the test is not listed itself, but its contents are still
  // tried below.
  if (CombineInMask(*item, mask) && accepts(*item, base)) out.push_back({stackIndex, item});
  const CSukimaImpl* bag = AsSukima(item);
  if (bag == nullptr || item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
      !SukimaTypeHasFlags(item->type_, kCombineRetrieveFlag)) {
    return;
  }
  // Contents inherit the stack index of the outer item, and a container comes before what it
  // holds.
  for (IItemImpl* content : bag->Contents()) AddCraftCandidate(content, base, mask, stackIndex, accepts, out);
}

CombineSet GatherCraftCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                 const CombineItem* base, uint32_t mask, CraftCandidateTest accepts) {
  CombineSet out;
  if (storage == nullptr) {
    for (IItemImpl* item : party) AddCraftCandidate(item, base, mask, 0, accepts, out);
    return out;
  }
  const CraftStorageStacks stacks = CollectCraftStacks(*storage, mask);
  out.reserve(stacks.units);
  // Every unit of a stack lists the same items: the tests run once a stack.
  CombineSet unit;
  // The buffer is refilled at unit 0 and replayed for the later units, so units of one stack have
  // to arrive together, starting from 0. A stack of 3 with one accepted item yields that item with
  // indices 0, 1 and 2.
  ForEachCraftStorageUnit(stacks, [&](const StorageEntry& stack, uint32_t n) {
    if (n == 0) {
      unit.clear();
      AddCraftCandidate(stack.item, base, mask, 0, accepts, unit);
    }
    for (const CombineItem& entry : unit) out.push_back({static_cast<int32_t>(n), entry.item});
  });
  return out;
}

CombineSet GatherCombineCandidates(const std::vector<IItemImpl*>& party, StorageItemManager* storage,
                                   const CombineItem* base, uint32_t mask) {
  return GatherCraftCandidates(party, storage, base, mask, [](IItemImpl& item, const CombineItem* chosen) {
    // The base's own item is let through without asking CanCombine, so the base stays in the list
    // and can be selected again.
    return chosen == nullptr || chosen->item == nullptr || &item == chosen->item || chosen->item->CanCombine(&item);
  });
}

bool CombineEntryLess(const IItemImpl* a, const IItemImpl* b) {
  if (a == nullptr || b == nullptr) return false;
  const bool aWorn = a->HasFlags(ItemStateFlags::Equipped);
  const bool bWorn = b->HasFlags(ItemStateFlags::Equipped);
  if (aWorn != bWorn) return aWorn;
  if (aWorn && a->IsEquipment() && b->IsEquipment()) return a->GetEquipSlot() < b->GetEquipSlot();
  if (a->category_ < 0 || b->category_ < 0) return false;
  if (a->category_ != b->category_) return a->category_ < b->category_;
  const bool aUnknown = a->IsUnidentified();
  const bool bUnknown = b->IsUnidentified();
  if (aUnknown != bUnknown) return !aUnknown;
  // Sort order is compared just for identified items; two unidentified ones fall through to the
  // name they show.
  if (!aUnknown && a->GetSortOrder() != b->GetSortOrder()) return a->GetSortOrder() < b->GetSortOrder();
  return std::strcmp(a->GetNameText(), b->GetNameText()) < 0;
}

std::vector<const CombineItem*> SortCombineCandidates(const CombineSet& set) {
  // The distinct items in order of first appearance; the units of a stack
  // mostly follow one another, so the last item is tried before the table.
  std::vector<IItemImpl*> items;
  std::vector<uint32_t> itemOf(set.size());
  std::unordered_map<const IItemImpl*, uint32_t> indexOf;
  for (size_t i = 0; i < set.size(); ++i) {
    IItemImpl* item = set[i].item;
    if (i > 0 && set[i - 1].item == item) {
      itemOf[i] = itemOf[i - 1];
      continue;
    }
    const auto [it, added] = indexOf.try_emplace(item, static_cast<uint32_t>(items.size()));
    if (added) items.push_back(item);
    itemOf[i] = it->second;
  }
  // Ranks: items that compare equal share one, so their units keep the
  // gathering order among themselves as a stable sort of the units would.
  std::vector<uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&items](uint32_t x, uint32_t y) { return CombineEntryLess(items[x], items[y]); });
  std::vector<uint32_t> rank(items.size(), 0);
  uint32_t current = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    // Neighbours in the sorted order are either less or equal, so a new rank starts exactly where
    // the comparison says less.
    if (k > 0 && CombineEntryLess(items[order[k - 1]], items[order[k]])) ++current;
    rank[order[k]] = current;
  }
  // A counting sort of the units by rank keeps their order within a rank.
  std::vector<size_t> start(static_cast<size_t>(current) + 2, 0);
  // Counts go one slot above their rank, so the running sum turns start[r] into the first output
  // position of rank r. Ranks 1, 0, 1 give 0, 1, 3: the units land in positions 1, 0 and 2.
  for (size_t i = 0; i < set.size(); ++i) ++start[rank[itemOf[i]] + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<const CombineItem*> sorted(set.size());
  for (size_t i = 0; i < set.size(); ++i) sorted[start[rank[itemOf[i]]]++] = &set[i];
  return sorted;
}

int32_t CombineCategoryToTab(int32_t category) {
  switch (static_cast<eItemCategory>(category)) {
    case eItemCategory::Weapon: return 1;
    case eItemCategory::Shield: return 2;
    case eItemCategory::Amulet: return 3;
    case eItemCategory::Tag: return 4;
    default: return 0;
  }
}

int32_t CombinePrice(const RouteDesc* route, const CombineItem* base, const CombineItem* cursor) {
  if (base == nullptr || cursor == nullptr || base->item == nullptr || cursor->item == nullptr) return 0;
  if (base->SameUnit(*cursor)) return 0;
  const int32_t cost = route != nullptr ? route->combineCost : kCombineDefaultCost;
  const int32_t tagCost = route != nullptr ? route->tagCombineCost : kCombineDefaultTagCost;
  if (!cursor->item->IsCategory(eItemCategory::Tag)) return cost;
  // With the default tag cost of 25, a tag of the base's type costs (25 + 1) / 2 = 13.
  return cursor->item->type_ == base->item->type_ ? (tagCost + 1) / 2 : tagCost;
}

}  // namespace Orrin::UI
