#pragma once
// Whether an item that a step may have deleted is still listed, asked without
// its address. A deleted item's address is free for the next item made (glibc
// hands it out at once; only the sanitizers' quarantine holds it back), so
// Owns(pointer), or a look through the pointer, can answer for a new item.
// An ItemMark gives the item, while it lives, an id no other item has (a save
// numbers the listed items from 0; new items and copies start at -1) and
// later looks for that id in a manager's list. A save numbers the items anew,
// so an item is marked after the last save before the step.
#include <cstddef>
#include <cstdint>

#include "game/item/item.h"
#include "game/item/itemmanager.h"

namespace orrin::test {

class ItemMark {
 public:
  explicit ItemMark(IItemImpl* item) : id_(NextId()) { item->id_ = id_; }

  // The marked item when the manager lists it, else null.
  IItemImpl* In(const CItemManager& manager) const {
    const ItemList& items = manager.GetItems();
    for (size_t i = 0; i < items.Size(); ++i) {
      if (items.At(i)->id_ == id_) return items.At(i);
    }
    return nullptr;
  }
  bool ListedBy(const CItemManager& manager) const { return In(manager) != nullptr; }

 private:
  static int32_t NextId() {
    static int32_t next = -2;
    return next--;
  }

  int32_t id_;
};

}  // namespace orrin::test
