/*
 * Holds no price of its own: each call looks up the type's description afresh and passes its raw
 * price, with the item, to AdjustItemPrice.
 */
#include "game/item/materialimpl.h"

#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"

int CMaterialImpl::GetBuyPrice() const {
  const MaterialDesc* desc = GetMaterialDesc(type_);
  return desc ? AdjustItemPrice(*this, desc->buy) : 0;
}

int CMaterialImpl::GetSellPrice() const {
  const MaterialDesc* desc = GetMaterialDesc(type_);
  return desc ? AdjustItemPrice(*this, desc->sell) : 0;
}

unsigned CMaterialImpl::GetSortOrder() const {
  const MaterialDesc* desc = GetMaterialDesc(type_);
  return desc ? desc->order : 0;
}
