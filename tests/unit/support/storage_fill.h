#pragma once
// Storage tests' helper: fills a storage with distinct stored copies of one
// item until it holds `entries` entries. Each copy differs from the others in
// its (undisguised) mimic parameter, so none stacks with another.
#include <cstddef>
#include <cstdint>

#include "game/item/item.h"
#include "game/item/storageitemmanager.h"

namespace orrin::test {

inline void FillStorageWithDistinct(StorageItemManager& storage, IItemImpl& model, size_t entries) {
  const int16_t kind = model.mimicKind_;
  const int16_t param = model.mimicParam_;
  for (size_t n = storage.GetEntryCount(); n < entries; ++n) {
    model.mimicKind_ = -1;
    model.mimicParam_ = static_cast<int16_t>(1000 + n);
    storage.StoreCopy(&model);
  }
  model.mimicKind_ = kind;
  model.mimicParam_ = param;
}

}  // namespace orrin::test
