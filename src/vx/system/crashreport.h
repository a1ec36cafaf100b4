#pragma once
// The crash report: one text file in the working directory, named after the
// local time (YYYYMMDD-hhmmss.log), holding the run's log lines, the system
// version, the fault's code, address and parameters, five registers and a
// symbolised backtrace. The text is built here from plain records; the
// platform layer catches the fault and fills them in.
#include <cstdint>
#include <string>
#include <vector>

#include "vx/system/datetime.h"
#include "vx/text/wstring.h"

namespace vx {

// Fault codes the report names (any other code is written with an empty name).
enum ExceptionCode : uint32_t {
  ExceptionDatatypeMisalignment = 0x80000002u,
  ExceptionBreakpoint = 0x80000003u,
  ExceptionSingleStep = 0x80000004u,
  ExceptionAccessViolation = 0xC0000005u,
  ExceptionInPageError = 0xC0000006u,
  ExceptionIllegalInstruction = 0xC000001Du,
  ExceptionNoncontinuableException = 0xC0000025u,
  ExceptionInvalidDisposition = 0xC0000026u,
  ExceptionArrayBoundsExceeded = 0xC000008Cu,
  ExceptionFltDenormalOperand = 0xC000008Du,
  ExceptionFltDivideByZero = 0xC000008Eu,
  ExceptionFltInexactResult = 0xC000008Fu,
  ExceptionFltInvalidOperation = 0xC0000090u,
  ExceptionFltOverflow = 0xC0000091u,
  ExceptionFltStackCheck = 0xC0000092u,
  ExceptionFltUnderflow = 0xC0000093u,
  ExceptionIntDivideByZero = 0xC0000094u,
  ExceptionIntOverflow = 0xC0000095u,
  ExceptionPrivInstruction = 0xC0000096u,
  ExceptionStackOverflow = 0xC00000FDu,
  // An abort or a C++ exception nobody caught; not in the name table.
  ExceptionCppUnhandled = 0xE06D7363u,
};

constexpr int MaxBacktraceFrames = 64;

struct BacktraceFrame {
  uint64_t address = 0;
  // Demangled symbol name; empty when the address has no symbol.
  std::string name;
  // Distance of the address from the symbol's start.
  uint64_t displacement = 0;
  // Source file and line; line 0 when unknown.
  std::string file;
  int line = 0;
};

struct Backtrace {
  // 0 when symbols could be looked up; otherwise the error code, and the
  // frames carry addresses only.
  int symbolError = 0;
  std::vector<BacktraceFrame> frames;
};

struct CrashInfo {
  // The run's log file as read (UTF-8); empty leaves the block out.
  std::string logText;
  WString platformName;
  WString osVersion;
  uint32_t code = 0;
  uint64_t address = 0;
  std::vector<uint64_t> parameters;
  uint64_t rip = 0, rbp = 0, rax = 0, rbx = 0, rcx = 0;
  Backtrace backtrace;
};

// The fault's name from the fixed table; empty for any other code.
WString getExceptionName(uint32_t code);

// The backtrace block: "Backtrace:" and one entry per frame, or the raw
// address list when symbols failed. Line ends are LF.
WString formatBacktrace(const Backtrace& backtrace);
// The same for the calling thread's own stack.
WString formatBacktrace();

// The calling thread's own stack, up to MaxBacktraceFrames frames, symbolised
// (defined by the platform layer).
Backtrace captureBacktrace();

// The whole report as UTF-8 with CR LF line ends, ready to be written.
std::string formatCrashReport(const CrashInfo& info);

// "YYYYMMDD-hhmmss.log" for the given local time.
WString crashReportFileName(const DateTime& time);

}  // namespace vx
