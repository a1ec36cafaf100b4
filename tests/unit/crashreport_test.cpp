/*
 * Checks the text of crash reports in two ways: made-up crash data is formatted and compared with
 * fixed text, and real backtraces are captured from the running test and searched for known
 * functions. The made-up data comes from one sample that tests copy and alter. The real captures
 * depend on helper functions that keep their own stack frames, and on symbols and line information
 * being available for this binary.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "vx/platform/crashhandler.h"
#include "vx/system/crashreport.h"
#include "vx/text/encoding.h"

namespace {

// The three frames cover the three shapes a backtrace entry can take: symbol with source line,
// address without symbol, and symbol without source. Both log lines end in a bare LF, so the
// expected report shows where the CR is added.
vx::CrashInfo sampleCrash() {
  vx::CrashInfo info;
  info.logText = "[2024/01/02(03:04:05):INFO:game.cpp(10)] loading\n[2024/01/02(03:04:06):ERROR:game.cpp(11)] bad\n";
  info.platformName = u"Linux";
  info.osVersion = u"6.1.0";
  info.code = vx::ExceptionAccessViolation;
  info.address = 0x401A2Bu;
  info.parameters = {1, 0xDEADBEEFu};
  info.rip = 0x401A2Bu;
  info.rbp = 0x7FFDC0DEu;
  info.rax = 1;
  info.rbx = 0xABCDEFu;
  info.rcx = 0xFFFFFFFFFFFFFFFFu;
  info.backtrace.frames = {
      {0x401A2Bu, "game::update(int)", 43, "/src/game.cpp", 12},
      {0x402000u, "", 0, "", 0},
      {0x7F0000001000u, "__libc_start_main", 128, "", 0},
  };
  return info;
}

TEST(CrashReport, FormatsTheWholeReportWithCrLfLineEnds) {
  const std::string expected =
      "[2024/01/02(03:04:05):INFO:game.cpp(10)] loading\r\n"
      "[2024/01/02(03:04:06):ERROR:game.cpp(11)] bad\r\n"
      "\r\n"
      "OS Version: Linux 6.1.0\r\n"
      "\r\n"
      "Exception Code = EXCEPTION_ACCESS_VIOLATION\r\n"
      "Exception Address = 0x0000000000401A2B\r\n"
      "\r\n"
      "Exception Infomations:\r\n"
      "  params[0]: 0x0000000000000001\r\n"
      "  params[1]: 0x00000000DEADBEEF\r\n"
      "\r\n"
      "RIP 0x0000000000401A2B RBP 0x000000007FFDC0DE\r\n"
      "RAX 0x0000000000000001 RBX 0x0000000000ABCDEF RCX 0xFFFFFFFFFFFFFFFF\r\n"
      "\r\n"
      "Backtrace:\r\n"
      "  game::update(int) [0x0000000000401A2B+43]\r\n"
      "     (/src/game.cpp:12)\r\n"
      "\r\n"
      "  (No symbol) [0x0000000000402000]\r\n"
      "  __libc_start_main [0x00007F0000001000+128]\r\n";
  EXPECT_EQ(vx::formatCrashReport(sampleCrash()), expected);
}

TEST(CrashReport, LogBlockParametersAndNames) {
  // No log, no parameters, a code outside the table.
  vx::CrashInfo info = sampleCrash();
  info.logText.clear();
  info.parameters.clear();
  info.code = vx::ExceptionCppUnhandled;
  const std::string text = vx::formatCrashReport(info);
  // rfind with position 0 can match only at the start, so a result of 0 means the report begins
  // with this text. With no log, the blank line that would follow it is gone too.
  EXPECT_EQ(text.rfind("OS Version: Linux 6.1.0\r\n\r\nException Code = \r\n", 0), 0u) << text;
  EXPECT_NE(text.find("Exception Infomations:\r\n\r\nRIP "), std::string::npos) << text;

  // Log lines keep their non-ASCII text; lines already ending in CR LF get another CR.
  info.logText = "caf\xC3\xA9\nline two\r\n";
  const std::string withLog = vx::formatCrashReport(info);
  EXPECT_EQ(withLog.rfind("caf\xC3\xA9\r\nline two\r\r\n\r\nOS Version:", 0), 0u) << withLog;

  struct Name {
    uint32_t code;
    const char16_t* name;
  };
  for (const Name& n : {Name{0x80000003u, u"EXCEPTION_BREAKPOINT"}, Name{0xC0000094u, u"EXCEPTION_INT_DIVIDE_BY_ZERO"},
                        Name{0xC00000FDu, u"EXCEPTION_STACK_OVERFLOW"}, Name{0x80000002u, u"EXCEPTION_DATATYPE_MISALIGNMENT"},
                        Name{0xE06D7363u, u""}, Name{0u, u""}}) {
    // A code without a table entry, 0 included, gives an empty name, which is why the report above
    // has nothing after "Exception Code = ".
    EXPECT_EQ(vx::getExceptionName(n.code), vx::WString(n.name)) << std::hex << n.code;
  }
}

TEST(CrashReport, FailedSymbolsGiveTheUnresolvedAddressList) {
  vx::Backtrace backtrace;
  // A nonzero symbol error makes the formatter leave out names, offsets and source lines, even
  // though the first frame has them, and print bare 16-digit addresses.
  backtrace.symbolError = 12;
  backtrace.frames = {{0x401000u, "ignored", 3, "ignored.cpp", 4}, {0x10u, "", 0, "", 0}};
  EXPECT_EQ(vx::formatBacktrace(backtrace),
            u"Error initializing symbols (12).  Dumping unresolved backtrace:\n\t0000000000401000\n\t0000000000000010\n");
}

TEST(CrashReport, FileNameIsTheLocalTimeZeroPadded) {
  // The milliseconds have no place in the name, so two times within the same second give the same
  // file name.
  EXPECT_EQ(vx::crashReportFileName(vx::DateTime(2024, 3, 5, 7, 8, 9, 999)), u"20240305-070809.log");
  EXPECT_EQ(vx::crashReportFileName(vx::DateTime(2031, 12, 31, 23, 59, 59, 0)), u"20311231-235959.log");
}

// Counts lines with exactly two leading spaces. Source lines such as "     (/src/game.cpp:12)" are
// indented further and must not count as frames of their own.
int countFrameLines(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  int frames = 0;
  while (std::getline(lines, line)) {
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') ++frames;
  }
  return frames;
}

// Must not be inlined, since the test looks for this function's name as a frame in the captured
// text.
__attribute__((noinline)) std::string ownBacktraceProbe() {
  std::string text = vx::wideToUtf8(vx::formatBacktrace());
  asm volatile("" ::: "memory");  // keeps the call from becoming a tail call
  return text;
}

TEST(CrashReport, OwnBacktraceNamesTheCallerWithItsSourceLine) {
  const std::string text = ownBacktraceProbe();
  EXPECT_EQ(text.rfind("Backtrace:\n", 0), 0u) << text;
  EXPECT_NE(text.find("ownBacktraceProbe"), std::string::npos) << text;
  EXPECT_NE(text.find("crashreport_test.cpp:"), std::string::npos) << text;
  EXPECT_NE(text.find("CrashReport_OwnBacktraceNamesTheCallerWithItsSourceLine_Test::TestBody()"), std::string::npos)
      << text;
  // The probe and the test body make two frames; the third shows that the walk went on into the
  // code that called the test.
  EXPECT_GE(countFrameLines(text), 3);
}

// Calls itself until depth is 0 and captures there, so a start depth of 70 puts 71 frames of this
// function on the stack.
__attribute__((noinline)) int recurseThenCapture(int depth, vx::Backtrace& out) {
  if (depth == 0) {
    out = vx::captureBacktrace();
    return 0;
  }
  // The volatile value is added after the inner call returns, so the call can't become a jump or a
  // loop and each level keeps its frame.
  volatile int keep = depth;
  const int below = recurseThenCapture(depth - 1, out);
  return below + keep;
}

TEST(CrashReport, DeepStacksAreCutAtSixtyFourFrames) {
  vx::Backtrace backtrace;
  recurseThenCapture(70, backtrace);
  ASSERT_EQ(backtrace.symbolError, 0);
  ASSERT_EQ(backtrace.frames.size(), static_cast<size_t>(vx::MaxBacktraceFrames));
  int recursive = 0;
  for (const vx::BacktraceFrame& frame : backtrace.frames) {
    if (frame.name.find("recurseThenCapture") != std::string::npos) ++recursive;
  }
  // The 71 recursive frames alone exceed the limit of 64. Asking for 60 leaves room for up to four
  // frames of the capture code at the top.
  EXPECT_GE(recursive, 60);
  EXPECT_EQ(countFrameLines(vx::wideToUtf8(vx::formatBacktrace(backtrace))), vx::MaxBacktraceFrames);
}

}  // namespace
