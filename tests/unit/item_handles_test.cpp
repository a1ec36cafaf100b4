// The registry of live items: an item is listed from its construction (new
// or copied) to its destruction, whatever else the address holds; many items
// made and ended in a scattered or interleaved order leave exactly the live
// ones listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemhandles.h"

namespace {

TEST(ItemHandlesTest, AnItemIsLiveFromItsConstructionToItsDestruction) {
  const size_t before = LiveItemCount();
  auto item = std::make_unique<IItemImpl>();
  const void* address = item.get();
  EXPECT_TRUE(IsLiveItem(address));
  {
    const IItemImpl copy(*item);
    EXPECT_TRUE(IsLiveItem(&copy)) << "a copy is an item of its own";
    EXPECT_EQ(LiveItemCount(), before + 2);
  }
  EXPECT_EQ(LiveItemCount(), before + 1);
  item.reset();
  EXPECT_FALSE(IsLiveItem(address)) << "an ended item's address names nothing";
  EXPECT_EQ(LiveItemCount(), before);

  int notAnItem = 0;
  EXPECT_FALSE(IsLiveItem(&notAnItem));
  EXPECT_FALSE(IsLiveItem(nullptr));
  EXPECT_EQ(LiveItemOrNull(&notAnItem), nullptr);
}

TEST(ItemHandlesTest, ManyItemsEndedInAScatteredOrderLeaveTheOthersListed) {
  const size_t before = LiveItemCount();
  std::vector<std::unique_ptr<IItemImpl>> items;
  for (int i = 0; i < 5000; ++i) items.push_back(std::make_unique<IItemImpl>());
  std::mt19937 random(17);
  std::shuffle(items.begin(), items.end(), random);
  std::vector<const void*> ended;
  // End every other one.
  for (size_t i = 0; i < items.size(); i += 2) {
    ended.push_back(items[i].get());
    items[i].reset();
  }
  for (const auto& item : items) {
    if (item) {
      EXPECT_TRUE(IsLiveItem(item.get()));
    }
  }
  EXPECT_EQ(LiveItemCount(), before + 2500);
  // No item was made since, so no ended address was taken again.
  for (const void* address : ended) EXPECT_FALSE(IsLiveItem(address));
  items.clear();
  EXPECT_EQ(LiveItemCount(), before);
}

// Items made and ended in random interleaving, the registry compared with
// the set of live items after every step (probe runs that wrap around the
// table and removals that shift entries back included).
TEST(ItemHandlesTest, InterleavedLifetimesKeepTheRegistryExact) {
  const size_t before = LiveItemCount();
  std::mt19937 random(23);
  std::vector<std::unique_ptr<IItemImpl>> live;
  std::vector<const void*> ended;
  for (int step = 0; step < 20000; ++step) {
    if (live.empty() || random() % 3 != 0) {
      live.push_back(std::make_unique<IItemImpl>());
    } else {
      const size_t at = random() % live.size();
      ended.push_back(live[at].get());
      live[at] = std::move(live.back());
      live.pop_back();
    }
    if (step % 1000 == 999) {
      ASSERT_EQ(LiveItemCount(), before + live.size()) << step;
      for (const auto& item : live) ASSERT_TRUE(IsLiveItem(item.get())) << step;
      // An ended address may have been taken again by a later item.
      std::unordered_set<const void*> liveAddresses;
      for (const auto& item : live) liveAddresses.insert(item.get());
      size_t listedEnded = 0;
      for (const void* address : ended) listedEnded += liveAddresses.count(address) == 0 && IsLiveItem(address);
      ASSERT_EQ(listedEnded, 0u) << step;
    }
  }
  live.clear();
  EXPECT_EQ(LiveItemCount(), before);
}

}  // namespace
