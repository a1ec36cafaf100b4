#pragma once
// Tests that need a working folder of their own: the run folder the build
// lays the sample content into, or a temporary one. No test works in the
// folder it was started from.
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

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

#ifdef ORRIN_RUN_DIR
// A run folder for a whole program started as a child, at `folder` (made):
// the build's settings and metadata copied and its sample data linked, so the
// run's log and crash reports stay apart from the build's run folder.
inline void makeProgramRunFolder(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const char* file : {"appconf.json", "metadata.json"}) {
    std::filesystem::copy_file(std::string(ORRIN_RUN_DIR) + "/" + file, folder + "/" + file);
  }
  std::filesystem::create_directory_symlink(std::string(ORRIN_RUN_DIR) + "/data", folder + "/data");
}
#endif

// The crash reports (YYYYMMDD-hhmmss.log) a run left in its folder.
inline std::vector<std::string> crashReportsIn(const std::string& folder) {
  static const std::regex name(R"(\d{8}-\d{6}\.log)");
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

}  // namespace orrin::test
