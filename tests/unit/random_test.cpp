/*
 * Checks the random number source by running a bare std::mt19937 with the same seed beside it and
 * comparing outputs, so both the values and the number of engine outputs taken are pinned down.
 * Changing how a draw uses the engine therefore breaks tests even if its results stay well spread,
 * because replayed sequences would shift. The other tests look at limits, rough distribution, the
 * shared instance's life cycle and drawing from several threads. Fixed seeds make the statistical
 * checks repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "vx/system/random.h"

namespace {

using vx::Random;
using vx::Vector2;
using vx::Vector3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Returns its argument, so that seeding and drawing fit in one expression.
Random& seeded(Random& r, uint32_t seed) {
  r.setSeed(seed);
  return r;
}

TEST(Random, PublishedMt19937Values) {
  Random r;
  r.setSeed(5489);
  EXPECT_EQ(r.nextUInt32(), 3499211612u);
  // One output is already taken and the loop takes 9998 more, so the next line reads the 10000th.
  for (int i = 2; i < 10000; ++i) r.nextUInt32();
  EXPECT_EQ(r.nextUInt32(), 4123659995u);
}

TEST(Random, FrameworkInstanceLifecycle) {
  // Holds only if no earlier test in the same process has left an instance behind.
  ASSERT_EQ(Random::getInstance(), nullptr);
  ASSERT_TRUE(Random::createInstance());
  Random* first = Random::getInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Random::createInstance());  // already there: kept
  EXPECT_EQ(Random::getInstance(), first);
  EXPECT_TRUE(first->setSeed(0));
  first->nextUInt32();
  Random::destroyInstance();
  EXPECT_EQ(Random::getInstance(), nullptr);
  Random::destroyInstance();  // nothing to do
  EXPECT_EQ(Random::getInstance(), nullptr);
}

// Runs every kind of draw and records the results as text-free numbers.
std::vector<double> drawEverything(Random& r) {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(r.nextUInt32());
    out.push_back(r.chance(0.3f));
    out.push_back(r.range(7));
    out.push_back(r.range(3000000000u));
    const Vector3 s = r.unitSphere();
    const Vector3 h = r.unitHemisphere({1, 2, -1});
    const Vector2 c = r.unitCircle();
    const Vector2 hc = r.unitHalfCircle({-1, 1});
    out.insert(out.end(), {s.x, s.y, s.z, h.x, h.y, h.z, c.x, c.y, hc.x, hc.y});
  }
  return out;
}

TEST(Random, EqualSeedsGiveEqualSequences) {
  Random a, b;
  EXPECT_EQ(drawEverything(seeded(a, 12345)), drawEverything(seeded(b, 12345)));
  // Re-seeding starts over.
  const std::vector<double> again = drawEverything(seeded(a, 777));
  EXPECT_EQ(drawEverything(seeded(a, 777)), again);
  EXPECT_NE(drawEverything(seeded(b, 778)), again);
}

TEST(Random, SeedZeroIsUnpredictable) {
  Random a, b;
  a.setSeed(0);
  b.setSeed(0);
  std::vector<uint32_t> sa, sb;
  for (int i = 0; i < 4; ++i) {
    sa.push_back(a.nextUInt32());
    sb.push_back(b.nextUInt32());
  }
  // Four 32-bit outputs each: two independent seeds would agree on all of them by chance once in
  // 2^128 runs.
  EXPECT_NE(sa, sb);
  // Not the engine's own seeding with the value 0 either.
  std::mt19937 zero(0u);
  EXPECT_NE(sa[0], zero());
}

// How many engine outputs each draw takes, checked against a bare engine, so
// that sequences stay the same wherever they are replayed.
TEST(Random, OutputsConsumedPerDraw) {
  // A range of one value takes nothing from the engine, while range(0) still has two values to
  // choose from and takes one output. Draws that may reject an output, such as range(3000000000),
  // have no fixed count and are not listed.
  const struct {
    const char* name;
    std::function<void(Random&)> draw;
    int consumed;
  } cases[] = {
      {"nextUInt32", [](Random& r) { r.nextUInt32(); }, 1},
      {"chance", [](Random& r) { r.chance(0.5f); }, 2},
      {"chance(-1)", [](Random& r) { r.chance(-1.0f); }, 2},
      {"range(1)", [](Random& r) { r.range(1); }, 0},
      {"range(0)", [](Random& r) { r.range(0); }, 1},
      {"range(64)", [](Random& r) { r.range(64); }, 1},
      {"unitSphere", [](Random& r) { r.unitSphere(); }, 2},
      {"unitHemisphere", [](Random& r) { r.unitHemisphere({0, 0, 1}); }, 2},
      {"unitCircle", [](Random& r) { r.unitCircle(); }, 1},
      {"unitHalfCircle", [](Random& r) { r.unitHalfCircle({1, 0}); }, 1},
  };
  for (const auto& c : cases) {
    Random r;
    r.setSeed(99);
    std::mt19937 reference(99u);
    for (int i = 0; i < 3; ++i) c.draw(r);
    reference.discard(3 * c.consumed);
    // Equal next outputs show that both engines stand at the same place after three draws.
    EXPECT_EQ(r.nextUInt32(), reference()) << c.name;
  }
}

TEST(Random, ChanceComparesAgainstTwoOutputsAsA64BitFraction) {
  Random r;
  r.setSeed(2024);
  std::mt19937 reference(2024u);
  for (int i = 0; i < 500; ++i) {
    const uint64_t r1 = reference(), r2 = reference();
    // The first output is the low half and the second the high half of a 64-bit number, divided by
    // 2^64. The second thus decides nearly everything: at 0x80000000 or above u is at least 0.5
    // and chance(0.5) is false.
    const double u = static_cast<double>(r1 + (r2 << 32)) / 18446744073709551616.0;
    EXPECT_EQ(r.chance(0.5f), 0.5 > u) << i;
  }
}

TEST(Random, ChanceClampsItsProbability) {
  Random r;
  r.setSeed(31337);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(r.chance(-0.5f));
    // NaN counts as probability 0. It fails every ordered comparison, so a clamp built from those
    // can let it through unchanged.
    EXPECT_FALSE(r.chance(kNaN));
    EXPECT_FALSE(r.chance(0.0f));
    EXPECT_TRUE(r.chance(2.0f));
    EXPECT_TRUE(r.chance(1.0f));
  }
  int hits = 0;
  for (int i = 0; i < 20000; ++i) hits += r.chance(0.25f);
  // The standard deviation of the share is about 0.003, so 0.02 leaves wide room.
  EXPECT_NEAR(hits / 20000.0, 0.25, 0.02);
}

// range(n) counts from 1 up to and including n, except that range(0) gives 0 or 1.
TEST(Random, RangeBounds) {
  Random r;
  r.setSeed(4);
  std::map<uint32_t, int> zeroOrOne;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(r.range(1), 1u);
    ++zeroOrOne[r.range(0)];
    const uint32_t big = r.range(0xFFFFFFFFu);
    EXPECT_GE(big, 1u);
  }
  ASSERT_EQ(zeroOrOne.size(), 2u);
  EXPECT_GT(zeroOrOne[0], 50);
  EXPECT_GT(zeroOrOne[1], 50);
}

TEST(Random, RangeIsRoughlyUniform) {
  Random r;
  r.setSeed(8);
  constexpr int kDraws = 60000;
  int counts[7] = {};
  for (int i = 0; i < kDraws; ++i) {
    const uint32_t v = r.range(6);
    ASSERT_GE(v, 1u);
    ASSERT_LE(v, 6u);
    ++counts[v];
  }
  // Expects 10000 of each value, give or take 1000. counts[0] stays unused because draws start at
  // 1.
  for (int v = 1; v <= 6; ++v) EXPECT_NEAR(counts[v], kDraws / 6, kDraws / 60) << v;
}

// With a span of 3e9, outputs of 3e9 and above are thrown away and the next
// one is taken; the others give 1 + r mod s.
TEST(Random, RangeRejectsTheUnevenTail) {
  constexpr uint32_t n = 3000000000u;
  Random r;
  r.setSeed(55);
  std::mt19937 reference(55u);
  int rejected = 0;
  for (int i = 0; i < 300; ++i) {
    uint32_t raw = reference();
    // About 30% of outputs are 3e9 or more. Taking them modulo the span would make the low results
    // twice as likely.
    while (raw >= n) {
      ++rejected;
      raw = reference();
    }
    EXPECT_EQ(r.range(n), 1 + raw);
  }
  // Makes sure that the rejecting path was really taken with this seed.
  EXPECT_GT(rejected, 0);
}

TEST(Random, DrawBetweenSpanEdges) {
  std::mt19937 engine(1u), reference(1u);
  EXPECT_EQ(Random::drawBetween(engine, 5, 5), 5u);                 // nothing drawn
  // This span has 2^32 values, a count that wraps to 0 in 32 bits, so it cannot go through an
  // ordinary modulo.
  EXPECT_EQ(Random::drawBetween(engine, 0, 0xFFFFFFFFu), reference());  // every value: the raw output
  // A span that divides 2^32 never rejects.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::drawBetween(engine, 10, 25), 10 + reference() % 16);
}

TEST(Random, UnitVectors) {
  Random r;
  r.setSeed(6);
  // Normals and directions need not have length 1; only the side they point to matters.
  const Vector3 normals[] = {{0, 0, 1}, {1, -2, 0.5f}, {0, -1, 0}};
  const Vector2 directions[] = {{1, 0}, {-0.3f, -2}};
  Vector3 sphereSum;
  for (int i = 0; i < 4000; ++i) {
    const Vector3 s = r.unitSphere();
    EXPECT_NEAR(s.length(), 1.0f, 1e-5f);
    sphereSum += s;
    for (const Vector3& n : normals) {
      const Vector3 h = r.unitHemisphere(n);
      EXPECT_NEAR(h.length(), 1.0f, 1e-5f);
      EXPECT_GE(h.dot(n), 0.0f);
    }
    const Vector2 c = r.unitCircle();
    EXPECT_NEAR(std::hypot(c.x, c.y), 1.0f, 1e-5f);
    for (const Vector2& d : directions) {
      const Vector2 h = r.unitHalfCircle(d);
      EXPECT_NEAR(std::hypot(h.x, h.y), 1.0f, 1e-5f);
      EXPECT_GE(h.x * d.x + h.y * d.y, 0.0f);
    }
  }
  // Spread over the whole sphere: the mean stays near the centre.
  EXPECT_LT((sphereSum / 4000.0f).length(), 0.05f);
}

// How the threads interleave is unknown, so both lists are sorted before comparing. Equality means
// that each of the 20000 outputs was handed out exactly once, none lost or repeated. Each thread
// fills its own vector, so the test itself needs no lock.
TEST(Random, ConcurrentDrawsShareOneSequence) {
  Random r;
  r.setSeed(321);
  constexpr int kThreads = 4, kEach = 5000;
  std::vector<std::vector<uint32_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) got[t].push_back(r.nextUInt32());
    });
  for (auto& th : threads) th.join();

  std::vector<uint32_t> all, expected;
  for (const auto& g : got) all.insert(all.end(), g.begin(), g.end());
  std::mt19937 reference(321u);
  for (int i = 0; i < kThreads * kEach; ++i) expected.push_back(reference());
  std::sort(all.begin(), all.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(all, expected);
}

TEST(Random, WithEngineDrawsUnderTheSameEngine) {
  Random r;
  r.setSeed(10);
  std::mt19937 reference(10u);
  // The callback gets the engine itself, not a copy: the draw made inside moves the sequence on,
  // and nextUInt32 continues with the second output.
  const uint32_t first = r.withEngine([](std::mt19937& e) { return static_cast<uint32_t>(e()); });
  EXPECT_EQ(first, reference());
  EXPECT_EQ(r.nextUInt32(), reference());
}

}  // namespace
