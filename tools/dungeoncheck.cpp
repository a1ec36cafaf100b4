// orrin-dungeoncheck <stamp> <data folder>: mounts the "dungeon.spk",
// "actor.spk" and "actor_tp.cat" of the data folder as the game's base
// archives and checks the dungeon data (CheckDungeonContent), then, when it
// is sound, the actors its floors place (CheckFloorActors); writes the stamp
// when nothing was found, otherwise prints each problem and exits with
// status 1. The other archives are left unmounted: the build may still be
// writing them.
#include <cstdio>
#include <string>
#include <vector>

#include "contentcheck.h"
#include "game/actor/actorcontentcheck.h"
#include "game/dungeon/dungeoncontentcheck.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-dungeoncheck <stamp> <data folder>\n");
    return 2;
  }
  if (!orrin::tools::MountOnlyArchives(argv[2], {FileGroup::Dungeon, FileGroup::Actor, FileGroup::ActorTp})) return 1;
  std::vector<std::string> problems;
  const bool ok = CheckDungeonContent(problems) && CheckFloorActors(problems);
  return orrin::tools::FinishContentCheck(ok, problems, "dungeon data: ", argv[1],
                                          "dungeon data and its actors checked");
}
