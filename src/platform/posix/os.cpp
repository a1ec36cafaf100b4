/*
 * Wraps clocks, ids, errno, small file writes and debugger checks in plain functions, so callers
 * need no system headers. Both wall-clock functions convert through fromTimespec(), and both
 * output functions go through writeAll(), which continues after partial writes and signals. Those
 * output functions put errno back before returning, so logging between a failed call and
 * lastErrorCode() does not hide the error.
 */
#include "vx/platform/os.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "vx/text/encoding.h"

namespace vx::os {

namespace {
LocalTime fromTimespec(const timespec& ts) {
  tm t{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &t);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                   static_cast<int>(ts.tv_nsec / 1000000)};
}

bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) return false;
    p += w;
    left -= static_cast<size_t>(w);
  }
  return true;
}
}  // namespace

LocalTime localTimeNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return fromTimespec(ts);
}

bool fileModifiedLocalTime(const std::string& utf8Path, LocalTime& out) {
  struct stat st{};
  if (::stat(utf8Path.c_str(), &st) != 0) return false;
  out = fromTimespec(st.st_mtim);
  return true;
}

// Only differences between two results mean anything; unlike localTimeNow(), it does not jump when
// the clock is set.
uint64_t monotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

uint32_t currentThreadId() { return static_cast<uint32_t>(::gettid()); }
uint32_t currentProcessId() { return static_cast<uint32_t>(::getpid()); }

void writeStderr(std::string_view text) {
  const int saved = errno;
  writeAll(STDERR_FILENO, text);
  errno = saved;
}

bool appendToFile(const std::string& utf8Path, std::string_view data) {
  const int saved = errno;
  const int fd = ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // errno is restored here too, so the caller learns that opening failed but not why.
  if (fd < 0) {
    errno = saved;
    return false;
  }
  const bool ok = writeAll(fd, data);
  ::close(fd);
  errno = saved;
  return ok;
}

bool removeFile(const std::string& utf8Path) { return ::unlink(utf8Path.c_str()) == 0; }

int lastErrorCode() { return errno; }
void setLastErrorCode(int code) { errno = code; }

std::string errorText(int code) {
  if (code == 0) return {};
  char buf[256];
  // GNU strerror_r returns the text, which may or may not be in buf.
  const char* text = strerror_r(code, buf, sizeof buf);
  std::string s = text ? text : "";
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
  return s;
}

bool isDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) {
      // The number starts after the 10 characters of "TracerPid:", and strtol() skips the tab. It
      // is 0 when no process is tracing this one.
      return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
  }
  return false;
}

void debugBreak() { ::raise(SIGTRAP); }

std::string toNativePath(std::u16string_view path) {
  std::string s = vx::wideToUtf8(path);
  for (char& c : s) {
    // Replacing after the conversion is sound, because UTF-8 never uses the byte of '\' inside a
    // longer character.
    if (c == '\\') c = '/';
  }
  return s;
}

}  // namespace vx::os
