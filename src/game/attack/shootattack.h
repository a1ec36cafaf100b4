#pragma once
// CShootAttack: the weapon strike fired along a straight line. Instead of the
// cell in front, every examined line (the main one, both neighbours too with
// BroadRange) is walked up to the range (one more with Lengthen); the first
// live actor or strikeable landform on a line ends it and becomes a target
// (actors are passed through with MethodFlags::PierceActors). CanExecute
// resolves every hit of every swing like the strike, with hits that land
// 0.08 s apart; Execute flies a projectile along each line to where the shot
// stops and plays the hits from its arrival, or applies everything at once
// when the player sees nothing. Both forms end alike.
//
// Characters with a ranged basic attack use it directly or through
// subclasses that change the projectile. Deferred calls point into this
// object (the behaviour owns it). Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/attack/strikeattack.h"
#include "game/dungeon/effecttable.h"

class CCell;

class CShootAttack : public CStrikeAttack {
 public:
  // One projectile as queued: its line, where it flies and when.
  struct ProjectileFlight {
    int direction = 0;
    FloatPoint from;
    FloatPoint to;
    float start = 0.0f;
    float arrival = 0.0f;
  };

  static constexpr int8_t kShotRange = 10;
  static constexpr int16_t kProjectileEffect = static_cast<int16_t>(eEffectType::arrow);
  // Hits that land follow each other by this much.
  static constexpr float kHitGap = 0.08f;
  // The next swing starts before the last one's effects end by this much.
  static constexpr float kSwingOverlap = 0.1f;
  // The projectiles leave at this time.
  static constexpr float kProjectileStart = 0.2f;

  // The strike's defaults, then a Shot along a line of kShotRange cells.
  CShootAttack();
  ~CShootAttack() override;

  // Always true for an actor user, also with no target on any line.
  bool CanExecute() override;
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;
  // The targets of every examined line in line order; an object reached by
  // two lines is listed twice.
  int SelectTargets(IGameObj* user, IGameObj* target) override;
  // The projectile of one line from `start`: its arrival time, or 0 (nothing
  // queued) when no cell of its path is seen.
  virtual float PushProjectile(int direction, float start);

  // The lines a use examines: the main direction alone, or it and both
  // neighbours (main - 1, main, main + 1) with BroadRange. Answers the count.
  int ExaminedDirections(const CActor& user, const IGameObj* target, std::array<int, 3>& out) const;
  // The cells of a projectile's path, the user's first: it stops before a
  // cell it cannot enter, a strikeable landform or a live actor.
  std::vector<const CCell*> ProjectilePath(const CActor& user, int direction) const;

  const std::vector<ProjectileFlight>& GetFlights() const { return flights_; }

  int16_t projectileEffect_ = kProjectileEffect;
  int16_t projectileHeight_ = 0;  // pixels added to the projectile's y

 private:
  // The line's cells reached by the shot (Lengthen counted).
  int ShotReach(const CActor& user) const;
  void WalkShotLine(CActor& user, int direction, int reach, bool mainLine);
  // A landform record's blows: whether the landform takes them (it is
  // strikeable and did not take the player's strike itself).
  bool LandformTakesBlows(IGameObj* landform);

  std::vector<ProjectileFlight> flights_;
};
