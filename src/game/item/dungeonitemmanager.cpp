// CDungeonItemManager: creation, copies, deletion, set-aside items, the floor
// purge and the mimics. Identification and the save section are in
// dungeonitemmanagerstate.cpp.
#include "game/item/dungeonitemmanager.h"

#include <algorithm>

#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/item/equipimpl.h"
#include "game/item/itemcontainer.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/powerimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/sukimaimpl.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

constexpr int kOther = static_cast<int>(eItemCategory::Other);
// The unidentified mask is 16 bits wide: higher categories never match.
constexpr int kMaskBits = 16;

CDungeonItemManager* g_instance = nullptr;

const RouteDesc* CurrentRoute() {
  const auto& route = ItemServices::getInstance().currentRoute;
  return route ? route() : nullptr;
}

// The container at the end of the item's container chain; the item itself
// when it is in none. A chain that loops stops after `limit` steps.
IItemImpl* OutermostHolder(IItemImpl* item, size_t limit) {
  IItemImpl* current = item;
  for (size_t steps = 0; current->location_ == eItemLocation::Container && current->holder_ && steps <= limit; ++steps) {
    current = static_cast<IItemImpl*>(current->holder_);
  }
  return current;
}

// Carried, in a container, stored or set aside.
bool IsKeptPlace(eItemLocation location) {
  return location >= eItemLocation::Inventory && location <= eItemLocation::Held;
}

// Whether a placement row draws a value for the item, and applying it.
bool DrawsValue(const IItemImpl& item) {
  switch (item.GetCategory()) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
    case eItemCategory::Tag:
    case eItemCategory::Sukima:
    case eItemCategory::Power: return true;
    case eItemCategory::Other: return item.type_ == 1 || item.type_ == 2;  // the money kinds
    default: return false;
  }
}

void ApplyDrawnValue(IItemImpl& item, int32_t value) {
  // Each kind takes the value with its class: weapons and shields as their
  // augment (clamped to the augment limit), tags as added uses (low 8 bits,
  // at most 10), gap bags as their capacity, money as its amount, power items
  // as their amount. A kind with no class of its own (or an item that
  // fell back to the Other class) keeps the draw without using it, so the
  // generator's sequence stays the same.
  if (auto* power = dynamic_cast<CPowerImpl*>(&item)) {
    power->SetValue(static_cast<uint32_t>(value));
  } else if (auto* money = dynamic_cast<Money*>(&item)) {
    money->SetAmount(static_cast<uint32_t>(std::max(value, 0)));
  } else if (CSukimaImpl* container = AsSukima(&item)) {
    container->SetCapacity(value);
  } else if (auto* equipment = dynamic_cast<CEquipImpl*>(&item);
             equipment && (item.IsCategory(eItemCategory::Weapon) || item.IsCategory(eItemCategory::Shield))) {
    static_cast<void>(equipment->SetAug(value));
  } else if (auto* tag = AsTag(&item)) {
    tag->AddUses(value);
  }
}

}  // namespace

CDungeonItemManager* CDungeonItemManager::GetInstance() {
  if (!g_instance) g_instance = new CDungeonItemManager();
  return g_instance;
}

CDungeonItemManager* CDungeonItemManager::FindInstance() { return g_instance; }

void DestroyDungeonItemManager() {
  CDungeonItemManager* manager = g_instance;
  if (!manager) return;
  g_instance = nullptr;
  delete manager;
}

CDungeonItemManager::CDungeonItemManager() {
  ItemServices& services = ItemServices::getInstance();
  services.createItem = [this](int32_t category, int32_t type) { return CreateItem(category, type); };
  services.deleteItem = [this](IItemImpl* item) { DeleteItem(item, false); };
  services.identifyType = [this](int32_t category, int32_t type) { return IdentifyType(category, type); };
  services.setCustomName = [this](int32_t category, int32_t type, const std::string& name) {
    SetCustomName(category, type, name);
  };
  services.unidentified = &info_;
}

CDungeonItemManager::~CDungeonItemManager() {
  Clear();
  ItemServices& services = ItemServices::getInstance();
  if (services.unidentified == &info_) {
    services.createItem = nullptr;
    services.deleteItem = nullptr;
    services.identifyType = nullptr;
    services.setCustomName = nullptr;
    services.unidentified = nullptr;
  }
}

bool CDungeonItemManager::Owns(const IItemImpl* item) const {
  for (size_t i = 0; i < items_.Size(); ++i) {
    if (items_.At(i) == item) return true;
  }
  return false;
}

void CDungeonItemManager::SetItemMaker(ItemMaker maker) { maker_ = std::move(maker); }

std::unique_ptr<IItemImpl> CDungeonItemManager::MakeObject(int category, int type) const {
  return maker_ ? maker_(category, type) : CreateItemImpl(category, type);
}

IItemImpl* CDungeonItemManager::CreateItem(int category, int type) {
  // A pair without a class is made as (Other, 0) but keeps its own identity.
  std::unique_ptr<IItemImpl> item = MakeObject(category, type);
  if (!item) item = MakeObject(kOther, 0);
  if (!item) return nullptr;
  if (!item->Init(category, type)) {
    item = MakeObject(kOther, 0);
    if (!item) return nullptr;
    item->Init(kOther, 0);
  }
  IItemImpl* added = items_.Append(std::move(item));
  const RouteDesc* route = CurrentRoute();
  if (route && category >= 0 && category < kMaskBits && (route->unidentifiedItems >> category & 1u) != 0) {
    added->MakeUnidentified();
  }
  return added;
}

IItemImpl* CDungeonItemManager::CreateFromItemDesc(const ItemTableEntry& entry) {
  IItemImpl* item = CreateItem(entry.category, entry.type);
  if (!item) return nullptr;
  if (!entry.orbs.empty()) {
    std::vector<const OrbData*> orbs;
    orbs.reserve(entry.orbs.size());
    for (const auto& orb : entry.orbs) orbs.push_back(orb.get());
    item->SetOrbs(orbs);
  }
  if (DrawsValue(*item)) ApplyDrawnValue(*item, GameRandom::Range(entry.minimum, entry.maximum));
  return item;
}

IItemImpl* CDungeonItemManager::CreateCopy(const IItemImpl* source) {
  if (!source) return nullptr;
  IItemImpl* copy = CreateItem(source->category_, source->type_);
  if (!copy) return nullptr;
  if (!copy->CopyFrom(*source)) {
    VX_LOG_WARNING << "Item manager: item " << source->category_ << "/" << source->type_ << " could not be copied";
    DeleteItem(copy, false);
    return nullptr;
  }
  CopyContents(copy, source);
  return copy;
}

void CDungeonItemManager::CopyContents(IItemImpl* copy, const IItemImpl* source) {
  IItemContainer* to = AsItemContainer(copy);
  IItemContainer* from = AsItemContainer(const_cast<IItemImpl*>(source));
  if (!to || !from) return;
  for (int i = 0; i < from->GetCount(); ++i) {
    const IItemImpl* inner = from->GetAt(i);
    if (!inner) continue;
    IItemImpl* made = CreateItem(inner->category_, inner->type_);
    if (!made) continue;
    if (!to->Insert(made)) {
      // A full copy leaves the item out rather than listing it nowhere.
      DeleteItem(made, false);
      continue;
    }
    made->CopyFrom(*inner);
    made->SetContainerHolder(copy);
    CopyContents(made, inner);
  }
}

void CDungeonItemManager::DeleteItem(IItemImpl* item, bool rescue) {
  if (!item) return;
  std::unique_ptr<IItemImpl> owned = items_.Unlink(item);
  if (!owned) return;
  if (IItemContainer* container = AsItemContainer(item)) {
    // Last first; each deletion takes the item out of the container.
    for (int n = container->GetCount(); n > 0; --n) DeleteItem(container->GetLastItem(), rescue);
  }
  DestroyItem(owned.release(), rescue);
}

bool CDungeonItemManager::IsRescued(const IItemImpl& item, bool rescue) {
  if (!rescue || item.IsShopItem() || !item.HasFlags(ItemStateFlags::Rescue)) return false;
  const RouteDesc* route = CurrentRoute();
  return route && !route->skinDive;
}

void CDungeonItemManager::DestroyItem(IItemImpl* item, bool rescue) {
  if (!item) return;
  if (item->location_ == eItemLocation::Held) {
    // A set-aside item leaves its entry, which would otherwise outlive it.
    reserved_.remove_if([item](const ReservedItem& entry) { return entry.item == item; });
  }
  item->Detach();
  if (rescueSink_ && IsRescued(*item, rescue)) rescueSink_(*item);
  delete item;
}

void CDungeonItemManager::Clear() {
  for (ReservedItem& entry : reserved_) entry.item->ClearHolder();
  reserved_.clear();
  for (size_t i = 0; i < items_.Size(); ++i) items_.At(i)->Detach();
  items_.DeleteAll();
  info_.Clear();
}

void CDungeonItemManager::ClearReserved() {
  std::list<ReservedItem> entries = std::move(reserved_);
  reserved_.clear();
  for (ReservedItem& entry : entries) {
    entry.item->ClearHolder();
    DeleteItem(entry.item, true);
  }
}

void CDungeonItemManager::AttachReserved(IItemImpl* item, uint32_t floor) {
  reserved_.push_back({item, floor});
  item->SetHolder(eItemLocation::Held, &reserved_.back());
}

bool CDungeonItemManager::AddReserved(IItemImpl* item, uint32_t floor) {
  if (!item) return false;
  item->Detach();
  // Set aside again: the old entry goes, so the item has one.
  reserved_.remove_if([item](const ReservedItem& entry) { return entry.item == item; });
  AttachReserved(item, floor);
  return true;
}

void CDungeonItemManager::CollectReserved(std::vector<IItemImpl*>& out, uint32_t floor) {
  out.clear();
  for (auto it = reserved_.begin(); it != reserved_.end();) {
    if (it->floor > floor) {
      ++it;
      continue;
    }
    it->item->ClearHolder();
    out.push_back(it->item);
    it = reserved_.erase(it);
  }
}

void CDungeonItemManager::PurgeLooseItems(bool clearShopAndFrozen) {
  const size_t limit = items_.Size();
  // Items inside a container chain that lies on the floor or nowhere are
  // taken out of their own container, at any depth.
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* item = items_.At(i);
    if (item->location_ != eItemLocation::Container) continue;
    IItemImpl* outer = OutermostHolder(item, limit);
    if (outer == item || IsKeptPlace(outer->location_)) continue;
    if (IItemContainer* container = AsItemContainer(static_cast<IItemImpl*>(item->holder_))) {
      const int index = container->IndexOf(item);
      if (index >= 0) container->RemoveAt(index);
    }
  }
  // Everything whose chain ends outside the kept places goes, deeper contents
  // with their container; each holder dies in the same pass, so the contents
  // let go of it without telling it.
  std::vector<std::unique_ptr<IItemImpl>> doomed = items_.UnlinkIf([limit](const IItemImpl& item) {
    return !IsKeptPlace(OutermostHolder(const_cast<IItemImpl*>(&item), limit)->location_);
  });
  for (auto& item : doomed) {
    if (item->location_ == eItemLocation::Container) item->ClearHolder();
  }
  for (auto& item : doomed) DestroyItem(item.release(), true);
  if (clearShopAndFrozen) {
    for (size_t i = 0; i < items_.Size(); ++i) {
      IItemImpl* item = items_.At(i);
      item->ClearShopFlag();
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Frozen);
    }
  }
  RecollectAll();
}

void CDungeonItemManager::RevealAllMimics() {
  // Mimic items made here join the back of the list and are skipped there.
  for (size_t i = 0; i < items_.Size(); ++i) {
    IItemImpl* disguise = items_.At(i);
    if (disguise->IsCategory(eItemCategory::Other) && disguise->type_ == kMimicItemType) continue;
    if (disguise->mimicKind_ < 0 || disguise->mimicParam_ < 0) continue;
    IItemImpl* mimic = CreateItem(kOther, kMimicItemType);
    if (!mimic) continue;
    mimic->SetMimicInfo(disguise->mimicKind_, disguise->mimicParam_);
    const auto entry = std::find_if(reserved_.begin(), reserved_.end(),
                                    [disguise](const ReservedItem& r) { return r.item == disguise; });
    if (entry != reserved_.end()) {
      // A set-aside disguise hands its entry to the mimic.
      disguise->ClearHolder();
      entry->item = mimic;
      mimic->SetHolder(eItemLocation::Held, &*entry);
    } else {
      SwapItems(disguise, mimic);
    }
    std::unique_ptr<IItemImpl> owned = items_.Unlink(disguise);
    DestroyItem(owned.release(), false);
    --i;
  }
}
