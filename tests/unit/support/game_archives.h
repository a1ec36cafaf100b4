#pragma once
// Game archives for tests: written with the packer's own writers into a
// temporary run folder that becomes the working folder, so the file system
// finds them where the game would. The file system is emptied afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/files/archivewriter.h"
#include "game/files/filesystem.h"
#include "files.h"
#include "run_folder.h"
#include "temp_dir.h"

namespace orrin::test {

// The archive bytes of the members plus, when given, a "filelist.dat".
inline std::string gameArchive(std::vector<ArchiveMember> members, const std::optional<FileListNames>& list = {},
                               bool packList = false) {
  std::string error;
  if (list) {
    std::string listBytes;
    EXPECT_TRUE(writeFileList(*list, listBytes, error)) << error;
    members.push_back({"filelist.dat", listBytes, packList});
  }
  std::string out;
  EXPECT_TRUE(writeArchive(members, 3, out, error)) << error;
  return out;
}

class GameFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { run_.enter(temp_.path()); }
  void TearDown() override {
    FileSystem::Instance().finalize();
    run_.restore();
  }
  // Writes bytes at a path relative to the run folder.
  void put(const std::string& relative, const std::string& bytes) {
    writeTextMakingFolders(std::filesystem::path(temp_.path()) / "run" / relative, bytes);
  }
  // The standard mounts and the file lists.
  bool mount(uint32_t language = 0, bool lowSpec = false) {
    addStandardMounts(FileSystem::Instance(), language, lowSpec);
    return FileSystem::Instance().createMountFileList();
  }

  TempDir temp_;
  RunFolder run_;
};

}  // namespace orrin::test
