/*
 * The file functions work here on real files in a temporary directory: handles and positions,
 * existence, times, folder trees, listings and the replacement of a save file. Outcomes are mostly
 * checked through std::filesystem and plain reads, not through the functions under test. The
 * replace tests install a hook that replaceFile calls as it comes to its steps: zero lets the step
 * go on, an errno value makes it fail, and an exception leaves the call at that point. The hook
 * outlives the test body, so the fixture removes it in TearDown.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "vx/platform/fileutil.h"
#include "vx/text/encoding.h"

namespace fs = std::filesystem;

namespace {

using orrin::test::readText;
using orrin::test::ScopedEnv;
using orrin::test::writeText;

using vx::WString;

WString w(const std::string& s) { return vx::utf8ToWide(s); }

class FileUtilTest : public ::testing::Test {
 protected:
  std::string p(const std::string& rel) const { return dir_.path() + "/" + rel; }
  WString wp(const std::string& rel) const { return w(p(rel)); }
  orrin::test::TempDir dir_;
};

TEST_F(FileUtilTest, InvalidHandleAndZeroLengths) {
  char buffer[4] = {};
  EXPECT_EQ(vx::readFile(vx::kInvalidFileHandle, buffer, 4), -1);
  EXPECT_EQ(vx::readFileAt(vx::kInvalidFileHandle, 0, buffer, 4), -1);
  EXPECT_EQ(vx::writeFile(vx::kInvalidFileHandle, buffer, 4), -1);
  EXPECT_EQ(vx::seekFile(vx::kInvalidFileHandle, 0, 0), -1);
  EXPECT_EQ(vx::getFileSize(vx::kInvalidFileHandle), -1);
  vx::closeFile(vx::kInvalidFileHandle);  // harmless

  const vx::FileHandle h = vx::openFile(wp("f"), vx::IO_CREATE | vx::IO_READ | vx::IO_WRITE);
  ASSERT_NE(h, vx::kInvalidFileHandle);
  // On a valid handle a zero length is a success that moves no bytes, distinct from the -1 of a
  // failure.
  EXPECT_EQ(vx::readFile(h, buffer, 0), 0);
  EXPECT_EQ(vx::writeFile(h, buffer, 0), 0);
  vx::closeFile(h);
}

TEST_F(FileUtilTest, OpenCreationModes) {
  struct Case {
    const char* what;
    bool existsBefore;
    // Access flags combined with a creation choice. Without a creation flag, an existing file is
    // needed.
    uint32_t mode;
    bool opens;
    std::optional<std::string> contentAfter;  // nullopt: file absent
  };
  const Case cases[] = {
      {"bits 3 never open", true, 3 | vx::IO_READ, false, "old"},
      {"existing-only on missing", false, vx::IO_READ, false, std::nullopt},
      {"existing-only on file", true, vx::IO_READ, true, "old"},
      {"create truncates", true, vx::IO_CREATE | vx::IO_WRITE, true, ""},
      {"create makes missing", false, vx::IO_CREATE | vx::IO_WRITE, true, ""},
      {"open-always keeps", true, vx::IO_OPEN_ALWAYS | vx::IO_WRITE, true, "old"},
      {"open-always makes missing", false, vx::IO_OPEN_ALWAYS | vx::IO_WRITE, true, ""},
      {"read plus the 0x100 bit", true, 0x110, true, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = p("m");
    // Start without the file, so that nothing carries over from the case before.
    fs::remove(path);
    if (c.existsBefore) writeText(path, "old");
    const vx::FileHandle h = vx::openFile(w(path), c.mode);
    EXPECT_EQ(h != vx::kInvalidFileHandle, c.opens);
    // Some cases did not open and pass the invalid handle here, which closeFile accepts.
    vx::closeFile(h);
    // This is checked after failed opens too: the first case must leave "old" untouched, and the
    // second must not create the file.
    if (c.contentAfter) {
      ASSERT_TRUE(fs::exists(path));
      EXPECT_EQ(readText(path), *c.contentAfter);
    } else {
      EXPECT_FALSE(fs::exists(path));
    }
  }
  // A folder is not a file.
  fs::create_directory(p("folder"));
  EXPECT_EQ(vx::openFile(wp("folder"), vx::IO_READ), vx::kInvalidFileHandle);
}

TEST_F(FileUtilTest, ReadWriteSeekSize) {
  const vx::FileHandle h = vx::openFile(wp("data"), vx::IO_CREATE | vx::IO_READ | vx::IO_WRITE);
  ASSERT_NE(h, vx::kInvalidFileHandle);
  EXPECT_EQ(vx::writeFile(h, "hello world", 11), 11);
  EXPECT_EQ(vx::getFileSize(h), 11);
  EXPECT_EQ(vx::seekFile(h, 6, 0), 6);
  char buffer[16] = {};
  EXPECT_EQ(vx::readFile(h, buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), "world");
  // The last argument picks the origin: 0 the start, 1 the current position, 2 the end. After
  // reading "world" the position is 11, so -5 leads to 6; -2 from the end of 11 bytes leads to 9.
  EXPECT_EQ(vx::seekFile(h, -5, 1), 6);
  EXPECT_EQ(vx::seekFile(h, -2, 2), 9);
  // Reading past the end delivers what is there and stops.
  EXPECT_EQ(vx::readFile(h, buffer, 16), 2);
  EXPECT_EQ(std::string(buffer, 2), "ld");
  EXPECT_EQ(vx::readFile(h, buffer, 16), 0);
  // An unknown origin is refused, and so is a target before the start of the file.
  EXPECT_EQ(vx::seekFile(h, 0, 7), -1);
  EXPECT_EQ(vx::seekFile(h, -100, 0), -1);

  // Reads at an offset leave the position where it was.
  EXPECT_EQ(vx::seekFile(h, 3, 0), 3);
  struct AtCase {
    uint64_t offset;
    uint64_t length;
    int64_t got;
    std::string bytes;
  };
  // An offset at or behind the end is no error: 11 and 1000 read 0 bytes. One above INT64_MAX does
  // not fit a signed 64-bit file offset and gives -1. At 9, only 2 of the 16 bytes asked for are
  // left.
  const AtCase cases[] = {
      {6, 5, 5, "world"}, {9, 16, 2, "ld"}, {0, 0, 0, ""},  {11, 4, 0, ""},
      {1000, 4, 0, ""},   {uint64_t(INT64_MAX) + 1, 4, -1, ""},
  };
  for (const AtCase& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(vx::readFileAt(h, c.offset, buffer, c.length), c.got);
    // There is nothing to compare for 0 or -1, and -1 cast to size_t would be a huge length.
    if (c.got > 0) {
      EXPECT_EQ(std::string(buffer, size_t(c.got)), c.bytes);
    }
  }
  // Moving by 0 from the current position just reports it: still 3 after all the reads at offsets.
  EXPECT_EQ(vx::seekFile(h, 0, 1), 3);
  vx::closeFile(h);

  // A handle opened for reading only cannot write.
  const vx::FileHandle r = vx::openFile(wp("data"), vx::IO_READ);
  EXPECT_EQ(vx::writeFile(r, "x", 1), -1);
  vx::closeFile(r);
}

TEST_F(FileUtilTest, ExistenceQueries) {
  writeText(p("file"), "x");
  fs::create_directory(p("dir"));
  fs::create_symlink(p("file"), p("link"));
  struct Case {
    WString path;
    bool exists, file, directory;
  };
  // A link answers for the file it points to, a trailing '/' on a folder is accepted, and an empty
  // path names nothing.
  const Case cases[] = {
      {wp("file"), true, true, false},
      {wp("dir"), true, false, true},
      {wp("dir/"), true, false, true},
      {wp("missing"), false, false, false},
      {u"", false, false, false},
      {wp("link"), true, true, false},
      {w(dir_.path() + "\\file"), true, true, false},  // backslashes reach the system as '/'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::wideToUtf8(c.path));
    EXPECT_EQ(vx::fileExists(c.path), c.exists);
    EXPECT_EQ(vx::isFile(c.path), c.file);
    EXPECT_EQ(vx::isDirectory(c.path), c.directory);
  }
  EXPECT_TRUE(vx::deleteFile(wp("file")));
  EXPECT_FALSE(vx::deleteFile(wp("file")));
  // deleteFile takes files only: a folder is refused and stays, even when it is empty.
  EXPECT_FALSE(vx::deleteFile(wp("dir")));
  EXPECT_TRUE(fs::exists(p("dir")));
}

// Sets access and modification time alike, so the comparisons do not depend on when the files were
// written. The ASSERT leaves only this helper; the calling test would go on.
void setModified(const std::string& path, time_t seconds, long nanoseconds) {
  timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(FileUtilTest, CompareFileTime) {
  writeText(p("a"), "a");
  writeText(p("b"), "b");
  setModified(p("a"), 1000000, 0);
  setModified(p("b"), 1000000, 0);
  EXPECT_EQ(vx::compareFileTime(wp("a"), wp("b")), 0);
  setModified(p("b"), 1000000, 500);  // 100-ns resolution: 500 ns is a later tick
  EXPECT_EQ(vx::compareFileTime(wp("a"), wp("b")), -1);
  EXPECT_EQ(vx::compareFileTime(wp("b"), wp("a")), 1);
  // A missing file has its own results beside -1, 0 and 1: -2 when the first is missing, 2 when
  // the second is. With both missing the first decides.
  EXPECT_EQ(vx::compareFileTime(wp("missing"), wp("b")), -2);
  EXPECT_EQ(vx::compareFileTime(wp("a"), wp("missing")), 2);
  EXPECT_EQ(vx::compareFileTime(wp("missing"), wp("missing2")), -2);
}

TEST_F(FileUtilTest, CreateDirectories) {
  vx::createDirectories(wp("a/b/c"));
  EXPECT_TRUE(fs::is_directory(p("a/b/c")));
  // Existing tree and a trailing '/' change nothing.
  writeText(p("a/b/c/keep"), "k");
  vx::createDirectories(wp("a/b/c/"));
  EXPECT_EQ(readText(p("a/b/c/keep")), "k");
  // Backslashes from data or settings separate as well.
  vx::createDirectories(w(dir_.path() + "/shots\\2024\\05"));
  EXPECT_TRUE(fs::is_directory(p("shots/2024/05")));
  // An empty path asks only for "/", harmlessly.
  vx::createDirectories(u"");
  // A file in the way stops the deeper levels without harm.
  writeText(p("blocker"), "x");
  vx::createDirectories(wp("blocker/sub"));
  EXPECT_TRUE(fs::is_regular_file(p("blocker")));
}

TEST_F(FileUtilTest, RemoveDirectoryTakesHiddenEntriesButNotLinkTargets) {
  fs::create_directories(p("tree/sub/.hiddendir"));
  writeText(p("tree/file"), "1");
  writeText(p("tree/.hidden"), "2");
  writeText(p("tree/sub/.hiddendir/x"), "3");
  fs::create_directories(p("outside"));
  writeText(p("outside/precious"), "keep");
  // This link leads out of the tree. It has to go as an entry without being followed, or
  // outside/precious would be deleted along with it.
  fs::create_directory_symlink(p("outside"), p("tree/sub/link"));
  // Removing a file needs write permission on its folder, not on the file itself, so mode 0444
  // does not hold it back.
  chmod(p("tree/file").c_str(), 0444);  // read-only entries go too

  vx::removeDirectory(wp("tree/"));
  EXPECT_FALSE(fs::exists(p("tree")));
  EXPECT_EQ(readText(p("outside/precious")), "keep");

  // Missing folders and a missing trailing '/' are harmless.
  vx::removeDirectory(wp("nothing/"));
  fs::create_directories(p("plain/x"));
  vx::removeDirectory(wp("plain"));
  EXPECT_FALSE(fs::exists(p("plain")));
}

std::vector<std::string> paths(const std::vector<vx::FileInfo>& list) {
  std::vector<std::string> out;
  for (const auto& info : list) out.push_back(vx::wideToUtf8(info.path));
  return out;
}

TEST_F(FileUtilTest, ListFiles) {
  fs::create_directories(p("base/data/sub/deeper"));
  fs::create_directories(p("base/data/.git"));
  writeText(p("base/data/b.dat"), "bb");
  writeText(p("base/data/a.txt"), "a");
  writeText(p("base/data/sub/c.dat"), "ccc");
  writeText(p("base/data/sub/deeper/d.dat"), "dddd");
  writeText(p("base/data/z.dat"), "z");
  writeText(p("base/data/.hidden.dat"), "h");
  writeText(p("base/data/.git/config.dat"), "g");

  const WString base = wp("base");
  const auto all = vx::listFiles(base, u"data", u"*");
  // Depth first, each folder in name order: "sub" comes before "z.dat".
  EXPECT_EQ(paths(all), (std::vector<std::string>{"data/a.txt", "data/b.dat", "data/sub/c.dat",
                                                   "data/sub/deeper/d.dat", "data/z.dat"}));
  // Seven files were written and five come back: .hidden.dat is skipped, and so is everything
  // below .git. The count is asserted because the lines below index into the list.
  ASSERT_EQ(all.size(), 5u);
  // path starts at the folder that was asked for, while fullPath has the base in front of it.
  EXPECT_EQ(all[2].fullPath, base + u"/data/sub/c.dat");
  EXPECT_EQ(all[2].size, 3u);
  // Times are milliseconds since 1601: a file written now lies after 2020.
  EXPECT_GT(all[2].lastWriteTime, 13222000000000ull);
  EXPECT_GT(all[2].creationTime, 13222000000000ull);

  // The pattern is matched against the whole relative path, subfolders included.
  EXPECT_EQ(paths(vx::listFiles(base, u"data", u"*.dat")),
            (std::vector<std::string>{"data/b.dat", "data/sub/c.dat", "data/sub/deeper/d.dat", "data/z.dat"}));
  // The star crosses '/', so this reaches the file in "deeper" as well.
  EXPECT_EQ(paths(vx::listFiles(base, u"data", u"data/sub/*")),
            (std::vector<std::string>{"data/sub/c.dat", "data/sub/deeper/d.dat"}));
  // A backslash in the pattern or the folder works like '/'.
  EXPECT_EQ(paths(vx::listFiles(base, u"data\\sub", u"data\\sub\\c*")), (std::vector<std::string>{"data/sub/c.dat"}));

  EXPECT_TRUE(vx::listFiles(base, u"missing", u"*").empty());
  // A base that is a file gives an empty list, just as a missing folder does.
  EXPECT_TRUE(vx::listFiles(wp("base/data/a.txt"), u"", u"*").empty());

  // Empty folder: paths are relative to the base itself.
  EXPECT_EQ(paths(vx::listFiles(wp("base/data/sub"), u"", u"*")), (std::vector<std::string>{"c.dat", "deeper/d.dat"}));
}

TEST_F(FileUtilTest, ListFilesEmptyBaseSearchesCurrentFolder) {
  writeText(p("here.txt"), "x");
  // The guard sits in an optional so that reset can end it straight after the listing; the checks
  // then run outside its lifetime.
  std::optional<orrin::test::WorkingFolder> here(std::in_place, dir_.path());
  const auto list = vx::listFiles(u"", u"", u"*");
  here.reset();
  ASSERT_EQ(paths(list), std::vector<std::string>{"here.txt"});
  // With an empty base the full path equals the relative one, with no '/' put in front.
  EXPECT_EQ(list[0].fullPath, u"here.txt");
}

TEST_F(FileUtilTest, ListFilesSurvivesLinkLoop) {
  fs::create_directories(p("loop/a"));
  writeText(p("loop/a/f"), "x");
  // "back" points to the folder that contains "a", so following it would lead to a/back/a/back and
  // on without end. The file must be listed once, and not again as a/back/a/f.
  fs::create_directory_symlink(p("loop"), p("loop/a/back"));
  EXPECT_EQ(paths(vx::listFiles(wp("loop"), u"", u"*")), std::vector<std::string>{"a/f"});
}

TEST_F(FileUtilTest, SpecialFolders) {
  ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
  setenv("XDG_DATA_HOME", p("xdg").c_str(), 1);
  setenv("HOME", p("home").c_str(), 1);
  // An absolute XDG_DATA_HOME serves for both folders. When it is unset, empty or relative,
  // .local/share below HOME takes its place.
  EXPECT_EQ(vx::getSpecialFolder(vx::SpecialFolder::Documents), wp("xdg"));
  EXPECT_EQ(vx::getSpecialFolder(vx::SpecialFolder::RoamingAppData), wp("xdg"));
  EXPECT_FALSE(fs::exists(p("xdg")));  // not created

  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(vx::getSpecialFolder(vx::SpecialFolder::RoamingAppData), wp("home/.local/share"));
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(vx::getSpecialFolder(vx::SpecialFolder::Documents), wp("home/.local/share"));
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(vx::getSpecialFolder(vx::SpecialFolder::Documents), wp("home/.local/share"));
}

// ---- Durable replace ----

class ReplaceFileTest : public FileUtilTest {
 protected:
  // An empty function removes the hook. Some hooks capture locals of their test by reference, and
  // a later replace would call them after those locals are gone.
  void TearDown() override { vx::setReplaceFaultHook({}); }

  // Writes the next version into "save.new" and replaces "save" with it.
  bool replaceWith(const std::string& content) {
    writeText(p("save.new"), content);
    // A successful replace uses up "save.new", so it has to be written anew for each call.
    return vx::replaceFile(wp("save"), wp("save.new"), wp("save.bak"));
  }
  std::optional<std::string> content(const std::string& rel) const {
    // Keeps a missing file apart from an empty one, which gives an empty string.
    if (!fs::exists(p(rel))) return std::nullopt;
    return readText(p(rel));
  }
  // Checked after successful and failed replaces alike: neither may leave the temporary backup
  // name behind.
  void expectNoBackupTemp() const { EXPECT_FALSE(fs::exists(p("save.bak.tmp"))); }
};

TEST_F(ReplaceFileTest, GenerationsWithoutFaults) {
  ASSERT_TRUE(replaceWith("v1"));
  EXPECT_EQ(content("save"), "v1");
  EXPECT_EQ(content("save.bak"), std::nullopt);  // first write: nothing to keep
  EXPECT_FALSE(fs::exists(p("save.new")));
  ASSERT_TRUE(replaceWith("v2"));
  EXPECT_EQ(content("save"), "v2");
  EXPECT_EQ(content("save.bak"), "v1");
  ASSERT_TRUE(replaceWith("v3"));
  EXPECT_EQ(content("save"), "v3");
  // One older generation is kept: with v3 in place the backup is v2, and v1 is gone.
  EXPECT_EQ(content("save.bak"), "v2");
  expectNoBackupTemp();
}

TEST_F(ReplaceFileTest, WithoutBackupName) {
  writeText(p("save"), "old");
  writeText(p("save.new"), "new");
  // An empty backup name replaces the file without keeping the old version.
  ASSERT_TRUE(vx::replaceFile(wp("save"), wp("save.new"), u""));
  EXPECT_EQ(content("save"), "new");
  EXPECT_EQ(content("save.bak"), std::nullopt);
  // A missing new file fails and leaves the target alone.
  EXPECT_FALSE(vx::replaceFile(wp("save"), wp("save.new"), wp("save.bak")));
  EXPECT_EQ(content("save"), "new");
}

struct FaultCase {
  vx::ReplaceStep step;
  const char* name;
  // Outcome when the step fails on the first write (no target yet) ...
  bool firstReached;
  // nullopt means that no target exists afterwards; the same holds for the two fields below.
  std::optional<std::string> firstTarget;
  // ... and on the second write (target "v1").
  std::optional<std::string> secondTarget;
  std::optional<std::string> secondBak;
};

// When RenameNew fails on a second write, target and backup both hold "v1", because the backup was
// finished before that step. CopyBackup is not in the table; CopyFallbackWhenLinkingIsRefused
// covers it.
const FaultCase kFaultCases[] = {
    {vx::ReplaceStep::SyncNew, "SyncNew", true, std::nullopt, "v1", std::nullopt},
    {vx::ReplaceStep::LinkBackup, "LinkBackup", false, "v1", "v1", std::nullopt},
    {vx::ReplaceStep::RenameBackup, "RenameBackup", false, "v1", "v1", std::nullopt},
    {vx::ReplaceStep::RenameNew, "RenameNew", true, std::nullopt, "v1", "v1"},
    // The rename has happened: the new version is in place, only its
    // durability is in doubt.
    {vx::ReplaceStep::SyncFolder, "SyncFolder", true, "v1", "v2", "v1"},
};

TEST_F(ReplaceFileTest, FaultAtEachStepOfFirstWrite) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    // Makes each round a first write again, whatever the fault before it left. Removing a missing
    // file is no error here.
    fs::remove(p("save"));
    fs::remove(p("save.bak"));
    vx::setReplaceFaultHook([&](vx::ReplaceStep s) { return s == c.step ? EIO : 0; });
    EXPECT_EQ(replaceWith("v1"), !c.firstReached);
    EXPECT_EQ(content("save"), c.firstTarget);
    EXPECT_EQ(content("save.bak"), std::nullopt);  // a first write never leaves a backup
    expectNoBackupTemp();
  }
}

TEST_F(ReplaceFileTest, FaultAtEachStepOfSecondWrite) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    fs::remove(p("save.bak"));
    writeText(p("save"), "v1");
    // At every step the target is readable and whole: the old version up to
    // the rename of the new file, the new one after it.
    std::vector<std::pair<vx::ReplaceStep, std::string>> seen;
    vx::setReplaceFaultHook([&](vx::ReplaceStep s) {
      // Reads the target in the middle of the replace. The hook runs before its step takes effect,
      // so at RenameNew the old version is still seen.
      seen.emplace_back(s, readText(p("save")));
      return s == c.step ? EIO : 0;
    });
    EXPECT_FALSE(replaceWith("v2"));
    // With no hook call recorded, the loop below would check nothing and pass.
    ASSERT_FALSE(seen.empty());
    for (const auto& [step, text] : seen) EXPECT_EQ(text, step == vx::ReplaceStep::SyncFolder ? "v2" : "v1");
    EXPECT_EQ(content("save"), c.secondTarget);
    EXPECT_EQ(content("save.bak"), c.secondBak);
    expectNoBackupTemp();
    // The next attempt succeeds and keeps the version it replaced.
    vx::setReplaceFaultHook({});
    // Read before the retry, since the fault decides what is there: "v2" after SyncFolder, where
    // the rename was already done, and "v1" after the other steps.
    const std::string before = *content("save");
    ASSERT_TRUE(replaceWith("v3"));
    EXPECT_EQ(content("save"), "v3");
    EXPECT_EQ(content("save.bak"), before);
  }
}

TEST_F(ReplaceFileTest, FailureKeepsAnOlderBackup) {
  ASSERT_TRUE(replaceWith("v1"));
  ASSERT_TRUE(replaceWith("v2"));  // bak = v1
  // The failing step is the one that would put v2 over the older backup, so v1 has to survive in
  // it.
  vx::setReplaceFaultHook([](vx::ReplaceStep s) { return s == vx::ReplaceStep::RenameBackup ? ENOSPC : 0; });
  EXPECT_FALSE(replaceWith("v3"));
  EXPECT_EQ(content("save"), "v2");
  EXPECT_EQ(content("save.bak"), "v1");
  expectNoBackupTemp();
}

TEST_F(ReplaceFileTest, CopyFallbackWhenLinkingIsRefused) {
  ASSERT_TRUE(replaceWith("v1"));
  // EXDEV, the error for a link across file systems, makes the replace copy the old version
  // instead. EIO at the same step makes it fail, as the fault table shows.
  vx::setReplaceFaultHook([](vx::ReplaceStep s) { return s == vx::ReplaceStep::LinkBackup ? EXDEV : 0; });
  ASSERT_TRUE(replaceWith("v2"));
  EXPECT_EQ(content("save"), "v2");
  EXPECT_EQ(content("save.bak"), "v1");
  struct stat a {}, b {};
  stat(p("save").c_str(), &a);
  stat(p("save.bak").c_str(), &b);
  // Target and backup must be separate files; with a shared inode, a write through one name would
  // change the other as well.
  EXPECT_NE(a.st_ino, b.st_ino);

  // A failing copy fails the replace and leaves everything as it was.
  vx::setReplaceFaultHook([](vx::ReplaceStep s) {
    // Linking is refused first so that the copy is tried at all, and then the copy fails.
    return s == vx::ReplaceStep::LinkBackup ? EXDEV : s == vx::ReplaceStep::CopyBackup ? EIO : 0;
  });
  EXPECT_FALSE(replaceWith("v3"));
  EXPECT_EQ(content("save"), "v2");
  EXPECT_EQ(content("save.bak"), "v1");
  expectNoBackupTemp();
}

TEST_F(ReplaceFileTest, CrashAtEachStepLeavesAWholeVersion) {
  // A hook that throws stops the replace dead, as a crash would.
  const vx::ReplaceStep steps[] = {vx::ReplaceStep::SyncNew, vx::ReplaceStep::LinkBackup, vx::ReplaceStep::RenameBackup,
                                   vx::ReplaceStep::RenameNew, vx::ReplaceStep::SyncFolder};
  for (vx::ReplaceStep step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    writeText(p("save"), "v1");
    fs::remove(p("save.bak"));
    vx::setReplaceFaultHook([step](vx::ReplaceStep s) -> int {
      // The exception passes out through replaceFile, so the steps after this one do not run.
      if (s == step) throw std::runtime_error("crash");
      return 0;
    });
    EXPECT_THROW(replaceWith("v2"), std::runtime_error);
    const auto target = content("save");
    ASSERT_TRUE(target.has_value());
    // Which version is there depends on the step. What must not happen is a missing, empty or
    // mixed file.
    EXPECT_TRUE(*target == "v1" || *target == "v2");
    const auto bak = content("save.bak");
    // The backup is either not in place yet or whole, and "v1" is the one version there was to
    // keep.
    EXPECT_TRUE(!bak || *bak == "v1");
    // A stale temporary from the crash does not stop the next replace.
    vx::setReplaceFaultHook({});
    ASSERT_TRUE(replaceWith("v3"));
    EXPECT_EQ(content("save"), "v3");
    // The next replace backs up whatever the crash left as the target. After a crash at SyncFolder
    // that is "v2", since the rename came before it.
    EXPECT_EQ(content("save.bak"), *target);
    expectNoBackupTemp();
  }
}

}  // namespace
