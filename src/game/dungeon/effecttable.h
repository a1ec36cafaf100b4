#pragma once
// The effect table: what each effect type looks like. One row per effect
// type (eEffectType, 575 rows): its frame grid in one effect picture
// (eEffectTex, group 4 of the texture container), its rate, its length and
// the order its frames are shown in. Constant data, any thread.
//
// This table is also the source of the effect pictures' layout: the content
// tool that draws the sample effect art (tools/effectartbuild.cpp) reads the
// same rows, so the art and the table cannot drift apart.
#include <cstdint>
#include <span>

#include "game/resource/effecttextures.h"

struct EffectTableRow {
  uint8_t reserved;
  int8_t loopCount;  // plays per start: 1, or -1 endless
  uint16_t textureWidth;
  uint16_t textureHeight;
  int16_t frameWidth;
  int16_t frameHeight;
  uint8_t columns;
  uint8_t rows;
  int8_t framesPerSecond;  // 1..120
  int8_t frameCount;       // 1..64
  uint16_t texture;        // eEffectTex, below kEffectTexCount
  const int16_t* sequence;  // frameCount atlas frames, one per animation frame
};

inline constexpr int MaxEffect = 575;

// The row of an effect type; null outside 0..MaxEffect - 1.
const EffectTableRow* GetEffectTableRow(int type);
// The eEffectType names in table order.
std::span<const char* const> GetEffectTypeNames();

// Effect types the game names in code.
enum class eEffectType : int32_t {
  akaiekitai_kocha = 0,
  arrow = 1,
  fx007 = 7,  // the force of a hit spreading around its target (splash)
  Blackwind = 11,
  bokyaku1_256x144_23 = 12,
  Critical = 19,
  Curse = 20,
  Dark = 21,
  Danmaku = 22,  // the general barrages' projectile
  dnmak = 24,    // a barrage attack's muzzle flash
  Effect_Demise = 34,
  Effect_LvUpSmoke = 35,
  enjou = 37,
  hatsudoB = 55,
  hatsudoR = 56,
  hatsudoY = 57,
  hit_strike = 65,
  ice = 77,
  Lightning = 94,
  fx139 = 139,  // a death by curse
  speca_Hit = 145,
  fx149 = 149,  // the all-cancel tag in flight, seen from the north or south
  fx150 = 150,  // the same, slanting
  fx151 = 151,  // the same, seen from the east or west
  yaku = 157,
  lormi_danmaku_frog = 159,
  lormi_danmaku_star = 160,
  Keroslash = 183,  // a blade's sweep: the sample weapons' swing picture
  Frozen_ray = 209,
  Perfect_freeze0 = 213,
  Perfect_freeze1 = 214,
  Perfect_freeze2 = 215,
  color_poly = 224,
  Trap_deisui_marbeck_170 = 230,
  fx332 = 332,  // an amulet's level-up icon
  fx333 = 333,  // a shield's level-up icon
  fx334 = 334,  // a weapon's level-up icon
  fx335 = 335,  // a party member's level-up
  Griffold_NE = 382,
  ExlosionFire_Explosion = 443,
};
