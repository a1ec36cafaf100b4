// The content build's check of the half-size data: every picture member of
// every archive in the run folder's data/ and mod/ has its twin in the same
// place under data_half/ and mod_half/, of half its size
// (halfpictures.h). Each fault is one line; the stamp is written only when
// there is none.
//
//   orrin-halfcheck <stamp> <run folder>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "game/files/archiveformat.h"
#include "halfpictures.h"

namespace {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return !in.bad();
}

bool isArchive(const std::string& bytes) {
  return bytes.size() >= kArchiveHeaderSize &&
         decodeArchiveHeader(reinterpret_cast<const uint8_t*>(bytes.data())).magic == kArchiveMagic;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-halfcheck <stamp> <run folder>\n");
    return 2;
  }
  const fs::path run = argv[2];
  std::vector<std::string> faults;
  int archives = 0;
  for (const auto& [full, half] : {std::pair{"data", "data_half"}, std::pair{"mod", "mod_half"}}) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(run / full, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
      faults.push_back((run / full).string() + ": cannot be listed: " + ec.message());
      continue;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string normal;
      if (!readFile(file, normal)) {
        faults.push_back(file.string() + ": cannot be read");
        continue;
      }
      if (!isArchive(normal)) continue;  // loose files: the interim sounds
      ++archives;
      const fs::path relative = fs::relative(file, run / full);
      const fs::path twin = run / half / relative;
      std::string halfBytes;
      // A missing twin is the check's own fault line; any other failure to
      // look is reported as such, not as a missing twin.
      std::error_code twinError;
      const bool hasHalf = fs::is_regular_file(twin, twinError);
      if (twinError && twinError != std::errc::no_such_file_or_directory) {
        faults.push_back(twin.string() + ": cannot be examined: " + twinError.message());
        continue;
      }
      if (hasHalf && !readFile(twin, halfBytes)) {
        faults.push_back(twin.string() + ": cannot be read");
        continue;
      }
      const std::vector<std::string> found =
          orrin::tools::checkHalfTwins((fs::path(full) / relative).string(), normal, hasHalf ? &halfBytes : nullptr);
      faults.insert(faults.end(), found.begin(), found.end());
    }
  }
  for (const std::string& fault : faults) std::fprintf(stderr, "orrin-halfcheck: %s\n", fault.c_str());
  if (!faults.empty()) return 1;
  if (archives == 0) {
    std::fprintf(stderr, "orrin-halfcheck: %s holds no archives under data/ or mod/\n", run.c_str());
    return 1;
  }
  std::ofstream stamp(argv[1], std::ios::trunc);
  stamp << "half-size twins of the pictures of " << archives << " archives\n";
  if (!stamp.flush()) {
    std::fprintf(stderr, "orrin-halfcheck: %s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
