// orrin-luacheck <stamp> <file.lua>...: compiles every file through the
// game's script host and writes the stamp when all compile; otherwise prints
// each failure with its file and line and exits with status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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
  }
  if (!ok) return 1;
  std::ofstream stamp(argv[1], std::ios::trunc);
  stamp << argc - 2 << " Lua files compile\n";
  if (!stamp.flush()) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
