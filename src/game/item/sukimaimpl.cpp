// CSukimaImpl: slots, contents, names, prices, shop state and the saved form.
#include "game/item/sukimaimpl.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "game/item/dungeonitemmanager.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemnamechars.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/item/unidentifiedinfo.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "vx/system/logging.h"

namespace {

// Size of one content id as Save writes it with WriteI32; Load uses it to bound the count it
// reads. The two must change together.
constexpr uint32_t kSavedIdBytes = 4;

// True for a bag that is a storage entry itself and for one lying inside a stored container. Such
// bags take no run names, and their contents are not the floor manager's to delete.
bool SukimaLiesInStorage(const IItemImpl& item) {
  return item.location_ == eItemLocation::Storage || item.location_ == eItemLocation::StoredContainer;
}

// A negative type matches every type of the category, but the category itself must always match.
bool SukimaContentMatches(const IItemImpl& item, int category, int type) {
  return item.category_ == category && (type < 0 || item.type_ == type);
}

}  // namespace

// The category is tested before the cast, so null, other kinds of item and a mislabelled object
// all give null.
CSukimaImpl* AsSukima(IItemImpl* item) {
  return item && item->IsCategory(eItemCategory::Sukima) ? dynamic_cast<CSukimaImpl*>(item) : nullptr;
}

const CSukimaImpl* AsSukima(const IItemImpl* item) { return AsSukima(const_cast<IItemImpl*>(item)); }

void SetItemCursed(IItemImpl* item) {
  if (item) item->flags_ |= ItemStateFlags::Cursed;
}

void ClearItemCursed(IItemImpl* item) {
  // The complement is computed as an int, so it is cast back to the 16 bits of the flags.
  if (item) item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
}

CSukimaImpl::~CSukimaImpl() {
  // A content the owning list has already let go of may be gone: it is only
  // forgotten. The manager's own deletions take contents out first.
  std::vector<IItemImpl*> contents = std::move(contents_);
  // The member is emptied before any content is deleted, so a call back into this bag during the
  // deletions finds nothing left to release.
  contents_.clear();
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!manager) return;
  for (IItemImpl* content : contents) {
    // Ownership is checked before the pointer is followed, because ClearHolder on an item already
    // gone would touch freed memory.
    if (!manager->Owns(content)) continue;
    content->ClearHolder();
    manager->DeleteItem(content, false);
  }
}

const SukimaDesc* CSukimaImpl::FindDesc() const { return GetSukimaDesc(type_); }

// ---- The saved form ----

void CSukimaImpl::Save(BinaryWriter& writer) const {
  writer.WriteU8(capacity_);
  writer.WriteU32(static_cast<uint32_t>(contents_.size()));
  for (const IItemImpl* content : contents_) writer.WriteI32(content->id_);
  writer.WriteString(customName_);
}

// Loading takes two stages: this one only keeps the ids, as the items they name may not be read
// yet, and ResolveReferences links them later. Until then the bag counts as empty, so a bag of 5
// slots with 2 saved ids shows (5/5) and turns to (3/5) once both are linked.
void CSukimaImpl::Load(BinaryReader& reader) {
  DeleteContents();
  savedIds_.clear();
  capacity_ = reader.ReadU8();
  // A count past the ids the record holds is cut to those.
  const uint32_t count = reader.CapCount(reader.ReadU32(), kSavedIdBytes);
  savedIds_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) savedIds_.push_back(reader.ReadI32());
  reader.ReadString(customName_);
  KeepWholeUtf8(customName_);  // a damaged name shows up to its last whole character
  Refresh();
}

// Example: bag B lies in bag A, and A is to go into B. The walk starts at B, steps to its holder
// A, finds the item and returns true. Starting at the bag itself also catches putting a bag into
// itself. Refusing such items keeps the chain free of loops, which this walk and the recursive
// searches and prices rely on to end.
bool CSukimaImpl::WouldHoldItself(const IItemImpl* item) const {
  // The bag's own chain of holders upwards: the item must not be on it.
  const IItemImpl* current = this;
  while (current) {
    if (current == item) return true;
    // The holder is read as an item only when the location is Container; in other places it may be
    // something else.
    if (current->location_ != eItemLocation::Container) break;
    current = static_cast<const IItemImpl*>(current->holder_);
  }
  return false;
}

// Without a floor manager there is nothing to look the ids up in, so they are dropped and the bag
// stays empty.
void CSukimaImpl::ResolveReferences() {
  const CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!manager) {
    savedIds_.clear();
    return;
  }
  ResolveReferencesIn([manager](int32_t id) { return manager->GetItems().FindById(id); });
}

// The caller supplies the lookup, so ids can be resolved against a list other than the floor's.
// Saved order is kept, and ids that name no item are passed over silently. The number of contents
// is not compared with the capacity here; Validate does that.
void CSukimaImpl::ResolveReferencesIn(const std::function<IItemImpl*(int32_t id)>& find) {
  const std::vector<int32_t> ids = std::move(savedIds_);
  savedIds_.clear();
  for (const int32_t id : ids) {
    IItemImpl* item = find(id);
    if (!item) continue;
    // An item may have only one place. Taking in one that is already placed would leave two
    // holders pointing at it.
    if (item->location_ != eItemLocation::None) {
      VX_LOG_WARNING << "Gap bag id " << id_ << ": content id " << id << " is already placed (location "
                     << static_cast<int>(item->location_) << "); the bag drops it";
      continue;
    }
    if (WouldHoldItself(item)) {
      VX_LOG_WARNING << "Gap bag id " << id_ << ": content id " << id << " would hold the bag itself; the bag drops it";
      continue;
    }
    contents_.push_back(item);
    item->SetContainerHolder(this);
  }
  Refresh();
}

bool CSukimaImpl::Validate() {
  if (!IItemImpl::Validate()) return false;
  // The larger count is used so that the check works both before the references are resolved, when
  // only the ids are filled, and afterwards, when only the contents are.
  const size_t count = std::max(contents_.size(), savedIds_.size());
  if (capacity_ <= kMaxCapacity && count <= capacity_) return true;
  VX_LOG_WARNING << "Item record: gap bag " << type_ << " has capacity " << int{capacity_} << " and " << count
                 << " contents (at most 9 slots, no more contents than slots)";
  return false;
}

// Contents are not copied: this bag's old ones are deleted and it ends up empty, with the source's
// capacity and custom name. If the source is not a gap bag, both keep their old values.
bool CSukimaImpl::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  DeleteContents();
  if (const CSukimaImpl* bag = AsSukima(&other)) {
    capacity_ = bag->capacity_;
    customName_ = bag->customName_;
  }
  Refresh();
  return true;
}

// Only empty, unnamed bags of equal capacity can be the same. Stacking keeps one item and a count,
// so a bag with contents or a name of its own would lose them.
bool CSukimaImpl::IsSameItem(const IItemImpl& other) const {
  const CSukimaImpl* bag = AsSukima(&other);
  return bag && IItemImpl::IsSameItem(other) && contents_.empty() && bag->contents_.empty() && customName_.empty() &&
         bag->customName_.empty() && capacity_ == bag->capacity_;
}

// ---- Names ----

void CSukimaImpl::Refresh() {
  const char* fake = SukimaLiesInStorage(*this) ? nullptr : FindRunFakeName(*this);
  std::string base = fake ? fake : !customName_.empty() ? customName_ : GetRealName();
  // Two ints of at most 11 characters, three punctuation marks and the terminator need 26 bytes,
  // so the suffix always fits.
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "(%d/%d)", int{capacity_} - GetCount(), int{capacity_});
  displayName_ = std::move(base) + suffix;
}

// While the bag is unidentified the name is filed under its category and type, not on this bag,
// and a null name changes nothing. Once it is identified the name belongs to this bag alone, and
// null clears it.
void CSukimaImpl::Rename(const char* name) {
  if (IsUnidentified()) {
    const auto& setCustomName = ItemServices::getInstance().setCustomName;
    if (name && setCustomName) setCustomName(category_, type_, name);
  } else {
    customName_ = name ? name : "";
  }
  Refresh();
}

std::string CSukimaImpl::GetYomi() const {
  if (IsUnidentified()) return GetConstText("const_g_pszUnidentifiedItemYomi_0");
  return IItemImpl::GetYomi();
}

std::string CSukimaImpl::GetCaption() const {
  if (IsUnidentified()) return GetConstText("const_g_pszUnidentifiedItemCaption_0");
  return IItemImpl::GetCaption();
}

// ---- Shop state and prices ----

bool CSukimaImpl::IsShopItem() const {
  if (IItemImpl::IsShopItem()) return true;
  return std::any_of(contents_.begin(), contents_.end(), [](const IItemImpl* c) { return c->IsShopItem(); });
}

// True while the bag itself or at least one content is not yet the shop's, so a flagged bag can be
// offered again after something new is put in.
bool CSukimaImpl::CanBeShopItem() const {
  if (!IItemImpl::IsShopItem()) return true;
  return std::any_of(contents_.begin(), contents_.end(), [](const IItemImpl* c) { return !c->IsShopItem(); });
}

// The result speaks for the bag's own flag only; what the contents return is ignored.
bool CSukimaImpl::SetShopFlag() {
  const bool set = IItemImpl::SetShopFlag();
  for (IItemImpl* content : contents_) content->SetShopFlag();
  return set;
}

void CSukimaImpl::ClearShopFlag() {
  IItemImpl::ClearShopFlag();
  for (IItemImpl* content : contents_) content->ClearShopFlag();
}

uint32_t CSukimaImpl::GetOwnBuyPrice() const {
  const SukimaDesc* desc = FindDesc();
  if (!desc) return 0;
  // The price grows with the number of slots, used or not: a base of 1000 and 200 per slot make
  // 1800 for 4 slots, before AdjustItemPrice is applied.
  return static_cast<uint32_t>(AdjustItemPrice(*this, desc->buy + uint32_t{capacity_} * desc->stride_buy));
}

uint32_t CSukimaImpl::GetOwnSellPrice() const {
  const SukimaDesc* desc = FindDesc();
  if (!desc) return 0;
  return static_cast<uint32_t>(AdjustItemPrice(*this, desc->sell + uint32_t{capacity_} * desc->stride_sell));
}

uint32_t CSukimaImpl::GetSlotBuyPrice() const {
  const SukimaDesc* desc = FindDesc();
  return desc ? desc->stride_buy : 0;
}

uint32_t CSukimaImpl::GetSlotSellPrice() const {
  const SukimaDesc* desc = FindDesc();
  return desc ? desc->stride_sell : 0;
}

int CSukimaImpl::GetBuyPrice() const {
  // The base class is asked for the bag's own flag. The override would also be true for a player's
  // bag with shop goods in it and would charge for the bag as well.
  uint32_t price = IItemImpl::IsShopItem() ? GetOwnBuyPrice() : 0;
  for (const IItemImpl* content : contents_) {
    if (content->IsShopItem()) price += static_cast<uint32_t>(content->GetBuyPrice());
  }
  return static_cast<int>(price);
}

int CSukimaImpl::GetSellPrice() const {
  // The mirror of GetBuyPrice: the shop's own bag adds nothing, and neither do contents that count
  // as shop items.
  uint32_t price = IItemImpl::IsShopItem() ? 0 : GetOwnSellPrice();
  for (const IItemImpl* content : contents_) {
    if (!content->IsShopItem()) price += static_cast<uint32_t>(content->GetSellPrice());
  }
  return static_cast<int>(price);
}

// Counts the bag and its contents whatever their shop flags. Inner bags are asked for their total
// too, since their GetBuyPrice would leave out unflagged parts.
uint32_t CSukimaImpl::GetBuyPriceTotal() const {
  uint32_t price = GetOwnBuyPrice();
  for (const IItemImpl* content : contents_) {
    const CSukimaImpl* inner = AsSukima(content);
    price += inner ? inner->GetBuyPriceTotal() : static_cast<uint32_t>(content->GetBuyPrice());
  }
  return price;
}

uint32_t CSukimaImpl::GetSellPriceTotal() const {
  uint32_t price = GetOwnSellPrice();
  for (const IItemImpl* content : contents_) {
    const CSukimaImpl* inner = AsSukima(content);
    price += inner ? inner->GetSellPriceTotal() : static_cast<uint32_t>(content->GetSellPrice());
  }
  return price;
}

unsigned CSukimaImpl::GetSortOrder() const {
  const SukimaDesc* desc = FindDesc();
  return desc ? desc->order : 0;
}

bool CSukimaImpl::LoadDesc() {
  // Old orbs go first so that loading again does not double them. Each orb is cloned because the
  // description is shared by all bags of the type and keeps its own.
  RemoveAllOrbs();
  if (const SukimaDesc* desc = FindDesc()) {
    for (const OrbDataPtr& orb : desc->orbs) {
      if (std::unique_ptr<OrbData> copy = CloneOrbData(orb.get())) AppendOrb(std::move(copy));
    }
  }
  return true;
}

bool CSukimaImpl::HasSukimaFlags(uint32_t sukimaFlags) const {
  const SukimaDesc* desc = FindDesc();
  // True when at least one of the given bits is set, not only when all are; an empty mask gives
  // false.
  return desc && (desc->flags & sukimaFlags) != 0;
}

// ---- Contents ----

IItemImpl* CSukimaImpl::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? contents_[static_cast<size_t>(index)] : nullptr;
}

int CSukimaImpl::IndexOf(const IItemImpl* item) const {
  const auto it = std::find(contents_.begin(), contents_.end(), item);
  return it == contents_.end() ? -1 : static_cast<int>(it - contents_.begin());
}

bool CSukimaImpl::Insert(IItemImpl* item) {
  if (!item || IsFull()) return false;
  // Checked before Detach, so a refused item stays where it was.
  if (WouldHoldItself(item)) {
    VX_LOG_WARNING << "Gap bag " << type_ << ": refused to take in itself or a bag holding it";
    return false;
  }
  // The item leaves its old place before it is linked here, so no two holders list it.
  item->Detach();
  contents_.push_back(item);
  item->SetContainerHolder(this);
  item->RegisterInDictionary();
  Refresh();
  return true;
}

// The item is only unlinked, not deleted; the caller has to place or delete it.
IItemImpl* CSukimaImpl::RemoveAt(int index) {
  IItemImpl* item = GetAt(index);
  if (!item) return nullptr;
  item->ClearHolder();
  contents_.erase(contents_.begin() + index);
  Refresh();
  return item;
}

// Only this bag's side of the link is dropped. The pointer is compared but never followed, and the
// content's holder is left as it is.
void CSukimaImpl::ReleaseContent(IItemImpl* content) {
  const auto it = std::find(contents_.begin(), contents_.end(), content);
  if (it == contents_.end()) return;
  contents_.erase(it);
  Refresh();
}

// Returns whichever item ends up without a slot here: the old content after a swap, or the given
// item when the index names no content. The caller has to deal with it.
IItemImpl* CSukimaImpl::ReplaceAt(IItemImpl* item, int index) {
  IItemImpl* old = GetAt(index);
  if (!old || !item) return item;
  contents_[static_cast<size_t>(index)] = item;
  item->SetContainerHolder(this);
  return old;
}

IItemImpl* CSukimaImpl::CreateAndInsert(int category, int type) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  IItemImpl* item = manager ? manager->CreateItem(category, type) : nullptr;
  if (!item) return nullptr;
  if (Insert(item)) return item;
  // A full bag refuses the new item, which would otherwise remain in the manager's list without a
  // place.
  manager->DeleteItem(item, false);
  return nullptr;
}

IItemImpl* CSukimaImpl::CreateFromDescAndInsert(const ItemTableEntry& entry) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  IItemImpl* item = manager ? manager->CreateFromItemDesc(entry) : nullptr;
  if (!item) return nullptr;
  if (Insert(item)) return item;
  manager->DeleteItem(item, false);
  return nullptr;
}

// The display name is not rebuilt here; the callers change more fields first and then call
// Refresh.
void CSukimaImpl::DeleteContents() {
  // A stored bag's contents belong to its storage, which deletes them.
  StorageItemManager* storage = SukimaLiesInStorage(*this) ? StorageItemManager::HolderOf(*this) : nullptr;
  const std::vector<IItemImpl*> contents = std::move(contents_);
  contents_.clear();
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  const bool stored = SukimaLiesInStorage(*this);
  for (IItemImpl* content : contents) {
    content->ClearHolder();
    if (storage) {
      storage->RemoveItem(content);
    } else if (manager && !stored) {
      manager->DeleteItem(content, false);
    }
  }
}

// ---- Capacity ----

void CSukimaImpl::SetCapacity(int n) {
  const int count = GetCount();
  // Never drops below the number of contents or rises above the maximum. With 3 contents, a
  // request for 1 gives 3 and one for 12 gives 9.
  capacity_ = static_cast<uint8_t>(n < count ? count : std::min<int>(n, kMaxCapacity));
  Refresh();
}

bool CSukimaImpl::ExpandCapacity() {
  if (capacity_ >= kMaxCapacity) return false;
  ++capacity_;
  Refresh();
  return true;
}

bool CSukimaImpl::ConsumeSlot() {
  // Only a free slot can be used up, so the capacity never falls below the number of contents.
  if (GetCount() >= capacity_) return false;
  --capacity_;
  Refresh();
  return true;
}

// ---- Searches ----

int CSukimaImpl::CountItemsOfType(int category, int type) const {
  if (category < 0) return GetCount();
  return static_cast<int>(std::count_if(contents_.begin(), contents_.end(), [&](const IItemImpl* c) {
    return SukimaContentMatches(*c, category, type);
  }));
}

// Each content is tested before the search goes into it, so an inner bag can itself be the match.
// With a negative category the question is just whether the bag holds anything.
bool CSukimaImpl::ContainsItemOfType(int category, int type, bool recursive) const {
  if (category < 0) return !contents_.empty();
  for (const IItemImpl* content : contents_) {
    if (SukimaContentMatches(*content, category, type)) return true;
    const CSukimaImpl* inner = recursive ? AsSukima(content) : nullptr;
    if (inner && inner->ContainsItemOfType(category, type, true)) return true;
  }
  return false;
}

// Unlike the other searches, this one has no wildcards and always goes into inner bags. Matches
// are added to what the list already holds, an inner bag ahead of its own contents.
void CSukimaImpl::CollectItemsOfType(std::vector<IItemImpl*>& out, int category, int type) const {
  for (IItemImpl* content : contents_) {
    if (content->category_ == category && content->type_ == type) out.push_back(content);
    if (const CSukimaImpl* inner = AsSukima(content)) inner->CollectItemsOfType(out, category, type);
  }
}

