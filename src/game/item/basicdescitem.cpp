// Prices, order and default orbs of the kinds described by a BasicItemDesc,
// and the names of those that may be unidentified.
#include "game/item/basicdescitem.h"

#include <vector>

#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/orbdata.h"
#include "game/item/unidentifiedinfo.h"
#include "game/state/consttext.h"

// The lookup itself decides here, and null means the real name; GetYomi and GetCaption ask
// IsUnidentified instead.
const char* CBasicDescItemImpl::GetNameText() const {
  if (const char* fake = FindRunFakeName(*this)) return fake;
  return IItemImpl::GetNameText();
}

// Unidentified types share one reading, so it does not give away which item this is.
std::string CBasicDescItemImpl::GetYomi() const {
  if (IsUnidentified()) return GetConstText("const_g_pszUnidentifiedItemYomi_0");
  return IItemImpl::GetYomi();
}

std::string CBasicDescItemImpl::GetCaption() const {
  if (IsUnidentified()) return GetConstText("const_g_pszUnidentifiedItemCaption_0");
  return IItemImpl::GetCaption();
}

// Only the base price comes from the description; the item's own state adjusts it. A base of 101
// becomes 50 when cursed and 1101 when blessed.
int CDescPricedItemImpl::GetBuyPrice() const {
  const BasicItemDesc* desc = FindBasicDesc();
  return desc != nullptr ? AdjustItemPrice(*this, desc->buy) : 0;
}

int CDescPricedItemImpl::GetSellPrice() const {
  const BasicItemDesc* desc = FindBasicDesc();
  return desc != nullptr ? AdjustItemPrice(*this, desc->sell) : 0;
}

unsigned CDescPricedItemImpl::GetSortOrder() const {
  const BasicItemDesc* desc = FindBasicDesc();
  return desc != nullptr ? desc->order : 0;
}

// SetOrbs runs even with an empty list. The list holds plain pointers, while the description's
// entries keep hold of the orbs.
bool CDescPricedItemImpl::LoadDesc() {
  std::vector<const OrbData*> orbs;
  if (const BasicItemDesc* desc = FindBasicDesc()) {
    for (const OrbDataPtr& orb : desc->orbs) orbs.push_back(orb.get());
  }
  SetOrbs(orbs);
  return true;
}
