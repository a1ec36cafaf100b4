/*
 * Reads and writes bytes at a current position, over a file or a memory buffer. The DataStream
 * helpers are built on the virtual read, seek, seekBack, tell and size, so they work the same for
 * both kinds. FileStream mirrors the system's file pointer in position_ and the file size in end_,
 * so whatever moves the one has to update the other. MemoryStream holds three pointers into one
 * buffer, which have to be rebased together when it is reallocated.
 */
#include "vx/archive/datastream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vx {

namespace {
constexpr uint64_t kTokenChunk = 4095;
}

// ---- DataStream helpers ----

std::string DataStream::readAll() {
  std::string out(size(), '\0');
  const uint64_t saved = tell();
  seek(0);
  const uint64_t got = out.empty() ? 0 : read(out.data(), out.size());
  out.resize(got);
  seek(saved);
  return out;
}

std::string DataStream::readToken(std::string_view delimiters) {
  std::string token;
  char chunk[kTokenChunk];
  for (;;) {
    const uint64_t got = read(chunk, kTokenChunk);
    if (got == 0) return token;
    for (uint64_t i = 0; i < got; ++i) {
      const char c = chunk[i];
      if (c == '\0' || delimiters.find(c) != std::string_view::npos) {
        token.append(chunk, i);
        // The chunk was read ahead, so the unused rest is given back: with 10 bytes read and the
        // delimiter at i = 3, token gets 3 bytes and the position goes back 6, to offset 4.
        seekBack(got - i - 1);  // leave the position just behind the delimiter
        return token;
      }
    }
    token.append(chunk, got);
  }
}

std::vector<std::string> DataStream::readLines(std::string_view delimiters) {
  std::vector<std::string> lines;
  const uint64_t saved = tell();
  seek(0);
  for (;;) {
    std::string token = readToken(delimiters);
    // An empty token comes from the end of the data but also from a delimiter met at once, so with
    // '\n' the text "a\n\nb" yields only "a".
    if (token.empty()) break;
    lines.push_back(std::move(token));
  }
  seek(saved);
  return lines;
}

// ---- FileStream ----

FileStream::FileStream(WStringView path, uint32_t mode) : DataStream(WString(path), mode) {
  handle_ = openFile(path, mode);
  if (handle_ == kInvalidFileHandle) return;
  const int64_t size = getFileSize(handle_);
  if (size < 0) {
    closeFile(handle_);
    handle_ = kInvalidFileHandle;
    return;
  }
  end_ = static_cast<uint64_t>(size);
  if (mode & IO_OPEN_ALWAYS) moveTo(end_);
}

FileStream::~FileStream() { closeFile(handle_); }

void FileStream::moveTo(uint64_t position) {
  position_ = position;
  seekFile(handle_, static_cast<int64_t>(position), 0);
}

uint64_t FileStream::read(void* buffer, uint64_t n) {
  if (!isOpen() || !isReadable()) return 0;
  // end_ is the size seen at opening or after the last write, so bytes another handle appends
  // later are not read. The inner min keeps the subtraction from wrapping when the position lies
  // past end_.
  n = std::min(n, end_ - std::min(position_, end_));
  if (n == 0) return 0;
  const int64_t got = readFile(handle_, buffer, n);
  if (got >= 0) {
    position_ += static_cast<uint64_t>(got);
    return static_cast<uint64_t>(got);
  }
  // A failed piece: the system's pointer tells how far the read came.
  const int64_t now = seekFile(handle_, 0, 1);
  const uint64_t before = position_;
  if (now >= 0) position_ = static_cast<uint64_t>(now);
  return position_ > before ? position_ - before : 0;
}

uint64_t FileStream::write(const void* buffer, uint64_t n) {
  if (!isOpen() || !isWritable() || n == 0) return 0;
  const int64_t put = writeFile(handle_, buffer, n);
  uint64_t written = 0;
  if (put >= 0) {
    written = static_cast<uint64_t>(put);
    position_ += written;
  } else {
    const int64_t now = seekFile(handle_, 0, 1);
    if (now >= 0 && static_cast<uint64_t>(now) > position_) written = static_cast<uint64_t>(now) - position_;
    position_ += written;
  }
  const int64_t size = getFileSize(handle_);
  if (size >= 0) end_ = static_cast<uint64_t>(size);
  return written;
}

void FileStream::seek(uint64_t position) {
  if (!isOpen()) return;
  moveTo(std::min(position, end_));
}

void FileStream::skip(uint64_t n) {
  if (!isOpen()) return;
  // Comparing n with the remaining bytes avoids a sum that could overflow.
  moveTo(n > end_ - std::min(position_, end_) ? end_ : position_ + n);
}

void FileStream::seekBack(uint64_t n) {
  if (!isOpen()) return;
  moveTo(n > position_ ? 0 : position_ - n);
}

// ---- MemoryStream ----

MemoryStream::MemoryStream(void* buffer, uint64_t size, bool owns) {
  const bool allocate = buffer == nullptr;
  if (allocate) {
    // One byte at least, so that an empty stream still has a buffer.
    buffer = std::calloc(std::max<uint64_t>(size, 1), 1);
    if (buffer == nullptr) size = 0;
  }
  start_ = static_cast<uint8_t*>(buffer);
  position_ = start_;
  end_ = start_ ? start_ + size : nullptr;
  mode_ = IO_READ | IO_WRITE;
  if (allocate || owns) {
    // For a memory stream IO_OPEN_ALWAYS is what lets write grow the buffer; it is set only
    // together with ownership, since resize calls realloc.
    mode_ |= IO_OWN_BUFFER | IO_OPEN_ALWAYS;
  } else {
    mode_ |= IO_CREATE;
  }
}

MemoryStream::~MemoryStream() {
  if (mode_ & IO_OWN_BUFFER) std::free(start_);
}

bool MemoryStream::resize(uint64_t size) {
  const uint64_t offset = tell();
  const uint64_t oldSize = this->size();
  // On failure realloc leaves the old block valid, and the members still point into it. At least
  // one byte is asked for because realloc with size 0 may free the block and return null.
  void* grown = std::realloc(start_, std::max<uint64_t>(size, 1));
  if (grown == nullptr) return false;
  start_ = static_cast<uint8_t*>(grown);
  if (size > oldSize) std::memset(start_ + oldSize, 0, size - oldSize);
  end_ = start_ + size;
  position_ = start_ + std::min(offset, size);
  return true;
}

uint64_t MemoryStream::read(void* buffer, uint64_t n) {
  if (start_ == nullptr || !isReadable()) return 0;
  n = std::min(n, static_cast<uint64_t>(end_ - position_));
  if (n == 0) return 0;
  std::memcpy(buffer, position_, n);
  position_ += n;
  return n;
}

uint64_t MemoryStream::write(const void* buffer, uint64_t n) {
  if (start_ == nullptr || !isWritable()) return 0;
  const uint64_t room = static_cast<uint64_t>(end_ - position_);
  if (n > room) {
    // Growth is exact: at offset 6 of 8 bytes, writing 5 resizes to 11. A borrowed buffer, an
    // overflowing sum or a failed realloc cuts the write to room, here 2 bytes.
    const bool grew = (mode_ & IO_OPEN_ALWAYS) && n <= UINT64_MAX - tell() && resize(tell() + n);
    if (!grew) n = room;
  }
  if (n == 0) return 0;
  std::memcpy(position_, buffer, n);
  position_ += n;
  return n;
}

void MemoryStream::seek(uint64_t position) {
  if (start_ == nullptr) return;
  position_ = start_ + std::min(position, size());
}

void MemoryStream::skip(uint64_t n) {
  position_ += std::min(n, static_cast<uint64_t>(end_ - position_));
}

void MemoryStream::seekBack(uint64_t n) {
  position_ -= std::min(n, tell());
}

void MemoryStream::reserve(uint64_t size) {
  // resize moves the end too, so this changes size() and not just capacity: reserve(100) on 10
  // bytes gives a size of 100 with 90 zero bytes.
  if (start_ == nullptr || !(mode_ & IO_OWN_BUFFER)) return;
  resize(size);
}

}  // namespace vx
