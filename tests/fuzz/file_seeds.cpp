// Writes starting inputs for the game-file fuzzers, made by the packer's own
// writers: archive indexes, file lists and text pools.
//
//   fuzz_file_seeds <archive index folder> <file list folder> <text pool folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/files/archivewriter.h"
#include "game/files/textpool.h"

namespace {

// Builds small sample files in memory and writes them out through put, with one success flag
// chained through the steps so that the first failure skips the later writes and becomes exit code
// 1.
bool put(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first makes a failed buffered write count; a failed open, for example after a folder
  // could not be created, also yields false, so ec need not be read.
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzz_file_seeds <index folder> <file list folder> <text pool folder>\n");
    return 2;
  }
  bool ok = true;
  std::string error;
  // Edge shapes: nothing at all, a repeated name, and groups of 2, 0 and 1 names sharing "y".
  const FileListNames lists[] = {
      {{}, {}},
      {{"a", "b", "a"}, {}},
      {{"top"}, {{"x", "y"}, {}, {"y"}}},
  };
  for (size_t i = 0; i < std::size(lists); ++i) {
    std::string list;
    ok = ok && writeFileList(lists[i], list, error);
    ok = ok && put(argv[2], "list" + std::to_string(i), list);
    std::string archive;
    // Needs the list built above, which it embeds: index2 carries the bytes of list2.
    ok = ok && writeArchive({{"a", "alpha"}, {"b", "beta", true}, {"filelist.dat", list}}, 3, archive, error);
    ok = ok && put(argv[1], "index" + std::to_string(i), archive);
  }
  std::string empty;
  ok = ok && writeArchive({}, 3, empty, error) && put(argv[1], "empty", empty);
  ok = ok && put(argv[3], "pool0", TextPoolLib::packTextPool({}));
  // Covers a repeated key and a key without texts.
  ok = ok && put(argv[3], "pool1", TextPoolLib::packTextPool({{"k", {"text {0}", "two"}}, {"bare", {}}, {"k", {"again"}}}));
  if (!ok) std::fprintf(stderr, "fuzz_file_seeds: writing the seeds failed %s\n", error.c_str());
  return ok ? 0 : 1;
}
