// Hostile inputs for the game-file parsers, replayed through the same steps
// as their fuzzers: counts and offsets beyond the bytes, names without an
// end, absurd sizes. Inputs the fuzzers find that crashed are added here.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/files_fuzz.h"

namespace {

struct Case {
  const char* what;
  std::string bytes;
};

void replay(void (*run)(const uint8_t*, size_t), const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An exact-size heap copy, so that any over-read is seen.
    std::vector<uint8_t> copy(c.bytes.begin(), c.bytes.end());
    run(copy.data(), copy.size());
  }
}

std::string header(uint16_t count, uint64_t indexSize) {
  std::string h(24, '\0');
  h.replace(0, 4, "VEXA");
  h[8] = char(count & 0xFF);
  h[9] = char(count >> 8);
  for (int i = 0; i < 8; ++i) h[16 + i] = char(indexSize >> (8 * i));
  return h;
}

TEST(FilesFuzzCasesTest, ArchiveIndexes) {
  std::string nameAtEnd = header(1, 24 + 32 + 1) + std::string(32, '\0') + "x";
  nameAtEnd[24 + 20] = char(24 + 32);  // a name without its NUL
  replay(orrin::fuzz::runArchiveIndex, {
      {"empty", ""},
      {"header only, no entries", header(0, 24)},
      {"count beyond the bytes", header(0xFFFF, 24)},
      {"index size beyond the bytes", header(0, 0xFFFFFFFFFFFFull)},
      {"entry table beyond the index size", header(2, 40) + std::string(64, '\0')},
      {"name without its end", nameAtEnd},
  });
}

TEST(FilesFuzzCasesTest, FileLists) {
  replay(orrin::fuzz::runFileList, {
      {"empty", ""},
      {"counts beyond the bytes", std::string("\x0C\0\0\0\x0C\0\0\0\xFF\xFF\xFF\xFF", 12)},
      {"offsets beyond the bytes", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01\0\x01\0", 12)},
      {"subgroup count of 2^32 - 1",
       std::string("\x0C\0\0\0\x0C\0\0\0\0\0\x01\0\x08\0\0\0\xFF\xFF\xFF\xFF", 20)},
      {"name offset wrapping around",
       std::string("\x0C\0\0\0\x14\0\0\0\x01\0\0\0\xFC\xFF\xFF\xFF\0\0\0\0", 20)},
  });
}

TEST(FilesFuzzCasesTest, TextPools) {
  replay(orrin::fuzz::runTextPool, {
      {"empty", ""},
      {"map instead of array", std::string("\x81\xA1k\xA1v", 5)},
      {"array of 2^32 - 1 entries", std::string("\xDD\xFF\xFF\xFF\xFF", 5)},
      {"string of 2^32 - 1 bytes", std::string("\x91\x91\xDB\xFF\xFF\xFF\xFF", 7)},
      {"binary key", std::string("\x91\x92\xC4\x01k\x91\xA1t", 8)},
  });
}

}  // namespace
