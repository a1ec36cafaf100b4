// Builds a text pool file from a text table (see textkeys.h for its rules).
//
//   textpool-build <keys.tsv> <output>
//
// The output is written only when every line passed its checks; the exit
// status is 0 only then.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "textkeys.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: textpool-build <keys.tsv> <output>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream tsv;
  tsv << in.rdbuf();
  if (!in || in.bad()) {
    std::fprintf(stderr, "textpool-build: %s: cannot be read\n", argv[1]);
    return 1;
  }
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  if (!parseTextKeys(tsv.str(), entries, error)) {
    std::fprintf(stderr, "textpool-build: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string bytes = TextPoolLib::packTextPool(entries);
  const std::filesystem::path output = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(output.parent_path(), ec);
  const std::filesystem::path partial = output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "textpool-build: %s: cannot be written\n", partial.c_str());
      return 1;
    }
  }
  std::filesystem::rename(partial, output, ec);
  if (ec) {
    std::fprintf(stderr, "textpool-build: %s: %s\n", output.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
