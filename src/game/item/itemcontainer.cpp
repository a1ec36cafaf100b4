/*
 * Gives an item's container interface, or null when it has none.
 */
#include "game/item/itemcontainer.h"

#include "game/item/item.h"

IItemContainer* AsItemContainer(IItemImpl* item) {
  // The null test comes first because the category is read through the pointer.
  if (!item || !item->IsCategory(eItemCategory::Sukima)) return nullptr;
  return dynamic_cast<IItemContainer*>(item);
}
