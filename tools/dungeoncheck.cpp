// orrin-dungeoncheck <stamp> <data folder>: mounts the "dungeon.spk" of the
// data folder as the game's base archive and checks its dungeon data
// (CheckDungeonContent); writes the stamp when nothing was found, otherwise
// prints each problem and exits with status 1. The other archives are left
// unmounted: the build may still be writing them.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/dictionaries/dungeoncontentcheck.h"
#include "game/files/filesystem.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-dungeoncheck <stamp> <data folder>\n");
    return 2;
  }
  std::string folder = argv[2];
  if (folder.empty() || folder.back() != '/') folder += '/';
  FileSystem& files = FileSystem::Instance();
  const std::string absent = folder + "(not mounted)/";
  for (const char* name : kArchiveNames) {
    files.addBaseMount(std::string(name) == kArchiveNames[FileGroup::Dungeon] ? folder : absent, name);
  }
  if (!files.createMountFileList()) {
    std::fprintf(stderr, "%s: the archives could not be mounted\n", folder.c_str());
    return 1;
  }
  std::vector<std::string> problems;
  const bool ok = CheckDungeonContent(problems);
  files.finalize();
  for (const std::string& problem : problems) std::fprintf(stderr, "dungeon.spk: %s\n", problem.c_str());
  if (!ok) return 1;
  std::ofstream stamp(argv[1], std::ios::trunc);
  stamp << "dungeon data checked\n";
  if (!stamp.flush()) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
