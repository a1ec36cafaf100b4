/*
 * Serves a data stream by position through read() and front to back through Read(), Skip() and
 * Position(). Both ways share the stream's one cursor, so a read() also moves the place where the
 * parser would go on.
 */
#include "vx/movie/mkvreader.h"

#include <algorithm>

namespace vx {

int MkvReader::read(int64_t position, int64_t length, uint8_t* buffer) {
  if (!stream_) return -1;
  if (length == 0) return 0;
  if (position < 0 || length < 0) return -1;
  const auto pos = static_cast<uint64_t>(position);
  const auto len = static_cast<uint64_t>(length);
  // Comparing with what is left after pos avoids a sum that could overflow: of 100 bytes, 10 at
  // position 90 pass and 11 fail.
  if (pos >= stream_->size() || len > stream_->size() - pos) return -1;
  stream_->seek(pos);
  return stream_->read(buffer, len) == len ? 0 : -1;
}

int MkvReader::length(int64_t* total, int64_t* available) const {
  if (!stream_) return -1;
  const auto size = static_cast<int64_t>(stream_->size());
  if (total) *total = size;
  if (available) *available = size;
  return 0;
}

webm::Status MkvReader::Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* done) {
  *done = stream_ ? stream_->read(buffer, count) : 0;
  if (*done == 0) return webm::Status(webm::Status::kEndOfFile);
  return webm::Status(*done == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

webm::Status MkvReader::Skip(std::uint64_t count, std::uint64_t* done) {
  *done = 0;
  if (!stream_) return webm::Status(webm::Status::kEndOfFile);
  const uint64_t at = stream_->tell();
  // A skip past the end is cut to the bytes left and reported as partial.
  const uint64_t left = stream_->size() > at ? stream_->size() - at : 0;
  *done = std::min(count, left);
  if (*done == 0) return webm::Status(webm::Status::kEndOfFile);
  stream_->seek(at + *done);
  return webm::Status(*done == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

std::uint64_t MkvReader::Position() const { return stream_ ? stream_->tell() : 0; }

}  // namespace vx
