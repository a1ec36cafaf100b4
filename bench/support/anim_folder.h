#pragma once
// An "animation.spk" for benchmarks: one Lua effect file listed as every set
// of sub-list 2, packed into a temporary run folder that is mounted as
// start-up mounts it (and unmounted and removed again at the end).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/files/archivewriter.h"
#include "game/files/filesystem.h"

namespace orrin::bench {

struct AnimFolder {
  AnimFolder(const char* effect, int sets) {
    previous = std::filesystem::current_path();
    root = std::filesystem::temp_directory_path() /
           ("orrin-anim-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<ArchiveMember> members{{"effect.lua", effect, false}};
    FileListNames list;
    list.subgroups.resize(3);
    for (int i = 0; i < sets; ++i) list.subgroups[2].push_back("effect.lua");
    std::string listBytes, archive, error;
    if (!writeFileList(list, listBytes, error)) std::abort();
    members.push_back({"filelist.dat", listBytes, false});
    if (!writeArchive(members, 3, archive, error)) std::abort();
    std::filesystem::create_directories(root / "data/default");
    std::ofstream(root / "data/default/animation.spk", std::ios::binary) << archive;
    std::filesystem::current_path(root);
    addStandardMounts(FileSystem::Instance(), 0, false);
    if (!FileSystem::Instance().createMountFileList()) std::abort();
  }
  ~AnimFolder() {
    FileSystem::Instance().finalize();
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  AnimFolder(const AnimFolder&) = delete;
  AnimFolder& operator=(const AnimFolder&) = delete;

  std::filesystem::path previous;
  std::filesystem::path root;
};

}  // namespace orrin::bench
