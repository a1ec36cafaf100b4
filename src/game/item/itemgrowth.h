#pragma once
// The growth and experience curves of equipment: what the base / stride /
// eItemGrowth triples and the exp_mag of an equipment rank mean. One
// implementation for the item database, the equipment and the scripts.
// Pure functions; any thread.
#include <cstdint>

enum class eItemGrowth : uint8_t { Linear = 0, EaseIn = 1, EaseOut = 2, Ease = 3, MaxGrowth = 4 };

// The value of a stat at a level: base at level 0 or with stride 0; base +
// stride at level 100 (t = (level - 1) / 99 shaped by the curve below 100,
// straight and in integers from 100 on, at most 999,999,999). A curve outside
// the enumeration gives base.
uint32_t ItemGrowthValue(uint32_t level, uint32_t base, uint32_t stride, eItemGrowth curve);

// The experience needed for a level with an experience multiplier in percent:
// 0 for level 0 and 1, 3,000,000 at level 99 with exp_mag 100, the largest
// value from level 999,999,999 on.
uint64_t GetExpForLevel(uint32_t level, uint32_t expMag);
// The level an amount of experience reaches: the inverse of GetExpForLevel,
// 1 for no experience, at most 99,999,999. With exp_mag 0 every level costs
// nothing, so any experience reaches that ceiling.
uint32_t GetLevelForExp(uint64_t exp, uint32_t expMag);
