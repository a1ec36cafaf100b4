/*
 * Collects each line in its object's own stream and hands it over in the destructor, so only the
 * final write needs the shared lock. The prefix goes in at construction, the caller's text
 * follows, and the threshold is checked at destruction. The settings are shared by all lines:
 * threshold, output mode and fatal hook are atomics, while the file name is guarded by the lock
 * that also orders the output. LastErrorLogging adds its text in its own destructor, which runs
 * before the base destructor writes the line.
 */
#include "vx/system/logging.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <iomanip>
#include <mutex>
#include <vector>

#include "vx/platform/os.h"
#include "vx/system/datetime.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

struct LogSettings {
  bool showProcessId = false;
  bool showThreadId = false;
  bool showDateTime = true;
  bool showMillisecondCounter = false;
  std::atomic<int> threshold{0};
  // The bit of value 2 sends lines to standard error and any other bit to the log file: 2 is the
  // console alone, 1 the file alone, 3 both.
  std::atomic<int> outputMode{2};
  std::mutex lock;  // orders the output of whole lines
  WString logFileName = u"__temp.log";
  std::atomic<Logging::FatalHook> fatalHook{nullptr};
};

LogSettings& settings() {
  static LogSettings* s = new LogSettings();  // never destroyed: lines may come during exit
  return *s;
}

const char* levelName(int level) {
  switch (level) {
    case LogDebug: return "DEBUG";
    case LogInfo: return "INFO";
    case LogWarning: return "WARNING";
    case LogError: return "ERROR";
    case LogFatal: return "FATAL";
    default: return "UNKNOWN";
  }
}

std::string_view baseName(std::string_view path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

Logging::Logging(std::string_view sourcePath, int line, int level) : level_(level) {
  writePrefix(sourcePath, line);
}

Logging::Logging(WStringView sourcePath, int line, int level) : level_(level) {
  writePrefix(wideToUtf8(sourcePath), line);
}

void Logging::writePrefix(std::string_view sourcePath, int line) {
  LogSettings& s = settings();
  stream_ << '[';
  if (s.showProcessId) stream_ << os::currentProcessId() << ':';
  // Hex would stick to the stream, so it is switched back before the line number and the caller's
  // own numbers.
  if (s.showThreadId) stream_ << std::hex << os::currentThreadId() << std::dec << ':';
  if (s.showDateTime) {
    const DateTime t = DateTime::now();
    // setw holds for one insertion only and is repeated for each number, so month 3 reads 03. The
    // fill character persists and is put back to a space for the caller's text.
    stream_ << std::setfill('0') << std::setw(4) << t.getYear() << '/' << std::setw(2) << t.getMonth() << '/'
            << std::setw(2) << t.getDay() << '(' << std::setw(2) << t.getHour() << ':' << std::setw(2)
            << t.getMinute() << ':' << std::setw(2) << t.getSecond() << "):" << std::setfill(' ');
  }
  if (s.showMillisecondCounter) stream_ << os::monotonicNanoseconds() / 1000000 << ':';
  stream_ << levelName(level_) << ':' << baseName(sourcePath) << '(' << line << ")] ";
}

Logging& Logging::operator<<(WStringView s) {
  stream_ << wideToUtf8(s);
  return *this;
}

Logging::~Logging() {
  LogSettings& s = settings();
  // Leaving here also skips the fatal hook, so a threshold above LogFatal would silence that too.
  if (level_ < s.threshold.load()) return;
  stream_ << '\n';
  const std::string text = stream_.str();
  const int mode = s.outputMode.load();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (mode & 2) os::writeStderr(text);
    if (mode & ~2) os::appendToFile(os::toNativePath(s.logFileName), text);
  }
  // Outside the guard's scope, so that a hook can log lines of its own: the mutex is not
  // recursive, and a second lock by this thread would hang.
  if (level_ == LogFatal) {
    if (FatalHook hook = s.fatalHook.load()) {
      hook(text);
    } else if (os::isDebuggerAttached()) {
      os::debugBreak();
    }
  }
}

void Logging::setThreshold(int level) { settings().threshold = level; }
int Logging::getThreshold() { return settings().threshold; }
void Logging::enableLogFile() { settings().outputMode = 3; }
void Logging::setOutputMode(int mode) { settings().outputMode = mode; }
int Logging::getOutputMode() { return settings().outputMode; }

WString Logging::getLogFileName() {
  // The name is copied while the lock is held, since another thread may be replacing it.
  std::lock_guard<std::mutex> guard(settings().lock);
  return settings().logFileName;
}

void Logging::setLogFileName(WStringView name) {
  std::lock_guard<std::mutex> guard(settings().lock);
  settings().logFileName = WString(name);
}

void Logging::setFatalHook(FatalHook hook) { settings().fatalHook = hook; }
Logging::FatalHook Logging::getFatalHook() { return settings().fatalHook.load(); }

LastErrorLogging::LastErrorLogging(std::string_view sourcePath, int line, int level)
    : LastErrorLogging(os::lastErrorCode(), sourcePath, line, level) {}

LastErrorLogging::LastErrorLogging(int error, std::string_view sourcePath, int line, int level)
    : Logging(sourcePath, line, level), error_(error) {}

LastErrorLogging::~LastErrorLogging() {
  const std::string text = os::errorText(error_);
  if (!text.empty()) stream() << ": " << text;
}

void debugPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // This pass only measures, and it uses up the copy; args stays untouched for the pass that
  // writes the text.
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n > 0) {
    // The extra byte is for the terminating zero, which is not sent on.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    os::writeStderr(std::string_view(buf.data(), static_cast<size_t>(n)));
  }
  va_end(args);
}

}  // namespace vx
