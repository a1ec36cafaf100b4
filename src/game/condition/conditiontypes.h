#pragma once
// The static tables of the 60 condition types: the flag word of each type,
// its names, its three texts (applied message, area message, name), its icon,
// and the 46 animated icon records the icons are drawn from. The tables are
// data; the queries answer as "no flag, no icon" for a value outside 0..59.
#include <cstdint>

#include <lua.hpp>

// Bits of a type's flag word.
namespace ConditionFlag {
inline constexpr uint32_t Bad = 0x01;              // harmful
inline constexpr uint32_t ToDamage = 0x02;         // the Convert orb turns it into damage
inline constexpr uint32_t Diverted = 0x04;         // aimed at the player, it goes to the CounterCurse holder
inline constexpr uint32_t Balloon = 0x08;          // named in the condition balloon
inline constexpr uint32_t Icon = 0x10;             // drawn as an animated icon over its owner
inline constexpr uint32_t Reapplicable = 0x20;     // a second application applies again
inline constexpr uint32_t FloorPersistent = 0x40;  // kept by the bad-condition clean-up and by Sealed
}  // namespace ConditionFlag

// One animated icon: frames of width x height from (sourceX, sourceY) on
// sheet `sheet` of the status-effect textures, `columns` frames per row
// (below 2: one row), scale 4096 = 1.0, drawn at the owner's anchor plus the
// offset with blend kind `blend`.
struct ConditionIconRecord {
  int16_t sourceX, sourceY;
  int16_t width, height;
  int16_t framesPerSecond, frameCount;
  int16_t columns;
  int16_t scale;
  int16_t offsetX, offsetY;
  int16_t sheet;
  int16_t blend;
};

inline constexpr int kConditionIconCount = 46;
// The starvation icon, drawn while the owner's satiety is 0.
inline constexpr int kStarvationIcon = 15;

uint32_t GetConditionFlags(int type);
// The script name of a type ("Confusion" .. "PIrreversible"); "" outside.
const char* GetConditionTypeName(int type);
// The icon record index of a type; -1 without an icon.
int GetConditionIcon(int type);
// Null outside 0..45.
const ConditionIconRecord* GetConditionIconRecord(int icon);
// Seconds of one cycle of an icon (frame count / frames per second); 0 for a
// negative index or a record without a positive rate.
float GetConditionIconPeriod(int icon);

// The text ids (text-key hashes) of a type's applied message, area message
// and name; 0 outside 0..59.
uint32_t GetConditionCaptionId(int type);
uint32_t GetConditionAreaMessageId(int type);
uint32_t GetConditionNameId(int type);

// Publishes "eConditionType" (the 60 names) with "MaxCondition" = 60.
void LuaExportConditionTypes(lua_State* L);
