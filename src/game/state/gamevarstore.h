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

// Game variable indices with names (scripts know them as eGV).
enum class eGV : int {
  ending_type = 0,
  last_change_floor = 1,
  change_floor_interval = 2,
  last_mapchip_id = 3,
  last_bgm_id = 4,
  route_05_clear_count = 5,
  hotel_stay_count = 6,
  buildup_use_count = 7,
  start_floor = 8,
  mossvellhotel_stay_count = 9,
  pazzle_leached_floor_count = 10,
  palvorth_trap_count = 11,
  palvorth_talk_count = 12,
  palvorth_intimacy = 13,
  dlc01_route_01_clear_count = 14,  // .. 21 for routes 01 to 08
  gacha_count = 22,
  gacha_arlimit = 23,
  gacha_time = 24,
  distribute_count = 25,
  last_talk_index = 26,
  cr_pazzle_leached_floor_count = 27,
  Dungeon_Temp_count_01 = 28,  // .. 37 for counts 01 to 10
  Max = 38,
};

// The game flags the game code itself names (scripts know all of them as eGF).
enum class eGF : int {
  back_to_title = 0,
  skip_result = 1,
  reminiscence = 2,
  Unlock_Combine = 33,
  Unlock_BlendItem = 34,
  Unlock_BlendEquip = 35,
  chapter_00_B = 43,
  chapter_01 = 47,
  chapter_03 = 49,
  chapter_05 = 51,
  bramvelle_adventure_02 = 257,
  obf_system = 315,
  dlc01_Unlock_Combine = 356,
  dlc01_Unlock_BlendItem = 357,
  dlc01_Unlock_BlendEquip = 358,
  adc01_Unlock_Combine = 405,
  adc01_Unlock_BlendItem = 406,
  adc01_Unlock_BlendEquip = 407,
  adc01_main_00 = 414,
  dlc03_main_a_00 = 435,
  Unlock_Decomposition = 453,
  Unlock_Identify = 454,
  Unlock_Fusion = 455,
  adc01_Unlock_Decomposition = 456,
  adc01_Unlock_Identify = 457,
  adc01_Unlock_Fusion = 458,
  dlc01_Unlock_Decomposition = 459,
  dlc01_Unlock_Identify = 460,
  dlc01_Unlock_Fusion = 461,
  Equipment_Change_00 = 551,
  adc02_Unlock_Combine = 554,
  adc02_Unlock_BlendItem = 555,
  adc02_Unlock_BlendEquip = 556,
  adc02_Unlock_Decomposition = 557,
  adc02_Unlock_Identify = 558,
  adc02_Unlock_Fusion = 559,
  ZEPH_CR_NPC_Brisvane = 574,
  SceneList_001 = 579,  // .. SceneList_188 = 766
  CharacterList_Sarveth = 767,
  CharacterList_Mossvell = 768,
  CharacterList_Guard = 781,
  CharacterList_BossTalvo = 819,
  ContinueFromTutorial = 820,
  Max = 821,
};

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
