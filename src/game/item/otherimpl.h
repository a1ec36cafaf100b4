#pragma once
// COtherImpl: an item of category Other, the goods without behaviour of their
// own (scripts and other code give them meaning) and the base of the Other
// kinds. Its prices come from the type's Other description: halved when
// cursed, then 1000 more when blessed; 0 without a description.
#include "game/item/item.h"

class COtherImpl : public IItemImpl {
 public:
  int GetBuyPrice() const override { return Price(true); }
  int GetSellPrice() const override { return Price(false); }

 protected:
  // The description price with the cursed and blessed adjustments.
  int Price(bool buy) const;
  int AdjustPrice(uint32_t price) const;
};
