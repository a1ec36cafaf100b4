#pragma once
// The log lines written while it lives, collected through a log file of its
// own; the log goes back to standard error and "__temp.log" afterwards.
#include <string>

#include "files.h"
#include "temp_dir.h"
#include "vx/system/logging.h"

namespace orrin::test {

class LogCapture {
 public:
  LogCapture() {
    vx::Logging::setLogFileName(dir_.wpath() + u"/capture.log");
    vx::Logging::setOutputMode(1);
  }
  ~LogCapture() {
    vx::Logging::setOutputMode(2);
    vx::Logging::setLogFileName(u"__temp.log");
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const {
    std::error_code ec;
    const std::filesystem::path path = dir_.path() + "/capture.log";
    return std::filesystem::exists(path, ec) ? readText(path) : std::string();
  }
  // How often `needle` occurs in the log.
  int count(const std::string& needle) const {
    const std::string all = text();
    int n = 0;
    for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + needle.size())) ++n;
    return n;
  }

 private:
  TempDir dir_;
};

}  // namespace orrin::test
