#pragma once
// An Ogg Vorbis clip, decoded through libvorbisfile to 16-bit signed
// little-endian PCM. A "LOOPSTART=<seconds>" comment gives the point where
// repeats of the clip start.
#include <memory>

#include "vx/audio/audioclip.h"

struct OggVorbis_File;

namespace vx {

class DataStream;

class VorbisFile : public AudioClip {
 public:
  explicit VorbisFile(uint32_t id);
  ~VorbisFile() override;

  // Opens the archive system's file with the clip's id.
  bool open() override;
  // Opens the clip over a stream it then holds; false for a null stream, data
  // that is not Ogg Vorbis, or a stream whose first packets cannot be decoded.
  bool openStream(std::shared_ptr<DataStream> stream);
  void close() override;
  // A decoding error returns false with the bytes decoded so far, as if more
  // were to come; a hole in the stream ends the clip. After an error the
  // decoder is not used again (the system's decoder may crash when a stream
  // whose set-up failed is decoded once more): later reads end at once and
  // seeks do nothing.
  bool read(void* buffer, uint32_t size, uint32_t& got) override;
  // Clamped to 0.001 s .. the length; a time at the very end is refused by
  // the decoder and the position stays.
  void seek(double seconds) override;

 private:
  struct FileDeleter {
    void operator()(OggVorbis_File* file) const;
  };

  bool readComments();

  std::shared_ptr<DataStream> stream_;
  std::unique_ptr<OggVorbis_File, FileDeleter> file_;
  bool failed_ = false;
};

}  // namespace vx
