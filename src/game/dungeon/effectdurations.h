#pragma once
// Play times of particular effects, in seconds, read by actions and skills to
// time their command steps. Each is the effect table's play time of one effect
// type (CEffect::GetDuration); the sixths are computed after their base, in
// this file's order. Set before main, read-only afterwards; any thread.
namespace Orrin::Tables {

extern const float g_strikeEffectTime;          // hit_strike: the blow-out action
extern const float g_darkWindEffectTime;        // Blackwind: the blow-out action
extern const float g_demiseEffectTime;          // 0.8 x Effect_Demise: the demise action
extern const float g_reviveSmokeEffectTime;     // Effect_LvUpSmoke: the revive and demise actions
extern const float g_reviveSmokeEffectSixth;    // one sixth of the revive smoke time
extern const float g_reviveFlameEffectTime;     // enjou: the revive action
extern const float g_warpSmokeEffectTime;       // Effect_LvUpSmoke: the warp action
extern const float g_warpSmokeEffectSixth;      // one sixth of the warp smoke time
extern const float g_rayEffectTime;             // Frozen_ray: a boss's ice skills
extern const float g_hitEffectTime;             // speca_Hit: the same skills
extern const float g_freezeEffectTime1;         // Perfect_freeze1: the same skills
extern const float g_freezeEffectTime2;         // Perfect_freeze2: the same skills
extern const float g_summonSmokeEffectSixthA;   // Effect_LvUpSmoke / 6: a summoning skill
extern const float g_summonSmokeEffectSixthB;   // Effect_LvUpSmoke / 6: a summoning and a reviving skill

}  // namespace Orrin::Tables
