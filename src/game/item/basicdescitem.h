#pragma once
// The bases of the item kinds described by a BasicItemDesc. CDescPricedItemImpl
// (food, and through the next base drugs, cards and tags) reads the prices,
// order and default orbs from the kind's description of the type;
// CBasicDescItemImpl (drugs, cards and tags) adds the names and texts shown
// while the type is unidentified. Main thread only.
#include <string>

#include "game/item/item.h"

struct BasicItemDesc;

class CDescPricedItemImpl : public IItemImpl {
 public:
  // The description's price, halved when cursed (odd prices lose the half),
  // then 1000 more when blessed; 0 without a description.
  int GetBuyPrice() const override;
  int GetSellPrice() const override;
  unsigned GetSortOrder() const override;
  // The description's default orbs (none without one); always true.
  bool LoadDesc() override;

 protected:
  // The kind's description of the type; null without one.
  virtual const BasicItemDesc* FindBasicDesc() const = 0;
};

class CBasicDescItemImpl : public CDescPricedItemImpl {
 public:
  // The run's fake name (or the player's name for it) while the type is
  // unidentified, else the item text's.
  const char* GetNameText() const override;
  std::string GetYomi() const override;
  std::string GetCaption() const override;
};
