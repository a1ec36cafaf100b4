// The equipment curves: stat growth by level on the four curves, the
// experience a level needs and its inverse, at the ends and past them.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/item/itemgrowth.h"

namespace {

TEST(ItemGrowthTest, ValuesByLevelAndCurve) {
  struct Case {
    uint32_t level, base, stride;
    eItemGrowth curve;
    uint32_t value;
  };
  const Case cases[] = {
      // Level 0 or stride 0: the base.
      {0, 7, 50, eItemGrowth::Ease, 7},
      {60, 7, 0, eItemGrowth::Linear, 7},
      // Level 1 is t = 0 on every curve.
      {1, 10, 90, eItemGrowth::Linear, 10},
      {1, 10, 90, eItemGrowth::EaseIn, 10},
      {1, 10, 90, eItemGrowth::EaseOut, 10},
      {1, 10, 90, eItemGrowth::Ease, 10},
      // Half way (t = 0.5): t, t², t(2 - t), t²(3 - 2t) of 100.
      {50, 0, 100, eItemGrowth::Linear, 49},   // t = 49/99
      {50, 0, 99, eItemGrowth::Linear, 49},
      {50, 0, 99, eItemGrowth::EaseIn, 24},   // 99 * (49/99)² = 24.25
      {50, 0, 99, eItemGrowth::EaseOut, 73},  // 99 * (49/99)(149/99) = 73.7
      {50, 0, 99, eItemGrowth::Ease, 48},     // 99 * 0.245 * 2.0101 = 48.75
      // Level 99 is still t = 98/99; level 100 gives base + stride.
      {99, 10, 99, eItemGrowth::Linear, 108},
      {100, 10, 90, eItemGrowth::Linear, 100},
      {100, 10, 90, eItemGrowth::EaseIn, 100},
      // Above 100 the line goes on in integers.
      {198, 10, 99, eItemGrowth::Ease, 207},
      {199, 5, 99, eItemGrowth::EaseOut, 5 + 198},
      {4000000000u, 0, 4000000000u, eItemGrowth::Linear, 999999999},
      // A curve outside the enumeration gives the base.
      {50, 3, 99, static_cast<eItemGrowth>(4), 3},
      {50, 3, 99, static_cast<eItemGrowth>(200), 3},
      // Below 100 the float is capped at 1e9.
      {99, 4000000000u, 4000000000u, eItemGrowth::Linear, 1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " curve " << int(c.curve));
    EXPECT_EQ(ItemGrowthValue(c.level, c.base, c.stride, c.curve), c.value);
  }
}

TEST(ItemGrowthTest, ExperienceForLevel) {
  struct Case {
    uint32_t level, expMag;
    uint64_t exp;
  };
  const Case cases[] = {
      {0, 100, 0},
      {1, 100, 0},
      {2, 100, 3},
      {98, 100, 2736015},
      {99, 100, 3000000},
      {100, 100, 3161000},
      {99, 200, 6000000},
      {99, 50, 1500000},
      {100, 50, 1580500},
      {2, 50, 1},  // 3 * 50 / 100, truncated
      {99, 0, 0},
      // The quadratic passes 64 bits long before the ceiling: saturated.
      {999999998, 100, UINT64_MAX},
      {999999999, 100, UINT64_MAX},
      {UINT32_MAX, 1, UINT64_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " exp_mag " << c.expMag);
    EXPECT_EQ(GetExpForLevel(c.level, c.expMag), c.exp);
  }
}

TEST(ItemGrowthTest, LevelForExperience) {
  struct Case {
    uint64_t exp;
    uint32_t expMag;
    uint32_t level;
  };
  const Case cases[] = {
      {0, 100, 1},
      {2, 100, 1},
      {3, 100, 2},
      {2736014, 100, 97},
      {2736015, 100, 98},
      {2999999, 100, 98},
      {3000000, 100, 99},
      {3160999, 100, 99},
      {3161000, 100, 100},
      {3161000, 50, 113},  // (3161000 - 1500000) * 2,200,000 / 50 under the root
      {1580500, 50, 100},
      {UINT64_MAX, 100, 57913412},
      {UINT64_MAX, 1, 99999999},
      // exp_mag 0: every level is free, any experience reaches the ceiling.
      {1, 0, 99999999},
      {0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "exp " << c.exp << " exp_mag " << c.expMag);
    EXPECT_EQ(GetLevelForExp(c.exp, c.expMag), c.level);
  }
}

TEST(ItemGrowthTest, LevelForExperienceInvertsTheNeedAtEveryThreshold) {
  for (const uint32_t expMag : {1u, 37u, 100u, 150u, 1431u, 1432u, 65535u}) {
    for (uint32_t level = 2; level <= 5000; ++level) {
      const uint64_t need = GetExpForLevel(level, expMag);
      // At a small exp_mag neighbouring levels can need the same: the highest of
      // them is reached; no experience at all is level 1.
      if (need == 0 || need == GetExpForLevel(level + 1, expMag)) continue;
      ASSERT_EQ(GetLevelForExp(need, expMag), level) << "exp_mag " << expMag;
      ASSERT_LT(GetLevelForExp(need - 1, expMag), level) << "exp_mag " << expMag;
    }
  }
}

TEST(ItemGrowthTest, RebirthGrowthByLevelsRarityTierAndExpMag) {
  struct Case {
    uint32_t levels;
    uint8_t rarity;
    uint16_t expMag;
    uint32_t value;
  };
  const Case cases[] = {
      {0, 4, 100, 0},
      {10, 0, 100, 2},   // tier 1: 100 * 10 / 400, truncated
      {10, 1, 100, 2},   // rarities 1..3 are tier 1 too
      {10, 3, 100, 2},
      {10, 4, 100, 5},   // tier 2
      {10, 7, 150, 11},  // tier 3: 150 * 3 * 10 / 400 = 11.25
      // 2000 * 4 * 1,000,000 passes 32 bits; the 64-bit product holds it.
      {1000000, 10, 2000, 20000000},
      {4000000000u, 255, 65535, 999999999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RebirthGrowth(c.levels, c.rarity, c.expMag), c.value)
        << c.levels << " levels, rarity " << int(c.rarity) << ", exp_mag " << c.expMag;
  }
}

}  // namespace
