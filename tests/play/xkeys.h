#pragma once
// orrin-play --title with a key script and a window: the script's keys reach
// the program as a person's keyboard does under X, as key events to its own
// window (which gets the keyboard focus), read by SDL and translated by the
// platform layer into the game's input.
#include <memory>
#include <string>

class XKeyboard {
 public:
  XKeyboard();
  ~XKeyboard();
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;

  // Finds this process's window on the X display and gives it the keyboard
  // focus; true once it has. False until the window shows, with the reason
  // in `error` when it never can (no display).
  bool Attach(std::string& error);
  // The key of the framework key code pressed or let go on the attached
  // window; false with the reason in `error`.
  bool Press(int frameworkCode, bool down, std::string& error);
  // The window manager's close request (WM_DELETE_WINDOW) to the attached
  // window, as its close button sends; false with the reason in `error`.
  bool Close(std::string& error);

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};
