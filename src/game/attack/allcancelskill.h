#pragma once
// CAllcancelMethod: the skill that strips a target of its good conditions
// (and of Drunk). It shows as the user employing the cancelling tag: a use
// line, a throwing motion, a projectile flying to the target and a flash on
// it; the conditions go when the projectile arrives. Unseen, the line is
// logged and the conditions go at once. Carried by two characters'
// behaviours. Main thread only.
#include <cstdint>
#include <string>

#include "game/attack/attackmethod.h"
#include "game/attack/barragecommon.h"

class CAllcancelMethod : public CAttackMethod {
 public:
  static constexpr int16_t kSkillId = 601;
  // The tag item the skill shows itself as.
  static constexpr int kTagType = 17;
  static constexpr float kProjectileScale = 1.2f;
  // Seconds of flight per map unit.
  static constexpr float kFlightPerUnit = kShotSecondsPerUnit;

  // Base defaults, then a cause that always hits, reaching the user's room.
  CAllcancelMethod();

  int16_t GetSkillId() const override { return kSkillId; }
  // Also takes the floor the use happens on.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override { return true; }
  void Execute() override;
  // The user's or the target's cell is seen.
  bool IsVisible() const override;
  // Two actors, the target with at least one removable condition active.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;

  // A condition the skill removes: one not marked bad, or Drunk.
  static bool IsRemovableCondition(int type);
  // Every removable condition of the target that is active, in type order.
  static void RemoveGoodConditions(IGameObj* target);

  // The use line, "<user> uses <tag>".
  std::string UseMessage() const;

 private:
  // The projectile from the user to the target's cell (the user's own
  // without one); answers its arrival, `start` when there is no path.
  float PushProjectile(float start);
};
