#include "vx/platform/savedatastore.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <new>

#include "vx/platform/fileutil.h"
#include "vx/platform/savedata_slotinfo.h"
#include "vx/system/datetime.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace vx {

namespace {

constexpr char16_t kMarkerName[] = u"__broken";
constexpr uint32_t kWriteNew = IO_CREATE | IO_WRITE;  // 33

bool validSlot(int32_t slotId) { return static_cast<uint32_t>(slotId) < SaveData::kMaxSlot; }

// ".name" + suffix beside the file: hidden, so listings and sizes skip it.
WString hiddenSibling(const WString& path, WStringView suffix) {
  WString folder, name;
  splitPath(path, folder, name);
  WString hidden = u".";
  hidden += name;
  hidden += suffix;
  return folder + u"/" + hidden;
}

// One file of a slot write: staged as temp, then moved over target.
struct Staged {
  WString target;
  WString temp;
  WString bak;
  bool attempted = false;  // replaceFile was called for it
  bool hadTarget = false;  // target existed before, so bak holds its previous version

  explicit Staged(WString path)
      : target(std::move(path)), temp(hiddenSibling(target, u".tmp")), bak(hiddenSibling(target, u".bak")) {}
};

// Writes bytes into a new file; false unless every byte was written.
bool writeWhole(const WString& path, const void* data, uint64_t size) {
  FileStream out(path, kWriteNew);
  if (!out.isOpen()) return false;
  return size == 0 || out.write(data, size) == size;
}

// The caller's stream, read once from its start into a buffer of its full
// size, written to path. False when the stream delivers fewer bytes.
bool copyStream(const WString& path, DataStream* stream) {
  const uint64_t size = stream ? stream->size() : 0;
  std::vector<uint8_t> buffer;
  try {
    buffer.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  if (stream && size != 0) {
    stream->seek(0);
    if (stream->read(buffer.data(), size) != size) return false;
  }
  return writeWhole(path, buffer.data(), size);
}

bool commit(Staged& file) {
  file.attempted = true;
  file.hadTarget = fileExists(file.target);
  return replaceFile(file.target, file.temp, file.bak);
}

// Puts back what commit changed; false when that failed too.
bool undo(const Staged& file) {
  if (!file.attempted || fileExists(file.temp)) return true;  // the target was never replaced
  if (file.hadTarget) return replaceFile(file.target, file.bak, u"");
  return deleteFile(file.target);
}

void discardTemps(const std::vector<Staged>& files) {
  for (const Staged& file : files) deleteFile(file.temp);
}

}  // namespace

SaveDataStore::SaveDataStore(WStringView name1, WStringView name2) {
  root_ = joinPath(toSlashPath(getSpecialFolder(SpecialFolder::RoamingAppData)), {name1, name2, u"savedata"});
  if (!isDirectory(root_)) createDirectories(root_);
}

SaveDataStore::~SaveDataStore() {
  if (pending_.valid()) pending_.wait();
}

WString SaveDataStore::getSlotFolder(uint32_t slotId) const {
  return joinPath(root_, {utf8ToWide(fmt::format("slot{:03d}/", slotId))});
}

WString SaveDataStore::getDeletedFolder(uint32_t slotId) const {
  return joinPath(root_, {utf8ToWide(fmt::format(".slot{:03d}.deleted", slotId))});
}

bool SaveDataStore::hasInfo(uint32_t slotId) const { return isFile(getSlotFolder(slotId) + kSlotInfoFileName); }

bool SaveDataStore::isMarked(uint32_t slotId) const { return fileExists(getSlotFolder(slotId) + kMarkerName); }

std::optional<uint32_t> SaveDataStore::usedSlot(int32_t slotId) {
  result.reset();
  if (!validSlot(slotId)) {
    resultCode = InvalidSlot;
    return std::nullopt;
  }
  const uint32_t n = static_cast<uint32_t>(slotId);
  if (!hasInfo(n)) {
    resultCode = NotFound;
    return std::nullopt;
  }
  return n;
}

void SaveDataStore::start(std::function<void()> body) {
  // One task at a time: a task never overlaps the one before it.
  if (pending_.valid()) pending_.wait();
  pending_ = std::async(std::launch::async, std::move(body));
}

bool SaveDataStore::isBusy() {
  if (!pending_.valid()) throw std::future_error(std::future_errc::no_state);
  return pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

void SaveDataStore::wait() {
  if (!pending_.valid()) throw std::future_error(std::future_errc::no_state);
  pending_.wait();
}

void SaveDataStore::getSlotStatus(int32_t slotId) {
  start([this, slotId] {
    SlotStatus status = Invalid;
    if (validSlot(slotId)) {
      const uint32_t n = static_cast<uint32_t>(slotId);
      if (!hasInfo(n)) {
        status = Empty;
      } else {
        SlotInfo info;
        const bool damaged =
            readSlotInfo(getSlotFolder(n) + kSlotInfoFileName, info, nullptr, nullptr) == SlotInfoRead::Damaged;
        status = isMarked(n) || damaged ? Broken : Used;
      }
    }
    result = status;
    resultCode = Success;
  });
}

void SaveDataStore::getSlotInfo(int32_t slotId) {
  start([this, slotId] {
    const std::optional<uint32_t> n = usedSlot(slotId);
    if (!n) return;
    SlotInfo info;
    readSlotInfo(getSlotFolder(*n) + kSlotInfoFileName, info, nullptr, nullptr);
    result = info;
    resultCode = Success;
  });
}

void SaveDataStore::listSlots(uint32_t first, uint32_t count, int32_t sortKey, int32_t descending) {
  start([this, first, count, sortKey, descending] {
    result.reset();
    if (first >= kMaxSlot || uint64_t{first} + count > kMaxSlot) {
      resultCode = InvalidSlot;
      return;
    }
    struct Entry {
      uint32_t slot;
      uint64_t size;
      uint64_t time;
    };
    std::vector<Entry> entries;
    for (uint32_t n = first; n < first + count; ++n) {
      if (!hasInfo(n)) continue;
      SlotInfo info;
      Entry entry{n, 0, 0};
      readSlotInfo(getSlotFolder(n) + kSlotInfoFileName, info, &entry.size, &entry.time);
      entries.push_back(entry);
    }
    auto keyOf = [sortKey](const Entry& e) -> uint64_t {
      return sortKey == SortBySize ? e.size : sortKey == SortByTime ? e.time : e.slot;
    };
    if (sortKey == SortBySlot || sortKey == SortBySize || sortKey == SortByTime) {
      std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return descending ? keyOf(a) > keyOf(b) : keyOf(a) < keyOf(b);
      });
    }
    std::vector<uint32_t> slots;
    for (const Entry& e : entries) slots.push_back(e.slot);
    result = std::move(slots);
    resultCode = Success;
  });
}

void SaveDataStore::createSlot(int32_t slotId, const SlotInfo& info, std::vector<SlotFile> files) {
  start([this, slotId, info, files = std::move(files)]() mutable {
    // The caller's streams are released when the task ends, whatever its outcome.
    const std::vector<SlotFile> owned = std::move(files);
    result.reset();
    if (!validSlot(slotId)) {
      resultCode = InvalidSlot;
      return;
    }
    const uint32_t n = static_cast<uint32_t>(slotId);
    if (!hasInfo(n) && !fileExists(getSlotFolder(n))) createDirectories(getSlotFolder(n));
    resultCode = writeSlot(n, info, owned);
  });
}

void SaveDataStore::updateSlot(int32_t slotId, const SlotInfo& info, std::vector<SlotFile> files) {
  start([this, slotId, info, files = std::move(files)]() mutable {
    // The caller's streams are released when the task ends, whatever its outcome.
    const std::vector<SlotFile> owned = std::move(files);
    const std::optional<uint32_t> n = usedSlot(slotId);
    if (!n) return;
    resultCode = writeSlot(*n, info, owned);
  });
}

int32_t SaveDataStore::writeSlot(uint32_t slotId, const SlotInfo& info, const std::vector<SlotFile>& files) {
  const WString folder = getSlotFolder(slotId);
  { FileStream marker(folder + kMarkerName, kWriteNew); }  // a failure here is not fatal

  // Stage every file beside its original; nothing of the old save changes yet.
  std::vector<Staged> staged;
  for (const SlotFile& file : files) {
    Staged entry(folder + file.name);
    // A later file of the same name replaces an earlier one.
    std::erase_if(staged, [&](const Staged& s) { return s.target == entry.target; });
    const bool written = copyStream(entry.temp, file.stream.get());
    staged.push_back(std::move(entry));
    if (!written) {
      discardTemps(staged);
      return WriteFailed;
    }
  }
  auto rollBack = [&staged]() {
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) undo(*it);
    discardTemps(staged);
  };

  for (Staged& entry : staged) {
    if (!commit(entry)) {
      rollBack();
      return WriteFailed;
    }
  }

  // The information file comes last: its total size counts the files just
  // written, the empty marker and the previous information file.
  if (!isDirectory(folder)) {
    rollBack();
    return WriteFailed;
  }
  uint64_t total = 0;
  for (const FileInfo& file : listFiles(root_, utf8ToWide(fmt::format("slot{:03d}", slotId)), u"*")) {
    total += file.size;
  }
  const std::string bytes = encodeSlotInfo(info, total, DateTime::now().toMilliseconds());
  staged.emplace_back(folder + kSlotInfoFileName);
  Staged& infoFile = staged.back();
  if (!writeWhole(infoFile.temp, bytes.data(), bytes.size()) || !commit(infoFile)) {
    rollBack();
    return WriteFailed;
  }

  deleteFile(folder + kMarkerName);
  return Success;
}

void SaveDataStore::deleteSlot(int32_t slotId) {
  start([this, slotId] {
    const std::optional<uint32_t> n = usedSlot(slotId);
    if (!n) return;
    const WString aside = getDeletedFolder(*n);
    removeDirectory(aside);  // what an earlier deletion left behind
    if (!moveFile(getSlotFolder(*n), aside)) {
      resultCode = WriteFailed;
      return;
    }
    // The slot is gone; a failure to remove its files leaves them hidden
    // until the next deletion of this slot.
    removeDirectory(aside);
    resultCode = Success;
  });
}

void SaveDataStore::removeSlotFile(int32_t slotId, WStringView name) {
  start([this, slotId, name = WString(name)] {
    const std::optional<uint32_t> n = usedSlot(slotId);
    if (!n) return;
    const WString path = getSlotFolder(*n) + name;
    if (isDirectory(path)) {
      removeDirectory(path);
    } else if (isFile(path)) {
      deleteFile(path);
      deleteFile(hiddenSibling(path, u".bak"));  // its previous version goes with it
    }
    resultCode = Success;
  });
}

void SaveDataStore::openSlotFile(int32_t slotId, WStringView name) {
  start([this, slotId, name = WString(name)] {
    const std::optional<uint32_t> n = usedSlot(slotId);
    if (!n) return;
    auto stream = std::make_shared<FileStream>(getSlotFolder(*n) + name, IO_READ);
    if (!stream->isOpen()) {
      resultCode = NotFound;
      return;
    }
    result = std::move(stream);
    resultCode = Success;
  });
}

}  // namespace vx
