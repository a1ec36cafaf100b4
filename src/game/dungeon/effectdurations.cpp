/*
 * Looks up each play time once at program start, so that later readers use a plain number. A type
 * without a table row would give 0. The order of initialisation holds only within this one file,
 * so another file's global initialiser must not rely on these values being set.
 */
#include "game/dungeon/effectdurations.h"

#include "game/dungeon/effect.h"

namespace Orrin::Tables {

namespace {
float Duration(eEffectType type) { return CEffect::GetDuration(static_cast<int>(type)); }
}  // namespace

// Initialised in this order within this file: each sixth after its base.
const float g_strikeEffectTime = Duration(eEffectType::hit_strike);
const float g_darkWindEffectTime = Duration(eEffectType::Blackwind);
const float g_demiseEffectTime = 0.8f * Duration(eEffectType::Effect_Demise);
const float g_reviveSmokeEffectTime = Duration(eEffectType::Effect_LvUpSmoke);
// Divides the value set just above; placed before it, this could read a 0 and stay 0.
const float g_reviveSmokeEffectSixth = g_reviveSmokeEffectTime / 6.0f;
const float g_reviveFlameEffectTime = Duration(eEffectType::enjou);
const float g_warpSmokeEffectTime = Duration(eEffectType::Effect_LvUpSmoke);
const float g_warpSmokeEffectSixth = g_warpSmokeEffectTime / 6.0f;
const float g_rayEffectTime = Duration(eEffectType::Frozen_ray);
const float g_hitEffectTime = Duration(eEffectType::speca_Hit);
const float g_freezeEffectTime1 = Duration(eEffectType::Perfect_freeze1);
const float g_freezeEffectTime2 = Duration(eEffectType::Perfect_freeze2);
const float g_summonSmokeEffectSixthA = Duration(eEffectType::Effect_LvUpSmoke) / 6.0f;
const float g_summonSmokeEffectSixthB = Duration(eEffectType::Effect_LvUpSmoke) / 6.0f;

}  // namespace Orrin::Tables
