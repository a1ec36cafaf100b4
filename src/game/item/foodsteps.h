#pragma once
// The steps the food kinds share: log lines about the eater, conditions,
// heals, effects and sounds at the eater, and the gains and losses several
// kinds give (vitality, power refill, the bad effects, the lucky pick). Each
// appends to the eating action's sequence at the given delay; the deferred
// changes run when the sequence reaches them. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"

class CCommandController;
class CFoodImpl;

namespace food {

// A log line of the key with the eater's log name (and a number).
void PushLine(CCommandController& sequence, const char* key, CActor* eater, float delay);
void PushLine(CCommandController& sequence, const char* key, CActor* eater, int32_t number, float delay);
// A condition on the eater with `user` as its source (null: none); -1: the
// condition's default duration.
void PushCondition(CCommandController& sequence, CActor* user, CActor* eater, int16_t skillId, eConditionType type,
                   int16_t duration, float delay);
// Restores n HP to the eater, with `user` as the heal's source (null: none);
// nothing for n <= 0.
void PushHeal(CCommandController& sequence, CActor* user, CActor* eater, int16_t skillId, int32_t amount,
              float delay);
// A one-shot effect of the type at the eater, twice the size, at the offset.
void PushEffect(CCommandController& sequence, CActor* eater, int effectType, float delay, float offsetX = 50.0f,
                float offsetY = -10.0f, float scale = 2.0f);
void PushSound(CCommandController& sequence, int soundId, float delay);
// The eater's hurt voice.
void PushHurtVoice(CCommandController& sequence, CActor* eater, float delay);

// Base maximum HP raised by n, with its line.
void PushVitality(CCommandController& sequence, CActor* eater, int32_t n, float delay);
// Power filled to its maximum; at full power the maximum grows by up to k (at most 15).
void PushPowerRefill(CCommandController& sequence, CActor* eater, int k, float delay);

// A thrown item striking the victim down: the death is recorded for the
// turn's resolution first, then the damage motion and hurt voice are queued.
// False (nothing queued, a warning logged) when no turn runs to take the death.
bool PushItemKill(CCommandController& sequence, CActor* thrower, CActor* victim, int16_t skillId, float delay);

// The bad effects of spoilt and burnt food.
enum class BadEffect : uint8_t { PowerLoss, LevelLoss, Trip, Confusion, Slowness, HpCut };
// Which of the bad effects can touch the eater, in the table's order; none
// for an eater with the IronStomach orb.
std::vector<BadEffect> BadEffectCandidates(const CActor& eater, bool withConditions, bool withHpCut);
// One bad effect. `mild`: the MockFood form (power -1, level -1); `junk`:
// JunkFood's extra hurt voices.
void PushBadEffect(CCommandController& sequence, CActor* eater, BadEffect effect, int16_t skillId, bool mild,
                   bool junk, float delay);

// The lucky pick: one of the first one-time message, the second one, the
// kind's third candidate (when `third` is set, it queues that one) and the
// restoration, drawn uniformly; a line of its own when none is left.
using LuckyThird = void (*)(CCommandController& sequence, CActor* eater, const CFoodImpl& food, float delay);
void PushLuckyPick(CCommandController& sequence, CActor* eater, const CFoodImpl& food, bool thirdPresent,
                   LuckyThird third, float delay);

// The game's item-event marks (GameData::itemEventFlags); none without a game.
bool TestItemEvent(uint16_t bit);
void SetItemEvent(uint16_t bit);

}  // namespace food
