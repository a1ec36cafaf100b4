/*
 * Reads keyboard, mouse, pads and joysticks as SDL's current state combined with presses latched
 * from events, so that short presses are not lost. An event watch fills the latches and sums the
 * wheel while events are queued, and each read takes its own device's share. Pads are opened and
 * closed by update, which has to run before readPad can find one; joysticks are opened by id, used
 * by handle and must be acquired before a read. A mutex guards the latches, but the pad slots and
 * the joystick list have no lock.
 */
#include "platform/sdl/sdlinputbackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/sdl/mergedtaps.h"

namespace vx::sdl {

namespace {

// Ties SDL's code for a key to the index at which readKeyboard stores that key's state.
struct ScanCodePair {
  SDL_Scancode sdl;
  uint8_t scanCode;
};

// The 102 keys the scan-code keyboard reads; the Windows keys, Help, Clear
// and the like are left out, so they are never down.
constexpr ScanCodePair kKeyboardKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_LEFT, 0xCB},
};
// openKeyboard reports this size as the key count, so an entry added or lost by accident stops the
// build.
static_assert(std::size(kKeyboardKeys) == 102);

// Joysticks report at most this many buttons (readJoystick); controllers fewer.
constexpr size_t kLatchedButtons = 128;
// Devices with presses latched at once; one that is never read (a fifth pad)
// cannot grow the list past this.
constexpr size_t kLatchedDevices = 16;

using ButtonBits = std::bitset<kLatchedButtons>;

// Controller buttons and the pad button bits they set. The guide button and
// the extra buttons of newer pads have no bit.
struct PadButtonPair {
  SDL_GameControllerButton button;
  uint16_t bit;
};

// padSnapshot reads held buttons through this table and readPad maps latched ones through it, so
// both count the same buttons.
constexpr PadButtonPair kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DPadRight},
};

// The pad as SDL has it now, without latched presses; readPad adds those and the packet number.
// Only the vertical axes are turned over, because SDL's grow downwards.
PadState padSnapshot(SDL_GameController* controller) {
  PadState state;
  for (const PadButtonPair& pair : kPadButtons) {
    if (SDL_GameControllerGetButton(controller, pair.button)) state.buttons |= pair.bit;
  }
  state.leftTrigger = padTrigger(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state.rightTrigger = padTrigger(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  state.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  state.thumbLY = padStickUp(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  state.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
  state.thumbRY = padStickUp(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
  return state;
}

// packetNumber is left out because readPad derives it from this comparison: a new snapshot has no
// number yet and would differ from the last one even with the pad at rest.
bool samePadState(const PadState& a, const PadState& b) {
  return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
         a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

// Standard pads: the controllers a pad-slot driver would read on its own.
bool isStandardPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return false;
  const SDL_GameControllerType type = SDL_GameControllerTypeForIndex(deviceIndex);
  // Other controllers that SDL knows give false and are listed without xinputCapable.
  return type == SDL_CONTROLLER_TYPE_XBOX360 || type == SDL_CONTROLLER_TYPE_XBOXONE;
}

// Device indices shift as devices come and go, while an instance id stays with its connection. The
// index is therefore looked up right before it is used; -1 means the id is no longer connected.
int deviceIndexOf(int32_t id) {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  }
  return -1;
}

}  // namespace

// Filled by the event watch, which runs wherever an event is queued (SDL's
// pump on the main thread, or a thread pushing events), emptied by the reads.
// Every press is reported by two reads at least, however soon it is let go
// (before the first read, or between the two), as the event-fed devices keep
// every press down for two frames (vx/input/inputdevice.h): a cursor moves on
// a press's second frame.
struct SdlInputBackend::Latches {
  // Presses seen since the last read, and those the last read reported.
  template <class Bits>
  struct Pair {
    Bits fresh{};
    Bits again{};

    // This read's presses; a press still down is the state's to report after
    // the second read.
    Bits take() {
      // A press reaches two reads by moving from fresh to again. With bit 1 latched once, the
      // first read returns 1, the second 1 and the third 0.
      const Bits latched = fresh | again;
      again = fresh;
      fresh = Bits{};
      return latched;
    }
    // Tells the static take below when a device has nothing left to report and its entry can go.
    bool empty() const { return fresh == Bits{} && again == Bits{}; }
  };
  struct Device {
    int32_t id = -1;  // SDL's joystick instance id
    Pair<ButtonBits> buttons;
  };
  // The keyboard's presses, counted: taps of one key that come faster than
  // the reads (key automation, quick fingers on a slow frame) each get their
  // own reads, down for two and up for one before the next, so none is lost;
  // a repeat that is a merged tap (mergedtaps.h) counts as one. A press let
  // go between its first read and the next is down for that next read too.
  struct KeyTaps {
    using Keys = std::bitset<SDL_NUM_SCANCODES>;
    // Further taps are dropped. Each waiting tap takes three reads (up, down, down), so a full
    // count plays out within 24 reads after the current tap.
    static constexpr uint8_t kMaxWaiting = 8;

    // A key is in at most one of these three sets: take moves it from one to the next, and press
    // sets fresh only when it is in none.
    Keys fresh;  // a tap's first read is next
    Keys again;  // its second read is next
    Keys gap;    // the read between two taps, shown up
    std::array<uint8_t, SDL_NUM_SCANCODES> waiting{};  // further taps
    // The time of the last press that counted. A merged tap moves it, a repeat that is ignored
    // does not.
    std::array<uint32_t, SDL_NUM_SCANCODES> pressedAt{};

    void press(size_t key, bool repeat, uint32_t at) {
      const bool tapping = fresh.test(key) || again.test(key) || gap.test(key);
      // With a press at 1000 ms, a repeat at 1012 counts as another tap if the key is still in its
      // reads; one at 1500 comes from holding the key and is ignored. Once the reads are over, any
      // repeat is ignored.
      if (repeat && !(tapping && IsMergedTap(pressedAt[key], at))) return;  // held: the state shows it
      pressedAt[key] = at;
      if (tapping) {
        if (waiting[key] < kMaxWaiting) ++waiting[key];
      } else {
        fresh.set(key);
      }
    }
    // The keys to show down for this read; downNow, what SDL shows down now:
    // a press still down is the state's to report once its two reads are done.
    Keys take(const Keys& downNow) {
      // Two taps before the first read show as down, down, up, down, down over five reads; after
      // that SDL's state alone decides.
      Keys shown = downNow;
      for (size_t key = 0; key < SDL_NUM_SCANCODES; ++key) {
        // The branches exclude one another, so a key moves one step per read. Separate tests would
        // run a tap through several steps at once and lose the reads it is owed.
        if (gap.test(key)) {
          // Shown up even if SDL has the key down; without this gap the next tap would look like
          // the same press going on.
          shown.reset(key);
          gap.reset(key);
          // Can't wrap below zero: gap is set only while a tap is waiting, and nothing else lowers
          // the count.
          --waiting[key];
          fresh.set(key);
        } else if (fresh.test(key)) {
          shown.set(key);
          fresh.reset(key);
          again.set(key);
        } else if (again.test(key)) {
          shown.set(key);
          again.reset(key);
          if (waiting[key] > 0) gap.set(key);
        }
      }
      return shown;
    }
  };

  // Guards the members below. The static latch, take and forget expect it to be held already; the
  // other methods lock it themselves and must not call one another, as it is not recursive.
  std::mutex mutex;
  KeyTaps keys;
  Pair<uint32_t> mouseButtons;  // SDL_BUTTON masks
  std::vector<Device> controllers;
  std::vector<Device> joysticks;

  // Notes a press, adding the device on its first one. Buttons outside 0 to 127 are ignored, and
  // when the list is full a new device's presses are dropped while known devices still latch.
  static void latch(std::vector<Device>& devices, int32_t id, int button) {
    if (button < 0 || static_cast<size_t>(button) >= kLatchedButtons) return;
    auto device = std::find_if(devices.begin(), devices.end(), [id](const Device& d) { return d.id == id; });
    if (device == devices.end()) {
      if (devices.size() >= kLatchedDevices) return;
      device = devices.insert(devices.end(), Device{id, {}});
    }
    device->buttons.fresh.set(static_cast<size_t>(button));
  }

  // The device's presses for this read.
  static ButtonBits take(std::vector<Device>& devices, int32_t id) {
    auto device = std::find_if(devices.begin(), devices.end(), [id](const Device& d) { return d.id == id; });
    if (device == devices.end()) return {};
    const ButtonBits buttons = device->buttons.take();
    // Frees the entry after the second read, so devices that are read regularly don't use up the
    // places of kLatchedDevices.
    if (device->buttons.empty()) devices.erase(device);
    return buttons;
  }
  static void forget(std::vector<Device>& devices, int32_t id) {
    devices.erase(std::remove_if(devices.begin(), devices.end(), [id](const Device& d) { return d.id == id; }),
                  devices.end());
  }

  ButtonBits takeController(int32_t id) {
    std::lock_guard lock(mutex);
    return take(controllers, id);
  }
  ButtonBits takeJoystick(int32_t id) {
    std::lock_guard lock(mutex);
    return take(joysticks, id);
  }
  void forgetJoystick(int32_t id) {
    std::lock_guard lock(mutex);
    forget(joysticks, id);
  }
  std::bitset<SDL_NUM_SCANCODES> takeKeys(const std::bitset<SDL_NUM_SCANCODES>& downNow) {
    std::lock_guard lock(mutex);
    return keys.take(downNow);
  }
  void forgetKeys() {
    std::lock_guard lock(mutex);
    keys = {};
  }
  uint32_t takeMouseButtons() {
    std::lock_guard lock(mutex);
    return mouseButtons.take();
  }
  void forgetMouseButtons() {
    std::lock_guard lock(mutex);
    mouseButtons = {};
  }

  // Only presses are latched. Releases need no note, since the reads see them in SDL's current
  // state.
  void onEvent(const SDL_Event& event) {
    std::lock_guard lock(mutex);
    switch (event.type) {
      case SDL_KEYDOWN:
        // press uses the scancode as an index into its arrays, so a value outside them must not
        // get through.
        if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
          keys.press(static_cast<size_t>(event.key.keysym.scancode), event.key.repeat != 0, event.key.timestamp);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL_BUTTON shifts 1 left by the number less one, so only 1 to 32 fit the 32-bit mask.
        if (event.button.button >= 1 && event.button.button <= 32) {
          mouseButtons.fresh |= SDL_BUTTON(event.button.button);
        }
        break;
      // SDL reports an open controller's press as a joystick event too. The two lists are separate
      // so that readPad and readJoystick don't take each other's presses.
      case SDL_CONTROLLERBUTTONDOWN:
        latch(controllers, event.cbutton.which, event.cbutton.button);
        break;
      case SDL_JOYBUTTONDOWN:
        latch(joysticks, event.jbutton.which, event.jbutton.button);
        break;
      case SDL_JOYDEVICEREMOVED:
        // In a removal event which is the instance id, the key of both lists.
        forget(controllers, event.jdevice.which);
        forget(joysticks, event.jdevice.which);
        break;
      default:
        break;
    }
  }
};

// 0 means that the key is not in the table; no entry has that scan code.
uint8_t scanCodeOfSdlScancode(int sdlScancode) {
  for (const ScanCodePair& pair : kKeyboardKeys) {
    if (pair.sdl == sdlScancode) return pair.scanCode;
  }
  return 0;
}

// 1000 becomes -1000. Negating -32768 would give 32768, which int16_t can't hold, so that end
// becomes 32767.
int16_t padStickUp(int16_t sdlValue) {
  return sdlValue == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-sdlValue);
}

// Scales 0..32767 to 0..255 and rounds to nearest by adding half the divisor: 16384 gives (4177920
// + 16383) / 32767 = 128. Negative values count as released.
uint8_t padTrigger(int16_t sdlValue) {
  const int value = std::max<int>(sdlValue, 0);
  return static_cast<uint8_t>((value * 255 + 16383) / 32767);
}

// Brings the axis to -1..1, cuts out the dead zone (in ten-thousandths) and stretches the rest
// over the configured range. With a dead zone of 2000 and a range of -1000..1000, 16384 is about
// 0.5, then (0.5 - 0.2) / 0.8 = 0.375, so the result is 375.
int32_t joystickAxisValue(int16_t sdlValue, const JoystickConfig& config) {
  // Each side is divided by its own extreme, so both ends of the lopsided int16_t range reach
  // exactly 1 and -1.
  double n = sdlValue >= 0 ? sdlValue / 32767.0 : sdlValue / 32768.0;
  const double deadZone = std::clamp(config.deadZone, 0u, 10000u) / 10000.0;
  const double magnitude = std::fabs(n);
  // With a dead zone of 10000 this branch takes every value, as the magnitude is at most 1; the
  // division below therefore never has a zero divisor.
  if (magnitude <= deadZone) {
    n = 0.0;
  } else {
    n = std::copysign((magnitude - deadZone) / (1.0 - deadZone), n);
  }
  // Worked out in double, so a range as wide as int32_t doesn't overflow in the sum or the
  // difference.
  const double centre = (static_cast<double>(config.rangeMin) + config.rangeMax) / 2.0;
  const double half = (static_cast<double>(config.rangeMax) - config.rangeMin) / 2.0;
  return static_cast<int32_t>(std::lround(centre + n * half));
}

// Hundredths of a degree clockwise from up: right is 9000, which is 90 degrees. A centred hat, or
// a combination that is no direction, gives 0xFFFFFFFF.
uint32_t joystickPovValue(uint8_t sdlHat) {
  switch (sdlHat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
  }
}

SdlInputBackend::SdlInputBackend() : latches_(std::make_unique<Latches>()) {
  // Buttons by position, as on the pads the slots stand for, not by the
  // letters printed on them.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Pads are read whether or not a window of ours has the focus, as the pad
  // slots they stand for are; SDL would otherwise drop their input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // A failure is not fatal: keyboard and mouse go on working, update does nothing, no controllers
  // are listed and openJoystick returns -1.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Comes once latches_ exists, because from here on any thread that queues an event may call the
  // watch.
  SDL_AddEventWatch(&SdlInputBackend::watchEvent, this);
}

// The watch is removed first, so no further event reaches latches about to be destroyed. Devices
// are closed while their subsystem still runs, and that is quit only if its start succeeded, which
// keeps SDL's count balanced.
SdlInputBackend::~SdlInputBackend() {
  SDL_DelEventWatch(&SdlInputBackend::watchEvent, this);
  for (Joystick& joystick : joysticks_) {
    if (joystick.joystick != nullptr) SDL_JoystickClose(joystick.joystick);
  }
  for (PadSlot& slot : pads_) {
    if (slot.controller != nullptr) SDL_GameControllerClose(slot.controller);
  }
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInputBackend::watchEvent(void* self, SDL_Event* event) {
  auto* backend = static_cast<SdlInputBackend*>(self);
  if (event->type == SDL_MOUSEWHEEL) {
    const SDL_MouseWheelEvent& wheel = event->wheel;
    // One wheel notch is 120, as on Windows, so a precise half notch gives 60. Without a precise
    // value the whole notches are used.
    long delta = wheel.preciseY != 0.0f ? std::lround(wheel.preciseY * 120.0f) : static_cast<long>(wheel.y) * 120;
    // SDL marks a wheel whose values come reversed; the sign is turned back.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
    backend->wheel_ += static_cast<int32_t>(delta);
  } else {
    backend->latches_->onEvent(*event);
  }
  // SDL ignores what a watch returns; the event is queued either way.
  return 1;
}

void SdlInputBackend::update() {
  if (!controllersStarted_) return;

  // Slots of controllers that went away become free.
  for (PadSlot& slot : pads_) {
    // Slots are freed before new devices are looked at, so a pad reconnected between two updates
    // can get its slot back within one call.
    if (slot.controller != nullptr && !SDL_GameControllerGetAttached(slot.controller)) {
      SDL_GameControllerClose(slot.controller);
      slot.controller = nullptr;
      slot.id = -1;
    }
  }

  // New controllers take the lowest free slot, so a pad that goes and comes
  // back gets its old slot again.
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    const int32_t id = SDL_JoystickGetDeviceInstanceID(i);
    // This controller has a slot already; opening it again would give it a second one.
    if (std::any_of(pads_.begin(), pads_.end(), [id](const PadSlot& slot) { return slot.id == id; })) continue;
    auto free =
        std::find_if(pads_.begin(), pads_.end(), [](const PadSlot& slot) { return slot.controller == nullptr; });
    // With every slot taken, further controllers wait for an update that finds one free.
    if (free == pads_.end()) break;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    // The slot stays free, so the next update tries this controller again.
    if (controller == nullptr) continue;
    free->controller = controller;
    free->id = id;
    // Makes the next readPad raise the packet number even if the new pad's state equals the last
    // one read from this slot.
    free->fresh = true;
  }
}

// Gives the instance id, not the slot's number; -1 for a slot out of range.
int32_t SdlInputBackend::padSlotController(int slot) const {
  return slot >= 0 && slot < PadSlotCount ? pads_[static_cast<size_t>(slot)].id : -1;
}

bool SdlInputBackend::readPad(int slot, PadState& state) {
  if (slot < 0 || slot >= PadSlotCount) return false;
  PadSlot& pad = pads_[static_cast<size_t>(slot)];
  // The pad may have gone since the last update, with its slot not yet freed. On false, state is
  // left as it was.
  if (pad.controller == nullptr || !SDL_GameControllerGetAttached(pad.controller)) return false;

  PadState snapshot = padSnapshot(pad.controller);
  // Each call uses up one of a press's two reads, so reading a slot twice per frame shortens a
  // brief tap to that frame.
  const ButtonBits latched = latches_->takeController(pad.id);
  for (const PadButtonPair& pair : kPadButtons) {
    if (latched.test(static_cast<size_t>(pair.button))) snapshot.buttons |= pair.bit;
  }
  // Latched buttons are part of the comparison: a brief tap raises the number once when it appears
  // and again when it goes. An unchanged pad keeps its number.
  if (pad.fresh || !samePadState(snapshot, pad.last)) {
    ++pad.packet;
    pad.fresh = false;
  }
  snapshot.packetNumber = pad.packet;
  pad.last = snapshot;
  state = snapshot;
  return true;
}

bool SdlInputBackend::cursorClientPosition(NativeWindowHandle window, float& x, float& y) {
  auto* sdlWindow = static_cast<SDL_Window*>(window);
  if (sdlWindow == nullptr) return false;
  int cx = 0, cy = 0;
  // With the focus, SDL's position is relative to the window already. Otherwise it is the desktop
  // position less the window's, which can be negative or beyond the window's size.
  if (SDL_GetMouseFocus() == sdlWindow) {
    SDL_GetMouseState(&cx, &cy);
  } else {
    int wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&cx, &cy);
    SDL_GetWindowPosition(sdlWindow, &wx, &wy);
    cx -= wx;
    cy -= wy;
  }
  // Window coordinates to pixels on high-density displays.
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(sdlWindow, &width, &height);
  SDL_GetWindowSizeInPixels(sdlWindow, &pixelWidth, &pixelHeight);
  // A window 960 units wide with 1920 pixels has scale 2, so x = 100 becomes 200. A width of 0
  // gives scale 1 instead of a division by zero.
  const float scaleX = width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1.0f;
  const float scaleY = height > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(height) : 1.0f;
  x = static_cast<float>(cx) * scaleX;
  y = static_cast<float>(cy) * scaleY;
  return true;
}

// In pixels, the unit cursorClientPosition uses as well. The sizes are cleared first, so a null
// window gives 0x0 along with false.
bool SdlInputBackend::clientSize(NativeWindowHandle window, int& width, int& height) {
  width = 0;
  height = 0;
  auto* sdlWindow = static_cast<SDL_Window*>(window);
  if (sdlWindow == nullptr) return false;
  SDL_GetWindowSizeInPixels(sdlWindow, &width, &height);
  return true;
}

bool SdlInputBackend::openKeyboard(int& keyCount) {
  keyCount = static_cast<int>(std::size(kKeyboardKeys));
  return true;
}

bool SdlInputBackend::acquireKeyboard() {
  keyboardAcquired_ = true;
  return true;
}

void SdlInputBackend::unacquireKeyboard() {
  keyboardAcquired_ = false;
  // Presses still waiting are dropped, so they don't turn up after the keyboard is acquired again.
  latches_->forgetKeys();
}

bool SdlInputBackend::readKeyboard(KeyboardState& state) {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  std::bitset<SDL_NUM_SCANCODES> down;
  for (int i = 0; i < std::min<int>(count, SDL_NUM_SCANCODES); ++i) {
    if (keys[i]) down.set(static_cast<size_t>(i));
  }
  // Taken before the acquired test, so a read that fails still uses up presses instead of leaving
  // them for a later one.
  const std::bitset<SDL_NUM_SCANCODES> shown = latches_->takeKeys(down);
  if (!keyboardAcquired_) return false;
  state.fill(0);
  for (const ScanCodePair& pair : kKeyboardKeys) {
    // state is indexed by scan code, and the high bit marks a key as down.
    if (shown.test(pair.sdl)) state[pair.scanCode] = 0x80;
  }
  return true;
}

bool SdlInputBackend::openMouse(int& buttonCount, int& axisCount) {
  buttonCount = 5;  // SDL tells left, middle, right and two extra buttons
  axisCount = 3;    // x, y, wheel
  return true;
}

bool SdlInputBackend::acquireMouse() {
  mouseAcquired_ = true;
  return true;
}

void SdlInputBackend::unacquireMouse() {
  mouseAcquired_ = false;
  latches_->forgetMouseButtons();
}

bool SdlInputBackend::readMouse(MouseState& state) {
  const Uint32 down = SDL_GetMouseState(nullptr, nullptr);
  // As with the keyboard, an unacquired read uses up its latched presses too.
  const uint32_t latched = latches_->takeMouseButtons();
  if (!mouseAcquired_) return false;
  const Uint32 buttons = down | latched;
  state = MouseState{};
  state.buttons[0] = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
  // SDL counts left, middle, right; the state wants right second and middle third.
  state.buttons[1] = (buttons & SDL_BUTTON_RMASK) ? 0x80 : 0;
  state.buttons[2] = (buttons & SDL_BUTTON_MMASK) ? 0x80 : 0;
  state.buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? 0x80 : 0;
  state.buttons[4] = (buttons & SDL_BUTTON_X2MASK) ? 0x80 : 0;
  // Hands over the turns summed since the last successful read and clears them in one step, so a
  // wheel event arriving meanwhile is kept for the next read.
  state.wheel = wheel_.exchange(0);
  return true;
}

// Lists every joystick, game controllers included. A pad's slot is filled in only if update has
// given it one by then.
std::vector<GameControllerInfo> SdlInputBackend::enumerateGameControllers() {
  std::vector<GameControllerInfo> list;
  if (!controllersStarted_) return list;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    GameControllerInfo info;
    info.id = SDL_JoystickGetDeviceInstanceID(i);
    info.xinputCapable = isStandardPad(i);
    for (int slot = 0; slot < PadSlotCount; ++slot) {
      if (pads_[static_cast<size_t>(slot)].id == info.id) info.padSlot = slot;
    }
    list.push_back(info);
  }
  return list;
}

// Returns a handle for the other joystick methods, or -1 when the device is gone or can't be
// opened. The joystick starts unacquired, so reads fail until acquireJoystick.
int SdlInputBackend::openJoystick(int32_t id, const JoystickConfig& config, JoystickCaps& caps) {
  if (!controllersStarted_) return -1;
  const int index = deviceIndexOf(id);
  if (index < 0) return -1;
  SDL_Joystick* sdlJoystick = SDL_JoystickOpen(index);
  if (sdlJoystick == nullptr) return -1;

  // SDL's counts are negative on failure and become 0. The upper limits match what readJoystick
  // reads.
  caps.buttonCount = static_cast<int16_t>(std::clamp(SDL_JoystickNumButtons(sdlJoystick), 0, 128));
  caps.povCount = static_cast<int16_t>(std::clamp(SDL_JoystickNumHats(sdlJoystick), 0, 4));
  caps.axisCount = static_cast<int16_t>(std::clamp(SDL_JoystickNumAxes(sdlJoystick), 0, 6));

  // A handle is an index into joysticks_, whose entries are reused but never erased, so closing
  // one joystick leaves the other handles valid.
  auto free =
      std::find_if(joysticks_.begin(), joysticks_.end(), [](const Joystick& j) { return j.joystick == nullptr; });
  if (free == joysticks_.end()) free = joysticks_.insert(joysticks_.end(), Joystick{});
  free->joystick = sdlJoystick;
  free->config = config;
  free->acquired = false;
  return static_cast<int>(free - joysticks_.begin());
}

// Null for a handle out of range or closed, which the callers treat as failure or nothing to do. A
// closed handle's number may later name another joystick.
SdlInputBackend::Joystick* SdlInputBackend::joystickOf(int handle) {
  if (handle < 0 || handle >= static_cast<int>(joysticks_.size())) return nullptr;
  Joystick* joystick = &joysticks_[static_cast<size_t>(handle)];
  return joystick->joystick != nullptr ? joystick : nullptr;
}

void SdlInputBackend::closeJoystick(int handle) {
  if (Joystick* joystick = joystickOf(handle)) {
    // The null pointer left by the reset below is what marks the entry as free for openJoystick.
    SDL_JoystickClose(joystick->joystick);
    *joystick = Joystick{};
  }
}

AcquireResult SdlInputBackend::acquireJoystick(int handle) {
  Joystick* joystick = joystickOf(handle);
  if (joystick == nullptr || !SDL_JoystickGetAttached(joystick->joystick)) return AcquireResult::Failed;
  joystick->acquired = true;
  return AcquireResult::Ok;
}

void SdlInputBackend::unacquireJoystick(int handle) {
  if (Joystick* joystick = joystickOf(handle)) {
    joystick->acquired = false;
    latches_->forgetJoystick(SDL_JoystickInstanceID(joystick->joystick));
  }
}

// Only checks that a read can succeed; it fetches nothing, as SDL refreshes joystick state when
// its events are pumped.
bool SdlInputBackend::pollJoystick(int handle) {
  const Joystick* joystick = joystickOf(handle);
  return joystick != nullptr && joystick->acquired && SDL_JoystickGetAttached(joystick->joystick);
}

bool SdlInputBackend::readJoystick(int handle, JoystickState& state) {
  if (!pollJoystick(handle)) return false;
  // Can't be null here, because pollJoystick has just found the handle.
  const Joystick& joystick = *joystickOf(handle);
  SDL_Joystick* j = joystick.joystick;

  state = JoystickState{};
  // A negative count, SDL's sign of failure, passes through min and the loop doesn't run.
  const int axes = std::min(SDL_JoystickNumAxes(j), 6);
  // SDL's axes fill these in order; ones that the device lacks keep JoystickState's initial value.
  int32_t* targets[6] = {&state.x, &state.y, &state.z, &state.rx, &state.ry, &state.rz};
  for (int a = 0; a < axes; ++a) *targets[a] = joystickAxisValue(SDL_JoystickGetAxis(j, a), joystick.config);

  const int hats = std::min(SDL_JoystickNumHats(j), 4);
  for (int p = 0; p < hats; ++p) state.pov[static_cast<size_t>(p)] = joystickPovValue(SDL_JoystickGetHat(j, p));

  const int buttons = std::min(SDL_JoystickNumButtons(j), static_cast<int>(kLatchedButtons));
  ButtonBits down;
  for (int b = 0; b < buttons; ++b) {
    if (SDL_JoystickGetButton(j, b)) down.set(static_cast<size_t>(b));
  }
  // Latches are kept by instance id, so two handles open on one device share its presses.
  const ButtonBits latched = latches_->takeJoystick(SDL_JoystickInstanceID(j));
  // A button reads as down if it is held now or was pressed briefly. Buttons past the device's
  // count stay as initialised.
  for (int b = 0; b < buttons; ++b) {
    const bool pressed = down.test(static_cast<size_t>(b)) || latched.test(static_cast<size_t>(b));
    state.buttons[static_cast<size_t>(b)] = pressed ? 0x80 : 0;
  }
  return true;
}

}  // namespace vx::sdl
