// Experience and level: the table up to level 99 and the formula above it.
#include <gtest/gtest.h>

#include <random>

#include "game/actor/experience.h"

namespace {

TEST(ActorExperienceTest, LevelForExpAndExpForLevelAtTheirEdges) {
  const struct {
    uint64_t exp;
    int level;
  } levels[] = {{0, 1},       {3, 1},        {4, 2},        {3999999, 98},        {4000000, 99},
                {4200999, 99}, {4201000, 100}, {4403000, 101}, {~uint64_t{0}, 99999999}};
  for (const auto& c : levels) EXPECT_EQ(LevelForExp(c.exp), c.level) << c.exp;
  const struct {
    uint32_t level;
    uint64_t exp;
  } exps[] = {{0, 0}, {1, 0}, {2, 4}, {98, 3648020}, {99, 4000000}, {100, 4201000}, {101, 4403000},
              {99999999, ~uint64_t{0}}, {0xFFFFFFFFu, ~uint64_t{0}}};
  for (const auto& c : exps) EXPECT_EQ(ExpForLevel(c.level), c.exp) << c.level;
}

TEST(ActorExperienceTest, TheLevelNeverAsksForMoreExperienceThanThereIs) {
  // Up to the last level that has an experience figure, at random and next
  // to every formula threshold tried.
  const uint64_t top = ExpForLevel(99999998);
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t x = 1 + random() % top;
    const int level = LevelForExp(x);
    ASSERT_LE(ExpForLevel(static_cast<uint32_t>(level)), x) << x;
    ASSERT_GT(ExpForLevel(static_cast<uint32_t>(level) + 1), x) << x;
  }
  for (uint32_t level = 99; level < 99999998; level += 9973) {
    const uint64_t at = ExpForLevel(level);
    EXPECT_EQ(LevelForExp(at), static_cast<int>(level));
    EXPECT_EQ(LevelForExp(at - 1), static_cast<int>(level) - 1);
  }
}

}  // namespace
