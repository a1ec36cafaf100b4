/*
 * Decodes an Ogg Vorbis clip by letting libvorbisfile pull bytes from a DataStream through four
 * callbacks. openStream sets up the decoder, tries it once, and fills in the format, length and
 * loop start that read and seek rely on. The decoder holds only a raw pointer to the stream, so
 * stream_ has to outlive file_. Once failed_ is set by a decoding or seek error, read delivers
 * only silence and seek does nothing until close clears it.
 */
#include "vx/audio/vorbisfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "vx/archive/archivesystem.h"
#include "vx/archive/datastream.h"
#include "vx/text/encoding.h"
#include "vx/text/wstringutil.h"

namespace vx {

namespace {

// libvorbisfile reads the clip's stream through these; the clip owns the stream.
size_t streamRead(void* destination, size_t itemSize, size_t count, void* source) {
  auto* stream = static_cast<DataStream*>(source);
  if (itemSize == 0) return 0;
  const uint64_t position = stream->tell();
  // A position past the end counts as nothing remaining instead of wrapping around.
  const uint64_t remaining = stream->size() > position ? stream->size() - position : 0;
  // Only whole items are requested: with 10 bytes left and items of 4, two items are read and the
  // last 2 bytes stay.
  const uint64_t items = std::min<uint64_t>(count, remaining / itemSize);
  const uint64_t bytes = items * itemSize;
  if (items == 0 || stream->read(destination, bytes) != bytes) {
    errno = 0;  // the decoder takes 0 with errno set for a read error, not the end
    return 0;
  }
  return static_cast<size_t>(items);
}

int streamSeek(void* source, ogg_int64_t offset, int origin) {
  auto* stream = static_cast<DataStream*>(source);
  int64_t base = 0;
  switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<int64_t>(stream->tell()); break;
    case SEEK_END: base = static_cast<int64_t>(stream->size()); break;
    default: return -1;
  }
  // From position 100, an offset of -150 is refused. A target past the end is not an error; it is
  // moved to the end below.
  if (offset < 0 ? base < -offset : false) return -1;  // before the start
  const uint64_t target = static_cast<uint64_t>(base + offset);
  stream->seek(std::min(target, stream->size()));
  return 0;
}

// ov_clear calls this when the decoder is torn down. It leaves the stream alone, because stream_
// releases it.
int streamClose(void*) { return 0; }

long streamTell(void* source) { return static_cast<long>(static_cast<DataStream*>(source)->tell()); }

// The loop start of a "LOOPSTART" value; false when it is not a finite number.
bool parseSeconds(const WString& text, double& seconds) {
  const std::string utf8 = wideToUtf8(text);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(utf8.c_str(), &end);
  // Fails when no number was found, when it is out of range, or for "inf" and "nan", leaving
  // seconds untouched. Text after the number is ignored, so "2.5s" gives 2.5.
  if (end == utf8.c_str() || errno == ERANGE || !std::isfinite(value)) return false;
  seconds = value;
  return true;
}

}  // namespace

void VorbisFile::FileDeleter::operator()(OggVorbis_File* file) const {
  // ov_clear frees what the decoder allocated inside the struct but not the struct itself, which
  // openStream created with new.
  ov_clear(file);
  delete file;
}

VorbisFile::VorbisFile(uint32_t id) : AudioClip(id) {}

VorbisFile::~VorbisFile() { close(); }

bool VorbisFile::open() {
  ArchiveSystem* archives = ArchiveSystem::get();
  if (archives == nullptr) return false;
  return openStream(archives->openFile(id_));
}

bool VorbisFile::openStream(std::shared_ptr<DataStream> stream) {
  close();
  if (!stream || !stream->isOpen()) return false;
  stream_ = std::move(stream);

  auto* file = new OggVorbis_File;
  std::memset(file, 0, sizeof(*file));
  const ov_callbacks callbacks{streamRead, streamSeek, streamClose, streamTell};
  if (ov_open_callbacks(stream_.get(), file, nullptr, 0, callbacks) < 0) {
    delete file;  // a failed open has already cleared the decoder state
    stream_.reset();
    return false;
  }
  // Owned only from here on: the deleter runs ov_clear, which is meant for a decoder that opened
  // successfully. Later failures can simply call close.
  file_.reset(file);

  // Decode a little once: a stream whose decoder cannot be set up fails here
  // rather than in the middle of playback. Then back to the start.
  char probe[4096];
  int section = 0;
  // Any negative result refuses the clip, a hole in the first data included. The seek back also
  // refuses a stream that cannot seek, which repeats depend on.
  if (ov_read(file, probe, sizeof(probe), 0, 2, 1, &section) < 0 || ov_pcm_seek(file, 0) != 0) {
    close();
    return false;
  }

  const vorbis_info* info = ov_info(file, -1);
  const ogg_int64_t total = ov_pcm_total(file, -1);
  // The upper limits match the 16-bit and 32-bit fields the values are stored in. A negative total
  // is the library's error code, not a length.
  if (info == nullptr || info->channels <= 0 || info->channels > INT16_MAX || info->rate <= 0 ||
      info->rate > INT32_MAX || total < 0 || total > INT32_MAX) {
    close();
    return false;
  }
  channels_ = static_cast<int16_t>(info->channels);
  bytesPerSample_ = 2;
  sampleRate_ = static_cast<int32_t>(info->rate);
  frames_ = static_cast<int32_t>(total);
  // Reset before the comments are read, so a clip without a usable tag repeats from its beginning.
  loopStart_ = 0.0;
  if (!readComments()) {
    close();
    return false;
  }
  return true;
}

bool VorbisFile::readComments() {
  const vorbis_comment* comments = ov_comment(file_.get(), -1);
  if (comments == nullptr) return false;
  for (int i = 0; i < comments->comments; ++i) {
    const char* text = comments->user_comments[i];
    if (text == nullptr) continue;
    // Comments are counted strings, so the stored length is preferred to looking for a terminator.
    const size_t length = comments->comment_lengths ? static_cast<size_t>(comments->comment_lengths[i]) : std::strlen(text);
    const std::vector<WString> pieces = splitString(utf8ToWide(std::string_view(text, length)), u"=");
    // Exactly "LOOPSTART=<seconds>": the key's case matters, a second '=' disqualifies.
    if (pieces.size() != 2 || pieces[0] != u"LOOPSTART") continue;
    double seconds = 0.0;
    // The loop does not stop at a match, so the last valid tag wins; one with an unreadable number
    // keeps the earlier value.
    if (parseSeconds(pieces[1], seconds)) loopStart_ = seconds;
  }
  return true;
}

void VorbisFile::close() {
  // The decoder goes before the stream it points to.
  file_.reset();
  stream_.reset();
  failed_ = false;
}

bool VorbisFile::read(void* buffer, uint32_t size, uint32_t& got) {
  got = 0;
  if (size == 0) return false;
  auto* bytes = static_cast<char*>(buffer);
  if (file_ && !failed_) {
    // ov_read may deliver far less than asked, so it is called until the buffer is full or the
    // clip ends. For a size of 8192, results of 4096, 2048 and 0 give got = 6144, 2048 bytes of
    // silence and true.
    for (;;) {
      const int request = static_cast<int>(std::min<uint32_t>(size - got, INT_MAX));
      int section = 0;
      const long result = ov_read(file_.get(), bytes + got, request, 0, 2, 1, &section);
      if (result == 0 || result == OV_HOLE) break;
      if (result < 0) {
        failed_ = true;
        return false;
      }
      got += static_cast<uint32_t>(result);
      // A buffer filled exactly by the clip's last bytes still returns false; the next call then
      // returns true with got = 0.
      if (got >= size) return false;
    }
  }
  std::memset(bytes + got, 0, size - got);
  return true;
}

void VorbisFile::seek(double seconds) {
  if (!file_ || failed_ || sampleRate_ <= 0) return;
  const double length = static_cast<double>(frames_) / sampleRate_;
  // The comparison is false for NaN, so NaN takes the lower bound. seek(0.0) also lands at 0.001
  // s, about frame 44 at 44100 Hz.
  const double from = seconds > 0.001 ? seconds : 0.001;  // NaN too
  const int result = ov_time_seek(file_.get(), std::min(from, length));
  if (result < 0 && result != OV_EINVAL) failed_ = true;  // OV_EINVAL: a refused time, the position stays
}

}  // namespace vx
