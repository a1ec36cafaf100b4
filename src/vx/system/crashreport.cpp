#include "vx/system/crashreport.h"

#include <fmt/format.h>

#include "vx/text/encoding.h"

namespace vx {

namespace {

struct NamedCode {
  uint32_t code;
  const char16_t* name;
};

constexpr NamedCode kExceptionNames[] = {
    {ExceptionDatatypeMisalignment, u"EXCEPTION_DATATYPE_MISALIGNMENT"},
    {ExceptionBreakpoint, u"EXCEPTION_BREAKPOINT"},
    {ExceptionSingleStep, u"EXCEPTION_SINGLE_STEP"},
    {ExceptionAccessViolation, u"EXCEPTION_ACCESS_VIOLATION"},
    {ExceptionInPageError, u"EXCEPTION_IN_PAGE_ERROR"},
    {ExceptionIllegalInstruction, u"EXCEPTION_ILLEGAL_INSTRUCTION"},
    {ExceptionNoncontinuableException, u"EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {ExceptionInvalidDisposition, u"EXCEPTION_INVALID_DISPOSITION"},
    {ExceptionArrayBoundsExceeded, u"EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {ExceptionFltDenormalOperand, u"EXCEPTION_FLT_DENORMAL_OPERAND"},
    {ExceptionFltDivideByZero, u"EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {ExceptionFltInexactResult, u"EXCEPTION_FLT_INEXACT_RESULT"},
    {ExceptionFltInvalidOperation, u"EXCEPTION_FLT_INVALID_OPERATION"},
    {ExceptionFltOverflow, u"EXCEPTION_FLT_OVERFLOW"},
    {ExceptionFltStackCheck, u"EXCEPTION_FLT_STACK_CHECK"},
    {ExceptionFltUnderflow, u"EXCEPTION_FLT_UNDERFLOW"},
    {ExceptionIntDivideByZero, u"EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {ExceptionIntOverflow, u"EXCEPTION_INT_OVERFLOW"},
    {ExceptionPrivInstruction, u"EXCEPTION_PRIV_INSTRUCTION"},
    {ExceptionStackOverflow, u"EXCEPTION_STACK_OVERFLOW"},
};

// Addresses, parameters and registers: 16 upper-case hex digits.
std::string hex16(uint64_t value) { return fmt::format("{:016X}", value); }

void append(WString& out, std::string_view ascii) { out += utf8ToWide(ascii); }

}  // namespace

WString getExceptionName(uint32_t code) {
  for (const NamedCode& entry : kExceptionNames) {
    if (entry.code == code) return entry.name;
  }
  return {};
}

WString formatBacktrace(const Backtrace& backtrace) {
  WString out;
  if (backtrace.symbolError != 0) {
    append(out, fmt::format("Error initializing symbols ({}).  Dumping unresolved backtrace:\n", backtrace.symbolError));
    for (const BacktraceFrame& frame : backtrace.frames) append(out, "\t" + hex16(frame.address) + "\n");
    return out;
  }
  append(out, "Backtrace:\n");
  for (const BacktraceFrame& frame : backtrace.frames) {
    if (!frame.name.empty()) {
      out += u"  ";
      out += utf8ToWide(frame.name);
      append(out, fmt::format(" [0x{}+{}]\n", hex16(frame.address), frame.displacement));
    } else {
      append(out, "  (No symbol) [0x" + hex16(frame.address) + "]\n");
    }
    if (frame.line != 0) {
      out += u"     (";
      out += utf8ToWide(frame.file);
      append(out, fmt::format(":{})\n\n", frame.line));
    }
  }
  return out;
}

WString formatBacktrace() { return formatBacktrace(captureBacktrace()); }

std::string formatCrashReport(const CrashInfo& info) {
  WString text;
  if (!info.logText.empty()) {
    text += utf8ToWide(info.logText);
    text += u"\n";
  }
  text += u"OS Version: " + info.platformName + u" " + info.osVersion + u"\n\n";
  text += u"Exception Code = " + getExceptionName(info.code) + u"\n";
  append(text, "Exception Address = 0x" + hex16(info.address) + "\n\n");
  append(text, "Exception Infomations:\n");
  for (size_t i = 0; i < info.parameters.size(); ++i) {
    append(text, fmt::format("  params[{}]: 0x{}\n", i, hex16(info.parameters[i])));
  }
  append(text, "\n");
  append(text, "RIP 0x" + hex16(info.rip) + " RBP 0x" + hex16(info.rbp) + "\n");
  append(text, "RAX 0x" + hex16(info.rax) + " RBX 0x" + hex16(info.rbx) + " RCX 0x" + hex16(info.rcx) + "\n\n");
  text += formatBacktrace(info.backtrace);

  // Every line feed, those of the copied log lines included, becomes CR LF.
  WString crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    if (c == u'\n') crlf += u'\r';
    crlf += c;
  }
  return wideToUtf8(crlf);
}

WString crashReportFileName(const DateTime& time) {
  return utf8ToWide(fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}.log", time.getYear(), time.getMonth(), time.getDay(),
                                time.getHour(), time.getMinute(), time.getSecond()));
}

}  // namespace vx
