#pragma once
// The game files of the working folder, mounted as the game manager mounts
// them (in low-end mode with the half-size data laid over them), and
// reachable by the framework's id through the game files' archive. Undone on
// destruction.
#include <gtest/gtest.h>

#include <memory>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "vx/archive/archivesystem.h"

namespace orrin::test {

class MountedGameFiles {
 public:
  explicit MountedGameFiles(bool lowSpec = false) {
    addStandardMounts(FileSystem::Instance(), 0, lowSpec);
    EXPECT_TRUE(FileSystem::Instance().createMountFileList());
    EXPECT_TRUE(vx::ArchiveSystem::create());
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
  }
  ~MountedGameFiles() {
    vx::ArchiveSystem::destroy();
    FileSystem::Instance().finalize();
  }
  MountedGameFiles(const MountedGameFiles&) = delete;
  MountedGameFiles& operator=(const MountedGameFiles&) = delete;
};

}  // namespace orrin::test
