#pragma once
// CCellMoveAction: an actor walks along a path of cells. Whoever moves an
// actor one cell (the player's key, the movement AI, a character's special
// move) builds one with the actor and the destination. The actor's cell
// changes at once in Start; the action only animates the sprite from cell to
// cell. A move the viewer cannot see finishes in Start and is dropped. When the
// same actor moves again while this move is still the newest queued action,
// the action manager appends the new destination here (ICellMoveMerge), so
// one action walks the whole path in the time of one step. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/action/action.h"
#include "game/dungeon/gameobj.h"

class CCellMoveAction : public MoveAction, public ICellMoveMerge {
 public:
  // The path {the actor's current cell, destination}.
  CCellMoveAction(CActor* actor, const Orrin::Primitive::QzPoint& destination);
  // A walk dropped before its end (the queue cleared, the actor's actions
  // removed) leaves its actor, when it still exists, no longer moving.
  ~CCellMoveAction() override;

  eActionType GetType() const override { return eActionType::CellMove; }
  // False: refused (Bind: the actor only turns; the shown flag stays set) or
  // finished unseen (the shown flag cleared).
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  std::optional<Orrin::Primitive::QzPoint> GetLastPathCell() const override;
  // Appends the destination and takes that step (the actor's cell changes at
  // once); a refused step (Bind: the actor only turns) is taken off the path
  // again and the answer is false.
  bool AppendStep(const Orrin::Primitive::QzPoint& destination) override;

  const std::vector<Orrin::Primitive::QzPoint>& GetPath() const { return path_; }
  float GetStepDuration() const { return stepDuration_; }
  int GetStepIndex() const { return stepIndex_; }

  // What the floor does when the player completes a step onto a cell (the
  // items there picked up or announced), once for each cell of the path;
  // `last` is false for a cell the walk goes on from (he has already passed
  // it). Empty: nothing.
  static std::function<void(CActor& player, const Orrin::Primitive::QzPoint& cell, bool last)>& PlayerArrivalHook();

  // One step's time; merged steps share it.
  static constexpr float kStepSeconds = 0.17f;
  // The viewer's message when a seen move starts: kind -1, argument 1.

 private:
  // Turns the actor along the path's final step and puts it on the step's
  // cell; false when Bind holds it (it only turns).
  bool TakeFinalStep();
  // Sets up the step starting at stepIndex_.
  void BeginStep();

  float stepElapsed_ = 0.0f;
  float stepDuration_ = kStepSeconds;
  int32_t stepState_ = 0;  // 0: the current step is not set up yet, 1: stepping
  bool walking_ = false;   // this walk set the actor's moving flag and has not cleared it
  int32_t stepIndex_ = 0;
  FloatPoint stepOrigin_;
  FloatPoint stepDelta_;
  int32_t stepCount_ = 0;
  std::vector<Orrin::Primitive::QzPoint> path_;
};
