#pragma once
// The growth and experience curves of equipment: what the base / stride /
// eItemGrowth triples and the exp_mag of an equipment rank mean. One
// implementation for the item database, the equipment and the scripts.
// Pure functions; any thread, except GetMaxOrbSlotLimit, which reads the
// item constants (main thread).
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

// The extra stat of a reborn item for the levels it stands beyond its
// rarity's level cap: exp_mag x tier x levels / 400, tier 1 for rarity 0 and
// (rarity - 1) / 3 + 1 otherwise; in 64 bits, at most 999,999,999.
uint32_t RebirthGrowth(uint32_t levels, uint8_t rarity, uint16_t expMag);

// The most reincarnations an item counts, and the limit of the saturating
// counters (kills, inherited bonus): 999,999,999 both.
inline constexpr int32_t kMaxReincarnation = 999999999;
inline constexpr int32_t kCounterLimit = 999999999;
inline int32_t GetMaxReincarnation() { return kMaxReincarnation; }
inline int32_t GetCounterLimit() { return kCounterLimit; }
// The item constants' MaxOrbSlot; 0 before they are loaded.
uint32_t GetMaxOrbSlotLimit();
