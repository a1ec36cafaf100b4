#pragma once
// The player's keys as the player's controller reads them from the game's
// virtual keys (GameServices::keys): whether a game key is down, was pressed
// in this frame and for how many frames it has been held; the direction the
// four move keys give; a few keyboard keys read directly (the shortcuts and
// their modifiers) and the barrage-selection stick of the first pad. Without
// virtual keys nothing is down. Main thread only.
#include "game/save/keyconfig.h"

namespace PlayerKeys {

namespace Key = GameKey;

// Engine key codes of the keys read directly.
inline constexpr int kLeftControl = 28;
inline constexpr int kLeftShift = 41;
inline constexpr int kF1 = 58;  // F1..F8 follow in order
// F1..F4 fire a barrage, F5..F8 set the partner's tactics.
inline constexpr int kBarrageShortcuts = 4;
inline constexpr int kTacticsShortcuts = 4;

bool Down(int key);
bool Pressed(int key);
// Frames held, 1 in the frame the key went down; 0 while up.
int Held(int key);
// The direction (0 north .. 7 north-west) of the move keys; -1 for none.
// Two keys of a diagonal count at once; a single key only from its fourth
// held frame (exactly its fourth when `exact`), the first of up, down, left,
// right winning.
int Direction(bool exact);
// The direction of the key bits (up 1, down 2, left 4, right 8); -1 for any
// other combination.
int DirectionOfBits(int bits);
// A keyboard key by engine key code.
bool RawDown(int engineKey);
// The horizontal value of a pad's stick (0 without that pad).
float StickX(int device, int stick);

}  // namespace PlayerKeys
