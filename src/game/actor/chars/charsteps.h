#pragma once
// Steps several characters' skills share. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"

class BattleContext;
struct ProjectileLook;
class CAttackMethod;
class CCommandController;
class CEffect;
struct DamageResult;
enum class eAttackType : uint8_t;
enum class eDamageFormula : uint8_t;
enum class eConditionType : int;
class CActor;
class CCommandController;
class CDungeonMap;
class CCell;
class IGameObj;
class IActorImpl;
struct ReactionRecord;
struct ViewRect;

namespace charsteps {

// The skill cue an enemy shows before a skill: the effect following the
// actor and a chime (our pick of sound), played once at 0 s. The seconds the
// cue lasts (what the skill waits before its motion).
float PushSkillCue(CAttackMethod& method, CActor* actor);

inline constexpr eEffectType kSkillCueEffect = eEffectType::hatsudoB;
inline constexpr eSEType kSkillCueSe = eSEType::SE0002;
// The skill motion of the performers and the bits (SkillAttack1).
inline constexpr int kSkillMotion = AnimIndex::SkillAttack;

// The frames-per-second value of the actor's animation definition at the
// index; the rest of the definition stays. Nothing outside the table.
void SetAnimFps(CActor& actor, int index, int fps);

// One animation per facing, from the north clockwise, set at first .. first + 7.
using DirAnims = std::array<AnimDef, DirectionCount>;
void SetDirAnims(CActor& owner, int first, const DirAnims& set);

// A motion of the character's own sheet: frame i shows cell frames[i] of
// page pages[i], at `fps`, played `loops` times (-1 without end).
AnimDef SheetAnim(int8_t loops, int fps, std::initializer_list<uint16_t> frames, std::initializer_list<uint16_t> pages);

// The shared motion at the index at a character's own speed and length: its
// frames repeated to `count`.
AnimDef TimedAnim(int index, int fps, int count);

// The effect played once from `start`, for its own play time.
void PushEffectPlayedOnce(CCommandController& sequence, CEffect* effect, float start);

// The floor the user stands on, else the fallback (the method's own).
CDungeonMap* FloorOf(IGameObj* user, CDungeonMap* fallback);

// Plays an unseen skill's steps to their end at once; logs, naming the
// character, when they do not end.
void RunStepsNow(CCommandController& steps, const char* who);

// The floor's camera follows the object; nothing without a floor or a camera.
void FollowActor(CDungeonMap* floor, const IGameObj* object);
// The floor's camera follows its viewer again; nothing without a floor or a
// camera.
void FollowViewer(CDungeonMap* floor);
// The floor's camera stops following and looks at the map point; nothing
// without a floor or a camera.
void FixCameraOn(CDungeonMap* floor, FloatPoint at);
// The two above as deferred calls at the delay.
void PushFixCamera(CCommandController& sequence, CDungeonMap* floor, FloatPoint at, float delay);
void PushFollowViewer(CCommandController& sequence, CDungeonMap* floor, float delay);

// The turn of a picture flying (dx, dy) pixels so that its tip, drawn
// pointing up, leads; a flight straight down or up points that way.
float TipLeadingRotation(float dx, float dy);

// The spark of a skill's blow on the object's cell and its sound (SE0610),
// both at the delay.
void PushHitSpark(CAttackMethod& method, IGameObj* target, float delay);

// The target's active good conditions that are not innate (nor
// floor-persistent with `sparePersistent`), in type order.
std::vector<int> RemovableGoodConditions(const CActor& target, bool sparePersistent = false);

// Removes every active good condition of the target that is not innate
// (floor-persistent ones too unless `sparePersistent`), each with the line
// of `lineKey` ({0} the target, {1} the condition's caption).
void DispelGoodConditions(CActor& target, const char* lineKey, bool sparePersistent);

// Whether a cell of a shot's line from `start` along the direction, at most
// `range` steps, is seen: the walk stops at a missing neighbour, at a blocked
// one unless walls pass, and after a cell holding a live actor or a landform
// that stops thrown things.
bool ShotLineSeen(const CDungeonMap& map, const CCell* start, int direction, int range, bool wallsPass);

// Whether a live foe of the actor (AreFoes) stands on one of the 8 cells around it
// on the floor; false without a floor or a cell.
bool FoeBeside(const CActor& actor, const CDungeonMap* floor);

// Whether the two stand on opposite sides: the player's side (player,
// partners) against the hostile side (enemies, bosses). A bystander has no foes.
bool AreFoes(const CActor& user, const CActor& other);

// One blow of the method on the target's HP in a single hit, worked out by
// the target now and applied later: the battle context over the method's
// attack gives its damage (`damageOf`, drawn first), then rolls the hit as
// `hitKind`.
DamageResult ComputeBlow(const CAttackMethod& method, CActor& user, IGameObj& target, eAttackType attackType,
                         eDamageFormula formula, eAttackType hitKind,
                         const std::function<int32_t(BattleContext&)>& damageOf);

// The method's targets: every live actor other than the user in its reach,
// in the actor list's order; with `foesOnly` only those the user is hostile
// to (none for a user that is no actor).
void CollectLiveInReach(CAttackMethod& method, bool foesOnly);
// The same with the actors `takes` accepts.
void CollectLiveInReach(CAttackMethod& method, const std::function<bool(const CActor&)>& takes);

// The line of the damage a use on several targets dealt them on average
// (`total` over `hits`), once at least `leastHits` of them were hit; empty
// otherwise.
std::string AverageLine(int64_t total, int hits, size_t targets, int leastHits);

// The area line of a condition (its description text); empty for none.
std::string ConditionAreaLine(eConditionType type);

// The entry of a rank table for the rank byte; a byte past the table takes
// its last entry, with one line naming the skill and the actor type.
void LogRankPastTable(const char* skill, int actorType, int rank);
template <class T, size_t N>
const T& RankEntry(const std::array<T, N>& table, int rank, const char* skill, int actorType) {
  if (rank >= 0 && static_cast<size_t>(rank) < N) return table[static_cast<size_t>(rank)];
  LogRankPastTable(skill, actorType, rank);
  return table[N - 1];
}

// Queues an attack action of the user with the method at the target (may be
// null), marked as a reaction when `reaction` (its damage provokes no
// counter). Nothing without an action manager or a method.
void QueueAttack(CActor* user, IGameObj* target, CAttackMethod* method, bool reaction);

// Whether a result hurt: damage above 0, or a bad condition given alone.
bool IsHurtingResult(const DamageResult& result);

// Moves `end` back along the line from `start` until it lies within the
// rectangle: first against the left and right edges, then the top and bottom.
FloatPoint ClipOntoView(FloatPoint start, FloatPoint end, const ViewRect& view);

// Queues the owner's reaction of the behaviour kind: its attack method at the
// index, aimed at `other`, run once the current step ends. Nothing without a turn manager.
void QueueBehaviourReaction(CActor* owner, CActor* other, int methodIndex);
// The reply to such a reaction: the record's method of the behaviour, aimed
// at its other actor, queued as a counter-attack (no one counters it); false
// without the method, an action manager, or when the method cannot be used.
bool QueueCounterAttack(CActor* owner, const ReactionRecord& record, IActorImpl& behaviour);

// The look of a skill's struck victim: its damage motion from `motionAt`,
// its hurt voice and a speca_Hit burst on its cell (x1.8, played to its end)
// at `at`, and its standing pose again at `until` while it lives.
void PushSpecaStruck(CCommandController& sequence, CActor& struck, float motionAt, float at, float until);

// A thrower's pose, shown when the method is shown and its user seen: gear
// hidden, the throw motion of `row` + facing from 0 s, the standing pose and
// gear again when it has played, the voice (the attack voice unless told).
// The delay after which the throw leaves her hand (0 when nothing shows).
float PushThrowPose(CAttackMethod& method, CActor& user, int row, int voiceGroup = 0);

// The burning of one cell: a fire there is strengthened, stairs and traps
// never burn, anything else catches fire (a new fire strengthened too with
// `flareNew`), acting on the cell's item and occupant. Queued at `time` when
// the method is shown, else at once. True when an ignition was queued.
bool BurnCell(CAttackMethod& method, CDungeonMap* floor, CCell* cell, CActor* source, float time, bool flareNew);
// Whether an item stands where no fire burns (a trap or stairs).
bool FireSpares(const IGameObj* item);

// The flight of a shot's effect along the cells from the user's cell in the
// direction up to `end`, over the stretch the player sees: from the cell
// before the first seen one to the last seen one, 15 pixels up, the start
// moved half a cell along `leadDirection`, at `secondsPerUnit` from `start`.
// When it arrives (`start` when nothing is seen or nothing flies).
float PushLineFlight(CAttackMethod& method, const CActor& user, int direction, const CCell* end, int leadDirection,
                     const ProjectileLook& look, float start, float secondsPerUnit);

// Each living neighbour of the actor wearing SunBathing, in the cell's
// neighbour order, rolls its rate (one raw draw each); how many succeeded.
int SunBathingRolls(const CActor& actor);

// Says what a character's status data or sheet lacks (no record of its
// category, no sheet); it plays with what loaded: the default record, no body.
void ReportMissingLooks(const CActor& owner, const char* name, int actorType);

}  // namespace charsteps
