/*
 * Opens one file record and serves its bytes from memory or from a stream. The open variants all
 * look up a record and end in openRecord, which takes the record's lock, copies its entry and
 * picks the source: a complete plain copy, a cached copy or the shared archive file. Streamed
 * entries are checked once at opening, so the read methods can rely on their sizes. read and
 * readAt try memory first, then the stream, and decompress packed files; close undoes the opening
 * and may be called repeatedly.
 */
#include "game/files/filereader.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>

#include "game/files/compressionutil.h"
#include "game/files/rangestreams.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

// An entry this reader cannot serve, with the reason; empty when it can. The
// stored bytes must lie inside the archive and, for a plain file, be the
// contents; a packed file's frame must announce its unpacked size.
std::string checkEntry(const ArchiveIndexEntry& entry, vx::DataStream& stream) {
  // Scrambled entries are refused before the stream is touched, and the size test comes before the
  // frame header is read, so that read stays within the stored bytes.
  if (entry.isScrambled()) return "scrambled, which is not supported";
  if (stream.size() < entry.storedSize) return "cut short by the end of the archive";
  if (!entry.isPacked()) {
    return entry.unpackedSize == entry.storedSize ? std::string() : "a plain file whose sizes disagree";
  }
  uint8_t frameHeader[18];  // the largest zstd frame header
  const uint64_t n = stream.read(frameHeader, std::min<uint64_t>(sizeof frameHeader, entry.storedSize));
  stream.seek(0);
  // When the size is missing or the header is invalid, zstd returns special values near the top of
  // the 64-bit range. No 32-bit size equals them, so this one comparison refuses those frames too.
  if (ZSTD_getFrameContentSize(frameHeader, n) != entry.unpackedSize) return "a packed file whose frame disagrees with its size";
  return {};
}

}  // namespace

FileReader::~FileReader() { close(); }

bool FileReader::open(uint32_t group, uint32_t entry) {
  return openRecord(FileSystem::Instance().findRecord(group, entry));
}

bool FileReader::openSubgroup(uint32_t group, uint32_t subgroup, uint32_t entry) {
  return openRecord(FileSystem::Instance().findSubgroupRecord(group, subgroup, entry));
}

// An unknown name gives kNoGroup, which no group number reaches.
bool FileReader::openByName(std::string_view archiveName, uint32_t entry) {
  return open(FileSystem::Instance().findGroup(archiveName), entry);
}

bool FileReader::openSubgroupByName(std::string_view archiveName, uint32_t subgroup, uint32_t entry) {
  return openSubgroup(FileSystem::Instance().findGroup(archiveName), subgroup, entry);
}

bool FileReader::openRecord(FileRecord* record) {
  // Gives up the lock of the file opened before, so a reader holds at most one. The decompressed
  // copy outlives close and has to be dropped separately, or the new file would be served with the
  // old file's bytes.
  close();
  decompressed_.reset();
  if (record == nullptr) return false;
  record_ = record;
  // Locked before the entry and path are copied, so both belong to the same variant of the file.
  if (record_->lock) record_->lock->lock_shared();
  entry_ = record_->entry;
  archivePath_ = record_->archivePath;
  // Comes before the path test: a file wholly in memory needs neither an archive path nor a
  // stream.
  if (holdsWholeFileInMemory()) return true;
  if (record_->archivePath == nullptr) {
    close();
    return false;
  }
  const vx::WString path = vx::utf8ToWide(*record_->archivePath);
  if (record_->plainCopy) {
    stream_ = std::make_unique<FileCacheStream>(path, vx::IO_READ, record_->plainCopy.get(), record_->copySize,
                                                entry_.dataOffset, entry_.storedSize);
  } else if (record_->storedCopy) {
    stream_ = std::make_unique<vx::MemoryStream>(record_->storedCopy.get(), record_->copySize, false);
  } else {
    // The archive is opened once and shared by the readers of its files.
    stream_ = std::make_unique<FileStream>(FileSystem::Instance().archiveFile(*record_->archivePath), path,
                                           entry_.dataOffset, entry_.storedSize);
  }
  if (!stream_->isOpen()) {
    close();
    return false;
  }
  const std::string problem = checkEntry(entry_, *stream_);
  if (!problem.empty()) {
    VX_LOG_ERROR << "Archive " << *record_->archivePath << ": the file at " << entry_.dataOffset << " is " << problem;
    close();
    return false;
  }
  return true;
}

bool FileReader::holdsWholeFileInMemory() const {
  return record_->plainCopy && record_->copySize == entry_.storedSize;
}

void FileReader::close() {
  // The stream goes first, while the lock still protects the record whose cached bytes it may be
  // using.
  stream_.reset();
  if (record_ != nullptr && record_->lock) record_->lock->unlock_shared();
  record_ = nullptr;
}

uint32_t FileReader::getSize() const { return record_ ? entry_.unpackedSize : 0; }

// Always starts at the beginning, whatever was read before. For a packed file all stored bytes are
// fetched first, since the frame is decompressed in one call; a short fetch gives 0.
uint32_t FileReader::read(void* data, uint32_t len) {
  if (record_ == nullptr) return 0;
  const uint32_t n = std::min(entry_.unpackedSize, len);
  if (holdsWholeFileInMemory()) {
    std::memcpy(data, record_->plainCopy.get(), n);
    return n;
  }
  if (decompressed_) {
    std::memcpy(data, decompressed_.get(), n);
    return n;
  }
  if (!stream_) return 0;
  stream_->seek(0);
  if (!entry_.isPacked()) return static_cast<uint32_t>(stream_->read(data, n));
  auto stored = std::make_unique_for_overwrite<uint8_t[]>(entry_.storedSize);
  if (stream_->read(stored.get(), entry_.storedSize) != entry_.storedSize) return 0;
  const int32_t got = zstdDecompress(data, n, stored.get(), entry_.storedSize);
  return got < 0 ? 0 : static_cast<uint32_t>(got);
}

uint32_t FileReader::readAt(void* data, uint32_t len, uint32_t offset) {
  // Testing the offset first keeps the subtraction below from wrapping. In a file of 4096 bytes,
  // 100 bytes asked for at 4000 are cut to 96.
  if (record_ == nullptr || offset >= entry_.unpackedSize) return 0;
  len = std::min(len, entry_.unpackedSize - offset);
  const uint8_t* memory = holdsWholeFileInMemory() ? record_->plainCopy.get() : decompressed_.get();
  if (memory != nullptr) {
    std::memcpy(data, memory + offset, len);
    return len;
  }
  if (!stream_) return 0;
  if (!entry_.isPacked()) {
    stream_->seek(offset);
    return static_cast<uint32_t>(stream_->read(data, len));
  }
  // The whole file at once needs no copy kept for later pieces.
  if (offset == 0 && len == entry_.unpackedSize) return read(data, len);
  auto whole = std::make_unique_for_overwrite<uint8_t[]>(entry_.unpackedSize);
  // No copy is held at this point, so read goes to the stream and decompresses. The result is kept
  // only if complete; after a failure the next call tries again.
  if (read(whole.get(), entry_.unpackedSize) != entry_.unpackedSize) return 0;
  decompressed_ = std::move(whole);
  std::memcpy(data, decompressed_.get() + offset, len);
  return len;
}
