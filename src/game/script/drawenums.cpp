/*
 * Gives Lua scripts the names of the animation, blend mode, draw priority and platform enums, and
 * gives C++ code an animation's name by its number. The three small enums are published straight
 * from arrays in which a name's position is its number, with compile-time checks on their lengths.
 * Animation names come from a sparse list of numbers and names, laid over generated placeholders
 * in a table that is built on first use and then stays unchanged. AnimName reads that table and
 * PublishAnimEnum goes through AnimName, so C++ and Lua see the same names. The publishing
 * functions do not depend on one another and can run in any order on a given Lua state.
 */
#include "game/script/drawenums.h"

#include <array>
#include <iterator>
#include <cstdio>
#include <string>

#include "game/script/luahelpers.h"

namespace {

// A name's position is the number scripts get for it: "None" is 0, "Additive" 3, "Screen" 4. The
// order therefore has to follow eBlendMode, and a new mode's name goes at the position of its
// enumerator.
const char* const kBlendModeNames[] = {"None", "Copy", "Alpha", "Additive", "Screen"};
// Fourteen names, numbered from "GameMenu" at 0 through "MiniMap" at 4 and "Gloom" at 9 to
// "BackGround" at 13. Inserting a name in the middle shifts the numbers of those after it, so
// eDrawPriority has to change in the same place.
const char* const kDrawPriorityNames[] = {"GameMenu",     "FloorAnnounce", "LogWindow",     "CutInEffect", "MiniMap",
                                          "HeadupDisplay", "ScreenEffect", "DamagePopup",  "DungeonEffect", "Gloom",
                                          "MapOverlay",   "GameObj",       "MapGround",     "BackGround"};
// The order matters twice here: it numbers the entries of ePlatformType, and CurrentPlatformType
// is published as a bare number that has to land on the matching name. "Windows", for instance, is
// 2.
const char* const kPlatformNames[] = {"PSVita", "PS4", "Windows", "NX", "Other"};
// These checks stop the build when an enumerator is added or removed without its name. They
// compare counts only: five names against a MaxBlend of 5 passes, and it would still pass with two
// names swapped, so the order has to be kept by hand.
static_assert(std::size(kBlendModeNames) == static_cast<size_t>(eBlendMode::MaxBlend));
static_assert(std::size(kDrawPriorityNames) == static_cast<size_t>(eDrawPriority::MaxPriority));
static_assert(std::size(kPlatformNames) == static_cast<size_t>(ePlatformType::MaxPlatformType));

// One pair of the sparse list below. The pairs can stand in any order, since each is filed under
// its index and not its position; the list itself starts 3, 6, 7, 12, 9.
struct NamedAnim {
  int index;
  // Points at a string literal, which lives as long as the program, so the pair owns nothing. The
  // text is copied into a std::string when the name table is built.
  const char* name;
};
// The animations whose numbers the game code names.
constexpr NamedAnim kNamedAnims[] = {{3, "ReturnBase"},       {6, "Judgement"},         {7, "MonsterHouse"},   {12, "FloorGlow"},      {9, "ScreenEffect_Flash"},
                                     {26, "EvilBoss_Idle"},    {39, "EvilBoss_Death"},   {85, "ScreenEffect_Mute"},
                                     {253, "StarRitual_Circle"}, {255, "StarRitual_Strike"},
                                     {281, "WakeUpNowLoading"}, {481, "Ice_tornado"},
                                     {0, "ParessoParticle"}, {275, "FloorEffect_Earth"}, {276, "FloorEffect_Earth_Aura"},
                                     {277, "FloorEffect_Hell"}, {278, "FloorEffect_Hell_Aura"}, {279, "FloorEffect_Moon"},
                                     {280, "FloorEffect_Moon_Aura"},
                                     // The spell cards' sets.
                                     {1, "FantasticSealing"}, {2, "Happoryusatsujin"}, {70, "CameraShyrose"},
                                     {117, "DragonsGrowl_0_Start"}, {118, "DragonsGrowl_1"}, {119, "DragonsGrowl_2"},
                                     {120, "DragonsGrowl_3"}, {121, "DragonsGrowl_4"}, {122, "DragonsGrowl_5"},
                                     {123, "DragonsGrowl_6"}, {124, "DragonsGrowl_7"}, {125, "DragonsGrowl_8"},
                                     {126, "AbyssNova"}, {127, "Frossim_Wing_front"}, {128, "Frossim_Wing_back"},
                                     {225, "Sosyakuganmi"}, {250, "ExpelleesCanaan"}, {282, "DarkSpark_01"},
                                     {283, "DarkSpark_02"}, {284, "DarkSpark_03"}, {285, "DarkSpark_04"},
                                     {286, "DarkSpark_05"}, {287, "DarkSpark_06"}, {288, "DarkSpark_07"},
                                     {289, "DarkSpark_08"}, {320, "ForbiddenGames"}, {326, "Dremola_DollsWar"},
                                     {327, "Dremola_GoliathDoll"}, {355, "DremolaBullet2_ShanghaiDoll_0"},
                                     {356, "DremolaBullet2_ShanghaiDoll_1"}, {357, "DremolaBullet2_ShanghaiDoll_2"},
                                     {358, "DremolaBullet2_ShanghaiDoll_3"}, {359, "DremolaBullet2_ShanghaiDoll_4"},
                                     {360, "DremolaBullet2_ShanghaiDoll_5"}, {361, "DremolaBullet2_ShanghaiDoll_6"},
                                     {362, "DremolaBullet2_ShanghaiDoll_7"},
                                     {328, "Dremola_GoliathDoll_player"}, {330, "MiracleofFafrotskies"},
                                     {375, "FantasticSealing_PartnerQuessa"}, {376, "DesignatedSpeca"},
                                     {410, "Helvarncyclone"}, {437, "Tenchikaibyaku_press"},
                                     {438, "Tenchikaibyaku_press_forPirkwen"}, {456, "Emotions_possession"},
                                     // PlayerNevelisk's lion and wolf masks by facing; PlayerMorlevan's cry, quake
                                     // and seasons.
                                     {457, "Mask_of_delight_Lion_1"}, {458, "Mask_of_delight_Lion_2"},
                                     {459, "Mask_of_delight_Lion_3"}, {460, "Mask_of_delight_Lion_4"},
                                     {461, "Mask_of_delight_Lion_5"}, {462, "Mask_of_delight_Lion_6"},
                                     {463, "Mask_of_delight_Lion_7"}, {464, "Mask_of_delight_Lion_8"},
                                     {465, "Mask_of_angry_wolf_1"}, {466, "Mask_of_angry_wolf_2"},
                                     {467, "Mask_of_angry_wolf_3"}, {468, "Mask_of_angry_wolf_4"},
                                     {469, "Mask_of_angry_wolf_5"}, {470, "Mask_of_angry_wolf_6"},
                                     {471, "Mask_of_angry_wolf_7"}, {472, "Mask_of_angry_wolf_8"},
                                     {485, "Sylphy_yell"}, {486, "Gnome_snore"}, {489, "Four_fairies_forPartner"},
                                     {482, "Ice_tornado_ver2"}, {487, "All_weather_fairy"},
                                     {473, "Freezing_beam_1"}, {474, "Freezing_beam_2"}, {475, "Freezing_beam_3"},
                                     {476, "Freezing_beam_4"}, {477, "Freezing_beam_5"}, {478, "Freezing_beam_6"},
                                     {479, "Freezing_beam_7"}, {480, "Freezing_beam_8"}, {483, "Freeze_touch_me_bg"},
                                     {41, "Taiitsushinka"}, {94, "TaikanoKaishin"}, {274, "ShinreiHoujyu"},
                                     {488, "Four_fairies"}, {343, "Mishaguchisama"}, {434, "Terrible_souvenir"},
                                     {211, "ThunderOfPelsworth"}, {353, "SilverBound"},
                                     {95, "SatelliteCanon_01"}, {96, "SatelliteCanon_02"},
                                     {97, "SatelliteCanon_03"}, {98, "SatelliteCanon_04"},
                                     {99, "SatelliteCanon_05"}, {100, "SatelliteCanon_06"},
                                     {101, "SatelliteCanon_07"}, {102, "SatelliteCanon_08"},
                                     // The rabbits' burst and the lunalight charge.
                                     {424, "Mecharabbit_explosion"}, {110, "SuperMicroWave"},
                                     {365, "Bramvelle_Petaflare_NEBuildup"}, {366, "Bramvelle_Petaflare_Normal"},
                                     {367, "BackBlack_wait025"}, {385, "Nihainihakuippai"}, {490, "LaevateinnRe_1"},
                                     {491, "LaevateinnRe_2"}, {492, "LaevateinnRe_3"}, {493, "LaevateinnRe_4"},
                                     {494, "LaevateinnRe_5"}, {495, "LaevateinnRe_6"}, {496, "LaevateinnRe_7"},
                                     {497, "LaevateinnRe_8"},
                                     {369, "Soulsculpture"}, {411, "Sarunotenigiri"}, {414, "Lunarabbit_march_over"},
                                     {415, "Lunarabbit_march_under"}, {87, "Nevelisk_SpellcardSkill"}, {217, "Macroburst"},
                                     {218, "TensoKorin"}, {319, "SatelliteIllusion"},
                                     {402, "ColdWare"}, {347, "StarAndStlipe"},
                                     {91, "RabbitChanBeam_Attack"}, {92, "RabbitChanBeam_Impact"},
                                     {105, "Kidoairaku_01Ki"}, {106, "Kidoairaku_02Do"}, {107, "Kidoairaku_03Ai"},
                                     {108, "Kidoairaku_04Raku"}, {109, "Kidoairaku_05Utsu"},
                                     {93, "KelvaneBulletUFOfall"},
                                     // Faldune's harmonica by facing and her mecha rabbit's beam.
                                     {416, "Harmonica_blaster_1"}, {417, "Harmonica_blaster_2"},
                                     {418, "Harmonica_blaster_3"}, {419, "Harmonica_blaster_4"},
                                     {420, "Harmonica_blaster_5"}, {421, "Harmonica_blaster_6"},
                                     {422, "Harmonica_blaster_7"}, {423, "Harmonica_blaster_8"},
                                     {435, "MechaRabbitChanBeam_Attack"}, {436, "MechaRabbitChanBeam_Impact"},
                                     // The winged boss's body, skills and death, and its casters.
                                     {73, "BossBramvelleWait"}, {74, "BossBramvelleAttack"},
                                     {75, "BossBramvelleWingAttack"}, {76, "BossBramvelleDeath"},
                                     {77, "BramvelleFireBoll"}, {78, "BramvelleFireBoll_lowerL"},
                                     {79, "BramvelleFireBoll_lowerR"}, {80, "Hit_FireBoll"},
                                     {81, "BramvelleMeltRay_Attack"}, {82, "BramvelleMeltRay_Hit"},
                                     {83, "DarmMatterMagicHit"}, {84, "DarkmatterAura"},
                                     // Pellidor's landing blow and her river wave, by the wave's facing.
                                     {256, "PellidorJump_Hit"}, {377, "Itoigawanohisui_1"}, {378, "Itoigawanohisui_2"},
                                     {379, "Itoigawanohisui_3"}, {380, "Itoigawanohisui_4"},
                                     {381, "Itoigawanohisui_5"}, {382, "Itoigawanohisui_6"},
                                     {383, "Itoigawanohisui_7"}, {384, "Itoigawanohisui_8"},
                                     // Grathol's call, buffs, charge, waltz, revival and fall.
                                     {17, "CallDesire"}, {18, "CallDesireUnder"}, {19, "Ryujin"},
                                     {20, "RapidStorm"}, {21, "MuFace"}, {22, "BlackThunderSword"},
                                     {23, "Slashwaltz"}, {24, "Grathol_death_01"}, {25, "Grathol_death_02"},
                                     // The hall boss's skills and its fall's explosion.
                                     {27, "EvilBoss_ApostropheRay"}, {28, "EvilBoss_ApostropheRay_burn"},
                                     {29, "EvilBoss_ApostropheRay_burn2"}, {30, "EvilBoss_ProtonBeam"},
                                     {31, "EvilBoss_ProtonBeam_explosion"}, {32, "EvilBoss_FistStrike"},
                                     {33, "EvilBoss_FistStrike_explosion"}, {34, "EvilBoss_Aentacle"},
                                     {35, "EvilBoss_Aentacle_smoke"}, {36, "EvilBoss_Invader"},
                                     {37, "EvilBoss_DreamMagic"}, {38, "EvilBoss_DreamMagic_mouse"},
                                     {40, "EvilBoss_DeathExplosion"},
                                     // Dolvane's call to the floor's beasts; the commander's cape, room strike and
                                     // beam by facing; the shrine maiden boss's fall, fake phase and sealing; Dolvane's
                                     // bubble, over and under the floor.
                                     {138, "GuidingAnimals"},
                                     {196, "BossDorvathMant"}, {197, "BossDorvath_RisingTao"},
                                     {198, "BossDorvath_Lastword"}, {199, "BossDorvath_Lastword_Hit01"},
                                     {200, "BossDorvath_Lastword_Hit02"}, {201, "BossDorvath_Lastword_Hit03"},
                                     {202, "BossDorvath_Lastword_Hit04"}, {203, "BossDorvath_Lastword_Hit05"},
                                     {204, "BossDorvath_Lastword_Hit06"}, {205, "BossDorvath_Lastword_Hit07"},
                                     {206, "BossDorvath_Lastword_Hit08"}, {368, "BossTalvoDeadEffect"},
                                     {372, "BossQuessa_MusouTensei"}, {374, "FantasticSealing_BossQuessa"},
                                     {412, "Wyrmelnoawa_over"}, {413, "Wyrmelnoawa_under"},
                                     // The tree boss's body, skills, field and fruits.
                                     {292, "DevilTrent_Attack_Arm_Hand_L"}, {293, "DevilTrent_Attack_Arm_Hand_R"},
                                     {294, "DevilTrent_Beam_Head"}, {295, "DevilTrent_Body_Attack"},
                                     {296, "DevilTrent_Body_Beam"}, {297, "DevilTrent_Body_Neutral"},
                                     {299, "DevilTrent_Body_Neutral_MainHand_L"},
                                     {300, "DevilTrent_Body_Neutral_MainHand_R"}, {301, "DevilTrent_Body_Skill"},
                                     {302, "DevilTrent_Damage"}, {303, "DevilTrent_ForbiddenField"},
                                     {304, "DevilTrent_ForbiddenField_Break"}, {305, "DevilTrent_ForgetEye_Hit"},
                                     {306, "DevilTrent_ForgetEye_Motion"}, {307, "DevilTrent_ForgetEye_Trigger"},
                                     {308, "DevilTrent_Fruit_Dead_L"}, {309, "DevilTrent_Fruit_Dead_R"},
                                     {310, "DevilTrent_Fruit_DeadlyMotion_L"},
                                     {311, "DevilTrent_Fruit_DeadlyMotion_R"}, {312, "DevilTrent_Fruit_Normal_L"},
                                     {313, "DevilTrent_Fruit_Normal_R"}, {314, "DevilTrent_Fruit_Revival_L"},
                                     {315, "DevilTrent_Fruit_Revival_R"}, {317, "DevilTrent_Neil_Body"},
                                     {318, "DevilTrent_Wing"},
                                     // The great angel's body, skills, stance and fall.
                                     {259, "GreatGlendroveAngel_Idle"}, {260, "GreatGlendroveAngel_Attack_Face"},
                                     {261, "GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Body"},
                                     {262, "GreatGlendroveAngel_Attack_EmpyrathnoTurugi_Ken"},
                                     {263, "GreatGlendroveAngel_Attack_Onbashira"},
                                     {264, "GreatGlendroveAngel_TenChiShinTouNoKamae_Start"},
                                     {265, "GreatGlendroveAngel_TenChiShinTouNoKamae_Loop"},
                                     {266, "GreatGlendroveAngel_Daikiseki_ScreenEffect"},
                                     {267, "GreatGlendroveAngel_EmpyrathnoTurugi_Create"},
                                     {268, "GreatGlendroveAngel_EmpyrathnoTurugi_Hit"},
                                     {269, "GreatGlendroveAngel_GodCounterZudiz_near"},
                                     {270, "GreatGlendroveAngel_GodCounterZudiz_outrange"},
                                     {271, "GreatGlendroveAngel_GodCounterOnbashira"},
                                     {272, "GreatGlendroveAngel_DeathEffect"}, {273, "GreatGlendroveAngel_Damage"},
                                     // The boss Vossamer's big cloud by facing, and its aura.
                                     {171, "Trobble_BigCloud_Attack_1"}, {172, "Trobble_BigCloud_Attack_2"},
                                     {173, "Trobble_BigCloud_Attack_3"}, {174, "Trobble_BigCloud_Attack_4"},
                                     {175, "Trobble_BigCloud_Attack_5"}, {176, "Trobble_BigCloud_Attack_6"},
                                     {177, "Trobble_BigCloud_Attack_7"}, {178, "Trobble_BigCloud_Attack_8"},
                                     {179, "Trobble_BigCloud_wait_1"}, {180, "Trobble_BigCloud_wait_2"},
                                     {181, "Trobble_BigCloud_wait_3"}, {182, "Trobble_BigCloud_wait_4"},
                                     {183, "Trobble_BigCloud_wait_5"}, {184, "Trobble_BigCloud_wait_6"},
                                     {185, "Trobble_BigCloud_wait_7"}, {186, "Trobble_BigCloud_wait_8"},
                                     {195, "TrobbleAura"},
                                     // The sample floors' signposts, pinned over their cells.
                                     {392, "Signpost"},
                                     // Festrel's sword, her paint ball.
                                     {390, "RevozaCorthemane"}, {391, "PaintBall"}};

// A number named twice would leave one of its sets unreachable by name.
constexpr bool EachAnimNamedOnce() {
  // Runs at compile time, so comparing each entry with all later ones costs nothing when the
  // program runs. Only numbers are checked; two different numbers given the same name would pass.
  for (size_t i = 0; i < std::size(kNamedAnims); ++i) {
    // The valid range is 0 to kAnimCount - 1. animNames uses these numbers as array indexes
    // without a check of its own, so an entry with -1 or kAnimCount has to be refused here.
    if (kNamedAnims[i].index < 0 || kNamedAnims[i].index >= kAnimCount) return false;
    // Starting at i + 1 keeps an entry from being compared with itself, which would always match,
    // and visits each pair once. The entry at position 0 is compared with 1, 2 and so on, the one
    // at position 1 from 2 onward.
    for (size_t j = i + 1; j < std::size(kNamedAnims); ++j) {
      if (kNamedAnims[i].index == kNamedAnims[j].index) return false;
    }
  }
  return true;
}
// When this fails the build stops. Without it, a number listed twice would compile and the later
// entry in the list would silently replace the earlier name.
static_assert(EachAnimNamedOnce(), "an eAnim number outside the table or named twice in kNamedAnims");

// Returns the one shared table, with a name for each number from 0 to kAnimCount - 1. The strings
// are not changed after construction, so pointers into them stay good until the program's static
// objects are destroyed.
const std::array<std::string, kAnimCount>& animNames() {
  // The lambda runs on the first call only, and C++ makes the initialization of a local static
  // wait for other threads that arrive meanwhile. Filling a local array and returning it lets the
  // finished table be const.
  static const std::array<std::string, kAnimCount> names = [] {
    std::array<std::string, kAnimCount> out;
    // Each number first gets a placeholder, so those missing from kNamedAnims still have a name of
    // their own. Number 4 is not in the list and stays "Anim_004".
    for (int i = 0; i < kAnimCount; ++i) {
      // The longest text for a 32-bit int is "Anim_" with 5 characters, 11 for -2147483648 and the
      // closing null, 17 in all, which fits in 24.
      char text[24];  // room for any int: GCC's -O1 cannot see that i stays below kAnimCount
      // The width of three pads with zeros but does not cut: 7 gives "Anim_007", 42 gives
      // "Anim_042", and a number of four digits would be written in full.
      std::snprintf(text, sizeof text, "Anim_%03d", i);
      // The assignment copies the characters into the string, which is needed because the buffer
      // ends with this turn of the loop.
      out[static_cast<size_t>(i)] = text;
    }
    // Has to follow the placeholder loop, which would otherwise overwrite the real names. Entry 3
    // goes from "Anim_003" to "ReturnBase". The index needs no check here because the
    // static_assert above has already proved the range.
    for (const NamedAnim& a : kNamedAnims) out[static_cast<size_t>(a.index)] = a.name;
    return out;
  }();
  return names;
}

}  // namespace

// Accepts any int and does not return null, so the result can be used as a C string without a
// test. The caller does not own it and must not free it; for a valid number it points into the
// shared table.
const char* AnimName(int n) {
  // Both bounds are tested before the cast to size_t, since a negative number would turn into a
  // huge index. With -1 or kAnimCount the table is not touched at all.
  return n >= 0 && n < kAnimCount ? animNames()[static_cast<size_t>(n)].c_str() : "";
}

// Publishes the placeholders along with the real names, so a script can also reach an animation
// that kNamedAnims leaves out. Giving such an animation a real name there takes its placeholder
// away from scripts: once number 4 is named, "Anim_004" is no longer published.
void PublishAnimEnum(lua_State* L) {
  // The array starts uninitialized, and the loop below sets every element before it is handed on.
  // It holds only pointers; the characters belong to the table behind AnimName and outlive it,
  // while the array itself ends with this function.
  std::array<const char*, kAnimCount> names;
  for (int i = 0; i < kAnimCount; ++i) names[static_cast<size_t>(i)] = AnimName(i);
  // The count matches the length of the array, and the position of a name in it is the animation's
  // number.
  LuaExportEnum(L, "eAnim", "MaxAnim", kAnimCount, names.data());
}

// The count is taken from the array and not from the enum, so the call cannot read past the names;
// the static_assert above makes the two equal.
void PublishBlendModeEnum(lua_State* L) {
  LuaExportEnum(L, "eBlendMode", "MaxBlend", static_cast<int>(std::size(kBlendModeNames)), kBlendModeNames);
}

// Hands over the names in array order, so a script's "MiniMap" stands for the 4 that the same
// priority has in C++ as long as the two orders agree.
void PublishDrawPriorityEnum(lua_State* L) {
  LuaExportEnum(L, "eDrawPriority", "MaxPriority", static_cast<int>(std::size(kDrawPriorityNames)),
                kDrawPriorityNames);
}

// Besides the enum, scripts get the platform this build is for, so they can compare the global
// CurrentPlatformType with the entries of ePlatformType.
void PublishPlatformEnum(lua_State* L) {
  LuaExportEnum(L, "ePlatformType", "MaxPlatformType", static_cast<int>(std::size(kPlatformNames)), kPlatformNames);
  // Pushed as a plain integer, the same kind of value as a position in the name array. The cast is
  // needed because a scoped enum does not convert to a number by itself, and it does no harm to an
  // unscoped one.
  lua_pushinteger(L, static_cast<int>(kCurrentPlatformType));
  // lua_setfield pops the value it stores, so these two calls together leave the Lua stack as high
  // as they found it. LUA_GLOBALSINDEX is the pseudo-index of the globals table in Lua 5.1 and
  // LuaJIT; Lua 5.2 dropped it, so this line ties the code to that API.
  lua_setfield(L, LUA_GLOBALSINDEX, "CurrentPlatformType");
}
