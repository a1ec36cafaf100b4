/*
 * Archives are mounted by name into one process-wide archive system, and their files are then
 * looked up by the id of the file name. Two kinds take part: an in-memory one, made by a counting
 * factory from the text of the mount path itself, and real folders below a temporary directory.
 * The base fixture creates the system and registers the counting factory before a test and
 * destroys the system afterwards; the folder fixture registers the folder factory on top. The
 * counts of created and destroyed archives show when an archive is handed back to its factory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/log_capture.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "vx/archive/archivesystem.h"
#include "vx/archive/filesystemarchive.h"
#include "vx/text/encoding.h"

namespace fs = std::filesystem;

namespace {

using orrin::test::writeTextMakingFolders;

using vx::WString;

uint32_t id(const char16_t* name) { return vx::makeStringId(vx::WStringView(name)); }

std::string contentOf(const std::shared_ptr<vx::DataStream>& s) { return s ? s->readAll() : "<none>"; }

// Sorting keeps the expectations independent of the order in which the system returns names.
std::vector<std::string> sorted(const std::vector<WString>& names) {
  std::vector<std::string> out;
  for (const WString& n : names) out.push_back(vx::wideToUtf8(n));
  std::sort(out.begin(), out.end());
  return out;
}

// An in-memory archive type whose load result and contents a test sets; its
// factory counts what it creates and destroys.
struct Counters {
  int created = 0;
  int destroyed = 0;
};

// The mount path is the data: "a=alpha;b/c=nested" gives the file "a" holding "alpha" and the file
// "b/c" holding "nested". Ids are not stored; a lookup hashes the names one by one until one
// matches.
class FakeArchive : public vx::Archive {
 public:
  FakeArchive(vx::WStringView name, const WString& type) : Archive(WString(name), type) {}
  bool load(vx::WStringView path) override {
    // "fail" refuses; otherwise the path lists "name=content" pairs separated by ';'.
    if (path == u"fail") return false;
    std::string listing = vx::wideToUtf8(path);
    size_t pos = 0;
    // For "a=1;b=2" the first item ends at the ';' at 3 and pos moves on to 4. The last item has
    // no ';', so it ends at the size, 7; pos becomes 8 and the loop stops. An empty path adds no
    // files and still counts as loaded.
    while (pos < listing.size()) {
      size_t end = listing.find(';', pos);
      if (end == std::string::npos) end = listing.size();
      const std::string item = listing.substr(pos, end - pos);
      // The split is at the first '=', so a later one belongs to the content. Without any '=', eq
      // + 1 wraps round to 0 and the whole item serves as both name and content.
      const size_t eq = item.find('=');
      files_[vx::utf8ToWide(item.substr(0, eq))] = item.substr(eq + 1);
      pos = end + 1;
    }
    return true;
  }
  void unload() override { files_.clear(); }
  std::shared_ptr<vx::DataStream> openFile(uint32_t fileId) override {
    for (auto& [name, content] : files_) {
      if (vx::makeStringId(name) == fileId) return orrin::test::memoryStream(content);
    }
    return {};
  }
  vx::FileStatus findFile(uint32_t fileId) override {
    for (auto& [name, content] : files_) {
      if (vx::makeStringId(name) == fileId) return vx::FileStatus{name, content.size(), 0, 0, 0};
    }
    // An empty status stands for a miss, as the null stream does in openFile.
    return {};
  }
  std::vector<vx::FileInfo> listFiles() override { return orrin::test::listMemoryFiles(files_); }

 private:
  std::map<WString, std::string> files_;
};

// The counters are borrowed, not owned, so they must outlive the factory, which passes into the
// archive system's hands when it is registered.
class FakeFactory : public vx::ArchiveFactory {
 public:
  FakeFactory(WString type, Counters* counters) : type_(std::move(type)), counters_(counters) {}
  vx::Archive* createArchive(vx::WStringView name) override {
    ++counters_->created;
    return new FakeArchive(name, type_);
  }
  // Pairs with the new in createArchive. An archive deleted by any other route would not be
  // counted.
  void destroyArchive(vx::Archive* archive) override {
    ++counters_->destroyed;
    delete archive;
  }
  const WString& getTypeName() const override { return type_; }

 private:
  WString type_;
  Counters* counters_;
};

class ArchiveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vx::ArchiveSystem::create());
    sys_ = vx::ArchiveSystem::get();
    ASSERT_NE(sys_, nullptr);
    ASSERT_TRUE(sys_->registerFactory(std::make_unique<FakeFactory>(u"Fake", &counters_)));
  }
  // This also runs after CreateGetDestroy has destroyed the system itself, so destroy has to
  // accept that there is no instance. It runs before the fixture's members go, which keeps
  // counters_ alive while the last archives are handed back.
  void TearDown() override { vx::ArchiveSystem::destroy(); }

  Counters counters_;
  vx::ArchiveSystem* sys_ = nullptr;
};

TEST_F(ArchiveSystemTest, CreateGetDestroy) {
  EXPECT_TRUE(vx::ArchiveSystem::create());  // a second create keeps the instance
  EXPECT_EQ(vx::ArchiveSystem::get(), sys_);
  sys_->mount(u"a=1", u"one", u"Fake");
  vx::ArchiveSystem::destroy();
  EXPECT_EQ(vx::ArchiveSystem::get(), nullptr);
  // Destruction unmounted the archive through its factory.
  EXPECT_EQ(counters_.created, 1);
  EXPECT_EQ(counters_.destroyed, 1);
}

TEST_F(ArchiveSystemTest, RegisterFactoryKeepsTheFirst) {
  Counters second;
  // A type name that is taken is refused, and so is a null factory. The mount below shows which
  // factory stayed in use, because only its counter moves.
  EXPECT_FALSE(sys_->registerFactory(std::make_unique<FakeFactory>(u"Fake", &second)));
  EXPECT_FALSE(sys_->registerFactory(nullptr));
  sys_->mount(u"a=1", u"one", u"Fake");
  EXPECT_EQ(counters_.created, 1);
  EXPECT_EQ(second.created, 0);
}

TEST_F(ArchiveSystemTest, MountFindOpen) {
  sys_->mount(u"a=alpha;b/c=nested", u"one", u"Fake");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"a"))), "alpha");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"b/c"))), "nested");
  EXPECT_EQ(sys_->openFile(id(u"missing")), nullptr);
  const vx::FileStatus status = sys_->findFile(id(u"b/c"));
  EXPECT_EQ(status.path, u"b/c");
  // The size is that of the content: "nested" has 6 bytes.
  EXPECT_EQ(status.size, 6u);
  const vx::FileStatus none = sys_->findFile(id(u"missing"));
  EXPECT_TRUE(none.path.empty());
  EXPECT_EQ(none.size, 0u);
}

TEST_F(ArchiveSystemTest, FailedLoadNoFactoryAndRepeatedName) {
  orrin::test::LogCapture log;
  EXPECT_FALSE(sys_->mount(u"fail", u"bad", u"Fake"));
  EXPECT_EQ(log.count("Archive \"bad\" is not mounted: it could not be loaded from \"fail\""), 1) << log.text();
  EXPECT_EQ(counters_.created, 1);
  EXPECT_EQ(counters_.destroyed, 1);  // handed back at once
  EXPECT_TRUE(sys_->mount(u"x=1", u"bad", u"Fake"));  // the name is free again
  EXPECT_EQ(contentOf(sys_->openFile(id(u"x"))), "1");

  EXPECT_FALSE(sys_->mount(u"y=1", u"other", u"NoSuchType"));
  EXPECT_EQ(log.count("Archive \"other\" is not mounted: no archive type \"NoSuchType\" is registered"), 1);
  EXPECT_EQ(sys_->openFile(id(u"y")), nullptr);

  // A second mount under a mounted name is ignored, whatever its path.
  EXPECT_FALSE(sys_->mount(u"z=2", u"bad", u"Fake"));
  EXPECT_EQ(log.count("Archive \"bad\" is mounted already; the mount from \"z=2\" is ignored."), 1);
  EXPECT_EQ(sys_->openFile(id(u"z")), nullptr);
  // One archive for the failed load and one for the good mount of "bad". The unknown type and the
  // repeated name were turned down without asking the factory for an archive.
  EXPECT_EQ(counters_.created, 2);
}

TEST_F(ArchiveSystemTest, LaterMountTakesOverAndUnmountForgets) {
  sys_->mount(u"shared=first;only1=a", u"one", u"Fake");
  sys_->mount(u"shared=second;only2=b", u"two", u"Fake");
  // An id belongs to one mount at a time, and the latest mount that lists it owns it.
  EXPECT_EQ(contentOf(sys_->openFile(id(u"shared"))), "second");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"only1"))), "a");

  // Unmounting the first leaves what the second took over.
  sys_->mount(u"shared=third", u"three", u"Fake");
  // By now "shared" has passed from "one" to "two" to "three", so this may take away only the ids
  // "two" still owns.
  sys_->unmount(u"two");
  // "shared" belonged to "three" and stays; "only2" is gone.
  EXPECT_EQ(contentOf(sys_->openFile(id(u"shared"))), "third");
  EXPECT_EQ(sys_->openFile(id(u"only2")), nullptr);
  sys_->unmount(u"three");
  // The id is gone even though "one" still lists the file: it is not handed back.
  EXPECT_EQ(sys_->openFile(id(u"shared")), nullptr);
  EXPECT_EQ(contentOf(sys_->openFile(id(u"only1"))), "a");
  sys_->unmount(u"never-mounted");
  // "two" and "three" were handed back; "one" is still mounted, and the unknown name destroys
  // nothing.
  EXPECT_EQ(counters_.destroyed, 2);
}

TEST_F(ArchiveSystemTest, FindFileNames) {
  sys_->mount(u"apple=1;avocado=2;banana=3;dir/apple=4", u"one", u"Fake");
  EXPECT_EQ(sorted(sys_->findFileNames(u"*")),
            (std::vector<std::string>{"apple", "avocado", "banana", "dir/apple"}));
  EXPECT_EQ(sorted(sys_->findFileNames(u"a*")), (std::vector<std::string>{"apple", "avocado"}));
  // The star matches an empty run, which gives "apple", and also a run with a '/' in it, which
  // gives "dir/apple".
  EXPECT_EQ(sorted(sys_->findFiles(u"*apple")), (std::vector<std::string>{"apple", "dir/apple"}));
  EXPECT_TRUE(sys_->findFileNames(u"z*").empty());
  EXPECT_TRUE(sys_->findFileNames(u"APPLE").empty());  // case matters
}

// ---- Folder archives ----

class FolderArchiveTest : public ArchiveSystemTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, because it sets sys_.
    ArchiveSystemTest::SetUp();
    ASSERT_TRUE(sys_->registerFactory(std::make_unique<vx::FileSystemArchiveFactory>()));
    base_ = vx::utf8ToWide(dir_.path());
  }
  std::string p(const std::string& rel) const { return dir_.path() + "/" + rel; }

  orrin::test::TempDir dir_;
  WString base_;
};

TEST_F(FolderArchiveTest, FilesAreKnownByStemOfRelativePath) {
  writeTextMakingFolders(p("data/title.png"), "png");
  writeTextMakingFolders(p("data/sounds/se/click.ogg"), "ogg");
  writeTextMakingFolders(p("data/noext"), "plain");
  writeTextMakingFolders(p("data/.hidden.txt"), "h");
  // The mount name doubles as the folder below the base path and is not part of the ids:
  // data/sounds/se/click.ogg is known as "sounds/se/click".
  sys_->mount(base_, u"data", u"FileSystem");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"title"))), "png");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"sounds/se/click"))), "ogg");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"noext"))), "plain");
  EXPECT_EQ(sys_->openFile(id(u"title.png")), nullptr);
  // Hidden files are left out altogether. Cut at its first dot, ".hidden.txt" would have an empty
  // stem, so the empty name is tried as well.
  EXPECT_EQ(sys_->openFile(id(u".hidden")), nullptr);
  EXPECT_EQ(sys_->openFile(id(u"")), nullptr);

  const vx::FileStatus status = sys_->findFile(id(u"sounds/se/click"));
  EXPECT_EQ(status.path, u"sounds/se/click");
  EXPECT_EQ(status.size, 3u);
  EXPECT_GT(status.lastWriteTime, 0u);
  EXPECT_EQ(sorted(sys_->findFileNames(u"*")), (std::vector<std::string>{"noext", "sounds/se/click", "title"}));

  // A file that vanished after the mount gives no stream.
  fs::remove(p("data/title.png"));
  EXPECT_EQ(sys_->openFile(id(u"title")), nullptr);
}

TEST_F(FolderArchiveTest, SameStemAndDottedFolders) {
  writeTextMakingFolders(p("data/icon.dds"), "dds");
  writeTextMakingFolders(p("data/icon.png"), "png");
  writeTextMakingFolders(p("data/v1.2/a.txt"), "a");
  writeTextMakingFolders(p("data/v1.2/b.txt"), "b");
  // Used here without the system: load takes the base path, and the archive's own name picks the
  // folder below it.
  vx::FileSystemArchive archive(u"data");
  ASSERT_TRUE(archive.load(base_));
  // Two extensions, one id: the file entered later (name order here) wins.
  EXPECT_EQ(contentOf(archive.openFile(id(u"icon"))), "png");
  // A dot in a folder name cuts there: every file below gets the folder's stem.
  EXPECT_EQ(archive.findFile(id(u"v1")).path, u"v1");
  // Four files fall together into two entries: the icons into "icon", and both files below v1.2
  // into "v1".
  EXPECT_EQ(archive.listFiles().size(), 2u);
  EXPECT_EQ(archive.getTypeName(), u"FileSystem");
  archive.unload();
  EXPECT_TRUE(archive.listFiles().empty());
}

TEST_F(FolderArchiveTest, MissingFolderMountsEmpty) {
  sys_->mount(base_, u"nothing", u"FileSystem");
  EXPECT_TRUE(sys_->findFileNames(u"*").empty());
  // It is mounted all the same: the name is taken.
  writeTextMakingFolders(p("nothing/late.txt"), "x");
  sys_->mount(base_, u"nothing", u"FileSystem");
  // late.txt exists by now, but the second mount is ignored and the listing from the first one is
  // not refreshed, so the file stays unknown.
  EXPECT_EQ(sys_->openFile(id(u"late")), nullptr);
}

TEST_F(FolderArchiveTest, LaterFolderOverridesEarlier) {
  writeTextMakingFolders(p("base/menu.png"), "base");
  writeTextMakingFolders(p("base/font.fnt"), "font");
  writeTextMakingFolders(p("mod/menu.png"), "mod");
  sys_->mount(base_, u"base", u"FileSystem");
  sys_->mount(base_, u"mod", u"FileSystem");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"menu"))), "mod");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"font"))), "font");
  sys_->unmount(u"mod");
  // base/menu.png is still on disk and "base" is still mounted, but the id went over to "mod" and
  // left with it.
  EXPECT_EQ(sys_->openFile(id(u"menu")), nullptr);
  EXPECT_EQ(contentOf(sys_->openFile(id(u"font"))), "font");
}

TEST_F(FolderArchiveTest, BackslashesInTheMountPath) {
  writeTextMakingFolders(p("a/b/file.txt"), "x");
  sys_->mount(base_ + u"\\a", u"b", u"FileSystem");
  EXPECT_EQ(contentOf(sys_->openFile(id(u"file"))), "x");
}

}  // namespace
