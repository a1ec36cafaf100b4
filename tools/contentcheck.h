#pragma once
// What the build's content checks share: mounting one archive of the data
// folder as the game's base archive (the others are left unmounted: the build
// may still be writing them) and ending with the problems found or a stamp.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/files/filesystem.h"

namespace orrin::tools {

// Mounts `folder`'s archive of `group` (a FileGroup row); false, said on stderr, when it cannot.
inline bool MountOnlyArchive(std::string folder, uint32_t group) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  FileSystem& files = FileSystem::Instance();
  const std::string absent = folder + "(not mounted)/";
  for (const char* name : kArchiveNames) {
    files.addBaseMount(std::string(name) == kArchiveNames[group] ? folder : absent, name);
  }
  if (!files.createMountFileList()) {
    std::fprintf(stderr, "%s: the archives could not be mounted\n", folder.c_str());
    return false;
  }
  return true;
}

// Unmounts, prints each problem after `prefix`, and writes `stampText` to
// `stampPath` when the check passed. The process's exit status.
inline int FinishContentCheck(bool ok, const std::vector<std::string>& problems, const char* prefix,
                              const char* stampPath, const char* stampText) {
  FileSystem::Instance().finalize();
  for (const std::string& problem : problems) std::fprintf(stderr, "%s%s\n", prefix, problem.c_str());
  if (!ok) return 1;
  std::ofstream stamp(stampPath, std::ios::trunc);
  stamp << stampText << '\n';
  if (!stamp.flush()) {
    std::fprintf(stderr, "%s: cannot be written\n", stampPath);
    return 1;
  }
  return 0;
}

}  // namespace orrin::tools
