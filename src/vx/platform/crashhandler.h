#pragma once
// Catching faults and writing the crash report (vx/system/crashreport.h
// formats it). Declared here so that src/vx never includes a system header;
// src/platform/posix/crash.cpp defines them.
//
// Segmentation, bus, illegal-instruction, floating-point, trap and abort
// signals and C++ exceptions nobody catches each write one report. A fault on
// a thread inside runGuarded then returns there; anywhere else the process
// ends with exit code 3 (vx::ExitCrashed). A FATAL log line writes a breakpoint report and the
// program carries on (with a debugger attached it breaks into it instead).
// The handlers are best-effort: they allocate and take locks.
namespace vx::os {

// Installs the handlers for its lifetime: the signal handlers, an alternate
// signal stack for the calling thread (so a stack overflow can be reported),
// the terminate handler and, when no other is set, the FATAL-line hook. The
// previous ones come back when it ends. Scopes nest; the outermost one counts.
// The log file's name is read here, so a report written from a signal handler
// never waits for the log's lock.
class CrashHandlerScope {
 public:
  CrashHandlerScope();
  ~CrashHandlerScope();
  CrashHandlerScope(const CrashHandlerScope&) = delete;
  CrashHandlerScope& operator=(const CrashHandlerScope&) = delete;
};

// Runs body(context) on the calling thread; true when it returned. After a
// fault inside it (reported by the handlers of a CrashHandlerScope) control
// comes back here and the result is false. The abandoned frames are left as
// they were: no destructor of theirs runs.
bool runGuarded(void (*body)(void*), void* context);

template <class F>
bool runGuarded(F& body) {
  return runGuarded([](void* f) { (*static_cast<F*>(f))(); }, &body);
}

// A breakpoint report (code 0x80000003) with the calling thread's own stack.
void writeBreakpointReport();

// Reports written by this process so far (faults and FATAL lines alike).
int crashReportCount();

// Ends the process with `status` unless stopExitWatchdog comes within
// `seconds`, writing `message` (a line with its line break, in static
// storage; null for the usual one) to standard error first. A fault's handler
// gives its report a longer allowance of its own (a report that cannot finish
// ends the process too) and stops it once the report is written. Safe to call
// from a signal handler.
void startExitWatchdog(int seconds, int status, const char* message = nullptr);
void stopExitWatchdog();

// Ends the process with `status` at once: no destructor, exit handler or
// sanitizer check runs. Never returns.
void exitAtOnce(int status);

}  // namespace vx::os
