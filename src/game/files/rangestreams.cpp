/*
 * Cuts the requested byte range to the file's size once, at construction, and keeps all later
 * movement inside those bounds. Reads go through a shared handle at explicit offsets, so each
 * stream carries its own position and streams over one file do not disturb each other. FileStream
 * counts its position from the file's start and FileCacheStream from the range's start, so their
 * arithmetic differs although callers see range-relative numbers from both.
 */
#include "game/files/rangestreams.h"

#include <algorithm>
#include <cstring>

#include "vx/system/logging.h"

namespace {

// The range [start, end) of [offset, offset + size) inside a file of
// fileSize bytes; offset and size both 0 mean the whole file.
void rangeInFile(uint64_t fileSize, uint64_t offset, uint64_t size, uint64_t& start, uint64_t& end) {
  // An offset past the file's end gives start = end = fileSize, an empty range. In a file of 100
  // bytes, offset 90 with size 50 becomes [90, 100), while offset 30 with size 0 becomes the empty
  // [30, 30), not the rest of the file.
  start = std::min(offset, fileSize);
  if (offset != 0 || size != 0) {
    // Capping at UINT64_MAX keeps a huge size from wrapping round to a small end.
    end = size > UINT64_MAX - offset ? UINT64_MAX : offset + size;
  } else {
    end = offset + fileSize;
  }
  end = std::min(std::max(end, start), fileSize);
}

std::shared_ptr<const SharedArchiveFile> openForRange(vx::WStringView path, uint32_t mode) {
  // The message does not stop the call: the file is still opened with the mode as given.
  if (mode & vx::IO_CREATE) VX_LOG_ERROR << "A read-only range stream was asked to create " << path;
  return SharedArchiveFile::open(path, mode);
}

}  // namespace

std::shared_ptr<const SharedArchiveFile> SharedArchiveFile::open(vx::WStringView path, uint32_t mode) {
  const vx::FileHandle handle = vx::openFile(path, mode);
  if (handle == vx::kInvalidFileHandle) return nullptr;
  // The private constructor rules out std::make_shared; from here the object owns the handle.
  return std::shared_ptr<const SharedArchiveFile>(new SharedArchiveFile(handle));
}

uint64_t SharedArchiveFile::size() const {
  const int64_t reported = vx::getFileSize(handle_);
  return reported < 0 ? 0 : static_cast<uint64_t>(reported);
}

SharedArchiveFile::~SharedArchiveFile() { vx::closeFile(handle_); }

int64_t SharedArchiveFile::readAt(uint64_t offset, void* buffer, uint64_t n) const {
  return vx::readFileAt(handle_, offset, buffer, n);
}

FileStream::FileStream(vx::WStringView path, uint32_t mode, uint64_t offset, uint64_t size)
    : vx::DataStream(vx::WString(path), mode), file_(openForRange(path, mode)) {
  // Without a file both bounds stay 0, so the stream reports size 0 and end of file.
  if (file_) rangeInFile(file_->size(), offset, size, start_, end_);
  position_ = (mode & vx::IO_OPEN_ALWAYS) ? end_ : start_;
}

FileStream::FileStream(std::shared_ptr<const SharedArchiveFile> file, vx::WStringView path, uint64_t offset,
                       uint64_t size)
    : vx::DataStream(vx::WString(path), vx::IO_READ), file_(std::move(file)) {
  if (file_) rangeInFile(file_->size(), offset, size, start_, end_);
  position_ = start_;
}

FileStream::~FileStream() = default;

uint64_t FileStream::read(void* buffer, uint64_t n) {
  if (!isOpen() || !isReadable()) return 0;
  // The inner minimum keeps the unsigned difference from wrapping.
  n = std::min(n, end_ - std::min(position_, end_));
  if (n == 0) return 0;
  const int64_t got = file_->readAt(position_, buffer, n);
  if (got < 0) VX_LOG_LAST_ERROR(vx::LogError) << "Reading " << getName() << " failed";
  if (got <= 0) return 0;
  position_ += static_cast<uint64_t>(got);
  return static_cast<uint64_t>(got);
}

// For the range [100, 150), seek(70) is cut to 50 and lands on offset 150, the range's end.
void FileStream::seek(uint64_t position) { position_ = start_ + std::min(position, end_ - start_); }
void FileStream::skip(uint64_t n) { position_ += std::min(n, end_ - std::min(position_, end_)); }
void FileStream::seekBack(uint64_t n) { position_ -= std::min(n, position_ - start_); }

FileCacheStream::FileCacheStream(vx::WStringView path, uint32_t mode, const uint8_t* head, uint64_t headSize,
                                 uint64_t offset, uint64_t size)
    : vx::DataStream(vx::WString(path), mode), file_(openForRange(path, mode)), head_(head), headSize_(headSize) {
  if (file_) rangeInFile(file_->size(), offset, size, start_, end_);
  position_ = (mode & vx::IO_OPEN_ALWAYS) ? end_ - start_ : 0;
}

FileCacheStream::~FileCacheStream() = default;

uint64_t FileCacheStream::read(void* buffer, uint64_t n) {
  if (!isOpen() || !isReadable()) return 0;
  const uint64_t length = end_ - start_;
  n = std::min(n, length - std::min(position_, length));
  if (n == 0) return 0;
  uint64_t fromHead = 0;
  if (position_ < headSize_) {
    // With 16 head bytes, position 10 and n = 20, 6 bytes come from memory and 14 from the file at
    // start_ + 16.
    fromHead = std::min(headSize_ - position_, n);
    std::memcpy(buffer, head_ + position_, fromHead);
    position_ += fromHead;
    if (fromHead == n) return fromHead;
  }
  const int64_t got = file_->readAt(start_ + position_, static_cast<uint8_t*>(buffer) + fromHead, n - fromHead);
  if (got < 0) VX_LOG_LAST_ERROR(vx::LogError) << "Reading " << getName() << " failed";
  if (got > 0) position_ += static_cast<uint64_t>(got);
  // When the file read fails, head bytes already copied still count, and position_ has moved past
  // them.
  return fromHead + (got > 0 ? static_cast<uint64_t>(got) : 0);
}

void FileCacheStream::seek(uint64_t position) { position_ = std::min(position, end_ - start_); }
void FileCacheStream::skip(uint64_t n) {
  const uint64_t length = end_ - start_;
  position_ += std::min(n, length - std::min(position_, length));
}
void FileCacheStream::seekBack(uint64_t n) { position_ = n > position_ ? 0 : position_ - n; }
