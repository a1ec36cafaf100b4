#pragma once
// Environment variables changed for the life of an object, then put back.
#include <cstdlib>
#include <optional>
#include <string>

namespace orrin::test {

class ScopedEnv {
 public:
  // Only remembers the variable's value, for the test to change it at will.
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = std::string(old);
  }
  // Sets the variable to `value`, or unsets it for null.
  ScopedEnv(const char* name, const char* value) : ScopedEnv(name) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace orrin::test
