#pragma once
// CWarpAction: moves one or more objects (actors, items) at once to other
// cells of the floor: to a named cell when the caller gives one and the object
// may still enter it, else to a cell chosen when the action starts. Seen
// warps fade the objects out with a flash at the old cell and in with a flash
// at the new one; when the viewer sees none of the cells involved the objects
// move inside Start and the action is dropped unplayed. Used by warp traps,
// teleporting skills and items, landforms, behaviours and the turn rules (an
// actor left on a cell it may no longer stand on). Main thread only.
//
// The objects belong to the floor; the action keeps plain pointers to them
// for the length of its sequence.
#include <vector>

#include "game/action/action.h"
#include "game/action/commandcontroller.h"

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
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  const std::vector<TeleportObjInfo>& GetEntries() const { return entries_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  CCommandController sequence_;
  std::vector<TeleportObjInfo> entries_;
};
