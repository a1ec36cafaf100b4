// orrin-itemcheck <stamp> <data folder>: mounts the "item_desc.spk" of the
// data folder as the game's base archive and checks its item data
// (CheckItemContent) in a script state prepared as the game's start-up data
// load prepares it; writes the stamp when nothing was found, otherwise prints
// each problem and exits with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "contentcheck.h"
#include "game/app/gamemanager.h"
#include "game/files/filesystem.h"
#include "game/item/itemcontentcheck.h"
#include "game/script/scriptmanager.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-itemcheck <stamp> <data folder>\n");
    return 2;
  }
  if (!orrin::tools::MountOnlyArchives(argv[2], {FileGroup::ItemDesc})) return 1;
  ScriptManager scripts;
  if (!scripts.Initialize()) {
    std::fprintf(stderr, "orrin-itemcheck: no script state\n");
    FileSystem::Instance().finalize();
    return 1;
  }
  scripts.OpenLibraries(ScriptManager::LibTable);
  for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts.GetState());
  std::vector<std::string> problems;
  const bool ok = CheckItemContent(scripts, problems);
  return orrin::tools::FinishContentCheck(ok, problems, "", argv[1], "item data checked");
}
