#pragma once
// ScreenBodyBoss: the shared frame of the huge bosses whose whole body is a
// screen animation set rather than a sprite table. The set starts in Setup,
// is moved over the boss's cell every frame as the camera scrolls and stops
// with the behaviour; the boss has no sprite (it loads no sheet and draws no
// body frame), never steps, casts no shadow, and takes half of every
// skill-formula hit above 1. A skill swaps the body for its own set and
// starts it again when done (PushBodySwap). Its screen offset is
// ScreenOffsetOf (screenactions.h). Main thread only.
#include <cstdint>

#include "game/action/screenactions.h"
#include "game/actor/actorimpl.h"
#include "game/actor/damagerecords.h"
#include "game/dungeon/gameobj.h"
#include "game/script/drawenums.h"

class CActor;
class CCommandController;

// Skill-formula damage above 1 halved (truncated); any other formula, and 1
// or less, untouched.
int32_t ScreenBodyDamage(eDamageFormula formula, int32_t damage);

class ScreenBodyBoss : public IActorImpl {
 public:
  ScreenBodyBoss(CActor* actor, eAnim body) : IActorImpl(actor), body_(static_cast<int>(body)) {}
  ~ScreenBodyBoss() override;

  // The shadow goes each time the boss is placed.
  void OnDetach() override;
  // The body follows the boss's cell under the camera.
  void OnUpdate(float dt) override;
  bool MoveStep() override { return false; }
  // The screen set is the whole body.
  bool HasSprite() const override { return false; }
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  int BodySet() const { return body_; }
  // Starts the body over the boss now.
  void StartBody() const;

 private:
  int body_;
};

// A skill's turn with the body: it stops at `stopAt` and starts again over
// the user at `restartAt`.
void PushBodySwap(CCommandController& sequence, const CActor& user, eAnim body, float stopAt, float restartAt);
