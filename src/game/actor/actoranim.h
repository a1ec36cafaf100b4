#pragma once
// The actor animations (eActorAnim) and their shared default definitions.
// The direction order is north, north-east, east, ... north-west, so Walk is
// index = direction, Attack 8 + direction, Damage 16 + direction and Idle
// 33 + direction.
#include <lua.hpp>

#include "game/actor/actoranimdef.h"

namespace AnimIndex {
inline constexpr int Walk = 0;
inline constexpr int Attack = 8;
inline constexpr int Damage = 16;
inline constexpr int Sleep = 24;
inline constexpr int SkillAttack = 25;  // SkillAttack1 .. SkillAttack8
inline constexpr int Idle = 33;
inline constexpr int Starvation = 41;
inline constexpr int Eat = 42;
inline constexpr int Tea = 43;
inline constexpr int Drug = 44;
inline constexpr int SpellCardBrandish = 45;
inline constexpr int SpellCardChant = 46;
inline constexpr int SukimaInsert = 47;
inline constexpr int SukimaTakeOut = 48;
inline constexpr int Forget = 49;
inline constexpr int Max = 50;
// A character's own animations (its card poses and the like) start here.
inline constexpr int Own = 52;
// The table of every category but the player's ends before the Idle block.
inline constexpr int NonPlayerCount = 33;
// What the shared looks (Pombrel, scapegoat) play for an index of 25 or more.
inline constexpr int SharedLookFallback = 29;
}  // namespace AnimIndex

// The default of an index (0..49); the first entry for any other.
const AnimDef& DefaultAnimDef(int index);
// The eActorAnim name of an index; "" outside 0..49.
const char* GetActorAnimName(int index);
// Publishes "eActorAnim" with "MaxActorAnim" (50).
void RegisterActorAnimEnum(lua_State* L);
