#pragma once
// An item's save record written, read back and written again: the reloaded
// item, after checking that it is of the same class and that its second
// record has the same bytes as the first. Null (with a failure) when the
// record does not read back.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "game/item/itemrecord.h"
#include "game/files/binaryio.h"

namespace orrin::test {

inline std::unique_ptr<IItemImpl> ReloadedItem(const IItemImpl& item) {
  BinaryWriter first;
  WriteItemImpl(first, item);
  BinaryReader reader(first.Data(), 0);
  std::unique_ptr<IItemImpl> loaded = ReadItemImpl(reader);
  EXPECT_NE(loaded, nullptr) << "the record does not read back";
  if (loaded == nullptr) return nullptr;
  EXPECT_EQ(typeid(*loaded), typeid(item));
  BinaryWriter second;
  WriteItemImpl(second, *loaded);
  EXPECT_EQ(first.Data(), second.Data()) << "the reloaded item writes other bytes";
  return loaded;
}

}  // namespace orrin::test
