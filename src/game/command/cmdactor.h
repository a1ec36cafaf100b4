#pragma once
// Command steps that play an actor's own motions: an attack or damage
// animation by its facing, its standing animation, a turn to a direction, an
// attacker's lunge and a possession dash, and the lit area that follows the
// player through dark floors. Each targets an actor it does not own; a step
// whose object is null (or not an actor) finishes at once, doing nothing.
// Times follow cmdtiming.h. Main thread only.
#include <cstdint>

#include "game/command/cmdtiming.h"
#include "game/command/command.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonCamera;
class CDungeonMap;

// At the delay: SetAnim (facing + offset). Blocking: finishes once the
// animation has stopped.
class CCmdAttackAnim final : public ICommand {
 public:
  CCmdAttackAnim(IGameObj* obj, int offset, bool blocking, float delay);
  eCommandType GetType() const override { return eCommandType::AttackAnim; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float dt) override;

 private:
  CActor* actor_;
  int offset_;
  bool blocking_;
  bool started_ = false;
  CmdDelayClock clock_;
};

// At the delay: the damage motion by the facing (Sleep while asleep); then as
// CCmdAttackAnim.
class CCmdDamageAnim final : public ICommand {
 public:
  CCmdDamageAnim(IGameObj* obj, bool blocking, float delay);
  eCommandType GetType() const override { return eCommandType::DamageAnim; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float dt) override;

 private:
  CActor* actor_;
  bool blocking_;
  bool started_ = false;
  CmdDelayClock clock_;
};

// At the delay: the standing animation by the facing, unless only-if-alive
// is set and the actor is dead.
class CCmdIdleAnim final : public ICommand {
 public:
  CCmdIdleAnim(IGameObj* obj, float delay, bool onlyIfAlive);
  eCommandType GetType() const override { return eCommandType::IdleAnim; }
  bool Update(float dt) override;

 private:
  CActor* actor_;
  bool onlyIfAlive_;
  CmdDelayClock clock_;
};

// At the delay: the actor faces the direction (the value's low byte).
class CCmdSetDirection final : public ICommand {
 public:
  CCmdSetDirection(IGameObj* obj, int direction, float delay);
  eCommandType GetType() const override { return eCommandType::SetDirection; }
  bool Update(float dt) override;

 private:
  CActor* actor_;
  int direction_;
  CmdDelayClock clock_;
};

// An attacker's lunge: forward and back along the facing within 1/3 s after
// the delay, back at the start at the end. The player's camera holds still
// while it plays.
class CCmdRushMove final : public ICommand {
 public:
  CCmdRushMove(IGameObj* obj, float delay);
  eCommandType GetType() const override { return eCommandType::MotionMove; }
  void OnStart() override;
  bool Update(float dt) override;
  void OnFinish() override;

 private:
  bool IsPlayer() const;

  CActor* actor_;
  CDungeonCamera* camera_;
  FloatPoint start_;
  CmdDelayClock clock_;
};

// A dash of 110 pixels along each axis of the facing, sampled at 20 steps a
// second from where the actor stood when the step was made.
class CCmdPossessionMove final : public ICommand {
 public:
  CCmdPossessionMove(IGameObj* obj, float delay);
  eCommandType GetType() const override { return eCommandType::MotionMove; }
  bool Update(float dt) override;

 private:
  CActor* actor_;
  FloatPoint start_;
  CmdDelayClock clock_;
  uint32_t step_ = 0;
  float fraction_ = 0.0f;
};

// Window: the actor's cell walks from -> to. For the player, crossing a
// room's edge lights the room (entering) or the point (leaving); with
// moveActor the actor's cell follows (its pixel position stays).
class CCmdDimnessUpdate final : public ICommand {
 public:
  CCmdDimnessUpdate(IGameObj* obj, Orrin::Primitive::QzPoint from, Orrin::Primitive::QzPoint to, float start,
                    float end, bool moveActor);
  eCommandType GetType() const override { return eCommandType::DimnessUpdate; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  CDungeonMap* map_;
  Orrin::Primitive::QzPoint from_;
  Orrin::Primitive::QzPoint to_;
  bool moveActor_;
  float start_;
  float end_;
  float elapsed_ = 0.0f;
};
