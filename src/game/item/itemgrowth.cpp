/*
 * Computes equipment stats and experience from levels, with one shared cost function behind both
 * directions of the level and experience conversion. Costs come from a table up to level 98 and
 * from a quadratic above it, and the reverse lookup splits at the same point, so a change to
 * either half must be made in both directions. Nothing here keeps state; results depend on the
 * arguments, except the orb slot limit, which is read from the item constants.
 */
#include "game/item/itemgrowth.h"

#include <cmath>
#include <iterator>

#include "game/item/itemdatabase.h"

namespace {

// The base experience of levels 1..98; level 99 needs 3,000,000 and the
// levels above follow a quadratic (needFrom99).
constexpr uint32_t kNeed[] = {
    0,       3,       10,      21,      38,      63,      97,      142,     202,     279,     376,     495,
    648,     839,     1074,    1366,    1725,    2168,    2700,    3330,    4069,    4931,    5933,    7084,
    8404,    9911,    11625,   13564,   15803,   18379,   21330,   24694,   28508,   32809,   37635,   43024,
    49013,   55639,   62940,   71025,   79860,   89445,   99780,   110940,  123000,  135810,  149370,  163830,
    179265,  195765,  213315,  231915,  251565,  272265,  294015,  316890,  340890,  366015,  392265,  419715,
    448365,  478215,  509265,  541515,  575040,  609840,  645915,  683265,  721890,  761865,  803190,  845865,
    889890,  935265,  982065,  1030290, 1079940, 1131015, 1183515, 1237515, 1293015, 1350015, 1408515, 1468515,
    1530015, 1593015, 1657515, 1723515, 1791015, 1866015, 1948515, 2038515, 2136015, 2241015, 2353515, 2473515,
    2601015, 2736015};
// Level L reads entry L - 1, so 98 entries cover exactly the levels that scaledNeed does not hand
// to the quadratic.
static_assert(std::size(kNeed) == 98);

constexpr uint64_t kNeedAt99 = 3000000;
constexpr uint32_t kLevelCap = 99999999;
constexpr uint32_t kGrowthCap = 999999999;
constexpr uint32_t kUnreachableLevel = 999999999;  // and above: the largest experience

// need(L) * m / 100 for L >= 1, in 128 bits and saturated: the high levels
// need more than 64 bits hold.
uint64_t scaledNeed(uint32_t level, uint32_t expMag) {
  using Wide = unsigned __int128;
  Wide need = 0;
  if (level <= 98) {
    need = kNeed[level - 1];
  } else {
    // Counts from 99 so that the quadratic starts at kNeedAt99; level 100 gives 5500 + 155500 +
    // 3000000 = 3161000.
    const Wide above = level - 99;
    need = (above * 5500 + 155500) * above + kNeedAt99;
  }
  const Wide scaled = need * expMag / 100;
  return scaled > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(scaled);
}

}  // namespace

uint32_t ItemGrowthValue(uint32_t level, uint32_t base, uint32_t stride, eItemGrowth curve) {
  if (level == 0 || stride == 0) return base;
  if (level >= 100) {
    // Multiplying before dividing keeps the fraction: stride 50 at level 199 adds 50 * 198 / 99 =
    // 100. The cast comes first because the product can exceed 32 bits.
    const uint64_t value = base + static_cast<uint64_t>(stride) * (level - 1) / 99;
    return value > kGrowthCap ? kGrowthCap : static_cast<uint32_t>(value);
  }
  const float t = static_cast<float>(level - 1) / 99.0f;
  float f = 0.0f;
  // Each curve runs from 0 to 1. At t = 0.5, EaseIn gives 0.25, EaseOut 0.75, Linear and Ease 0.5.
  switch (curve) {
    case eItemGrowth::Linear: f = t; break;
    case eItemGrowth::EaseIn: f = t * t; break;
    case eItemGrowth::EaseOut: f = t * (2.0f - t); break;
    case eItemGrowth::Ease: f = t * t * (3.0f - 2.0f * t); break;
    default: return base;
  }
  const float value = static_cast<float>(base) + static_cast<float>(stride) * f;
  return value >= 1e9f ? 1000000000u : static_cast<uint32_t>(value);
}

uint64_t GetExpForLevel(uint32_t level, uint32_t expMag) {
  if (level == 0) return 0;
  if (level >= kUnreachableLevel) return UINT64_MAX;
  return scaledNeed(level, expMag);
}

uint32_t GetLevelForExp(uint64_t exp, uint32_t expMag) {
  if (exp == 0) return 1;
  if (expMag == 0) return kLevelCap;  // every level costs nothing
  const uint64_t threshold = kNeedAt99 * expMag / 100;
  if (exp > threshold) {
    // The inverse of needFrom99, from the experience above level 99's.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(exp - threshold) * 2200000 / expMag;
    // Solves 5500a² + 155500a = x for a, the levels above 99. With expMag 100 and x = 161000 the
    // root is 166500, so a = 1 and the level is 100.
    const double root = std::sqrt(static_cast<double>(scaled) + 155500.0 * 155500.0);
    const double level = 99.0 + (root - 155500.0) / 11000.0;
    // The cap is tested on the double, before a cast that could not hold a larger value.
    return level >= kLevelCap ? kLevelCap : static_cast<uint32_t>(level);
  }
  for (uint32_t level = 1; level <= 98; ++level) {
    // Small multipliers round neighbouring levels to the same cost; such empty ranges match
    // nothing, and the highest level affordable wins.
    if (scaledNeed(level, expMag) <= exp && exp < scaledNeed(level + 1, expMag)) return level;
  }
  // Reached when exp equals the threshold exactly.
  return 99;
}

uint32_t RebirthGrowth(uint32_t levels, uint8_t rarity, uint16_t expMag) {
  // Rarity 0 is split off because the unsigned subtraction would wrap. Rarity 7 gives tier 3; with
  // expMag 200 and 10 levels the result is 200 * 3 * 10 / 400 = 15.
  const uint64_t tier = rarity == 0 ? 1 : (rarity - 1u) / 3u + 1u;
  const uint64_t value = uint64_t{expMag} * tier * levels / 400;
  return value > kGrowthCap ? kGrowthCap : static_cast<uint32_t>(value);
}

uint32_t GetMaxOrbSlotLimit() {
  const ItemGlobalDesc* global = GetItemGlobalDesc();
  return global ? global->MaxOrbSlot : 0;
}
