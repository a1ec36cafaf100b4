#pragma once
// What the harness's players at the headless keyboard share (the soak's
// random walker, playsoak.h, and the careful player, playcareful.h): the game
// keys pressed through their keyboard bindings and let go together, when
// the turn cycle waits for the player, and the step along a route. Main
// thread only.
#include <vector>

#include "game/dungeon/qzpoint.h"

class CActor;
class IGameObj;
class RouteFinder;
class TurnManager;

namespace play_keys {

// The turn cycle waits for the player's decision.
bool AwaitsPlayer(const TurnManager& turns);

// A living actor of the side hostile to the player.
bool IsLivingFoe(const IGameObj* obj);

// The direction (0 north, clockwise to 7 north-west) of the first step of
// the player's route to the goal; -1 without a floor or a route.
int RouteDirection(RouteFinder& route, CActor& player, const Orrin::Primitive::QzPoint& goal);

// The keyboard keys held for the player.
class HeldKeys {
 public:
  // Holds the keyboard key of the game key's binding; false (logged) when
  // it has none.
  bool Press(int gameKey);
  // Holds the arrows of one step in a direction (two for a diagonal).
  void PressStep(int direction);
  // Lets every held key go.
  void ReleaseAll();
  // Lets every held key go but the one of the game key's binding, which stays
  // down without a new press.
  void ReleaseAllBut(int gameKey);
  bool Empty() const { return held_.empty(); }

 private:
  std::vector<int> held_;  // framework key codes
};

}  // namespace play_keys
