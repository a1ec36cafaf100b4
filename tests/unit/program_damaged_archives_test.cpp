// The whole program, headless, on a copy of the run folder in which one
// archive at a time has its index wiped (every byte between the header and
// the end of the index zeroed): the start must fail with the start-up status
// and a line naming that archive. An archive with no entries has no index to
// wipe, and the start goes on as on the whole folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/files/archiveformat.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "vx/system/framework.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kRunLimit = std::chrono::seconds(120);

bool isArchive(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cat" || ext == ".spk" || ext == ".snd" || ext == ".mov" || ext == ".dat";
}

// Every archive below the run folder's data/, relative to the run folder.
std::vector<fs::path> sampleArchives() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORRIN_RUN_DIR) / "data")) {
    if (entry.is_regular_file() && isArchive(entry.path())) out.push_back(fs::relative(entry.path(), ORRIN_RUN_DIR));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Zeroes the bytes between the header and the end of the index; false when
// the archive has no entries (nothing to wipe).
bool wipeIndex(std::string& bytes) {
  if (bytes.size() < kArchiveHeaderSize) return false;
  const ArchiveHeader header = decodeArchiveHeader(reinterpret_cast<const uint8_t*>(bytes.data()));
  if (header.entryCount == 0) return false;
  const size_t end = std::min<uint64_t>(header.indexSize, bytes.size());
  std::fill(bytes.begin() + kArchiveHeaderSize, bytes.begin() + static_cast<std::ptrdiff_t>(end), '\0');
  return true;
}

class DamagedArchiveRun : public ::testing::Test {
 protected:
  // A run folder whose data/ links to the sample archives, the damaged one
  // (when given) replaced by its bytes.
  std::string makeRunFolder(const fs::path& damaged, const std::string& bytes) {
    const fs::path run = fs::path(dir_.path()) / ("run" + std::to_string(++runs_));
    fs::create_directories(run);
    for (const char* file : {"appconf.json", "metadata.json"}) fs::copy_file(fs::path(ORRIN_RUN_DIR) / file, run / file);
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORRIN_RUN_DIR) / "data")) {
      const fs::path relative = fs::relative(entry.path(), ORRIN_RUN_DIR);
      if (entry.is_directory()) {
        fs::create_directories(run / relative);
      } else if (relative == damaged) {
        orrin::test::writeTextMakingFolders(run / relative, bytes);
      } else {
        fs::create_directories((run / relative).parent_path());
        fs::create_symlink(entry.path(), run / relative);
      }
    }
    return run.string();
  }

  // Runs the program headless for a few frames; its exit and its output.
  orrin::test::ChildEnd runProgram(const std::string& folder, std::string& output) {
    const std::string outputPath = folder + "/output.txt";
    const pid_t pid = orrin::test::startChild(
        ORRIN_PROGRAM, {ORRIN_PROGRAM},
        orrin::test::faultTestEnvironment(
            {"VX_PLATFORM=headless", "VX_HEADLESS_FRAMES=3", "XDG_DATA_HOME=" + dir_.path() + "/home"}),
        folder, outputPath);
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    const orrin::test::ChildEnd end = orrin::test::waitForChild(pid, kRunLimit);
    output = orrin::test::readText(outputPath);
    return end;
  }

  orrin::test::TempDir dir_;
  int runs_ = 0;
};

TEST_F(DamagedArchiveRun, EachArchiveWithItsIndexWipedFailsTheStartAndIsNamed) {
  const std::vector<fs::path> archives = sampleArchives();
  ASSERT_FALSE(archives.empty());

  std::string output;
  const orrin::test::ChildEnd whole = runProgram(makeRunFolder({}, {}), output);
  ASSERT_FALSE(whole.hung);
  ASSERT_EQ(whole.exitCode, vx::ExitClean) << output;

  for (const fs::path& archive : archives) {
    SCOPED_TRACE(archive.string());
    std::string bytes = orrin::test::readText(fs::path(ORRIN_RUN_DIR) / archive);
    const bool wiped = wipeIndex(bytes);
    const orrin::test::ChildEnd end = runProgram(makeRunFolder(archive, bytes), output);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.signal, 0) << output;
    if (!wiped) {
      EXPECT_EQ(end.exitCode, vx::ExitClean) << output;
      continue;
    }
    EXPECT_EQ(end.exitCode, vx::ExitStartFailed) << output;
    EXPECT_NE(output.find("Archive ./" + archive.string() + ": entry 0 ("), std::string::npos) << output;
  }
}

}  // namespace
