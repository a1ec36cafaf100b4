#pragma once
// Keeps the log's warnings out of a benchmark's timing: only errors are
// written while it lives, then the threshold is put back.
#include "vx/system/logging.h"

class QuietLog {
 public:
  QuietLog() { vx::Logging::setThreshold(vx::LogError); }
  ~QuietLog() { vx::Logging::setThreshold(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  int previous_ = vx::Logging::getThreshold();
};
