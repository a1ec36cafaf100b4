#pragma once
// The sample content of the run folder, mounted through the file system as
// the game mounts it for language 1, for tests that read its tables and
// scripts. Tests that add their own steps call SetUp first and TearDown last.
#include <gtest/gtest.h>

#include <optional>

#include "game/files/filesystem.h"
#include "run_folder.h"

namespace orrin::test {

class RunFolderContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.emplace();
    addStandardMounts(FileSystem::Instance(), 1, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
  }
  void TearDown() override {
    FileSystem::Instance().finalize();
    runFolder_.reset();
  }

 private:
  std::optional<InRunFolder> runFolder_;
};

}  // namespace orrin::test
