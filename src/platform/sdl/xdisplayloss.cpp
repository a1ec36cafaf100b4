#include "platform/sdl/xdisplayloss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "vx/platform/crashhandler.h"
#include "vx/platform/os.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "vx/system/processend.h"

namespace vx::sdl {

namespace {

XIOErrorHandler gPreviousIoHandler = nullptr;
bool gIoHandlerInstalled = false;
std::atomic<bool> gDisplayLost{false};

// Called by Xlib on whichever thread found the connection broken, maybe with
// the display's lock held: nothing here calls Xlib again. Never returns (Xlib
// would end the process itself if it did).
int onDisplayLost(Display* display) {
  const int error = errno;
  // Every thread that uses the display ends up here; the first one ends the process.
  if (gDisplayLost.exchange(true)) {
    for (;;) ::pause();
  }
  // The FATAL line's crash report and the last writes get a bound of their own.
  os::startExitWatchdog(LastWriteSeconds + 1, ExitCrashed);
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  // errno is what the connection's last call left: a socket error names why,
  // but a read that found the stream ended leaves 0 or a non-blocking poll's
  // EAGAIN, which says nothing of the cause.
  const bool ended = error == 0 || error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
  std::string reason = ended ? "the server ended the connection" : os::errorText(error);
  if (reason.empty()) reason = "error " + std::to_string(error);
  VX_LOG_FATAL << "The X display " << (name != nullptr && name[0] != '\0' ? name : "(unnamed)") << " is lost ("
               << reason << "); the program ends.";
  endProcessNow(ExitCrashed);
  return 0;
}

}  // namespace

void installXDisplayLossHandler() {
  if (gIoHandlerInstalled) return;
  gPreviousIoHandler = XSetIOErrorHandler(onDisplayLost);
  gIoHandlerInstalled = true;
}

void removeXDisplayLossHandler() {
  if (!gIoHandlerInstalled) return;
  XSetIOErrorHandler(gPreviousIoHandler);
  gPreviousIoHandler = nullptr;
  gIoHandlerInstalled = false;
}

}  // namespace vx::sdl
