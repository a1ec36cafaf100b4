#pragma once
// The sample content's archives as the game mounts them, from the run folder
// (ORRIN_RUN_DIR, which the bench target defines): the working folder moves
// there while this lives and is put back after, with the mounts undone.
#include <filesystem>
#include <memory>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "vx/archive/archivesystem.h"

namespace orrin::bench {

struct RunArchives {
  RunArchives() : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(ORRIN_RUN_DIR);
    addStandardMounts(FileSystem::Instance(), 0, true);
    ok = FileSystem::Instance().createMountFileList() && vx::ArchiveSystem::create();
    if (!ok) return;
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
  }
  ~RunArchives() {
    vx::ArchiveSystem::destroy();
    FileSystem::Instance().finalize();
    std::filesystem::current_path(previous);
  }
  RunArchives(const RunArchives&) = delete;
  RunArchives& operator=(const RunArchives&) = delete;

  std::filesystem::path previous;
  bool ok = false;
};

}  // namespace orrin::bench
