#pragma once
// Darkmatter: the winged boss's small casters. They never step; they shoot
// black fire along straight lines, which now and then leaves a bad
// condition, and charge the boss's family in their room with a heal, a good
// condition or the removal of bad ones. Main thread only.
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/skillids.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"

class Darkmatter final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Darkmatter);
  explicit Darkmatter(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  bool MoveStep() override { return false; }
};

// The bad conditions black fire may leave, one on 5 uses in 100.
inline constexpr eConditionType kBlackFireConditions[] = {
    eConditionType::Slow,   eConditionType::Debility, eConditionType::Flaccid,
    eConditionType::Neurotoxin, eConditionType::Weaken, eConditionType::Soften,
};
inline constexpr unsigned kBlackFireConditionChance = 5;

// The seen stretch of a black fire's flight, from the cell before the first
// seen cell it leaves to the cell after the last; none when it leaves no seen
// cell.
struct BlackFireFlight {
  bool found = false;
  Orrin::Primitive::QzPoint from;
  Orrin::Primitive::QzPoint to;
};

// Black fire along the line to the target.
class BlackFireBall final : public CharSkill {
 public:
  static constexpr float kLaunch = 0.13f;
  static constexpr float kFlightPerPixel = 0.0004f;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  // The condition drawn for a use (none: -1).
  static int DrawCondition();
  // The shown stretch of the flight from the user along its facing, up to
  // range - 1 steps, stopping before a wall, the target or the floor's edge.
  BlackFireFlight Flight() const;
  // Where a flight's picture stands over a cell.
  static FloatPoint FlightPixel(Orrin::Primitive::QzPoint cell);
  // When the fire lands: 0 with nothing shown, else the launch plus its way.
  static float HitTime(const BlackFireFlight& flight);
};

// The good conditions a charge may give.
inline constexpr eConditionType kChargeInfernoGifts[] = {
    eConditionType::Strong, eConditionType::Quick, eConditionType::Strengthening, eConditionType::Hardening};

// A charge on the boss's family in reach: a heal of 5 to 8 % of the maximum,
// a good condition, or the bad conditions cleared, one each at random.
class ChargeInferno final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  // Whether the actor is of the family the charge supports.
  static bool IsChargedKin(const CActor& actor);
  // The heal drawn for an actor of that maximum HP.
  static int32_t DrawHeal(int32_t maxHp);
};
