// Item names: identification of an item and its log name.
#include <cstdio>
#include <string>

#include "game/item/item.h"
#include "game/item/itemnamecolour.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/unidentifiedinfo.h"

namespace {

// Marks kinds without an icon; GetLogName then writes no icon tag.
constexpr int kNoIcon = -1;

int OtherIcon(int type) {
  switch (type) {
    case 1: case 2: return 10;
    case 3: return 56;
    case 8: case 9: case 10: return 52;
    case 11: case 12: case 92: case 93: case 94: return 17;
    case 20: case 90: return 57;
    default: return 9;
  }
}

int PowerIcon(int type) {
  switch (type) {
    case 0: return 15;
    case 2: return 19;
    case 3: return 18;
    default: return 16;
  }
}

// The icon for an item that is neither frozen nor shown as cursed. `unidentified` is passed in so
// that a drug's special icon does not give away an unknown type.
int CategoryIcon(const IItemImpl& item, bool unidentified) {
  const int type = item.type_;
  switch (item.GetCategory()) {
    case eItemCategory::Food: return 11;
    case eItemCategory::Drug: {
      const auto& flag = ItemServices::getInstance().drugIconFlag;
      // Without the hook every drug gets 4.
      return !unidentified && flag && flag(type) ? 12 : 4;
    }
    case eItemCategory::Orb: {
      const OrbData* orb = item.GetOrbData();
      return orb && (orb->GetFlags() & OrbData::kMergedMark) != 0 ? 58 : 8;
    }
    case eItemCategory::Other: return OtherIcon(type);
    case eItemCategory::Material: return 13;
    // Trap icons follow one another from 21, so type 3 shows 24. Type 25 is the exception and
    // takes 9 instead of 46.
    case eItemCategory::Trap: return type == 25 ? 9 : 21 + type;
    case eItemCategory::Power: return PowerIcon(type);
    case eItemCategory::Newspaper:
    case eItemCategory::Stair: return kNoIcon;
    default: return item.category_;  // equipment, cards, tags and gap bags show their category's icon
  }
}

}  // namespace

// Null when no identification data is set up, so callers need to handle a missing name.
const char* FindRunFakeName(const IItemImpl& item) {
  const UnidentifiedInfo* info = ItemServices::getInstance().unidentified;
  return info != nullptr ? info->GetFakeName(item.category_, item.type_) : nullptr;
}

// The order of the tests is the priority. An item both frozen and cursed comes out in the frozen
// colour here, but in the cursed one from GetItemNameColor.
const ItemNameColour* GetItemNameColour(const IItemImpl& item) {
  if (item.HasFlags(ItemStateFlags::Frozen)) return &kFrozenNameColour;
  if (item.IsUnidentified()) return &kUnidentifiedNameColour;
  if (item.HasFlags(ItemStateFlags::Cursed)) return &kCursedNameColour;
  if (item.GetCustomName() != nullptr) return &kRenamedNameColour;
  return nullptr;
}

uint32_t GetItemNameColor(const IItemImpl& item) {
  if (item.IsUnidentified()) return ItemNameArgb(kUnidentifiedNameColour);
  if (item.HasFlags(ItemStateFlags::Cursed)) return ItemNameArgb(kCursedNameColour);
  if (item.HasFlags(ItemStateFlags::Frozen)) return ItemNameArgb(kFrozenNameColour);
  if (item.GetCustomName() != nullptr) return ItemNameArgb(kRenamedNameColour);
  return 0xFFFFFFFFu;
}

// The item's own bits decide first; after that the knowledge about its type does. With no such
// data, an item without these bits counts as identified.
bool IItemImpl::IsUnidentified() const {
  if (HasFlags(ItemStateFlags::Unidentified | ItemStateFlags::Forgotten)) return true;
  const UnidentifiedInfo* info = ItemServices::getInstance().unidentified;
  return info && info->IsUnidentified(category_, type_);
}

// Clears the item's own bits and, unless it lies in storage, makes its whole type known. Stored
// items leave the knowledge of types alone. Refresh comes last so that it sees the new state.
void IItemImpl::Identify() {
  flags_ &= static_cast<uint16_t>(~(ItemStateFlags::Unidentified | ItemStateFlags::Forgotten));
  const bool stored = location_ == eItemLocation::Storage || location_ == eItemLocation::StoredContainer;
  const ItemServices& services = ItemServices::getInstance();
  // The item manager refreshes the other items of the type when it exists.
  if (!stored && services.identifyType) {
    services.identifyType(category_, type_);
  } else if (!stored && services.unidentified) {
    services.unidentified->IdentifyType(category_, type_);
  }
  Refresh();
}

// The name is given to the type, not to this one item. The service hook goes first and the
// identification data is used directly only without it. A null name or an item that cannot be
// renamed changes nothing.
void IItemImpl::Rename(const char* name) {
  if (!name || !CanRename()) return;
  const ItemServices& services = ItemServices::getInstance();
  if (services.setCustomName) {
    services.setCustomName(category_, type_, name);
  } else if (services.unidentified) {
    services.unidentified->SetCustomName(category_, type_, name);
  }
  Refresh();
}

// Builds the name anew at each call in logName_ and returns a reference to it, so the next call on
// the same item overwrites the text. Copy it to keep it.
const std::string& IItemImpl::GetLogName() {
  const bool unidentified = IsUnidentified();
  int icon;
  if (HasFlags(ItemStateFlags::Frozen)) {
    icon = 54;
  } else if (HasFlags(ItemStateFlags::Cursed) && !(unidentified && IsEquipment())) {
    icon = 53;
  } else {
    icon = CategoryIcon(*this, unidentified);
  }

  const ItemNameColour* nameColour = GetItemNameColour(*this);
  logName_.clear();
  if (icon != kNoIcon) logName_ += "<icon = " + std::to_string(icon) + ">";
  if (nameColour) {
    char colour[32];
    // Numbers are padded to three places, so 63 gets a leading space. The text is always 23
    // characters and fits the buffer with its closing zero.
    std::snprintf(colour, sizeof colour, "<color = %3d, %3d, %3d>", nameColour->r, nameColour->g, nameColour->b);
    logName_ += colour;
    logName_ += GetName();
    logName_ += "</color>";
  } else {
    logName_ += GetName();
  }
  return logName_;
}
