#pragma once
// Pobrel: the quick fairy, in every category. Its one attack, QuickAttack,
// swings more often the higher its rank, each swing weaker; it is quick on
// dry ground, loses that speed with water or a puddle beside it and dies on
// a water cell. The water check runs after each move, at turn end and when a
// puddle beside it comes or dries up.
// No state of its own. Main thread only.
#include "game/actor/actorimpl.h"
#include "game/actor/waterwatch.h"
#include "game/dictionaries/actortypes.h"
#include "game/attack/strikeattack.h"

class Pobrel final : public IActorImpl, public NearWaterWatcher {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Pobrel);
  // The walk rows play at this rate; it stands this well beside water.
  static constexpr int kWalkFps = 25;
  static constexpr uint32_t kBesideWaterTerrainValue = 50;

  explicit Pobrel(CActor* actor) : IActorImpl(actor) {}

  // The terrain value beside water, the walk rows' rate, QuickAttack alone.
  void Setup() override;
  void OnTurnAI() override { CheckWater(); }
  void OnPositionChanged() override { CheckWater(); }
  void OnNearbyWaterChanged() override { CheckWater(); }

  // On water: its death registered, whatever its HP. Else, unless Slow or
  // Sealed holds its speed, base speed Normal beside water or a puddle and
  // Quick away from them.
  void CheckWater();
};

// The strike whose swing count is twice the rank (at least one), each swing
// at 1 / count + 0.1 of the power.
class QuickAttack final : public CStrikeAttack {
 public:
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
};
