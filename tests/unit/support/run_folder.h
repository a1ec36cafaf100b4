#pragma once
// Runs a test of the whole program inside a temporary folder: settings come
// from the working folder and the user's data folder, both under it.
#include <filesystem>
#include <optional>
#include <string>

#include "scoped_env.h"

namespace orrin::test {

class RunFolder {
 public:
  // The working folder becomes root/run (made when missing) and
  // XDG_DATA_HOME root/data.
  void enter(const std::string& root) {
    previousDir_ = std::filesystem::current_path();
    std::filesystem::create_directories(root + "/run");
    std::filesystem::current_path(root + "/run");
    dataHome_.emplace("XDG_DATA_HOME", (root + "/data").c_str());
  }
  // Puts the previous working folder and XDG_DATA_HOME back.
  void restore() {
    std::filesystem::current_path(previousDir_);
    dataHome_.reset();
  }

 private:
  std::filesystem::path previousDir_;
  std::optional<ScopedEnv> dataHome_;
};

}  // namespace orrin::test
