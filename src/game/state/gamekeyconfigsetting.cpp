/*
 * Fills key binding sets from one table that holds, for each game key, a keyboard code and a pad
 * binding. ResetToDefaults runs GetDefaultBindings once for each kind of device, so both kinds
 * come from the same rows, and restores the dead zone. A newly made object starts from
 * emptyBindings instead, with nothing bound until a reset.
 */
#include "game/state/gamekeyconfigsetting.h"

#include <cstddef>

namespace {

// Engine key codes of the keyboard defaults.
enum EngineKey : int16_t {
  KeyTab = 14,
  KeyW = 16,
  KeyE = 17,
  KeyLeftControl = 28,
  KeyA = 29,
  KeyS = 30,
  KeyD = 31,
  KeyF = 32,
  KeyLeftShift = 41,
  KeyZ = 43,
  KeyX = 44,
  KeyC = 45,
  KeySpace = 56,
  KeyUp = 120,
  KeyPageUp = 121,
  KeyLeft = 122,
  KeyRight = 123,
  KeyDown = 125,
  KeyPageDown = 126,
};

// Pad button codes of the pad defaults.
enum PadCode : int16_t {
  ELK_UP = 0,
  ELK_DOWN = 1,
  ELK_RIGHT = 2,
  ELK_LEFT = 3,
  ELK_A = 4,
  ELK_B = 5,
  ELK_X = 6,
  ELK_Y = 7,
  ELK_START = 8,
  ELK_SELECT = 9,
  ELK_R1 = 10,
  ELK_L1 = 11,
  ELK_R2 = 12,
  ELK_L2 = 13,
  ELK_R3 = 14,
  ELK_R_UP = 20,
  ELK_R_DOWN = 21,
};

// A row's place in kDefaults is its game key: row 14, DUNGEON_FOOT_STEPPING, pairs KeyTab with
// ELK_B and ELK_A held together. A row left off the end would still compile as zeros, and 0 is
// ELK_UP, not an unbound key.
struct DefaultBinding {
  int16_t keyboard;
  GameKeyConfigSetting::Binding pad;
};

constexpr int16_t None = GameKeyConfigSetting::NoCode;

// In game-key order.
constexpr DefaultBinding kDefaults[GameKeyCount] = {
    {KeyUp, {ELK_UP, None}},         {KeyDown, {ELK_DOWN, None}},      {KeyLeft, {ELK_LEFT, None}},
    {KeyRight, {ELK_RIGHT, None}},   {KeyZ, {ELK_B, None}},            {KeyX, {ELK_A, None}},
    {KeyA, {ELK_X, None}},           {KeyC, {ELK_Y, None}},            {KeyD, {ELK_L1, None}},
    {KeyS, {ELK_L2, None}},          {KeyF, {ELK_R1, None}},           {KeyLeftControl, {ELK_R2, None}},
    {KeyE, {ELK_START, None}},       {KeySpace, {ELK_SELECT, None}},   {KeyTab, {ELK_B, ELK_A}},
    {KeyPageUp, {ELK_RIGHT, None}},  {KeyPageDown, {ELK_LEFT, None}},  {KeyZ, {ELK_B, None}},
    {KeyX, {ELK_A, None}},           {KeySpace, {ELK_SELECT, None}},   {KeyA, {ELK_X, None}},
    {KeyC, {ELK_Y, None}},           {KeyF, {ELK_R1, None}},           {KeyE, {ELK_START, None}},
    {KeyUp, {ELK_UP, None}},         {KeyDown, {ELK_DOWN, None}},      {KeyLeft, {ELK_LEFT, None}},
    {KeyRight, {ELK_RIGHT, None}},   {KeyZ, {ELK_B, None}},            {KeyX, {ELK_A, None}},
    {KeyD, {ELK_L1, None}},          {KeyF, {ELK_R1, None}},           {KeyPageUp, {ELK_R_UP, None}},
    {KeyPageDown, {ELK_R_DOWN, None}}, {KeyC, {ELK_Y, None}},          {KeyA, {ELK_X, None}},
    {KeyE, {ELK_START, None}},       {KeyW, {ELK_SELECT, None}},       {KeyLeftShift, {ELK_R3, None}},
};

}  // namespace

std::array<GameKeyConfigSetting::Bindings, GameKeyConfigSetting::KindCount> GameKeyConfigSetting::emptyBindings() {
  std::array<Bindings, KindCount> empty;
  for (Bindings& kind : empty) {
    // 0 is a real pad code, so unbound slots must be written as -1 rather than zeroed.
    for (Binding& binding : kind) binding.fill(NoCode);
  }
  return empty;
}

// Overwrites all 39 entries of out. For key 14, Keybord gives {14, -1} and GamePad gives {5, 4}; a
// value that is neither kind leaves every key unbound.
void GameKeyConfigSetting::GetDefaultBindings(int32_t kind, Bindings& out) {
  for (int32_t key = 0; key < GameKeyCount; ++key) {
    const DefaultBinding& defaults = kDefaults[key];
    switch (kind) {
      case GamePad:
        out[static_cast<size_t>(key)] = defaults.pad;
        break;
      case Keybord:
        out[static_cast<size_t>(key)] = {defaults.keyboard, NoCode};
        break;
      default:
        out[static_cast<size_t>(key)] = {NoCode, NoCode};
        break;
    }
  }
}

void GameKeyConfigSetting::ResetToDefaults() {
  // The Kind value is also the index into bindings, so the two must stay 0 and 1.
  GetDefaultBindings(Keybord, bindings[Keybord]);
  GetDefaultBindings(GamePad, bindings[GamePad]);
  stickDeadZone = DefaultStickDeadZone;
}
