#pragma once
// The framework's window procedure: turns window messages into events,
// offers them at once to the event handlers with the message's window, and
// feeds keys and characters to the text-input editor. It keeps no state of
// its own and runs on the main thread; a handler that causes a nested message
// (for example by placing the window) re-enters it, and the nested call makes
// and posts its own event.
//
// Message → event (with the posting rule: a consumed event answers Handled,
// an unconsumed one Default):
//   WM_CREATE       no event; the text-input editor takes the window     Handled
//   WM_DESTROY      no event; quit is posted                             Handled
//   WM_MOVE         WindowMove(x, y)
//   WM_SIZE         WindowResize(width, height) for SIZE_RESTORED only; other kinds Default
//   WM_ACTIVATE     Activate(low word of wParam is WA_ACTIVE or WA_CLICKACTIVE)
//   WM_CLOSE        Close; unconsumed, the window list is emptied and the window destroyed
//   WM_INPUT        RawKeyDown/RawKeyUp, or RawMouseButtonDown/Up, RawMouseWheel, RawMouseMove
//   WM_KEYDOWN      text-input key hook, then KeyDown(key, Alt bit)
//   WM_SYSKEYDOWN   KeyDown(key, Alt bit), no hook
//   WM_KEYUP, WM_SYSKEYUP  KeyUp(key, Alt bit)
//   WM_CHAR         text-input character hook, then Char(low word of wParam)
//   WM_SYSCOMMAND   PowerSave for the screen saver and monitor power-down (lParam 1 or 2)
//   WM_MOUSEMOVE, WM_[LRM]BUTTON{DOWN,UP}, WM_MOUSEWHEEL  the mouse events
//   WM_DEVICECHANGE DeviceChanged for DBT_DEVNODES_CHANGED
//   WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE  WindowEnterSizeMove, WindowExitSizeMove
//   anything else   Default
#include <memory>

#include "vx/platform/windowhost.h"
#include "vx/platform/windowmessage.h"
#include "vx/system/event.h"

namespace vx {

// What the procedure made of a message: Handled stands for answering 0,
// Default for passing the message on to the system's default handling.
enum class MessageResult { Handled, Default };

// Finds the window of the handle, offers the event to the handlers with it,
// and reports whether one consumed it. An unconsumed Close empties the window
// list. Nothing is delivered (false) when the handle has no window or there is
// no handler list.
bool postEventToWindow(WindowHost& host, NativeWindowHandle handle, std::shared_ptr<Event> event);

MessageResult windowProcedure(WindowHost& host, const WindowMessage& message);

}  // namespace vx
