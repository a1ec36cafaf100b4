#pragma once
// The pieces every spell card's presentation and damage are made of: the
// damage roll, the owner pose's test and steps, the spell shout, the screen
// sets with their play time, camera and set shakes, the camera release and
// the darkening tint. Cards call these from their ComputeEffect and
// PushCardPresentation; times are delays on the card's sequence. Main
// thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/damagerecords.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobj.h"
#include "game/script/drawenums.h"

class CActor;
class CAttackSpellMethod;
class CCommandController;
class CEffect;
enum class eActorCategory : uint8_t;
enum class eConditionType : int;

namespace spellcard {

// Uniform in low..high, both included, plus the skill damage of the card on
// the target; with `addNormal` also the normal-attack damage on the same
// context. A user that is not an actor rolls only the draw.
int RollDamage(CAttackSpellMethod& card, CActor* target, int low, int high, bool addNormal = false);
// The skill damage alone (kind 1) of the card on the target.
int SkillDamage(CAttackSpellMethod& card, CActor* target);
// The normal-attack damage alone (kind 0) of the card on the target.
int NormalDamage(CAttackSpellMethod& card, CActor* target);

// A card whose owner has a stronger form: the owner casts in the plain form
// (`plainPower`) while no form of it is kept; other users keep the power of
// the last use.
void SetOwnerPlainPower(CAttackSpellMethod& card, eActorType owner, float plainPower);

// The user is the player actor (kind 0).
bool IsPlayer(const IGameObj* user);
// The object is an actor of the category, or of the type.
bool IsCategory(const IGameObj* obj, eActorCategory category);
bool IsType(const IGameObj* obj, eActorType type);
// The user is the player actor and of the owner type: it casts in its own pose.
bool IsOwnerPlayer(const IGameObj* user, eActorType owner);
// The user's play time of its animation (0 for a non-actor).
float AnimLength(const IGameObj* user, int anim);

// The average line over the damaged targets (integer division).
std::string AverageLine(int64_t total, int damaged);
// The cast flare an enemy's card opens with.
inline constexpr int kCastFlare = static_cast<int>(eEffectType::hatsudoR);

// A condition from the card on the actor: queued at `time` when animated,
// else given at once; `quiet` keeps its line in the backlog, `overwrite`
// renews one the actor already has.
void PutCondition(CAttackSpellMethod& card, CCommandController& sequence, CActor* actor, eConditionType condition,
                  int16_t duration, float time, bool animated, bool quiet, bool overwrite = false);

// Conditions an unseen cast works out where its shown form queues them (the
// same draws, in the same order: before the blows) and gives once its blows
// are dealt, as the shown form's land with blows worked out before them.
class HeldConditions {
 public:
  void Hold(CAttackSpellMethod& card, CActor* actor, eConditionType condition, int16_t duration, bool quiet);
  // Applies each held condition with its line, in order, and forgets them.
  void Give();

 private:
  std::vector<DamageResult> held_;
};

// The user's generic spell shout (voice group Spell).
void PushShout(CCommandController& sequence, IGameObj* user, float at);
// The shout at `at` when the user is a player other than the card's owner.
void PushShoutUnlessOwner(CCommandController& sequence, IGameObj* user, eActorType owner, float at);
// An animation of the user, not blocking unless asked.
void PushAnim(CCommandController& sequence, IGameObj* user, int anim, float at, bool blocking = false);
// A voice of the user's own, played at `at` (at the sequence's start unless
// a card says otherwise).
void PushVoice(CCommandController& sequence, IGameObj* user, int voice, float at = 0.0f);
// Brandish (45) at `at`, chant (46) after it: the usual owner pose.
void PushBrandishAndChant(CCommandController& sequence, IGameObj* user, float at);

// A screen set's number.
constexpr int SpellSet(eAnim set) { return static_cast<int>(set); }

// The play time of a screen set. A set the animation archive lacks, and a
// set that repeats, are timed as 0 so that no card waits forever; each such
// set is logged once.
float SetPlayTime(int set);
// Whether the set repeats (its play time is endless).
bool SetRepeats(int set);

// The usual shake periods.
inline constexpr FloatPoint kShakePeriod{0.09f, 0.06f};
struct Shake {
  float amplitude;
  float from, to;
  bool fadeIn, fadeOut;
  float minimum;
};
// The camera shaken around the user's pixel position.
void PushCameraShake(CCommandController& sequence, const IGameObj* user, const Shake& shake,
                     FloatPoint period = kShakePeriod);
// The same shake of a screen set alone.
void PushSetShake(CCommandController& sequence, int set, const Shake& shake, FloatPoint period = kShakePeriod);
// The camera shake and the same shake of the screen set.
void PushShakePair(CCommandController& sequence, const IGameObj* user, int set, const Shake& shake,
                   FloatPoint period = kShakePeriod);
// The running floor's camera follows the object; `settle` moves it there at once.
void CameraFollow(const IGameObj* obj, bool settle);
// The dungeon camera goes back to following its object at `at`, or when the
// last camera shake ends (`shakesEnd`) if that is later: a shake holds the
// camera, so a set shorter than its shakes must not leave it held.
void PushCameraRelease(CCommandController& sequence, float at, float shakesEnd = 0.0f);

// An effect standing at a pixel position (no offset), held from `from` to
// `to`; null without an object manager or for a type outside the table.
CEffect* PushEffectAt(CCommandController& sequence, eEffectType type, FloatPoint point, FloatPoint scale, int alpha,
                      int layer, float from, float to);

// The screen darkened from `start` to `end` over the user's cell, faded from
// alpha 102 to 0 between `fadeFrom` and `end`. Null without an object
// manager.
CEffect* PushDarkTint(CCommandController& sequence, const IGameObj* user, float start, float fadeFrom, float end);

// The same darkening faded in from alpha 0 over the first 0.2 s and out
// between `fadeFrom` and `end`. Null without an object manager.
CEffect* PushFadingDarkTint(CCommandController& sequence, const IGameObj* user, float start, float fadeFrom, float end);

}  // namespace spellcard
