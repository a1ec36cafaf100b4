#pragma once
// TurnRules: what the turn cycle asks of the game rules around it, as hooks
// the visit installs. Each hook may be empty: the turn then does what a floor
// without that rule does (no deaths prevented, no demise action, traps and
// landforms that do nothing, no reactions, no cell events, no wandering
// enemies). The actor's own turn processing goes to its controller unless a
// hook replaces it. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

class CActor;
class CCell;
class IActorController;
class CItem;
class IGameObj;

// A reaction due after the current action (counter-attacks, dropped money, a
// behaviour's own reply).
struct ReactionRecord {
  CActor* actor = nullptr;  // the reacting actor
  CActor* other = nullptr;  // may be null
  int32_t kind = 0;         // ReactionKind
  int32_t parameter = 0;
  int64_t value = 0;
};

// The kinds of reaction records; any other kind does nothing.
namespace ReactionKind {
inline constexpr int32_t Reflection = 0;  // fixed counter damage of the parameter to the attacker
inline constexpr int32_t Grudge = 1;      // fixed damage of the parameter from the player to the grudge holder
inline constexpr int32_t Counter = 2;     // a normal attack back at the attacker
inline constexpr int32_t Endowment = 3;   // money of the parameter's amount dropped at the reacting actor
inline constexpr int32_t Behaviour = 4;   // the reacting actor's behaviour replies itself
}  // namespace ReactionKind

// A death during the current action, confirmed or escaped by the victim in
// the turn's resolution.
struct DeadInfo {
  CActor* victim = nullptr;
  CActor* killer = nullptr;  // may be null
  float time = 0.0f;         // seconds; the demise action staggers victims by it
  uint8_t visible = 0;       // the viewer saw the victim's cell when it died
  int32_t attackType = 0;    // eAttackType or a larger cause number
  int32_t skillId = 0;
  uint8_t awardsExperience = 0;
  uint8_t noRevival = 0;     // neither the victim's behaviour, conditions nor amulet prevent it
};

struct TurnRules {
  // The visit's outcome flags (eGameFlags); none without the hook.
  std::function<uint32_t()> outcome;
  // Whether the run's time is stopped; the floor flags' time-stop bit without the hook.
  std::function<bool()> timeStopped;
  // The floor's "isAchievedGoal" hook (asked only on floors with bosses).
  std::function<void()> achievedGoal;

  // Deaths: whether the victim's death is prevented (revival queued as an
  // action), the landforms told (after the runner told the live actors),
  // the demise action queued.
  std::function<bool(const DeadInfo&)> preventDeath;
  std::function<void(const std::vector<DeadInfo>&)> notifyDeaths;
  std::function<void(const std::vector<DeadInfo>&)> queueDemise;

  // The trap item under the actor acts on it; true when something happened.
  std::function<bool(CItem& trap, CActor& actor)> stepOnTrap;
  // Whether the landform reacts at that cell (true without the hook).
  std::function<bool(IGameObj& landform, const CCell& cell)> landformTriggersAt;
  std::function<bool(IGameObj& landform, CActor& actor)> affectByLandform;
  // A raw draw of the game's random generator (the generator itself without the hook).
  std::function<uint32_t()> randomDraw;
  // Whether the actor wears the orb that may let it pass a landform; its
  // equipment is asked without the hook.
  std::function<bool(const CActor& actor)> wearsAvoidanceOrb;
  std::function<void(IGameObj& landform, CActor& actor)> landformLeft;
  // Each landform queues its per-turn update.
  std::function<void(IGameObj& landform)> landformTurnUpdate;
  // The reaction carried out; true when it queued an action.
  std::function<bool(const ReactionRecord&)> runReaction;
  // The player's cell event of mode OnCell queued; true when one was.
  std::function<bool(CActor& player)> triggerCellEvent;
  // The moved actor's room and its arrival on the new cell.
  std::function<void(CActor& actor)> updateCurrentRoom;
  std::function<void(CActor& actor)> enterCell;
  // The floor's turn count kept in the floor status (not on Stronghold floors).
  std::function<void(uint16_t turns)> storeTurnCount;
  // A wandering enemy may arrive at the end of the turn.
  std::function<void(int32_t turn)> spawnWandering;

  // The controller that decides for the actor; the actor's own without the
  // hook (a test or a replay puts its own controllers here).
  std::function<IActorController*(CActor& actor)> controllerOf;
  // The actor's start and end of the turn, the start and end of one of its
  // actions; the controller's OnPhaseStart, OnPhaseEnd, OnTurnBegin and
  // OnTurnEnd without the hooks.
  std::function<void(CActor& actor)> turnStart;
  std::function<void(CActor& actor)> turnEnd;
  std::function<void(CActor& actor)> beginAction;
  std::function<void(CActor& actor)> endAction;
};
