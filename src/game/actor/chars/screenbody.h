#pragma once
// ScreenBodyBoss: the shared frame of the huge bosses whose whole body is a
// screen animation set (or a few) rather than a sprite table. The body starts
// in Setup, is moved over the boss's cell every frame as the camera scrolls
// (with the boss's other followed sets) and stops with the behaviour; the boss
// has no sprite (it loads no sheet and draws no body frame), never steps,
// casts no shadow, and takes half of every skill-formula hit above 1. A skill
// swaps the body for its own set and starts it again when done
// (PushBodySwap). Its screen offset is ScreenOffsetOf (screenactions.h).
// Main thread only.
#include <cstdint>
#include <span>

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
  ScreenBodyBoss(CActor* actor, eAnim body) : IActorImpl(actor), own_{body}, body_(own_) {}
  // A body of several sets, started together, and sets that are kept over the
  // boss while they play (its hurt, its aura); the spans name static tables.
  ScreenBodyBoss(CActor* actor, std::span<const eAnim> body, std::span<const eAnim> followed)
      : IActorImpl(actor), own_{body.empty() ? eAnim::MaxAnim : body.front()}, body_(body), followed_(followed) {}
  // Stops the body and the followed sets.
  ~ScreenBodyBoss() override;

  // The shadow goes each time the boss is placed.
  void OnDetach() override;
  // The body follows the boss's cell under the camera.
  void OnUpdate(float dt) override;
  bool MoveStep() override { return false; }
  // The screen set is the whole body.
  bool HasSprite() const override { return false; }
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // The first (or only) set of the body.
  int BodySet() const { return static_cast<int>(own_[0]); }
  // Starts the body over the boss now.
  void StartBody() const;

 private:
  eAnim own_[1];
  std::span<const eAnim> body_;
  std::span<const eAnim> followed_;
};

// A skill's turn with the body: it stops at `stopAt` and starts again over
// the user at `restartAt`.
void PushBodySwap(CCommandController& sequence, const CActor& user, eAnim body, float stopAt, float restartAt);
