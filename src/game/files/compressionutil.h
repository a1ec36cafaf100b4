#pragma once
// Thin one-call wrappers over zstd and zlib for the game's packed archive
// entries and its save images. They never throw and never log: every library
// error is a result of -1, so callers test for a negative value. Stateless;
// any thread may call them.
#include <cstddef>
#include <cstdint>
#include <string>

// One zstd frame at the level (the save code uses 1); the compressed size, or
// -1 (a capacity that is too small, for example).
int32_t zstdCompress(void* destination, size_t capacity, const void* source, size_t length, int32_t level);
// zstd's worst-case compressed size of length bytes.
size_t zstdCompressBound(size_t length);
// One zstd frame; the decompressed size, or -1 (damaged input, or contents
// larger than the capacity).
int32_t zstdDecompress(void* destination, size_t capacity, const void* source, size_t length);
// One zstd frame into `out`, which grows as the frame's bytes come out
// rather than by what the frame or an index claims, so damaged input holds
// no more memory than it really unpacks to. False (out's bytes undefined)
// for damaged input, a frame cut short or followed by more bytes, or
// contents beyond `limit` bytes.
bool zstdDecompressGrowing(std::string& out, const void* source, size_t length, size_t limit);

// zlib's CRC-32 continued over the bytes (start with 0).
uint32_t crc32Update(uint32_t crc, const void* data, size_t length);
// One zlib stream at the default level; the compressed size, or -1 when it
// cannot be finished within the capacity.
int32_t zlibDeflate(void* destination, size_t capacity, const void* source, size_t length);
// One zlib stream; the bytes produced, or -1 unless the stream ends within
// the given input and output.
int32_t zlibInflate(void* destination, size_t capacity, const void* source, size_t length);
