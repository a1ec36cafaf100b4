#pragma once
// CItemManager: the base of the managers that own items, the run's item
// manager and the storages. It holds the owning list; what the manager does
// with it is its own. Main thread only.
#include <memory>

#include "game/item/itemrecord.h"

class CItemManager {
 public:
  CItemManager() = default;
  virtual ~CItemManager() = default;
  CItemManager(const CItemManager&) = delete;
  CItemManager& operator=(const CItemManager&) = delete;

  const ItemList& GetItems() const { return items_; }
  // Moves between managers: gives up a listed item (null when not listed),
  // and takes one over at the end of the list.
  std::unique_ptr<IItemImpl> ReleaseItem(const IItemImpl* item);
  IItemImpl* AdoptItem(std::unique_ptr<IItemImpl> item);

 protected:
  ItemList items_;
};
