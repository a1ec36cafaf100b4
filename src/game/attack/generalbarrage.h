#pragma once
// The four general barrages: the projectile attacks many characters keep in
// their attack lists. CGeneralBarrage fires one shot ahead, the spread three
// fanning out, the around eight on every line, the penetrating one short
// shot through walls and every actor on it. A CannonShot orb lengthens the
// first three and lets them pass walls.
//
// None settles anything in advance: Execute traces the lines, flies the
// projectiles and hands every actor hit to the method-damage request of the
// sequence (or applies it at once when the shot is unseen), adding the hit
// times, the struck actors' reactions and, for several targets, one line
// with the average damage. The range byte that Execute rewrites for a
// CannonShot orb is what the attack choice's reach test sees next. Main
// thread only.
#include <cstdint>

#include "game/attack/attackmethod.h"
#include "game/attack/strikeattack.h"

class CGeneralBarrage : public CAttackMethod {
 public:
  CGeneralBarrage();
  int16_t GetSkillId() const override { return 1; }
  // Turns the user toward its target, if any; always true.
  bool CanExecute() override;
  void Execute() override;
  // The user's cell is seen, or a cell the shot's lines enter is.
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

class CGeneralSpreadBarrage : public CAttackMethod {
 public:
  CGeneralSpreadBarrage();
  int16_t GetSkillId() const override { return 1; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

class CGeneralAroundBarrage : public CAttackMethod {
 public:
  CGeneralAroundBarrage();
  int16_t GetSkillId() const override { return 1; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

class CGeneralPenetrateBarrage : public CAttackMethod {
 public:
  CGeneralPenetrateBarrage();
  int16_t GetSkillId() const override { return 1; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// Timing of the barrages' presentation, seconds.
namespace GeneralBarrageTiming {
inline constexpr float kSeenShooterStart = 0.15f;  // the projectiles leave after the shooter's motion starts
inline constexpr float kHitLead = 0.03f;            // a hit shows just before the projectile arrives
inline constexpr float kStandAfterHit = 0.3f;
inline constexpr int kShotSe = 48;   // SE0143
inline constexpr int kHitSe = CStrikeAttack::kNormalHit.seId;  // the strike's normal hit sound
inline constexpr int kPlayerShotAnim = 25;
inline constexpr int kShotAnim = 8;
}  // namespace GeneralBarrageTiming
