/*
 * Runs SaveDataStore against real slot folders in a temporary directory. Each store call starts
 * one task on another thread; the outcome is in resultCode and result once wait() returns or
 * isBusy() turns false, and the fixture's helpers wrap that order. On disk a slot is Used, Empty
 * or Broken depending on "slotinfo.dat" and the "__broken" marker, with hidden ".bak" files
 * holding replaced versions. The fault tests install a process-wide hook that makes a chosen step
 * of a file replace fail or throw, then check which save the slot still holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "vx/platform/fileutil.h"
#include "vx/platform/savedata_slotinfo.h"
#include "vx/platform/savedatastore.h"
#include "vx/text/encoding.h"

namespace fs = std::filesystem;

namespace {

using orrin::test::memoryStream;
using orrin::test::readText;
using orrin::test::writeText;

using vx::SaveData;
using Info = SaveData::SlotInfo;
using Files = std::map<std::string, std::string>;

// The map hands the files over sorted by name, and the fault tests rely on that when they count
// replaces: "a" is number 0, "b" number 1. A map can't hold a name twice, so a test of duplicates
// has to build its list by hand.
std::vector<SaveData::SlotFile> slotFiles(const Files& files) {
  std::vector<SaveData::SlotFile> out;
  for (const auto& [name, content] : files) out.push_back({vx::utf8ToWide(name), memoryStream(content)});
  return out;
}

Info titled(const char16_t* text1) { return Info{text1, u"", u""}; }

// Fails `step` of the write's replace number `replaceIndex` (counted from 0
// by their first step) once, with EIO; `fired` tells whether it has.
void failReplaceOnce(int replaceIndex, vx::ReplaceStep step, bool& fired) {
  // The count lives behind a shared pointer so that every copy of the hook works on the same
  // number. It starts at -1 because the first SyncNew raises it to 0. `fired` is held by
  // reference, so the hook has to be cleared before that variable goes out of scope.
  auto replaces = std::make_shared<int>(-1);
  vx::setReplaceFaultHook([replaceIndex, step, replaces, &fired](vx::ReplaceStep s) {
    if (s == vx::ReplaceStep::SyncNew) ++*replaces;
    // Returning 0 lets the step go on. Once the fault has fired, all later steps pass, so cleaning
    // up after the failure isn't disturbed by a second one.
    if (fired || *replaces != replaceIndex || s != step) return 0;
    fired = true;
    return EIO;
  });
}

// Gives each test its own data folder and a new store, so slot numbers can be reused between tests
// and the user's own saves aren't touched.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg_ = v;
    // Has to come before the store is made, since the store's root folder lies under this
    // variable's path.
    setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    store_ = std::make_shared<vx::SaveDataStore>(u"My Games", u"Orrin");
  }
  void TearDown() override {
    // The store goes first because its destructor waits for a running task; only then can the hook
    // and the environment change without a task seeing it.
    store_.reset();
    // The hook outlives the store and may refer to a test's local variables, so it is cleared here
    // even if the test left early.
    vx::setReplaceFaultHook({});
    if (savedXdg_) setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }

  fs::path slot(uint32_t n) const { return vx::wideToUtf8(store_->getSlotFolder(n)); }

  // Call it only after starting an operation, since wait() throws without one. A finished task
  // stays attached to the store, which is why isBusy() can still be asked afterwards.
  int32_t finish() {
    store_->wait();
    EXPECT_FALSE(store_->isBusy());
    return store_->resultCode;
  }
  // The status travels in `result`, not in the code: even an invalid slot number ends with Success
  // here and the value Invalid.
  SaveData::SlotStatus status(int32_t n) {
    store_->getSlotStatus(n);
    EXPECT_EQ(finish(), SaveData::Success);
    return std::any_cast<SaveData::SlotStatus>(store_->result);
  }
  int32_t create(int32_t n, const Info& info, const Files& files) {
    store_->createSlot(n, info, slotFiles(files));
    return finish();
  }
  int32_t update(int32_t n, const Info& info, const Files& files) {
    store_->updateSlot(n, info, slotFiles(files));
    return finish();
  }
  // Any failure becomes nullopt, and the reason stays readable in store_->resultCode until the
  // next operation.
  std::optional<Info> info(int32_t n) {
    store_->getSlotInfo(n);
    if (finish() != SaveData::Success) return std::nullopt;
    return std::any_cast<Info>(store_->result);
  }
  // Reads the whole file through the stream the store hands back. A failed open must leave
  // `result` empty, not a null stream or the value of an earlier operation.
  std::optional<std::string> fileOf(int32_t n, const std::string& name) {
    store_->openSlotFile(n, vx::utf8ToWide(name));
    if (finish() != SaveData::Success) {
      EXPECT_FALSE(store_->result.has_value());
      return std::nullopt;
    }
    return std::any_cast<std::shared_ptr<vx::FileStream>>(store_->result)->readAll();
  }
  std::vector<uint32_t> list(uint32_t first, uint32_t count, int32_t key, int32_t descending, int32_t* code) {
    store_->listSlots(first, count, key, descending);
    *code = finish();
    // A refused range leaves no value, and any_cast would throw on it, so an empty list stands for
    // that case; the code tells it from a range without saves.
    if (!store_->result.has_value()) return {};
    return std::any_cast<std::vector<uint32_t>>(store_->result);
  }
  // Names of the visible files in a slot folder.
  std::set<std::string> visible(uint32_t n) const {
    std::set<std::string> names;
    // The directory iterator throws on a folder that doesn't exist, so a deleted slot gives the
    // empty set.
    if (!fs::exists(slot(n))) return names;
    for (const auto& e : fs::recursive_directory_iterator(slot(n))) {
      const std::string name = e.path().filename().string();
      // Names starting with '.' are left out, which hides backups. Folders are listed too, and
      // entries inside them appear relative to the slot, such as "sub/x".
      if (name[0] != '.') names.insert(fs::relative(e.path(), slot(n)).string());
    }
    return names;
  }
  // Includes hidden names, unlike visible(). The slot folder has to exist, or the iterator throws.
  bool anyTemporary(uint32_t n) const {
    for (const auto& e : fs::recursive_directory_iterator(slot(n))) {
      const std::string name = e.path().filename().string();
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
    }
    return false;
  }

  // Declared before the store, so it is destroyed after it.
  orrin::test::TempDir dir_;
  // Stays empty when the variable was not set at all, so that TearDown unsets it and doesn't leave
  // an empty value behind.
  std::optional<std::string> savedXdg_;
  std::shared_ptr<vx::SaveDataStore> store_;
};

TEST_F(SaveDataTest, RootFolder) {
  EXPECT_EQ(store_->getRootFolder(), vx::utf8ToWide(dir_.path() + "/My Games/Orrin/savedata"));
  EXPECT_TRUE(fs::is_directory(dir_.path() + "/My Games/Orrin/savedata"));
  // Slot numbers are padded to three digits, so 7 becomes "slot007", and the folder ends in '/' so
  // that a file name can be appended directly.
  EXPECT_EQ(store_->getSlotFolder(7), store_->getRootFolder() + u"/slot007/");
  EXPECT_EQ(store_->getSlotFolder(255), store_->getRootFolder() + u"/slot255/");
  // Both names empty: directly under the data folder.
  vx::SaveDataStore bare(u"", u"");
  EXPECT_EQ(bare.getRootFolder(), vx::utf8ToWide(dir_.path() + "/savedata"));
  EXPECT_TRUE(fs::is_directory(dir_.path() + "/savedata"));
}

// Before the first operation there is no future state to ask, and the store passes on the
// std::future_error instead of reporting "not busy".
TEST_F(SaveDataTest, WaitingBeforeAnyOperationIsAnError) {
  try {
    store_->isBusy();
    FAIL() << "isBusy without a task";
  } catch (const std::future_error& e) {
    EXPECT_EQ(e.code(), std::future_errc::no_state);
  }
  EXPECT_THROW(store_->wait(), std::future_error);
}

TEST_F(SaveDataTest, WriteThenReadBackAsynchronously) {
  const Info saved{u"Floor 12", u"\u65e5\u672c\u8a9e", u""};
  store_->createSlot(3, saved, slotFiles({{"game.sav", "progress"}, {"thumb.png", std::string(1000, 'p')}}));
  while (store_->isBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(store_->resultCode, SaveData::Success);
  // A write reports through the code alone.
  EXPECT_FALSE(store_->result.has_value());

  EXPECT_EQ(status(3), SaveData::Used);
  EXPECT_EQ(info(3), saved);
  EXPECT_EQ(fileOf(3, "game.sav"), "progress");
  EXPECT_EQ(fileOf(3, "thumb.png"), std::string(1000, 'p'));
  // The store adds "slotinfo.dat" by itself, and the "__broken" marker must be gone after a
  // successful write.
  EXPECT_EQ(visible(3), (std::set<std::string>{"game.sav", "thumb.png", "slotinfo.dat"}));
  EXPECT_FALSE(anyTemporary(3));
}

TEST_F(SaveDataTest, OperationsRunOffTheCallersThread) {
  // The write has to ask the stream for its size, so size() can note which thread the work runs
  // on. `seen` is mutable because size() is const.
  struct Probe : vx::MemoryStream {
    mutable std::thread::id seen;
    uint64_t size() const override {
      seen = std::this_thread::get_id();
      return MemoryStream::size();
    }
  };
  auto probe = std::make_shared<Probe>();
  store_->createSlot(0, Info{}, {{u"f", probe}});
  store_->wait();
  // A default id would mean that size() was never called, and the next check would then pass for
  // the wrong reason.
  EXPECT_NE(probe->seen, std::thread::id());
  EXPECT_NE(probe->seen, std::this_thread::get_id());
  EXPECT_EQ(probe.use_count(), 1);  // the store let go of the stream
}

TEST_F(SaveDataTest, BusyWhileATaskRunsAndTasksNeverOverlap) {
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  // Its read() blocks until the gate opens, which keeps the write unfinished for as long as the
  // test needs.
  struct Blocking : vx::MemoryStream {
    std::shared_future<void> gate;
    uint64_t read(void* b, uint64_t n) override {
      gate.wait();
      return MemoryStream::read(b, n);
    }
  };
  auto blocking = std::make_shared<Blocking>();
  blocking->write("abc", 3);
  blocking->gate = opened;
  store_->createSlot(1, titled(u"a"), {{u"f", blocking}});
  EXPECT_TRUE(store_->isBusy());
  std::atomic<bool> secondStarted = false;
  std::thread caller([&] {
    store_->getSlotStatus(1);  // waits for the write before it starts
    secondStarted = true;
  });
  // Gives the second call time to slip through if it doesn't wait. On a slow machine the check may
  // miss an overlap, but it can't fail wrongly.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(secondStarted);
  gate.set_value();
  // Joined before the store is used here again, because the other thread is inside a store call
  // until the write ends.
  caller.join();
  EXPECT_EQ(finish(), SaveData::Success);
  // Used, not Empty, shows that the status was taken after the write had finished.
  EXPECT_EQ(std::any_cast<SaveData::SlotStatus>(store_->result), SaveData::Used);
}

TEST_F(SaveDataTest, DestroyingTheStoreWaitsForItsTask) {
  // The content is large enough to make it likely that the task is still running when the store is
  // destroyed. The new store then has to find a complete save.
  store_->createSlot(2, titled(u"x"), slotFiles({{"f", std::string(100000, 'z')}}));
  store_.reset();
  store_ = std::make_shared<vx::SaveDataStore>(u"My Games", u"Orrin");
  EXPECT_EQ(status(2), SaveData::Used);
}

TEST_F(SaveDataTest, SlotNumbersOutsideTheRange) {
  // Valid slots are 0 to 255, so 256 is the first number past the end. Asking for the status is no
  // error, while the other operations refuse with InvalidSlot.
  for (int32_t n : {256, -1, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(status(n), SaveData::Invalid);
    store_->getSlotInfo(n);
    EXPECT_EQ(finish(), SaveData::InvalidSlot);
    EXPECT_EQ(create(n, Info{}, {}), SaveData::InvalidSlot);
    EXPECT_EQ(update(n, Info{}, {}), SaveData::InvalidSlot);
    store_->deleteSlot(n);
    EXPECT_EQ(finish(), SaveData::InvalidSlot);
    store_->removeSlotFile(n, u"f");
    EXPECT_EQ(finish(), SaveData::InvalidSlot);
    store_->openSlotFile(n, u"f");
    EXPECT_EQ(finish(), SaveData::InvalidSlot);
  }
}

// With no save in the slot each operation but the status gives NotFound. That includes removing a
// file, which succeeds for a missing name once the slot is in use.
TEST_F(SaveDataTest, OperationsOnAnEmptySlot) {
  EXPECT_EQ(status(4), SaveData::Empty);
  EXPECT_EQ(info(4), std::nullopt);
  EXPECT_EQ(store_->resultCode, SaveData::NotFound);
  EXPECT_EQ(update(4, Info{}, {}), SaveData::NotFound);
  store_->deleteSlot(4);
  EXPECT_EQ(finish(), SaveData::NotFound);
  store_->removeSlotFile(4, u"f");
  EXPECT_EQ(finish(), SaveData::NotFound);
  EXPECT_EQ(fileOf(4, "f"), std::nullopt);
  EXPECT_EQ(store_->resultCode, SaveData::NotFound);
}

TEST_F(SaveDataTest, EmptyFileListStillMakesAUsedSlot) {
  EXPECT_EQ(create(5, Info{}, {}), SaveData::Success);
  EXPECT_EQ(status(5), SaveData::Used);
  // With all texts empty the information file has its smallest size, so a change of the layout
  // shows up here.
  EXPECT_EQ(fs::file_size(slot(5) / "slotinfo.dat"), 28u);
  EXPECT_FALSE(fs::exists(slot(5) / "__broken"));
}

TEST_F(SaveDataTest, TotalSizeAndRewriteKeepsUnlistedFiles) {
  ASSERT_EQ(create(6, titled(u"one"), {{"a", std::string(100, 'a')}, {"b", "bb"}}), SaveData::Success);
  uint64_t total = 0, time1 = 0;
  Info read;
  vx::readSlotInfo(store_->getSlotFolder(6) + u"slotinfo.dat", read, &total, &time1);
  // The 100 bytes of "a" plus the 2 of "b".
  EXPECT_EQ(total, 102u);  // the marker is empty, no information file yet
  const uint64_t firstInfoSize = fs::file_size(slot(6) / "slotinfo.dat");

  // Makes sure the clock has moved on, since the stored time must be strictly later after the
  // update.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(update(6, titled(u"two"), {{"a", std::string(100, 'A')}}), SaveData::Success);
  uint64_t time2 = 0;
  vx::readSlotInfo(store_->getSlotFolder(6) + u"slotinfo.dat", read, &total, &time2);
  // "b" stays; the previous information file is counted; backups are not.
  EXPECT_EQ(total, 102u + firstInfoSize);
  EXPECT_GT(time2, time1);
  EXPECT_EQ(fileOf(6, "b"), "bb");
  EXPECT_EQ(fileOf(6, "a"), std::string(100, 'A'));
  EXPECT_EQ(info(6), titled(u"two"));
  // The previous version of each replaced file is kept, hidden.
  EXPECT_EQ(readText(slot(6) / ".a.bak"), std::string(100, 'a'));
}

// A stream that delivers fewer bytes than its size fails the write, over a
// first save as over an earlier one, and the earlier files stay.
TEST_F(SaveDataTest, ShortStreamFailsTheWriteAndKeepsThePreviousFiles) {
  // Claims 8 bytes but delivers the 3 written to it.
  struct Short : vx::MemoryStream {
    uint64_t size() const override { return 8; }
  };
  auto shortStream = [] {
    auto s = std::make_shared<Short>();
    s->write("abc", 3);
    return s;
  };
  store_->createSlot(6, Info{}, {{u"f", shortStream()}});
  EXPECT_EQ(finish(), SaveData::WriteFailed);
  EXPECT_EQ(status(6), SaveData::Empty);

  ASSERT_EQ(create(7, titled(u"old"), {{"f", "previous"}}), SaveData::Success);
  // The good file "g" comes before the short one, so its absence afterwards shows that a write
  // takes effect as a whole or not at all.
  store_->updateSlot(7, titled(u"new"), {{u"g", memoryStream("g")}, {u"f", shortStream()}});
  EXPECT_EQ(finish(), SaveData::WriteFailed);
  EXPECT_EQ(fileOf(7, "f"), "previous");
  EXPECT_EQ(fileOf(7, "g"), std::nullopt);
  EXPECT_EQ(info(7), titled(u"old"));
  EXPECT_FALSE(anyTemporary(7));
}

// Both streams go to one target name; the temporary file of the first must not be left over.
TEST_F(SaveDataTest, LaterFileOfTheSameNameWins) {
  store_->createSlot(8, Info{}, {{u"f", memoryStream("first")}, {u"f", memoryStream("second")}});
  EXPECT_EQ(finish(), SaveData::Success);
  EXPECT_EQ(fileOf(8, "f"), "second");
  EXPECT_FALSE(anyTemporary(8));
}

TEST_F(SaveDataTest, MissingSubfolderFailsAndMarksTheSlot) {
  // First write: nothing to keep, the slot stays empty but marked.
  EXPECT_EQ(create(9, Info{}, {{"a", "1"}, {"nosuch/b", "2"}}), SaveData::WriteFailed);
  EXPECT_EQ(status(9), SaveData::Empty);
  EXPECT_TRUE(fs::exists(slot(9) / "__broken"));
  // The folder exists by now, but the slot still counts as empty because it has no information
  // file, so there is nothing to update.
  EXPECT_EQ(update(9, Info{}, {}), SaveData::NotFound);
  EXPECT_FALSE(anyTemporary(9));
  EXPECT_EQ(visible(9), std::set<std::string>{"__broken"});

  // Over a save: the old save stays readable, the slot reports Broken.
  ASSERT_EQ(create(10, titled(u"old"), {{"a", "old-a"}}), SaveData::Success);
  // "a" is fine and sorts first, yet the failure of "nosuch/b" has to leave "old-a" in place. The
  // store doesn't create subfolders for names with a '/'.
  EXPECT_EQ(update(10, titled(u"new"), {{"a", "new-a"}, {"nosuch/b", "2"}}), SaveData::WriteFailed);
  EXPECT_EQ(status(10), SaveData::Broken);
  EXPECT_EQ(info(10), titled(u"old"));
  EXPECT_EQ(fileOf(10, "a"), "old-a");
  // A later successful write clears the mark.
  EXPECT_EQ(update(10, titled(u"new"), {{"a", "new-a"}}), SaveData::Success);
  EXPECT_EQ(status(10), SaveData::Used);
}

TEST_F(SaveDataTest, ReplaceRefusedByTheFileSystemRollsBack) {
  ASSERT_EQ(create(11, titled(u"old"), {{"a", "old-a"}, {"b", "old-b"}}), SaveData::Success);
  // A file can't be renamed over a folder. "c" sorts after "a" and "b", so those two come before
  // the failing replace and must hold their old content afterwards.
  fs::create_directory(slot(11) / "c");  // a folder where the new file "c" should go
  writeText(slot(11) / "c" / "keep", "k");
  EXPECT_EQ(update(11, titled(u"new"), {{"a", "new-a"}, {"b", "new-b"}, {"c", "new-c"}}), SaveData::WriteFailed);
  EXPECT_EQ(fileOf(11, "a"), "old-a");
  EXPECT_EQ(fileOf(11, "b"), "old-b");
  EXPECT_EQ(info(11), titled(u"old"));
  EXPECT_EQ(readText(slot(11) / "c" / "keep"), "k");
  EXPECT_EQ(status(11), SaveData::Broken);
  EXPECT_FALSE(anyTemporary(11));
}

// Fault injection: every step of every replace of a slot write fails in turn.
// The write reports failure and the previous save is what the slot holds.
TEST_F(SaveDataTest, FaultAtEachReplaceStepKeepsThePreviousSave) {
  const vx::ReplaceStep steps[] = {vx::ReplaceStep::SyncNew, vx::ReplaceStep::LinkBackup,
                                   vx::ReplaceStep::RenameBackup, vx::ReplaceStep::RenameNew,
                                   vx::ReplaceStep::SyncFolder};
  const Files oldFiles{{"a", "old-a"}, {"b", "old-b"}};
  const Files newFiles{{"a", "new-a"}, {"b", "new-b"}};
  // Replaces of one write: "a", "b", then "slotinfo.dat".
  for (int replaceIndex = 0; replaceIndex < 3; ++replaceIndex) {
    for (vx::ReplaceStep step : steps) {
      SCOPED_TRACE(testing::Message() << "replace " << replaceIndex << " step " << static_cast<int>(step));
      const int32_t n = 20;
      // Each round starts from no slot at all, so neither the marker nor the backups of the round
      // before can affect the result.
      vx::removeDirectory(store_->getSlotFolder(n));
      ASSERT_EQ(create(n, titled(u"old"), oldFiles), SaveData::Success);

      bool fired = false;
      failReplaceOnce(replaceIndex, step, fired);
      // With replace 1 and RenameNew, for example, "a" already has its new content when "b" fails,
      // so the store has to put "old-a" back before it reports the failure.
      EXPECT_EQ(update(n, titled(u"new"), newFiles), SaveData::WriteFailed);
      vx::setReplaceFaultHook({});
      // Without this a step that is never reached would let the round pass without testing
      // anything.
      EXPECT_TRUE(fired);

      // The old save is complete again, but the marker stays to tell that the last write failed.
      EXPECT_EQ(status(n), SaveData::Broken);
      EXPECT_EQ(info(n), titled(u"old"));
      EXPECT_EQ(fileOf(n, "a"), "old-a");
      EXPECT_EQ(fileOf(n, "b"), "old-b");
      EXPECT_FALSE(anyTemporary(n));
      EXPECT_EQ(visible(n), (std::set<std::string>{"a", "b", "slotinfo.dat", "__broken"}));

      // The next write goes through.
      EXPECT_EQ(update(n, titled(u"new"), newFiles), SaveData::Success);
      EXPECT_EQ(status(n), SaveData::Used);
      EXPECT_EQ(fileOf(n, "a"), "new-a");
    }
  }
}

TEST_F(SaveDataTest, FaultDuringAFirstWriteLeavesAnEmptySlot) {
  // The two backup steps are left out, since a first write has no earlier file to back up. There
  // are two replaces, "a" and then "slotinfo.dat".
  for (vx::ReplaceStep step : {vx::ReplaceStep::SyncNew, vx::ReplaceStep::RenameNew, vx::ReplaceStep::SyncFolder}) {
    for (int replaceIndex = 0; replaceIndex < 2; ++replaceIndex) {
      SCOPED_TRACE(testing::Message() << "replace " << replaceIndex << " step " << static_cast<int>(step));
      const int32_t n = 21;
      vx::removeDirectory(store_->getSlotFolder(n));
      bool fired = false;
      failReplaceOnce(replaceIndex, step, fired);
      EXPECT_EQ(create(n, titled(u"new"), {{"a", "new-a"}}), SaveData::WriteFailed);
      vx::setReplaceFaultHook({});
      // This holds even for replace 1 with SyncFolder, where "slotinfo.dat" already has its final
      // name when the step fails: it must be taken away again, or the slot would not be Empty.
      EXPECT_EQ(status(n), SaveData::Empty);
      EXPECT_EQ(visible(n), std::set<std::string>{"__broken"});
      EXPECT_FALSE(anyTemporary(n));
      EXPECT_EQ(create(n, titled(u"new"), {{"a", "new-a"}}), SaveData::Success);
      EXPECT_EQ(status(n), SaveData::Used);
    }
  }
}

// A crash in the middle of a write (the hook throws and the task dies there):
// the slot is reported Broken, reading it never fails, and every file's
// previous version is still on disk, in place or as its backup.
TEST_F(SaveDataTest, CrashInTheMiddleOfAWriteIsReportedBroken) {
  const vx::ReplaceStep steps[] = {vx::ReplaceStep::SyncNew, vx::ReplaceStep::LinkBackup,
                                   vx::ReplaceStep::RenameBackup, vx::ReplaceStep::RenameNew,
                                   vx::ReplaceStep::SyncFolder};
  for (int replaceIndex = 0; replaceIndex < 3; ++replaceIndex) {
    for (vx::ReplaceStep step : steps) {
      SCOPED_TRACE(testing::Message() << "replace " << replaceIndex << " step " << static_cast<int>(step));
      const int32_t n = 22;
      vx::removeDirectory(store_->getSlotFolder(n));
      ASSERT_EQ(create(n, titled(u"old"), {{"a", "old-a"}, {"b", "old-b"}}), SaveData::Success);
      // Captured by reference, so the hook is cleared below before this counter ends its life.
      int replaces = -1;
      vx::setReplaceFaultHook([&](vx::ReplaceStep s) -> int {
        if (s == vx::ReplaceStep::SyncNew) ++replaces;
        // Unlike a returned error, the exception ends the task on the spot, so no rollback runs
        // and the folder stays as the step left it.
        if (replaces == replaceIndex && s == step) throw std::runtime_error("crash");
        return 0;
      });
      store_->updateSlot(n, titled(u"new"), slotFiles({{"a", "new-a"}, {"b", "new-b"}}));
      // Only waits for the task to end; the exception thrown in it isn't rethrown here.
      store_->wait();
      vx::setReplaceFaultHook({});

      EXPECT_EQ(status(n), SaveData::Broken);
      const auto slotInfo = info(n);
      ASSERT_TRUE(slotInfo.has_value());
      // "slotinfo.dat" is replaced last. A crash in replace 0 or 1 leaves the old one, while one
      // at SyncFolder of replace 2 finds the new one already in place.
      EXPECT_TRUE(*slotInfo == titled(u"old") || *slotInfo == titled(u"new"));
      for (const char* name : {"a", "b"}) {
        const std::string now = *fileOf(n, name);
        const std::string old = std::string("old-") + name;
        // A file that no longer has its old content must be entirely new, never a mixture, and its
        // old content must be in the hidden backup.
        if (now != old) {
          EXPECT_EQ(now, std::string("new-") + name);
          EXPECT_EQ(readText(slot(n) / (std::string(".") + name + ".bak")), old);
        }
      }
      // The next full write clears the mark and the crash's temporaries.
      EXPECT_EQ(update(n, titled(u"again"), {{"a", "x"}, {"b", "y"}}), SaveData::Success);
      EXPECT_EQ(status(n), SaveData::Used);
      EXPECT_FALSE(anyTemporary(n));
    }
  }
}

TEST_F(SaveDataTest, DamagedInformationFileIsBrokenNeverACrash) {
  ASSERT_EQ(create(30, Info{u"title", u"sub", u"x"}, {{"a", "1"}}), SaveData::Success);
  const fs::path infoPath = slot(30) / "slotinfo.dat";
  const std::string whole = readText(infoPath);
  // Cuts from an empty file up to one that lacks just its last byte.
  for (size_t cut : {size_t(0), size_t(2), size_t(7), whole.size() - 1}) {
    SCOPED_TRACE(cut);
    writeText(infoPath, whole.substr(0, cut));
    EXPECT_EQ(status(30), SaveData::Broken);
    const auto read = info(30);
    ASSERT_TRUE(read.has_value());  // what could be read, the rest empty
    int32_t code = -1;
    // A damaged slot must still be listed, even when the sort key comes from the damaged file.
    EXPECT_EQ(list(30, 1, SaveData::SortByTime, 0, &code), std::vector<uint32_t>{30});
    EXPECT_EQ(code, SaveData::Success);
  }
  writeText(infoPath, std::string("\xff\xff\xff\x7f", 4));  // a length far past the end
  EXPECT_EQ(status(30), SaveData::Broken);
  // The length can't be met by the data, so the read stops there and every text stays empty.
  EXPECT_EQ(info(30), Info{});
  // A rewrite repairs it.
  EXPECT_EQ(update(30, titled(u"fixed"), {}), SaveData::Success);
  EXPECT_EQ(status(30), SaveData::Used);
  EXPECT_EQ(info(30), titled(u"fixed"));
}

TEST_F(SaveDataTest, MarkerAloneOrInformationAsFolder) {
  ASSERT_EQ(create(31, Info{}, {}), SaveData::Success);
  writeText(slot(31) / "__broken", "");
  EXPECT_EQ(status(31), SaveData::Broken);
  fs::remove(slot(31) / "__broken");
  // What counts is that the name exists, not what kind of entry it is.
  fs::create_directory(slot(31) / "__broken");  // a folder counts as a marker too
  EXPECT_EQ(status(31), SaveData::Broken);
  // An information "file" that is a folder is no information.
  fs::create_directories(slot(32) / "slotinfo.dat");
  EXPECT_EQ(status(32), SaveData::Empty);
}

TEST_F(SaveDataTest, ListSlotsRanges) {
  ASSERT_EQ(create(0, Info{}, {}), SaveData::Success);
  ASSERT_EQ(create(255, Info{}, {}), SaveData::Success);
  struct Case {
    uint32_t first, count;
    int32_t code;
    std::vector<uint32_t> slots;
  };
  // Both the start and the end are checked: 200 + 57 is one past 256, and 256 is refused even with
  // a count of 0, while 255 with 0 is a valid empty range. In 32 bits 1 + 0xFFFFFFFF would wrap to
  // 0.
  const Case cases[] = {
      {0, 256, SaveData::Success, {0, 255}},
      {200, 57, SaveData::InvalidSlot, {}},
      {256, 0, SaveData::InvalidSlot, {}},
      {255, 0, SaveData::Success, {}},
      {255, 1, SaveData::Success, {255}},
      {1, 0xFFFFFFFFu, SaveData::InvalidSlot, {}},  // the sum must not wrap into range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
    int32_t code = -1;
    EXPECT_EQ(list(c.first, c.count, SaveData::SortBySlot, 0, &code), c.slots);
    EXPECT_EQ(code, c.code);
  }
}

TEST_F(SaveDataTest, ListSlotsSorting) {
  // Slot information written by hand: (slot, total size, time).
  const uint64_t table[][3] = {{2, 300, 1000}, {5, 100, 3000}, {9, 200, 2000}};
  for (const auto& row : table) {
    fs::create_directories(slot(row[0]));
    // Sorting uses the size and time recorded in this file, so the slots need no other files, and
    // their real size on disk plays no part.
    writeText(slot(row[0]) / "slotinfo.dat", vx::encodeSlotInfo(Info{}, row[1], row[2]));
  }
  struct Case {
    int32_t key, descending;
    std::vector<uint32_t> slots;
  };
  const Case cases[] = {
      {SaveData::SortBySlot, 0, {2, 5, 9}}, {SaveData::SortBySlot, 1, {9, 5, 2}},
      {SaveData::SortBySize, 0, {5, 9, 2}}, {SaveData::SortBySize, 1, {2, 9, 5}},
      {SaveData::SortByTime, 0, {2, 9, 5}}, {SaveData::SortByTime, 1, {5, 9, 2}},
      {7, 1, {2, 5, 9}},  // an unknown key keeps the ascending slot order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << "/" << c.descending);
    int32_t code = -1;
    EXPECT_EQ(list(0, 256, c.key, c.descending, &code), c.slots);
    EXPECT_EQ(code, SaveData::Success);
  }
}

TEST_F(SaveDataTest, MostRecentSaveFirst) {
  ASSERT_EQ(create(3, Info{}, {}), SaveData::Success);
  // Without the pause both saves could carry the same time, and the time alone would not settle
  // their order.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(create(1, Info{}, {}), SaveData::Success);
  int32_t code = -1;
  EXPECT_EQ(list(0, 10, SaveData::SortByTime, 1, &code), (std::vector<uint32_t>{1, 3}));
}

TEST_F(SaveDataTest, DeleteAndRemoveFiles) {
  ASSERT_EQ(create(40, Info{}, {{"a", "1"}, {"b", "2"}}), SaveData::Success);
  ASSERT_EQ(update(40, Info{}, {{"a", "3"}}), SaveData::Success);  // leaves a hidden .a.bak
  fs::create_directories(slot(40) / "sub");
  writeText(slot(40) / "sub" / "x", "x");

  // In a used slot a name that isn't there counts as removed already.
  store_->removeSlotFile(40, u"missing");
  EXPECT_EQ(finish(), SaveData::Success);
  store_->removeSlotFile(40, u"a");
  EXPECT_EQ(finish(), SaveData::Success);
  EXPECT_FALSE(fs::exists(slot(40) / "a"));
  // The backup goes with its file, or the old content would remain on disk.
  EXPECT_FALSE(fs::exists(slot(40) / ".a.bak"));
  store_->removeSlotFile(40, u"sub");  // a folder, with or without the trailing '/'
  EXPECT_EQ(finish(), SaveData::Success);
  EXPECT_FALSE(fs::exists(slot(40) / "sub"));
  EXPECT_EQ(visible(40), (std::set<std::string>{"b", "slotinfo.dat"}));

  store_->deleteSlot(40);
  EXPECT_EQ(finish(), SaveData::Success);
  EXPECT_FALSE(fs::exists(slot(40)));
  EXPECT_EQ(status(40), SaveData::Empty);
}

// A slot that can't be moved aside (here a file holds the name it would move
// to) is not deleted: WriteFailed, and every file stays. A folder an earlier
// deletion left behind there is removed first.
TEST_F(SaveDataTest, DeletionThatFailsKeepsTheSlot) {
  // Deletion first moves the slot folder to this name and only then removes it, so a failed move
  // leaves the slot whole.
  const fs::path aside = vx::wideToUtf8(store_->getDeletedFolder(41));
  ASSERT_EQ(create(41, titled(u"kept"), {{"a", "1"}}), SaveData::Success);
  writeText(aside, "in the way");
  store_->deleteSlot(41);
  EXPECT_EQ(finish(), SaveData::WriteFailed);
  EXPECT_EQ(status(41), SaveData::Used);
  EXPECT_EQ(info(41), titled(u"kept"));
  EXPECT_EQ(fileOf(41, "a"), "1");

  fs::remove(aside);
  fs::create_directories(aside / "left");
  writeText(aside / "left" / "over", "x");
  store_->deleteSlot(41);
  EXPECT_EQ(finish(), SaveData::Success);
  EXPECT_EQ(status(41), SaveData::Empty);
  // Neither the slot nor the folder it was moved to may remain.
  EXPECT_FALSE(fs::exists(slot(41)));
  EXPECT_FALSE(fs::exists(aside));
}

TEST_F(SaveDataTest, CopyASlotThroughTheStore) {
  ASSERT_EQ(create(50, Info{u"hero", u"B12", u""}, {{"game.sav", "state"}, {"thumb", "img"}}), SaveData::Success);
  const auto source = info(50);
  ASSERT_TRUE(source);
  std::vector<SaveData::SlotFile> files;
  for (const char* name : {"game.sav", "thumb"}) {
    store_->openSlotFile(50, vx::utf8ToWide(name));
    ASSERT_EQ(finish(), SaveData::Success);
    // Each operation overwrites `result`, so the stream is taken out before the next open. Holding
    // the shared pointer keeps it usable while slot 51 is written from it.
    files.push_back({vx::utf8ToWide(name), std::any_cast<std::shared_ptr<vx::FileStream>>(store_->result)});
  }
  store_->createSlot(51, *source, std::move(files));
  EXPECT_EQ(finish(), SaveData::Success);
  // The texts are passed on unchanged; the new slot gets an information file of its own.
  EXPECT_EQ(info(51), source);
  EXPECT_EQ(fileOf(51, "game.sav"), "state");
  EXPECT_EQ(fileOf(51, "thumb"), "img");
  EXPECT_EQ(status(50), SaveData::Used);
}

TEST_F(SaveDataTest, OpenSlotFileMissing) {
  ASSERT_EQ(create(60, Info{}, {{"a", "1"}}), SaveData::Success);
  EXPECT_EQ(fileOf(60, "nothere"), std::nullopt);
  // The code is the same as for an empty slot, so a caller who needs to tell them apart has to ask
  // for the status.
  EXPECT_EQ(store_->resultCode, SaveData::NotFound);
}

}  // namespace
