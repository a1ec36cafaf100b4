#pragma once
// An "animation.spk" for benchmarks: one Lua effect file listed as every set
// of sub-list 2, packed into a temporary run folder that is mounted as
// start-up mounts it (and unmounted and removed again at the end).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/files/archivewriter.h"
#include "game/files/filesystem.h"
#include "setup_check.h"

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
    if (!setup.Require(writeFileList(list, listBytes, error), "the animation file list could not be written")) return;
    members.push_back({"filelist.dat", listBytes, false});
    if (!setup.Require(writeArchive(members, 3, archive, error), "the animation archive could not be written")) return;
    std::filesystem::create_directories(root / "data/default");
    std::ofstream(root / "data/default/animation.spk", std::ios::binary) << archive;
    std::filesystem::current_path(root);
    addStandardMounts(FileSystem::Instance(), 0, false);
    setup.Require(FileSystem::Instance().createMountFileList(), "the animation archive did not mount");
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
  SetupCheck setup;  // the benchmark asks setup.Failed(state) first
};

}  // namespace orrin::bench
