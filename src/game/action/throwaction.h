#pragma once
// CThrowAction: an item thrown along one of the eight directions. The
// thrower's motion and line, the item's flight over the floor, the hits on
// the actors in its path, an actor or a landform that catches it, and the
// item's end: it lands near the end of its flight, is lost, breaks, is used up
// by the hit, or a thrown gap bag shatters and spills what it held. The whole
// sequence is built in Start; every rule change the player must see at a
// moment (damage, deaths, the item placed or removed, shop debts) is a
// deferred call timed to the item's arrival.
//
// Throws come from the player's throw command, traps that knock an item out
// of an actor's hands, characters and landforms that fling items.
//
// The action owns only its sequence. The item belongs to the floor's item
// manager, its map object to the floor; the action makes the object when the
// item was not on the floor and removes it through deferred calls. Main
// thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CItem;
class IItemImpl;

class CThrowAction : public ActAction {
 public:
  // The farthest a throw reaches, and a thrower's usual reach.
  static constexpr int kMaxRange = 127;
  static constexpr int kActorRange = 10;
  // The player's throw motion; a negative motion throws without motion and line.
  static constexpr int kPlayerThrowAnim = 25;
  static constexpr int kNoThrowAnim = -1;
  // Seconds from the start of the motion until the item leaves the hand.
  static constexpr float kMotionLead = 0.2f;
  // The item flies this many pixels above its resting point.
  static constexpr float kFlightHeight = 25.0f;
  // Pixels the visible flight runs on past the last seen cell, and past the
  // map's edge for a throw that reaches no end.
  static constexpr float kPastLastSeen = 50.0f;
  static constexpr float kPastEdge = 800.0f;
  // Seconds an item takes from the end of its flight onto its cell.
  static constexpr float kLandTime = 0.15f;
  // Sounds: the flight, a miss, a breaking item.
  static constexpr int kFlightSound = 8;
  static constexpr int kMissSound = 6;
  static constexpr int kBreakSound = 50;
  // Seconds after a hit at which a surviving target stands again.
  static constexpr float kStandDelay = 0.4f;
  // The trophy of a gap bag thrown out of sight for good.
  static constexpr int kLostBagTrophy = 38;
  // The gap bag type that is used up when it hits somebody.
  static constexpr int kShelterBagType = 7;

  // A fling from a cell: range at most kMaxRange, no motion.
  CThrowAction(CActor* thrower, IItemImpl* item, const Orrin::Primitive::QzPoint& start, int direction, int range);
  // A throw from the thrower's cell with the usual reach.
  static std::unique_ptr<CThrowAction> FromActor(CActor* thrower, IItemImpl* item, int direction, int throwAnim);

  eActionType GetType() const override { return eActionType::Throw; }
  // Builds the sequence; true whenever it has something to play (a refusal
  // plays its line).
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // One actor in the path at `time`; whether the item hit. A hit that deals
  // damage adds it to `total`.
  bool HitActor(CActor* target, float time, bool multi, int32_t& total);
  // The item's arc from `from` down to `cell`, where the player sees either
  // end; answers when it is down.
  float PushArcDown(CItem* object, const Orrin::Primitive::QzPoint& cell, const FloatPoint& from, float time);
  // The object comes down from `from` onto the cell; `quiet` sends its line
  // to the backlog only.
  void LandItem(CItem* object, const Orrin::Primitive::QzPoint& cell, const FloatPoint& from, float time, bool quiet);
  // The object comes down and vanishes with the lost line.
  void LoseItem(CItem* object, const Orrin::Primitive::QzPoint& cell, const FloatPoint& from, float time, bool quiet);
  // Deferred: the object's item is deleted and the object leaves the floor.
  static void RemoveThrownObject(CItem* object);

  CActor* GetThrower() const { return thrower_; }
  int GetRange() const { return range_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  // The flight's points and times while Start builds the sequence.
  struct Flight;
  void BuildFlight(Flight& flight) const;
  void FindInterceptor(Flight& flight);
  // The end of the flight at the end cell; false when the action is done
  // without the shop's look.
  bool EndFlight(Flight& flight);
  bool ShatterBag(Flight& flight);
  void BreakItem(Flight& flight);
  void LandNearEnd(Flight& flight);
  // A new map object for an item not on the floor, set up for the flight.
  CItem* MakeFlyingObject(IItemImpl* item) const;

  CActor* thrower_;
  IItemImpl* item_;
  int8_t direction_;
  int8_t range_;
  int16_t throwAnim_ = kNoThrowAnim;
  Orrin::Primitive::QzPoint start_;
  CCommandController sequence_;
};
