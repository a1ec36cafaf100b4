#pragma once
// CSaveManager: everything the game keeps on disk between runs: the key
// bindings ("keyconfig.json"), the settings ("config.sav") and two save
// slots ("savedata1.sav", "savedata2.sav"), all in the save folder
// {Documents}/My Games/{title}/.
//
// The main thread builds the files' images from the live game state and
// queues requests; one worker, the save thread, does every read and write
// (apart from the settings save at shutdown) and signals events the main
// thread polls or waits on. A write goes to "<file>.new" first and then
// replaces the file durably (vx::replaceFile), keeping the replaced version
// as "<file>.bak", so a crash at any instant leaves the old or the new file
// whole.
//
// Three events are tokens: saveFinishEvent owns the write images (taken by a
// save, copy or delete before it touches them, given back by the save thread
// when the files are written), readFinishEvent owns the read images, and
// takeoverFinishEvent the live game state while the save thread reloads both
// slots. Every operation is called from the main thread except ThreadMain and
// what it runs; the status queries may be called from any thread.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/saveimage.h"
#include "vx/platform/syncprimitives.h"
#include "vx/platform/thread.h"
#include "vx/text/wstring.h"

class BinaryReader;
class GameData;
class GameKeyConfigSetting;
class GameSetting;
class PlayRecord;

// What the title's slot list shows of a slot without loading it.
struct SlotSummary {
  int64_t saveTime = 0;
  uint64_t playTime = 0;  // seconds, summed over the characters
  uint32_t turnCount = 0;
  uint32_t challengeCount = 0;
  uint16_t currentDungeon = 0;
  int16_t floor = 0;
  bool operator==(const SlotSummary&) const = default;
};

struct SaveRequest {
  int32_t code = 0;
  int32_t target = 0;
  int32_t retry = 0;
  int32_t destination = 0;
  // When a retried read was first tried; it gives up kReadRetryLimit later.
  std::chrono::steady_clock::time_point firstTry{};
};

class CSaveManager {
 public:
  // File kinds.
  enum Kind : int32_t { KeyConfigFile = 0, ConfigFile = 1, Slot1 = 2, Slot2 = 3, NoSlot = 4, KindCount = 4 };
  // Request codes of the queue.
  enum Code : int32_t {
    WriteSlot = 1,
    Read = 2,
    WriteSettings = 3,
    FileStatus = 4,
    CopySlot = 7,
    DeleteSlot = 8,
    ReloadSlots = 9,
  };
  static constexpr int32_t kAllFiles = -1;  // Read's target: every file
  // The state flag bits the manager reads and clears.
  static constexpr uint8_t kSavedInDungeon = 1 << 0;
  static constexpr uint8_t kSuspendedRun = 1 << 1;
  static constexpr uint8_t kFloorSetup = 1 << 2;
  static constexpr uint32_t kCountLimit = 999999999;
  static constexpr uint64_t kPlayTimeLimit = 3153599999;
  // A read asked to retry gives up with an error after this long.
  static constexpr std::chrono::milliseconds kReadRetryLimit{10000};
  static constexpr std::chrono::milliseconds kReadRetryPause{20};
  static constexpr uint64_t kThreadStackSize = 32768;

  // The live state the slots and settings are made of.
  struct GameState {
    PlayRecord& playRecord;
    GameData& gameData;
    GameSetting& setting;
    GameKeyConfigSetting& keys;
  };
  struct Services {
    // The number of files of the "dungeon.spk" mount; 0 when unknown.
    std::function<int()> dungeonCount;
    // Writes the engine's user preferences; called after every slot write.
    std::function<bool()> writeUserPreferences;
    // Rebuilds the records from the earlier title's save (the item rules'
    // TakeOverSave); unset: every take-over is refused.
    std::function<bool(std::span<const uint8_t> bytes, std::string_view file, PlayRecord& play, GameData& data)>
        takeOver;
  };

  // Tests only: called at each step of a file write. Return 0 to let the step
  // run or an errno value to fail it; the hook may also end the process there,
  // as a crash would. WriteNew is called halfway through the bytes.
  enum class WriteStep { CreateNew, WriteNew, SyncNew, LinkBackup, CopyBackup, RenameBackup, RenameNew, SyncFolder };
  using WriteFaultHook = std::function<int(int32_t kind, WriteStep step)>;
  static void SetWriteFaultHook(WriteFaultHook hook);

  // The save folder is the engine's user-preferences folder.
  CSaveManager(GameState state, Services services);
  // Stops the save thread when it still runs.
  ~CSaveManager();
  CSaveManager(const CSaveManager&) = delete;
  CSaveManager& operator=(const CSaveManager&) = delete;

  // Paths and files (any thread).
  const vx::WString& GetSaveFolder() const { return folder_; }
  vx::WString GetSavePath(int32_t kind) const;
  bool FileExists(int32_t kind) const;
  // The whole file into the buffer; false (buffer untouched) when it cannot
  // be opened, is empty or cannot be read.
  bool ReadFile(int32_t kind, SaveImageBuffer& buffer) const;
  // The buffer as the kind's file through ".new" and ".bak". False with a log
  // line when a step failed; the file and its ".bak" are then as they were,
  // or the file is wholly the new version. A file that already holds exactly
  // these bytes is left as it is (no write, no flush), unless the last write
  // of its kind failed: that one may have renamed the file into place
  // without flushing its folder.
  bool WriteFile(const SaveImageBuffer& buffer, int32_t kind);

  // Life cycle. While the save thread runs, a process that ends at once
  // (vx::endProcessNow, a lost display) first waits for its writes
  // (WaitForWrites), so a save being written is finished.
  bool StartSaveThread();
  // Ends the save thread after the request in hand; queued requests are
  // dropped (and their tokens given back).
  void StopSaveThread();
  // Waits until no slot write, copy or deletion is queued or running, until
  // the deadline at the latest; false when one still is then. Any thread.
  bool WaitForWrites(std::chrono::steady_clock::time_point deadline);
  // The shutdown order: pending reads, then a queued or running write, then
  // the settings save, then the thread stops.
  void Shutdown();
  void SetCurrentSlot(int32_t kind) { currentSlot_ = kind; }
  void SetReadRetryLimit(std::chrono::milliseconds limit) { readRetryLimit_ = limit; }
  int32_t GetCurrentSlot() const { return currentSlot_; }

  // Queued requests.
  void RequestReadAll(bool retry);
  void RequestRead(int32_t kind, bool retry);
  void RequestReadCurrent(bool retry);
  void RequestFileStatus();
  void RequestCopy(int32_t source, int32_t destination);
  void RequestDelete(int32_t kind);
  void RequestReload();

  // Building and loading images. LoadSlots decodes both slots' read images
  // into the live state for their summaries; false when a slot's file did
  // not decode (the other slot is loaded all the same).
  bool SaveSlot();
  bool SerializeSlot(int32_t kind, bool takeToken, bool settingsOnly);
  bool SaveSettingsNow();
  // Queues a write of the settings and key bindings alone (no slot), as the
  // options page closes; false when their images cannot be built.
  bool SaveSettings();
  bool LoadConfig();
  bool LoadSlots(bool waitForRead);
  bool LoadCurrentSlot(bool waitForRead);

  // Status.
  bool IsReadFinished() { return readFinishEvent_.IsSet(); }
  bool IsSaving() { return !saveFinishEvent_.IsSet(); }
  bool IsIdle() { return idleEvent_.IsSet(); }
  bool IsFilePresent(int32_t kind) const { return validKind(kind) && filePresent_[kind].load(); }
  bool IsSlotFileRead() const { return slotFileRead_.load(); }
  bool AreSlotsReady() const { return slotsReady_.load(); }
  // The slot's summary is of a save: its file decoded in the last LoadSlots,
  // or it was written, loaded or copied since (a deletion clears it).
  bool IsSlotDecoded(int32_t kind) const { return validKind(kind) && slotDecoded_[kind].load(); }
  // The last slot write, copy or settings save failed (logged where it happened).
  bool LastSaveFailed() const { return saveFailed_.load(); }
  // The summary of a slot holding these records.
  static SlotSummary Summarize(PlayRecord& record, const GameData& data);
  // A slot's payload: blob(play record), blob(GameData); expectedBytes is
  // room made for it up front (the size of the last one, say).
  static std::vector<uint8_t> WriteSlotRecords(const PlayRecord& play, const GameData& data,
                                               size_t expectedBytes = 0);
  // Reads a slot's payload into the records as every slot decode does; the
  // fault that makes it damaged (the records' own, or bytes after them), or
  // empty when it was read whole.
  static std::string ReadSlotRecords(BinaryReader& payload, PlayRecord& play, GameData& data);
  // The fault of a payload read to its end: the readers' first, or the bytes
  // no record took; empty when none.
  static std::string WholeReadFault(const BinaryReader& payload);
  const SlotSummary& GetSummary(int32_t kind) const { return summaries_[validKind(kind) ? kind : 0]; }
  const SaveImageBuffer& GetWriteImage(int32_t kind) const { return writeImages_[kind]; }
  const SaveImageBuffer& GetReadImage(int32_t kind) const { return readImages_[kind]; }

  // The fixed answers of the title's take-over menu.
  bool HasTakeOverSource(const vx::WString&) const { return false; }
  bool EndTakeOver() { return false; }
  // Rebuilds the live records from the earlier title's save (`file` names it
  // in logs) through the services' take-over; false, with the records
  // untouched, when the bytes are refused or there is no take-over. The
  // caller saves the slot.
  bool TakeOverEarlierSave(std::span<const uint8_t> bytes, std::string_view file);

  // The save thread's work for one request, as ThreadMain runs it.
  void ExecuteRequest(const SaveRequest& request);
  // The save thread's body.
  void ThreadMain();

 private:
  static bool validKind(int32_t kind) { return kind >= 0 && kind < KindCount; }
  static bool isSlot(int32_t kind) { return kind == Slot1 || kind == Slot2; }
  void PushRequest(const SaveRequest& request);
  // The next request; with none, marks the manager idle (under the queue lock).
  bool PopRequest(SaveRequest& out);
  void LockQueue();
  void UnlockQueue() { queueLock_.exchange(0); }
  void ExecuteRead(const SaveRequest& request);
  void RebuildSummary(int32_t kind);
  void RepairDungeon();
  // True when a folder stands at the kind's path; logged the first time (any thread).
  bool NameIfFolder(int32_t kind) const;
  bool DecodeSlot(int32_t kind);
  // ReadSlotRecords into the live state; false, logged with the file, when damaged.
  bool ReadSlot(int32_t kind, BinaryReader& payload);
  void WriteSlotFiles(int32_t kind);
  // WriteFile's steps: ".new", then the durable replace keeping ".bak".
  bool ReplaceFile(const SaveImageBuffer& buffer, int32_t kind, const vx::WString& path) const;

  GameState state_;
  Services services_;
  vx::WString folder_;
  bool started_ = false;
  // The save thread's vx::addLastWrite token while it runs; 0 otherwise.
  int lastWriteToken_ = 0;
  std::array<SaveImageBuffer, KindCount> writeImages_;
  std::array<SaveImageBuffer, KindCount> readImages_;
  std::array<std::atomic<bool>, KindCount> filePresent_{};
  std::array<std::atomic<bool>, KindCount> slotDecoded_{};
  std::array<SlotSummary, KindCount> summaries_{};
  std::atomic<bool> slotsReady_{false};
  SyncEvent takeoverFinishEvent_;
  vx::Thread saveThread_;
  SyncEvent saveFinishEvent_;
  SyncEvent readFinishEvent_;
  SyncEvent idleEvent_;
  std::atomic<bool> quit_{false};
  std::atomic<bool> slotFileRead_{false};
  std::atomic<bool> saveFailed_{false};
  // The last WriteFile of the kind failed (written by whichever thread holds the write token).
  std::array<std::atomic<bool>, KindCount> writeFailed_{};
  // A path found to be a folder, named once.
  mutable std::array<std::atomic<bool>, KindCount> unusableNamed_{};
  int32_t currentSlot_ = NoSlot;
  std::chrono::milliseconds readRetryLimit_ = kReadRetryLimit;
  std::deque<SaveRequest> requests_;
  std::atomic<int32_t> queueLock_{0};
  SyncEvent saveRequestEvent_;
};
