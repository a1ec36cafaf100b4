/*
 * Turns the live records into file images and back, and moves those images between memory and disk
 * through a request queue. Saving serializes the state into the write images under the save token,
 * queues a write, and leaves the token taken until the worker has finished with the files. Loading
 * runs the other way: a queued read fills the read images, then a load call decodes them into the
 * live records and rebuilds the slot summaries. The queue, its idle mark and the finish events tie
 * the two threads together, so StartSaveThread has to come before the first request. A request
 * that took a token must end in a path that sets that event again, or the next caller waits for
 * good.
 */
#include "game/save/savemanager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/platform/fileutil.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/logging.h"
#include "vx/system/processend.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace {

// Indexed by Kind, so the order must follow the enum. NoSlot has the same value as KindCount (4)
// and so has no name here; validKind turns it away before the lookup.
constexpr const char16_t* kFileNames[CSaveManager::KindCount] = {u"keyconfig.json", u"config.sav", u"savedata1.sav",
                                                                 u"savedata2.sav"};

// Held in a function so that the mutex is made on first use, whatever the order in which static
// objects are initialized.
std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
CSaveManager::WriteFaultHook& writeFaultHook() {
  static CSaveManager::WriteFaultHook hook;
  return hook;
}
// Returns a copy, so the lock is released before the hook runs and a hook may itself call
// SetWriteFaultHook without deadlock.
CSaveManager::WriteFaultHook currentHook() {
  std::lock_guard lock(hookMutex());
  return writeFaultHook();
}

CSaveManager::WriteStep fromReplaceStep(vx::ReplaceStep step) {
  switch (step) {
    case vx::ReplaceStep::SyncNew: return CSaveManager::WriteStep::SyncNew;
    case vx::ReplaceStep::LinkBackup: return CSaveManager::WriteStep::LinkBackup;
    case vx::ReplaceStep::CopyBackup: return CSaveManager::WriteStep::CopyBackup;
    case vx::ReplaceStep::RenameBackup: return CSaveManager::WriteStep::RenameBackup;
    case vx::ReplaceStep::RenameNew: return CSaveManager::WriteStep::RenameNew;
    case vx::ReplaceStep::SyncFolder: return CSaveManager::WriteStep::SyncFolder;
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a step is added and not mapped.
  return CSaveManager::WriteStep::SyncNew;
}

// Adds with saturation at `limit`; negative counters of a damaged record add nothing.
template <class T, class V>
T saturatingAdd(T sum, V value, T limit) {
  // `sum` must not exceed `limit`, or `limit - sum` below would wrap. Comparing with the room left
  // avoids an overflow in the addition: with limit 999999999 and sum 999999990 the room is 9, so
  // adding 5 gives 999999995 and adding 20 gives the limit.
  if (value <= 0) return sum;
  const uint64_t v = static_cast<uint64_t>(value);
  return v >= limit - sum ? limit : static_cast<T>(sum + v);
}

uint32_t raiseCount(uint32_t count) {
  return count >= CSaveManager::kCountLimit ? CSaveManager::kCountLimit : count + 1;
}
// A negative count is taken as 0 before the step, so -5 becomes 1, and a count at the limit stays
// there.
int32_t raiseCount(int32_t count) {
  return count >= static_cast<int32_t>(CSaveManager::kCountLimit) ? static_cast<int32_t>(CSaveManager::kCountLimit)
                                                                  : std::max(count, 0) + 1;
}

std::string narrow(const vx::WString& path) { return vx::wideToUtf8(path); }

}  // namespace

void CSaveManager::SetWriteFaultHook(WriteFaultHook hook) {
  std::lock_guard lock(hookMutex());
  writeFaultHook() = std::move(hook);
}

CSaveManager::CSaveManager(GameState state, Services services)
    : state_(state), services_(std::move(services)),
      folder_(vx::ApplicationSettings::getInstance().getUserPreferencesFolder()) {}

// The worker and the last-write callback both hold `this`, so both must be gone before the members
// are destroyed.
CSaveManager::~CSaveManager() { StopSaveThread(); }

vx::WString CSaveManager::GetSavePath(int32_t kind) const {
  if (!validKind(kind) || folder_.empty()) return {};
  // The name is appended with no separator between, so the folder string has to end in one.
  return folder_ + kFileNames[kind];
}

bool CSaveManager::FileExists(int32_t kind) const {
  const vx::WString path = GetSavePath(kind);
  if (path.empty() || !vx::isFile(path)) return false;
  const vx::FileHandle file = vx::openFile(path, vx::IO_OPEN_EXISTING | vx::IO_READ);
  const int64_t size = vx::getFileSize(file);
  vx::closeFile(file);
  // An empty file counts as absent, which agrees with ReadFile refusing files of 0 bytes.
  return size > 0;
}

bool CSaveManager::NameIfFolder(int32_t kind) const {
  const vx::WString path = GetSavePath(kind);
  if (path.empty() || !vx::isDirectory(path)) return false;
  // The exchange returns the old value, so when two threads find the folder at once just one of
  // them logs it.
  if (!unusableNamed_[kind].exchange(true)) {
    VX_LOG_ERROR << narrow(path) << " is a folder, not a file: it is not read, and saving to it fails.";
  }
  return true;
}

bool CSaveManager::ReadFile(int32_t kind, SaveImageBuffer& buffer) const {
  const vx::WString path = GetSavePath(kind);
  if (path.empty() || NameIfFolder(kind)) return false;
  const vx::FileHandle file = vx::openFile(path, vx::IO_OPEN_EXISTING | vx::IO_READ);
  if (file == vx::kInvalidFileHandle) return false;  // absent: the usual case of a first start
  const int64_t size = vx::getFileSize(file);
  if (size <= 0) {
    // No save is empty: a file of no bytes is taken as no file, and left there.
    if (size == 0) VX_LOG_WARNING << narrow(path) << " holds nothing (0 bytes); it is taken as no file and left as it is.";
    vx::closeFile(file);
    return false;
  }
  if (size > static_cast<int64_t>(SaveImage::kMaxPayload)) {
    VX_LOG_ERROR << narrow(path) << " is " << size << " bytes long, larger than any save; not read.";
    vx::closeFile(file);
    return false;
  }
  // Read into a local buffer first: the caller's image is replaced only after the read has
  // succeeded, and a failure leaves it as it was.
  SaveImageBuffer bytes;
  bytes.Resize(static_cast<size_t>(size));
  const int64_t read = vx::readFile(file, bytes.Data(), static_cast<uint64_t>(size));
  // Taken before the close, which may overwrite errno.
  const int error = errno;
  vx::closeFile(file);
  if (read < 0) {
    VX_LOG_ERROR << "Reading " << narrow(path) << " failed: " << std::strerror(error);
    return false;
  }
  // A file that shrank while it was read gives what was there.
  bytes.Resize(static_cast<size_t>(read));
  buffer.Assign(bytes.Bytes());
  return true;
}

bool CSaveManager::WriteFile(const SaveImageBuffer& buffer, int32_t kind) {
  const vx::WString path = GetSavePath(kind);
  if (path.empty()) {
    VX_LOG_ERROR << "No save folder: file kind " << kind << " is not written.";
    return false;
  }
  // Every slot save rewrites the settings files too, which rarely change: an
  // unchanged file costs a read instead of two flushes to disk.
  if (!writeFailed_[kind].load()) {
    const std::optional<std::string> onDisk = vx::readWholeFile(path);
    if (onDisk && std::ranges::equal(std::span(reinterpret_cast<const uint8_t*>(onDisk->data()), onDisk->size()),
                                     buffer.Bytes())) {
      return true;
    }
  }
  const bool written = ReplaceFile(buffer, kind, path);
  // The outcome is kept per kind and decides whether the next call may take the shortcut above.
  writeFailed_[kind].exchange(!written);
  return written;
}

bool CSaveManager::ReplaceFile(const SaveImageBuffer& buffer, int32_t kind, const vx::WString& path) const {
  const std::string name = narrow(path);
  // One copy serves the whole write, so changing the hook meanwhile does not mix two hooks in one
  // file's steps.
  const WriteFaultHook hook = currentHook();
  const auto fault = [&](WriteStep step) {
    const int error = hook ? hook(kind, step) : 0;
    // An injected error goes into errno, so the log lines below report it just as they would a
    // real failure.
    if (error != 0) errno = error;
    return error != 0;
  };

  vx::WString folder, file;
  vx::splitPath(path, folder, file);
  if (!vx::fileExists(folder) && !vx::createDirectories(folder)) {
    VX_LOG_ERROR << "Creating the save folder " << narrow(folder) << " failed: " << std::strerror(errno);
    return false;
  }

  // A folder in the file's place cannot be replaced: a ".new" would only be left behind.
  if (vx::fileExists(path) && !vx::isFile(path)) {
    VX_LOG_ERROR << "Saving " << name << " failed: a folder stands where the file goes; nothing is written.";
    return false;
  }
  // The new file lies beside the old one, so putting it in place is a rename within one folder.
  const vx::WString newPath = path + u".new";
  const vx::FileHandle out = fault(WriteStep::CreateNew) ? vx::kInvalidFileHandle
                                                         : vx::openFile(newPath, vx::IO_CREATE | vx::IO_WRITE);
  if (out == vx::kInvalidFileHandle) {
    VX_LOG_ERROR << "Creating " << name << ".new failed: " << std::strerror(errno) << "; " << name
                 << " stays as it was.";
    return false;
  }
  // Written in two parts so that the WriteNew step falls between them, with a partial file on
  // disk. An odd size puts the extra byte in the second part: 7 bytes go out as 3 and 4.
  const size_t half = buffer.Size() / 2;
  bool written = vx::writeFile(out, buffer.Data(), half) == static_cast<int64_t>(half) && !fault(WriteStep::WriteNew);
  // The second part is skipped once the first has failed, so errno still belongs to the first
  // failure when it is saved below.
  written = written && vx::writeFile(out, buffer.Data() + half, buffer.Size() - half) ==
                           static_cast<int64_t>(buffer.Size() - half);
  const int writeError = errno;
  vx::closeFile(out);
  if (!written) {
    VX_LOG_ERROR << "Writing " << name << ".new failed: " << std::strerror(writeError) << "; " << name
                 << " stays as it was.";
    vx::deleteFile(newPath);
    return false;
  }

  // The lambda refers to the local `hook`, so it must be taken out again before this function
  // returns. It is installed around the replace alone.
  if (hook) vx::setReplaceFaultHook([&](vx::ReplaceStep step) { return hook(kind, fromReplaceStep(step)); });
  const bool replaced = vx::replaceFile(path, newPath, path + u".bak");
  // Saved at once, because clearing the hook and deleting the new file may change errno before it
  // is logged.
  const int replaceError = errno;
  if (hook) vx::setReplaceFaultHook({});
  if (!replaced) {
    VX_LOG_ERROR << "Replacing " << name << " by its new version failed: " << std::strerror(replaceError)
                 << "; the file holds its previous or its new version whole.";
    vx::deleteFile(newPath);
    return false;
  }
  return true;
}

bool CSaveManager::StartSaveThread() {
  if (started_) return true;
  if (!saveFinishEvent_.Create("save finish event") || !readFinishEvent_.Create("read finish event") ||
      !idleEvent_.Create("save idle event") || !takeoverFinishEvent_.Create("takeover finish event") ||
      !saveRequestEvent_.Create("save request event")) {
    VX_LOG_ERROR << "The save thread is not started: its events could not be made.";
    return false;
  }
  // The finish events start set, meaning their tokens are free; otherwise the first request would
  // wait for a finish that never comes. The request event stays unset, as nothing is queued yet.
  // This is done before the thread starts, so it cannot overwrite a state the thread has set.
  saveFinishEvent_.Set();
  readFinishEvent_.Set();
  idleEvent_.Set();
  takeoverFinishEvent_.Set();
  vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
  attributes.name = "save thread";
  attributes.stackSize = kThreadStackSize;
  attributes.priority = 0;
  if (!vx::Thread::startInto(saveThread_, attributes, &CSaveManager::ThreadMain, this)) {
    VX_LOG_ERROR << "The save thread could not be started.";
    return false;
  }
  started_ = true;
  // Registered only once the thread runs. The returned token lets StopSaveThread take the callback
  // out again before `this` goes away.
  lastWriteToken_ = vx::addLastWrite([this](std::chrono::steady_clock::time_point deadline) {
    if (!WaitForWrites(deadline)) {
      VX_LOG_ERROR << "The save being written did not finish in time; a file it had not yet replaced "
                      "keeps its old contents.";
    }
  });
  return true;
}

// Polls the event rather than waiting on it, since a wait would take the save token. The state is
// tested before the clock, so with nothing being saved the result is true even when the deadline
// has passed.
bool CSaveManager::WaitForWrites(std::chrono::steady_clock::time_point deadline) {
  while (IsSaving()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // The sleep counts in nanoseconds: this is 2 ms.
    vx::Thread::sleep(2'000'000);
  }
  return true;
}

void CSaveManager::StopSaveThread() {
  if (lastWriteToken_ != 0) {
    vx::removeLastWrite(lastWriteToken_);
    lastWriteToken_ = 0;
  }
  if (!started_ || !saveThread_.joinable()) return;
  // The flag must be raised before the event is set. In the other order the thread could wake,
  // find neither the flag nor a request, and go back to sleep, and the join would not return.
  quit_.exchange(true);
  saveRequestEvent_.Set();
  vx::joinThread(saveThread_);
  // Dropped requests give their tokens back, so no waiter is left hanging.
  LockQueue();
  requests_.clear();
  UnlockQueue();
  // The thread has been joined, so nobody else will signal these; setting them frees the token of
  // a request that was dropped.
  saveFinishEvent_.Set();
  readFinishEvent_.Set();
  takeoverFinishEvent_.Set();
  for (SaveImageBuffer& image : writeImages_) image.Release();
  for (SaveImageBuffer& image : readImages_) image.Release();
  // Lowered again so that a later StartSaveThread gets a thread that does not leave its loop at
  // once.
  quit_.exchange(false);
  started_ = false;
}

void CSaveManager::Shutdown() {
  if (!started_) return;
  while (!IsReadFinished()) vx::Thread::sleep(1'000'000);
  // A queued or running write holds the token: the settings save waits for
  // it, so two writers never meet on one file.
  saveFinishEvent_.Wait(true);
  // Runs on this thread with the token taken above. It serializes with takeToken false, because
  // waiting for the token again here would block forever. The token goes back whether or not the
  // save succeeded.
  SaveSettingsNow();
  saveFinishEvent_.Set();
  StopSaveThread();
}

void CSaveManager::LockQueue() {
  int32_t expected = 0;
  while (!queueLock_.compare_exchange_weak(expected, 1)) {
    // A failed exchange stores the value it found in `expected`. Left at 1, the next try would
    // swap 1 for 1 and enter a lock that another thread holds.
    expected = 0;
    vx::Thread::sleep(1000);
  }
}

void CSaveManager::PushRequest(const SaveRequest& request) {
  // Idle goes with the queue's contents, under its lock: the thread's "empty,
  // so idle" and this push cannot interleave to an idle manager with work queued.
  LockQueue();
  requests_.push_back(request);
  idleEvent_.Reset();
  UnlockQueue();
  // Signalled after the unlock, so the woken thread does not meet a held lock. If the thread has
  // just found the queue empty and is not waiting yet, the event stays set and its wait returns at
  // once.
  saveRequestEvent_.Set();
}

bool CSaveManager::PopRequest(SaveRequest& out) {
  LockQueue();
  const bool any = !requests_.empty();
  if (any) {
    out = requests_.front();
    requests_.pop_front();
  } else {
    // `out` is left as it was here; the caller uses it only when the result is true.
    idleEvent_.Set();
  }
  UnlockQueue();
  return any;
}

void CSaveManager::RequestReadAll(bool retry) {
  readFinishEvent_.Wait(true);
  PushRequest({Read, kAllFiles, retry, NoSlot});
}

// Blocks while an earlier read is pending, then keeps the read token until ExecuteRead has
// succeeded or given up, all retries included. The read images must not be used until then.
void CSaveManager::RequestRead(int32_t kind, bool retry) {
  readFinishEvent_.Wait(true);
  PushRequest({Read, kind, retry, NoSlot});
}

// With no slot chosen the target is NoSlot, which ExecuteRead does not retry: it clears the
// file-read flag and gives the token back.
void CSaveManager::RequestReadCurrent(bool retry) { RequestRead(currentSlot_, retry); }

// Takes no token: the check touches no image and stores its results in atomics.
void CSaveManager::RequestFileStatus() { PushRequest({FileStatus, NoSlot, 1, NoSlot}); }

void CSaveManager::RequestCopy(int32_t source, int32_t destination) {
  // The copy fills a write image: it takes the write token like a save.
  saveFinishEvent_.Wait(true);
  PushRequest({CopySlot, source, 1, destination});
}

void CSaveManager::RequestDelete(int32_t kind) {
  // A deletion clears the kind's write image and must not overlap a save that is filling or
  // writing it, so it takes the save token.
  saveFinishEvent_.Wait(true);
  PushRequest({DeleteSlot, kind, 1, NoSlot});
}

// The live records belong to the save thread from here until the takeover event is set; the main
// thread must not read or change them in between.
void CSaveManager::RequestReload() {
  takeoverFinishEvent_.Wait(true);
  PushRequest({ReloadSlots, NoSlot, 0, NoSlot});
}

bool CSaveManager::SaveSlot() {
  // Stamped before serializing, so the saved bytes and the slot's summary carry the same time.
  state_.playRecord.StampSaveTime();
  // On failure the token is already back and nothing is queued. On success it stays taken, and the
  // worker returns it after the write.
  if (!SerializeSlot(currentSlot_, true, false)) return false;
  PushRequest({WriteSlot, currentSlot_, 0, NoSlot});
  return true;
}

bool CSaveManager::SaveSettings() {
  if (!SerializeSlot(currentSlot_, true, true)) return false;
  PushRequest({WriteSettings, ConfigFile, 0, NoSlot});
  return true;
}

bool CSaveManager::TakeOverEarlierSave(std::span<const uint8_t> bytes, std::string_view file) {
  if (!services_.takeOver) {
    VX_LOG_ERROR << file << ": the earlier title's save is refused: the save manager was given no take-over";
    return false;
  }
  return services_.takeOver(bytes, file, state_.playRecord, state_.gameData);
}

std::vector<uint8_t> CSaveManager::WriteSlotRecords(const PlayRecord& play, const GameData& data) {
  BinaryWriter payload, scratch;
  play.Write(scratch);
  payload.WriteBlob(scratch.Data());
  // Without this the second blob would begin with the play record's bytes again.
  scratch.Clear();
  data.Write(scratch);
  payload.WriteBlob(scratch.Data());
  return payload.Take();
}

// Fills the write images, so the save token must be held: takeToken takes it here, and false is
// for a caller that already has it. After success a token taken here is still held, and the caller
// must queue a request that gives it back. `settingsOnly` leaves the slot's image alone and so
// accepts a kind that is no slot.
bool CSaveManager::SerializeSlot(int32_t kind, bool takeToken, bool settingsOnly) {
  const std::vector<uint8_t> slot = WriteSlotRecords(state_.playRecord, state_.gameData);

  if (takeToken) saveFinishEvent_.Wait(true);
  // Gives back only a token this call took; one held by the caller stays with the caller.
  const auto fail = [&] {
    if (takeToken) saveFinishEvent_.Set();
    return false;
  };
  if (!settingsOnly) {
    if (!isSlot(kind)) {
      VX_LOG_ERROR << "A slot save needs slot kind 2 or 3, not " << kind << ".";
      return fail();
    }
    if (!SaveImage::Build(slot, writeImages_[kind])) return fail();
  }
  // The key bindings go out as plain JSON text, with no header or compression, unlike the other
  // images.
  writeImages_[KeyConfigFile].Assign(state_.keys.WriteJson());

  BinaryWriter payload, scratch;
  state_.setting.Write(scratch);
  payload.WriteBlob(scratch.Data());
  if (!SaveImage::Build(payload.Data(), writeImages_[ConfigFile])) return fail();

  if (isSlot(kind)) RebuildSummary(kind);
  return true;
}

bool CSaveManager::SaveSettingsNow() {
  if (!isSlot(currentSlot_)) return false;
  state_.playRecord.StampSaveTime();
  if (!SerializeSlot(currentSlot_, false, true)) return false;
  // Each result is stored before they are combined, so a failure of the first file does not keep
  // the second from being written.
  const bool keys = WriteFile(writeImages_[KeyConfigFile], KeyConfigFile);
  const bool config = WriteFile(writeImages_[ConfigFile], ConfigFile);
  // Without the service this counts as done. A failure here makes the call return false but does
  // not mark the last save as failed.
  const bool prefs = !services_.writeUserPreferences || services_.writeUserPreferences();
  saveFailed_.exchange(!(keys && config));
  return keys && config && prefs;
}

// Reads the read images without taking their token, so the read must have finished. The key
// bindings are applied first and stay applied even when the settings are missing or damaged and
// the result is false.
bool CSaveManager::LoadConfig() {
  if (readImages_[KeyConfigFile].Empty()) return false;
  const SaveImageBuffer& json = readImages_[KeyConfigFile];
  state_.keys.ReadJson(std::string_view(reinterpret_cast<const char*>(json.Data()), json.Size()),
                       narrow(GetSavePath(KeyConfigFile)));
  if (readImages_[ConfigFile].Empty()) return false;
  const std::string file = narrow(GetSavePath(ConfigFile));
  BinaryReader payload;
  if (!SaveImage::Decode(readImages_[ConfigFile].Bytes(), file, payload)) return false;
  BinaryReader blob;
  payload.ReadBlob(blob);
  // Decoded into a copy, which replaces the live settings only after the whole record has been
  // checked.
  GameSetting setting = state_.setting;
  setting.Read(blob);
  std::string fault = WholeReadFault(payload);
  if (fault.empty() && blob.Remaining() != 0) fault = std::to_string(blob.Remaining()) + " bytes follow the record";
  if (!fault.empty()) {
    VX_LOG_ERROR << file << ": the settings are damaged (" << fault
                 << "); they are not used and the file stays as it is.";
    return false;
  }
  state_.setting = setting;
  return true;
}

// Puts a dungeon index the mount does not cover back to 0, floor included. With 10 files the
// indexes 0 to 7 stay and 8 or more is reset. A count below 2, which includes the unknown 0, skips
// the check. The run's own index is set to match in every case.
void CSaveManager::RepairDungeon() {
  GameData& data = state_.gameData;
  const int count = services_.dungeonCount ? services_.dungeonCount() : 0;
  if (count >= 2 && data.currentDungeon >= count - 2) {
    data.currentDungeon = 0;
    data.run.floor = 0;
  }
  data.run.dungeon = data.currentDungeon;
}

std::string CSaveManager::WholeReadFault(const BinaryReader& payload) {
  if (payload.Damaged()) return payload.Fault();
  if (payload.Remaining() != 0) return std::to_string(payload.Remaining()) + " bytes follow the records";
  return {};
}

std::string CSaveManager::ReadSlotRecords(BinaryReader& payload, PlayRecord& play, GameData& data) {
  // Cleared first, so an index from an earlier load cannot remain if the record's read leaves the
  // field unset.
  data.currentDungeon = 0;
  BinaryReader blob;
  payload.ReadBlob(blob);
  play.Read(blob);
  payload.ReadBlob(blob);
  data.Read(blob);
  // The floor setup bit does not survive a load: flags of 5 (binary 101) become 1. The cast is
  // there because `~` yields an int.
  data.stateFlags &= static_cast<uint8_t>(~kFloorSetup);
  return WholeReadFault(payload);
}

bool CSaveManager::ReadSlot(int32_t kind, BinaryReader& payload) {
  const std::string fault = ReadSlotRecords(payload, state_.playRecord, state_.gameData);
  if (fault.empty()) return true;
  VX_LOG_ERROR << narrow(GetSavePath(kind)) << ": the saved game is damaged (" << fault
               << "); it is not loaded and the file stays as it is.";
  return false;
}

bool CSaveManager::DecodeSlot(int32_t kind) {
  BinaryReader payload;
  return SaveImage::Decode(readImages_[kind].Bytes(), narrow(GetSavePath(kind)), payload) && ReadSlot(kind, payload);
}

// The slots are decoded one after the other through the live records, which afterwards hold the
// last one read and not necessarily the current slot. LoadCurrentSlot must follow before the state
// is played. `waitForRead` is false on the save thread, which runs the reads itself and so cannot
// overlap one.
bool CSaveManager::LoadSlots(bool waitForRead) {
  if (waitForRead) readFinishEvent_.Wait(true);
  // A slot that does not decode (logged by the decoder) is passed over: the
  // other slot still loads, and the damaged file stays on disk.
  bool all = true;
  for (int32_t kind : {Slot1, Slot2}) {
    summaries_[kind] = SlotSummary{};
    slotDecoded_[kind].exchange(false);
    // A slot with no image is no failure: its summary stays empty and the result is not affected.
    if (readImages_[kind].Empty()) continue;
    if (!DecodeSlot(kind)) {
      all = false;
      continue;
    }
    // Repaired before the summary is built, since the summary takes its dungeon and floor from the
    // run.
    RepairDungeon();
    RebuildSummary(kind);
  }
  if (waitForRead) readFinishEvent_.Set();
  return all;
}

bool CSaveManager::LoadCurrentSlot(bool waitForRead) {
  if (waitForRead) readFinishEvent_.Wait(true);
  const int32_t kind = currentSlot_;
  const bool readable = isSlot(kind) && !readImages_[kind].Empty();
  // The records are read after the token is back: the read images are not touched again.
  BinaryReader payload;
  const bool decoded = readable && SaveImage::Decode(readImages_[kind].Bytes(), narrow(GetSavePath(kind)), payload);
  if (waitForRead) readFinishEvent_.Set();
  if (!decoded || !ReadSlot(kind, payload)) return false;

  GameData& data = state_.gameData;
  // Resuming a suspended run is not counted as a load; otherwise both the game's and the run's
  // counter go up.
  if ((data.stateFlags & kSuspendedRun) == 0) {
    data.loadCount = raiseCount(data.loadCount);
    data.run.loadCount = raiseCount(data.run.loadCount);
  }
  RepairDungeon();
  if ((data.stateFlags & kSavedInDungeon) != 0) {
    data.run.interruptionCount = raiseCount(data.run.interruptionCount);
    // Cleared once counted, so the next save does not carry the bit along unless it is set again.
    data.stateFlags &= static_cast<uint8_t>(~kSavedInDungeon);
  }
  RebuildSummary(kind);
  return true;
}

SlotSummary CSaveManager::Summarize(PlayRecord& record, const GameData& data) {
  SlotSummary summary;
  summary.saveTime = static_cast<int64_t>(record.SaveTime());
  for (size_t i = 0; i < record.CharacterPlayRecordCount(); ++i) {
    const CharacterPlayRecord& c = *record.GetCharacterPlayRecord(i);
    // The sums stop at their limits instead of wrapping, and a negative counter adds nothing, so
    // damaged records still give a summary that can be shown.
    summary.playTime = saturatingAdd<uint64_t>(summary.playTime, c.playTime, kPlayTimeLimit);
    summary.turnCount = saturatingAdd<uint32_t>(summary.turnCount, c.turns, kCountLimit);
    summary.challengeCount = saturatingAdd<uint32_t>(summary.challengeCount, c.challenges, kCountLimit);
  }
  summary.currentDungeon = data.run.dungeon;
  // Keeps the low 16 bits as a signed value: 12 stays 12, 65535 becomes -1 and 70000 becomes 4464.
  summary.floor = static_cast<int16_t>(data.run.floor & 0xFFFF);
  return summary;
}

void CSaveManager::RebuildSummary(int32_t kind) {
  summaries_[kind] = Summarize(state_.playRecord, state_.gameData);
  // Raised after the summary is filled in, so the flag is not set ahead of the data it vouches
  // for.
  slotDecoded_[kind].exchange(true);
}

void CSaveManager::WriteSlotFiles(int32_t kind) {
  bool ok = isSlot(kind) && WriteFile(writeImages_[kind], kind);
  // The summary built for the save describes no file now: the title reads
  // what the slot holds again rather than show the save as made.
  if (isSlot(kind) && !ok) slotDecoded_[kind].exchange(false);
  // The write stands to the left of `&& ok`, so it runs even when an earlier file has failed.
  ok = WriteFile(writeImages_[KeyConfigFile], KeyConfigFile) && ok;
  ok = WriteFile(writeImages_[ConfigFile], ConfigFile) && ok;
  if (services_.writeUserPreferences) services_.writeUserPreferences();
  saveFailed_.exchange(!ok);
}

void CSaveManager::ExecuteRead(const SaveRequest& request) {
  // Tries each file once: a missing file is normal on a first start, so it is neither retried nor
  // treated as an error. One readable slot is enough to set the flag.
  if (request.target == kAllFiles) {
    ReadFile(KeyConfigFile, readImages_[KeyConfigFile]);
    ReadFile(ConfigFile, readImages_[ConfigFile]);
    slotFileRead_.exchange(false);
    const bool first = ReadFile(Slot1, readImages_[Slot1]);
    const bool second = ReadFile(Slot2, readImages_[Slot2]);
    if (first || second) slotFileRead_.exchange(true);
    readFinishEvent_.Set();
    return;
  }
  if (validKind(request.target) && ReadFile(request.target, readImages_[request.target])) {
    // Set before the event, so whoever waits for the read to finish sees this read's result.
    slotFileRead_.exchange(true);
    readFinishEvent_.Set();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // A first attempt arrives with an empty time and starts the clock here; a requeued one brings
  // its start time along, so the limit covers all attempts together.
  const auto firstTry = request.firstTry == std::chrono::steady_clock::time_point{} ? now : request.firstTry;
  if (request.retry != 0 && validKind(request.target) && now - firstTry < readRetryLimit_) {
    SaveRequest again{Read, request.target, 1, NoSlot, firstTry};
    vx::Thread::sleep(std::chrono::nanoseconds(kReadRetryPause).count());
    // Goes to the back of the queue, so requests already waiting get their turn. The read event
    // stays unset, and the requester goes on waiting. With the default 20 ms pause and 10 s limit
    // this makes at most about 500 attempts.
    PushRequest(again);
    return;
  }
  if (request.retry != 0) {
    VX_LOG_ERROR << "Reading " << narrow(GetSavePath(request.target)) << " kept failing for "
                 << readRetryLimit_.count() << " ms; given up.";
  }
  slotFileRead_.exchange(false);
  readFinishEvent_.Set();
}

// Runs one request to its end on the save thread. A case whose request took a token must set that
// event on success and failure alike, and only after its results are stored, since the waiting
// thread goes on from there.
void CSaveManager::ExecuteRequest(const SaveRequest& request) {
  switch (request.code) {
    case WriteSlot:
      WriteSlotFiles(request.target);
      saveFinishEvent_.Set();
      break;
    case WriteSettings: {
      const bool keys = WriteFile(writeImages_[KeyConfigFile], KeyConfigFile);
      const bool config = WriteFile(writeImages_[ConfigFile], ConfigFile);
      saveFailed_.exchange(!(keys && config));
      saveFinishEvent_.Set();
      break;
    }
    case Read:
      ExecuteRead(request);
      break;
    case FileStatus:
      for (int32_t kind : {Slot1, Slot2}) {
        filePresent_[kind].exchange(FileExists(kind));
        NameIfFolder(kind);
      }
      break;
    case CopySlot: {
      const int32_t source = request.target, destination = request.destination;
      // The source file is read straight into the destination's write image, so the copy is byte
      // for byte, with no decoding, and the live records are not involved.
      bool ok = validKind(source) && isSlot(destination) && ReadFile(source, writeImages_[destination]);
      if (!ok) VX_LOG_ERROR << "Copying save file kind " << source << " to " << destination << ": nothing to copy.";
      ok = ok && WriteFile(writeImages_[destination], destination);
      if (ok) {
        filePresent_[destination].exchange(true);
        // The destination now holds the same bytes, so the source's summary and decoded flag hold
        // for it too. After a failed copy its old ones are kept.
        summaries_[destination] = summaries_[source];
        slotDecoded_[destination].exchange(slotDecoded_[source].load());
      }
      saveFailed_.exchange(!ok);
      saveFinishEvent_.Set();
      break;
    }
    case DeleteSlot:
      if (validKind(request.target)) {
        writeImages_[request.target].Clear();
        filePresent_[request.target].exchange(false);
        summaries_[request.target] = SlotSummary{};
        slotDecoded_[request.target].exchange(false);
        const vx::WString path = GetSavePath(request.target);
        // A failed deletion is an error only if the file is still there; deleting a slot that
        // never existed is silent.
        if (!vx::deleteFile(path) && vx::fileExists(path)) {
          VX_LOG_ERROR << "Deleting " << narrow(path) << " failed: " << std::strerror(errno);
        }
      }
      saveFinishEvent_.Set();
      break;
    case ReloadSlots:
      // Lowered for the length of the reload, so a status query does not take half-rebuilt
      // summaries for finished ones.
      slotsReady_.exchange(false);
      filePresent_[Slot1].exchange(false);
      filePresent_[Slot2].exchange(false);
      LoadSlots(false);
      slotsReady_.exchange(true);
      takeoverFinishEvent_.Set();
      break;
    default:
      break;
  }
}

void CSaveManager::ThreadMain() {
  // Tested between requests, so the one in hand is finished before the thread ends and those still
  // queued are left for StopSaveThread to drop.
  while (!quit_.load()) {
    SaveRequest request;
    if (!PopRequest(request)) {
      // Waits only after finding the queue empty. Several pushes may leave just one signal behind,
      // so the loop empties the queue before it sleeps, and after waking it tests the quit flag
      // and the queue afresh.
      saveRequestEvent_.Wait(true);
      continue;
    }
    ExecuteRequest(request);
  }
}
