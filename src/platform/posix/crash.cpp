#include "vx/platform/crashhandler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <exception>
#include <fcntl.h>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <setjmp.h>
#include <string>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include "vx/platform/os.h"
#include "vx/platform/sysinfo.h"
#include "vx/system/crashreport.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx::os {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
constexpr size_t kSignalCount = std::size(kSignals);
// The handler only walks the stack on this one; sanitizer builds need room.
constexpr size_t kAltStackSize = size_t{1} << 20;
// Symbols, text and file are done on a thread of their own with this much
// stack: the faulting thread may be short of it (a signal stack, a small
// thread) and reading debug information takes a lot.
constexpr size_t kReportStackSize = size_t{16} << 20;
// A fault this close to the stack pointer is taken for a stack overflow.
constexpr uint64_t kStackOverflowReach = 64 * 1024;
// Symbol names are cut to this many characters.
constexpr size_t kMaxSymbolName = 255;
constexpr int kCrashExitCode = ExitCrashed;
// A report that has not been written after this long never will be: the
// faulting thread may hold a lock the report needs (the allocator's, say).
// The process ends.
constexpr unsigned kReportWatchdogSeconds = 30;
constexpr std::chrono::seconds kSymbolLockWait{5};

struct Registers {
  uint64_t rip = 0, rbp = 0, rsp = 0, rax = 0, rbx = 0, rcx = 0, err = 0;
};

Registers registersOf(const ucontext_t* uc) {
  Registers r;
#if defined(__x86_64__)
  const greg_t* g = uc->uc_mcontext.gregs;
  r.rip = static_cast<uint64_t>(g[REG_RIP]);
  r.rbp = static_cast<uint64_t>(g[REG_RBP]);
  r.rsp = static_cast<uint64_t>(g[REG_RSP]);
  r.rax = static_cast<uint64_t>(g[REG_RAX]);
  r.rbx = static_cast<uint64_t>(g[REG_RBX]);
  r.rcx = static_cast<uint64_t>(g[REG_RCX]);
  r.err = static_cast<uint64_t>(g[REG_ERR]);
#else
  (void)uc;
#endif
  return r;
}

// The registers as they stand in the report's own code. getcontext returns twice as far as the
// compiler knows, like setjmp, so it runs in a frame of its own: a caller's string kept in a
// register across the call would be taken for clobbered (-Wclobbered, which GCC reports at -O1).
[[gnu::noinline]] Registers currentRegisters() {
  ucontext_t uc;
  ::getcontext(&uc);
  return registersOf(&uc);
}

// ---------------------------------------------------------------------------
// Symbols: libdw over the modules mapped into this process, made on first use
// and reread for every backtrace (libraries may have been loaded since).

class Symbolizer {
 public:
  static Symbolizer& instance() {
    // Never destroyed: a report may be written while static objects go away.
    static Symbolizer* symbolizer = [] {
      auto* s = new Symbolizer();
      std::atexit([] { instance().close(); });
      return s;
    }();
    return *symbolizer;
  }

  // First address exact when it is the faulting instruction; the others are
  // return addresses, looked up one byte earlier so they land in the call.
  Backtrace resolve(const uint64_t* addresses, int count, bool firstIsExact) {
    // The faulting thread may be the one holding the lock (a fault inside a
    // look-up): then the addresses go out unresolved.
    std::unique_lock<std::timed_mutex> lock(mutex_, std::defer_lock);
    Backtrace backtrace;
    backtrace.symbolError = lock.try_lock_for(kSymbolLockWait) ? report() : EDEADLK;
    for (int i = 0; i < count; ++i) {
      BacktraceFrame frame;
      frame.address = addresses[i];
      if (backtrace.symbolError == 0) {
        const uint64_t lookup = (i == 0 && firstIsExact) || frame.address == 0 ? frame.address : frame.address - 1;
        describe(lookup, frame);
      }
      backtrace.frames.push_back(std::move(frame));
    }
    return backtrace;
  }

 private:
  Symbolizer() {
    callbacks_.find_elf = dwfl_linux_proc_find_elf;
    callbacks_.find_debuginfo = dwfl_standard_find_debuginfo;
    callbacks_.section_address = nullptr;
    callbacks_.debuginfo_path = &debuginfoPath_;
  }

  // 0 when the modules of the process are known; otherwise an error code.
  int report() {
    if (dwfl_ == nullptr) {
      errno = 0;
      dwfl_ = dwfl_begin(&callbacks_);
      if (dwfl_ == nullptr) return errno != 0 ? errno : dwfl_errno();
    }
    dwfl_report_begin(dwfl_);
    const int result = dwfl_linux_proc_report(dwfl_, ::getpid());
    dwfl_report_end(dwfl_, nullptr, nullptr);
    if (result > 0) return result;  // an errno value
    if (result < 0) return dwfl_errno() != 0 ? dwfl_errno() : -1;
    return 0;
  }

  void describe(uint64_t lookup, BacktraceFrame& frame) {
    Dwfl_Module* module = dwfl_addrmodule(dwfl_, lookup);
    if (module == nullptr) return;
    GElf_Off offset = 0;
    GElf_Sym symbol{};
    if (const char* name = dwfl_module_addrinfo(module, lookup, &offset, &symbol, nullptr, nullptr, nullptr)) {
      frame.name = demangle(name);
      if (frame.name.size() > kMaxSymbolName) frame.name.resize(kMaxSymbolName);
      frame.displacement = frame.address - (lookup - offset);
    }
    if (Dwfl_Line* line = dwfl_module_getsrc(module, lookup)) {
      int lineNumber = 0;
      const char* file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr);
      if (file != nullptr && lineNumber > 0) {
        frame.file = file;
        frame.line = lineNumber;
      }
    }
  }

  static std::string demangle(const char* name) {
    if (std::strncmp(name, "_Z", 2) != 0) return name;
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && plain != nullptr ? plain : name;
    std::free(plain);
    return result;
  }

  void close() {
    std::lock_guard<std::timed_mutex> lock(mutex_);
    if (dwfl_ != nullptr) dwfl_end(dwfl_);
    dwfl_ = nullptr;
  }

  std::timed_mutex mutex_;  // libdw's handle is not thread-safe
  Dwfl_Callbacks callbacks_{};
  char* debuginfoPath_ = nullptr;
  Dwfl* dwfl_ = nullptr;
};

// Return addresses of a stack, not yet symbolised.
struct RawBacktrace {
  uint64_t addresses[MaxBacktraceFrames];
  int count = 0;
  bool firstIsExact = false;
};

// Walks the interrupted thread's stack from the signal's context.
void walkSignalStack(ucontext_t* uc, RawBacktrace& out) {
  out.count = 0;
  out.firstIsExact = true;
  unw_cursor_t cursor;
  if (unw_init_local2(&cursor, reinterpret_cast<unw_context_t*>(uc), UNW_INIT_SIGNAL_FRAME) != 0) return;
  do {
    unw_word_t ip = 0;
    if (unw_get_reg(&cursor, UNW_REG_IP, &ip) < 0 || ip == 0) break;
    out.addresses[out.count++] = ip;
  } while (out.count < MaxBacktraceFrames && unw_step(&cursor) > 0);
}

// The calling thread's own stack.
__attribute__((noinline)) void walkOwnStack(RawBacktrace& out) {
  void* frames[MaxBacktraceFrames];
  const int count = ::unw_backtrace(frames, MaxBacktraceFrames);
  out.count = count < 0 ? 0 : count;
  out.firstIsExact = false;
  for (int i = 0; i < out.count; ++i) out.addresses[i] = reinterpret_cast<uint64_t>(frames[i]);
}

Backtrace symbolise(const RawBacktrace& raw) {
  return Symbolizer::instance().resolve(raw.addresses, raw.count, raw.firstIsExact);
}

// ---------------------------------------------------------------------------
// One report at a time. A thread that faults while another writes waits for
// it; a fault inside the report itself ends the process.

std::atomic<int> gReportingThread{0};
std::atomic<int> gReportCount{0};

// Ends the process at once. Not a no-return call on purpose: before one of
// those the address sanitizer unpoisons the stack, which allocates, and a
// fault inside the allocator leaves its lock held for ever. noipa keeps the
// compiler from finding out that it never returns (clang has no noipa;
// optnone with noinline does the same there).
#if defined(__clang__)
#define ORRIN_OPAQUE_CALL __attribute__((noinline, optnone))
#else
#define ORRIN_OPAQUE_CALL __attribute__((noipa))
#endif
ORRIN_OPAQUE_CALL void endProcess(int status) {
  for (;;) ::syscall(SYS_exit_group, status);
}

// ---------------------------------------------------------------------------
// Watchdog: an alarm whose handler ends the process.

std::atomic<int> gWatchdogStatus{kCrashExitCode};
constexpr const char* kExitTooLong = "the exit did not finish in time; the process ends here\n";
constexpr const char* kReportTooLong = "the crash report could not be written in time; the process ends here\n";
std::atomic<const char*> gWatchdogMessage{kExitTooLong};

void onWatchdog(int) {
  const char* message = gWatchdogMessage.load();
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, std::strlen(message));
  endProcess(gWatchdogStatus.load());
}

// Async-signal-safe: a termination signal's handler arms it.
void armWatchdog(unsigned seconds, int status, const char* message) {
  gWatchdogMessage.store(message);
  gWatchdogStatus.store(status);
  struct sigaction action{};
  action.sa_handler = onWatchdog;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  ::alarm(seconds);
}
// Set on the thread that finishes a report.
thread_local bool tWritingReport = false;

bool enterReport() {
  if (tWritingReport) return false;
  const int self = static_cast<int>(currentThreadId());
  for (;;) {
    int expected = 0;
    if (gReportingThread.compare_exchange_strong(expected, self)) return true;
    if (expected == self) return false;
    timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
}

void leaveReport() { gReportingThread.store(0); }

void dieInsideReport() {
  writeStderr("fault while writing the crash report\n");
  endProcess(kCrashExitCode);
}

std::string readWholeFile(const std::string& path) {
  std::string data;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return data;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

void writeWholeFile(const std::string& path, const std::string& data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
}

struct PendingReport {
  uint32_t code = 0;
  std::vector<uint64_t> parameters;
  Registers regs;
  RawBacktrace stack;
  std::string logPath;
};

void* finishOnReportThread(void* pending) {
  tWritingReport = true;
  const PendingReport& report = *static_cast<const PendingReport*>(pending);
  CrashInfo info;
  info.logText = readWholeFile(report.logPath);
  info.platformName = getPlatformName();
  info.osVersion = getOsVersionString();
  info.code = report.code;
  info.address = report.regs.rip;
  info.parameters = report.parameters;
  info.rip = report.regs.rip;
  info.rbp = report.regs.rbp;
  info.rax = report.regs.rax;
  info.rbx = report.regs.rbx;
  info.rcx = report.regs.rcx;
  info.backtrace = symbolise(report.stack);
  writeWholeFile(wideToUtf8(crashReportFileName(DateTime::now())), formatCrashReport(info));
  gReportCount.fetch_add(1);
  return nullptr;
}

// Symbolises, formats and writes the report, on a thread with a large stack
// when one can be started.
void writeReport(PendingReport& report) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kReportStackSize);
  pthread_t thread;
  const bool started = ::pthread_create(&thread, &attributes, finishOnReportThread, &report) == 0;
  pthread_attr_destroy(&attributes);
  if (started) {
    ::pthread_join(thread, nullptr);
  } else {
    finishOnReportThread(&report);
    tWritingReport = false;
  }
}

// ---------------------------------------------------------------------------
// Handlers.

struct Guard {
  sigjmp_buf jump;
};
thread_local Guard* tGuard = nullptr;

struct Installed {
  std::mutex mutex;
  int depth = 0;
  struct sigaction previous[kSignalCount];
  stack_t previousAltStack{};
  void* altStack = nullptr;
  std::terminate_handler previousTerminate = nullptr;
  bool ownFatalHook = false;
  std::string logPath;  // read at install time, see CrashHandlerScope
};

Installed& installed() {
  static Installed* state = new Installed();  // handlers may run during exit
  return *state;
}

// Back to the guard of this thread, or the end of the process.
[[noreturn]] void finishReport() {
  Guard* guard = tGuard;
  leaveReport();
  if (guard != nullptr) siglongjmp(guard->jump, 1);
  endProcess(kCrashExitCode);
  __builtin_unreachable();
}

uint32_t faultCode(int signal, const siginfo_t* info, const Registers& regs, std::vector<uint64_t>& parameters) {
  const uint64_t address = reinterpret_cast<uint64_t>(info->si_addr);
  // Page-fault error code bit 1: the access was a write.
  const uint64_t access = (regs.err & 2) != 0 ? 1 : 0;
  switch (signal) {
    case SIGSEGV: {
      parameters = {access, address};
      const bool nearStackPointer = address + kStackOverflowReach >= regs.rsp && address <= regs.rsp + kStackOverflowReach;
      return nearStackPointer ? ExceptionStackOverflow : ExceptionAccessViolation;
    }
    case SIGBUS:
      if (info->si_code == BUS_ADRALN) return ExceptionDatatypeMisalignment;
      parameters = {access, address};
      return ExceptionInPageError;
    case SIGILL:
      return ExceptionIllegalInstruction;
    case SIGFPE:
      switch (info->si_code) {
        case FPE_INTDIV: return ExceptionIntDivideByZero;
        case FPE_INTOVF: return ExceptionIntOverflow;
        case FPE_FLTDIV: return ExceptionFltDivideByZero;
        case FPE_FLTOVF: return ExceptionFltOverflow;
        case FPE_FLTUND: return ExceptionFltUnderflow;
        case FPE_FLTRES: return ExceptionFltInexactResult;
        case FPE_FLTSUB: return ExceptionArrayBoundsExceeded;
        default: return ExceptionFltInvalidOperation;
      }
    case SIGTRAP:
      return info->si_code == TRAP_TRACE ? ExceptionSingleStep : ExceptionBreakpoint;
    default:  // SIGABRT
      return ExceptionCppUnhandled;
  }
}

void onSignal(int signal, siginfo_t* info, void* context) {
  if (!enterReport()) dieInsideReport();
  armWatchdog(kReportWatchdogSeconds, kCrashExitCode, kReportTooLong);
  auto* uc = static_cast<ucontext_t*>(context);
  PendingReport report;
  report.regs = registersOf(uc);
  report.code = faultCode(signal, info, report.regs, report.parameters);
  walkSignalStack(uc, report.stack);
  report.logPath = installed().logPath;
  writeReport(report);
  finishReport();
}

// A C++ exception nobody catches (or std::terminate called directly).
[[noreturn]] void onTerminate() {
  if (!enterReport()) dieInsideReport();
  armWatchdog(kReportWatchdogSeconds, kCrashExitCode, kReportTooLong);
  PendingReport report;
  report.regs = currentRegisters();
  report.code = ExceptionCppUnhandled;
  walkOwnStack(report.stack);
  report.logPath = installed().logPath;
  writeReport(report);
  finishReport();
}

void onFatalLine(const std::string&) {
  if (isDebuggerAttached()) {
    debugBreak();
    return;
  }
  writeBreakpointReport();
}

}  // namespace

CrashHandlerScope::CrashHandlerScope() {
  Installed& state = installed();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.depth++ > 0) return;
  state.logPath = toNativePath(Logging::getLogFileName());
  Symbolizer::instance();

  void* stack = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  state.altStack = stack == MAP_FAILED ? nullptr : stack;
  if (state.altStack != nullptr) {
    stack_t altStack{};
    altStack.ss_sp = state.altStack;
    altStack.ss_size = kAltStackSize;
    if (::sigaltstack(&altStack, &state.previousAltStack) != 0) {
      ::munmap(state.altStack, kAltStackSize);
      state.altStack = nullptr;
    }
  }

  struct sigaction action{};
  action.sa_sigaction = onSignal;
  // SA_NODEFER: a fault inside the handler reaches the recursion check
  // instead of being held back.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &state.previous[i]);

  state.previousTerminate = std::set_terminate(onTerminate);
  state.ownFatalHook = Logging::getFatalHook() == nullptr;
  if (state.ownFatalHook) Logging::setFatalHook(onFatalLine);
}

CrashHandlerScope::~CrashHandlerScope() {
  Installed& state = installed();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (--state.depth > 0) return;
  if (state.ownFatalHook && Logging::getFatalHook() == onFatalLine) Logging::setFatalHook(nullptr);
  state.ownFatalHook = false;
  std::set_terminate(state.previousTerminate);
  for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &state.previous[i], nullptr);
  if (state.altStack != nullptr) {
    if (::sigaltstack(&state.previousAltStack, nullptr) == 0) ::munmap(state.altStack, kAltStackSize);
    state.altStack = nullptr;
  }
}

bool runGuarded(void (*body)(void*), void* context) {
  Guard guard;
  Guard* const previous = tGuard;
  if (sigsetjmp(guard.jump, 1) != 0) {
    tGuard = previous;
    stopExitWatchdog();  // the report is written
    return false;
  }
  tGuard = &guard;
  body(context);
  tGuard = previous;
  return true;
}

int crashReportCount() { return gReportCount.load(); }

void startExitWatchdog(int seconds, int status, const char* message) {
  armWatchdog(static_cast<unsigned>(std::max(seconds, 1)), status, message != nullptr ? message : kExitTooLong);
}

void exitAtOnce(int status) { endProcess(status); }

void stopExitWatchdog() { ::alarm(0); }

void writeBreakpointReport() {
  if (!enterReport()) return;
  PendingReport report;
  report.regs = currentRegisters();
  report.code = ExceptionBreakpoint;
  walkOwnStack(report.stack);
  // Called outside the log's lock, so the current name can be read.
  report.logPath = toNativePath(Logging::getLogFileName());
  writeReport(report);
  leaveReport();
}

}  // namespace vx::os

namespace vx {

Backtrace captureBacktrace() {
  os::RawBacktrace raw;
  os::walkOwnStack(raw);
  return os::symbolise(raw);
}

}  // namespace vx
