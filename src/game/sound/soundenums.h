#pragma once
// The sound, voice and trophy enumerations the scripts name things by. Each
// value is the position of its name; the tables are built from short rules
// and run lists on first use and are constant afterwards. The sound archives'
// manifests (content/groups) hold one entry per value, checked by a test.
#include <cstdint>
#include <string_view>

#include <lua.hpp>

inline constexpr int kBGMTypeCount = 174;
inline constexpr int kJingleCount = 8;
inline constexpr int kSETypeCount = 413;
inline constexpr int kVoiceCount = 9228;
inline constexpr int kTrophyCount = 45;

// The system voice groups of eVoiceGroup.
enum class eVoiceGroup : int {
  Attack = 0,
  Barrage,
  Miss,
  Damage,
  Eat,
  Spell,
  Dead,
  Starvation,
  Warning,
  Scapegoat,
  Revival,
  Operation,
  Join,
  Leave,
  Wait,
  MaxVoiceGroup
};
inline constexpr int kVoiceGroupCount = static_cast<int>(eVoiceGroup::MaxVoiceGroup);

// The trophies the game names in code; the rest are known to scripts by name.
enum class eTrophy : int {
  Platinum = 0,
  GameStarted = 1,
  DorvathBuster = 15,
  DravoskBuster = 19,
  CompleteCutin = 34,
  TheStrongest = 37,
  Gachaholic = 44,
  MaxTrophy = 45
};

// Voices are counted two ways. The `voice` enumeration and the scripts'
// voice numbers start at 1 ("None" is 0); the sound manager's voice ids, the
// actors' voice calls, the voice tables and the voice archive's entries
// start at 0. The voice id of enumeration value v:
inline constexpr int VoiceIdOf(int voiceValue) { return voiceValue - 1; }

// Names by value; null outside the table.
const char* BGMTypeName(int value);
const char* JingleName(int value);
const char* SETypeName(int value);
const char* VoiceName(int value);
const char* VoiceGroupName(int value);
const char* TrophyName(int value);
// The value of a voice name; -1 when unknown.
int FindVoice(std::string_view name);

void LuaExportBGMType(lua_State* L);
void LuaExportJingle(lua_State* L);
void LuaExportSEType(lua_State* L);
// voice, then eVoiceGroup.
void LuaExportVoiceEnums(lua_State* L);
void LuaExportTrophy(lua_State* L);
