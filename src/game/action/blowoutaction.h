#pragma once
// CBlowOutAction: knocks objects (actors, items, landforms) away in straight
// lines. Each object slides cell by cell until it has travelled the maximum
// distance or a wall, the map's edge, an actor or a shot-stopping landform
// stops it; a stopped actor takes collision damage (against walls only with
// wall damage on), and so does the actor it runs into. A floating actor that
// crosses turbulent air is carried off to a random room. Objects knocked the
// same way slide one after another, nearest to the user first.
//
// Start decides every path and every damage result; the sequence replays
// them and deferred calls move the cells and apply the damage at their
// moment. When the viewer sees none of it, Start applies everything at once
// and the action is dropped. Used by the strike's BlowOut orb, the normal
// attack, skills, items and landforms, which set the public parameters
// before adding the action. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/actor/damagerecords.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;
class IGameObj;

// Whether the actor's shield slot holds a shield with the Heavy orb: such a
// bearer stays where it is unless a knock-back forces it.
bool CarriesHeavyShield(const CActor& actor);

class CBlowOutAction : public ActAction {
 public:
  // Bits of Entry::flags.
  enum EntryFlags : uint32_t {
    StoppedByWall = 0x01,      // a wall, a hard wall, an impassable cell or the map's edge
    StoppedByActor = 0x02,     // an actor on the next cell (the obstacle)
    StoppedByLandform = 0x04,  // a shot-stopping landform on the next cell (the obstacle)
    CarriedOff = 0x08,         // turbulent air took a floating actor
    StartVisible = 0x10,
    EndVisible = 0x20,
    ObstacleVisible = 0x40,    // with StoppedByActor
    DestinationVisible = 0x80, // with CarriedOff
  };
  static constexpr uint32_t kStoppedMask = StoppedByWall | StoppedByActor | StoppedByLandform;
  static constexpr uint32_t kVisibleMask = StartVisible | EndVisible | ObstacleVisible | DestinationVisible;

  struct Entry {
    IGameObj* object = nullptr;
    int direction = 0;  // eDirectionType
    uint32_t flags = 0;
    IGameObj* obstacle = nullptr;
    CCell* start = nullptr;
    CCell* end = nullptr;
    CCell* destination = nullptr;  // where turbulent air carries the object
    int distance = 0;              // from the user's cell to the start cell, truncated
    int moved = 0;
    float startDelay = 0.0f;
    DamageResult objectResult;
    DamageResult obstacleResult;
  };

  // Each object away from the origin, in the direction from it to the object.
  CBlowOutAction(CActor* user, const Orrin::Primitive::QzPoint& origin, const std::vector<IGameObj*>& objects,
                 bool force);
  // Every object in one direction.
  CBlowOutAction(CActor* user, const std::vector<IGameObj*>& objects, int direction, bool force);
  CBlowOutAction(CActor* user, IGameObj* object, int direction, bool force);

  eActionType GetType() const override { return eActionType::BlowOut; }
  // Decides the paths and the damage; true (kept and played) when some of it
  // is seen, else everything is applied now and false comes back.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  const std::vector<Entry>& GetEntries() const { return entries_; }
  CCommandController& GetSequence() { return sequence_; }

  // Parameters; the builder overwrites what it needs before adding the action.
  int32_t attackKind_ = 10;  // eAttackType::Collision
  int32_t skillId_ = 591;
  int32_t maxDistance_ = 10;
  int32_t collisionDamage_ = 10;
  bool ignoreTerrain_ = false;
  bool wallDamage_ = false;
  bool turbulentAir_ = true;
  bool orbLoss_ = false;

  // Seconds per cell of sliding.
  static constexpr float kCellTime = 0.05f;
  static constexpr int kImpactSe = 5;
  static constexpr int kCarriedSe = 22;

 private:
  void AddEntry(IGameObj* object, int direction, bool force);
  void DecidePath(Entry& entry);
  void ComputeCollision(Entry& entry);
  void StaggerEntries();
  void BuildSequence();
  void ApplyNow();
  void PushImpact(const CCell* cell, float t);
  void PushTeleport(const Entry& entry, float t);
  void PushMessages(const Entry& entry, float t);
  void LogMessagesNow(const Entry& entry);
  // The entry's lines and whether each goes to the backlog only.
  void ForEachMessage(const Entry& entry, const std::function<void(const std::string&, bool)>& out) const;

  // Deferred calls.
  void StepInto(IGameObj* object, Orrin::Primitive::QzPoint cell);
  void WarpTo(IGameObj* object, Orrin::Primitive::QzPoint cell);
  void ApplyResult(IGameObj* target, DamageResult result);
  void Finish();
  void OrbLoss(CActor* player);

  CActor* user_ = nullptr;
  std::vector<Entry> entries_;
  CCommandController sequence_;
  CActor* stoppedPlayer_ = nullptr;
};
