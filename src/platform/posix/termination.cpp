/*
 * Turns SIGTERM and SIGINT into a request that the program collects with takeTerminationRequest(),
 * while a watchdog limits how long the exit may take. Installing prepares the settings and message
 * texts first and the handlers last, so the handler finds everything ready. Handler and program
 * share the request through atomics.
 */
#include "vx/platform/termination.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <iterator>

#include "vx/platform/crashhandler.h"

namespace vx::os {

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT};
constexpr size_t kTerminationSignalCount = std::size(kTerminationSignals);

struct TerminationHandlers {
  bool active = false;
  struct sigaction previous[kTerminationSignalCount];
  // The watchdog's line per signal, written at install time: the handler
  // only points at it.
  char messages[kTerminationSignalCount][96];
};
TerminationHandlers gTerminationHandlers;

std::atomic<int> gRequest{0};
std::atomic<bool> gExitBounded{false};
std::atomic<int> gExitSeconds{5};
std::atomic<int> gExitStatus{1};

size_t terminationIndex(int signal) {
  for (size_t i = 0; i < kTerminationSignalCount; ++i) {
    if (kTerminationSignals[i] == signal) return i;
  }
  return 0;
}

// Runs in the middle of whatever the signal interrupted, so it formats nothing and leaves errno as
// it found it.
void onTermination(int signal) {
  const int savedErrno = errno;
  int none = 0;
  // Stored only over 0: a SIGINT that follows an untaken SIGTERM does not replace it.
  gRequest.compare_exchange_strong(none, signal);
  // The first request bounds the exit; later ones change nothing.
  if (!gExitBounded.exchange(true)) {
    const char* message = gTerminationHandlers.messages[terminationIndex(signal)];
    startExitWatchdog(gExitSeconds.load(), gExitStatus.load(), message);
  }
  errno = savedErrno;
}

}  // namespace

void installTerminationHandlers(int exitSeconds, int status) {
  gExitSeconds = exitSeconds;
  gExitStatus = status;
  // Installing again also forgets an untaken request and lets the next signal start a watchdog.
  gRequest = 0;
  gExitBounded = false;
  for (size_t i = 0; i < kTerminationSignalCount; ++i) {
    std::snprintf(gTerminationHandlers.messages[i], sizeof gTerminationHandlers.messages[i],
                  "%s: the exit did not finish within %d s; the process ends here\n",
                  signalName(kTerminationSignals[i]).c_str(), exitSeconds);
  }
  struct sigaction action{};
  action.sa_handler = onTermination;
  // Restartable system calls resume after the handler instead of failing with EINTR, so the
  // program has to poll for the request.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kTerminationSignalCount; ++i) {
    // Installed again: the previous ones are still those from before the first time.
    struct sigaction* previous = gTerminationHandlers.active ? nullptr : &gTerminationHandlers.previous[i];
    ::sigaction(kTerminationSignals[i], &action, previous);
  }
  gTerminationHandlers.active = true;
}

void removeTerminationHandlers() {
  if (!gTerminationHandlers.active) return;
  for (size_t i = 0; i < kTerminationSignalCount; ++i) {
    ::sigaction(kTerminationSignals[i], &gTerminationHandlers.previous[i], nullptr);
  }
  gTerminationHandlers.active = false;
}

// Reading and clearing are one step, so a request is handed out once; 0 means none is waiting.
int takeTerminationRequest() { return gRequest.exchange(0); }

std::string signalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "signal " + std::to_string(signal);
  }
}

}  // namespace vx::os
