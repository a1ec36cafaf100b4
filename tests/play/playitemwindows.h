#pragma once
// The key script's window steps: the item windows a host menu (inventory,
// storage, shop) shows beside its list, hosted by the harness as a shortcut past
// the menus' keys. The host stands in place of the inventory menu
// (menu 1) while a window step is played:
//
//   <frame> window panel <index>   the description panel of the carried item
//                                  at the bag index, and for a gap bag the
//                                  contents panel too
//   <frame> window name <index>    the item name input on that item
//
// `--open-menu 1,<index>` opens the panel host the same way as floor play
// starts, for a picture of it (the item is looked up once the player has it).
//
// The host writes what a player would see change:
//   window: panel on <name>[, contents <n>]   (or "window: no carried item at <i>")
//   window: orb window open, rows <n> / window: orb window row <r> / window: orb window closed
//   window: panel closed                      (cancel while no orb window is open)
//   window: name input on <name>, page <p> / window: name text "<text>" /
//   window: name page <p> / window: named <name>
// (the name the game shows after the commit: items that cannot be named keep theirs)
// While an orb window is open the panel holds the keys: the host reads none.
// The host spends no turn. Main thread only.
#include <string>

#include "play/keyscript.h"

class CActor;
class DungeonMenuController;

namespace play_windows {

// Puts the host in place of the menu controller's inventory menu (once),
// keeping the game's own.
void Install(DungeonMenuController& menus);

// Puts the game's own inventory menu back in place of the host (while no
// visit is open: the item steps call it between steps).
void Restore(DungeonMenuController& menus);

// Readies the host for the step's window (installing it); the cross menu's
// stand-in (playitemmenu.h) then switches to it with the step's bag index,
// so that the player's controller waits for the menus as after any command.
void Prepare(const KeyScriptStep& step, DungeonMenuController& menus);

// "nameable: <index> <name>" for each carried item the player may name, as
// the game shows its name (a custom name once given).
void DumpNames(const CActor& player);

}  // namespace play_windows
