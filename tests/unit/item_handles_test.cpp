// Items' handles: an item is found by its handle from its construction (new
// or copied) to its destruction and by no other; an item made where an ended
// one lay (the same address, the same slot) is not found by the old handle;
// many items made and ended in an interleaved order leave exactly the live
// ones found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemhandles.h"

namespace {

TEST(ItemHandlesTest, AnItemIsFoundByItsHandleFromItsConstructionToItsDestruction) {
  const size_t before = LiveItemCount();
  auto item = std::make_unique<IItemImpl>();
  const ItemHandle handle = item->GetItemHandle();
  ASSERT_NE(handle, kNoItemHandle);
  EXPECT_EQ(FindLiveItem(handle), item.get());
  {
    IItemImpl copy(*item);
    EXPECT_NE(copy.GetItemHandle(), handle) << "a copy is an item of its own";
    EXPECT_EQ(FindLiveItem(copy.GetItemHandle()), &copy);
    copy = *item;
    EXPECT_EQ(FindLiveItem(copy.GetItemHandle()), &copy) << "an assigned item keeps its own handle";
    EXPECT_EQ(LiveItemCount(), before + 2);
  }
  EXPECT_EQ(LiveItemCount(), before + 1);
  item.reset();
  EXPECT_EQ(FindLiveItem(handle), nullptr) << "an ended item's handle names nothing";
  EXPECT_EQ(LiveItemCount(), before);
  EXPECT_EQ(FindLiveItem(kNoItemHandle), nullptr);
  EXPECT_EQ(FindLiveItem(0xFFFFFFFFu), nullptr) << "a value no slot has";
}

// The fault a registry of addresses had: the item made in an ended one's
// storage was taken for it. Here each new item is made in exactly the
// storage the old one left, until the registry hands out the old item's slot
// again (after every slot freed before it).
TEST(ItemHandlesTest, AnItemMadeInAnEndedOnesPlaceIsNotFoundByTheOldHandle) {
  alignas(IItemImpl) unsigned char storage[sizeof(IItemImpl)];
  auto* first = new (storage) IItemImpl();
  const ItemHandle old = first->GetItemHandle();
  first->~IItemImpl();
  constexpr uint32_t kIndex = 0xFFFFF;
  int rounds = 0;
  int oldFound = 0;
  int newLost = 0;
  ItemHandle taken = kNoItemHandle;
  for (; rounds < (1 << 21) && (taken & kIndex) != (old & kIndex); ++rounds) {
    auto* again = new (storage) IItemImpl();
    taken = again->GetItemHandle();
    oldFound += FindLiveItem(old) != nullptr;
    newLost += FindLiveItem(taken) != again;
    again->~IItemImpl();
  }
  EXPECT_EQ(taken & kIndex, old & kIndex) << "the old item's slot came back after " << rounds << " items";
  EXPECT_NE(taken, old) << "with another generation";
  EXPECT_EQ(oldFound, 0) << "the old handle found one of the items made in its place";
  EXPECT_EQ(newLost, 0);
  EXPECT_EQ(FindLiveItem(taken), nullptr);
}

// Items made and ended in random interleaving, the handles compared with the
// live items after every thousand steps.
TEST(ItemHandlesTest, InterleavedLifetimesLeaveExactlyTheLiveItemsFound) {
  const size_t before = LiveItemCount();
  std::mt19937 random(23);
  std::vector<std::unique_ptr<IItemImpl>> live;
  std::vector<ItemHandle> ended;
  for (int step = 0; step < 20000; ++step) {
    if (live.empty() || random() % 3 != 0) {
      live.push_back(std::make_unique<IItemImpl>());
    } else {
      const size_t at = random() % live.size();
      ended.push_back(live[at]->GetItemHandle());
      live[at] = std::move(live.back());
      live.pop_back();
    }
    if (step % 1000 == 999) {
      ASSERT_EQ(LiveItemCount(), before + live.size()) << step;
      for (const auto& item : live) ASSERT_EQ(FindLiveItem(item->GetItemHandle()), item.get()) << step;
      const size_t foundEnded = std::count_if(ended.begin(), ended.end(), [](ItemHandle h) { return FindLiveItem(h); });
      ASSERT_EQ(foundEnded, 0u) << step;
    }
  }
  live.clear();
  EXPECT_EQ(LiveItemCount(), before);
}

}  // namespace
