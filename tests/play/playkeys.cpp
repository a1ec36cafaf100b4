/*
 * Turns game keys into headless key presses and tells the harness's players when to act and which
 * way to step. Press looks the binding up and remembers the key code, so ReleaseAll lets go of the
 * same keys even if a binding has changed since. A RouteDirection result can go straight to
 * PressStep, which ignores the -1 of a missing route.
 */
#include "play/playkeys.h"

#include <cstdio>

#include "engine/input/keynames.h"
#include "game/actor/actor.h"
#include "game/actor/routefinder.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/save/keyconfig.h"
#include "unit/support/harness_backends.h"
#include "vx/input/keycodes.h"

using Orrin::Primitive::QzPoint;

namespace play_keys {

namespace {

// The keyboard key the game key is bound to first, or vx::KeyNone.
int KeyboardCode(int gameKey) {
  return Orrin::InputSystem::lookupKeyCode(
      CGameManager::GetInstance()->getKeyConfig().GetBinding(GameKeyConfigSetting::Keyboard, gameKey)[0]);
}

}  // namespace

bool AwaitsPlayer(const TurnManager& turns) {
  return turns.GetPlayer() && turns.GetPhase() == TurnPhase::Player && !turns.IsBusy();
}

bool IsLivingFoe(const IGameObj* obj) {
  // The cast is unchecked: the object must be an actor or null, and null gives false.
  const auto* actor = static_cast<const CActor*>(obj);
  return actor && actor->IsHostileSide() && actor->IsAlive();
}

int RouteDirection(RouteFinder& route, CActor& player, const QzPoint& goal) {
  const TurnManager* turns = TurnManager::FindInstance();
  CDungeonMap* floor = turns ? turns->GetFloor() : nullptr;
  if (!floor) return -1;
  // Binding anew on each call lets one finder serve across floors.
  route.Bind(floor, &player);
  const QzPoint from = player.GetPoints();
  if (!route.FindRoute(from, goal, {-1, -1}) || route.GetRoute().empty()) return -1;
  // The route's last entry is the next step. From 5,5 with 6,4 at the back the delta is 1,-1,
  // north-east, direction 1; a point that is not adjacent gives -1.
  const QzPoint next = route.GetRoute().back();
  return CDungeonMap::IsAdjacent(from, next) ? CDungeonMap::DirectionFromDelta({next.x - from.x, next.y - from.y}) : -1;
}

bool HeldKeys::Press(int gameKey) {
  const int code = KeyboardCode(gameKey);
  if (code == vx::KeyNone) {
    std::fprintf(stderr, "orrin-play: game key %d has no keyboard key\n", gameKey);
    return false;
  }
  orrin::test::PressHeadlessKey(code, true);
  held_.push_back(code);
  return true;
}

void HeldKeys::PressStep(int direction) {
  // The eight steps in facing order: 0 north, clockwise to 7 north-west.
  static constexpr QzPoint kSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  if (direction < 0 || direction >= 8) return;
  // y grows downwards, so direction 3 is {1, 1} and presses down and right.
  const QzPoint d = kSteps[direction];
  if (d.y < 0) Press(GameKey::DUNGEON_MOVE_UP);
  if (d.y > 0) Press(GameKey::DUNGEON_MOVE_DOWN);
  if (d.x < 0) Press(GameKey::DUNGEON_MOVE_LEFT);
  if (d.x > 0) Press(GameKey::DUNGEON_MOVE_RIGHT);
}

void HeldKeys::ReleaseAll() {
  for (int code : held_) orrin::test::PressHeadlessKey(code, false);
  held_.clear();
}

void HeldKeys::ReleaseAllBut(int gameKey) {
  // Codes are compared because `held_` stores no game keys. With up and right held and right to be
  // kept, only up is released; a game key without a keyboard key keeps nothing.
  const int kept = KeyboardCode(gameKey);
  std::vector<int> still;
  for (int code : held_) {
    if (code == kept && kept != vx::KeyNone) {
      still.push_back(code);
    } else {
      orrin::test::PressHeadlessKey(code, false);
    }
  }
  held_ = std::move(still);
}

}  // namespace play_keys
