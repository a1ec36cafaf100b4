#pragma once
// What the slot information fuzzer does with one input, shared with the unit
// test that replays the inputs it found. The input is a slot information
// file followed by a zstd frame; the frame is expanded to the size the file
// records (at most 1 MiB: the caller knows the size it expects).
// Decoding never reads past the bytes (the sanitizer sees to that), a whole
// file reads back the same once written again, and an expanded frame
// survives compression and expansion unchanged. Broken invariants trap.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vx/archive/datastream.h"
#include "vx/platform/savedata_slotinfo.h"
#include "vx/system/compression.h"

namespace orrin::fuzz {

inline constexpr uint64_t kSlotPayloadLimit = 1 << 20;

inline void runSlotInfo(const uint8_t* data, size_t size) {
  vx::MemoryStream stream(const_cast<uint8_t*>(data), size);
  vx::SaveData::SlotInfo info;
  uint64_t totalSize = 0, savedTime = 0;
  const vx::SlotInfoRead read = vx::decodeSlotInfo(stream, info, &totalSize, &savedTime);
  if (stream.tell() > size) __builtin_trap();
  if (read == vx::SlotInfoRead::Ok) {
    const std::string again = vx::encodeSlotInfo(info, totalSize, savedTime);
    vx::MemoryStream rereadStream(const_cast<char*>(again.data()), again.size());
    vx::SaveData::SlotInfo reread;
    uint64_t rereadSize = 0, rereadTime = 0;
    if (vx::decodeSlotInfo(rereadStream, reread, &rereadSize, &rereadTime) != vx::SlotInfoRead::Ok ||
        !(reread == info) || rereadSize != totalSize || rereadTime != savedTime ||
        rereadStream.tell() != again.size()) {
      __builtin_trap();
    }
  }

  const uint64_t at = stream.tell();
  const uint64_t expected = totalSize < kSlotPayloadLimit ? totalSize : kSlotPayloadLimit;
  void* expanded = vx::decompress(data + at, size - at, expected);
  if (expanded == nullptr) return;
  uint64_t packedSize = 0;
  void* packed = vx::compress(packedSize, expanded, expected, 0);
  if (packed == nullptr) __builtin_trap();
  void* back = vx::decompress(packed, packedSize, expected);
  if (back == nullptr || (expected != 0 && std::memcmp(back, expanded, expected) != 0)) __builtin_trap();
  std::free(back);
  std::free(packed);
  std::free(expanded);
}

}  // namespace orrin::fuzz
