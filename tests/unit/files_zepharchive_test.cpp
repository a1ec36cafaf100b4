// Game files through the framework's archive system: Base64 names of file
// numbers, the listing, and streams that read alike whole or byte by byte.
#include <gtest/gtest.h>

#include <map>

#include "game/files/zepharchive.h"
#include "support/game_archives.h"
#include "vx/archive/archivesystem.h"
#include "vx/text/encoding.h"

namespace {

using orrin::test::gameArchive;
using orrin::test::GameFilesTest;

// A name is always eight characters, which in Base64 is six bytes without padding. The index takes
// negative values and values above 65535, while the entry has a narrower range.
TEST(ArchiveFileNameTest, NamesRoundTripTheirNumbers) {
  EXPECT_EQ(makeArchiveFileName(0, 0, -1), u"AAAAAAD/");
  struct Case {
    uint8_t group;
    int32_t index;
    int32_t entry;
    int32_t parsedEntry;
  };
  // Entries 0 and 254 come back as given. Both -7 and 255 come back as -1, the value used for a
  // file that has no entry number.
  const Case cases[] = {
      {0, 0, -1, -1}, {22, 5, -7, -1}, {28, 3, 254, 254}, {255, -2, 0, 0}, {31, 70000, 255, -1},
  };
  for (const Case& c : cases) {
    const vx::WString name = makeArchiveFileName(c.group, c.index, c.entry);
    SCOPED_TRACE(vx::wideToUtf8(name));
    EXPECT_EQ(name.size(), 8u);
    const auto address = parseArchiveFileName(name);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->group, c.group);
    EXPECT_EQ(address->index, c.index);
    EXPECT_EQ(address->entry, c.parsedEntry);
  }
  // A name of the wrong length and one with a character outside the alphabet give no address
  // instead of a partly filled one.
  EXPECT_FALSE(parseArchiveFileName(u"AAAA"));
  EXPECT_FALSE(parseArchiveFileName(u"AAAA*AAA"));
}

TEST(Base64Test, StandardAlphabetAndPaddingAndItsStops) {
  const std::string text = "any carnal pleas";
  // Lengths 0 to 16 pass through every remainder of three, so no padding, one '=' and two '=' are
  // all covered, as is empty input.
  for (size_t n = 0; n <= text.size(); ++n) {
    const vx::WString encoded = encodeBase64(reinterpret_cast<const uint8_t*>(text.data()), n);
    EXPECT_EQ(encoded.size() % 4, 0u);
    const std::vector<uint8_t> back = decodeBase64(encoded);
    EXPECT_EQ(std::string(back.begin(), back.end()), text.substr(0, n));
  }
  // These two bytes produce both '+' and '/', the two characters in which Base64 variants differ,
  // and one '=' for the missing third byte.
  EXPECT_EQ(encodeBase64(reinterpret_cast<const uint8_t*>("\xFB\xFF"), 2), u"+/8=");
  // The first four characters give "ABC"; what follows the '*' is dropped even though it would
  // decode.
  const std::vector<uint8_t> cut = decodeBase64(u"QUJD*REVG");  // stops at the stray character
  EXPECT_EQ(std::string(cut.begin(), cut.end()), "ABC");
}

// Puts two small archives in the game's file system and mounts the framework's archive system over
// it, so a stream opened here passes through both layers.
class ZephArchiveTest : public GameFilesTest {
 protected:
  void SetUp() override {
    GameFilesTest::SetUp();
    std::string big;
    // The pattern repeats every 23 bytes, so a block read from the wrong place is likely to show
    // up as different text.
    for (int i = 0; i < 3000; ++i) big += static_cast<char>('a' + i % 23);
    put("data/default/font.cat", gameArchive({{"top", big, true}}, FileListNames{{"top"}, {}}));
    // Three subgroups share the two files: subgroup 0 is x, y, subgroup 1 is y, x and subgroup 2
    // is x twice.
    put("data/default/dungeon.spk", gameArchive({{"x", "xx"}, {"y", "yyy", true}},
                                                FileListNames{{}, {{"x", "y"}, {"y", "x"}, {"x", "x"}}}));
    ASSERT_TRUE(mount());
    ASSERT_TRUE(vx::ArchiveSystem::create());
    // The factory has to be registered before the mount, which picks it by the type name
    // ZEPHFileSystem.
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the archive system goes before the game files it
    // reads from.
    vx::ArchiveSystem::destroy();
    GameFilesTest::TearDown();
  }
  static std::shared_ptr<vx::DataStream> open(uint8_t group, int32_t index, int32_t entry) {
    // Files are looked up by the id of their name, so the numbers are first turned into a name and
    // then into an id. The result is null for a file that is not listed.
    return vx::ArchiveSystem::get()->openFile(vx::makeStringId(makeArchiveFileName(group, index, entry)));
  }
};

TEST_F(ZephArchiveTest, ListsEveryFileUnderItsName) {
  ZEPHFileSystemArchive archive(u"listing");
  ASSERT_TRUE(archive.load(u""));
  const std::vector<vx::FileInfo> files = archive.listFiles();
  EXPECT_EQ(files.size(), 1u + 6u);  // one top-level file, three subgroups of two
  const vx::FileStatus status = archive.findFile(vx::makeStringId(makeArchiveFileName(FileGroup::Dungeon, 1, 0)));
  EXPECT_EQ(status.path, makeArchiveFileName(FileGroup::Dungeon, 1, 0));
  EXPECT_GT(status.size, 0u);
  // An id that no file has gives an empty status and a null stream, not an error.
  EXPECT_TRUE(archive.findFile(12345).path.empty());
  EXPECT_FALSE(archive.openFile(12345));
  // The visit in place sees the same files, each under the id of its name.
  std::map<uint32_t, vx::WString> visited;
  archive.forEachFile([&visited](uint32_t id, const vx::FileInfo& info) { visited.emplace(id, info.path); });
  std::map<uint32_t, vx::WString> listed;
  // Builds the ids from the listed names on its own, so the comparison also proves that the visit
  // passes the right id for each name.
  for (const vx::FileInfo& info : files) listed.emplace(vx::makeStringId(info.path), info.path);
  EXPECT_EQ(visited, listed);
  archive.unload();
  EXPECT_TRUE(archive.listFiles().empty());
}

TEST_F(ZephArchiveTest, StreamsReadAlikeWholeOrByteByByte) {
  // Picks the 3000-byte top-level file, then "yyy", then "xx".
  for (auto [group, index, entry] : {std::tuple{0, 0, -1}, std::tuple{28, 0, 1}, std::tuple{28, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << group << "/" << index << "/" << entry);
    std::shared_ptr<vx::DataStream> whole = open(uint8_t(group), index, entry);
    // Each open gives a stream with its own position; reading one to the end must not move the
    // other.
    std::shared_ptr<vx::DataStream> bytewise = open(uint8_t(group), index, entry);
    ASSERT_TRUE(whole && bytewise);
    std::string a(whole->size(), '\0');
    // Asks for ten bytes more than there are; the count returned is what was really read.
    EXPECT_EQ(whole->read(a.data(), a.size() + 10), a.size());
    std::string b;
    char c;
    while (bytewise->read(&c, 1) == 1) b += c;
    EXPECT_EQ(a, b);
    EXPECT_TRUE(bytewise->isEof());
  }
  std::shared_ptr<vx::DataStream> y = open(FileGroup::Dungeon, 1, 0);
  ASSERT_TRUE(y);
  EXPECT_EQ(y->readAll(), "yyy");
}

TEST_F(ZephArchiveTest, PositionsStayInsideTheFile) {
  std::shared_ptr<vx::DataStream> s = open(FileGroup::Dungeon, 0, 1);  // "yyy"
  ASSERT_TRUE(s);
  // Moves past either end stop at the end: 10 becomes 3, going back 10 from there gives 0, and 2 +
  // 5 again gives 3.
  s->seek(10);
  EXPECT_EQ(s->tell(), 3u);
  s->seekBack(10);
  EXPECT_EQ(s->tell(), 0u);
  s->skip(2);
  s->skip(5);
  EXPECT_EQ(s->tell(), 3u);
  char c;
  EXPECT_EQ(s->read(&c, 1), 0u);
  // The streams are read-only, so a write reports that nothing was written.
  EXPECT_EQ(s->write("z", 1), 0u);
  EXPECT_FALSE(open(FileGroup::Dungeon, 3, 0));  // not listed
}

}  // namespace
