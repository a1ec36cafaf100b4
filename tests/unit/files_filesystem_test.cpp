// The game file system: archives found in the mount folders, later folders
// laid over earlier ones, file lists resolved name by name, refusals of bad
// archives, and variant sets switched on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "game/files/filereader.h"
#include "support/game_archives.h"
#include "support/log_capture.h"

namespace {

using orrin::test::gameArchive;
using orrin::test::GameFilesTest;

std::string pathOf(const FileRecord* r) { return r && r->archivePath ? *r->archivePath : "(none)"; }

std::string readWhole(uint32_t group, uint32_t entry) {
  FileReader reader;
  if (!reader.open(group, entry)) return "(closed)";
  std::string bytes(reader.getSize(), '\0');
  bytes.resize(reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())));
  return bytes;
}

TEST(FileNameHashTest, KnownValue) {
  EXPECT_EQ(hashFileName("abc"), 96354u);
  EXPECT_EQ(hashFileName(""), 0u);
}

TEST_F(GameFilesTest, LaterFoldersWinPerNameAndTheLastListNamesTheFiles) {
  // Base: a, b and a list of both. First extension: its own a, a list that
  // also names c (held nowhere). Second extension: another a, no list.
  // English folder: its own b.
  put("data/default/se.snd", gameArchive({{"a", "base a"}, {"b", "base b"}}, FileListNames{{"a", "b"}, {}}));
  put("1_01/data/default/se.snd", gameArchive({{"a", "ext a"}}, FileListNames{{"a", "b", "c", "a"}, {}}));
  put("1_02/data/default/se.snd", gameArchive({{"a", "ext2 a", true}}));
  put("data/us/se.snd", gameArchive({{"b", "us b"}}));
  ASSERT_TRUE(mount(1));

  FileSystem& fs = FileSystem::Instance();
  EXPECT_EQ(fs.getGroupCount(), uint32_t(FileGroup::Count));
  EXPECT_EQ(fs.getFileCount(FileGroup::Se), 4u);
  EXPECT_EQ(pathOf(fs.findRecord(FileGroup::Se, 0)), "./1_02/data/default/se.snd");
  EXPECT_EQ(pathOf(fs.findRecord(FileGroup::Se, 1)), "./data/us/se.snd");
  EXPECT_EQ(pathOf(fs.findRecord(FileGroup::Se, 2)), "(none)");  // listed, held nowhere: an empty record
  // A name listed twice gives two records of the same entry.
  EXPECT_NE(fs.findRecord(FileGroup::Se, 0), fs.findRecord(FileGroup::Se, 3));
  EXPECT_EQ(fs.findRecord(FileGroup::Se, 0)->entry, fs.findRecord(FileGroup::Se, 3)->entry);

  EXPECT_EQ(readWhole(FileGroup::Se, 0), "ext2 a");
  EXPECT_EQ(readWhole(FileGroup::Se, 1), "us b");
  EXPECT_EQ(readWhole(FileGroup::Se, 2), "(closed)");
  EXPECT_EQ(readWhole(FileGroup::Se, 3), "ext2 a");
}

TEST_F(GameFilesTest, LanguageFoldersAreOnlyMountedForOtherLanguagesThanTheFirst) {
  put("data/default/text.cat", gameArchive({{"t", "default"}}, FileListNames{{"t"}, {}}));
  put("data/us/text.cat", gameArchive({{"t", "english"}}));
  put("1_03/data/us/text.cat", gameArchive({{"t", "english, extended"}}));
  ASSERT_TRUE(mount(0));
  EXPECT_EQ(readWhole(FileGroup::Text, 0), "default");
  FileSystem::Instance().finalize();
  ASSERT_TRUE(mount(1));
  EXPECT_EQ(readWhole(FileGroup::Text, 0), "english, extended");
}

TEST_F(GameFilesTest, HalfSizeFoldersOnlyInLowSpecMode) {
  put("data/default/font.cat", gameArchive({{"f", "full"}}, FileListNames{{"f"}, {}}));
  put("data_half/default/font.cat", gameArchive({{"f", "half"}}));
  ASSERT_TRUE(mount(0, false));
  EXPECT_EQ(readWhole(FileGroup::Font, 0), "full");
  FileSystem::Instance().finalize();
  ASSERT_TRUE(mount(0, true));
  EXPECT_EQ(readWhole(FileGroup::Font, 0), "half");
}

TEST_F(GameFilesTest, CountsOfGroupsSubgroupsAndNames) {
  // Only in an extension folder: the group keeps its number.
  put("1_28/data/default/dungeon.spk",
      gameArchive({{"x", "1"}, {"y", "2"}}, FileListNames{{}, {{"x"}, {"x", "y"}, {}}}));
  put("data/default/font.cat", gameArchive({}));                            // no list: no files
  put("data/default/cutin.cat", gameArchive({}, FileListNames{{}, {}}));  // an empty list
  ASSERT_TRUE(mount());

  FileSystem& fs = FileSystem::Instance();
  EXPECT_EQ(fs.findGroup("dungeon.spk"), uint32_t(FileGroup::Dungeon));
  EXPECT_EQ(fs.findGroup("nothing.cat"), FileSystem::kNoGroup);
  EXPECT_EQ(fs.getFileCount(FileGroup::Dungeon), 3u);  // only subgroups: their count
  EXPECT_EQ(fs.getFileCountByName("dungeon.spk"), 3u);
  EXPECT_EQ(fs.getSubgroupFileCount(FileGroup::Dungeon, 1), 2u);
  EXPECT_EQ(fs.getSubgroupFileCountByName("dungeon.spk", 2), 0u);
  EXPECT_EQ(fs.getSubgroupFileCount(FileGroup::Dungeon, 3), 0u);
  EXPECT_EQ(fs.getSubgroupFileCount(99, 0), 0u);
  EXPECT_EQ(fs.getFileCount(99), 0u);
  EXPECT_EQ(fs.getFileCountByName("nothing.cat"), 0u);
  EXPECT_EQ(fs.getFileCount(FileGroup::Font), 0u);
  EXPECT_EQ(fs.getFileCount(FileGroup::Cutin), 0u);

  FileReader reader;
  EXPECT_FALSE(reader.open(FileGroup::Text, 0));  // a group without files
  EXPECT_TRUE(reader.openSubgroupByName("dungeon.spk", 1, 1));
  EXPECT_EQ(reader.getSize(), 1u);
  EXPECT_FALSE(reader.openSubgroup(FileGroup::Dungeon, 1, 2));
  EXPECT_FALSE(reader.openByName("nothing.cat", 0));
  EXPECT_EQ(reader.getSize(), 0u);
}

TEST_F(GameFilesTest, BadArchivesEndTheBuildAndKeepTheGroupsBeforeThem) {
  const std::string good = gameArchive({{"a", "aaa"}}, FileListNames{{"a"}, {}});
  auto withByte = [&](size_t at, char value) {
    std::string s = good;
    s[at] = value;
    return s;
  };
  std::string packedList = gameArchive({{"a", "aaa"}}, FileListNames{{"a"}, {}}, true);
  // The list is the second member; break its zstd frame's magic.
  const ArchiveIndexEntry listEntry =
      decodeArchiveIndexEntry(reinterpret_cast<const uint8_t*>(packedList.data()) + 24 + 32);
  packedList[listEntry.dataOffset] ^= 0x5A;
  // The entry table wiped: every entry then points at the header's bytes.
  std::string zeroedIndex = good;
  std::fill(zeroedIndex.begin() + 24, zeroedIndex.begin() + 24 + 2 * 32, '\0');
  // One byte of the first name changed: "a" becomes "b", its hash stays a's.
  std::string renamed = good;
  const ArchiveIndexEntry first = decodeArchiveIndexEntry(reinterpret_cast<const uint8_t*>(good.data()) + 24);
  renamed[first.nameOffset] = 'b';
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"wrong magic", withByte(0, 'W'), "wrong magic"},
      {"header cut short", good.substr(0, 20), "cut short"},
      {"index cut short", good.substr(0, 40), "does not fit the file's 40 bytes"},
      {"index size beyond the file", withByte(23, 0x40), "does not fit"},
      {"scrambled index", withByte(6, 1), "scrambled"},
      {"name offset outside the index", withByte(24 + 20 + 3, 0x10), "lies outside"},
      {"scrambled file list", withByte(24 + 32 + 12, 2), "scrambled"},
      {"damaged packed file list", packedList, "decompress"},
      {"zeroed index", zeroedIndex, "entry 0 (\"VEXA\") does not match its name hash"},
      {"a changed name byte", renamed, "entry 0 (\"b\") does not match its name hash"},
      {"files but no file list", gameArchive({{"a", "aaa"}}), "holds no filelist.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("data/default/font.cat", good);
    put("data/default/adventure.cat", c.bytes);
    put("data/default/mapchip_procedural.cat", good);
    orrin::test::LogCapture log;
    EXPECT_FALSE(mount());
    // One line names the archive and the reason.
    EXPECT_EQ(log.count("Archive ./data/default/adventure.cat: "), 1) << log.text();
    EXPECT_EQ(log.count(c.reason), 1) << log.text();
    EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Font), 1u);
    EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::MapchipProcedural), 0u);
    FileSystem::Instance().finalize();
  }
}

TEST_F(GameFilesTest, VariantsApplyAndRestoreTheExactRecords) {
  put("data/default/actor_tp.cat", gameArchive({{"a", "plain a"}, {"b", "plain b"}}, FileListNames{{"a", "b"}, {}}));
  put("mod/Talvo_R/actor_tp.cat", gameArchive({{"a", "costume a"}}));
  put("mod/Talvo_Swim/actor_tp.cat", gameArchive({{"a", "swim a", true}}));
  ASSERT_TRUE(mount());
  FileSystem& fs = FileSystem::Instance();
  FileRecord* a = fs.findRecord(FileGroup::ActorTp, 0);
  const ArchiveIndexEntry standard = a->entry;
  ASSERT_NE(a->lock, nullptr);
  EXPECT_EQ(fs.findRecord(FileGroup::ActorTp, 1)->lock, nullptr);  // no variant replaces b

  fs.applyVariant(1);
  EXPECT_EQ(pathOf(a), "./mod/Talvo_R/actor_tp.cat");
  EXPECT_EQ(readWhole(FileGroup::ActorTp, 0), "costume a");
  fs.applyVariant(2);  // two sets on one file: the last applied holds
  EXPECT_EQ(readWhole(FileGroup::ActorTp, 0), "swim a");
  fs.restoreVariant(2);
  EXPECT_EQ(pathOf(a), "./data/default/actor_tp.cat");
  EXPECT_EQ(a->entry, standard);
  fs.applyVariant(3);  // not a registered set
  fs.restoreVariant(7);
  EXPECT_EQ(readWhole(FileGroup::ActorTp, 0), "plain a");
  EXPECT_EQ(readWhole(FileGroup::ActorTp, 1), "plain b");
}

TEST_F(GameFilesTest, AVariantSwitchWaitsForOpenReaders) {
  put("data/default/actor_tp.cat", gameArchive({{"a", "plain a"}}, FileListNames{{"a"}, {}}));
  put("mod/Talvo_Santa/actor_tp.cat", gameArchive({{"a", "costume a"}}));
  ASSERT_TRUE(mount());
  FileSystem& fs = FileSystem::Instance();
  auto reader = std::make_unique<FileReader>();
  ASSERT_TRUE(reader->open(FileGroup::ActorTp, 0));
  std::atomic<bool> switched{false};
  std::thread other([&] {
    fs.applyVariant(0);
    switched = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(switched.load());
  std::string bytes(reader->getSize(), '\0');
  EXPECT_EQ(reader->read(bytes.data(), uint32_t(bytes.size())), 7u);
  EXPECT_EQ(bytes, "plain a");
  reader.reset();
  other.join();
  EXPECT_TRUE(switched.load());
  EXPECT_EQ(readWhole(FileGroup::ActorTp, 0), "costume a");
}

}  // namespace
