#pragma once
// TurnManager: the floor's turn sequencer. Floor play calls Update once a
// frame; the manager cycles through six phases: turn start (action points by
// speed), the player, fast actors attacking between his actions, enemy
// planning and moves (all moves play together), enemy actions one by one,
// turn end. Each phase works in steps across frames: it asks controllers for
// decisions, waits for the action manager to play the queued actions out and
// runs the resolution after them. An outcome in the visit's flags ends the
// cycle and is reported to floor play.
//
// One action costs 100 points of an object's gauge; whole actions do not
// carry over to the next turn. Actor order is the object manager's actor
// list; the floor's viewer is the player. One manager per visit
// (GetInstance); main thread only.
#include <cstdint>

#include "engine/system/singleton.h"
#include "game/dungeon/delayedmessages.h"
#include "game/dungeon/turnphaserunner.h"
#include "game/dungeon/turnrules.h"

class CActionManager;
class CActor;
class CDungeonMap;

// The floor flag of stopped time: only the player gains action points.
inline constexpr uint16_t FloorFlagTimeStopped = 0x4000;

namespace TurnPhase {
inline constexpr int32_t TurnStart = 0;
inline constexpr int32_t Player = 1;
inline constexpr int32_t FastActors = 2;
inline constexpr int32_t EnemyPlanning = 3;
inline constexpr int32_t EnemyAction = 4;
inline constexpr int32_t TurnEnd = 5;
}  // namespace TurnPhase

// Phase and resolution results beside the phases 0..5.
namespace TurnResult {
inline constexpr int Wait = -1;
inline constexpr int Again = 6;
inline constexpr int Done = 7;
// Outcome codes: the code - 8 is the eGameFlags bit.
inline constexpr int GameOver = 8;
inline constexpr int GameClear = 9;
inline constexpr int NextFloor = 10;
inline constexpr int PrevFloor = 11;
inline constexpr int NextDungeon = 12;
inline constexpr int Suspend = 13;
inline constexpr int GiveUp = 14;
inline constexpr int Return = 15;
inline constexpr int Teleport = 16;
}  // namespace TurnResult

// The eGameFlags bit of an outcome code 8..16; 0 for any other value.
uint32_t OutcomeFlagOf(int code);

class TurnManager {
 public:
  static TurnManager* getInstance() { return Orrin::System::singleton<TurnManager>::getInstance(); }
  static TurnManager* FindInstance() { return Orrin::System::singleton<TurnManager>::findInstance(); }
  static void DestroyInstance() { Orrin::System::singleton<TurnManager>::destroyInstance(); }

  TurnManager(const TurnManager&) = delete;
  TurnManager& operator=(const TurnManager&) = delete;

  void SetRules(TurnRules rules) { rules_ = std::move(rules); }
  TurnRules& GetRules() { return rules_; }

  // -1 without an outcome this frame, else the outcome's bit index 0..8.
  int Update(float dt);
  // Binds the floor (and the global action manager), turn counter 0, phase
  // 0, the runner emptied.
  void ResetForFloor(CDungeonMap* floor);
  // Forgets the floor, the action manager, the cursors, the runner's queues
  // and the delayed messages: nothing points into a visit that has closed.
  void Unbind();
  // Every actor, in list order, learns of the floor change.
  void NotifyFloorChange(int oldFloor, int newFloor);
  // Empties the gauge of every actor but the player that still has an action.
  void ClearOthersActionPoints();
  CActor* NextActorWithActions(CActor* from, bool skipFrom, int n);
  CActor* NextLiveActor(CActor* from, int n);
  // The landform on the actor's cell when it reacts to the actor, else null.
  IGameObj* CheckLandformAt(CActor* actor);

  TurnPhaseRunner& GetRunner() { return runner_; }
  DelayedMessageQueue& GetMessages() { return messages_; }
  CDungeonMap* GetFloor() const { return floor_; }
  CActionManager* GetActionManager() const { return actions_; }
  CActor* GetPlayer() const;
  int32_t GetTurnCounter() const { return turn_; }
  // A card can move the count forward to the next turn-limit warning.
  void SetTurnCounter(int32_t turn) { turn_ = turn; }
  int32_t GetPhase() const { return phase_; }
  int32_t GetPreviousPhase() const { return previousPhase_; }
  bool IsPlayerMoved() const { return playerMoved_; }
  bool IsTimeStopped() const;
  uint32_t GetOutcome() const { return rules_.outcome ? rules_.outcome() : 0; }
  // The first listed outcome flag that is set, as its code; 0 for none.
  int CheckOutcomes(std::initializer_list<int> codes) const;
  // Whether the action manager has queued or running actions.
  bool IsBusy() const;
  // Updates the action manager; true (and cleared) when it has finished.
  bool RunActions(float dt);
  void InvalidateMiniMap() const;

  // The actor's turn processing through the rules or its controller.
  void ActorTurnStart(CActor& actor);
  void ActorTurnEnd(CActor& actor);
  void ActorBeginAction(CActor& actor);
  void ActorEndAction(CActor& actor);
  IActorController* ControllerOf(CActor& actor) const;

 private:
  friend class Orrin::System::singleton<TurnManager>;
  TurnManager();

  int RunPhase(float dt);
  int TurnStartPhase(float dt);
  int PlayerPhase(float dt);
  int FastActorsPhase(float dt);
  int EnemyPlanningPhase(float dt);
  int EnemyActionPhase(float dt);
  int TurnEndPhase(float dt);
  // The controller's decisions; nothing decided without one.
  int DecideAttack(CActor& actor) const;
  bool Move(CActor& actor) const;
  bool Attack(CActor& actor) const;
  bool UpdateInput(CActor& actor, float dt) const;
  bool Qualifies(const CActor* actor, int n) const;
  // The actor after `from` in the actor list (the head for null).
  CActor* NextInList(CActor* from) const;
  // After an actor's action in phases 2 and 4: the same actor while alive,
  // else the next live one.
  void AdvanceCursorAfterAction(int n, bool skip);
  // The runner's full (ResolveAll) or short resolution as a phase answer:
  // Wait, Again, Done once it has finished, or its outcome code.
  int Resolve(bool full, float dt);
  // Steps 1 and 2 of turn start and turn end: each live actor from the
  // cursor on is processed (step 1), its queued actions played (step 2, the
  // minimap refreshed after them when asked); step 3 after the last actor.
  int WalkActors(void (TurnManager::*process)(CActor&), float dt, bool refreshMiniMap);

  TurnRules rules_;
  CActionManager* actions_ = nullptr;
  CDungeonMap* floor_ = nullptr;
  CActor* cursor_ = nullptr;
  CActor* nextCursor_ = nullptr;
  int32_t turn_ = 0;
  int32_t phase_ = 0;
  int32_t previousPhase_ = -1;
  int32_t step_ = 0;
  bool freshTurn_ = true;
  bool playerMoved_ = false;
  TurnPhaseRunner runner_;
  DelayedMessageQueue messages_;
};
