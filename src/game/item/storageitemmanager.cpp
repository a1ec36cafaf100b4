/*
 * Keeps items outside the run in two linked structures: items_ owns the objects, including what
 * lies inside stored bags, and entries_ lists the top-level ones with a stack count. Store and
 * AdoptContents move ownership from the run's manager into items_, TakeOut and ReleaseContents
 * move it back, and the copying paths build new objects here instead. Entry pointers handed out
 * point into a vector, so they hold only until entries are next added, erased or sorted. Load
 * reads the objects, rebuilds the entries from their ids and then repairs whatever does not fit
 * together.
 */
#include "game/item/storageitemmanager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemcontainer.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "vx/system/logging.h"

namespace {

// Slots are null before CreateStorageItemManagers and after DestroyStorageItemManagers, so whoever
// asks GetAt or GetCurrent has to expect null.
std::array<StorageItemManager*, StorageItemManager::kStorageCount> gStorageItemManagers{};

constexpr int kOtherCategory = static_cast<int>(eItemCategory::Other);
// Other types the scripts may not add: money, endowed money, the mimic item.
constexpr int kStorageMoneyType = 1;
constexpr int kStorageEndowedMoneyType = 2;
// A type argument with this bit set stands for any type.
constexpr int kStorageAnyTypeBit = 0x8000;
// Saves before this version left stored items out of the dictionary.
constexpr uint32_t kStorageDictionaryVersion = 3;
// Bags nest only a few deep; a longer holder chain is a damaged loop.
constexpr size_t kStorageHolderChainLimit = 64;

bool StorageTypeMatches(const IItemImpl& item, int category, int type) {
  // The category must match exactly even when the type is open. A type of -1 has the bit set too,
  // so it also stands for any type.
  return item.category_ == category && ((type & kStorageAnyTypeBit) != 0 || item.type_ == type);
}

bool IsMimicItem(const IItemImpl& item) { return item.IsCategory(eItemCategory::Other) && item.type_ == kMimicItemType; }

// A disguised item that is not the mimic item itself.
bool IsDisguisedMimic(const IItemImpl& item) { return item.IsDisguised() && !IsMimicItem(item); }

void Unfreeze(IItemImpl& item) { item.flags_ &= static_cast<uint16_t>(~ItemStateFlags::Frozen); }

// Whether an entry's item stacks with `item`: the same object or an equal one.
bool StacksWith(const IItemImpl& entryItem, const IItemImpl& item) {
  // Two entries can name one object, in a loaded record for instance; the address test lets those
  // stack without a field comparison.
  return &entryItem == &item || entryItem.IsSameItem(item);
}

// Where a chain of stored containers ends: the item itself, or the first
// holder out of a stored container. Null when the chain breaks (a content
// without its bag) or runs past `limit` steps (a loop in a damaged record).
const IItemImpl* OutermostStoredHolder(const IItemImpl* item, size_t limit) {
  // For an item in bag A inside bag B, with B stored directly, the walk goes item, A, B and stops
  // at B, whose location is Storage. The cast relies on StoredContainer meaning that holder_ is
  // the containing item.
  const IItemImpl* outer = item;
  for (size_t steps = 0; outer && outer->location_ == eItemLocation::StoredContainer; ++steps) {
    if (steps > limit) return nullptr;
    outer = static_cast<const IItemImpl*>(outer->holder_);
  }
  return outer;
}

// The stacking rule of every entry: of `count` equal items the entry takes
// what fits under the most a stack holds; its count grows by that, which is
// answered.
uint32_t StackOnto(StorageEntry& entry, uint32_t count) {
  // The comparison comes before the subtraction because a count can exceed the limit after Load,
  // and the unsigned difference would wrap to a huge room. An entry two short of kMaxStack that is
  // offered 5 takes 2 and answers 2; the caller still has 3 to place.
  const uint32_t room = entry.count < StorageItemManager::kMaxStack ? StorageItemManager::kMaxStack - entry.count : 0;
  const uint32_t taken = std::min(count, room);
  entry.count += taken;
  return taken;
}

bool HoldsItems(IItemImpl* item) {
  const IItemContainer* container = AsItemContainer(item);
  return container && container->GetCount() > 0;
}

// The stacking index: equal items agree on every field the base comparison
// looks at, so only entries of the same key need IsSameItem.
struct StorageStackKey {
  // A field belongs here only if IsSameItem demands that it be equal; otherwise equal items would
  // land under different keys and not find each other. Sharing a key proves nothing by itself: the
  // orbs are compared by number here, not by what they are.
  int8_t category;
  int16_t type;
  uint16_t flags;
  int16_t mimicKind;
  int16_t mimicParam;
  size_t orbs;
  auto operator<=>(const StorageStackKey&) const = default;
};

StorageStackKey StackKeyOf(const IItemImpl& item) {
  return {item.category_, item.type_, item.flags_, item.mimicKind_, item.mimicParam_, item.GetOrbs().size()};
}

using StorageStackIndex = std::map<StorageStackKey, std::vector<size_t>>;

}  // namespace

StorageItemManager::StorageItemManager(int index) : index_(index) {}

StorageItemManager::~StorageItemManager() { Clear(); }

// As unsigned, a negative index becomes a very large one, so the single comparison rejects both
// ends of the range.
StorageItemManager* StorageItemManager::GetAt(int index) {
  if (static_cast<unsigned>(index) >= static_cast<unsigned>(kStorageCount)) return nullptr;
  return gStorageItemManagers[static_cast<size_t>(index)];
}

StorageItemManager* StorageItemManager::GetCurrent() {
  const GameData* game = ItemServices::getInstance().gameData;
  // Without a game record, storage 0 counts as the current one.
  return GetAt(game ? game->StorageIndex() : 0);
}

StorageItemManager* StorageItemManager::HolderOf(const IItemImpl& item) {
  // No particular storage is known yet, so the fixed chain limit stands in for the item count that
  // Store uses. Contents of stored bags answer the storage of their outermost bag; items kept
  // elsewhere answer null.
  const IItemImpl* outer = OutermostStoredHolder(&item, kStorageHolderChainLimit);
  if (!outer || outer->location_ != eItemLocation::Storage) return nullptr;
  return static_cast<StorageItemManager*>(outer->holder_);
}

// ---- Making and deleting ----

void StorageItemManager::Clear() {
  // Entries are plain pointers to objects that items_ owns, so they go before the objects do.
  entries_.clear();
  // Holders are cleared first: a stored bag's destructor must not reach into
  // contents the list deletes on its own.
  for (size_t i = 0; i < items_.Size(); ++i) items_.At(i)->ClearHolder();
  items_.DeleteAll();
}

// The new object is owned by items_ but has neither entry nor holder. The caller must place it or
// pass it to DeleteOwned, or it stays in the list without a place. If Init fails, the object is
// freed before it is listed.
IItemImpl* StorageItemManager::CreateItem(int category, int type) {
  std::unique_ptr<IItemImpl> item = CreateItemImpl(category, type);
  if (!item || !item->Init(category, type)) return nullptr;
  return items_.Append(std::move(item));
}

// Unlinking moves ownership into a local, so the item stays alive while its contents are removed
// and is freed on return. Contents go through RemoveItem, which comes back here, so nested bags
// empty themselves the same way. The item's own entry is not touched: callers erase it first. An
// item this storage does not own is left alone.
void StorageItemManager::DeleteOwned(IItemImpl* item) {
  if (!item) return;
  std::unique_ptr<IItemImpl> owned = items_.Unlink(item);
  if (!owned) return;
  if (IItemContainer* container = AsItemContainer(item)) {
    // Last first; each removal takes the content out of the container.
    for (int n = container->GetCount(); n > 0; --n) {
      IItemImpl* content = container->GetLastItem();
      RemoveItem(content);
      // A content this storage does not own is only let go of.
      if (container->GetCount() == n) container->RemoveAt(n - 1);
    }
  }
  owned->Detach();
}

// ---- Adding ----

StorageEntry* StorageItemManager::AppendEntry(IItemImpl* item, uint32_t count) {
  // Checks neither capacity nor ownership; callers have done so, and Load adds entries without a
  // capacity check. The push may move the vector, which ends the life of entry pointers obtained
  // earlier.
  entries_.push_back({item, count});
  item->SetHolder(eItemLocation::Storage, this);
  return &entries_.back();
}

// Adds one plain item of a kind: an existing stack grows if possible, otherwise an object is made.
// Null means that the kind may not be stored, that the storage is full or that the object could
// not be made.
StorageEntry* StorageItemManager::AddNew(int category, int type) {
  const bool storable = category == static_cast<int>(eItemCategory::Food) ||
                        category == static_cast<int>(eItemCategory::Drug) ||
                        category == static_cast<int>(eItemCategory::Card) ||
                        category >= static_cast<int>(eItemCategory::Orb);
  if (!storable) return nullptr;
  if (category == kOtherCategory &&
      (type == kStorageMoneyType || type == kStorageEndowedMoneyType || type == kMimicItemType)) {
    return nullptr;
  }
  constexpr uint16_t kUnstackable = ItemStateFlags::Cursed | ItemStateFlags::Blessed | ItemStateFlags::Frozen;
  // The new item is plain, so it must not be counted into a cursed, blessed, frozen or disguised
  // entry, whose object would stand for it. StackOnto answers 0 for a full stack, and the search
  // then goes on to the next one.
  for (StorageEntry& entry : entries_) {
    const IItemImpl& item = *entry.item;
    if (item.category_ == category && item.type_ == type && !item.HasFlags(kUnstackable) && !IsDisguisedMimic(item) &&
        StackOnto(entry, 1) == 1) {
      return &entry;
    }
  }
  // Asked only after the stack search, because a full storage can still raise an existing count.
  if (IsFull()) return nullptr;
  IItemImpl* item = CreateItem(category, type);
  if (!item) return nullptr;
  StorageEntry* entry = AppendEntry(item, 1);
  item->RegisterInDictionary();
  return entry;
}

// Not a pure lookup: the entry returned has already been raised by one, so the caller must not add
// the item again. The exception is an entry that holds this very object, which comes back
// unchanged.
StorageEntry* StorageItemManager::FindStackFor(const IItemImpl& item) {
  for (StorageEntry& entry : entries_) {
    if (entry.item == &item) return &entry;
    if (entry.count < kMaxStack && entry.item->IsSameItem(item) && StackOnto(entry, 1) == 1) return &entry;
  }
  return nullptr;
}

// Answers in advance whether Store would find a place, without changing a count. A full storage
// still has room when an equal entry is below kMaxStack.
bool StorageItemManager::HasRoomFor(const IItemImpl& item) const {
  if (!IsFull()) return true;
  // Store puts the item through RevealMimic before looking for a stack, so a comparison with the
  // item as it stands now would say nothing about the outcome.
  if (item.IsDisguised()) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&item](const StorageEntry& entry) {
    return entry.item == &item || (entry.count < kMaxStack && entry.item->IsSameItem(item));
  });
}

// Takes the item over from the run. Afterwards the caller must work with the returned entry, not
// with its own pointer: the item may have been replaced, merged into a stack and deleted, or
// deleted because the storage is full. Null therefore does not mean that the item still exists.
StorageEntry* StorageItemManager::Store(IItemImpl* item) {
  if (!item) return nullptr;
  switch (item->location_) {
    case eItemLocation::Storage:
      // An item already kept in another storage is not moved: it has no entry here, so the answer
      // is null.
      return FindEntryOf(item);
    case eItemLocation::StoredContainer: {
      const IItemImpl* outer = OutermostStoredHolder(item, items_.Size());
      return outer && outer->location_ == eItemLocation::Storage ? FindEntryOf(outer) : nullptr;
    }
    case eItemLocation::Held:
      if (item->holder_ == this) return nullptr;
      break;
    default:
      break;
  }
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  // Ownership is taken from the run further down, so an item the run does not own is turned away
  // here, before anything about it is changed.
  if (!run || !run->Owns(item)) {
    VX_LOG_WARNING << "Storage " << index_ << ": item " << item->category_ << "/" << item->type_
                   << " belongs to no run; it is not stored";
    return nullptr;
  }
  // RevealMimic may answer another object, hence the reassignment. Revealing and thawing come
  // before the stack search because the disguise and the flags take part in the comparison; a
  // frozen item would otherwise miss its unfrozen equals.
  item = RevealMimic(item);
  item->Unequip();
  Unfreeze(*item);
  if (StorageEntry* entry = FindStackFor(*item)) {
    // The stack's count now stands for this item, so its object is surplus and goes back to the
    // run to be deleted.
    if (entry->item != item) run->DeleteItem(item, false);
    return entry;
  }
  if (IsFull()) {
    VX_LOG_WARNING << "Storage " << index_ << " is full: the item " << item->category_ << "/" << item->type_
                   << " sent to it is lost";
    run->DeleteItem(item, false);
    return nullptr;
  }
  // The item leaves its old holder while the run still owns it, then changes owner, and only then
  // gets its entry. The object itself does not move, so the raw pointer stays good throughout.
  item->Detach();
  std::unique_ptr<IItemImpl> owned = run->ReleaseItem(item);
  items_.Append(std::move(owned));
  StorageEntry* entry = AppendEntry(item, 1);
  item->Identify();
  // Contents are added to items_ and not to entries_, so the entry pointer taken above stays
  // valid.
  AdoptContents(item);
  item->RegisterInDictionary();
  return entry;
}

// The contents stay in their bag; what changes is their owner and their recorded holder. They get
// no entry of their own, so the counting methods do not see them. The call on each content carries
// this on into nested bags.
void StorageItemManager::AdoptContents(IItemImpl* container) {
  IItemContainer* bag = container && container->IsCategory(eItemCategory::Sukima) ? AsItemContainer(container) : nullptr;
  if (!bag) return;
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  for (int i = 0; i < bag->GetCount(); ++i) {
    IItemImpl* content = bag->GetAt(i);
    if (!content) continue;
    if (std::unique_ptr<IItemImpl> owned = run ? run->ReleaseItem(content) : nullptr) items_.Append(std::move(owned));
    content->SetHolder(eItemLocation::StoredContainer, container);
    content->Identify();
    Unfreeze(*content);
    AdoptContents(content);
  }
}

// Stores an equal item and leaves the source where it is. An existing stack is raised first, so an
// object is copied only when no entry can stand for it.
StorageEntry* StorageItemManager::StoreCopy(const IItemImpl* item) {
  if (!item) return nullptr;
  if (IsDisguisedMimic(*item)) {
    const auto& createItem = ItemServices::getInstance().createItem;
    IItemImpl* mimic = createItem ? createItem(kOtherCategory, kMimicItemType) : nullptr;
    if (!mimic) return nullptr;
    mimic->SetMimicInfo(item->mimicKind_, item->mimicParam_);
    // The new mimic takes the normal way in, so Store's rules apply: the run must own it, and if
    // the storage is full it is deleted there rather than left over.
    return Store(mimic);
  }
  if (StorageEntry* entry = FindStackFor(*item)) return entry;
  if (IsFull()) return nullptr;
  IItemImpl* copy = MakeStoredCopy(*item);
  if (!copy) return nullptr;
  StorageEntry* entry = AppendEntry(copy, 1);
  copy->RegisterInDictionary();
  return entry;
}

// The result is owned by items_ and marked as stored but has no entry yet; the caller must append
// one. A failed copy is deleted again, so null leaves nothing behind.
IItemImpl* StorageItemManager::MakeStoredCopy(const IItemImpl& source) {
  IItemImpl* copy = CreateItem(source.category_, source.type_);
  if (!copy) return nullptr;
  if (!copy->CopyFrom(source)) {
    VX_LOG_WARNING << "Storage " << index_ << ": item " << source.category_ << "/" << source.type_
                   << " could not be copied";
    DeleteOwned(copy);
    return nullptr;
  }
  // The place is set before Identify, in the same order as Store and Load.
  copy->SetHolder(eItemLocation::Storage, this);
  copy->Identify();
  Unfreeze(*copy);
  CopyContents(copy, &source);
  return copy;
}

// Fills a copied bag with copies of what the source holds, calling itself for bags inside bags. A
// content that cannot be made or inserted is skipped and the others still follow. The const_cast
// only satisfies AsItemContainer; the source is merely read.
void StorageItemManager::CopyContents(IItemImpl* copy, const IItemImpl* source) {
  CSukimaImpl* to = AsSukima(copy);
  const IItemContainer* from = source && source->IsCategory(eItemCategory::Sukima)
                                   ? AsItemContainer(const_cast<IItemImpl*>(source))
                                   : nullptr;
  if (!to || !from) return;
  for (int i = 0; i < from->GetCount(); ++i) {
    const IItemImpl* inner = from->GetAt(i);
    if (!inner) continue;
    IItemImpl* made = CreateItem(inner->category_, inner->type_);
    if (!made) continue;
    if (!to->Insert(made)) {
      // A refused copy is already in items_, so it must be deleted or it would remain there
      // without a place.
      DeleteOwned(made);
      continue;
    }
    made->CopyFrom(*inner);
    // Set after Insert, so that the stored location is the one that remains.
    made->SetHolder(eItemLocation::StoredContainer, copy);
    made->Identify();
    Unfreeze(*made);
    CopyContents(made, inner);
  }
}

// Moves the other storage's stock over by copying, then empties the other one. Counts above
// kMaxStack and entries that find no free place are not kept: they go with the other storage's
// Clear.
void StorageItemManager::MergeFrom(StorageItemManager& other) {
  // Merging with itself would end in Clear and delete the whole stock.
  if (&other == this) return;
  // Equal items share category and type: the search looks only at entries of
  // the same pair, in entry order.
  StorageStackIndex byKey;
  // Positions are kept rather than pointers, because AppendEntry below can move the vector.
  for (size_t i = 0; i < entries_.size(); ++i) byKey[StackKeyOf(*entries_[i].item)].push_back(i);
  for (const StorageEntry& theirs : other.entries_) {
    std::vector<size_t>& same = byKey[StackKeyOf(*theirs.item)];
    const auto match = std::find_if(same.begin(), same.end(),
                                    [&](size_t i) { return entries_[i].item->IsSameItem(*theirs.item); });
    if (match != same.end()) {
      StorageEntry& ours = entries_[*match];
      // Added in 64 bits so that the sum cannot wrap before it is capped.
      ours.count = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{ours.count} + theirs.count, kMaxStack));
      continue;
    }
    if (IsFull()) continue;
    IItemImpl* copy = MakeStoredCopy(*theirs.item);
    if (!copy) continue;
    AppendEntry(copy, theirs.count);
    copy->RegisterInDictionary();
    // Indexed at once, so a later equal entry of the other storage joins this one instead of
    // taking a second place.
    same.push_back(entries_.size() - 1);
  }
  other.Clear();
}

// ---- Taking out and removing ----

IItemImpl* StorageItemManager::TakeOut(IItemImpl* item) {
  // Hands one item back to the run. The caller must use the returned pointer: from a stack of 3 it
  // is a new run copy, with 2 left behind and the stored object still here; from a stack of 1 it
  // is the object itself, whose entry is gone. An item that is not stored comes back as it was.
  if (!item) return nullptr;
  CDungeonItemManager* run = nullptr;
  switch (item->location_) {
    case eItemLocation::Storage: {
      const auto it = std::find_if(entries_.begin(), entries_.end(), [item](const StorageEntry& e) { return e.item == item; });
      if (it == entries_.end()) return item;
      run = CDungeonItemManager::GetInstance();
      if (it->count > 1) {
        IItemImpl* copy = run->CreateCopy(item);
        // The count falls only once the copy exists; a failed copy answers null and leaves the
        // stack whole.
        if (copy) --it->count;
        return copy;
      }
      entries_.erase(it);
      break;
    }
    case eItemLocation::StoredContainer:
      // A content has no entry, so ownership is checked in the item list; one that belongs to
      // another storage is handed back untouched.
      if (!Lists(item)) return item;
      run = CDungeonItemManager::GetInstance();
      break;
    case eItemLocation::Held:
      return item->holder_ == this ? nullptr : item;
    default:
      return item;
  }
  item->Detach();
  if (std::unique_ptr<IItemImpl> owned = items_.Unlink(item)) run->AdoptItem(std::move(owned));
  // The bag has changed owner but its contents have not, so they must follow or a run bag would
  // hold items owned by the storage.
  ReleaseContents(item);
  return item;
}

// The reverse of AdoptContents: contents stay in the bag while owner and holder change to the
// run's, down through nested bags.
void StorageItemManager::ReleaseContents(IItemImpl* container) {
  IItemContainer* bag = container && container->IsCategory(eItemCategory::Sukima) ? AsItemContainer(container) : nullptr;
  if (!bag) return;
  CDungeonItemManager* run = CDungeonItemManager::GetInstance();
  for (int i = 0; i < bag->GetCount(); ++i) {
    IItemImpl* content = bag->GetAt(i);
    if (!content) continue;
    if (std::unique_ptr<IItemImpl> owned = items_.Unlink(content)) run->AdoptItem(std::move(owned));
    content->SetContainerHolder(container);
    ReleaseContents(content);
  }
}

// Compares addresses over all owned objects, so it also finds the contents of stored bags, which
// FindEntryOf does not.
bool StorageItemManager::Lists(const IItemImpl* item) const {
  for (size_t i = 0; i < items_.Size(); ++i) {
    if (items_.At(i) == item) return true;
  }
  return false;
}

// Looks for this very object; FindEntry is the one that accepts an equal item.
StorageEntry* StorageItemManager::FindEntryOf(const IItemImpl* item) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [item](const StorageEntry& e) { return e.item == item; });
  return it == entries_.end() ? nullptr : &*it;
}

// Removes one unit. While the count is above 1 the object stays, since it still stands for the
// rest. An item without an entry, such as a bag's content, goes straight to DeleteOwned.
void StorageItemManager::RemoveItem(IItemImpl* item) {
  if (!item) return;
  const auto it = std::find_if(entries_.begin(), entries_.end(), [item](const StorageEntry& e) { return e.item == item; });
  if (it != entries_.end()) {
    if (it->count > 1) {
      --it->count;
      return;
    }
    entries_.erase(it);
  }
  DeleteOwned(item);
}

// Takes n units from the matching entries in order. With stacks of 3 and 5 and n = 4, the first
// entry is erased, 1 is left over, and the second drops to 4. If there are fewer than n, what
// exists is removed without a report.
void StorageItemManager::RemoveCount(int category, int type, int n) {
  if (category < 0) return;
  int64_t left = n;
  for (size_t i = 0; i < entries_.size();) {
    StorageEntry& entry = entries_[i];
    if (entry.item->category_ != category || entry.item->type_ != type) {
      ++i;
      continue;
    }
    if (left < int64_t{entry.count}) {
      entry.count -= static_cast<uint32_t>(left);
      return;
    }
    left -= entry.count;
    // The pointer is saved before the erase, after which the reference would name the following
    // entry. The index is not advanced, because that entry has moved into this position.
    IItemImpl* item = entry.item;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    DeleteOwned(item);
    if (left == 0) return;
  }
}

// Removes the whole stack whatever its count. The range check turns away pointers from outside the
// list; within it, the pointer must have been obtained since the entries last changed, or it names
// a different entry.
void StorageItemManager::RemoveEntry(StorageEntry* entry) {
  if (!entry || entry < entries_.data() || entry >= entries_.data() + entries_.size()) return;
  IItemImpl* item = entry->item;
  entries_.erase(entries_.begin() + (entry - entries_.data()));
  DeleteOwned(item);
}

// ---- Sorting ----

bool CompareStorageEntry(const StorageEntry& a, const StorageEntry& b) {
  const IItemImpl& x = *a.item;
  const IItemImpl& y = *b.item;
  if (x.category_ < 0 || y.category_ < 0) return false;
  if (x.category_ != y.category_) return x.category_ < y.category_;
  // The name is compared only when category and sort order are both equal. Entries equal in all
  // three keep their present order, because the sort is stable.
  const unsigned xOrder = x.GetSortOrder();
  const unsigned yOrder = y.GetSortOrder();
  if (xOrder != yOrder) return xOrder < yOrder;
  return std::strcmp(x.GetNameText(), y.GetNameText()) < 0;
}

void StorageItemManager::SortAndStack() {
  std::stable_sort(entries_.begin(), entries_.end(), CompareStorageEntry);
  // Each entry pours into the earlier kept ones it stacks with, in order;
  // only those of its key can take it. An item shared by several entries
  // goes with the last of them.
  std::map<const IItemImpl*, size_t> holders;
  // Counts how many entries name each object. If two entries share one and the second pours into
  // the first, its number falls from 2 to 1 and the object survives.
  for (const StorageEntry& entry : entries_) ++holders[entry.item];
  std::vector<StorageEntry> kept;
  kept.reserve(entries_.size());
  StorageStackIndex byKey;
  for (StorageEntry& later : entries_) {
    std::vector<size_t>& same = byKey[StackKeyOf(*later.item)];
    for (size_t q : same) {
      if (later.count == 0) break;
      StorageEntry& earlier = kept[q];
      // A bag with something inside takes on no further count, as its one set of contents would
      // then stand for several bags.
      if (!StacksWith(*earlier.item, *later.item) || HoldsItems(earlier.item)) continue;
      // A kept entry one short of the limit takes 1 of 4; the other 3 go on to the next match or
      // become an entry of their own.
      later.count -= StackOnto(earlier, later.count);
    }
    if (later.count > 0) {
      same.push_back(kept.size());
      kept.push_back(later);
      continue;
    }
    if (--holders[later.item] == 0) DeleteOwned(later.item);
  }
  entries_ = std::move(kept);
}

// ---- Queries ----

StorageEntry* StorageItemManager::GetEntry(int n, int category) {
  // n counts from 0 within the category, or over the whole list when the category is negative.
  // With entries of categories 3, 5, 3, asking for n = 1 in category 3 gives the third entry. The
  // size check serves both cases, since a category cannot have more entries than the list.
  if (n < 0 || static_cast<size_t>(n) >= entries_.size()) return nullptr;
  if (category < 0) return &entries_[static_cast<size_t>(n)];
  int seen = 0;
  for (StorageEntry& entry : entries_) {
    if (entry.item->category_ != category) continue;
    if (seen++ == n) return &entry;
  }
  return nullptr;
}

// Unlike FindStackFor, this leaves the count alone and also returns a full stack.
StorageEntry* StorageItemManager::FindEntry(const IItemImpl* item) {
  if (!item) return nullptr;
  for (StorageEntry& entry : entries_) {
    if (StacksWith(*entry.item, *item)) return &entry;
  }
  return nullptr;
}

bool StorageItemManager::CollectEntries(std::vector<StorageEntry*>& out, uint32_t categoryMask) {
  out.clear();
  for (StorageEntry& entry : entries_) {
    // The remainder keeps the shift below 32, where it is defined. Categories 32 apart share a
    // bit: 33 uses bit 1, and -1 uses bit 31.
    const uint32_t bit = 1u << (static_cast<uint32_t>(static_cast<int32_t>(entry.item->category_)) % 32u);
    if ((categoryMask & bit) != 0) out.push_back(&entry);
  }
  return !out.empty();
}

// Counts stacks, not units: matching entries of 3 and 5 give 2 here and 8 from CountItems. A
// negative category means the whole list here, but gives 0 there.
int StorageItemManager::CountEntries(int category, int type) const {
  if (category < 0) return static_cast<int>(entries_.size());
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const StorageEntry& entry) {
    return StorageTypeMatches(*entry.item, category, type);
  }));
}

unsigned StorageItemManager::CountItems(int category, int type) const {
  if (category < 0) return 0;
  unsigned total = 0;
  for (const StorageEntry& entry : entries_) {
    if (StorageTypeMatches(*entry.item, category, type)) total += entry.count;
  }
  return total;
}

// Walks the owned objects instead of the entries, which is how it can see into bags. The type must
// match exactly; the any-type bit has no meaning here.
bool StorageItemManager::HasItemOfType(int category, int type, bool includeContents) const {
  for (size_t i = 0; i < items_.Size(); ++i) {
    const IItemImpl& item = *items_.At(i);
    if (item.category_ != category || item.type_ != type) continue;
    if (item.location_ == eItemLocation::StoredContainer && !includeContents) continue;
    return true;
  }
  return false;
}

// ---- Saving and loading ----

void StorageItemManager::Save(BinaryWriter& writer) {
  // Entries refer to their items by id, and Load looks these up among the items already read, so
  // the items must be written first.
  items_.Save(writer);
  // The entries' blob array, each written in place.
  writer.WriteU32(static_cast<uint32_t>(entries_.size()));
  for (const StorageEntry& entry : entries_) {
    const size_t blob = writer.BeginBlob();
    writer.WriteI32(entry.item->id_);
    writer.WriteU32(entry.count);
    writer.EndBlob(blob);
  }
}

bool StorageItemManager::Load(BinaryReader& reader) {
  // Replaces the present stock. False means that at least one entry was skipped; the remaining
  // ones are loaded all the same.
  Clear();
  items_.Load(reader);
  // Ids are saved positions, so a table finds them without a search.
  std::vector<IItemImpl*> byId;
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* item = items_.At(i);
    const auto id = static_cast<size_t>(item->id_);
    if (byId.size() <= id) byId.resize(id + 1, nullptr);
    byId[id] = item;
  }
  const auto find = [&byId](int32_t id) -> IItemImpl* {
    return id >= 0 && static_cast<size_t>(id) < byId.size() ? byId[static_cast<size_t>(id)] : nullptr;
  };
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* item = items_.At(i);
    if (CSukimaImpl* bag = AsSukima(item)) {
      // Contents are marked as such before the entries are read. An item that also has an entry is
      // then marked Storage by AppendEntry, and RepairLoaded settles the conflict.
      bag->ResolveReferencesIn(find);
      for (IItemImpl* content : bag->Contents()) content->SetHolder(eItemLocation::StoredContainer, bag);
    } else {
      item->ResolveReferences();
    }
  }

  bool whole = true;
  std::vector<BinaryReader> blobs;
  reader.ReadBlobArray(blobs);
  StorageStackIndex byKey;
  const bool registers = reader.Version() < kStorageDictionaryVersion;
  for (size_t n = 0; n < blobs.size(); ++n) {
    const int32_t id = blobs[n].ReadI32();
    uint32_t count = blobs[n].ReadU32();
    IItemImpl* item = find(id);
    if (count == 0 || !item) {
      VX_LOG_WARNING << "Storage " << index_ << ": entry " << n << " (item id " << id << ", count " << count
                     << ") names no item; it is skipped";
      whole = false;
      continue;
    }
    // Done before the key is built, because the disguise is part of it and the item would
    // otherwise be filed under a key it no longer has.
    if (IsDisguisedMimic(*item)) item->ClearMimicInfo();
    std::vector<size_t>& same = byKey[StackKeyOf(*item)];
    StorageEntry* own = nullptr;
    for (const size_t i : same) {
      StorageEntry& entry = entries_[i];
      if (entry.item == item) own = &entry;
      if (!StacksWith(*entry.item, *item)) continue;
      count -= StackOnto(entry, count);
      if (count == 0) break;
    }
    if (count == 0) continue;
    // If one item is listed twice, with kMaxStack and then 5, the full entry takes nothing by
    // stacking and the 5 are added here, past the limit.
    if (own) {
      // The item already stands for an entry: the rest joins it rather than
      // making a second entry of the same object (saturating: a wrapped sum
      // could leave an entry of none).
      own->count = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{own->count} + count, UINT32_MAX));
      continue;
    }
    AppendEntry(item, count);
    same.push_back(entries_.size() - 1);
    if (registers) item->RegisterInDictionary();
  }
  // Must follow the entries, since AppendEntry is what gives top-level items their place; run
  // earlier, the repair would delete them as unplaced.
  RepairLoaded();
  // Identified once placed: a stored item leaves the run's tables alone.
  for (size_t i = 0; i < items_.Size(); ++i) items_.At(i)->Identify();
  return whole;
}

void StorageItemManager::RepairLoaded() {
  // A genuine chain of bags cannot be longer than the number of items, so a longer one is a loop.
  const size_t limit = items_.Size();
  const auto isPlaced = [](const IItemImpl& item) {
    // Relies on the order of the enumeration: the places an item can have must lie between Floor
    // and Held.
    return item.location_ >= eItemLocation::Floor && item.location_ <= eItemLocation::Held;
  };
  // Contents whose outermost container is placed nowhere come out of it.
  std::vector<IItemImpl*> loose;
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* item = items_.At(i);
    if (item->location_ != eItemLocation::StoredContainer) continue;
    const IItemImpl* outer = OutermostStoredHolder(item, limit);
    // Collected first and released afterwards, because taking an item out changes the holder
    // chains this loop is still following.
    if (!outer || !isPlaced(*outer)) loose.push_back(item);
  }
  for (IItemImpl* item : loose) {
    IItemContainer* bag = item->holder_ ? AsItemContainer(static_cast<IItemImpl*>(item->holder_)) : nullptr;
    const int index = bag ? bag->IndexOf(item) : -1;
    if (index >= 0) {
      bag->RemoveAt(index);
    } else {
      item->ClearHolder();
    }
  }
  // A container lets go of what is not inside it; a content with an entry of
  // its own stays a plain stored item.
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* item = items_.At(i);
    IItemContainer* bag = item->IsCategory(eItemCategory::Sukima) ? AsItemContainer(item) : nullptr;
    if (!bag) continue;
    // Runs backwards so that a removal does not shift the contents still to be looked at.
    for (int n = bag->GetCount() - 1; n >= 0; --n) {
      IItemImpl* content = bag->GetAt(n);
      if (!content || (content->location_ == eItemLocation::StoredContainer && content->holder_ == item)) continue;
      bag->RemoveAt(n);
      // Marked as stored again after the removal, as its entry still needs it and the pass below
      // deletes whatever has no place.
      if (FindEntryOf(content)) content->SetHolder(eItemLocation::Storage, this);
    }
  }
  // The unlinked items stay alive until the function returns, so their holders are cleared before
  // the first of them is destroyed.
  std::vector<std::unique_ptr<IItemImpl>> doomed = items_.UnlinkIf([&](const IItemImpl& item) { return !isPlaced(item); });
  for (auto& item : doomed) {
    VX_LOG_WARNING << "Storage " << index_ << ": item " << int{item->category_} << "/" << item->type_
                   << " has no place; it is deleted";
    item->ClearHolder();
  }
}

// ---- The six storages ----

void CreateStorageItemManagers() {
  for (int i = 0; i < StorageItemManager::kStorageCount; ++i) {
    StorageItemManager*& storage = gStorageItemManagers[static_cast<size_t>(i)];
    // An existing storage is kept with its stock, so a second call fills only empty slots.
    if (!storage) storage = new StorageItemManager(i);
  }
}

void DestroyStorageItemManagers() {
  for (StorageItemManager*& storage : gStorageItemManagers) {
    delete storage;
    // An emptied slot makes GetAt answer null and lets a later creation fill it again.
    storage = nullptr;
  }
}

// The caller gives the item up: it may be stored, merged into a stack or deleted. Without a
// storage the run's manager deletes it, and with neither it is only logged.
void StoreInCurrentStorage(IItemImpl* item) {
  if (!item) return;
  if (StorageItemManager* storage = StorageItemManager::GetCurrent()) {
    storage->Store(item);
  } else if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) {
    VX_LOG_WARNING << "There is no item storage; the item " << int{item->category_} << "/" << item->type_
                   << " sent to it is dropped";
    items->DeleteItem(item, false);
  } else {
    VX_LOG_ERROR << "There is neither an item storage nor a run item manager; the item " << int{item->category_}
                 << "/" << item->type_ << " sent to the storage is left where it was";
  }
}

void StoreRescuedCopy(const IItemImpl& item) {
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  // Without a storage nothing happens and nothing is logged. The item passed in stays with its
  // owner either way.
  if (storage && !storage->StoreCopy(&item)) {
    VX_LOG_INFO << "Storage " << storage->GetIndex() << " is full: the rescued item " << item.category_ << "/"
                << item.type_ << " is lost";
  }
}
