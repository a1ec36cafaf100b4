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

#include "game/dungeon/effecttypes.h"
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
// The eEffectType names in table order (ORRIN_EFFECT_TYPES).
std::span<const char* const> GetEffectTypeNames();

static_assert(EffectTypeOf(eEffectType::Empyraths_sword_PartnerSkill) == MaxEffect - 1,
              "one effect type name per table row");
