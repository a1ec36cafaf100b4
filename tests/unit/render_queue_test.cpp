/*
 * Submits pointers with sort keys to a command queue, sorts the keys and looks each pointer up
 * again from its key. Control runs from push to sort to reading by index, and reset starts the
 * next frame. Push writes the submission number into the key's order field, which keeps keys with
 * equal fields distinct. The threaded tests join their pushing threads before they count, sort or
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include "vx/rendering/rendercommandqueue.h"

namespace {

using vx::RenderCommandQueue;
using vx::RenderSortKey;

// Commands are identified by their address inside this array.
struct Command {
  uint32_t thread;
  uint32_t sequence;
  RenderSortKey description;
};

class RenderQueueTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on a queue that
  // failed to allocate.
  void SetUp() override { ASSERT_TRUE(queue.allocate()); }

  // Gives draw order only after sort(); until then the keys stand in submission order.
  std::vector<void*> commandsInDrawOrder() {
    std::vector<void*> out;
    for (uint32_t i = 0; i < queue.getCount(); ++i) out.push_back(queue.getCommand(queue.getKey(i)));
    return out;
  }

  // The largest key is drawn first, yet layer 0 and earlier submissions come first too, so smaller
  // layers and orders must pack into larger key values.
  bool keysDescending() const {
    const uint64_t* keys = queue.getKeys();
    return std::is_sorted(keys, keys + queue.getCount(), std::greater<uint64_t>());
  }

  RenderCommandQueue queue;
};

TEST_F(RenderQueueTest, PushAssignsOrdersAndSortFindsEachCommandAgain) {
  Command commands[3] = {};
  RenderSortKey d;
  d.layer = 1;
  d.order = 999;  // overwritten by push
  commands[0].description = d;
  d.layer = 0;
  commands[1].description = d;
  d.layer = 1;
  commands[2].description = d;
  for (Command& c : commands) ASSERT_TRUE(queue.push(c.description, &c));
  EXPECT_EQ(queue.getCount(), 3u);
  EXPECT_EQ(RenderSortKey::orderOf(queue.getKey(2)), 2u);

  queue.sort();
  // Layer 0 first, then the two layer-1 commands in submission order.
  EXPECT_EQ(commandsInDrawOrder(), (std::vector<void*>{&commands[1], &commands[0], &commands[2]}));
}

TEST_F(RenderQueueTest, AFullQueueRefusesAndKeepsTheCapacityAsItsCount) {
  int dummy = 0;
  RenderSortKey d;
  for (uint32_t i = 0; i < RenderCommandQueue::Capacity; ++i) ASSERT_TRUE(queue.push(d, &dummy));
  EXPECT_FALSE(queue.push(d, &dummy));
  EXPECT_EQ(queue.getCount(), RenderCommandQueue::Capacity);
  // A second refusal shows that failed pushes do not creep the count past the capacity.
  EXPECT_FALSE(queue.push(d, &dummy));
  EXPECT_EQ(queue.getCount(), RenderCommandQueue::Capacity);

  // Reset returns the number of commands it drops, without the two refused ones, and numbering
  // starts again at 0.
  EXPECT_EQ(queue.reset(), RenderCommandQueue::Capacity);
  EXPECT_EQ(queue.getCount(), 0u);
  EXPECT_EQ(queue.reset(), 0u);
  EXPECT_TRUE(queue.push(d, &dummy));
  EXPECT_EQ(RenderSortKey::orderOf(queue.getKey(0)), 0u);
}

TEST_F(RenderQueueTest, AnUnallocatedQueueRefusesEveryPush) {
  // The fixture's queue is already allocated, so this case needs one of its own.
  RenderCommandQueue empty;
  int dummy = 0;
  EXPECT_FALSE(empty.push(RenderSortKey(), &dummy));
  EXPECT_EQ(empty.getCount(), 0u);
  empty.sort();  // nothing to do, nothing to crash on
}

TEST_F(RenderQueueTest, SortMatchesADescendingComparisonSortForSmallAndLargeFrames) {
  // The fixed seed makes a failing frame repeatable.
  std::mt19937 rng(1234);
  for (uint32_t n : {0u, 1u, 2u, 100u, 255u, 256u, 5000u, 65536u}) {
    queue.reset();
    std::vector<uint64_t> expected;
    for (uint32_t i = 0; i < n; ++i) {
      RenderSortKey d;
      d.layer = static_cast<uint8_t>(rng() % 4);
      d.flag = static_cast<uint8_t>(rng() % 2);
      d.depth = static_cast<int16_t>(rng());
      d.stateHash = static_cast<uint16_t>(rng() % 16);
      d.kind = static_cast<uint16_t>(rng() % 4);
      ASSERT_TRUE(queue.push(d, nullptr));
      // Read back before sorting, so the expected key includes the order that push assigned. That
      // order makes every key unique, leaving just one correct result even though std::sort is not
      // stable.
      expected.push_back(queue.getKey(i));
    }
    std::sort(expected.begin(), expected.end(), std::greater<uint64_t>());
    queue.sort();
    ASSERT_EQ(std::vector<uint64_t>(queue.getKeys(), queue.getKeys() + n), expected) << n << " keys";
  }
}

TEST_F(RenderQueueTest, SortKeepsLayersWhenOnlyTheHighDigitVaries) {
  // Keys that differ in one byte only: every other radix pass is skipped.
  for (uint8_t layer : {7, 3, 200, 0, 3}) {
    RenderSortKey d;
    d.layer = layer;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(queue.push(d, nullptr));
  }
  queue.sort();
  EXPECT_TRUE(keysDescending());
  EXPECT_EQ(RenderSortKey::layerOf(queue.getKey(0)), 0);
  // Five rounds of 100 give 500 keys: layer 0 at 0-99, layer 3 (pushed twice) at 100-299, layer 7
  // at 300-399 and layer 200 at 400-499.
  EXPECT_EQ(RenderSortKey::layerOf(queue.getKey(499)), 200);
}

// Several threads submit at once: every command arrives exactly once, keys
// come out sorted, and each key still describes its own command.
TEST_F(RenderQueueTest, ConcurrentSubmissionLosesAndDuplicatesNothing) {
  // 8 * 8000 = 64,000 pushes, fewer than the 65,536 that the sort test fits in, so a refusal here
  // is a failure.
  constexpr uint32_t kThreads = 8;
  constexpr uint32_t kPerThread = 8000;
  std::vector<Command> commands(kThreads * kPerThread);
  // Holds the threads back until all have been started, so that their pushes overlap.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 rng(t);
      while (!go.load()) std::this_thread::yield();
      for (uint32_t s = 0; s < kPerThread; ++s) {
        // Each thread writes only its own slice, and the vector is never resized, so the addresses
        // stay valid without a lock.
        Command& c = commands[t * kPerThread + s];
        c.thread = t;
        c.sequence = s;
        c.description.layer = static_cast<uint8_t>(rng() % 3);
        c.description.flag = static_cast<uint8_t>(rng() % 2);
        c.description.depth = static_cast<int16_t>(rng() % 2000 - 1000);
        c.description.stateHash = static_cast<uint16_t>(t);
        c.description.kind = static_cast<uint16_t>(s % 4);
        EXPECT_TRUE(queue.push(c.description, &c));
      }
    });
  }
  go = true;
  for (auto& th : threads) th.join();

  ASSERT_EQ(queue.getCount(), kThreads * kPerThread);
  queue.sort();
  ASSERT_TRUE(keysDescending());

  std::vector<int> seen(commands.size(), 0);
  for (uint32_t i = 0; i < queue.getCount(); ++i) {
    const uint64_t key = queue.getKey(i);
    auto* c = static_cast<Command*>(queue.getCommand(key));
    // The range is checked before the pointer is used as an index or dereferenced. The order field
    // is not compared below, because push sets it.
    ASSERT_GE(c, commands.data());
    ASSERT_LT(c, commands.data() + commands.size());
    ++seen[c - commands.data()];
    RenderSortKey d = RenderSortKey::unpack(key);
    EXPECT_EQ(d.layer, c->description.layer);
    EXPECT_EQ(d.flag, c->description.flag);
    EXPECT_EQ(d.depth, c->description.depth);
    EXPECT_EQ(d.stateHash, c->description.stateHash);
    EXPECT_EQ(d.kind, c->description.kind);
  }
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));

  // Within one thread, commands with equal fields keep their submission order.
  std::map<std::tuple<uint32_t, uint64_t>, int64_t> lastSequence;
  for (uint32_t i = 0; i < queue.getCount(); ++i) {
    auto* c = static_cast<Command*>(queue.getCommand(queue.getKey(i)));
    // With the order cleared, commands of one thread with equal fields share one map entry.
    RenderSortKey fields = c->description;
    fields.order = 0;
    // try_emplace leaves an existing entry alone, so it->second is the last sequence drawn in the
    // group; -1 lets sequence 0 pass. Sequences 4 and 8 of equal fields pass as -1 < 4, then 4 <
    // 8.
    auto [it, inserted] = lastSequence.try_emplace({c->thread, RenderSortKey::pack(fields)}, -1);
    EXPECT_LT(it->second, int64_t{c->sequence});
    it->second = c->sequence;
  }
}

TEST_F(RenderQueueTest, ConcurrentOverflowAcceptsExactlyTheCapacity) {
  constexpr uint32_t kThreads = 6;
  constexpr uint32_t kPerThread = 12000;  // 72,000 attempts
  std::vector<Command> commands(kThreads * kPerThread);
  // One list per thread, so recording an accepted index needs no lock; the lists are read only
  // after the joins.
  std::vector<std::vector<uint32_t>> accepted(kThreads);
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (uint32_t s = 0; s < kPerThread; ++s) {
        const uint32_t index = t * kPerThread + s;
        if (queue.push(RenderSortKey(), &commands[index])) accepted[t].push_back(index);
      }
    });
  }
  for (auto& th : threads) th.join();

  size_t total = 0;
  for (const auto& a : accepted) total += a.size();
  EXPECT_EQ(total, RenderCommandQueue::Capacity);
  ASSERT_EQ(queue.getCount(), RenderCommandQueue::Capacity);

  queue.sort();
  std::vector<int> seen(commands.size(), 0);
  for (uint32_t i = 0; i < queue.getCount(); ++i)
    ++seen[static_cast<Command*>(queue.getCommand(queue.getKey(i))) - commands.data()];
  // The queue holds as many entries as were accepted. If each accepted command appears once, no
  // entry is left for a refused one.
  for (const auto& a : accepted) {
    for (uint32_t index : a) EXPECT_EQ(seen[index], 1) << index;
  }
}

}  // namespace
