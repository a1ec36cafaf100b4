// orrin-dungeoncheck <stamp> <data folder>: mounts the "dungeon.spk" of the
// data folder as the game's base archive and checks its dungeon data
// (CheckDungeonContent); writes the stamp when nothing was found, otherwise
// prints each problem and exits with status 1. The other archives are left
// unmounted: the build may still be writing them.
#include <cstdio>
#include <string>
#include <vector>

#include "contentcheck.h"
#include "game/dictionaries/dungeoncontentcheck.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-dungeoncheck <stamp> <data folder>\n");
    return 2;
  }
  if (!orrin::tools::MountOnlyArchive(argv[2], FileGroup::Dungeon)) return 1;
  std::vector<std::string> problems;
  const bool ok = CheckDungeonContent(problems);
  return orrin::tools::FinishContentCheck(ok, problems, "dungeon.spk: ", argv[1], "dungeon data checked");
}
