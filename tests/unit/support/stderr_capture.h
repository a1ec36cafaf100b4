/*
 * Points the standard error descriptor at a temporary file until the first text() call or
 * destruction puts the original back, so output after text() is not captured.
 */
#pragma once
// Captures everything written to standard error while alive.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace orrin::test {

class StderrCapture {
 public:
  StderrCapture() {
    fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    file_ = std::tmpfile();
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() {
    restore();
    if (file_) std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string text() {
    restore();
    std::string out;
    std::rewind(file_);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) out.append(buf, n);
    return out;
  }

 private:
  void restore() {
    if (saved_ >= 0) {
      // Buffered output must reach the temporary file before the descriptor changes back.
      fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      // Marks the descriptor as restored, so the destructor's call after text() does nothing.
      saved_ = -1;
    }
  }
  int saved_ = -1;
  FILE* file_ = nullptr;
};

}  // namespace orrin::test
