#pragma once
// GameVarStore: the story state scripts and game code test and change, saved
// inside GameData: 128 signed game variables and 1,280 flag bits (flag n is
// bit n & 7 of byte n >> 3). Loading a save older than version 5 derives the
// gallery and encyclopedia flags those versions did not record.
// Main thread only.
#include <array>
#include <cstdint>

class BinaryReader;
class BinaryWriter;

// Game variable indices with names (scripts know them as eGV); 38 to 127
// have none.
enum class eGV : int {
  ending_type = 0,
  last_change_floor,
  change_floor_interval,
  last_mapchip_id,
  last_bgm_id,
  route_05_clear_count,
  hotel_stay_count,
  buildup_use_count,
  start_floor,
  mossvellhotel_stay_count,
  pazzle_leached_floor_count,
  palvorth_trap_count,
  palvorth_talk_count,
  palvorth_intimacy,
  dlc01_route_01_clear_count,
  dlc01_route_02_clear_count,
  dlc01_route_03_clear_count,
  dlc01_route_04_clear_count,
  dlc01_route_05_clear_count,
  dlc01_route_06_clear_count,
  dlc01_route_07_clear_count,
  dlc01_route_08_clear_count,
  gacha_count,
  gacha_arlimit,
  gacha_time,
  distribute_count,
  last_talk_index,
  cr_pazzle_leached_floor_count,
  Dungeon_Temp_count_01,
  Dungeon_Temp_count_02,
  Dungeon_Temp_count_03,
  Dungeon_Temp_count_04,
  Dungeon_Temp_count_05,
  Dungeon_Temp_count_06,
  Dungeon_Temp_count_07,
  Dungeon_Temp_count_08,
  Dungeon_Temp_count_09,
  Dungeon_Temp_count_10,
  Max,
};
static_assert(static_cast<int>(eGV::Max) == 38);

// Game flag indices with names (scripts know them as eGF); 821 to 1279 have
// none. The list is gameflags.def.
enum class eGF : int {
#define GAME_FLAG(index, name) name = index,
#include "game/state/gameflags.def"
#undef GAME_FLAG
  Max,
};
static_assert(static_cast<int>(eGF::Max) == 821);

// Names of the game variables and flags by index, as scripts know them.
const char* const* GameVarNames();
const char* const* GameFlagNames();

class GameVarStore {
 public:
  static constexpr int kVarCount = 128;
  static constexpr int kFlagBytes = 160;
  static constexpr int kFlagCount = kFlagBytes * 8;
  // Saves before this version lack the derived gallery and encyclopedia flags.
  static constexpr uint32_t kFlagImplicationVersion = 5;

  // Indices outside 0..127 (variables) and 0..1279 (flags) read as 0/false
  // and are not written.
  int32_t GetVar(int n) const;
  void SetVar(int n, int32_t v);
  bool GetFlag(int n) const;
  void SetFlag(int n, bool on);
  int32_t GetVar(eGV v) const { return GetVar(static_cast<int>(v)); }
  void SetVar(eGV v, int32_t value) { SetVar(static_cast<int>(v), value); }
  bool GetFlag(eGF f) const { return GetFlag(static_cast<int>(f)); }
  void SetFlag(eGF f, bool on) { SetFlag(static_cast<int>(f), on); }

  void Clear();
  // Word array of the 128 variables, then a byte run of the 160 flag bytes.
  void Save(BinaryWriter& writer) const;
  // Surplus values are skipped, missing ones read as 0; below version 5 the
  // flag implications run.
  void Load(BinaryReader& reader);

  const std::array<uint8_t, kFlagBytes>& FlagBytes() const { return flags_; }

 private:
  void ApplyFlagImplications();

  std::array<int32_t, kVarCount> vars_{};
  std::array<uint8_t, kFlagBytes> flags_{};
};
