#pragma once
// A title run's short waits (the key script's "waits short" step, keyscript.h).
// A script's steps are written far enough apart for the slowest walk or menu
// to settle; once the waits are short, the key clock goes straight on to the
// frame that is due next as soon as the floor, a story scene or a menu just
// opened waits for the player, so the frames in between are never played.
// Main thread only.
#include <cstdint>
#include <vector>

#include "game/dictionaries/menutype.h"

class CDungeon;
class Menu;

namespace play_waits {

// No menu (the key went to the floor, a story or another scene).
inline constexpr eMenuType kNoMenu = eMenuType::MaxMenu;

class ShortWaits {
 public:
  // From the next frame on (the script's "waits short" step).
  void Start() { on_ = true; }
  bool On() const { return on_; }

  // A key of the script pressed or let go: no wait ends while one is held.
  // `dungeon` (null off the floor) tells which menu took the key.
  void NoteKey(int code, bool down, const CDungeon* dungeon);

  // The key clock after each frame that takes keys: `due` (the next step's
  // frame) when the waits are short, no key is held and the dungeon has
  // waited for the player (WaitsForPlayer) for kSettleFrames frames in a row;
  // else `clock` as it is. `dungeon` is null off the floor.
  int64_t Clock(int64_t clock, int64_t due, const CDungeon* dungeon);

  // A choice answered in a menu (a gate's question) takes effect a frame or
  // two after the menu has closed, while the floor still seems to wait.
  static constexpr int kSettleFrames = 8;

 private:
  bool on_ = false;
  std::vector<int> held_;
  int settled_ = 0;  // frames in a row the dungeon has waited for the player
  eMenuType keyedMenu_ = kNoMenu;  // the menu current at the last key pressed
};

// The current menu of an open visit, or null (also for a null dungeon).
const Menu* CurrentMenu(const CDungeon* dungeon);

// No fade runs and a key pressed now is the player's next move: a story
// scene stands still for its key (CAdventureSystem::AwaitsKey), or, with no
// scene running, the floor waits (FloorWaitsForPlayer) or a menu has just
// opened (MenuOpenedForPlayer). `keyedMenu`: the type of the menu current at
// the last key, kNoMenu for none.
bool WaitsForPlayer(const CDungeon& dungeon, eMenuType keyedMenu);

// In floor play, the current menu has finished opening and has taken no key
// yet (it is not of type `keyedMenu`): no other menu is still fading, no dialog or
// select list is shown over it and no outcome set ends the floor. Once a menu
// has taken a key its waits stay the script's: from outside, a menu at rest
// cannot be told from one playing an answer's animation, which drops keys.
bool MenuOpenedForPlayer(const CDungeon& dungeon, eMenuType keyedMenu);

// The player's turn waits for his input in floor play's turns, with no fade
// running, no menu open, no story scene running and no outcome set that ends
// the floor: a key pressed now is his next move.
bool FloorWaitsForPlayer(const CDungeon& dungeon);

}  // namespace play_waits
