/*
 * Stores the story variables and packed flag bits, and provides the name tables that go with their
 * indices. The single-value accessors check the index before touching an array, while Save and
 * Load pass both arrays whole, variables first. For an old save, Load then runs a list of rules
 * that set further flags through GetFlag and SetFlag. Compile-time checks tie the name tables to
 * the enums.
 */
#include "game/state/gamevarstore.h"

#include <initializer_list>
#include <iterator>

#include "game/files/binaryio.h"

namespace {

// One rule of the migration of old saves: when the condition flag is set,
// the listed flags are set too. Rules only set; no set flag is a condition.
struct FlagImplication {
  eGF condition;
  std::initializer_list<eGF> sets;
};

const FlagImplication kFlagImplications[] = {
#include "game/state/flagimplications.inc"
};

constexpr const char* kVarNames[] = {
    "ending_type",
    "last_change_floor",
    "change_floor_interval",
    "last_mapchip_id",
    "last_bgm_id",
    "route_05_clear_count",
    "hotel_stay_count",
    "buildup_use_count",
    "start_floor",
    "mossvellhotel_stay_count",
    "pazzle_leached_floor_count",
    "palvorth_trap_count",
    "palvorth_talk_count",
    "palvorth_intimacy",
    "dlc01_route_01_clear_count",
    "dlc01_route_02_clear_count",
    "dlc01_route_03_clear_count",
    "dlc01_route_04_clear_count",
    "dlc01_route_05_clear_count",
    "dlc01_route_06_clear_count",
    "dlc01_route_07_clear_count",
    "dlc01_route_08_clear_count",
    "gacha_count",
    "gacha_arlimit",
    "gacha_time",
    "distribute_count",
    "last_talk_index",
    "cr_pazzle_leached_floor_count",
    "Dungeon_Temp_count_01",
    "Dungeon_Temp_count_02",
    "Dungeon_Temp_count_03",
    "Dungeon_Temp_count_04",
    "Dungeon_Temp_count_05",
    "Dungeon_Temp_count_06",
    "Dungeon_Temp_count_07",
    "Dungeon_Temp_count_08",
    "Dungeon_Temp_count_09",
    "Dungeon_Temp_count_10",
};
// Checks the number of names only. Two swapped names would still compile, so their order has to be
// kept equal to eGV by hand.
static_assert(std::size(kVarNames) == static_cast<size_t>(eGV::Max));

constexpr const char* kFlagNames[] = {
#define GAME_FLAG(index, name) #name,
#include "game/state/gameflags.def"
#undef GAME_FLAG
};
static_assert(std::size(kFlagNames) == static_cast<size_t>(eGF::Max));

// The list must name every index once, in order.
constexpr bool FlagListIsInOrder() {
  constexpr int indices[] = {
#define GAME_FLAG(index, name) index,
#include "game/state/gameflags.def"
#undef GAME_FLAG
  };
  // The size check alone misses a swap: indices 1, 0, 2 still give three names and a Max of 3, but
  // fail here at i = 0.
  for (int i = 0; i < static_cast<int>(std::size(indices)); ++i) {
    if (indices[i] != i) return false;
  }
  return true;
}
static_assert(FlagListIsInOrder());

}  // namespace

const char* const* GameVarNames() { return kVarNames; }
const char* const* GameFlagNames() { return kFlagNames; }

int32_t GameVarStore::GetVar(int n) const { return n >= 0 && n < kVarCount ? vars_[n] : 0; }

void GameVarStore::SetVar(int n, int32_t v) {
  if (n >= 0 && n < kVarCount) vars_[n] = v;
}

bool GameVarStore::GetFlag(int n) const {
  // The range test comes first, so a bad n never reaches the array. Flag 821 is bit 5 of byte 102,
  // since 102 * 8 + 5 = 821.
  return n >= 0 && n < kFlagCount && (flags_[n >> 3] & (1u << (n & 7))) != 0;
}

void GameVarStore::SetFlag(int n, bool on) {
  if (n < 0 || n >= kFlagCount) return;
  const uint8_t mask = static_cast<uint8_t>(1u << (n & 7));
  if (on) {
    flags_[n >> 3] |= mask;
  } else {
    // For flag 10 the mask is 4 in byte 1; its complement 0xFB keeps the other seven flags of that
    // byte.
    flags_[n >> 3] &= static_cast<uint8_t>(~mask);
  }
}

void GameVarStore::Clear() {
  vars_.fill(0);
  flags_.fill(0);
}

void GameVarStore::Save(BinaryWriter& writer) const {
  writer.WriteWordArray(vars_.data(), kVarCount);
  writer.WriteByteRun(flags_.data(), kFlagBytes);
}

void GameVarStore::Load(BinaryReader& reader) {
  reader.ReadWordArray(vars_.data(), kVarCount);
  reader.ReadByteRun(flags_.data(), kFlagBytes);
  // Has to follow the flag read, because the rules test the loaded flags.
  if (reader.Version() < kFlagImplicationVersion) ApplyFlagImplications();
}

void GameVarStore::ApplyFlagImplications() {
  // One pass in list order: a flag set by one rule can meet the condition of a later rule but not
  // of an earlier one, so chained rules must be listed in the order they build on each other.
  for (const FlagImplication& rule : kFlagImplications) {
    if (!GetFlag(rule.condition)) continue;
    for (eGF flag : rule.sets) SetFlag(flag, true);
  }
}
