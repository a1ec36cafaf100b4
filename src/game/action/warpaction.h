#pragma once
// CWarpAction: moves one or more objects (actors, items) at once to other
// cells of the floor: to a named cell when the caller gives one and the object
// may still enter it, else to a cell chosen when the action starts (a random
// room cell; anywhere inside the border for an object that lives in walls or
// water). Seen warps fade each object out with a flash at its old cell and in
// with a flash at the new one; when the viewer sees none of the cells
// involved the objects move inside Start and the action is dropped unplayed.
// Used by warp traps, teleporting skills and items, landforms, behaviours and
// the turn rules (an actor left on a cell it may no longer stand on).
// Main thread only.
//
// The objects belong to the floor; the action keeps plain pointers to them
// for the length of its sequence. An actor flagged Unwarpable is never taken.
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

class CCell;
class IGameObj;

class CWarpAction : public ActAction {
 public:
  struct TeleportObjInfo {
    IGameObj* object = nullptr;
    CCell* from = nullptr;  // the object's cell when the action was made
    CCell* to = nullptr;    // null: chosen when the action starts
  };

  // The object to a cell chosen at start.
  explicit CWarpAction(IGameObj* object);
  // The object to the cell at the point (null: chosen at start).
  CWarpAction(IGameObj* object, const Orrin::Primitive::QzPoint* destination);
  // Each object of the list, in order, to a cell chosen at start.
  explicit CWarpAction(const std::vector<IGameObj*>& objects);

  eActionType GetType() const override { return eActionType::Warp; }
  // False when nothing is left to move, or when nothing of it can be seen (the
  // objects have moved already).
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The way a moved actor faces on arrival; South unless set.
  void SetArrivalFacing(int direction) { arrivalFacing_ = direction; }

  const std::vector<TeleportObjInfo>& GetEntries() const { return entries_; }
  CCommandController& GetSequence() { return sequence_; }

  // The sound effect played with the flash at both ends.
  static constexpr int kFlashSound = 21;

 private:
  void AddEntry(IGameObj* object, const Orrin::Primitive::QzPoint* destination);
  // Drops destinations the object may no longer enter, chooses the missing
  // ones and removes the entries that find none.
  void ChooseDestinations();
  bool AnyVisible() const;
  void PushWarpOut(const TeleportObjInfo& entry, float time);
  void PushWarpIn(const TeleportObjInfo& entry, float time);
  // The object onto its destination, and what an actor's arrival changes.
  void MoveToTarget(TeleportObjInfo entry);

  CCommandController sequence_;
  std::vector<TeleportObjInfo> entries_;
  int arrivalFacing_;
};
