/*
 * Wraps zstd and zlib calls so that failures come back as -1 or false. The one-shot functions take
 * a buffer of fixed capacity and return the byte count as a signed 32-bit number, which toResult
 * guards. zstdDecompressGrowing instead streams into a string that grows as output appears, up to
 * a given limit. Nothing is kept between calls; crc32Update carries its running value through its
 * argument and result.
 */
#include "game/files/compressionutil.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <climits>

namespace {

// zlib counts in 32-bit units; larger buffers are refused rather than cut.
bool fitsZlib(size_t n) { return n <= UINT_MAX; }

// Sizes above 2147483647 become -1, because a plain cast could turn them into a negative or wrong
// count.
int32_t toResult(size_t n) { return n > static_cast<size_t>(INT32_MAX) ? -1 : static_cast<int32_t>(n); }

}  // namespace

int32_t zstdCompress(void* destination, size_t capacity, const void* source, size_t length, int32_t level) {
  const size_t n = ZSTD_compress(destination, capacity, source, length, level);
  return ZSTD_isError(n) ? -1 : toResult(n);
}

size_t zstdCompressBound(size_t length) { return ZSTD_compressBound(length); }

int32_t zstdDecompress(void* destination, size_t capacity, const void* source, size_t length) {
  const size_t n = ZSTD_decompress(destination, capacity, source, length);
  return ZSTD_isError(n) ? -1 : toResult(n);
}

// Each round offers the decoder a little more room and trims the string to what was produced. The
// buffer may reach limit + 1 bytes: with a limit of 10, an 11th byte proves that the contents are
// too large, while exactly 10 still pass.
bool zstdDecompressGrowing(std::string& out, const void* source, size_t length, size_t limit) {
  // Output in steps of one block at most, so the buffer is never more than
  // a block ahead of what the frame has produced.
  constexpr size_t kStep = ZSTD_BLOCKSIZE_MAX;
  out.clear();
  ZSTD_DStream* stream = ZSTD_createDStream();
  if (stream == nullptr) return false;
  ZSTD_inBuffer in{source, length, 0};
  bool ended = false, failed = false;
  while (!failed && !ended) {
    const size_t used = out.size();
    if (used >= limit + 1) {
      failed = true;  // more than the limit: one byte past it is enough to know
      break;
    }
    out.resize(used + std::min(kStep, limit + 1 - used));
    ZSTD_outBuffer piece{out.data() + used, out.size() - used, 0};
    const size_t status = ZSTD_decompressStream(stream, &piece, &in);
    out.resize(used + piece.pos);
    if (ZSTD_isError(status)) {
      failed = true;
    } else if (status == 0) {
      // A status of 0 means that the frame is complete and fully written out.
      ended = true;
    } else if (in.pos == in.size && piece.pos < piece.size) {
      failed = true;  // the frame wants input there is no more of
    }
  }
  ZSTD_freeDStream(stream);
  // Input left over after the frame fails here, as does a frame that ended on the one byte past
  // the limit.
  return ended && in.pos == in.size && out.size() <= limit;
}

// zlib takes a 32-bit length, so longer data is fed in pieces, each continuing from the last
// value. With length 0 zlib is not called and crc comes back unchanged.
uint32_t crc32Update(uint32_t crc, const void* data, size_t length) {
  const Bytef* p = static_cast<const Bytef*>(data);
  uLong value = crc;
  while (length > 0) {
    const uInt piece = length > UINT_MAX ? UINT_MAX : static_cast<uInt>(length);
    value = crc32(value, p, piece);
    p += piece;
    length -= piece;
  }
  return static_cast<uint32_t>(value);
}

int32_t zlibDeflate(void* destination, size_t capacity, const void* source, size_t length) {
  if (!fitsZlib(capacity) || !fitsZlib(length)) return -1;
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return -1;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  stream.avail_in = static_cast<uInt>(length);
  stream.next_out = static_cast<Bytef*>(destination);
  stream.avail_out = static_cast<uInt>(capacity);
  // Z_FINISH with all input and output given at once makes a single call enough; only Z_STREAM_END
  // says that everything fitted. The total is read before deflateEnd releases the stream.
  const int status = deflate(&stream, Z_FINISH);
  const uLong produced = stream.total_out;
  deflateEnd(&stream);
  return status == Z_STREAM_END ? toResult(produced) : -1;
}

int32_t zlibInflate(void* destination, size_t capacity, const void* source, size_t length) {
  if (!fitsZlib(capacity) || !fitsZlib(length)) return -1;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return -1;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  stream.avail_in = static_cast<uInt>(length);
  stream.next_out = static_cast<Bytef*>(destination);
  stream.avail_out = static_cast<uInt>(capacity);
  // Z_STREAM_END also means that the stream's checksum matched. Input behind the end of the stream
  // is not looked at, so it does not cause a failure.
  const int status = inflate(&stream, Z_FINISH);
  const uLong produced = stream.total_out;
  inflateEnd(&stream);
  return status == Z_STREAM_END ? toResult(produced) : -1;
}
