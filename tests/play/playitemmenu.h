#pragma once
// The key script's item steps, a shortcut past the inventory menu's keys:
// the harness holds the cross-menu key down, the player's controller opens
// the cross menu, and the harness's stand-in for it (in place only while an
// item step is played; the game's own cross menu is back once the visit has
// closed, so that keys reach the game's menus) queues the step's action for the player, holds the request that
// spends his turn and closes (a window step instead switches to the item
// windows' host, playitemwindows.h, with the step's bag index). The player's
// controller then ends the turn as after any menu command. A step whose item is missing queues nothing, and
// the menu closes without spending the turn. Each step writes one
// "item: ..." line naming what it queued or why nothing was. A pick-up step
// takes the item under the player at once ("item: pick-up of <name>") and
// spends the turn the same way, and so does a cast step (playcast.h), which
// casts its spell-card entry for the player. Main thread only.
#include <functional>

#include "play/keyscript.h"

namespace play_items {

// Presses (down) or lets go of a framework key code.
using PressKey = std::function<void(int code, bool down)>;

// Keeps an item step until the player's menu takes it (steps are taken in order).
void Arm(const KeyScriptStep& step);

// Once a frame that takes keys: puts the stand-in in place of the running
// dungeon's cross menu while a step waits (and the game's own menus back once
// the visit has closed), and presses or lets go of the cross-menu key of the
// key configuration: down while a step waits, up the frame after the menu
// took one (the menus take no key still held).
void OnFrame(const PressKey& press);

// Whether an armed step still waits for the menu, or its key is still down.
bool Busy();

}  // namespace play_items
