#include "game/item/otherimpl.h"

#include "game/item/itemdescqueries.h"

int COtherImpl::AdjustPrice(uint32_t price) const { return AdjustItemPrice(*this, price); }

int COtherImpl::Price(bool buy) const { return AdjustPrice(OtherDescPrice(type_, buy)); }
