#pragma once
// What the build's content checks share: mounting the archives a check reads
// of the data folder as the game's base archives (the others are left
// unmounted: the build may still be writing them) and ending with the
// problems found or a stamp.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/files/filesystem.h"

namespace orrin::tools {

// Mounts `folder`'s archives of `groups` (FileGroup rows); false, said on stderr, when it cannot.
inline bool MountOnlyArchives(std::string folder, std::initializer_list<uint32_t> groups) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  FileSystem& files = FileSystem::Instance();
  const std::string absent = folder + "(not mounted)/";
  for (uint32_t group = 0; group < FileGroup::Count; ++group) {
    const bool wanted = std::find(groups.begin(), groups.end(), group) != groups.end();
    files.addBaseMount(wanted ? folder : absent, kArchiveNames[group]);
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
