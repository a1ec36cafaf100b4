#pragma once
// Tests that need a working folder of their own: the run folder the build
// lays the sample content into, or a temporary one. No test works in the
// folder it was started from.
#include <filesystem>
#include <optional>
#include <string>

#include "build_paths.h"
#include "scoped_env.h"

namespace orrin::test {

// Makes `folder` the working folder while it lives; the previous one comes back after.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

#ifdef ORRIN_RUN_DIR
// The run folder with the sample content, as the game finds it when started there.
class InRunFolder : public WorkingFolder {
 public:
  InRunFolder() : WorkingFolder(ORRIN_RUN_DIR) {}
};
#endif

// Runs a test of the whole program inside a temporary folder: settings come
// from the working folder and the user's data folder, both under it.
class RunFolder {
 public:
  // The working folder becomes root/run (made when missing) and
  // XDG_DATA_HOME root/data.
  void enter(const std::string& root) {
    std::filesystem::create_directories(root + "/run");
    folder_.emplace(root + "/run");
    dataHome_.emplace("XDG_DATA_HOME", (root + "/data").c_str());
  }
  // Puts the previous working folder and XDG_DATA_HOME back.
  void restore() {
    folder_.reset();
    dataHome_.reset();
  }

 private:
  std::optional<WorkingFolder> folder_;
  std::optional<ScopedEnv> dataHome_;
};

}  // namespace orrin::test
