// The game's shared generator: reference outputs, ranged draws, shuffles,
// weighted picks and concurrent draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "game/state/gamerandom.h"

namespace {

// A generator at a known seed beside a reference one, to count the raw
// outputs a draw consumes.
class GameRandomTest : public ::testing::Test {
 protected:
  // The shared generator outlives a test, so every test reseeds it; the fixed seed also makes the
  // statistical checks below repeatable.
  void SetUp() override { seed(4711); }
  // Both generators get the same seed and so run in step until one of them draws alone.
  void seed(uint32_t s) {
    GameRandom::Instance().setSeed(s);
    reference_.setSeed(s);
  }
  // True when the shared generator has consumed exactly n outputs.
  bool consumed(int n) {
    // Skips n outputs on the reference, then compares one further output from each side. A true
    // result leaves the two in step again, so checks can follow one another without a reseed; a
    // false one leaves them apart.
    for (int i = 0; i < n; ++i) reference_.nextUInt32();
    return GameRandom::Instance().nextUInt32() == reference_.nextUInt32();
  }
  vx::Random reference_;
};

TEST_F(GameRandomTest, ReferenceOutputs) {
  seed(5489);  // the standard MT19937 default seed
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), 3499211612u);
  // The first output is already taken and this loop drops 9998 more, so the next check reads the
  // 10000th.
  for (int i = 1; i < 9999; ++i) GameRandom::Instance().nextUInt32();
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), 4123659995u);
}

TEST_F(GameRandomTest, RangeSwapsItsBoundsAndIsUniform) {
  std::map<int, int> forward, backward;
  for (int i = 0; i < 20000; ++i) {
    ++forward[RandomFacade::Instance().Range(1, 5)];
    ++backward[RandomFacade::Instance().Range(5, 1)];
  }
  for (const auto* counts : {&forward, &backward}) {
    ASSERT_EQ(counts->size(), 5u);
    EXPECT_EQ(counts->begin()->first, 1);
    EXPECT_EQ(counts->rbegin()->first, 5);
    // 20000 draws over 5 values give 4000 each on average, with a standard deviation of about 57,
    // so 300 is a wide margin.
    for (const auto& [value, n] : *counts) EXPECT_NEAR(n, 4000, 300) << value;
  }
}

TEST_F(GameRandomTest, RangeDrawCounts) {
  EXPECT_EQ(GameRandom::Range(7, 7), 7);
  EXPECT_TRUE(consumed(0)) << "a one-value range draws nothing";
  seed(99);
  // Taking the raw output from the reference first puts both sides in step again once Range has
  // drawn its one.
  const uint32_t raw = reference_.nextUInt32();
  // Adding raw to INT32_MIN modulo 2^32 is the same as flipping its top bit: raw 0 gives INT32_MIN
  // and raw 4294967295 gives INT32_MAX.
  EXPECT_EQ(GameRandom::Range(INT32_MIN, INT32_MAX), static_cast<int32_t>(raw ^ 0x80000000u));
  EXPECT_TRUE(consumed(0));
}

// A loop holding the engine (RangeWith) draws what as many Range calls do,
// with the bounds in either order, equal or spanning everything.
TEST_F(GameRandomTest, RangeWithAHeldEngineDrawsWhatRangeDraws) {
  constexpr std::array<std::pair<int32_t, int32_t>, 5> bounds = {
      {{1, 100}, {100, 1}, {7, 7}, {-3, 3}, {INT32_MIN, INT32_MAX}}};
  std::vector<int32_t> ranged, held;
  for (int i = 0; i < 200; ++i) {
    for (const auto& [a, b] : bounds) ranged.push_back(GameRandom::Range(a, b));
  }
  // The output following the first pass marks how far the sequence got; the second pass, from the
  // same seed, must end at the same place.
  const uint32_t after = GameRandom::Instance().nextUInt32();
  seed(4711);
  GameRandom::Instance().withEngine([&](std::mt19937& engine) {
    for (int i = 0; i < 200; ++i) {
      for (const auto& [a, b] : bounds) held.push_back(GameRandom::RangeWith(engine, a, b));
    }
  });
  EXPECT_EQ(held, ranged);
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), after) << "as many raw outputs were taken";
}

TEST_F(GameRandomTest, RangeRejectsTheUnevenTop) {
  // A span of n = 3,000,000,000: 4294967295 / n is 1, so raw outputs of n
  // and above are drawn again and the next one decides.
  constexpr uint32_t n = 3000000000u;
  constexpr int32_t low = INT32_MIN;
  // Added as unsigned because n - 1 does not fit an int32_t: -2147483648 + 2999999999 = 852516351.
  constexpr auto high = static_cast<int32_t>(static_cast<uint32_t>(low) + (n - 1));
  // About 30% of raw outputs are n or above, so a seed whose first output is rejected and whose
  // second is accepted turns up within a few tries.
  for (uint32_t s = 1; s < 1000; ++s) {
    vx::Random probe;
    probe.setSeed(s);
    if (probe.nextUInt32() < n) continue;
    const uint32_t second = probe.nextUInt32();
    if (second >= n) continue;
    GameRandom::Instance().setSeed(s);
    // The bounds are passed swapped, yet the offset still counts up from the lower one.
    EXPECT_EQ(GameRandom::Range(high, low), static_cast<int32_t>(static_cast<uint32_t>(low) + second));
    return;
  }
  FAIL() << "no seed lands in the rejected top";
}

TEST_F(GameRandomTest, RangeFloatOrdersBoundsAndMayReachTheTop) {
  for (int i = 0; i < 5000; ++i) {
    const float v = RandomFacade::Instance().RangeFloat(1.0f, 0.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // The largest raw outputs round up to 2^32 in single precision: u is 1.
  EXPECT_EQ(static_cast<float>(4294967295u) / 4294967296.0f, 1.0f);
  EXPECT_EQ(RandomFacade::Instance().RangeFloat2(3.0f, 3.0f), 3.0f);
}

TEST_F(GameRandomTest, ShuffleDrawsOncePerPositionButTheLast) {
  std::array<int, 3> three = {1, 2, 3};
  ShuffleArray(three.data(), 3);
  EXPECT_TRUE(consumed(2));
  std::array<int, 3> sorted = three;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 3>{1, 2, 3}));
  char one = 'x';
  ShuffleArray(&one, 1);
  ShuffleArray(&one, 0);
  EXPECT_TRUE(consumed(0));
  int a = 1, b = 2;
  int* pointers[] = {&a, &b};
  ShuffleArray(pointers, 2);
  EXPECT_TRUE(consumed(1));
}

TEST_F(GameRandomTest, PickWeightedIndexCases) {
  struct Case {
    std::vector<int32_t> weights;
    // In {3, -3} the negative weight counts in the total, which is 0 as in {0, 0}, so the pick is
    // uniform; in {-5, 10} the total is 5 and index 0 is still never picked.
    int only;  // the one index ever picked, -2 for a uniform pick
  } cases[] = {{{0, 5, 0}, 1}, {{-5, 10}, 1}, {{0, 0}, -2}, {{3, -3}, -2}, {{7}, 0}};
  for (const Case& c : cases) {
    std::map<int, int> picks;
    for (int i = 0; i < 2000; ++i) {
      ++picks[PickWeightedIndex(c.weights.data(), static_cast<int>(c.weights.size()))];
    }
    if (c.only >= 0) {
      EXPECT_EQ(picks.size(), 1u);
      EXPECT_EQ(picks.begin()->first, c.only);
    } else {
      EXPECT_EQ(picks.size(), c.weights.size());
    }
  }
  // The picks above advanced only the shared generator, so both must be reseeded before outputs
  // can be counted.
  seed(31);
  const int32_t weights[] = {1, 2};
  PickWeightedIndex(weights, 2);
  EXPECT_TRUE(consumed(1));
  EXPECT_EQ(PickWeightedIndex(weights, 0), -1);
  // Elements with a weight member work as plain integers do.
  struct Entry {
    int id;
    int32_t weight;
  } entries[] = {{10, 0}, {11, 4}};
  EXPECT_EQ(PickWeightedIndex(entries, 2), 1);
}

TEST_F(GameRandomTest, ConcurrentDrawsShareOneSequence) {
  constexpr int kThreads = 4, kDraws = 5000;
  std::vector<std::vector<uint32_t>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread appends only to its own vector, and the outer one was sized beforehand, so the
      // generator is the only state they share.
      for (int i = 0; i < kDraws; ++i) drawn[t].push_back(GameRandom::Instance().nextUInt32());
    });
  }
  for (auto& thread : threads) thread.join();
  std::vector<uint32_t> all, expected;
  for (auto& d : drawn) all.insert(all.end(), d.begin(), d.end());
  for (int i = 0; i < kThreads * kDraws; ++i) expected.push_back(reference_.nextUInt32());
  // How the threads interleave is unpredictable, so both lists are sorted; a lost or repeated
  // output would still make them differ.
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected) << "every output drawn exactly once";
}

TEST(FixedRandomTest, EachDrawSeedsFromTheCounterAndStepsIt) {
  FixedRandom fixed;
  fixed.SetCounter(0xFFFFFFFFu);
  vx::Random reference;
  reference.setSeed(0xFFFFFFFFu);
  EXPECT_EQ(fixed.Next(), reference.nextUInt32());
  EXPECT_EQ(fixed.Counter(), 0u) << "the counter wraps";
}

TEST(FixedRandomTest, ABoundCounterIsTheOneThatCountsAndIsSaved) {
  FixedRandom fixed;
  fixed.SetCounter(7);
  uint32_t saved = 100;
  // The counter is bound by address, so a later change to saved is seen by the next draw.
  fixed.BindCounter(&saved);
  vx::Random reference;
  reference.setSeed(100);
  EXPECT_EQ(fixed.Counter(), 100u);
  EXPECT_EQ(fixed.Next(), reference.nextUInt32());
  EXPECT_EQ(saved, 101u) << "the outside counter steps";
  saved = 100;  // a reload of the saved value repeats the draw
  reference.setSeed(100);
  EXPECT_EQ(fixed.Next(), reference.nextUInt32());
  fixed.BindCounter(nullptr);
  EXPECT_EQ(fixed.Counter(), 7u) << "unbound, its own counter is back untouched";
}

}  // namespace
