#pragma once
// An uncompressed RIFF WAVE clip (format tag 1, PCM). Reads hand out the
// file's own sample format, interleaved by channel.
#include <memory>

#include "vx/audio/audioclip.h"

namespace vx {

class DataStream;

class WaveFile : public AudioClip {
 public:
  explicit WaveFile(uint32_t id);
  ~WaveFile() override;

  // Opens the archive system's file with the clip's id.
  bool open() override;
  // Opens the clip over a stream it then holds. Fails unless the stream
  // starts with "RIFF", a size equal to the stream size - 8 and "WAVE", and
  // every "fmt " chunk is PCM with at least one channel, 8 or more bits and a
  // non-zero rate. Chunks are stepped over by their declared size, without
  // pad byte. The last "fmt " and "data" chunks count (2 channels of 16 bits
  // without a "fmt " chunk); a data chunk longer than the file counts only its
  // bytes present; without a data chunk the clip has 0 frames.
  bool openStream(std::shared_ptr<DataStream> stream);
  void close() override;
  // Data missing from the file ends the clip early.
  bool read(void* buffer, uint32_t size, uint32_t& got) override;
  // The fraction of the length, on a whole frame.
  void seek(double seconds) override;

 private:
  std::shared_ptr<DataStream> stream_;
  int64_t dataBytes_ = 0;
  int64_t dataOffset_ = 0;
  int64_t position_ = 0;
};

}  // namespace vx
