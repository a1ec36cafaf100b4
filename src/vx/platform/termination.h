#pragma once
// Termination requests (SIGTERM, SIGINT). While the handlers are installed a
// request does not end the process where it stands: the application's message
// pump takes it and closes the main window as its close button does, so the
// program ends through its normal exit and keeps what that writes. That exit
// is bounded: when the process has not ended `exitSeconds` after the first
// request, it ends with `status` and a line on standard error naming the
// signal. Declared here so that src/vx never includes a system header;
// src/platform/posix/termination.cpp defines them.
#include <string>

namespace vx::os {

// Installing again replaces the bound; a request not yet taken is dropped.
void installTerminationHandlers(int exitSeconds, int status);
// The handlers that were there before come back.
void removeTerminationHandlers();
// The signal of a request not yet taken, which it takes; 0 when there is none.
int takeTerminationRequest();
// "SIGTERM", "SIGINT", else "signal <n>".
std::string signalName(int signal);

}  // namespace vx::os
