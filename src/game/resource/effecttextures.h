#pragma once
// The effect pictures: texture group 4 of the texture container, the files of
// "effects.cat" in entry order. This list is the one registry of them: the
// scripts' enumeration eEffectTex (published by LuaExportEffectTex into the
// animation, dungeon and adventure states) and the archive's entry names
// (the sample content's manifest is generated from EffectTexFileName) both
// come from it, so a texture number means the same picture everywhere.
//
// Names the game code asks for by number are enumerators of eEffectTex; the
// rest of the 932 names read "EffectTex_<nnn>". Constant after first use; any thread may read it.
#include <cstdint>
#include <string>

#include <lua.hpp>

inline constexpr int kEffectTexCount = 932;

enum class eEffectTex : int {
  akaiekitai_kocha = 0,
  arrow = 1,
  bokyaku1_256x144_23 = 12,
  // The great angel's pictures, kept loaded while it lives.
  GreatGlendroveAngel_Halo = 174,
  color_poly = 223,  // the start-up loading gauge's bar
  EvilBoss_Body_Attack_long = 346,
  EvilBoss_Body_Attack_short = 347,
  EvilBoss_Body_Loop = 348,
  EvilBoss_Body_Morphing = 349,
  EvilBoss_Bartolk = 355,
  EvilBoss_Wing = 364,
  EvilBoss_Bartolk_Liquid = 365,
  EvilBoss_Body_Death = 385,
  EvilBoss_Bartolk_Death = 386,
  BossBramvelleBody = 426,
  BossBramvelleParts = 427,
  BossBramvelleWing_top = 428,
  BossBramvelleWing_under = 429,
  BossBramvelleDamage = 430,
  BramvelleDeathExplode = 431,
  BossBramvelleWingAttack_top = 450,
  BossBramvelleWingAttack_Under = 451,
  Griffold_001 = 526,
  Griffold_002 = 527,
  Trobble_BigCloud = 560,
  Trobble_BigCloud_breathSmoke = 561,
  Trobble_BigCloud_snorty = 562,
  TrobbleAura = 589,
  RevozaCorthemane_RollingEffect = 649,
  Sosyakuganmi = 651,
  // The rest of the great angel's pictures.
  GreatGlendroveAngel_Parts_00 = 693,
  GreatGlendroveAngel_Parts_01 = 694,
  GreatGlendroveAngel_Parts_02 = 695,
  GreatGlendroveAngel_Parts_03 = 696,
  GreatGlendroveAngel_Parts_04 = 697,
  GreatGlendroveAngel_Parts_05 = 698,
  GreatGlendroveAngel_Parts_06 = 699,
  GreatGlendroveAngel_Parts_07 = 700,
  GreatGlendroveAngel_Parts_08 = 701,
  GreatGlendroveAngel_Parts_09 = 702,
  GreatGlendroveAngel_Parts_10 = 703,
  GreatGlendroveAngel_Parts_11 = 704,
  GreatGlendroveAngel_Parts_12 = 705,
  GreatGlendroveAngel_Parts_13 = 706,
  GreatGlendroveAngel_Parts_14 = 707,
  GreatGlendroveAngel_Parts_15 = 708,
  GreatGlendroveAngel_Parts_16 = 709,
  // The tree boss's pictures, kept loaded while it lives.
  DevilTrent_Trunk = 719,
  DevilTrent_Canopy = 726,
  DevilTrent_Arm_L = 727,
  DevilTrent_Arm_R = 728,
  DevilTrent_Hand_L = 729,
  DevilTrent_Hand_R = 730,
  DevilTrent_Eye = 731,
  DevilTrent_Wing_L = 732,
  DevilTrent_Wing_R = 733,
  DevilTrent_Root = 734,
  DevilTrent_Face = 735,
  DevilTrent_Fruit = 755,
  DevilTrent_Fruit_Withered = 756,
  DevilTrent_Field = 758,
  DevilTrent_Field_Shard = 759,
  DevilTrent_Eye_Glow = 760,
  DevilTrent_Eye_Flash = 761,
  DevilTrent_Beam = 762,
  DevilTrent_Beam_Spark = 763,
  DevilTrent_Nail = 764,
  DevilTrent_Nail_Flame = 765,
  DevilTrent_Hurt = 766,
  Mask_of_angry_wolf_1_aura = 908,
  Mask_of_angry_wolf_2_mask = 909,
  MaxEffectTexture = kEffectTexCount
};

// The name of texture n; "" outside 0..931.
const char* EffectTexName(int value);
// The value of a name; -1 when unknown.
int FindEffectTex(const char* name);
// The name of texture n's entry in "effects.cat": its name and ".png"; "" outside.
std::string EffectTexFileName(int value);
// The global table eEffectTex: every name with its number, MaxEffectTexture = 932.
void LuaExportEffectTex(lua_State* L);
