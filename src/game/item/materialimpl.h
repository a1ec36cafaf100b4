#pragma once
// CMaterialImpl: a crafting material. Collected materials are counted in a
// MaterialStock rather than kept as items; each stock entry holds one of
// these for the type's names, prices and sort order. Never cursed; prices
// come from the material description (halved when cursed, 1000 more when
// blessed; 0 without a description). Main thread only.
#include "game/item/item.h"

class CMaterialImpl : public IItemImpl {
 public:
  bool IsCurseable() const override { return false; }
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  // The description's order; 0 without a description.
  unsigned GetSortOrder() const override;
};
