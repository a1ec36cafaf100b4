/*
 * Decodes one window message per call and routes the resulting event to the handler list.
 * windowProcedure picks the case, and most cases go through post, which turns the consumed flag of
 * postEventToWindow into a MessageResult. postEventToWindow resolves the handle to a window, and
 * deliver makes the dispatch and empties the window list after a refused Close. WM_CLOSE calls
 * deliver directly because it must keep hold of the window through destruction. Raw input is
 * unpacked separately: a keyboard packet gives at most one event, while a mouse packet can give
 * several and answers Default.
 */
#include "vx/platform/windowprocedure.h"

#include <array>

#include "vx/input/keycodes.h"
#include "vx/platform/textinput.h"
#include "vx/system/eventhandlermanager.h"

namespace vx {

namespace {

// Dispatches to the handlers with a window already looked up; the closing
// rule of an unconsumed Close applies.
bool deliver(WindowHost& host, const std::shared_ptr<Window>& window, std::shared_ptr<Event> event) {
  // A Close that cannot be offered, for want of a window or a manager, returns false without
  // emptying the window list.
  if (!window || !event) return false;
  EventHandlerManager* manager = EventHandlerManager::get();
  if (manager == nullptr) return false;
  // Read before the dispatch, because the event pointer is moved from there and must not be used
  // afterwards.
  const bool isClose = event->type == EventType::Close;
  if (manager->dispatch(window, std::move(event))) return true;
  if (isClose) host.clearWindows();
  return false;
}

MessageResult post(WindowHost& host, NativeWindowHandle handle, std::shared_ptr<Event> event) {
  return postEventToWindow(host, handle, std::move(event)) ? MessageResult::Handled : MessageResult::Default;
}

// The Alt state comes from the message itself, so it is that of the moment the message was made,
// not of the moment it is handled.
bool altBit(int64_t lParam) { return (lParam & KF_ALTDOWN_BIT) != 0; }
bool shiftFlag(uint64_t wParam) { return (wParam & MK_SHIFT) != 0; }
bool controlFlag(uint64_t wParam) { return (wParam & MK_CONTROL) != 0; }

// Relies on virtualKeyToKeyCode giving the left-hand code for a generic modifier, then swaps in
// the right-hand one where the packet shows it.
MessageResult handleRawKeyboard(WindowHost& host, NativeWindowHandle handle, const RawKeyboard& keyboard) {
  int32_t code = virtualKeyToKeyCode(keyboard.vKey);
  // Right-hand modifiers arrive as the generic virtual keys.
  if (code == KeyLShift && keyboard.makeCode == 0x36) code = KeyRShift;
  // Right Ctrl and right Alt share the make code of their left twins and differ only by the E0
  // prefix; right Shift has a make code of its own, hence the separate test above.
  if ((keyboard.flags & RI_KEY_E0) != 0) {
    if (code == KeyLCtrl) code = KeyRCtrl;
    if (code == KeyLAlt) code = KeyRAlt;
  }
  std::shared_ptr<Event> event;
  switch (keyboard.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      event = std::make_shared<RawKeyDown>(code);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      event = std::make_shared<RawKeyUp>(code);
      break;
    default:
      return MessageResult::Default;
  }
  return post(host, handle, std::move(event));
}

// One row ties a flag of the raw mouse packet to a button code and a direction.
struct RawButtonBit {
  uint16_t bit;
  bool down;
  int32_t button;
};

// Row order is posting order. Each press stands before its release, so a packet carrying both
// flags for the left button posts down 108, then up 108.
constexpr std::array<RawButtonBit, 10> kRawButtonBits{{
    {RI_MOUSE_LEFT_BUTTON_DOWN, true, 108},
    {RI_MOUSE_LEFT_BUTTON_UP, false, 108},
    {RI_MOUSE_RIGHT_BUTTON_DOWN, true, 109},
    {RI_MOUSE_RIGHT_BUTTON_UP, false, 109},
    {RI_MOUSE_MIDDLE_BUTTON_DOWN, true, 110},
    {RI_MOUSE_MIDDLE_BUTTON_UP, false, 110},
    {RI_MOUSE_BUTTON_4_DOWN, true, 111},
    {RI_MOUSE_BUTTON_4_UP, false, 111},
    {RI_MOUSE_BUTTON_5_DOWN, true, 112},
    {RI_MOUSE_BUTTON_5_UP, false, 112},
}};

// Buttons first (in bit order), then the wheel, then the motion; each is
// posted at once and its answer ignored.
MessageResult handleRawMouse(WindowHost& host, NativeWindowHandle handle, const RawMouse& mouse) {
  for (const RawButtonBit& b : kRawButtonBits) {
    // The flags are independent bits, so the loop goes on after a match: one packet may report
    // several buttons.
    if ((mouse.buttonFlags & b.bit) == 0) continue;
    if (b.down) {
      postEventToWindow(host, handle, std::make_shared<RawMouseButtonDown>(b.button));
    } else {
      postEventToWindow(host, handle, std::make_shared<RawMouseButtonUp>(b.button));
    }
  }
  if ((mouse.buttonFlags & RI_MOUSE_WHEEL) != 0) {
    // The wheel amount is a signed value in an unsigned field: 65416 becomes -120, a turn towards
    // the user.
    postEventToWindow(host, handle, std::make_shared<RawMouseWheel>(static_cast<int16_t>(mouse.buttonData)));
  }
  // Only relative packets count as motion; with the absolute flag set, lastX and lastY are a
  // position, not a distance.
  if ((mouse.lastX != 0 || mouse.lastY != 0) && (mouse.flags & MOUSE_MOVE_ABSOLUTE) == 0) {
    postEventToWindow(host, handle, std::make_shared<RawMouseMove>(mouse.lastX, mouse.lastY));
  }
  // Default even if a handler consumed an event, so the system's default handling still sees the
  // packet.
  return MessageResult::Default;
}

MessageResult handleRawInput(WindowHost& host, const WindowMessage& message) {
  // A packet that could not be read is dropped without default handling.
  if (!message.rawInput) return MessageResult::Handled;
  const RawInput& raw = *message.rawInput;
  switch (raw.type) {
    case RIM_TYPEKEYBOARD:
      return handleRawKeyboard(host, message.window, raw.keyboard);
    case RIM_TYPEMOUSE:
      return handleRawMouse(host, message.window, raw.mouse);
    default:
      return MessageResult::Default;
  }
}

bool isPowerSave(const WindowMessage& message) {
  // The system uses the low four bits of a WM_SYSCOMMAND wParam internally, so they are masked off
  // before comparing: 0xF142 becomes 0xF140, which is SC_SCREENSAVE.
  const uint64_t command = message.wParam & ~uint64_t{0xF};
  if (command == SC_SCREENSAVE) return true;
  // An lParam of -1 means the display is being switched on and is therefore not a power save.
  return command == SC_MONITORPOWER && (message.lParam == 1 || message.lParam == 2);
}

// Shared by the button and motion messages, whose parameters have one layout. Coordinates are read
// as signed words, since they can be negative when the mouse is captured outside the client area.
template <typename MouseEvent>
MessageResult postMouse(WindowHost& host, const WindowMessage& message) {
  return post(host, message.window,
              std::make_shared<MouseEvent>(shiftFlag(message.wParam), controlFlag(message.wParam),
                                           signedLowWord(static_cast<uint64_t>(message.lParam)),
                                           signedHighWord(static_cast<uint64_t>(message.lParam))));
}

}  // namespace

bool postEventToWindow(WindowHost& host, NativeWindowHandle handle, std::shared_ptr<Event> event) {
  // A null handle is answered here, so findWindow is not asked about it.
  if (handle == nullptr) return false;
  return deliver(host, host.findWindow(handle), std::move(event));
}

MessageResult windowProcedure(WindowHost& host, const WindowMessage& message) {
  const NativeWindowHandle handle = message.window;
  const uint64_t wParam = message.wParam;
  const uint64_t lParam = static_cast<uint64_t>(message.lParam);

  switch (message.message) {
    case WM_CREATE:
      // The editor is optional; without one the message is still answered as Handled.
      if (TextInput* textInput = getTextInput()) textInput->setWindow(handle);
      return MessageResult::Handled;

    case WM_DESTROY:
      host.postQuit(0);
      return MessageResult::Handled;

    case WM_MOVE:
      return post(host, handle, std::make_shared<WindowMove>(signedLowWord(lParam), signedHighWord(lParam)));

    case WM_SIZE:
      if (wParam != SIZE_RESTORED) return MessageResult::Default;
      return post(host, handle, std::make_shared<WindowResize>(signedLowWord(lParam), signedHighWord(lParam)));

    case WM_ACTIVATE: {
      // The high word of wParam tells whether the window is minimized, so only the low word may be
      // compared with the states.
      const uint16_t state = lowWord(wParam);
      return post(host, handle, std::make_shared<Activate>(state == WA_ACTIVE || state == WA_CLICKACTIVE));
    }

    case WM_CLOSE: {
      // Held until the default handling is done, even when the list lets go.
      const std::shared_ptr<Window> window = handle != nullptr ? host.findWindow(handle) : nullptr;
      // A consumed Close stops here, which lets a handler keep the window open.
      if (deliver(host, window, std::make_shared<Close>())) return MessageResult::Handled;
      host.destroyWindow(handle, window);
      // Runs the WM_DESTROY case directly, which posts the quit; its result is dropped and the
      // close still answers Default.
      windowProcedure(host, makeWindowMessage(handle, WM_DESTROY));
      return MessageResult::Default;
    }

    case WM_INPUT:
      return handleRawInput(host, message);

    case WM_KEYDOWN: {
      TextInput* textInput = getTextInput();
      const uint64_t lowByte = wParam & 0xFF;
      // The editor numbers its keys from 0, so low bytes 8 to 90 become 0 to 82. The hook runs
      // before the event is posted, so the editor gets the key even when a handler consumes
      // KeyDown.
      if (textInput != nullptr && textInput->isActive() && lowByte >= 8 && lowByte <= 90) {
        textInput->handleKey(static_cast<int>(lowByte) - 8);
      }
      return post(host, handle, std::make_shared<KeyDown>(virtualKeyToKeyCode(wParam), altBit(message.lParam)));
    }

    case WM_SYSKEYDOWN:
      return post(host, handle, std::make_shared<KeyDown>(virtualKeyToKeyCode(wParam), altBit(message.lParam)));

    case WM_KEYUP:
    case WM_SYSKEYUP:
      return post(host, handle, std::make_shared<KeyUp>(virtualKeyToKeyCode(wParam), altBit(message.lParam)));

    case WM_CHAR: {
      // One UTF-16 unit per message: a character outside the basic plane arrives as two surrogates
      // in two messages, and so as two Char events.
      const char16_t c = static_cast<char16_t>(lowWord(wParam));
      if (TextInput* textInput = getTextInput()) textInput->inputCharacter(c);
      return post(host, handle, std::make_shared<Char>(c));
    }

    case WM_SYSCOMMAND:
      if (!isPowerSave(message)) return MessageResult::Default;
      // A consumed PowerSave answers Handled, which withholds the default handling and so keeps
      // the screen saver or power-down from starting.
      return post(host, handle, std::make_shared<PowerSave>());

    case WM_MOUSEMOVE:
      return postMouse<MouseMove>(host, message);
    case WM_LBUTTONDOWN:
      return postMouse<MouseLButtonDown>(host, message);
    case WM_LBUTTONUP:
      return postMouse<MouseLButtonUp>(host, message);
    case WM_RBUTTONDOWN:
      return postMouse<MouseRButtonDown>(host, message);
    case WM_RBUTTONUP:
      return postMouse<MouseRButtonUp>(host, message);
    case WM_MBUTTONDOWN:
      return postMouse<MouseMButtonDown>(host, message);
    case WM_MBUTTONUP:
      return postMouse<MouseMButtonUp>(host, message);

    case WM_MOUSEWHEEL:
      // wParam holds the key flags in its low word and the signed wheel amount in its high word.
      // Unlike the other mouse messages, the position is in screen coordinates.
      return post(host, handle,
                  std::make_shared<MouseWheel>(shiftFlag(wParam), controlFlag(wParam), signedHighWord(wParam),
                                               signedLowWord(lParam), signedHighWord(lParam)));

    case WM_DEVICECHANGE:
      if (wParam != DBT_DEVNODES_CHANGED) return MessageResult::Default;
      return post(host, handle, std::make_shared<DeviceChanged>());

    case WM_ENTERSIZEMOVE:
      return post(host, handle, std::make_shared<WindowEnterSizeMove>());

    case WM_EXITSIZEMOVE:
      return post(host, handle, std::make_shared<WindowExitSizeMove>());

    default:
      return MessageResult::Default;
  }
}

}  // namespace vx
