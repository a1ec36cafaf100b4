#include "game/files/rangestreams.h"

#include <algorithm>
#include <cstring>

#include "vx/system/logging.h"

namespace {

// Opens path and works out the range [start, end] inside it.
vx::FileHandle openRange(vx::WStringView path, uint32_t mode, uint64_t offset, uint64_t size, uint64_t& start,
                         uint64_t& end) {
  if (mode & vx::IO_CREATE) VX_LOG_ERROR << "A read-only range stream was asked to create " << path;
  const vx::FileHandle handle = vx::openFile(path, mode);
  start = end = 0;
  if (handle == vx::kInvalidFileHandle) return handle;
  const int64_t reported = vx::getFileSize(handle);
  const uint64_t fileSize = reported < 0 ? 0 : static_cast<uint64_t>(reported);
  start = std::min(offset, fileSize);
  if (offset != 0 || size != 0) {
    end = size > UINT64_MAX - offset ? UINT64_MAX : offset + size;
  } else {
    end = offset + fileSize;
  }
  end = std::min(std::max(end, start), fileSize);
  return handle;
}

}  // namespace

FileStream::FileStream(vx::WStringView path, uint32_t mode, uint64_t offset, uint64_t size)
    : vx::DataStream(vx::WString(path), mode) {
  handle_ = openRange(path, mode, offset, size, start_, end_);
  moveTo((mode & vx::IO_OPEN_ALWAYS) ? end_ : start_);
}

FileStream::~FileStream() { vx::closeFile(handle_); }

void FileStream::moveTo(uint64_t absolute) {
  position_ = absolute;
  if (isOpen()) vx::seekFile(handle_, static_cast<int64_t>(absolute), 0);
}

uint64_t FileStream::read(void* buffer, uint64_t n) {
  if (!isOpen() || !isReadable()) return 0;
  n = std::min(n, end_ - std::min(position_, end_));
  if (n == 0) return 0;
  if (vx::seekFile(handle_, static_cast<int64_t>(position_), 0) < 0) {
    VX_LOG_LAST_ERROR(vx::LogError) << "Seeking in " << getName() << " failed";
  }
  const int64_t got = vx::readFile(handle_, buffer, n);
  if (got <= 0) return 0;
  position_ += static_cast<uint64_t>(got);
  return static_cast<uint64_t>(got);
}

void FileStream::seek(uint64_t position) { moveTo(start_ + std::min(position, end_ - start_)); }
void FileStream::skip(uint64_t n) { moveTo(position_ + std::min(n, end_ - std::min(position_, end_))); }
void FileStream::seekBack(uint64_t n) { moveTo(position_ - std::min(n, position_ - start_)); }

FileCacheStream::FileCacheStream(vx::WStringView path, uint32_t mode, const uint8_t* head, uint64_t headSize,
                                 uint64_t offset, uint64_t size)
    : vx::DataStream(vx::WString(path), mode), head_(head), headSize_(headSize) {
  handle_ = openRange(path, mode, offset, size, start_, end_);
  moveTo((mode & vx::IO_OPEN_ALWAYS) ? end_ - start_ : 0);
}

FileCacheStream::~FileCacheStream() { vx::closeFile(handle_); }

void FileCacheStream::moveTo(uint64_t relative) {
  position_ = relative;
  if (isOpen()) vx::seekFile(handle_, static_cast<int64_t>(start_ + relative), 0);
}

uint64_t FileCacheStream::read(void* buffer, uint64_t n) {
  if (!isOpen() || !isReadable()) return 0;
  const uint64_t length = end_ - start_;
  n = std::min(n, length - std::min(position_, length));
  if (n == 0) return 0;
  uint64_t fromHead = 0;
  if (position_ < headSize_) {
    fromHead = std::min(headSize_ - position_, n);
    std::memcpy(buffer, head_ + position_, fromHead);
    position_ += fromHead;
    if (fromHead == n) return fromHead;
  }
  if (vx::seekFile(handle_, static_cast<int64_t>(start_ + position_), 0) < 0) {
    VX_LOG_LAST_ERROR(vx::LogError) << "Seeking in " << getName() << " failed";
  }
  const int64_t got = vx::readFile(handle_, static_cast<uint8_t*>(buffer) + fromHead, n - fromHead);
  if (got > 0) position_ += static_cast<uint64_t>(got);
  return fromHead + (got > 0 ? static_cast<uint64_t>(got) : 0);
}

void FileCacheStream::seek(uint64_t position) { moveTo(std::min(position, end_ - start_)); }
void FileCacheStream::skip(uint64_t n) {
  const uint64_t length = end_ - start_;
  moveTo(position_ + std::min(n, length - std::min(position_, length)));
}
void FileCacheStream::seekBack(uint64_t n) { moveTo(n > position_ ? 0 : position_ - n); }
