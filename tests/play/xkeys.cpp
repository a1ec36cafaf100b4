#include "play/xkeys.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "unit/support/sdl_key_of.h"

namespace {

// An X error while the keyboard's own requests run is recorded, not fatal
// (Xlib's default handler ends the process). The program's own X calls run
// on this thread too, between frames, so the handler is put back after each.
int gXError = 0;
int RecordXError(Display*, XErrorEvent* event) {
  gXError = event->error_code;
  return 0;
}

class ScopedXErrors {
 public:
  explicit ScopedXErrors(Display* display) : display_(display) {
    gXError = 0;
    previous_ = XSetErrorHandler(&RecordXError);
  }
  ~ScopedXErrors() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  ScopedXErrors(const ScopedXErrors&) = delete;
  ScopedXErrors& operator=(const ScopedXErrors&) = delete;

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// The viewable window at or under `window` whose _NET_WM_PID is `pid`; None if none.
Window FindWindowOf(Display* display, Window window, Atom pidAtom, unsigned long pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &value) ==
          Success &&
      value != nullptr) {
    const bool ours = format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(value) == pid;
    XFree(value);
    XWindowAttributes attributes;
    if (ours && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) return window;
  }
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int childCount = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &childCount)) return None;
  Window found = None;
  for (unsigned int i = 0; i < childCount && found == None; ++i) found = FindWindowOf(display, children[i], pidAtom, pid);
  if (children != nullptr) XFree(children);
  return found;
}

// The X keycode SDL reads as the SDL key of `scancode` (the one the platform
// layer turns into the framework key code); 0 when none does.
KeyCode KeyCodeOf(Display* display, SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_UNKNOWN) return 0;
  const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
  // Printable keys share their symbol with X (lower-case letters, digits,
  // punctuation); the others by name ("Left", "Tab", "Return", "Escape").
  const KeySym symbol =
      key >= 0x20 && key < 0x7f ? static_cast<KeySym>(key) : XStringToKeysym(SDL_GetScancodeName(scancode));
  return symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
}

}  // namespace

struct XKeyboard::Connection {
  Display* display = nullptr;
  Window window = None;
  Time time = 1;
};

XKeyboard::XKeyboard() : x_(std::make_unique<Connection>()) {}

XKeyboard::~XKeyboard() {
  if (x_->display != nullptr) XCloseDisplay(x_->display);
}

bool XKeyboard::Attach(std::string& error) {
  if (x_->window != None) return true;
  if (x_->display == nullptr) {
    x_->display = XOpenDisplay(nullptr);
    if (x_->display == nullptr) {
      const char* name = std::getenv("DISPLAY");
      error = std::string("no X display could be opened (DISPLAY \"") + (name ? name : "") + "\")";
      return false;
    }
  }
  Display* display = x_->display;
  ScopedXErrors errors(display);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return false;  // no window has said its process yet
  x_->window = FindWindowOf(display, DefaultRootWindow(display), pidAtom, static_cast<unsigned long>(getpid()));
  if (x_->window == None) return false;
  XSetInputFocus(display, x_->window, RevertToParent, CurrentTime);
  return true;
}

bool XKeyboard::Press(int frameworkCode, bool down, std::string& error) {
  if (x_->window == None && !Attach(error)) {
    if (error.empty()) error = "the program's window is not on the X display";
    return false;
  }
  Display* display = x_->display;
  const SDL_Scancode scancode = orrin::test::SdlScancodeOf(frameworkCode);
  const KeyCode code = KeyCodeOf(display, scancode);
  if (code == 0) {
    error = "no X key gives framework key " + std::to_string(frameworkCode);
    return false;
  }
  XKeyEvent key{};
  key.type = down ? KeyPress : KeyRelease;
  key.display = display;
  key.window = x_->window;
  key.root = DefaultRootWindow(display);
  key.subwindow = None;
  // Apart in time, so that SDL never takes a release and the next press for a key's repeat.
  x_->time += 1000;
  key.time = x_->time;
  key.x = key.y = key.x_root = key.y_root = 1;
  key.keycode = code;
  key.same_screen = True;
  XEvent event{};
  event.xkey = key;
  SDL_PumpEvents();
  const bool changes = (SDL_GetKeyboardState(nullptr)[scancode] != 0) != down;
  Status sent = 0;
  {
    ScopedXErrors errors(display);
    sent = XSendEvent(display, x_->window, True, down ? KeyPressMask : KeyReleaseMask, &event);
  }
  if (sent == 0 || gXError != 0) {
    error = "the X key event could not be sent (X error " + std::to_string(gXError) + ")";
    return false;
  }
  if (!changes) return true;
  // The server may write the event to the program's own connection after it
  // has answered ours: the key is pressed only once SDL has read it, so that
  // it reaches the frame it was pressed for, not a later one on a busy machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    SDL_PumpEvents();
    if ((SDL_GetKeyboardState(nullptr)[scancode] != 0) == down) return true;
    if (std::chrono::steady_clock::now() > deadline) {
      error = std::string("the X key event did not reach the program's window in 5 s (SDL key \"") +
              SDL_GetScancodeName(scancode) + "\" still " + (down ? "up" : "down") + ")";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool XKeyboard::Close(std::string& error) {
  if (x_->window == None && !Attach(error)) {
    if (error.empty()) error = "the program's window is not on the X display";
    return false;
  }
  Display* display = x_->display;
  Status sent = 0;
  {
    ScopedXErrors errors(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = x_->window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    sent = XSendEvent(display, x_->window, False, NoEventMask, &event);
  }
  if (sent == 0 || gXError != 0) {
    error = "the close request could not be sent (X error " + std::to_string(gXError) + ")";
    return false;
  }
  return true;
}
