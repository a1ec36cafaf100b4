#pragma once
// The actor data's enumerations as the scripts name them: categories, races,
// ranks, types, growth types, speed types and stable states, each published
// as a global table of name to value with its closing maximum entry.
// Main thread only; it sets globals.
#include <lua.hpp>

#include "game/dictionaries/actortypes.h"

inline constexpr int ActorTexTypeCount = 403;
// Dunvelle's sheet (eActorTexType "Dunvelle").
inline constexpr int kSheetDunvelle = 52;
// The pond fairies' and their bosses' sheets (eActorTexType by the character's name).
inline constexpr int kSheetPobrel = 53;
inline constexpr int kSheetFrelka = 54;
inline constexpr int kSheetMorlevan = 55;
inline constexpr int kSheetDravosk = 56;
inline constexpr int kSheetBossFrelka = 57;
inline constexpr int kSheetBossDravosk = 58;
// The aura fighter's, the masked dancer's, her omen form's and the clock
// maid's sheets (eActorTexType by their names).
inline constexpr int kSheetSorvelle = 63;
inline constexpr int kSheetNevelisk = 64;
inline constexpr int kSheetBossNevelisk = 65;
inline constexpr int kSheetBrisvane = 66;
// Kelvane's, the rifle soldier's, the marksman's, the bayonet soldier's and
// their commander's sheets (eActorTexType by their names).
inline constexpr int kSheetKelvane = 67;
inline constexpr int kSheetVeroviv = 68;
inline constexpr int kSheetVeroviv2 = 69;
inline constexpr int kSheetVeroviv3 = 70;
inline constexpr int kSheetVerovivEX = 71;
// The beast tamer's sheet (eActorTexType "Dolvane").
inline constexpr int kSheetDolvane = 72;
// The winged boss's casters' sheet (eActorTexType "Darkmatter").
inline constexpr int kSheetDarkmatter = 73;
// The river wader's sheet (eActorTexType "Pellidor").
inline constexpr int kSheetPellidor = 74;
// The moon gunner's sheet (eActorTexType "Faldune").
inline constexpr int kSheetFaldune = 75;
// The wind-up mecha rabbit's and the moon rabbit's sheets (eActorTexType by their names).
inline constexpr int kSheetMechaRabbit = 78;
inline constexpr int kSheetLunarabbit = 79;
// The leaping wolf-girl's sheet (eActorTexType "Wulfraine").
inline constexpr int kSheetWulfraine = 80;
// The commander's and the shrine maiden boss's sheets (eActorTexType by their names).
inline constexpr int kSheetBossDorvath = 84;
inline constexpr int kSheetBossTalvo = 85;
// The judge's, the marsh archer's and the dream eater's sheets (eActorTexType by their names).
inline constexpr int kSheetThorvel = 86;
inline constexpr int kSheetTulveth = 87;
inline constexpr int kSheetSlumbrova = 88;
// The sword lord boss's sheet (eActorTexType "Grathol").
inline constexpr int kSheetGrathol = 89;
// The destroyer's sheet (eActorTexType "Tirnessa").
inline constexpr int kSheetTirnessa = 93;
// The sheets of the girl of the cloud, the blade-handed fighter, the one
// who comes and goes unseen and Thorvel's bailiff (eActorTexType "Vossamer",
// "Wobb", "Tremvalde", "Durvalt").
inline constexpr int kSheetVossamer = 110;
inline constexpr int kSheetWobb = 111;
inline constexpr int kSheetTremvalde = 112;
inline constexpr int kSheetDurvalt = 113;
// The pillar thrower's sheet (eActorTexType "Sulvarde").
inline constexpr int kSheetSulvarde = 118;
// The plain fighters' sheets: the fairies of three colours, the tengu of three
// colours with their own walk sets, the two sea slugs, the trobble and the
// training sandbag (eActorTexType by their names).
inline constexpr int kSheetFairyBlue = 150;
inline constexpr int kSheetFairyGreen = 151;
inline constexpr int kSheetFairyRed = 152;
inline constexpr int kSheetTenguBlue = 153;
inline constexpr int kSheetTenguGreen = 154;
inline constexpr int kSheetTenguRed = 155;
inline constexpr int kSheetDreamSlug = 156;
inline constexpr int kSheetPearlSlug = 157;
inline constexpr int kSheetTrobble = 158;
inline constexpr int kSheetSandbag = 159;
// The star witch's sheet (eActorTexType "Bendrel").
inline constexpr int kSheetBendrel = 163;
// The winter garden's snow girl, spring herald and hushing trumpeter, the
// purifier and the world-state caster (eActorTexType by their names).
inline constexpr int kSheetMivrosa = 125;
inline constexpr int kSheetSorNavel = 126;
inline constexpr int kSheetPemBrisk = 127;
inline constexpr int kSheetSorquell = 143;
inline constexpr int kSheetBrambeline = 144;
// The blocking swordswoman's and the room guard's sheets (eActorTexType by their names).
inline constexpr int kSheetFestrel = 160;
inline constexpr int kSheetSuvanne = 161;
// The playable ice fairy (eActorTexType "PlayerFrelka").
inline constexpr int kSheetPlayerFrelka = 162;
// The main character's sheet in every costume but variant 2's (eActorTexType "QuessaPlayer").
inline constexpr int kSheetQuessaPlayer = 264;
// The main character's sheet in the costume of variant 2 (eActorTexType "QuessaPlayer_R").
inline constexpr int kSheetQuessaPlayerR = 265;

// The eActorType name of a type; "" outside 0..163.
const char* GetActorTypeName(int type);
// The type an eActorType name stands for; -1 for none (names read from data;
// code names a type by its enumeration).
int ActorTypeNamed(const char* name);
// The eActorTexType name of a sheet; "" outside 0..402.
const char* GetActorTexTypeName(int type);
// Also "eActorTexType" and "eActorScaling" (the draw scales as numbers).
void LuaExportActorEnums(lua_State* L);
