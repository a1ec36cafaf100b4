#pragma once
// One-call compression of a memory block into a single standard zstd frame
// (content size recorded, no checksum, no dictionary) and back. The blocks
// come from std::malloc; the caller releases them with std::free. Failures
// write one information line with the library's error name.
#include <cstdint>

namespace vx {

// Level selector: 0 and 1 give level 1, 2 gives level 22, anything else the
// library's default. Null (and compressedSize 0) on failure.
void* compress(uint64_t& compressedSize, const void* source, uint64_t length, int32_t level);

// A block of exactly decompressedSize bytes, null when the source is empty,
// damaged or holds more than that. Bytes beyond the content are undefined.
void* decompress(const void* source, uint64_t length, uint64_t decompressedSize);

}  // namespace vx
