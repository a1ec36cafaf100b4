#pragma once
// CBasicDescItemImpl: the base of the item kinds described by a
// BasicItemDesc (drugs and cards). It gives the names and texts while the
// type is unidentified, and the prices, order and default orbs read from the
// kind's description of the type. Main thread only.
#include <string>

#include "game/item/item.h"

struct BasicItemDesc;

class CBasicDescItemImpl : public IItemImpl {
 public:
  // The run's fake name (or the player's name for it) while the type is
  // unidentified, else the item text's.
  const char* GetNameText() const override;
  std::string GetYomi() const override;
  std::string GetCaption() const override;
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
