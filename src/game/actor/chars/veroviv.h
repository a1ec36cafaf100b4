#pragma once
// Veroviv: the rifle soldiers. Each rank of the line has its list by type:
// the first strikes, the second shoots along lines, the third thrusts a
// bayonet shot that may add a condition. VerovivEX, their commander, has
// both shots, fires volleys that grow as its HP falls and plants a time bomb
// at 75, 50 and 25 % of its HP, then hardens, warps away and holds still
// until the bomb has gone off. Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"

class CCell;
class CActor;

class Veroviv : public IActorImpl {
 public:
  explicit Veroviv(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

class VerovivEX final : public Veroviv {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::VerovivEX);
  static constexpr int kBombIndex = 3;
  static constexpr int kHoldAnim = 26;  // SkillAttack2, its pose while a bomb lies
  static constexpr int kMaxBombs = 3;

  explicit VerovivEX(CActor* actor) : Veroviv(actor) {}
  void Setup() override;
  void OnUpdate(float dt) override;
  int DecideAttack() override;
  bool PerformAttack() override;
  void OnDamaged(const DamageResult& result) override;

  // The HP percent at or below which the next bomb is set; none after the third.
  static int BombThreshold(int bombsSet);
  // HP x 100 / max HP in 64 bits (0 for no maximum).
  static int64_t HpPercent(int64_t hp, int64_t maxHp);

  int16_t bombsSet_ = 0;
  bool bombPending_ = false;
  bool bombRequested_ = false;
};

// What the soldiers' shots share: the seen stretch of the line and the bullet.
class VerovivShot : public CharSkill {
 public:
  using CharSkill::CharSkill;

 protected:
  struct Trace {
    const CCell* firstShown = nullptr;
    const CCell* lastShown = nullptr;
  };
  // The line from the user's cell in its facing, up to range - 1 cells,
  // stopped by walls, shot-blocking landforms and the target's cell.
  Trace TraceShot() const;
  // The bullet's two points for the trace (rank 4 fires 25 pixels higher).
  bool BulletPoints(const Trace& trace, FloatPoint& from, FloatPoint& to) const;
  // The bullet from -> to starting at t; when it arrives.
  float PushBullet(FloatPoint from, FloatPoint to, float t);
  // The user's shot: its motion when seen, the report; the delay after it.
  float PushShooter();
  // A hit's flash, sound and the target's hurt reaction at t.
  void PushHitShow(IGameObj* target, float t, bool critical);
  // The line-test form of IsVisible (BayonetAttack and BayonetStream).
  bool LineVisible() const;
  // 100 against a floating target unless the user is sealed.
  int8_t CriticalAgainst(const IGameObj* target) const;
  // One hit's result worked out now, its application deferred to t (or now
  // when unseen); the damage dealt, 0 on a miss.
  int LandHit(IGameObj* target, float t, bool quiet, int16_t deathSkillId, bool* hit);
};

// A shot along the facing line at the AI's target.
class BayonetAttack final : public VerovivShot {
 public:
  using VerovivShot::VerovivShot;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return LineVisible(); }
};

// A short shot that never misses and may add one of four conditions.
class BayonetCondAttack final : public VerovivShot {
 public:
  static constexpr int kConditionChance = 25;
  using VerovivShot::VerovivShot;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// The commander's volley: 12 - HP x 10 / max HP shots, each rolled apart.
class BayonetStream final : public VerovivShot {
 public:
  using VerovivShot::VerovivShot;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return LineVisible(); }
  // The number of shots at the HP (2 at full, 12 below a tenth).
  static int ShotCount(int64_t hp, int64_t maxHp);
};

// The time bomb: planted near the user, who hardens and warps away.
class BombSetup final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};
