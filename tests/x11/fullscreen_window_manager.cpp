/*
 * Grants full-screen requests from a thread with its own X connection. The constructor selects the
 * root's messages before the thread starts, and the thread answers a matching request by resizing
 * the window and counting it. The destructor joins the thread before closing the connection, which
 * both use.
 */
#include "x11/fullscreen_window_manager.h"

#include <X11/Xlib.h>

#include <chrono>

namespace orrin::test {

namespace {

constexpr long kAddState = 1;  // _NET_WM_STATE's action: add

}  // namespace

FullscreenWindowManager::FullscreenWindowManager() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  // Client messages sent to the root for its substructure reach this client too.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  // The round trip puts the selection in force before the constructor returns, so a request sent
  // afterwards is not missed.
  XSync(display, False);
  display_ = display;
  thread_ = std::thread([this] { Serve(); });
}

FullscreenWindowManager::~FullscreenWindowManager() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

void FullscreenWindowManager::Serve() {
  auto* display = static_cast<Display*>(display_);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const int screen = DefaultScreen(display);
  while (!stop_) {
    // XNextEvent would block on an empty queue and never see stop_, which would hang the
    // destructor's join.
    if (XPending(display) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.message_type != state) continue;
    const long* data = event.xclient.data.l;
    if (data[0] != kAddState || (static_cast<Atom>(data[1]) != fullscreen && static_cast<Atom>(data[2]) != fullscreen)) {
      continue;
    }
    XMoveResizeWindow(display, event.xclient.window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    // Counted only after the server has processed the resize.
    XSync(display, False);
    ++granted_;
  }
}

}  // namespace orrin::test
