#pragma once
// orrin-play --keys: the key script. One step a line:
//
//   <frame> <key> down|up
//
// <frame> counts the frames of floor play from 0 (frames spent setting a
// floor up or outside floor play do not count, so a script does not depend
// on how long a floor takes to set up; with --title the title's frames that
// take keys count as well, see playvisit.h); it never goes back from one
// line to the next. <key> is an engine key name as the key configuration file
// spells it ("Up", "Z", "X", "LeftControl", "Tab", "F1"...), one with a
// keyboard key. Until the inventory menu exists, a step may instead choose an
// item command for the player with the carried item at a bag index (from 0),
// played through the cross menu's key as a menu command (playitemmenu.h):
//
//   <frame> item use|equip|exchange|throw|put|insert|retrieve <index>
//
// (exchange: with the item lying under the player; throw: the way the player
// faces; insert: into the first other gap bag carried; retrieve: everything
// the gap bag at the index holds), or the pick-up choice the menu offers
// when the player stops on an item he does not take on arrival (shop goods):
//
//   <frame> item pickup
//
// Blank lines and lines
// starting with '#' are skipped. A line of any other shape is an error naming
// the line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A step may also queue a presentation on the running floor, as the floor's
// scripts do (playpresent.h):
//
//   <frame> present versus|caution <kind or level>
//
// The kind or level lies within kKeyScriptPresentLimit of 0: past the
// presentations' own tables too, so that their refusals can be played.
enum class KeyScriptPresentation { None, Versus, Caution };

// A step may also cast an entry (0 to 43) of the visit's spell-card table
// for the player, past the rule of whose cards the player may cast
// (playcast.h):
//
//   <frame> cast <entry>

// A step may also open an item window on a carried item (playitemwindows.h):
//
//   <frame> window panel|name <index>
enum class KeyScriptWindow { None, Panel, Name };

// A title run's script may end by closing the program's window, as its
// close button does (under X the window manager's close request; headless
// the application's close):
//
//   <frame> close
//
// No step may follow it.
//
// A title run's script may read the story scenes (the prologue, a talk) with
// its own keys instead of having the harness close each after a while:
//
//   <frame> story keys
//
// From that step on, the frames of a running story scene count on the
// script's clock too (but for its waits for the texture loader), and the
// harness leaves every story scene to the keys.
//
// A title run's script may let its waits end early:
//
//   <frame> waits short
//
// From that step on, once the player's turn has waited for his input in
// floor play for a few frames (no script key held, no fade, no menu open, no
// story scene running, no item step pending, no outcome ending the floor), a
// story scene has stood still for its key as long (a message shown whole or a
// question asked, nothing moving) or a menu has finished opening (before its
// first key, with no dialog over it), the script's clock goes straight on to
// its next step's frame: a wait written long enough for a walk to end, a
// message to show or a menu to open costs only the frames these take. A wait
// with a picture in it is played out whole. The frames the transcript names
// stay the script's own.

// A step may also write the floor's objects and rooms as --dump writes them
// at the floor's start, under a line "dump: frame <frame>", so that a script
// can show where a step left them:
//
//   <frame> dump

inline constexpr int kKeyScriptPresentLimit = 1000;

// What an item step queues for the player.
enum class KeyScriptItemAction { None, Use, Equip, Exchange, Throw, Put, Insert, Retrieve, PickUp };

struct KeyScriptStep {
  int64_t frame = 0;
  int key = -1;  // the engine key code
  bool down = false;
  KeyScriptItemAction item = KeyScriptItemAction::None;  // an item step instead of a key
  int itemIndex = -1;                                    // the bag index of an item step (none for a pick-up)
  KeyScriptPresentation present = KeyScriptPresentation::None;  // a presentation step instead
  int presentValue = 0;  // its versus kind or caution level
  KeyScriptWindow window = KeyScriptWindow::None;  // a window step instead (on the item at itemIndex)
  bool close = false;  // the window's close instead
  bool storyKeys = false;  // the story scenes left to the script's keys from here on, instead
  bool shortWaits = false;  // the waits end once the floor, a story or a new menu waits, from here on, instead
  int castEntry = -1;      // the spell-card entry a cast step casts, instead
  bool dump = false;       // the floor's objects written, instead
};

// The last frame a step may name, about 46 hours at 60 frames a second.
inline constexpr int64_t kKeyScriptLastFrame = 9999999;
// Bag indexes of item steps lie below this (no bag holds more).
inline constexpr int kKeyScriptMaxItemIndex = 100;
// Longer scripts are refused before they are read.
inline constexpr uintmax_t kKeyScriptMaxBytes = 1 << 20;

enum class KeyScriptLine { Step, Skipped, Bad };

// One line (without its line break; a trailing carriage return is allowed).
// Bad leaves the reason in `error`.
KeyScriptLine ParseKeyScriptLine(std::string_view line, KeyScriptStep& out, std::string& error);

// A whole script; false with "line <n>: <reason>: <the line>" in `error` at
// the first bad line or a frame before the previous line's.
bool ParseKeyScript(std::string_view text, std::vector<KeyScriptStep>& out, std::string& error);

// The script file; false with the file's name and the reason in `error`.
bool LoadKeyScript(const std::string& path, std::vector<KeyScriptStep>& out, std::string& error);
