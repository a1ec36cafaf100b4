#pragma once
// Starts the test-only whole-program run of the sample story scene
// (tests/adventure_run) in a run folder of its own over the sample content,
// and waits for it: its end, and its output (the last line tells what it saw).
//
//   const orrin::test::AdventureRun run = orrin::test::runAdventure(true, 2);   // headless, third answer
//   EXPECT_EQ(run.end.exitCode, 0) << run.output;
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "child_process.h"
#include "files.h"
#include "run_folder.h"
#include "temp_dir.h"

namespace orrin::test {

struct AdventureRun {
  ChildEnd end;
  std::string output;
};

inline AdventureRun runAdventure(bool headless, int answer,
                                 std::chrono::seconds limit = std::chrono::seconds(420)) {
  TempDir dir;
  const std::string runDir = dir.path() + "/run";
  makeProgramRunFolder(runDir);
  // This process's environment, with the settings and saves kept in the folder.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("GTEST_", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("XDG_DATA_HOME=" + dir.path() + "/data");
  std::vector<std::string> args{ORRIN_ADVENTURE_RUN};
  if (headless) args.push_back("headless");
  args.push_back("answer=" + std::to_string(answer));
  AdventureRun run;
  const pid_t pid = startChild(ORRIN_ADVENTURE_RUN, args, env, runDir, runDir + "/output.txt");
  if (pid < 0) {
    run.output = "the run could not be started";
    return run;
  }
  run.end = waitForChild(pid, limit);
  run.output = readText(runDir + "/output.txt");
  return run;
}

}  // namespace orrin::test
