#pragma once
// One frame of a menu visit as the dungeon runs it, for the tests of menus
// inside the menu controller: the keys held this frame, the controller's
// update and draw, and the visit ended once everything has closed.
#include <set>
#include <utility>

#include "frame_step.h"
#include "game/menu/dungeonmenucontroller.h"
#include "ui_keys.h"

namespace orrin::test {

// True once everything has closed (the visit is then ended).
inline bool MenuVisitFrame(ScriptedMenuKeys& keys, DungeonMenuController& controller, std::set<int> held,
                           float dt = kFrame) {
  keys.frame(std::move(held));
  const bool closed = controller.Update(dt);
  controller.Draw();
  if (closed) controller.EndSession();
  return closed;
}

}  // namespace orrin::test
