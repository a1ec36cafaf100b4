#include "vx/system/compression.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstdlib>

#include "vx/system/logging.h"

namespace vx {

namespace {

int levelFor(int32_t selector) {
  switch (selector) {
    case 0:
    case 1: return 1;
    case 2: return 22;
    default: return 0;  // the library's default level
  }
}

// The library's worst-case frame size for a source of this length.
uint64_t compressBound(uint64_t length) {
  return length + length / 256 + (length < 131072 ? (131072 - length) / 2048 : 0);
}

}  // namespace

void* compress(uint64_t& compressedSize, const void* source, uint64_t length, int32_t level) {
  compressedSize = 0;
  const uint64_t bound = compressBound(length);
  if (bound < length) {  // the length is beyond any buffer
    VX_LOG_INFO << ZSTD_getErrorString(ZSTD_error_srcSize_wrong);
    return nullptr;
  }
  void* block = std::malloc(bound);
  ZSTD_CCtx* context = ZSTD_createCCtx();
  if (block == nullptr || context == nullptr) {
    VX_LOG_INFO << ZSTD_getErrorString(ZSTD_error_memory_allocation);
    ZSTD_freeCCtx(context);
    std::free(block);
    return nullptr;
  }
  const size_t result = ZSTD_compressCCtx(context, block, bound, source, length, levelFor(level));
  ZSTD_freeCCtx(context);
  if (ZSTD_isError(result) || result > bound) {
    VX_LOG_INFO << ZSTD_getErrorName(result);
    std::free(block);
    return nullptr;
  }
  compressedSize = result;
  if (void* shrunk = std::realloc(block, std::max<size_t>(result, 1))) block = shrunk;
  return block;
}

void* decompress(const void* source, uint64_t length, uint64_t decompressedSize) {
  // No bytes hold no frame; the library would report an empty success.
  if (length == 0) {
    VX_LOG_INFO << ZSTD_getErrorString(ZSTD_error_srcSize_wrong);
    return nullptr;
  }
  // One byte at least, so that an empty result is still a block.
  void* block = std::malloc(std::max<uint64_t>(decompressedSize, 1));
  ZSTD_DCtx* context = ZSTD_createDCtx();
  if (block == nullptr || context == nullptr) {
    VX_LOG_INFO << ZSTD_getErrorString(ZSTD_error_memory_allocation);
    ZSTD_freeDCtx(context);
    std::free(block);
    return nullptr;
  }
  const size_t result = ZSTD_decompressDCtx(context, block, decompressedSize, source, length);
  ZSTD_freeDCtx(context);
  if (ZSTD_isError(result) || result > decompressedSize) {
    VX_LOG_INFO << ZSTD_getErrorName(result);
    std::free(block);
    return nullptr;
  }
  return block;
}

}  // namespace vx
