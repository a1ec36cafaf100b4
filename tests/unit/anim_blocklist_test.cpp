// The block list: elements never move as it grows, blocks grow as large as
// the last one, clearing keeps them for reuse and destroys the elements.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/anim/blocklist.h"

namespace {

TEST(BlockListTest, ElementsStayWhereTheyAreAsTheListGrows) {
  BlockList<int> list;
  EXPECT_EQ(list.at(0), nullptr);
  std::vector<int*> addresses;
  for (int i = 0; i < 100; ++i) addresses.push_back(&list.emplace(i));
  EXPECT_EQ(list.size(), 100u);
  EXPECT_EQ(list.blockCount(), 4u);  // 32 each: the first block's size, then the last one's
  EXPECT_EQ(list.capacity(), 128u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(list.at(static_cast<size_t>(i)), addresses[static_cast<size_t>(i)]);
    EXPECT_EQ(*addresses[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(list.at(100), nullptr);
  EXPECT_EQ(*list.back(), 99);

  // A reserved first block holds that many; the next ones are as large.
  BlockList<int> sized;
  sized.reserve(5);
  for (int i = 0; i < 11; ++i) sized.emplace(i);
  EXPECT_EQ(sized.blockCount(), 3u);
  EXPECT_EQ(sized.capacity(), 15u);
}

TEST(BlockListTest, ClearDestroysTheElementsAndKeepsTheBlocks) {
  auto counter = std::make_shared<int>(0);
  BlockList<std::shared_ptr<int>> list;
  for (int i = 0; i < 40; ++i) list.emplace(counter);
  EXPECT_EQ(counter.use_count(), 41);
  list.clear();
  EXPECT_EQ(counter.use_count(), 1);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.capacity(), 64u);
  // Filled again from the first slot.
  std::shared_ptr<int>* first = &list.emplace(counter);
  EXPECT_EQ(list.front(), first);
  EXPECT_EQ(list.capacity(), 64u);
  list.release();
  EXPECT_EQ(list.capacity(), 0u);
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace
