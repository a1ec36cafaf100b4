/*
 * Turns SDL events into the window messages and raw-input records that a Windows-style window
 * procedure expects, appending them to a caller's vector. Translation dispatches on the event
 * type; the key path looks up a key's identity, updates the modifier state, and packs the message
 * parameters from both. Modifier and button state is shared: key and mouse handlers write it, and
 * mouse messages and key-state queries read it, so each handler updates it before building
 * messages. Moves and resizes first pass the echo check, then open or prolong a burst, which a
 * later poll closes by the clock. A window must be forgotten when it is destroyed, because bursts
 * and expected placements hold its raw pointer.
 */
#include "platform/sdl/eventtranslator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/mergedtaps.h"
#include "vx/text/encoding.h"

namespace vx::sdl {

namespace {

constexpr uint16_t E0 = RI_KEY_E0;

// Virtual key, scan code and prefix of every key the system reports, by position.
KeyIdentity fromScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // Indexed by letter, A to Z. The codes follow the physical rows, so they are not in order: A
    // is 0x1E, while Q, the first key of its row, is 0x10.
    static constexpr uint16_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    const int i = scancode - SDL_SCANCODE_A;
    return {static_cast<uint16_t>(VK_A + i), kLetters[i], 0};
  }
  // SDL orders the digit row 1 to 9 and then 0, while the virtual keys start at 0. The 0 key has i
  // = 9, so it gives VK_0 with scan code 0x02 + 9 = 0x0B; the 1 key gives VK_0 + 1 with 0x02.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    const int i = scancode - SDL_SCANCODE_1;  // 1..9, then 0
    return {static_cast<uint16_t>(i == 9 ? VK_0 : VK_0 + 1 + i), static_cast<uint16_t>(0x02 + i), 0};
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    const int i = scancode - SDL_SCANCODE_F1;
    // The scan codes are not contiguous: F1 to F10 run from 0x3B to 0x44, then F11 and F12
    // continue at 0x57 and 0x58.
    return {static_cast<uint16_t>(VK_F1 + i), static_cast<uint16_t>(i < 10 ? 0x3B + i : 0x57 + (i - 10)), 0};
  }
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
    const int i = scancode - SDL_SCANCODE_F13;
    // F13 to F23 take 0x64 to 0x6E; F24 stands apart at 0x76.
    return {static_cast<uint16_t>(VK_F1 + 12 + i), static_cast<uint16_t>(i < 11 ? 0x64 + i : 0x76), 0};
  }
  switch (scancode) {
    case SDL_SCANCODE_RETURN: return {VK_RETURN, 0x1C, 0};
    case SDL_SCANCODE_ESCAPE: return {VK_ESCAPE, 0x01, 0};
    case SDL_SCANCODE_BACKSPACE: return {VK_BACK, 0x0E, 0};
    case SDL_SCANCODE_TAB: return {VK_TAB, 0x0F, 0};
    case SDL_SCANCODE_SPACE: return {VK_SPACE, 0x39, 0};
    case SDL_SCANCODE_MINUS: return {VK_OEM_MINUS, 0x0C, 0};
    case SDL_SCANCODE_EQUALS: return {VK_OEM_PLUS, 0x0D, 0};
    case SDL_SCANCODE_LEFTBRACKET: return {VK_OEM_4, 0x1A, 0};
    case SDL_SCANCODE_RIGHTBRACKET: return {VK_OEM_6, 0x1B, 0};
    case SDL_SCANCODE_BACKSLASH: return {VK_OEM_5, 0x2B, 0};
    // The same identity as the backslash key, so receivers cannot tell the two positions apart.
    case SDL_SCANCODE_NONUSHASH: return {VK_OEM_5, 0x2B, 0};
    case SDL_SCANCODE_SEMICOLON: return {VK_OEM_1, 0x27, 0};
    case SDL_SCANCODE_APOSTROPHE: return {VK_OEM_7, 0x28, 0};
    case SDL_SCANCODE_GRAVE: return {VK_OEM_3, 0x29, 0};
    case SDL_SCANCODE_COMMA: return {VK_OEM_COMMA, 0x33, 0};
    case SDL_SCANCODE_PERIOD: return {VK_OEM_PERIOD, 0x34, 0};
    case SDL_SCANCODE_SLASH: return {VK_OEM_2, 0x35, 0};
    case SDL_SCANCODE_NONUSBACKSLASH: return {VK_OEM_102, 0x56, 0};
    case SDL_SCANCODE_CAPSLOCK: return {VK_CAPITAL, 0x3A, 0};
    case SDL_SCANCODE_PRINTSCREEN: return {VK_SNAPSHOT, 0x37, E0};
    case SDL_SCANCODE_SCROLLLOCK: return {VK_SCROLL, 0x46, 0};
    // The only entry with the E1 prefix. keyParam tests for E0 alone, so Pause does not get the
    // extended-key bit.
    case SDL_SCANCODE_PAUSE: return {VK_PAUSE, 0x1D, RI_KEY_E1};
    case SDL_SCANCODE_INSERT: return {VK_INSERT, 0x52, E0};
    case SDL_SCANCODE_HOME: return {VK_HOME, 0x47, E0};
    case SDL_SCANCODE_PAGEUP: return {VK_PRIOR, 0x49, E0};
    case SDL_SCANCODE_DELETE: return {VK_DELETE, 0x53, E0};
    case SDL_SCANCODE_END: return {VK_END, 0x4F, E0};
    case SDL_SCANCODE_PAGEDOWN: return {VK_NEXT, 0x51, E0};
    case SDL_SCANCODE_RIGHT: return {VK_RIGHT, 0x4D, E0};
    case SDL_SCANCODE_LEFT: return {VK_LEFT, 0x4B, E0};
    case SDL_SCANCODE_DOWN: return {VK_DOWN, 0x50, E0};
    case SDL_SCANCODE_UP: return {VK_UP, 0x48, E0};
    case SDL_SCANCODE_NUMLOCKCLEAR: return {VK_NUMLOCK, 0x45, 0};
    case SDL_SCANCODE_KP_DIVIDE: return {VK_DIVIDE, 0x35, E0};
    case SDL_SCANCODE_KP_MULTIPLY: return {VK_MULTIPLY, 0x37, 0};
    case SDL_SCANCODE_KP_MINUS: return {VK_SUBTRACT, 0x4A, 0};
    case SDL_SCANCODE_KP_PLUS: return {VK_ADD, 0x4E, 0};
    // Shares its virtual key and scan code with the main Return key; only the E0 prefix tells them
    // apart.
    case SDL_SCANCODE_KP_ENTER: return {VK_RETURN, 0x1C, E0};
    // The keypad shares scan codes with the navigation keys above and differs by having no E0
    // prefix: 0x4F is keypad 1 here and End with the prefix.
    case SDL_SCANCODE_KP_1: return {VK_NUMPAD0 + 1, 0x4F, 0};
    case SDL_SCANCODE_KP_2: return {VK_NUMPAD0 + 2, 0x50, 0};
    case SDL_SCANCODE_KP_3: return {VK_NUMPAD0 + 3, 0x51, 0};
    case SDL_SCANCODE_KP_4: return {VK_NUMPAD0 + 4, 0x4B, 0};
    case SDL_SCANCODE_KP_5: return {VK_NUMPAD0 + 5, 0x4C, 0};
    case SDL_SCANCODE_KP_6: return {VK_NUMPAD0 + 6, 0x4D, 0};
    case SDL_SCANCODE_KP_7: return {VK_NUMPAD0 + 7, 0x47, 0};
    case SDL_SCANCODE_KP_8: return {VK_NUMPAD0 + 8, 0x48, 0};
    case SDL_SCANCODE_KP_9: return {VK_NUMPAD0 + 9, 0x49, 0};
    case SDL_SCANCODE_KP_0: return {VK_NUMPAD0, 0x52, 0};
    case SDL_SCANCODE_KP_PERIOD: return {VK_DECIMAL, 0x53, 0};
    case SDL_SCANCODE_APPLICATION: return {VK_APPS, 0x5D, E0};
    case SDL_SCANCODE_HELP: return {VK_HELP, 0, 0};
    case SDL_SCANCODE_CLEAR: return {VK_CLEAR, 0x4C, 0};
    case SDL_SCANCODE_LCTRL: return {VK_CONTROL, 0x1D, 0};
    case SDL_SCANCODE_LSHIFT: return {VK_SHIFT, 0x2A, 0};
    case SDL_SCANCODE_LALT: return {VK_MENU, 0x38, 0};
    case SDL_SCANCODE_LGUI: return {VK_LWIN, 0x5B, E0};
    case SDL_SCANCODE_RCTRL: return {VK_CONTROL, 0x1D, E0};
    case SDL_SCANCODE_RSHIFT: return {VK_SHIFT, 0x36, 0};
    case SDL_SCANCODE_RALT: return {VK_MENU, 0x38, E0};
    case SDL_SCANCODE_RGUI: return {VK_RWIN, 0x5C, E0};
    // An unlisted key gets an all-zero identity. identifyKey may still fill in the virtual key
    // from the layout, and the key's messages are sent either way.
    default: return {};
  }
}

// The layout's letters, digits and punctuation.
uint16_t virtualKeyFromKeycode(SDL_Keycode keycode) {
  // Keycodes for letters are the lower-case characters, whether or not Shift is held, so one range
  // covers them.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<uint16_t>(VK_A + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return static_cast<uint16_t>(VK_0 + (keycode - SDLK_0));
  switch (keycode) {
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    // Zero tells identifyKey that the layout has no say and the virtual key found by position
    // stays.
    default: return 0;
  }
}

// The modifier bit a key itself sets, by position.
uint16_t modifierOfKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
    case SDL_SCANCODE_LALT: return KMOD_LALT;
    case SDL_SCANCODE_RALT: return KMOD_RALT;
    case SDL_SCANCODE_LGUI: return KMOD_LGUI;
    case SDL_SCANCODE_RGUI: return KMOD_RGUI;
    default: return 0;
  }
}

// Packs the key message parameter: repeat count in the low word, scan code in bits 16 to 23, the
// E0 flag in bit 24, then Alt, previous state in bit 30 and release in bit 31. Releasing right Alt
// with no other Alt held gives 0xC1380001: count 1, code 0x38, extended, previously down, now up.
int64_t keyParam(const KeyIdentity& key, bool altDown, bool previouslyDown, bool up) {
  // Built in 64 unsigned bits so that bit 31 is an ordinary value bit; the result of a release
  // stays positive instead of being sign-extended.
  uint64_t value = 1;  // repeat count
  value |= static_cast<uint64_t>(key.makeCode & 0xFF) << 16;
  if ((key.rawFlags & E0) != 0) value |= uint64_t{1} << 24;
  if (altDown) value |= static_cast<uint64_t>(KF_ALTDOWN_BIT);
  if (previouslyDown) value |= uint64_t{1} << 30;
  if (up) value |= uint64_t{1} << 31;
  return static_cast<int64_t>(value);
}

int16_t clampToInt16(long value) {
  return static_cast<int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

SDL_Window* SdlWindowQueries::windowFromId(uint32_t windowId) {
  // Id 0 is answered with null without asking SDL.
  return windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
}

// The callback is optional, and calling an empty std::function would throw, so its absence reads
// as no main window.
SDL_Window* SdlWindowQueries::mainWindow() { return mainWindow_ ? mainWindow_() : nullptr; }

bool SdlWindowQueries::isFullscreen(SDL_Window* window) {
  const uint32_t flags = SDL_GetWindowFlags(window);
  return (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS)) != 0;
}

void SdlWindowQueries::windowSize(SDL_Window* window, int& width, int& height) {
  SDL_GetWindowSize(window, &width, &height);
}

void SdlWindowQueries::drawableSize(SDL_Window* window, int& width, int& height) {
  SDL_GL_GetDrawableSize(window, &width, &height);
}

void SdlWindowQueries::globalMousePosition(int& x, int& y) { SDL_GetGlobalMouseState(&x, &y); }

// Looks the key up by position first, then lets the layout replace only the virtual key. On a
// French layout the key at the US Q position types a, so it gives VK_A but keeps Q's scan code
// 0x10.
KeyIdentity identifyKey(const SDL_Keysym& keysym) {
  KeyIdentity key = fromScancode(keysym.scancode);
  if (const uint16_t fromLayout = virtualKeyFromKeycode(keysym.sym)) key.virtualKey = fromLayout;
  return key;
}

// Falls back to the main window for an id that is zero or no longer known. The result can still be
// null when there is no main window.
SDL_Window* EventTranslator::eventWindow(uint32_t windowId) {
  SDL_Window* window = queries_.windowFromId(windowId);
  return window != nullptr ? window : queries_.mainWindow();
}

// Reads the stored state rather than the event, so callers must update buttons_ before calling
// this.
uint64_t EventTranslator::mouseKeyFlags() const {
  uint64_t flags = 0;
  if ((buttons_ & SDL_BUTTON_LMASK) != 0) flags |= MK_LBUTTON;
  if ((buttons_ & SDL_BUTTON_RMASK) != 0) flags |= MK_RBUTTON;
  if ((buttons_ & SDL_BUTTON_MMASK) != 0) flags |= MK_MBUTTON;
  if ((buttons_ & SDL_BUTTON_X1MASK) != 0) flags |= MK_XBUTTON1;
  if ((buttons_ & SDL_BUTTON_X2MASK) != 0) flags |= MK_XBUTTON2;
  if ((modifiers_ & KMOD_SHIFT) != 0) flags |= MK_SHIFT;
  if ((modifiers_ & KMOD_CTRL) != 0) flags |= MK_CONTROL;
  return flags;
}

int64_t EventTranslator::clientPoint(SDL_Window* window, int x, int y) {
  // Positions come in window coordinates; the client area is measured in pixels.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  if (window != nullptr) {
    queries_.windowSize(window, ww, wh);
    queries_.drawableSize(window, dw, dh);
  }
  // Scales only when all sizes are known and the two differ, which also rules out division by
  // zero. With a window of 800x600 and a drawable of 1600x1200, the point 100,50 becomes 200,100.
  // The product is taken in 64 bits so that it cannot overflow an int.
  if (ww > 0 && wh > 0 && dw > 0 && dh > 0 && (ww != dw || wh != dh)) {
    x = static_cast<int>(static_cast<int64_t>(x) * dw / ww);
    y = static_cast<int>(static_cast<int64_t>(y) * dh / wh);
  }
  return makePointParam(x, y);
}

void EventTranslator::translate(const SDL_Event& event, std::vector<WindowMessage>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      translateKey(event.key, out);
      break;
    case SDL_TEXTINPUT:
      translateText(event.text, out);
      break;
    case SDL_MOUSEMOTION:
      translateMotion(event.motion, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      translateButton(event.button, out);
      break;
    case SDL_MOUSEWHEEL:
      translateWheel(event.wheel, out);
      break;
    case SDL_WINDOWEVENT:
      translateWindow(event.window, out);
      break;
    case SDL_QUIT:
      // With no main window there is nobody to ask, and the quit request produces no message.
      if (SDL_Window* window = queries_.mainWindow()) out.push_back(makeWindowMessage(window, WM_CLOSE));
      break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
      if (SDL_Window* window = queries_.mainWindow()) {
        out.push_back(makeWindowMessage(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED));
      }
      break;
    default:
      break;
  }
}

void EventTranslator::translateKey(const SDL_KeyboardEvent& event, std::vector<WindowMessage>& out) {
  // Works on a copy because a merged tap clears the repeat flag below, and everything after that
  // must see the changed value.
  SDL_KeyboardEvent key = event;
  const auto scancode = static_cast<size_t>(key.keysym.scancode);
  // Guards the two tables. A scancode outside them is still translated, only without press
  // tracking.
  if (scancode < pressedAt_.size()) {
    if (key.type != SDL_KEYDOWN) {
      pressed_.reset(scancode);
    } else {
      // All three conditions count: SDL calls it a repeat, the press was recorded here, and the
      // time since that press marks it as a separate tap. A repeat for a key with no recorded
      // press goes through as an ordinary repeat.
      if (key.repeat != 0 && pressed_.test(scancode) && IsMergedTap(pressedAt_[scancode], key.timestamp)) {
        // A tap SDL merged into a repeat: its release first, then a press.
        SDL_KeyboardEvent release = key;
        // As a key-up, the recursive call takes the branch that clears pressed_, so the recursion
        // goes one level deep and the release messages land in out before those of the press.
        release.type = SDL_KEYUP;
        release.state = SDL_RELEASED;
        release.repeat = 0;
        translateKey(release, out);
        // From here on the event is a fresh press: its time is recorded below and its
        // previous-state bit stays clear.
        key.repeat = 0;
      }
      // Genuine repeats leave the recorded time alone, so pressedAt_ keeps the moment the key went
      // down.
      if (key.repeat == 0) {
        pressedAt_[scancode] = key.timestamp;
        pressed_.set(scancode);
      }
    }
  }
  // The modifier update has to come after the recursive release above, which writes modifiers_
  // too; this way the state left behind is that of the press.
  const bool down = key.type == SDL_KEYDOWN;
  // Zero for ordinary keys. The bit is specific to one side, so releasing left Shift while right
  // Shift is held still leaves Shift down.
  const uint16_t own = modifierOfKey(key.keysym.scancode);
  // The event's modifiers, with the key's own bit as it is after this event.
  modifiers_ = down ? static_cast<uint16_t>(key.keysym.mod | own) : static_cast<uint16_t>(key.keysym.mod & ~own);

  const KeyIdentity identity = identifyKey(key.keysym);
  const bool altDown = (modifiers_ & KMOD_ALT) != 0;
  // The release of Alt itself is a system key too, without the Alt bit.
  const bool system = altDown || identity.virtualKey == VK_F10 || (own & KMOD_ALT) != 0;
  // F10 pressed alone is therefore a system key whose parameter has no Alt bit.
  const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);

  SDL_Window* window = eventWindow(key.windowID);

  RawKeyboard raw;
  raw.makeCode = identity.makeCode;
  // The prefix and the make or break flag share one field, so releasing right Control carries both
  // E0 and break.
  raw.flags = static_cast<uint16_t>(identity.rawFlags | (down ? RI_KEY_MAKE : RI_KEY_BREAK));
  raw.vKey = identity.virtualKey;
  raw.message = message;
  out.push_back(makeRawKeyboardMessage(window, raw));

  // A release always counts as previously down, a press only when it repeats. For the A key of a
  // US layout the parameter is 0x001E0001 on the first press, 0x401E0001 while held and 0xC01E0001
  // on release.
  out.push_back(
      makeWindowMessage(window, message, identity.virtualKey, keyParam(identity, altDown, !down || key.repeat != 0, !down)));

  // Control characters never come as text input; they come from the key, as
  // the system's key translation makes them.
  if (!down || system) return;
  char16_t c = 0;
  // These four keys are matched before Control is considered, so Control+Return still gives 13 and
  // not a control letter.
  switch (identity.virtualKey) {
    case VK_RETURN: c = 13; break;
    case VK_BACK: c = 8; break;
    case VK_TAB: c = 9; break;
    case VK_ESCAPE: c = 27; break;
    default:
      if ((modifiers_ & KMOD_CTRL) != 0 && identity.virtualKey >= VK_A && identity.virtualKey <= VK_Z) {
        c = static_cast<char16_t>(identity.virtualKey - VK_A + 1);
      }
      break;
  }
  // The Alt argument is plainly false because any key with Alt held has returned above.
  // Auto-repeat produces a character for each repeated press.
  if (c != 0) out.push_back(makeWindowMessage(window, WM_CHAR, c, keyParam(identity, false, key.repeat != 0, false)));
}

void EventTranslator::translateText(const SDL_TextInputEvent& text, std::vector<WindowMessage>& out) {
  // With Alt held the system makes menu characters, which the window ignores.
  if ((modifiers_ & KMOD_ALT) != 0) return;
  // The length is bounded by the event's fixed array, so the scan cannot run past it. A character
  // beyond the basic plane becomes two units and thus two messages: U+1F600 arrives as 0xD83D,
  // then 0xDE00.
  const WString units = utf8ToWide(std::string_view(text.text, strnlen(text.text, sizeof(text.text))));
  SDL_Window* window = eventWindow(text.windowID);
  // The parameter is a repeat count of 1 with no scan code, since a text event does not say which
  // key produced it.
  for (char16_t unit : units) out.push_back(makeWindowMessage(window, WM_CHAR, unit, 1));
}

void EventTranslator::translateMotion(const SDL_MouseMotionEvent& motion, std::vector<WindowMessage>& out) {
  // Motion events carry the full button state, which replaces the tracked one. This also restores
  // the buttons after a focus loss has cleared them.
  buttons_ = motion.state;
  SDL_Window* window = eventWindow(motion.windowID);
  RawMouse raw;
  // Relative motion is passed on as SDL gives it; only the absolute position below is scaled to
  // pixels.
  raw.lastX = motion.xrel;
  raw.lastY = motion.yrel;
  out.push_back(makeRawMouseMessage(window, raw));
  out.push_back(makeWindowMessage(window, WM_MOUSEMOVE, mouseKeyFlags(), clientPoint(window, motion.x, motion.y)));
}

void EventTranslator::translateButton(const SDL_MouseButtonEvent& button, std::vector<WindowMessage>& out) {
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  uint16_t rawFlag = 0;
  uint32_t message = 0;
  switch (button.button) {
    case SDL_BUTTON_LEFT:
      rawFlag = down ? RI_MOUSE_LEFT_BUTTON_DOWN : RI_MOUSE_LEFT_BUTTON_UP;
      message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      break;
    case SDL_BUTTON_RIGHT:
      rawFlag = down ? RI_MOUSE_RIGHT_BUTTON_DOWN : RI_MOUSE_RIGHT_BUTTON_UP;
      message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      break;
    case SDL_BUTTON_MIDDLE:
      rawFlag = down ? RI_MOUSE_MIDDLE_BUTTON_DOWN : RI_MOUSE_MIDDLE_BUTTON_UP;
      message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      break;
    case SDL_BUTTON_X1:
      // No window message is set for the two extra buttons, so message stays 0 and only the raw
      // record goes out.
      rawFlag = down ? RI_MOUSE_BUTTON_4_DOWN : RI_MOUSE_BUTTON_4_UP;
      break;
    case SDL_BUTTON_X2:
      rawFlag = down ? RI_MOUSE_BUTTON_5_DOWN : RI_MOUSE_BUTTON_5_UP;
      break;
    default:
      // Leaves before touching buttons_ or out, so an unknown button has no effect at all.
      return;
  }
  const uint32_t mask = SDL_BUTTON(button.button);
  // Must precede mouseKeyFlags: a press then reports its own button as down and a release reports
  // it as up. Releasing left while right is held sends MK_RBUTTON alone.
  buttons_ = down ? (buttons_ | mask) : (buttons_ & ~mask);

  SDL_Window* window = eventWindow(button.windowID);
  RawMouse raw;
  raw.buttonFlags = rawFlag;
  out.push_back(makeRawMouseMessage(window, raw));
  // The extra buttons reach the program through raw input only.
  if (message != 0) {
    out.push_back(makeWindowMessage(window, message, mouseKeyFlags(), clientPoint(window, button.x, button.y)));
  }
}

void EventTranslator::translateWheel(const SDL_MouseWheelEvent& wheel, std::vector<WindowMessage>& out) {
  // The precise value keeps fractions of a notch, so half a notch gives 60 of the usual 120. When
  // it is zero, the whole-notch count is used.
  const float notches = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
  long delta = std::lround(static_cast<double>(notches) * WHEEL_DELTA);
  // SDL marks the direction as flipped when the values are reversed, as with natural scrolling;
  // negating undoes that. It is done on the wide type, before clamping, so the negation cannot
  // overflow 16 bits.
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
  const int16_t wheelDelta = clampToInt16(delta);
  // This also drops vertical movement too small to round to one unit, since 0.004 of a notch is
  // 0.48 and rounds to 0.
  if (wheelDelta == 0) return;  // horizontal scrolling does not reach the program

  SDL_Window* window = eventWindow(wheel.windowID);
  RawMouse raw;
  raw.buttonFlags = RI_MOUSE_WHEEL;
  // The signed delta travels as its 16-bit pattern, so -120 is stored as 0xFF88.
  raw.buttonData = static_cast<uint16_t>(wheelDelta);
  out.push_back(makeRawMouseMessage(window, raw));

  int x = 0, y = 0;
  // Wheel messages carry desktop coordinates, so the point does not go through clientPoint.
  queries_.globalMousePosition(x, y);
  // The cast to 16 unsigned bits comes first; widening a negative delta directly would fill the
  // upper bits with ones. For -120 the result is 0xFF880000 plus the key flags.
  const uint64_t wParam = (static_cast<uint64_t>(static_cast<uint16_t>(wheelDelta)) << 16) | mouseKeyFlags();
  out.push_back(makeWindowMessage(window, WM_MOUSEWHEEL, wParam, makePointParam(x, y)));
}

void EventTranslator::sizeMoveActivity(SDL_Window* window, std::vector<WindowMessage>& out) {
  const int64_t now = clock_.nowNanoseconds();
  auto it = std::find_if(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return b.window == window; });
  // An open burst is only prolonged, and this is checked before full screen, so a burst that began
  // in windowed mode stays alive until poll removes it.
  if (it != bursts_.end()) {
    it->lastNanoseconds = now;
    return;
  }
  // A full-screen window gets no bracket, but the caller still sends its move or size message.
  if (queries_.isFullscreen(window)) return;
  out.push_back(makeWindowMessage(window, WM_ENTERSIZEMOVE));
  bursts_.push_back(Burst{window, now});
}

void EventTranslator::pushSize(SDL_Window* window, std::vector<WindowMessage>& out) {
  int width = 0, height = 0;
  // Asks for the current size in pixels instead of using the event's data, which is in window
  // coordinates and can be smaller on a high-density display.
  queries_.drawableSize(window, width, height);
  out.push_back(makeWindowMessage(window, WM_SIZE, SIZE_RESTORED, makePointParam(width, height)));
}

// Tells whether a geometry event is the result of an announced placement. The values a and b are x
// and y when position is true, otherwise width and height.
bool EventTranslator::isEcho(SDL_Window* window, bool position, int a, int b) {
  const int64_t now = clock_.nowNanoseconds();
  // Removes entries that have timed out or have had both halves matched, before searching. An
  // entry is still valid at exactly its deadline.
  std::erase_if(expected_, [&](const Expected& e) { return now > e.deadline || (!e.position && !e.size); });
  for (Expected& e : expected_) {
    if (e.window != window) continue;
    if (position && e.position && e.x == a && e.y == b) {
      // Each half matches once, so a second event with the same geometry is treated as the user's.
      // The other half goes on waiting, as position and size arrive in separate events.
      e.position = false;
      return true;
    }
    if (!position && e.size && e.width == a && e.height == b) {
      e.size = false;
      return true;
    }
  }
  return false;
}

void EventTranslator::translateWindow(const SDL_WindowEvent& event, std::vector<WindowMessage>& out) {
  SDL_Window* window = queries_.windowFromId(event.windowID);
  // Unlike input events, window events do not fall back to the main window: a late event for a
  // destroyed window must not move, resize or close another one.
  if (window == nullptr) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
      // The echo test must come before sizeMoveActivity, or the program's own placement would open
      // a burst and look like a user's drag.
      if (isEcho(window, true, event.data1, event.data2)) return;
      sizeMoveActivity(window, out);
      out.push_back(makeWindowMessage(window, WM_MOVE, 0, makePointParam(event.data1, event.data2)));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (isEcho(window, false, event.data1, event.data2)) return;
      sizeMoveActivity(window, out);
      pushSize(window, out);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // No maximise box, but a window manager may maximise anyway: the back
      // buffer follows the new size as for any restored size.
      sizeMoveActivity(window, out);
      // These two events are not compared with expected placements, so they always report a size.
      pushSize(window, out);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // Minimising sends a size of zero and opens no burst.
      out.push_back(makeWindowMessage(window, WM_SIZE, SIZE_MINIMIZED, 0));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(makeWindowMessage(window, WM_ACTIVATE, WA_ACTIVE));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys held now are released elsewhere; the key-ups may never come here.
      modifiers_ = 0;
      // Cleared together with the modifiers, so mouse messages sent before the next motion or
      // button event do not claim buttons held from before.
      buttons_ = 0;
      out.push_back(makeWindowMessage(window, WM_ACTIVATE, WA_INACTIVE));
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back(makeWindowMessage(window, WM_CLOSE));
      break;
    default:
      break;
  }
}

void EventTranslator::poll(std::vector<WindowMessage>& out) {
  const int64_t now = clock_.nowNanoseconds();
  // The predicate also emits messages. It runs once for each burst, so every burst that is due is
  // closed and removed in the same pass.
  std::erase_if(bursts_, [&](const Burst& b) {
    // The limit is inclusive: with the last activity at 1000 ms, a poll at 1249 ms keeps the burst
    // and one at 1250 ms ends it.
    if (now - b.lastNanoseconds < SizeMoveQuietNanoseconds) return false;
    // A window that went full screen meanwhile has no windowed geometry to report.
    if (!queries_.isFullscreen(b.window)) out.push_back(makeWindowMessage(b.window, WM_EXITSIZEMOVE));
    // The burst is dropped even when no exit message was sent, so the next windowed move starts
    // with a new enter message.
    return true;
  });
}

void EventTranslator::expectPlacement(SDL_Window* window, int x, int y, int width, int height) {
  // Only the latest placement of a window is remembered. An echo of an earlier one that arrives
  // afterwards matches only if it has the same geometry.
  std::erase_if(expected_, [&](const Expected& e) { return e.window == window; });
  expected_.push_back(
      Expected{window, x, y, width, height, true, true, clock_.nowNanoseconds() + EchoTimeoutNanoseconds});
}

// Without this, poll could query a window that no longer exists, and a new window at the same
// address could inherit the old entries.
void EventTranslator::forgetWindow(SDL_Window* window) {
  std::erase_if(bursts_, [&](const Burst& b) { return b.window == window; });
  std::erase_if(expected_, [&](const Expected& e) { return e.window == window; });
}

bool EventTranslator::isKeyDown(uint16_t virtualKey) {
  // The combined KMOD masks cover both sides, so a generic key reads as down while either side is
  // held. After a focus loss all of them read as up until a later key event sets them again.
  switch (virtualKey) {
    case VK_SHIFT: return (modifiers_ & KMOD_SHIFT) != 0;
    case VK_LSHIFT: return (modifiers_ & KMOD_LSHIFT) != 0;
    case VK_RSHIFT: return (modifiers_ & KMOD_RSHIFT) != 0;
    case VK_CONTROL: return (modifiers_ & KMOD_CTRL) != 0;
    case VK_LCONTROL: return (modifiers_ & KMOD_LCTRL) != 0;
    case VK_RCONTROL: return (modifiers_ & KMOD_RCTRL) != 0;
    case VK_MENU: return (modifiers_ & KMOD_ALT) != 0;
    case VK_LMENU: return (modifiers_ & KMOD_LALT) != 0;
    case VK_RMENU: return (modifiers_ & KMOD_RALT) != 0;
    default: return false;
  }
}

bool SdlInputMethod::setCompositionWindowPosition(NativeWindowHandle, int16_t x, int16_t y) {
  // The caller gives only a point, so the rectangle has the smallest size, one by one, at that
  // position.
  SDL_Rect rect{x, y, 1, 1};
  SDL_SetTextInputRect(&rect);
  // The SDL call reports no result, so there is no failure to pass on.
  return true;
}

}  // namespace vx::sdl
