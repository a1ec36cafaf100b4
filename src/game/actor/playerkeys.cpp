/*
 * Turns the game's virtual keys into what the player controller needs: single key states, frames
 * held, one direction out of eight, raw keyboard keys and a stick value. Keys() is fetched anew on
 * each query and nothing is stored here, so the answers follow the current key object. Direction
 * is built on Down and Held, and DirectionOfBits maps its key bits to a direction number.
 */
#include "game/actor/playerkeys.h"

#include <array>
#include <utility>

#include "engine/input/gamepaddevice.h"
#include "engine/input/virtualkey.h"
#include "game/actor/playercontroller.h"
#include "game/services/gameservices.h"

namespace PlayerKeys {

namespace {

constexpr int kKeyboardDevice = 0;
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kLeft = 4;
constexpr int kRight = 8;

const Orrin::InputSystem::QzVirtualKey* Keys() { return GameServices::getInstance().keys; }

}  // namespace

bool Down(int key) { return Keys() != nullptr && Keys()->isDown(key); }

bool Pressed(int key) { return Keys() != nullptr && Keys()->isPressed(key); }

// The device's hold count starts at 0, so one is added to make the first frame 1.
int Held(int key) { return Down(key) ? Keys()->getHoldCount(key) + 1 : 0; }

int DirectionOfBits(int bits) {
  switch (bits) {
    case kUp: return 0;
    case kUp | kRight: return 1;
    case kRight: return 2;
    case kDown | kRight: return 3;
    case kDown: return 4;
    case kDown | kLeft: return 5;
    case kLeft: return 6;
    case kUp | kLeft: return 7;
    default: return -1;
  }
}

// Diagonals are tested first, so up, down and right together give 1.
int Direction(bool exact) {
  const bool up = Down(Key::DUNGEON_MOVE_UP);
  const bool down = Down(Key::DUNGEON_MOVE_DOWN);
  const bool left = Down(Key::DUNGEON_MOVE_LEFT);
  const bool right = Down(Key::DUNGEON_MOVE_RIGHT);
  if (up && right) return DirectionOfBits(kUp | kRight);
  if (down && right) return DirectionOfBits(kDown | kRight);
  if (up && left) return DirectionOfBits(kUp | kLeft);
  if (down && left) return DirectionOfBits(kDown | kLeft);
  constexpr std::array<std::pair<int, int>, 4> kSingles = {{{Key::DUNGEON_MOVE_UP, kUp},
                                                             {Key::DUNGEON_MOVE_DOWN, kDown},
                                                             {Key::DUNGEON_MOVE_LEFT, kLeft},
                                                             {Key::DUNGEON_MOVE_RIGHT, kRight}}};
  // Opposite keys end up here: with up and down both held long enough, up wins. The frame delay
  // gives a second key time to join, so a diagonal does not begin with a straight step.
  for (const auto& [key, bits] : kSingles) {
    const int held = Held(key);
    if (exact ? held == CPlayerController::kSingleKeyFrames : held >= CPlayerController::kSingleKeyFrames) {
      return DirectionOfBits(bits);
    }
  }
  return -1;
}

bool RawDown(int engineKey) {
  const Orrin::InputSystem::IOrrinKeyBase* keyboard = Keys() != nullptr ? Keys()->getDevice(kKeyboardDevice) : nullptr;
  return keyboard != nullptr && keyboard->isDown(engineKey);
}

float StickX(int device, int stick) {
  // A device that is no game pad fails the cast and reads as 0.
  const auto* pad = Keys() != nullptr ? dynamic_cast<const Orrin::InputSystem::QzGamePadDevice*>(Keys()->getDevice(device))
                                      : nullptr;
  return pad != nullptr ? pad->getStick(stick).x : 0.0f;
}

}  // namespace PlayerKeys
