#pragma once
// SDL events → window messages for the framework's window procedure. One SDL
// event may become several messages, given in the order the procedure must
// see them (the raw-input record first, then the ordinary message, then a
// synthetic character):
//
//   KEYDOWN        WM_INPUT keyboard; WM_KEYDOWN, or WM_SYSKEYDOWN with Alt held
//                  or for F10; a synthetic WM_CHAR for Return (keypad too) 13,
//                  Backspace 8, Tab 9, Escape 27 and Control+A..Z 1..26
//   KEYUP          WM_INPUT keyboard; WM_KEYUP, or WM_SYSKEYUP as above
//   TEXTINPUT      one WM_CHAR per UTF-16 code unit; none while Alt is held
//   MOUSEMOTION    WM_INPUT mouse (relative motion); WM_MOUSEMOVE
//   MOUSEBUTTON    WM_INPUT mouse (button flags); WM_[LRM]BUTTON{DOWN,UP} (not for X1/X2)
//   MOUSEWHEEL     WM_INPUT mouse (RI_MOUSE_WHEEL); WM_MOUSEWHEEL at the screen position
//   WINDOWEVENT    MOVED → WM_MOVE; SIZE_CHANGED, RESTORED, MAXIMIZED → WM_SIZE
//                  SIZE_RESTORED (drawable size); MINIMIZED → WM_SIZE SIZE_MINIMIZED;
//                  FOCUS_GAINED/LOST → WM_ACTIVATE; CLOSE → WM_CLOSE
//   QUIT           WM_CLOSE to the main window
//   JOYDEVICE ADDED/REMOVED  WM_DEVICECHANGE DBT_DEVNODES_CHANGED to the main window
//                  (a game controller also arrives as a joystick, so the
//                  controller events add nothing)
//
// Moves and resizes the user makes are bracketed by WM_ENTERSIZEMOVE (before
// the first of a burst) and WM_EXITSIZEMOVE (from poll, once the window has
// been quiet for 250 ms), for windowed windows only. The window layer's own
// placements send their move and size messages themselves; it announces them
// with expectPlacement, and SDL's later echo of that geometry is dropped.
//
// Translate and dispatch one event at a time: the key state answers as of
// the last translated event, as the keyboard state does for the message
// being handled.
#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

#include "vx/platform/clock.h"
#include "vx/platform/textinput.h"
#include "vx/platform/windowmessage.h"

namespace vx::sdl {

// What the translator asks of the windows.
class WindowQueries {
 public:
  virtual ~WindowQueries() = default;
  // The window of an SDL window id; null when there is none.
  virtual SDL_Window* windowFromId(uint32_t windowId) = 0;
  // The main window: target of quit requests, device changes, and of input
  // events that name no window. Null when there is none.
  virtual SDL_Window* mainWindow() = 0;
  // Full-screen windows get no size/move brackets.
  virtual bool isFullscreen(SDL_Window* window) = 0;
  // Client size in SDL's window coordinates and in pixels.
  virtual void windowSize(SDL_Window* window, int& width, int& height) = 0;
  virtual void drawableSize(SDL_Window* window, int& width, int& height) = 0;
  // The pointer on the desktop, in screen coordinates.
  virtual void globalMousePosition(int& x, int& y) = 0;
};

// The answers SDL itself gives. The main window comes from the window layer;
// full screen means SDL's full screen or a borderless window (windowed mode
// always has a border).
class SdlWindowQueries final : public WindowQueries {
 public:
  explicit SdlWindowQueries(std::function<SDL_Window*()> mainWindow = {}) : mainWindow_(std::move(mainWindow)) {}

  SDL_Window* windowFromId(uint32_t windowId) override;
  SDL_Window* mainWindow() override;
  bool isFullscreen(SDL_Window* window) override;
  void windowSize(SDL_Window* window, int& width, int& height) override;
  void drawableSize(SDL_Window* window, int& width, int& height) override;
  void globalMousePosition(int& x, int& y) override;

 private:
  std::function<SDL_Window*()> mainWindow_;
};

// How the system would report a key: its virtual key, its scan code (set 1,
// without prefix) and whether that scan code carries the E0 prefix.
struct KeyIdentity {
  uint16_t virtualKey = 0;
  uint16_t makeCode = 0;
  uint16_t rawFlags = 0;  // RI_KEY_E0 or RI_KEY_E1
};

// Letters, digits and punctuation follow the keycode (the layout); any other
// key, and a keycode that is none of those, follows the scancode (US positions).
// Right Shift/Control/Alt give the generic virtual key with scan code 0x36 or
// the E0 prefix, as the system reports them.
KeyIdentity identifyKey(const SDL_Keysym& keysym);

class EventTranslator final : public KeyState {
 public:
  static constexpr int64_t SizeMoveQuietNanoseconds = 250'000'000;
  // An announced placement whose echo has not come by then is forgotten.
  static constexpr int64_t EchoTimeoutNanoseconds = 1'000'000'000;

  EventTranslator(WindowQueries& queries, Clock& clock) : queries_(queries), clock_(clock) {}

  // Appends the messages of one event, in order.
  void translate(const SDL_Event& event, std::vector<WindowMessage>& out);

  // Appends the messages due by time alone: WM_EXITSIZEMOVE for every window
  // quiet for 250 ms since its last user move or resize, unless it is full
  // screen by then. Call once per pump.
  void poll(std::vector<WindowMessage>& out);

  // The window layer moved or sized the window itself (SDL window
  // coordinates) and sent its messages inline; SDL's echo of this position
  // and of this size is dropped.
  void expectPlacement(SDL_Window* window, int x, int y, int width, int height);

  // Drops what is kept about a window that is being destroyed.
  void forgetWindow(SDL_Window* window);

  // Shift, Control and Alt (generic and left/right) as of the last
  // translated event; every other key reads as up.
  bool isKeyDown(uint16_t virtualKey) override;
  uint16_t getModifiers() const { return modifiers_; }

 private:
  struct Burst {
    SDL_Window* window;
    int64_t lastNanoseconds;
  };
  struct Expected {
    SDL_Window* window;
    int x, y, width, height;
    bool position;
    bool size;
    int64_t deadline;
  };

  SDL_Window* eventWindow(uint32_t windowId);
  uint64_t mouseKeyFlags() const;
  void translateKey(const SDL_KeyboardEvent& key, std::vector<WindowMessage>& out);
  void translateText(const SDL_TextInputEvent& text, std::vector<WindowMessage>& out);
  void translateMotion(const SDL_MouseMotionEvent& motion, std::vector<WindowMessage>& out);
  void translateButton(const SDL_MouseButtonEvent& button, std::vector<WindowMessage>& out);
  void translateWheel(const SDL_MouseWheelEvent& wheel, std::vector<WindowMessage>& out);
  void translateWindow(const SDL_WindowEvent& window, std::vector<WindowMessage>& out);
  int64_t clientPoint(SDL_Window* window, int x, int y);
  void sizeMoveActivity(SDL_Window* window, std::vector<WindowMessage>& out);
  void pushSize(SDL_Window* window, std::vector<WindowMessage>& out);
  bool isEcho(SDL_Window* window, bool position, int a, int b);

  WindowQueries& queries_;
  Clock& clock_;
  uint16_t modifiers_ = 0;  // SDL_Keymod
  uint32_t buttons_ = 0;    // SDL_BUTTON masks
  std::vector<Burst> bursts_;
  std::vector<Expected> expected_;
  // The keys pressed through here and not yet let go, and each key's last press (SDL ticks).
  std::bitset<SDL_NUM_SCANCODES> pressed_;
  std::array<uint32_t, SDL_NUM_SCANCODES> pressedAt_{};
};

// The input method's composition window through SDL's text-input rectangle.
class SdlInputMethod final : public InputMethod {
 public:
  bool setCompositionWindowPosition(NativeWindowHandle window, int16_t x, int16_t y) override;
};

}  // namespace vx::sdl
