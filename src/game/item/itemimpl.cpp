// IItemImpl's base behaviour: set-up, validation, copying, comparison, place
// and the orb slots.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/battle/battlerandom.h"
#include "game/item/item.h"
#include "game/item/equippedorbs.h"
#include "game/dungeon/messagelog.h"
#include "game/files/textkeyhash.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/inventory.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemhandles.h"
#include "game/item/itemservices.h"
#include "game/item/itemtext.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"

namespace {

// The highest disguise kind that Validate lets stand; a larger one is lowered to it.
constexpr int kMaxMimicKind = 4;

// The order of the tests matters: a negative category is refused before the type count is asked
// for it. In a category with 5 types, 0 to 4 pass and 5 fails.
bool IsIdentityValid(int category, int type) {
  return category >= 0 && type >= 0 && type < GetItemTypeCount(category);
}

}  // namespace

int GetItemTypeCount(int category) { return ItemTypeCount(category); }

// Every item has a handle while it lives, by which scripts and menus find it
// again (itemhandles.h).
IItemImpl::IItemImpl() : handle_(RegisterLiveItem(this)) {}

// The copy takes identity, flags, disguise and orbs, but registers a handle of its own, so a
// handle to the original never leads to the copy. Place, holder and id are not copied: the new
// item has not been put anywhere yet.
IItemImpl::IItemImpl(const IItemImpl& other) : category_(other.category_), type_(other.type_) {
  CopyStateFrom(other);
  handle_ = RegisterLiveItem(this);
}

// The item keeps its own handle, place and id; just the identity and the state behind it are
// replaced. The self-check is needed because CopyStateFrom clears the orbs before it reads the
// other item's, which would empty an item assigned to itself.
IItemImpl& IItemImpl::operator=(const IItemImpl& other) {
  if (this != &other) {
    category_ = other.category_;
    type_ = other.type_;
    CopyStateFrom(other);
  }
  return *this;
}

IItemImpl::~IItemImpl() {
  // A worn item that goes leaves no pointer behind in its wearer's slots.
  if (location_ == eItemLocation::Inventory && holder_ != nullptr) {
    // The slots are searched by address, whatever the Equipped flag says, because the flag may
    // already have been changed while a slot still points here.
    for (IItemImpl*& slot : static_cast<CActor*>(holder_)->equipment_) {
      if (slot == this) slot = nullptr;
    }
  }
  flags_ = 0;
  ClearHolder();
  IItemImpl::ClearMimicInfo();
  // ClearOrbs rather than RemoveAllOrbs: the orbs go without OnOrbsChanged, which has no use on an
  // item that is ending.
  ClearOrbs();
  id_ = -1;
  UnregisterLiveItem(handle_);
}

// Orbs are owned by one item each, so they are cloned, not shared; one that yields no clone is
// left out. The orbs are replaced without a call to OnOrbsChanged, which also keeps this usable
// from the copy constructor.
void IItemImpl::CopyStateFrom(const IItemImpl& other) {
  flags_ = other.flags_;
  mimicKind_ = other.mimicKind_;
  mimicParam_ = other.mimicParam_;
  orbs_.clear();
  for (const auto& orb : other.orbs_) {
    if (auto copy = CloneOrbData(orb.get())) orbs_.push_back(std::move(copy));
  }
}

// Turns the object into a fresh item of the given kind. An invalid kind changes nothing. When just
// the description fails to load, the result is false but identity and cleared state are already
// set, and ReadItemImpl builds on that to go on with the saved state.
bool IItemImpl::Init(int category, int type) {
  if (!IsIdentityValid(category, type)) return false;
  category_ = static_cast<int8_t>(category);
  type_ = static_cast<int16_t>(type);
  ResetState();
  if (!LoadDesc()) return false;
  Refresh();
  return true;
}

// Clears everything but identity and handle. It does not tell the holder, so an item that still
// lies in a bag, container or on the floor has to go through Detach first.
void IItemImpl::ResetState() {
  flags_ = 0;
  ClearHolder();
  ClearMimicInfo();
  RemoveAllOrbs();
  id_ = -1;
  logName_.clear();
}

// Brings loaded state back within the rules instead of refusing it; false comes back just for an
// identity that does not exist. Flags are trimmed in steps: unknown bits first, then those the
// category cannot have, then Equipped on a disguised item.
bool IItemImpl::Validate() {
  if (!IsIdentityValid(category_, type_)) return false;
  flags_ &= ItemStateFlags::All;
  const bool equipment = IsCategory(eItemCategory::Weapon) || IsCategory(eItemCategory::Shield);
  if (!equipment) {
    // Only weapons and shields carry their own identification bits; the
    // other kinds are identified by type.
    flags_ &= static_cast<uint16_t>(~(ItemStateFlags::Unidentified | ItemStateFlags::Forgotten));
    if (!IsCategory(eItemCategory::Amulet)) flags_ &= static_cast<uint16_t>(~ItemStateFlags::Equipped);
  }
  // A kind of 9 becomes 4, for example, and 3 stays 3.
  mimicKind_ = std::min<int16_t>(mimicKind_, kMaxMimicKind);
  if (IsDisguised()) flags_ &= static_cast<uint16_t>(~ItemStateFlags::Equipped);  // a disguise is never worn
  const size_t before = orbs_.size();
  // Orbs of a type beyond the known range are dropped, and OnOrbsChanged runs only if that really
  // removed one.
  std::erase_if(orbs_, [](const std::unique_ptr<OrbData>& orb) { return orb->GetType() >= kOrbTypeCount; });
  if (orbs_.size() != before) OnOrbsChanged();
  return true;
}

// Takes over the state of another item of the same kind; a different kind is refused before
// anything changes. Equipped is masked out because being worn belongs to the other item's place,
// and this item stays where it is.
bool IItemImpl::CopyFrom(const IItemImpl& other) {
  if (category_ != other.category_ || type_ != other.type_) return false;
  flags_ = static_cast<uint16_t>(other.flags_ & ~ItemStateFlags::Equipped);
  mimicKind_ = other.mimicKind_;
  mimicParam_ = other.mimicParam_;
  RemoveAllOrbs();
  for (const auto& orb : other.orbs_) {
    if (auto copy = CloneOrbData(orb.get())) orbs_.push_back(std::move(copy));
  }
  return true;
}

// Compares state, not place, id or handle. Equipped is one of the flags, so a worn item differs
// from an unworn twin. Orbs are compared position by position: the same two orbs in the opposite
// order make the items different.
bool IItemImpl::IsSameItem(const IItemImpl& other) const {
  if (category_ != other.category_ || type_ != other.type_ || flags_ != other.flags_ ||
      mimicKind_ != other.mimicKind_ || mimicParam_ != other.mimicParam_ || orbs_.size() != other.orbs_.size()) {
    return false;
  }
  for (size_t i = 0; i < orbs_.size(); ++i) {
    if (!orbs_[i]->Equals(*other.orbs_[i])) return false;
  }
  return true;
}

// The orbs passed in stay the caller's and are cloned. They must not be this item's own, since
// those are destroyed before the cloning starts. OnOrbsChanged runs once, after the whole set is
// in place.
void IItemImpl::SetOrbs(const std::vector<const OrbData*>& orbs) {
  ClearOrbs();
  for (const OrbData* orb : orbs) {
    if (auto copy = CloneOrbData(orb)) orbs_.push_back(std::move(copy));
  }
  OnOrbsChanged();
}

// The four kinds listed can take a player's name, and just as long as they are unidentified;
// Rename relies on this check.
bool IItemImpl::CanRename() const {
  switch (GetCategory()) {
    case eItemCategory::Drug:
    case eItemCategory::Card:
    case eItemCategory::Tag:
    case eItemCategory::Orb: return IsUnidentified();
    default: return false;
  }
}

// An item already marked as shop goods gives false, so a second SetShopFlag on it also returns
// false though the flag remains set. Kinds outside the list need a sell price of at least 1.
bool IItemImpl::CanBeShopItem() const {
  if (IsShopItem()) return false;
  switch (GetCategory()) {
    case eItemCategory::Trap:
    case eItemCategory::Power:
    case eItemCategory::Newspaper:
    case eItemCategory::Stair: return false;
    default: return GetSellPrice() >= 1;
  }
}

bool IItemImpl::SetShopFlag() {
  const bool can = CanBeShopItem();
  if (can) flags_ |= ItemStateFlags::ShopItem;
  return can;
}

// The pointer refers to the text record's own string, so the caller does not free it. A kind
// without a record gives an empty text, never null.
const char* IItemImpl::GetNameText() const {
  const ItemTextRecord* text = GetItemText(category_, type_, 0);
  return text != nullptr ? text->name.c_str() : "";
}

// The qualified call is bound to this class's version and does not go to an override.
std::string IItemImpl::GetRealName() const { return IItemImpl::GetNameText(); }
std::string IItemImpl::GetYomi() const { return ItemTextField(category_, type_, ItemTextPart::Yomi); }
std::string IItemImpl::GetCaption() const { return ItemTextField(category_, type_, ItemTextPart::Caption); }

// Takes the item out of whatever holds it, then forgets the holder. ClearHolder has to come last,
// since each step before it reads location_ and holder_ to find whom to tell.
void IItemImpl::Detach() {
  // Storage and set-aside holders need no notice.
  const bool inContainer = location_ == eItemLocation::Container || location_ == eItemLocation::StoredContainer;
  if (inContainer && holder_) static_cast<IItemImpl*>(holder_)->ReleaseContent(this);
  if (location_ == eItemLocation::Floor && holder_) static_cast<CItem*>(holder_)->LeaveFloor();
  if (location_ == eItemLocation::Inventory) {
    // Unequipped while the holder is still known, before the bag lets the item go.
    Unequip();
    // The bag takes the item out; an item it does not list stays as it is.
    CInventory* bag = holder_ ? static_cast<CActor*>(holder_)->inventory_ : nullptr;
    if (bag) bag->Remove(this);
  }
  ClearHolder();
}

// Gives the first enabled orb of the type; a disabled one is passed over. The item keeps
// ownership, so the pointer is good only until that orb is removed.
OrbData* IItemImpl::FindOrb(int orbType) const {
  for (const auto& orb : orbs_) {
    if (orb->GetType() == orbType && orb->IsEnabled()) return orb.get();
  }
  return nullptr;
}

OrbData* IItemImpl::FindOrbWithTarget(int orbType, int target) const {
  for (const auto& orb : orbs_) {
    if (orb->GetType() == orbType && orb->IsEnabled() && orb->GetTarget() == target) return orb.get();
  }
  return nullptr;
}

// Unlike FindOrb this also counts disabled orbs, so RemoveOrbByType can remove an orb that FindOrb
// does not report.
int IItemImpl::IndexOfOrbType(int orbType) const {
  for (size_t i = 0; i < orbs_.size(); ++i) {
    if (orbs_[i]->GetType() == orbType) return static_cast<int>(i);
  }
  return -1;
}

void IItemImpl::AppendOrb(std::unique_ptr<OrbData> orb) {
  if (!orb) return;
  orbs_.push_back(std::move(orb));
  OnOrbsChanged();
}

void IItemImpl::ClearOrbs() { orbs_.clear(); }

// The form for a living item: it empties the list and lets OnOrbsChanged follow up, where
// ClearOrbs just empties it.
void IItemImpl::RemoveAllOrbs() {
  ClearOrbs();
  OnOrbsChanged();
}

void IItemImpl::RemoveOrbAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= orbs_.size()) return;
  orbs_.erase(orbs_.begin() + index);
  OnOrbsChanged();
}

// Looks for this very object, not an equal one. On success the orb is destroyed and the caller's
// pointer is dead.
bool IItemImpl::RemoveOrb(const OrbData* orb) {
  const auto it = std::find_if(orbs_.begin(), orbs_.end(), [orb](const auto& o) { return o.get() == orb; });
  if (it == orbs_.end()) return false;
  orbs_.erase(it);
  OnOrbsChanged();
  return true;
}

bool IItemImpl::RemoveOrbByType(int orbType) {
  const int index = IndexOfOrbType(orbType);
  if (index < 0) return false;
  RemoveOrbAt(index);
  return true;
}

// A negative target means any target. Breaking an orb on shop goods adds that orb's price to the
// debt, if the service is set.
bool IItemImpl::BreakOrb(int orbType, int target) {
  OrbData* orb = target < 0 ? FindOrb(orbType) : FindOrbWithTarget(orbType, target);
  if (!orb) return false;
  ItemServices& services = ItemServices::getInstance();
  if (IsShopItem() && services.addShopDebt) services.addShopDebt(OrbDescBuyPrice(orb->GetType()));
  constexpr uint32_t kBreakMessage = HashFnv1String("const_g_pszItemBreakMessage_1");
  // The name is read before RemoveOrb, which destroys the orb.
  MessageLog::getInstance().AddMessage(FormatItemText(GetConstText(kBreakMessage), {orb->GetName()}));
  RemoveOrb(orb);
  return true;
}

// Each slot rolls on its own chance and loses at most one orb per call. The result is true if at
// least one orb broke; a successful roll on an item without a matching orb does not count.
bool BreakEquippedOrbs(const CActor& actor, int orbType, int target, const EquipSlotChances& chances) {
  static_assert(std::tuple_size_v<EquipSlotChances> == EquipSlotCount);
  IBattleRandom& random = GameBattleRandom();
  bool broke = false;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    IItemImpl* item = actor.GetEquipment(static_cast<eEquipSlot>(slot));
    const int32_t chance = chances[static_cast<size_t>(slot)];
    // Empty slots and negative chances are skipped before the roll, so they draw nothing from the
    // battle's random numbers. A chance of 0 still draws.
    if (item == nullptr || chance < 0) continue;
    if (random.Roll(chance)) broke |= item->BreakOrb(orbType, target);
  }
  return broke;
}

// One chance for all three slots and no particular target.
bool BreakEquippedOrbs(const CActor& actor, int orbType, int chance) {
  return BreakEquippedOrbs(actor, orbType, -1, {chance, chance, chance});
}

namespace {

// The index of an item in its inventory or gap bag (-1 elsewhere), found
// before anything moves: a swap inside one holder must not find the wrong entry.
int IndexInHolder(const IItemImpl* item) {
  if (!item->holder_) return -1;
  if (item->location_ == eItemLocation::Container) {
    const CSukimaImpl* container = AsSukima(static_cast<const IItemImpl*>(item->holder_));
    return container ? container->IndexOf(item) : -1;
  }
  if (item->location_ != eItemLocation::Inventory) return -1;
  const CInventory* bag = static_cast<const CActor*>(item->holder_)->inventory_;
  return bag ? bag->IndexOf(item) : -1;
}

// Puts the item where another item was, at that item's index in its holder:
// the floor object carries it instead (the other item is not deleted), the
// inventory or gap bag puts it at the index.
void TakePlace(IItemImpl* item, eItemLocation location, void* holder, int index) {
  if (location == eItemLocation::Floor && holder) static_cast<CItem*>(holder)->ExchangeImpl(item);
  if (location == eItemLocation::Inventory && holder) {
    if (CInventory* bag = static_cast<CActor*>(holder)->inventory_) bag->ReplaceAt(item, index);
  }
  if (location == eItemLocation::Container && holder) {
    if (CSukimaImpl* container = AsSukima(static_cast<IItemImpl*>(holder))) container->ReplaceAt(item, index);
  }
  // Runs for every location, also when there is no holder, so the item always ends up with the
  // other's place recorded.
  item->SetHolder(location, holder);
}

}  // namespace

// Exchanges the places of two items; nothing happens if one is null or lies in a location past
// Container, such as a storage. Both come out of their equipment slots first and are not put back
// on.
void SwapItems(IItemImpl* a, IItemImpl* b) {
  if (!a || !b) return;
  if (a->location_ > eItemLocation::Container || b->location_ > eItemLocation::Container) return;
  a->Unequip();
  b->Unequip();
  const eItemLocation aLocation = a->location_, bLocation = b->location_;
  void* const aHolder = a->holder_;
  void* const bHolder = b->holder_;
  // Both indexes are taken before the first move. With a at 2 and b at 5 in one bag, b goes to 2
  // and then a to 5; after the first step the bag no longer shows the old order.
  const int aIndex = IndexInHolder(a), bIndex = IndexInHolder(b);
  a->ClearHolder();
  b->ClearHolder();
  TakePlace(b, aLocation, aHolder, aIndex);
  TakePlace(a, bLocation, bHolder, bIndex);
}

// Replaces a disguised item by a real mimic in the same place and returns the item to use from
// then on. The caller must drop its old pointer when the result differs, as that item has been
// given up for deletion. An undisguised item, one that already is a mimic, or a failed creation
// returns the item itself.
IItemImpl* RevealMimic(IItemImpl* item) {
  constexpr int kOther = static_cast<int>(eItemCategory::Other);
  if (!item || !item->IsDisguised() || (item->IsCategory(eItemCategory::Other) && item->type_ == kMimicItemType)) {
    return item;
  }
  const ItemServices& services = ItemServices::getInstance();
  IItemImpl* mimic = services.createItem ? services.createItem(kOther, kMimicItemType) : nullptr;
  if (!mimic) return item;
  if (!mimic->IsCategory(eItemCategory::Other) || mimic->type_ != kMimicItemType) {
    // The manager fell back to another kind: no mimic can be made.
    if (services.deleteItem) services.deleteItem(mimic);
    return item;
  }
  // Kind and parameter carry over, so the mimic keeps what the disguise said about it.
  mimic->SetMimicInfo(item->mimicKind_, item->mimicParam_);
  if (item->location_ <= eItemLocation::Container) {
    item->Unequip();
    mimic->Unequip();
    const eItemLocation location = item->location_;
    void* const holder = item->holder_;
    const int index = IndexInHolder(item);
    item->ClearHolder();
    mimic->ClearHolder();
    TakePlace(mimic, location, holder, index);
  }
  // Deleted after the mimic has taken over the place. A holder cleared above also means that the
  // old item has no bag, container or floor object left to withdraw from.
  if (services.deleteItem) services.deleteItem(item);
  return mimic;
}

// Created at the first call and shared by the whole program. Its hooks may be unset, which is why
// callers test each one before using it.
ItemServices& ItemServices::getInstance() {
  static ItemServices services;
  return services;
}
