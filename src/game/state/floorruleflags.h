#pragma once
// The bits of the run record's floor rule flags (its floor state's
// floorRuleFlags): what this floor's rules are, set by scripts and items.
#include <cstdint>

// The player has made off with the floor shop's goods.
inline constexpr uint16_t FloorFlagThief = 0x0001;
// Hidden things show: stealthy actors on the minimap, unnoticed items.
inline constexpr uint16_t FloorFlagRevealed = 0x0004;
// The floor was lit by a script or an item: not dark, every actor on the minimap.
inline constexpr uint16_t FloorFlagLit = 0x0008;
// The party drank itself heartless on this floor.
inline constexpr uint16_t FloorFlagHeartless = 0x0100;
// Bosses deal half damage on this floor.
inline constexpr uint16_t FloorFlagBossesHalved = 0x0200;
// A monster house was made on this floor: no second one.
inline constexpr uint16_t FloorFlagMonsterHouseMade = 0x0400;
// The player grows no hungrier.
inline constexpr uint16_t FloorFlagNoHunger = 0x0020;

// Gravity: nothing can be picked up.
inline constexpr uint16_t FloorFlagGravity = 0x0010;

// Race buffs: every actor of the named races (and the Brambeline) gets
// Quick, Strengthening, Hardening and Regenerate at each turn's end.
inline constexpr uint16_t FloorFlagBuffSpectralRaces = 0x0800;  // Specter, Spirit, Ogre
inline constexpr uint16_t FloorFlagBuffMortalRaces = 0x1000;    // Ear, Human, Fairy, Tsukumogami
inline constexpr uint16_t FloorFlagBuffDivineRaces = 0x2000;    // God, Puppet, Overlord
