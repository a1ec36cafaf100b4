#pragma once
// Diagnostic log lines. A line is a short-lived object that collects its text
// and writes it, with a prefix, when destroyed:
//
//   VX_LOG_ERROR << "Failed to open " << path;
//
// Lines go to standard error and, once enabled, are appended to "__temp.log".
// Text is collected as UTF-8; wide strings are converted on insertion.
// Debug lines (traces of the game's own flow) lie below the default
// threshold: they are written only once the threshold is lowered to LogDebug.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "vx/text/wstring.h"

namespace vx {

enum LogLevel : int {
  LogDebug = -1,
  LogInfo = 0,
  LogWarning = 1,
  LogError = 2,
  LogFatal = 3,
};

class Logging {
 public:
  Logging(std::string_view sourcePath, int line, int level);
  Logging(WStringView sourcePath, int line, int level);
  Logging(const Logging&) = delete;
  Logging& operator=(const Logging&) = delete;
  virtual ~Logging();

  Logging& operator<<(const WString& s) { return *this << WStringView(s); }
  Logging& operator<<(WStringView s);
  Logging& operator<<(const char16_t* s) { return *this << WStringView(s ? s : u""); }
  Logging& operator<<(char16_t c) { return *this << WStringView(&c, 1); }
  template <class T>
  Logging& operator<<(const T& v) {
    stream_ << v;
    return *this;
  }

  static void setThreshold(int level);
  static int getThreshold();
  // Turns on the log file as well as standard error (output mode 3).
  static void enableLogFile();
  static void setOutputMode(int mode);
  static int getOutputMode();
  static WString getLogFileName();
  static void setLogFileName(WStringView name);

  // Called after a FATAL line has been written and the lock released, with
  // the line's text. Without a hook the process breaks into an attached
  // debugger and otherwise carries on. The crash reporter installs its own.
  using FatalHook = void (*)(const std::string& line);
  static void setFatalHook(FatalHook hook);
  static FatalHook getFatalHook();

 protected:
  // Appended by a subclass before the line is written.
  std::ostringstream& stream() { return stream_; }

 private:
  void writePrefix(std::string_view sourcePath, int line);

  int level_;
  std::ostringstream stream_;
};

// Appends ": " and the system's text for the error that was current when the
// line was constructed.
class LastErrorLogging : public Logging {
 public:
  LastErrorLogging(std::string_view sourcePath, int line, int level);
  ~LastErrorLogging() override;

 private:
  // The error is taken before the line's prefix is made: reading the clock
  // and the time zone may change it.
  LastErrorLogging(int error, std::string_view sourcePath, int line, int level);

  int error_;
};

// printf-style text to the debugger output (standard error here).
void debugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Kept for callers that switch the character-type locale around console
// output; text is UTF-8 throughout here, so it changes nothing.
class ScopedJapaneseLocale {
 public:
  ScopedJapaneseLocale() = default;
  ScopedJapaneseLocale(const ScopedJapaneseLocale&) = delete;
  ScopedJapaneseLocale& operator=(const ScopedJapaneseLocale&) = delete;
};

}  // namespace vx

#define VX_LOG(level) ::vx::Logging(__FILE__, __LINE__, (level))
#define VX_LOG_DEBUG VX_LOG(::vx::LogDebug)
#define VX_LOG_INFO VX_LOG(::vx::LogInfo)
#define VX_LOG_WARNING VX_LOG(::vx::LogWarning)
#define VX_LOG_ERROR VX_LOG(::vx::LogError)
#define VX_LOG_FATAL VX_LOG(::vx::LogFatal)
#define VX_LOG_LAST_ERROR(level) ::vx::LastErrorLogging(__FILE__, __LINE__, (level))
