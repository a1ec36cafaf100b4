// orrin-itemcheck <stamp> <data folder>: mounts the "item_desc.spk" of the
// data folder as the game's base archive and checks its item data
// (CheckItemContent) in a script state prepared as the game's start-up data
// load prepares it; writes the stamp when nothing was found, otherwise prints
// each problem and exits with status 1.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/app/gamemanager.h"
#include "game/files/filesystem.h"
#include "game/item/itemcontentcheck.h"
#include "game/script/scriptmanager.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-itemcheck <stamp> <data folder>\n");
    return 2;
  }
  std::string folder = argv[2];
  if (folder.empty() || folder.back() != '/') folder += '/';
  FileSystem& files = FileSystem::Instance();
  const std::string absent = folder + "(not mounted)/";
  for (const char* name : kArchiveNames) {
    files.addBaseMount(std::string(name) == kArchiveNames[FileGroup::ItemDesc] ? folder : absent, name);
  }
  if (!files.createMountFileList()) {
    std::fprintf(stderr, "%s: the archives could not be mounted\n", folder.c_str());
    return 1;
  }
  ScriptManager scripts;
  if (!scripts.Initialize()) {
    std::fprintf(stderr, "orrin-itemcheck: no script state\n");
    return 1;
  }
  scripts.OpenLibraries(ScriptManager::LibTable);
  for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(scripts.GetState());
  std::vector<std::string> problems;
  const bool ok = CheckItemContent(scripts, problems);
  files.finalize();
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!ok) return 1;
  std::ofstream stamp(argv[1], std::ios::trunc);
  stamp << "item data checked\n";
  if (!stamp.flush()) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
