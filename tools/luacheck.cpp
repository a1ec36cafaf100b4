// orrin-luacheck <stamp> <file.lua>...: compiles every file through the
// game's script host and checks what it calls in the dungeon's script
// libraries against the published tables (CheckLibraryReferences); writes the
// stamp when all pass, otherwise prints each failure with its file and line
// and exits with status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/dungeon/script/libraryreferences.h"
#include "game/script/scriptcheck.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orrin-luacheck <stamp> <file.lua>...\n");
    return 2;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be opened\n", argv[i]);
      ok = false;
      continue;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!CheckScriptChunk(bytes.data(), bytes.size(), argv[i], error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok = false;
    }
    std::vector<std::string> problems;
    if (!CheckLibraryReferences(bytes.data(), bytes.size(), argv[i], problems)) {
      for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
      ok = false;
    }
  }
  if (!ok) return 1;
  std::ofstream stamp(argv[1], std::ios::trunc);
  stamp << argc - 2 << " Lua files compile and call only published library functions\n";
  if (!stamp.flush()) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
