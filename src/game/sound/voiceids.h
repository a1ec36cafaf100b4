/*
 * Keeps one list of named voice ids and expands it into constants here, while the content check
 * expands the same list into a vector of ids. The ids are written out rather than computed, so
 * they must follow the layout of the voice table in soundenums.cpp. A story line's id is speaker *
 * 900 + (chapter - 1) * 80 + line, with speakers counted from 0: Brisa_Chapter_06_056 is 900 + 400
 * + 56 = 1356. Battle lines start 800 into the speaker's block, so Dalla_Battle_033 is 2700 + 800
 * + 33 = 3533.
 */
#pragma once

// The fixed lines that character and item code plays, by their name in the
// voice table. Each entry gives the voice id (0-based, as PlayVoice and the
// sound manager take it); the voice value it names is the id plus one.
#define ORRIN_VOICE_IDS(X)            \
  X(Talvo_Chapter_01_052, 52)         \
  X(Talvo_Chapter_01_073, 73)         \
  X(Talvo_Chapter_01_074, 74)         \
  X(Talvo_Chapter_01_075, 75)         \
  X(Talvo_Chapter_01_076, 76)         \
  X(Talvo_Chapter_03_066, 226)        \
  X(Talvo_Battle_012, 812)            \
  X(Talvo_Battle_013, 813)            \
  X(Talvo_Battle_014, 814)            \
  X(Talvo_Battle_040, 840)            \
  X(Talvo_Battle_041, 841)            \
  X(Talvo_Battle_094, 894)            \
  X(Talvo_Battle_095, 895)            \
  X(Talvo_Battle_096, 896)            \
  X(Talvo_Battle_097, 897)            \
  X(Talvo_Battle_098, 898)            \
  X(Talvo_Battle_099, 899)            \
  X(Brisa_Chapter_06_056, 1356)       \
  X(Brisa_Chapter_10_044, 1664)       \
  X(Corvin_Chapter_01_041, 1841)      \
  X(Dalla_Chapter_04_077, 3017)       \
  X(Dalla_Chapter_04_078, 3018)       \
  X(Dalla_Chapter_05_027, 3047)       \
  X(Dalla_Chapter_05_028, 3048)       \
  X(Dalla_Chapter_05_030, 3050)       \
  X(Dalla_Chapter_05_031, 3051)       \
  X(Dalla_Chapter_05_035, 3055)       \
  X(Dalla_Chapter_05_061, 3081)       \
  X(Dalla_Chapter_05_063, 3083)       \
  X(Dalla_Chapter_05_064, 3084)       \
  X(Dalla_Chapter_05_065, 3085)       \
  X(Dalla_Battle_033, 3533)           \
  X(Dalla_Battle_034, 3534)           \
  X(Dalla_Battle_040, 3540)           \
  X(Dalla_Battle_041, 3541)           \
  X(Dalla_Battle_042, 3542)           \
  X(Dalla_Battle_043, 3543)           \
  X(Dalla_Battle_044, 3544)           \
  X(Dalla_Battle_045, 3545)           \
  X(Dalla_Battle_046, 3546)           \
  X(Dalla_Battle_047, 3547)           \
  X(Esker_Chapter_08_019, 4179)       \
  X(Fenna_Chapter_08_021, 5081)       \
  X(Fenna_Chapter_08_022, 5082)       \
  X(Fenna_Chapter_08_023, 5083)       \
  X(Fenna_Chapter_08_024, 5084)       \
  X(Fenna_Chapter_08_025, 5085)       \
  X(Fenna_Chapter_08_026, 5086)       \
  X(Fenna_Chapter_08_027, 5087)       \
  X(Fenna_Chapter_10_052, 5272)       \
  X(Fenna_Chapter_10_053, 5273)       \
  X(Fenna_Chapter_10_055, 5275)       \
  X(Fenna_Chapter_10_060, 5280)       \
  X(Fenna_Battle_074, 5374)           \
  X(Fenna_Battle_082, 5382)           \
  X(Gorm_Chapter_03_035, 5595)        \
  X(Gorm_Chapter_07_016, 5896)        \
  X(Gorm_Battle_086, 6286)            \
  X(Gorm_Battle_089, 6289)            \
  X(Gorm_Battle_091, 6291)            \
  X(Gorm_Battle_096, 6296)            \
  X(Gorm_Battle_097, 6297)            \
  X(Hesta_Chapter_01_038, 6338)       \
  X(Hesta_Chapter_01_039, 6339)       \
  X(Hesta_Chapter_02_062, 6442)       \
  X(Hesta_Chapter_03_034, 6494)       \
  X(Ilvo_Battle_082, 8082)            \
  X(Brisa_voice_Damage_001, 8125)    \
  X(Brisa_voice_Damage_002, 8126)    \
  X(Brisa_voice_Damage_003, 8127)    \
  X(Brisa_voice_Damage_004, 8128)    \
  X(Brisa_voice_Spell_003, 8143)      \
  X(Brisa_voice_Spell_004, 8144)      \
  X(Brisa_voice_Dead_000, 8148)       \
  X(Corvin_voice_Eat_000, 8252)       \
  X(Corvin_voice_Join_004, 8320)      \
  X(Corvin_voice_Wait_006, 8338)      \
  X(Dalla_voice_Warning_003, 8407)    \
  X(Dalla_voice_Warning_004, 8408)    \
  X(Dalla_voice_Scapegoat_003, 8415) \
  X(Esker_voice_Attack_007, 8467)     \
  X(Esker_voice_Barrage_000, 8468)    \
  X(Esker_voice_Miss_002, 8478)       \
  X(Esker_voice_Starvation_002, 8518) \
  X(Esker_voice_Warning_001, 8525)    \
  X(Esker_voice_Warning_002, 8526)    \
  X(Esker_voice_Warning_003, 8527)    \
  X(Esker_voice_Warning_005, 8529)    \
  X(Fenna_voice_Warning_005, 8649)    \
  X(Fenna_voice_Warning_006, 8650)    \
  X(Fenna_voice_Warning_007, 8651)    \
  X(Fenna_voice_Scapegoat_000, 8652)  \
  X(Fenna_voice_Scapegoat_001, 8653)  \
  X(Fenna_voice_Scapegoat_002, 8654)  \
  X(Gorm_voice_Leave_005, 8809)       \
  X(Gorm_voice_Leave_006, 8810)       \
  X(Hesta_voice_Attack_004, 8824)     \
  X(Hesta_voice_Attack_005, 8825)     \
  X(Talvo_voice_Dead_009, 9170)       \
  X(Talvo_voice_Dead_010, 9171)       \
  X(Talvo_voice_Dead_014, 9175)       \
  X(Talvo_voice_Starvation_004, 9181) \
  X(Talvo_voice_Starvation_005, 9182) \
  X(Talvo_voice_Scapegoat_000, 9209)

namespace voiceid {
// System voices follow the nine story blocks, from id 8100. Speakers other than Talvo have 15
// groups of 8 lines, 120 ids each: Corvin_voice_Eat_000 is 8100 + 120 + 4 * 8 = 8252. Talvo's
// start at 9060 with 21 Attack lines and then 16 per group, so Talvo_voice_Dead_009 is 9060 + 21 +
// 5 * 16 + 9 = 9170.
#define ORRIN_VOICE_ID_CONSTANT(name, id) inline constexpr int name = id;
// An entry added to the list becomes a constant here and is also covered by CharacterVoiceIds.
// Entering a name twice fails to compile as a redefinition, while two names with one id are
// accepted.
ORRIN_VOICE_IDS(ORRIN_VOICE_ID_CONSTANT)
#undef ORRIN_VOICE_ID_CONSTANT
}  // namespace voiceid
