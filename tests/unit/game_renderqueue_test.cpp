// The frame's render queue: draw order by priority, stability of equal
// priorities on both small and large queues, the queue's lifetime rules and
// a steady frame without allocations.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/render/renderqueue.h"
#include "support/allocation_count.h"
#include "support/log_capture.h"

namespace {

using Orrin::Graphics::QzRenderQueue;
using Orrin::Graphics::RenderCallback;

// Pushes one command per priority, each recording its push position when drawn.
std::vector<int> drawOrder(const std::vector<uint32_t>& priorities) {
  QzRenderQueue queue;
  std::vector<int> drawn;
  for (size_t i = 0; i < priorities.size(); ++i) {
    EXPECT_TRUE(queue.Push(priorities[i], [&drawn, i] { drawn.push_back(static_cast<int>(i)); }));
  }
  queue.Sort();
  queue.Draw();
  return drawn;
}

TEST(GameRenderQueueTest, DrawsTheLargestPriorityFirstAndEqualOnesLastPushedFirst) {
  struct Case {
    const char* name;
    std::vector<uint32_t> priorities;
    std::vector<int> expected;  // push positions in draw order
  };
  const Case cases[] = {
      {"back to front", {5, 13, 0}, {1, 0, 2}},
      {"equal: last pushed first", {7, 7}, {1, 0}},
      {"the largest 32-bit priority first", {13, 4294967295u, 0}, {1, 0, 2}},
      {"unsigned, not signed", {2147483648u, 2147483647u}, {0, 1}},
      {"three equal", {3, 3, 3}, {2, 1, 0}},
      {"mixed", {0, 13, 0, 5, 13}, {4, 1, 3, 2, 0}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drawOrder(c.priorities), c.expected);
  }
}

TEST(GameRenderQueueTest, AScreenHidingLayerLeavesOutOnlyWhatLiesUnderIt) {
  // Priorities 13, 5, 2, 2, 0 pushed in that order; the layer at 2 hides the screen.
  QzRenderQueue queue;
  std::vector<uint32_t> drawn;
  const uint32_t priorities[] = {13, 5, 2, 2, 0};
  const auto fill = [&] {
    for (const uint32_t p : priorities) EXPECT_TRUE(queue.Push(p, [&drawn, p] { drawn.push_back(p); }));
    queue.Sort();
  };
  fill();
  queue.HideBehind(2);
  queue.Draw();
  // Equal priorities stay (the layer itself and its neighbours); what lies over it stays.
  EXPECT_EQ(drawn, (std::vector<uint32_t>{2, 2, 0}));
  // Drawing again leaves the same out; the commands are all still there.
  drawn.clear();
  queue.Draw();
  EXPECT_EQ(drawn, (std::vector<uint32_t>{2, 2, 0}));
  EXPECT_EQ(queue.GetCount(), 5u);

  // The next frame draws everything again unless told.
  queue.Clear();
  drawn.clear();
  fill();
  queue.Draw();
  EXPECT_EQ(drawn, (std::vector<uint32_t>{13, 5, 2, 2, 0}));
}

TEST(GameRenderQueueTest, StabilityHoldsForSmallAndLargeQueues) {
  // 3 and 33 commands straddle the small-queue sort; the order must be the same rule on both.
  for (const int count : {3, 33, 200}) {
    SCOPED_TRACE(count);
    std::vector<uint32_t> priorities;
    for (int i = 0; i < count; ++i) priorities.push_back(static_cast<uint32_t>((i * 7) % 3));
    const std::vector<int> drawn = drawOrder(priorities);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(count));
    for (size_t k = 1; k < drawn.size(); ++k) {
      const uint32_t before = priorities[drawn[k - 1]];
      const uint32_t after = priorities[drawn[k]];
      EXPECT_GE(before, after) << "at " << k;
      if (before == after) {
        EXPECT_GT(drawn[k - 1], drawn[k]) << "equal priorities out of push order at " << k;
      }
    }
  }
  // All equal: exactly the reverse of the push order.
  const std::vector<int> equal = drawOrder(std::vector<uint32_t>(33, 6));
  for (int k = 0; k < 33; ++k) EXPECT_EQ(equal[k], 32 - k);
}

TEST(GameRenderQueueTest, DrawLeavesTheQueueAndClearReleasesTheCallbacks) {
  QzRenderQueue queue;
  int draws = 0;
  queue.Draw();  // empty: nothing
  auto held = std::make_shared<int>(1);
  ASSERT_TRUE(queue.Push(eDrawPriority::HeadupDisplay, [held, &draws] { draws += *held; }));
  ASSERT_TRUE(queue.Push(eDrawPriority::BackGround, [&draws] { ++draws; }));
  queue.Sort();
  queue.Draw();
  queue.Draw();  // without Clear every command draws again
  EXPECT_EQ(draws, 4);
  EXPECT_EQ(queue.GetCount(), 2u);
  EXPECT_EQ(queue.GetPriority(0), static_cast<uint32_t>(eDrawPriority::HeadupDisplay));
  EXPECT_EQ(held.use_count(), 2);  // the command keeps its capture until Clear
  queue.Clear();
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(held.use_count(), 1);
  queue.Draw();
  EXPECT_EQ(draws, 4);
}

TEST(GameRenderQueueTest, RefusesEmptyCallbacksAndPushesWhileDrawing) {
  orrin::test::LogCapture log;
  QzRenderQueue queue;
  std::function<void()> none;
  void (*nothing)() = nullptr;
  EXPECT_FALSE(queue.Push(3, none));
  EXPECT_FALSE(queue.Push(3, nothing));
  EXPECT_FALSE(queue.Push(3, nullptr));
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(log.count("has no draw callback"), 3);

  bool refused = false;
  ASSERT_TRUE(queue.Push(1, [&] { refused = !queue.Push(0, [] {}); }));
  queue.Draw();
  EXPECT_TRUE(refused);
  EXPECT_EQ(queue.GetCount(), 1u);
  EXPECT_EQ(log.count("while the queue draws"), 1);
  // Drawing ended: pushing works again.
  EXPECT_TRUE(queue.Push(0, [] {}));
}

TEST(GameRenderQueueTest, CallbacksKeepSmallCapturesInsideAndLargeOnesOnTheHeap) {
  int a = 0;
  int* p = &a;
  RenderCallback small = [p, q = p, r = p] { ++*p, ++*q, ++*r; };
  EXPECT_TRUE(small.isInline());
  std::array<char, RenderCallback::InlineBytes + 1> big{};
  RenderCallback large = [big, p] { *p += static_cast<int>(big.size()); };
  EXPECT_FALSE(large.isInline());
  RenderCallback moved = std::move(large);
  EXPECT_FALSE(static_cast<bool>(large));  // NOLINT(bugprone-use-after-move): moved-from is empty
  small();
  moved();
  EXPECT_EQ(a, 3 + static_cast<int>(big.size()));
  RenderCallback empty;
  EXPECT_THROW(empty(), std::bad_function_call);
}

TEST(GameRenderQueueTest, ASteadyFrameAllocatesNothing) {
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "allocation hooks need the address sanitizer";
  QzRenderQueue queue;
  struct Layer {
    int drawn = 0;
  };
  std::vector<Layer> layers(40);
  const void* camera = &queue;
  auto frame = [&] {
    queue.Clear();
    for (size_t i = 0; i < layers.size(); ++i) {
      Layer* layer = &layers[i];
      queue.Push(static_cast<uint32_t>(i % 14), [layer, camera, i] {
        layer->drawn += camera != nullptr && i < 1000 ? 1 : 0;
      });
    }
    queue.Sort();
    queue.Draw();
  };
  frame();  // the first frames size the storage
  frame();
  long allocations = 0;
  {
    orrin::test::AllocationCount count;
    for (int i = 0; i < 5; ++i) frame();
    allocations = count.allocations();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(layers[0].drawn, 7);
}

}  // namespace
