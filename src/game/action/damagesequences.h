#pragma once
// The standard damage and condition sequences, the forms that apply
// everything at once: used when the player cannot see the action, so there
// are no steps, effects, sounds or voices; messages go straight to the log.
// The queued forms are CCommandController's (commandcontroller.h); both share
// the request each builds and the target's OnAttacked. Main thread only.
#include <cstdint>
#include <string>

#include "game/command/commandcontroller.h"
#include "game/battle/battlecontext.h"

class CActor;
class CAttackMethod;
class IGameObj;
struct DamageRequest;
struct DamageResult;

// A condition applied or removed; false when the target's result missed.
bool ApplyConditionNow(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, int condition,
                       int16_t duration, bool noExpiry, bool quietLog, bool remove, bool overwrite);
// The same in two steps, for a use that works a condition out where its queued
// form would and gives it later: the result worked out now (its draws made,
// DrawnAhead), then applied with its lines; false when it missed.
DamageResult ComputeCondition(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId,
                              int condition, int16_t duration, bool noExpiry, bool quietLog, bool remove,
                              bool overwrite);
bool ApplyComputedCondition(const DamageResult& result);
// The swing slot of a method hit by no particular hand.
inline constexpr int kNoSwingSlot = -1;
// One hit of the method worked out by the target now, not applied. A swing of
// a weapon slot (0 the main hand, 1 a dual wielder's second weapon) takes
// damage formula Normal for that hand; kNoSwingSlot the method's formula.
// `critical` (may be null) tells whether the damage was critical.
DamageResult ComputeMethodHit(CActor* attacker, IGameObj* target, const CAttackMethod& method, bool singleHit,
                              int swingSlot, bool quietLog, float delay, bool* critical);
// One hit of the method; the damage, or -1 for a miss.
int ApplyMethodDamageNow(CActor* attacker, IGameObj* target, CAttackMethod* method, bool quietLog, bool singleHit);
// Fixed damage worked out from `base`; false (out damage 0) when the hit was cleared.
bool ApplyComputedDamageNow(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, float base,
                            bool quietLog, int32_t* outDamage, DamageResult* outResult = nullptr,
                            DamageLine line = DamageLine::NamesAttacker);
// The request of a condition given (or with `remove`, taken) in one hit.
DamageRequest ConditionRequest(CActor* attacker, IGameObj* target, eAttackType attackType, int condition,
                               int16_t duration, bool noExpiry, bool remove, bool overwrite);
// The request of a fixed heal of `amount` on the target's HP, in one hit.
DamageRequest HealRequest(CActor* attacker, IGameObj* target, eAttackType attackType, int32_t amount);
// A heal of `amount` (nothing for 0 or less); always true.
bool ApplyFixedHealNow(CActor* attacker, IGameObj* target, eAttackType attackType, int16_t skillId, int32_t amount,
                       bool quietLog);

// The result as a presentation queues it for later: a condition it will
// attach takes its icon phase's draw now, at the point where the immediate
// form (which applies at once) draws it, so that both forms go on with the
// same numbers from the game generator.
DamageResult DrawnAhead(const DamageResult& result);

// Whether the viewer sees the object's cell: an actor's own floor, else the running one.
bool IsSeenCell(const IGameObj* obj);

// The damage line of a result ("attacker hits target", or the target's own
// damage), else its heal line; empty when it has neither.
std::string DamageMessageText(const DamageResult& result, DamageLine line = DamageLine::NamesAttacker);
// Writes that line now.
void LogDamageMessage(const DamageResult& result, bool quietLog, DamageLine line = DamageLine::NamesAttacker);
// When the victim's HP is no longer above 0: its damage motion and a death
// record for the turn's resolution; true when a death was registered. A
// living victim is left as it is.
bool CheckDeathAfterDamage(CActor* victim, CActor* killer, int attackType, int16_t skillId);
// A death record for the turn's resolution, whatever the victim's HP; false
// when no turn runs to take it. A victim already recorded this turn keeps
// its first record.
bool RegisterDeathRecord(CActor* victim, CActor* killer, bool visible, int attackType, int16_t skillId,
                         bool awardsExperience = true, float time = 0.0f);
