#pragma once
// orrin-play --turns: the player's test controller. It follows the given
// path a cell at a time, then waits (with `walk`, it steps in a seeded random
// direction instead). With `strike` it first strikes a living foe on a
// neighbouring cell, if any, through the attack action with the player's own
// basic attack (his attack key's), and otherwise walks on (at random once the
// path is walked). Each strike writes one line to the transcript:
// "strike <n>: <target> at x,y, by <method>, hit effects <count>", the
// method "weapon strike", "normal attack" or "other attack", and the effects
// made for it (none for a miss or an unseen strike); the damage lines are the
// message log's. Other actors
// keep the controllers the game gives them. Later test behaviours join this
// controller.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/actor/actorcontroller.h"
#include "game/dungeon/qzpoint.h"

class HarnessPlayerController : public IActorController {
 public:
  HarnessPlayerController(std::vector<Orrin::Primitive::QzPoint> path, bool walk, bool strike, uint32_t seed);

  eActorCategory GetCategory() const override { return eActorCategory::Player; }
  void OnCreate() override {}
  // He decides with the others only while berserk: then he walks on.
  int DecideAttack(IActorImpl*) override { return 0; }
  bool Move(IActorImpl*) override { return Step(); }
  bool Attack(IActorImpl*) override { return false; }
  // Commits a step, or a wait once the path is walked.
  bool UpdateInput(IActorImpl*, float) override;

  size_t GetPathLeft() const { return path_.size() - next_; }

 private:
  // Queues one step of the player; false when none can be taken.
  bool Step();
  // Strikes the first living foe around the player (in direction order);
  // false when there is none.
  bool Strike();
  bool StepTo(const Orrin::Primitive::QzPoint& cell);

  std::vector<Orrin::Primitive::QzPoint> path_;
  size_t next_ = 0;
  bool walk_ = false;
  bool strike_ = false;
  int strikes_ = 0;
  std::mt19937 random_;
};

// "x,y;x,y..." into cells; false for anything else.
bool ParsePath(const char* text, std::vector<Orrin::Primitive::QzPoint>& out);

// "census: <type> x<n>, ...": the living enemies of the running floor by
// actor type, in type order, with " (<m> in water)" after a type of which m
// stand on water cells ("census: none" for none).
std::string EnemyCensusLine();
