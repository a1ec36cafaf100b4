// Reading game files: plain and packed entries whole and by range, entries
// the reader refuses, the preloads, and the two range streams.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "game/files/filereader.h"
#include "game/files/rangestreams.h"
#include "support/game_archives.h"
#include "support/log_capture.h"

namespace {

using orrin::test::gameArchive;
using orrin::test::writeTextMakingFolders;
using orrin::test::GameFilesTest;

const std::string kContents = "0123456789abcdefghij";  // 20 bytes

class FileReaderTest : public GameFilesTest {
 protected:
  // Entry 0 plain, entry 1 packed, both kContents.
  void SetUp() override {
    GameFilesTest::SetUp();
    put("data/default/se.snd", gameArchive({{"plain", kContents}, {"packed", kContents + "!", true}},
                                           FileListNames{{"plain", "packed"}, {}}));
    ASSERT_TRUE(mount());
  }
  std::filesystem::path archivePath() const { return std::filesystem::path(temp_.path()) / "run/data/default/se.snd"; }
  // Empties the archive where it is, so that a file open on it reads nothing
  // either: any read from the archive fails afterwards.
  void emptyArchive() { std::filesystem::resize_file(archivePath(), 0); }
};

TEST_F(FileReaderTest, ReadGivesTheContentsAndAShortLenOnAPackedFileGivesNothing) {
  struct Case {
    uint32_t entry;
    uint32_t len;
    std::string expected;
  };
  const std::string packed = kContents + "!";
  const Case cases[] = {
      {0, 100, kContents},           // more than the size: the size
      {0, 5, kContents.substr(0, 5)},  // a plain file gives len bytes
      {1, 100, packed},
      {1, 21, packed},
      {1, 20, ""},  // a packed file is decompressed whole or not at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << " len " << c.len);
    FileReader reader;
    ASSERT_TRUE(reader.open(FileGroup::Se, c.entry));
    std::string out(100, '\0');
    out.resize(reader.read(out.data(), c.len));
    EXPECT_EQ(out, c.expected);
  }
}

TEST_F(FileReaderTest, ReadAtServesPiecesUpToTheEnd) {
  for (uint32_t entry : {0u, 1u}) {
    SCOPED_TRACE(entry);
    FileReader reader;
    ASSERT_TRUE(reader.open(FileGroup::Se, entry));
    const uint32_t size = reader.getSize();
    std::string whole(size, '\0');
    EXPECT_EQ(reader.readAt(whole.data(), size, 0), size);  // the whole file at once
    EXPECT_EQ(whole.substr(0, 20), kContents);
    char piece[8] = {};
    EXPECT_EQ(reader.readAt(piece, 4, 10), 4u);
    EXPECT_EQ(std::string(piece, 4), "abcd");
    EXPECT_EQ(reader.readAt(piece, 8, size - 3), 3u);  // near the end: only what is left
    EXPECT_EQ(reader.readAt(piece, 8, size), 0u);
    EXPECT_EQ(reader.readAt(piece, 8, 0xFFFFFFFFu), 0u);
    reader.close();
    EXPECT_EQ(reader.getSize(), 0u);
    EXPECT_EQ(reader.read(piece, 8), 0u);
    EXPECT_EQ(reader.readAt(piece, 8, 0), 0u);
  }
}

TEST_F(FileReaderTest, APackedFileIsDecompressedOnceForPiecewiseReads) {
  FileReader reader;
  ASSERT_TRUE(reader.open(FileGroup::Se, 1));
  char piece[4];
  ASSERT_EQ(reader.readAt(piece, 4, 0), 4u);
  emptyArchive();  // later pieces come from the reader's copy
  EXPECT_EQ(reader.readAt(piece, 4, 16), 4u);
  EXPECT_EQ(std::string(piece, 4), "ghij");
}

// The files this process has open.
size_t openFileCount() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

std::string readWhole(uint32_t entry) {
  FileReader reader;
  if (!reader.open(FileGroup::Se, entry)) return "(not opened)";
  std::string out(reader.getSize(), '\0');
  out.resize(reader.read(out.data(), uint32_t(out.size())));
  return out;
}

TEST_F(FileReaderTest, ReadersShareOneOpenArchiveUntilTheMountsAreBuiltAgain) {
  const size_t before = openFileCount();
  for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(readWhole(i % 2).substr(0, 20), kContents) << i;
  EXPECT_EQ(openFileCount(), before + 1);

  // A new archive in the old one's place: mounts built again read it.
  const std::filesystem::path next = archivePath().string() + ".next";
  writeTextMakingFolders(next, gameArchive({{"plain", "changed"}, {"packed", "changed too", true}},
                                           FileListNames{{"plain", "packed"}, {}}));
  std::filesystem::rename(next, archivePath());
  EXPECT_EQ(readWhole(0).substr(0, 20), kContents);  // the open archive is the old one
  ASSERT_TRUE(FileSystem::Instance().createMountFileList());
  EXPECT_EQ(openFileCount(), before);  // the old one let go
  EXPECT_EQ(readWhole(0), "changed");
  EXPECT_EQ(readWhole(1), "changed too");
  EXPECT_EQ(openFileCount(), before + 1);

  // An open archive cut short is seen as such by the next reader.
  emptyArchive();
  EXPECT_EQ(readWhole(0), "(not opened)");
  FileSystem::Instance().finalize();
  EXPECT_EQ(openFileCount(), before);
}

TEST_F(FileReaderTest, AnArchiveGoneSinceTheMountsWereBuiltIsRefusedWithItsReason) {
  orrin::test::LogCapture log;
  std::filesystem::remove(archivePath());
  EXPECT_EQ(readWhole(0), "(not opened)");
  EXPECT_EQ(log.count("se.snd: cannot be opened"), 1) << log.text();
  EXPECT_NE(log.text().find("No such file"), std::string::npos) << log.text();
}

TEST_F(FileReaderTest, ThreadsReadTheFilesOfOneArchiveAtOnce) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (uint32_t t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      for (uint32_t i = 0; i < 300; ++i) {
        const uint32_t entry = (i + t) % 2;
        const std::string out = readWhole(entry);
        if (out != (entry == 0 ? kContents : kContents + "!")) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(FileReaderTest, PreloadedFilesReadWithoutTheirArchive) {
  FileSystem& fs = FileSystem::Instance();
  EXPECT_TRUE(fs.preload(FileGroup::Se, 0, 0));
  EXPECT_TRUE(fs.preload(FileGroup::Se, 1, 0));
  EXPECT_FALSE(fs.preload(FileGroup::Se, 1, 0));  // held already
  EXPECT_FALSE(fs.preload(FileGroup::Se, 2, 0));  // out of range
  emptyArchive();
  for (uint32_t entry : {0u, 1u}) {
    FileReader reader;
    ASSERT_TRUE(reader.open(FileGroup::Se, entry)) << entry;
    std::string out(reader.getSize(), '\0');
    EXPECT_EQ(reader.read(out.data(), uint32_t(out.size())), out.size());
    EXPECT_EQ(out.substr(0, 20), kContents);
  }
}

TEST_F(FileReaderTest, APartlyPreloadedFileReadsItsHeadFromMemoryAndTheRestFromTheArchive) {
  ASSERT_TRUE(FileSystem::Instance().preload(FileGroup::Se, 0, 6));
  FileRecord* record = FileSystem::Instance().findRecord(FileGroup::Se, 0);
  ASSERT_EQ(record->copySize, 6u);
  record->plainCopy[0] = 'X';  // shows which bytes came from memory
  FileReader reader;
  ASSERT_TRUE(reader.open(FileGroup::Se, 0));
  std::string out(20, '\0');
  EXPECT_EQ(reader.read(out.data(), 20), 20u);
  EXPECT_EQ(out, "X123456789abcdefghij");
  EXPECT_EQ(reader.readAt(out.data(), 4, 4), 4u);
  EXPECT_EQ(out.substr(0, 4), "4567");
}

// Entries the reader refuses or cannot decompress: nothing is over-read.
class DamagedEntryTest : public GameFilesTest {};

TEST_F(DamagedEntryTest, RefusedOrEmptyNeverOverRead) {
  std::string archive = gameArchive({{"a", kContents, true}, {"b", kContents}}, FileListNames{{"a", "b"}, {}});
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(archive.data());
  const ArchiveIndexEntry a = decodeArchiveIndexEntry(bytes + 24);
  struct Case {
    const char* what;
    size_t at;
    char value;
    uint32_t entry;
    bool opens;
  };
  const Case cases[] = {
      {"scrambled", 24 + 12, kEntryPacked | kEntryScrambled, 0, false},
      {"stored beyond the archive", 24 + 3, 0x70, 0, false},
      {"plain with sizes that disagree", 24 + 32 + 4, 99, 1, false},
      {"frame announcing another size", 24 + 4, 99, 0, false},
      {"damaged frame body", static_cast<size_t>(a.dataOffset + a.storedSize - 2), 0x7F, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = archive;
    damaged[c.at] = c.value;
    put("data/default/se.snd", damaged);
    ASSERT_TRUE(mount());
    {
      FileReader reader;
      EXPECT_EQ(reader.open(FileGroup::Se, c.entry), c.opens);
      if (c.opens) {
        std::string out(reader.getSize(), '\0');
        const uint32_t got = reader.read(out.data(), uint32_t(out.size()));
        EXPECT_TRUE(got == 0 || got == out.size());
      }
    }
    FileSystem::Instance().finalize();
  }
}

// The range streams over a file of the bytes "0123456789".
class RangeStreamTest : public GameFilesTest {
 protected:
  void SetUp() override {
    GameFilesTest::SetUp();
    put("ten", "0123456789");
  }
  const vx::WString path_ = u"ten";
};

TEST_F(RangeStreamTest, FileStreamRangesAreCutToTheFile) {
  struct Case {
    uint64_t offset;
    uint64_t size;
    std::string contents;
  };
  const Case cases[] = {
      {0, 0, "0123456789"},  // the whole file
      {3, 4, "3456"},
      {8, 10, "89"},  // cut at the end
      {12, 3, ""},    // beyond the end: empty
      {5, 0, ""},     // an empty file inside the archive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << "+" << c.size);
    FileStream stream(path_, vx::IO_READ, c.offset, c.size);
    ASSERT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.size(), c.contents.size());
    EXPECT_EQ(stream.readAll(), c.contents);
  }
  EXPECT_FALSE(FileStream(u"missing", vx::IO_READ, 0, 0).isOpen());
}

TEST_F(RangeStreamTest, PositionsStayInsideTheRange) {
  FileStream file(path_, vx::IO_READ, 2, 6);  // "234567"
  FileCacheStream cache(path_, vx::IO_READ, reinterpret_cast<const uint8_t*>("ABC"), 3, 2, 6);
  for (vx::DataStream* s : {static_cast<vx::DataStream*>(&file), static_cast<vx::DataStream*>(&cache)}) {
    s->seek(100);
    EXPECT_EQ(s->tell(), 6u);
    EXPECT_TRUE(s->isEof());
    s->seekBack(100);
    EXPECT_EQ(s->tell(), 0u);
    s->skip(4);
    EXPECT_EQ(s->tell(), 4u);
    s->skip(100);
    EXPECT_EQ(s->tell(), 6u);
    EXPECT_EQ(s->write("x", 1), 0u);
  }
  FileStream atEnd(path_, vx::IO_READ | vx::IO_OPEN_ALWAYS, 2, 6);
  EXPECT_EQ(atEnd.tell(), 6u);
}

TEST_F(RangeStreamTest, CacheReadsCrossFromTheHeadCopyIntoTheFile) {
  FileCacheStream cache(path_, vx::IO_READ, reinterpret_cast<const uint8_t*>("ABC"), 3, 2, 6);
  char out[8] = {};
  cache.seek(1);
  EXPECT_EQ(cache.read(out, 4), 4u);
  EXPECT_EQ(std::string(out, 4), "BC56");
  EXPECT_EQ(cache.read(out, 8), 1u);
  EXPECT_EQ(out[0], '7');
  cache.seek(0);
  EXPECT_EQ(cache.read(out, 2), 2u);  // wholly from the head
  EXPECT_EQ(std::string(out, 2), "AB");
}

}  // namespace
