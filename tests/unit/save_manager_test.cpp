// The save manager over a temporary save folder: the title's reads, slot
// saves with their ".bak", the load bookkeeping, copy, delete, failures and
// the save thread's life.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/save_fixture.h"

namespace {

using orrin::test::SaveFolderTest;
using orrin::test::SaveState;
namespace fs = std::filesystem;

// Polls once a millisecond for up to 20 seconds, then calls the predicate one more time for the
// verdict, so a predicate must bear being called again after it was true. The fatal assertion
// returns from this helper alone: after a timeout the calling test is marked failed but runs on.
void waitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(done());
}

// The helper saves through a manager of its own, so the manager a test looks at afterwards has no
// memory of those writes and knows just what it reads from disk.
class SaveManagerTest : public SaveFolderTest {
 protected:
  // Saves `state` as slot `kind` through a manager of its own.
  void saveAs(SaveState& state, int32_t kind) {
    auto m = state.makeManager();
    // The thread has to run before the slot is requested, and the failure flag is read after the
    // wait, once the request has been carried out. An assertion failing here ends the helper, not
    // the test that called it.
    ASSERT_TRUE(m->StartSaveThread());
    m->SetCurrentSlot(kind);
    ASSERT_TRUE(m->SaveSlot());
    waitUntil([&] { return !m->IsSaving(); });
    EXPECT_FALSE(m->LastSaveFailed());
    m->StopSaveThread();
  }
};

TEST_F(SaveManagerTest, FirstSaveCreatesTheFolderAndTheSecondKeepsABackup) {
  SaveState state;
  state.markVersion(111);
  saveAs(state, CSaveManager::Slot1);
  // This manager saves nothing and starts no thread. It serves to turn kinds into paths, which
  // stay the same over both saves.
  auto m = state.makeManager();
  const std::string slot = pathOf(*m, CSaveManager::Slot1);
  EXPECT_NE(slot.find("/My Games/"), std::string::npos);
  for (int32_t kind : {0, 1, 2}) EXPECT_TRUE(fs::exists(pathOf(*m, kind))) << kind;
  EXPECT_FALSE(fs::exists(slot + ".bak"));
  EXPECT_FALSE(fs::exists(slot + ".new"));
  // One slot save writes the preferences once, although it puts several files on disk.
  EXPECT_EQ(state.preferenceWrites, 1);
  const std::string first = readBytes(slot);

  state.markVersion(222);
  saveAs(state, CSaveManager::Slot1);
  // The backup is the first save byte for byte, so the second save kept the old file instead of
  // building it anew.
  EXPECT_EQ(readBytes(slot + ".bak"), first);
  EXPECT_NE(readBytes(slot), first);
  // Settings files get a backup too. The dead zone follows the version mark divided by 1000, so
  // the backup from mark 111 holds 0.111 as text, while the current file comes from mark 222.
  EXPECT_NE(readBytes(pathOf(*m, CSaveManager::KeyConfigFile) + ".bak").find("0.111"), std::string::npos);
}

TEST_F(SaveManagerTest, TitleSeesOnlyTheSecondSlotAndItsSettings) {
  SaveState saved;
  saved.markVersion(222);
  saved.play.FindOrAddCharacterPlayRecord(45).playTime = 3600;
  saved.data.currentDungeon = 1;
  // The summary is expected to report floor 5 for this value: 0x10005 has 5 in its low 16 bits and
  // a further bit above them that must not show.
  saved.data.run.floor = 0x10005;
  saveAs(saved, CSaveManager::Slot2);

  SaveState state;
  auto m = openTitle(state);
  // These checks come straight after openTitle and before any load call: presence is known from
  // reading the files, while summaries need the decoding done by LoadSlots.
  EXPECT_FALSE(m->IsFilePresent(CSaveManager::Slot1));
  EXPECT_TRUE(m->IsFilePresent(CSaveManager::Slot2));
  EXPECT_TRUE(m->IsSlotFileRead());
  EXPECT_TRUE(m->LoadConfig());
  EXPECT_TRUE(m->LoadSlots(true));
  EXPECT_EQ(m->GetSummary(CSaveManager::Slot1), SlotSummary{});
  const SlotSummary& s = m->GetSummary(CSaveManager::Slot2);
  EXPECT_EQ(s.saveTime, 1000);
  EXPECT_EQ(s.playTime, 3600u);
  EXPECT_EQ(s.currentDungeon, 1);
  EXPECT_EQ(s.floor, 5);
  EXPECT_EQ(state.data.moneyCarried, 222u);  // the live state holds the last slot decoded
  // The mark is folded into a volume of 0 to 100, here 222 - 2 * 101 = 20.
  EXPECT_EQ(state.setting.musicVolume, 222 % 101);
  EXPECT_EQ(state.keys.stickDeadZone, 0.222);
  EXPECT_TRUE(m->IsReadFinished());
}

TEST_F(SaveManagerTest, EmptySlotFileCountsAsAbsent) {
  SaveState state;
  auto probe = state.makeManager();
  // The zero-byte file must be in place before openTitle, because that is where the slot files are
  // read. It exists on disk, yet is treated like a slot never saved.
  writeBytes(pathOf(*probe, CSaveManager::Slot1), "");
  auto m = openTitle(state);
  EXPECT_FALSE(m->IsFilePresent(CSaveManager::Slot1));
  EXPECT_FALSE(m->IsSlotFileRead());
  EXPECT_TRUE(m->GetReadImage(CSaveManager::Slot1).Empty());
}

TEST_F(SaveManagerTest, MissingKeyConfigLeavesBothDefaultsAndTheNextSaveWritesBoth) {
  SaveState saved;
  saved.markVersion(333);
  saveAs(saved, CSaveManager::Slot1);
  auto probe = saved.makeManager();
  fs::remove(pathOf(*probe, CSaveManager::KeyConfigFile));

  SaveState state;
  auto m = openTitle(state);
  // One missing settings file fails the whole load. The other file is still there and holds volume
  // 333 % 101 = 30, but it is not applied on its own: both the volume and the dead zone stay at
  // their defaults, 100 and 0.25.
  EXPECT_FALSE(m->LoadConfig());
  EXPECT_EQ(state.setting.musicVolume, 100);
  EXPECT_EQ(state.keys.stickDeadZone, 0.25);
  // The title's manager stops its thread before saveAs lets a second manager write into the same
  // folder.
  m->StopSaveThread();
  saveAs(state, CSaveManager::Slot1);
  EXPECT_TRUE(fs::exists(pathOf(*probe, CSaveManager::KeyConfigFile)));
}

TEST_F(SaveManagerTest, DamagedSlotFailsTheLoadStaysOnDiskAndTheOtherSlotLoads) {
  SaveState saved;
  saveAs(saved, CSaveManager::Slot2);
  auto probe = saved.makeManager();
  const std::string slot1 = pathOf(*probe, CSaveManager::Slot1);
  writeBytes(slot1, "MFZV\x10\0\0\0garbage that is not a zstd frame");

  SaveState state;
  auto m = openTitle(state);
  orrin::test::LogCapture log;
  // False means that at least one slot failed, not that nothing was loaded: slot 2 is decoded in
  // the same call, as the checks below show.
  EXPECT_FALSE(m->LoadSlots(true));
  EXPECT_TRUE(m->IsReadFinished());  // the token is given back
  // The failure is logged once and names the damaged file by its full path.
  EXPECT_EQ(log.count(slot1), 1);
  EXPECT_TRUE(fs::exists(slot1));
  // The other slot is loaded all the same.
  EXPECT_FALSE(m->IsSlotDecoded(CSaveManager::Slot1));
  EXPECT_TRUE(m->IsSlotDecoded(CSaveManager::Slot2));
  EXPECT_EQ(m->GetSummary(CSaveManager::Slot1), SlotSummary{});
  EXPECT_NE(m->GetSummary(CSaveManager::Slot2), SlotSummary{});
}

TEST_F(SaveManagerTest, CurrentDungeonBeyondTheDataIsRepaired) {
  struct Case {
    int dungeonCount;
    uint16_t dungeon;
    uint16_t expected;
  };
  // With a count of 5, dungeon 2 stays and dungeon 3 goes back to 0, so the highest accepted
  // number lies below the count itself. With a count of 1 or 0 nothing is repaired, and even 9 is
  // kept.
  for (const Case& c : {Case{5, 3, 0}, Case{5, 2, 2}, Case{1, 9, 9}, Case{0, 9, 9}}) {
    SaveState saved;
    saved.data.currentDungeon = c.dungeon;
    saved.data.run.floor = 12;
    saveAs(saved, CSaveManager::Slot1);
    SaveState state;
    state.dungeonCount = c.dungeonCount;
    auto m = openTitle(state);
    m->SetCurrentSlot(CSaveManager::Slot1);
    ASSERT_TRUE(m->LoadCurrentSlot(true));
    EXPECT_EQ(state.data.currentDungeon, c.expected) << c.dungeonCount << " " << c.dungeon;
    // The test sets no dungeon in the saved run, so the load must bring the run in line with the
    // current dungeon, repaired or not.
    EXPECT_EQ(state.data.run.dungeon, c.expected);
    // A floor belongs to its dungeon: when the dungeon is replaced, floor 12 is dropped to 0 with
    // it.
    EXPECT_EQ(state.data.run.floor, c.expected == c.dungeon ? 12 : 0);
    EXPECT_EQ(m->GetSummary(CSaveManager::Slot1).currentDungeon, c.expected);
  }
}

TEST_F(SaveManagerTest, ContinueRaisesLoadAndInterruptionCounts) {
  struct Case {
    uint8_t flags;
    uint32_t loadCount;
    uint32_t expectedLoads;
    int32_t expectedInterruptions;
  };
  // Saved inside a dungeon, a load count of 4 becomes 5 and one interruption is counted. A
  // suspended run resumes without counting either. The last case starts at the limit and must stay
  // there instead of passing it.
  for (const Case& c : {Case{CSaveManager::kSavedInDungeon, 4, 5, 1}, Case{CSaveManager::kSuspendedRun, 4, 4, 0},
                        Case{0, CSaveManager::kCountLimit, CSaveManager::kCountLimit, 0}}) {
    SaveState saved;
    // The floor setup flag is added to every case so that the check at the end can see it cleared
    // by the load.
    saved.data.stateFlags = c.flags | CSaveManager::kFloorSetup;
    saved.data.loadCount = c.loadCount;
    saveAs(saved, CSaveManager::Slot1);
    SaveState state;
    auto m = openTitle(state);
    m->SetCurrentSlot(CSaveManager::Slot1);
    // Loaded twice without a save between: each load counts once from the saved values.
    for (int load = 0; load < 2; ++load) {
      ASSERT_TRUE(m->LoadCurrentSlot(true));
      EXPECT_EQ(state.data.loadCount, c.expectedLoads);
      EXPECT_EQ(state.data.run.loadCount, (c.flags & CSaveManager::kSuspendedRun) != 0 ? 0 : 1);
    }
    // Looked at after the second load, so a value of 1 also shows that interruptions do not add up
    // over repeated loads of one save.
    EXPECT_EQ(state.data.run.interruptionCount, c.expectedInterruptions) << int(c.flags);
    EXPECT_EQ(state.data.stateFlags & (CSaveManager::kSavedInDungeon | CSaveManager::kFloorSetup), 0);
  }
}

TEST_F(SaveManagerTest, SummariesSaturate) {
  SaveState state;
  CharacterPlayRecord& a = state.play.FindOrAddCharacterPlayRecord(1);
  // With the second character the play time comes to 3153599990 + 100 = 3153600090 and the turns
  // to 999999990 + 20 = 1000000010. Both sums are expected to be cut to their limits.
  a.playTime = 3153599990;
  a.turns = 999999990;
  a.challenges = 5;
  CharacterPlayRecord& b = state.play.FindOrAddCharacterPlayRecord(2);
  b.playTime = 100;
  b.turns = 20;
  b.challenges = -7;  // a damaged counter adds nothing
  auto m = state.makeManager();
  // Building the slot's image fills the summary as well, so neither a save thread nor a file is
  // needed here.
  ASSERT_TRUE(m->SerializeSlot(CSaveManager::Slot1, false, false));
  const SlotSummary& s = m->GetSummary(CSaveManager::Slot1);
  EXPECT_EQ(s.playTime, CSaveManager::kPlayTimeLimit);
  EXPECT_EQ(s.turnCount, CSaveManager::kCountLimit);
  // The damaged counter is taken as 0 before adding: 5 + 0 = 5, where a plain sum would give -2.
  EXPECT_EQ(s.challengeCount, 5u);
}

TEST_F(SaveManagerTest, CopyKeepsTheOverwrittenSlotAsBackupAndDeleteKeepsTheBackup) {
  SaveState one, two;
  one.markVersion(111);
  two.markVersion(222);
  saveAs(one, CSaveManager::Slot1);
  saveAs(two, CSaveManager::Slot2);
  SaveState state;
  auto m = openTitle(state);
  ASSERT_TRUE(m->LoadSlots(true));
  const std::string slot1 = pathOf(*m, CSaveManager::Slot1), slot2 = pathOf(*m, CSaveManager::Slot2);
  // Taken before the copy, since afterwards these bytes should exist in the backup alone.
  const std::string oldTwo = readBytes(slot2);

  // Copies and deletes go through the save thread like saves do, so IsSaving covers them and the
  // files may be looked at once it turns false.
  m->RequestCopy(CSaveManager::Slot1, CSaveManager::Slot2);
  waitUntil([&] { return !m->IsSaving(); });
  EXPECT_EQ(readBytes(slot2), readBytes(slot1));
  EXPECT_EQ(readBytes(slot2 + ".bak"), oldTwo);
  EXPECT_TRUE(m->IsFilePresent(CSaveManager::Slot2));
  // The summary has to move along with the file, as the menu state would otherwise still describe
  // the overwritten save.
  EXPECT_EQ(m->GetSummary(CSaveManager::Slot2), m->GetSummary(CSaveManager::Slot1));

  m->RequestDelete(CSaveManager::Slot2);
  waitUntil([&] { return !m->IsSaving(); });
  EXPECT_FALSE(fs::exists(slot2));
  EXPECT_TRUE(fs::exists(slot2 + ".bak"));
  EXPECT_FALSE(m->IsFilePresent(CSaveManager::Slot2));
  EXPECT_EQ(m->GetSummary(CSaveManager::Slot2), SlotSummary{});

  // Copying a slot that has no file fails, gives the token back and touches nothing.
  orrin::test::LogCapture log;
  m->RequestCopy(CSaveManager::Slot2, CSaveManager::Slot1);
  waitUntil([&] { return !m->IsSaving(); });
  EXPECT_TRUE(m->LastSaveFailed());
  EXPECT_TRUE(fs::exists(slot1));
}

TEST_F(SaveManagerTest, FailedWriteLeavesTheFilesAndReportsIt) {
  SaveState state;
  state.markVersion(111);
  saveAs(state, CSaveManager::Slot1);
  state.markVersion(222);
  saveAs(state, CSaveManager::Slot1);
  auto probe = state.makeManager();
  const std::string slot = pathOf(*probe, CSaveManager::Slot1);
  // Two saves came first so that the slot and its backup both exist with different contents. A
  // failed write must leave each of them as it is here.
  const std::string before = readBytes(slot), bak = readBytes(slot + ".bak");

  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> undo;
  };
  // The first case blocks the name of the temporary file with a real directory. The second leaves
  // the disk alone and makes the write step report an error through the hook.
  const Case cases[] = {
      {"no .new file", [&] { fs::create_directory(slot + ".new"); }, [&] { fs::remove(slot + ".new"); }},
      {"disk full",
       [] {
         // The hook returns an errno value to fail a step and 0 to let it go on. It is static, so
         // it acts on managers created later too and must be taken out again by undo.
         CSaveManager::SetWriteFaultHook([](int32_t kind, CSaveManager::WriteStep step) {
           return kind == CSaveManager::Slot1 && step == CSaveManager::WriteStep::WriteNew ? ENOSPC : 0;
         });
       },
       [] { CSaveManager::SetWriteFaultHook({}); }},
  };
  for (const Case& c : cases) {
    c.arrange();
    state.markVersion(333);
    // A new manager for each case, so the failure seen is its own and not left over from the case
    // before.
    auto m = state.makeManager();
    ASSERT_TRUE(m->StartSaveThread());
    m->SetCurrentSlot(CSaveManager::Slot1);
    orrin::test::LogCapture log;
    ASSERT_TRUE(m->SaveSlot());
    waitUntil([&] { return !m->IsSaving(); });
    EXPECT_TRUE(m->LastSaveFailed()) << c.name;
    EXPECT_EQ(log.count(slot + ".new failed"), 1) << c.name << log.text();
    // The thread is stopped before undo takes away the hook it may call.
    m->StopSaveThread();
    c.undo();
    EXPECT_EQ(readBytes(slot), before) << c.name;
    EXPECT_EQ(readBytes(slot + ".bak"), bak) << c.name;
    // In the disk-full case undo touches no file, so this shows that the manager itself removed
    // its unfinished temporary file.
    EXPECT_FALSE(fs::exists(slot + ".new")) << c.name;
  }
}

// Each save rewrites only the files whose bytes changed; a file whose last
// write failed is written again even unchanged, since that write may have
// renamed it into place without flushing the folder.
TEST_F(SaveManagerTest, OnlyChangedFilesAreWrittenAndAFailedOneAgainUntilItSucceeds) {
  // The rows form one sequence and depend on their order: each one's expected set is the
  // difference from what the rows before it wrote.
  struct Case {
    const char* name;
    std::function<void(SaveState&)> change;
    int32_t failFolderSyncOf;  // a kind, or NoSlot
    std::set<int32_t> written;
    bool failed;
  };
  const auto none = [](SaveState&) {};
  const Case cases[] = {
      {"first save", none, CSaveManager::NoSlot,
       {CSaveManager::Slot1, CSaveManager::KeyConfigFile, CSaveManager::ConfigFile}, false},
      {"nothing changed", none, CSaveManager::NoSlot, {}, false},
      {"the money", [](SaveState& s) { s.data.moneyCarried = 5; }, CSaveManager::NoSlot, {CSaveManager::Slot1}, false},
      {"the music volume", [](SaveState& s) { s.setting.musicVolume = 7; }, CSaveManager::NoSlot,
       {CSaveManager::ConfigFile}, false},
      {"the settings' folder flush fails", [](SaveState& s) { s.setting.musicVolume = 8; }, CSaveManager::ConfigFile,
       {CSaveManager::ConfigFile}, true},
      {"nothing changed after the failure", none, CSaveManager::NoSlot, {CSaveManager::ConfigFile}, false},
      {"nothing changed again", none, CSaveManager::NoSlot, {}, false},
  };
  // One state and one manager serve every row, because the manager has to remember what it last
  // wrote, and whether that succeeded, to skip a file.
  SaveState state;
  auto m = state.makeManager();
  for (const Case& c : cases) {
    c.change(state);
    std::set<int32_t> written;
    // Creating the temporary file is taken as the sign that a kind is being written. Failing the
    // folder flush comes later, when the new bytes are already in place: volume 8 is on disk after
    // that row, and the next save still writes the file again.
    CSaveManager::SetWriteFaultHook([&](int32_t kind, CSaveManager::WriteStep step) {
      if (step == CSaveManager::WriteStep::CreateNew) written.insert(kind);
      return kind == c.failFolderSyncOf && step == CSaveManager::WriteStep::SyncFolder ? EIO : 0;
    });
    orrin::test::LogCapture log;
    ASSERT_TRUE(m->SerializeSlot(CSaveManager::Slot1, false, false)) << c.name;
    // The request is carried out right here on the test's thread, so the set filled by the hook
    // needs no lock and the result is ready on return.
    m->ExecuteRequest({CSaveManager::WriteSlot, CSaveManager::Slot1, 0, CSaveManager::NoSlot});
    // The hook refers to locals of this round and has to go before they do.
    CSaveManager::SetWriteFaultHook({});
    EXPECT_EQ(written, c.written) << c.name;
    EXPECT_EQ(m->LastSaveFailed(), c.failed) << c.name;
    // Written or not, every file holds what this save built.
    for (int32_t kind : {CSaveManager::Slot1, CSaveManager::KeyConfigFile, CSaveManager::ConfigFile}) {
      const SaveImageBuffer& image = m->GetWriteImage(kind);
      EXPECT_EQ(readBytes(pathOf(*m, kind)), std::string(reinterpret_cast<const char*>(image.Data()), image.Size()))
          << c.name << ", kind " << kind;
    }
  }
  // The key bindings never changed: written once, so no backup of them.
  EXPECT_FALSE(fs::exists(pathOf(*m, CSaveManager::KeyConfigFile) + ".bak"));
}

TEST_F(SaveManagerTest, RetriedReadGivesUpAndStopDropsTheQueue) {
  SaveState state;
  auto m = state.makeManager();
  ASSERT_TRUE(m->StartSaveThread());
  // The folder holds no slot file, so the read keeps failing and is tried again until this limit
  // has passed.
  m->SetReadRetryLimit(std::chrono::milliseconds(100));
  m->SetCurrentSlot(CSaveManager::Slot1);
  orrin::test::LogCapture log;
  m->RequestReadCurrent(true);
  // The request itself marks the read as pending, before the save thread gets to it, so a caller
  // can wait on this at once.
  EXPECT_FALSE(m->IsReadFinished());
  waitUntil([&] { return m->IsReadFinished(); });
  EXPECT_FALSE(m->IsSlotFileRead());
  EXPECT_EQ(log.count("given up"), 1);

  // A read retrying without end is dropped by the stop.
  m->SetReadRetryLimit(std::chrono::hours(1));
  m->RequestReadCurrent(true);
  const auto start = std::chrono::steady_clock::now();
  m->StopSaveThread();
  // Dropped, not retried for the hour; the rest is room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  // A dropped request must still count as finished, or whoever waits for the read would wait
  // forever.
  EXPECT_TRUE(m->IsReadFinished());
}

TEST_F(SaveManagerTest, ShutdownWaitsForTheQueuedWriteBeforeItsSettingsSave) {
  struct Event {
    std::thread::id thread;
    int32_t kind;
    CSaveManager::WriteStep step;
  };
  // The hook is called from the save thread and from the main thread, both appending to the same
  // list.
  std::mutex mutex;
  std::vector<Event> events;
  CSaveManager::SetWriteFaultHook([&](int32_t kind, CSaveManager::WriteStep step) {
    // Holds the slot write open for 50 ms, so that Shutdown is called while it is still under way
    // and the order is not met by luck.
    if (kind == CSaveManager::Slot1 && step == CSaveManager::WriteStep::CreateNew) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::lock_guard lock(mutex);
    events.push_back({std::this_thread::get_id(), kind, step});
    return 0;
  });
  SaveState state;
  auto m = state.makeManager();
  ASSERT_TRUE(m->StartSaveThread());
  m->SetCurrentSlot(CSaveManager::Slot1);
  ASSERT_TRUE(m->SaveSlot());
  // Settings changed after the save's images were built: the shutdown's save has them to write.
  state.markVersion(2);
  m->Shutdown();
  CSaveManager::SetWriteFaultHook({});

  // Every write of the save thread comes before the first of the main thread.
  const std::thread::id mainThread = std::this_thread::get_id();
  // The list's size stands for "no write of the main thread", which the assertion below rules out.
  // Without writes of the save thread both values would be 0 and the strict comparison would fail
  // too.
  size_t firstMain = events.size(), lastSaveThread = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].thread == mainThread) firstMain = std::min(firstMain, i);
    if (events[i].thread != mainThread) lastSaveThread = i;
  }
  ASSERT_LT(firstMain, events.size());
  EXPECT_LT(lastSaveThread, firstMain);
  EXPECT_EQ(events[firstMain].kind, CSaveManager::KeyConfigFile);
  EXPECT_EQ(state.preferenceWrites, 2);  // the slot write's and the shutdown's
}

// The take-over is the game's to hand in: a manager given none refuses the
// earlier title's save once, by name, and changes nothing; one given the
// fixture's passes the bytes on (a file that is not one is refused there).
TEST_F(SaveManagerTest, TheEarlierSavesTakeOverGoesThroughTheOneItWasGiven) {
  SaveState state;
  state.markVersion(333);
  const std::vector<uint8_t> bytes = {1, 2, 3};
  {
    // Built over the same state but with empty services, so a change made by the refused call
    // would show in the money below.
    CSaveManager none(CSaveManager::GameState{state.play, state.data, state.setting, state.keys},
                      CSaveManager::Services{});
    orrin::test::LogCapture log;
    EXPECT_FALSE(none.TakeOverEarlierSave(bytes, "g00.sav"));
    EXPECT_EQ(log.count("g00.sav: the earlier title's save is refused: the save manager was given no take-over"), 1)
        << log.text();
    EXPECT_EQ(state.data.moneyCarried, 333u);
  }
  // Three bytes are far too short for a save, so this call fails as well. What differs is who
  // refuses: the log shows the take-over's own message and not the manager's.
  auto given = state.makeManager();
  orrin::test::LogCapture log;
  EXPECT_FALSE(given->TakeOverEarlierSave(bytes, "g00.sav"));
  EXPECT_EQ(log.count("given no take-over"), 0) << log.text();
  EXPECT_EQ(log.count("g00.sav: the earlier title's save is not taken over"), 1) << "the take-over's own refusal";
  EXPECT_EQ(state.data.moneyCarried, 333u);
}

}  // namespace
