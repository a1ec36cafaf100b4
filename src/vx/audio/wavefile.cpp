/*
 * Reads uncompressed PCM straight from a RIFF WAVE stream. openStream walks the chunks once to
 * find the format and the sample data, then leaves the stream at the first sample. From there read
 * and seek keep position_, counted in bytes from the start of the data, in step with the stream's
 * own position, so nothing else may move the stream while the clip holds it.
 */
#include "vx/audio/wavefile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vx/archive/archivesystem.h"
#include "vx/archive/datastream.h"

namespace vx {

namespace {

// Built byte by byte, so neither the host's byte order nor alignment matters: 0x44, 0xAC gives
// 0xAC44, or 44100.
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t readU32(const uint8_t* p) {
  // Each byte is widened before the shift; a top byte of 0x80 or more would not fit a signed int
  // once shifted by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool isTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

WaveFile::WaveFile(uint32_t id) : AudioClip(id) {}

WaveFile::~WaveFile() { close(); }

bool WaveFile::open() {
  ArchiveSystem* archives = ArchiveSystem::get();
  if (archives == nullptr) return false;
  return openStream(archives->openFile(id_));
}

bool WaveFile::openStream(std::shared_ptr<DataStream> stream) {
  close();
  if (!stream || !stream->isOpen()) return false;

  uint8_t header[12];
  if (stream->read(header, sizeof(header)) != sizeof(header)) return false;
  // The subtraction cannot wrap, since 12 bytes have just been read. A stream of 1044 bytes has to
  // declare 1036.
  if (!isTag(header, "RIFF") || readU32(header + 4) != stream->size() - 8 || !isTag(header + 8, "WAVE")) return false;

  // The format is gathered in locals, so a failed open leaves the clip's format fields as they
  // were.
  int channels = channels_;
  int bytesPerSample = bytesPerSample_;
  int64_t sampleRate = sampleRate_;
  uint64_t dataSize = 0;
  int64_t dataOffset = 0;
  while (!stream->isEof()) {
    uint8_t chunk[8];
    if (stream->read(chunk, sizeof(chunk)) != sizeof(chunk)) break;  // stray bytes at the end
    const uint32_t chunkSize = readU32(chunk + 4);
    if (isTag(chunk, "fmt ")) {
      uint8_t format[16];
      if (chunkSize < sizeof(format) || stream->read(format, sizeof(format)) != sizeof(format)) return false;
      if (readU16(format) != 1) return false;  // PCM only
      channels = readU16(format + 2);
      sampleRate = readU32(format + 4);
      // Whole bytes per sample: 16 bits give 2, 24 give 3, and fewer than 8 give 0, which is
      // refused below. That also keeps the frame division further down from dividing by zero.
      bytesPerSample = readU16(format + 14) / 8;
      if (channels == 0 || channels > INT16_MAX || bytesPerSample == 0 || sampleRate == 0 || sampleRate > INT32_MAX) {
        return false;
      }
      // Steps over any extension behind the 16 bytes used here, so the next read starts at a chunk
      // header.
      stream->skip(chunkSize - sizeof(format));
    } else if (isTag(chunk, "data")) {
      dataOffset = static_cast<int64_t>(stream->tell());
      // A chunk that declares 1000 bytes with only 600 left in the stream counts as 600.
      dataSize = std::min<uint64_t>(chunkSize, stream->size() - stream->tell());
      stream->skip(chunkSize);
    } else {
      stream->skip(chunkSize);
    }
  }

  // Frames in the final format, so that reads stay inside the data chunk even
  // when a "fmt " chunk follows it.
  const uint64_t frames = dataSize / (static_cast<uint64_t>(channels) * static_cast<uint64_t>(bytesPerSample));
  // An incomplete last frame is dropped by the division: 1003 bytes in 4-byte frames make 250
  // frames.
  if (frames > INT32_MAX) return false;

  channels_ = static_cast<int16_t>(channels);
  bytesPerSample_ = static_cast<int16_t>(bytesPerSample);
  sampleRate_ = static_cast<int32_t>(sampleRate);
  frames_ = static_cast<int32_t>(frames);
  loopStart_ = 0.0;
  dataBytes_ = static_cast<int64_t>(getTotalBytes());
  dataOffset_ = dataOffset;
  position_ = 0;
  // The walk has left the stream behind the last chunk, so it goes back to the first sample. The
  // clip takes the stream only now; after any earlier failure it stays closed.
  stream->seek(static_cast<uint64_t>(dataOffset_));
  stream_ = std::move(stream);
  return true;
}

void WaveFile::close() {
  stream_.reset();
  dataBytes_ = 0;
  dataOffset_ = 0;
  position_ = 0;
}

bool WaveFile::read(void* buffer, uint32_t size, uint32_t& got) {
  got = 0;
  if (size == 0) return false;
  auto* bytes = static_cast<uint8_t*>(buffer);
  for (;;) {
    // Never asks beyond the data, so chunks that follow it are not played as sound. A closed clip
    // has 0 data bytes and gets silence and true.
    const uint64_t request = std::min<uint64_t>(size - got, static_cast<uint64_t>(std::max<int64_t>(dataBytes_ - position_, 0)));
    const uint64_t delivered = (stream_ && request > 0) ? stream_->read(bytes + got, request) : 0;
    got += static_cast<uint32_t>(delivered);
    position_ += static_cast<int64_t>(delivered);
    // The end is tested before the full buffer, so the read that delivers the last byte already
    // returns true. With 1000 data bytes and reads of 400, the third gets 200 bytes, 200 zeros and
    // true.
    if (position_ >= dataBytes_ || delivered < request || request == 0) {
      std::memset(bytes + got, 0, size - got);
      return true;
    }
    if (got >= size) return false;
  }
}

void WaveFile::seek(double seconds) {
  const double length = getLength();
  double fraction = length > 0.0 ? seconds / length : 0.0;
  // Written as a negated test because every comparison with NaN is false. Negative times go to the
  // start as well.
  if (!(fraction > 0.0)) fraction = 0.0;  // NaN too
  if (fraction > 1.0) fraction = 1.0;
  const int64_t frameBytes = static_cast<int64_t>(channels_) * bytesPerSample_;
  int64_t position = static_cast<int64_t>(fraction * static_cast<double>(dataBytes_));
  // Rounds down to a frame, since starting in the middle of one would swap channels or split
  // samples: with 4-byte frames, 1003 becomes 1000.
  position -= position % frameBytes;
  position_ = position;
  if (stream_) stream_->seek(static_cast<uint64_t>(dataOffset_ + position_));
}

}  // namespace vx
