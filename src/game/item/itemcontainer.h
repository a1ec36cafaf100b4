#pragma once
// IItemContainer: what the item managers ask of an item that holds other
// items (the gap bags, category Sukima). The container kind implements it
// next to IItemImpl; the managers reach it with a cast from a Sukima item, so
// an item without contents of its own simply has none. Contents are ordered;
// an item inside has location Container and the container as holder.
// Main thread only.
class IItemImpl;

class IItemContainer {
 public:
  virtual ~IItemContainer() = default;

  virtual int GetCount() const = 0;
  // Null outside 0..count-1.
  virtual IItemImpl* GetAt(int index) const = 0;
  IItemImpl* GetLastItem() const { return GetCount() > 0 ? GetAt(GetCount() - 1) : nullptr; }
  // Appends; false when the container takes no more.
  virtual bool Insert(IItemImpl* item) = 0;
  // Takes the item at the index out and clears its holder; null outside the range.
  virtual IItemImpl* RemoveAt(int index) = 0;
  // The index of a direct content; -1 when it is not one.
  virtual int IndexOf(const IItemImpl* item) const = 0;
};

// The container side of a Sukima item; null for every other item.
IItemContainer* AsItemContainer(IItemImpl* item);
