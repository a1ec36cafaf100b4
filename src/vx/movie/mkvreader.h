#pragma once
// The WebM demuxer's view of a movie's bytes: a framework data stream read
// two ways. The parser walks it front to back through the webm::Reader
// interface while the demuxer indexes the file; frames are then read by
// position (read, length), as the decoder thread asks for them.
#include <cstdint>
#include <memory>

#include <webm/reader.h>

#include "vx/archive/datastream.h"

namespace vx {

class MkvReader final : public webm::Reader {
 public:
  MkvReader() = default;
  ~MkvReader() override = default;

  void setStream(std::shared_ptr<DataStream> stream) { stream_ = std::move(stream); }
  const std::shared_ptr<DataStream>& getStream() const { return stream_; }

  // 0 when `length` bytes were read at `position` (0 at once for length 0);
  // -1 without a stream, for a negative position or length, a position at or
  // past the end, or a short read.
  int read(int64_t position, int64_t length, uint8_t* buffer);
  // 0 with both set to the stream's size; -1 without a stream.
  int length(int64_t* total, int64_t* available) const;

  // webm::Reader, from the stream's current position.
  webm::Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* done) override;
  webm::Status Skip(std::uint64_t count, std::uint64_t* done) override;
  std::uint64_t Position() const override;

 private:
  std::shared_ptr<DataStream> stream_;
};

}  // namespace vx
