#pragma once
// Tulveth: the archer. Every attack is an arrow along one of the eight
// lines. As the player she shoots a plain shot, carries the barrage and the
// three drink arrows; in every other role her basic attack is ArrowAttack,
// from rank byte 3 with PenetrationArrow, and drink arrows by category and
// rank byte (a partner gathers them rank by rank, a boss has all three, an
// enemy one: poison at 2, sleep at 3, the detonating arrow at 4). At rank
// byte 4, and as the player against her own explosions, bombs do her no harm.
//
// ArrowAttack finds the first live actor on the facing line (walls and
// shot-stopping landforms end the line unless she wears Liberation), flies one
// arrow and applies its hits through HitAnimated / HitImmediate, which the
// drink arrows replace; with MultipleAttack a plain arrow hits as often as the
// orb's value, 0.08 s apart. Arrows strike a floating target critically unless
// the archer is sealed. PenetrationArrow strikes every live actor on the line
// to the edge of the floor, through walls, the far ones later. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/shootattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;

class Tulveth final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Tulveth);
  // The rank byte that shrugs off bombs.
  static constexpr int kBombProofRank = 4;

  explicit Tulveth(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // A bomb's damage on her becomes 0 at rank byte 4, and as the player when she set it off.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
};

// The player's plain shot: the shot base's own parameters.
class TulvethAttack final : public CShootAttack {};

class ArrowAttack : public CharSkill {
 public:
  // Seconds of the shot.
  static constexpr float kDrawTime = 0.15f;     // the arrow leaves after the draw
  static constexpr float kShotGap = 0.08f;      // between the hits of several shots
  static constexpr float kSecondsPerPixel = 0.0005f;
  static constexpr float kPoseLength = 0.4f;
  static constexpr float kHurtLength = 0.3f;
  // A rank-4 archer's arrow flies this much higher.
  static constexpr float kHighArrowLift = 25.0f;
  static constexpr int kHighArrowRank = 4;

  using CharSkill::CharSkill;
  // A plain arrow (skill id 0) passes walls exactly while the archer wears Liberation.
  bool CanExecute() override;
  void Execute() override;
  // The archer's cell is seen, or a cell the arrow would cross before it stops.
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }

  // One hit at `time` of the presentation; `multi` sends its lines to the
  // backlog only. The damage, 0 for a miss.
  virtual int HitAnimated(CActor* target, float time, bool multi);
  virtual int HitImmediate(CActor* target, bool multi);

  // What the search along the line found.
  struct ShotLine {
    CActor* target = nullptr;
    bool flight = false;  // a cell of it is seen: the arrow flies
    Orrin::Primitive::QzPoint start;
    Orrin::Primitive::QzPoint lastSeen;
  };
  // The first live actor on the facing line within range, and where the arrow is seen.
  ShotLine SearchLine(const CActor& user) const;
  // The message of the shot: one per skill id.
  const char* ShotMessageKey() const;
  // Hits of one use: the MultipleAttack value for a plain arrow, else 1.
  int ShotCount(const CActor& user) const;
  // The arrow's pixel point in the middle of a cell, half a cell towards the direction.
  static FloatPoint ArrowPoint(Orrin::Primitive::QzPoint cell, int direction, bool high);
  // The arrow's turn for a direction: north up the screen.
  static float ArrowRotation(int direction);

 protected:
  // The presentation's head: the target's turn and the struck notice, the
  // archer's draw; answers the time the arrow leaves.
  float PushShotStart(CActor& user, CActor* target);
  // The arrow flying from `from` to `to`, leaving at `start`: the arrival.
  float PushFlight(const CActor& user, FloatPoint from, FloatPoint to, float start);
  // The hit's critical chance: certain on a floating target, unless the archer is sealed.
  void SetArrowCritical(const CActor& user, const CActor& target);
  // A drug's lines for its result, at `time` when shown, else now: the diverted hit's and the
  // condition's (with `onCondition` run before the latter), then the damage's with its flash
  // on a seen target. Whether a condition was applied.
  bool PutDrugLines(const DamageResult& result, CActor& target, float time, bool multi, bool seen,
                    const std::function<void()>& onCondition);
};

class PenetrationArrow final : public ArrowAttack {
 public:
  explicit PenetrationArrow(const SkillRow& row);
  void Execute() override;
  // Any cell from the archer's to the edge along the line is seen.
  bool IsVisible() const override;
};

class PoisonDrinkArrow final : public ArrowAttack {
 public:
  using ArrowAttack::ArrowAttack;
  int HitAnimated(CActor* target, float time, bool multi) override;
  int HitImmediate(CActor* target, bool multi) override;
  // The target's gauge starts over at its speed.
  void ResetActionGauge(CActor* target);
  // Whether the hit takes a point of power from the target: above 1, not guarded.
  static bool LosesPower(const CActor& target);
};

class SleepDrinkArrow final : public ArrowAttack {
 public:
  using ArrowAttack::ArrowAttack;
  int HitAnimated(CActor* target, float time, bool multi) override;
  int HitImmediate(CActor* target, bool multi) override;
};

class DetonatingDrinkArrow final : public ArrowAttack {
 public:
  // The blast's reach around the target and the share of HP a player-side actor loses.
  static constexpr int kBlastRadius = 1;
  static constexpr int kPlayerSidePercent = 70;

  using ArrowAttack::ArrowAttack;
  int HitAnimated(CActor* target, float time, bool multi) override;
  int HitImmediate(CActor* target, bool multi) override;

 private:
  void Detonate(CActor* target);
};
