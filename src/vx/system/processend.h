#pragma once
// Ending the process at once, for when the exit sequence cannot run or would
// wait for ever: the X display is gone (its connection's threads never come
// back), or a thread on the way out did not stop. What must reach the disk
// still does, the last writes below; then the process ends without running a
// destructor, so nothing joins a thread bound to what was lost.
//
// Last writes are added by their owners (the framework's user preferences,
// the game's save thread) from any thread.
#include <chrono>
#include <functional>

namespace vx {

// The last writes get this long together; the process ends a second later
// whatever they do.
constexpr int LastWriteSeconds = 2;

// Finishes or makes a write that must not be lost, by the deadline at the
// latest (a save being written: waits for it).
using LastWrite = std::function<void(std::chrono::steady_clock::time_point deadline)>;

// Returns a token for removeLastWrite. The owner removes it before what it
// uses goes away.
int addLastWrite(LastWrite write);
void removeLastWrite(int token);

// Runs the last writes, the one added last first, then ends the process with
// `status` (vx::ExitStatus). The failure that leads here is logged by the
// caller. Another thread that calls it meanwhile waits for the first to end
// the process. Never returns.
void endProcessNow(int status);

}  // namespace vx
