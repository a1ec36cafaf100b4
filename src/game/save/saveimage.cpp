/*
 * Packs a payload into a save image, a header followed by one zstd frame, and unpacks it again
 * into a BinaryReader. Build compresses first and fills in the header last, when the compressed
 * size is known. Decode checks the version, has DecodeFrame check the sizes and decompress, and
 * then insists that the image ends with its frame. A failed Build leaves the image cleared, and a
 * failed decode leaves an empty reader.
 */
#include "game/save/saveimage.h"

#include <cstring>

#include "game/files/compressionutil.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

namespace {

// Lowest byte first, whatever the machine's own order: 34 12 00 00 reads as 0x1234. Each byte is
// widened before its shift, since a byte of 0x80 or more shifted by 24 as an int would reach the
// sign bit.
uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void writeU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void SaveImageBuffer::Resize(size_t n) {
  // Capacity grows in whole granules: if kGranule were 1000, a size of 2500 would reserve 3000,
  // and growing to 2900 would need no new block. Shrinking keeps the capacity.
  if (n > bytes_.capacity()) bytes_.reserve((n + kGranule - 1) / kGranule * kGranule);
  bytes_.resize(n);
}

// The bytes must not lie in this buffer, since Resize may move its storage before the copy.
void SaveImageBuffer::Assign(std::span<const uint8_t> bytes) {
  Resize(bytes.size());
  if (!bytes.empty()) std::memcpy(bytes_.data(), bytes.data(), bytes.size());
}

void SaveImageBuffer::Assign(std::string_view text) {
  Assign(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

namespace SaveImage {

bool Build(std::span<const uint8_t> payload, SaveImageBuffer& image) {
  const size_t bound = zstdCompressBound(payload.size());
  // Room for the worst case lets the compressor write straight behind the header without a second
  // buffer; the image is cut to its true size afterwards.
  image.Resize(kHeaderSize + bound);
  const int32_t compressed =
      zstdCompress(image.Data() + kHeaderSize, bound, payload.data(), payload.size(), kCompressionLevel);
  if (compressed < 0 || payload.size() > kMaxPayload) {
    VX_LOG_ERROR << "Building a save image of " << payload.size() << " bytes failed in the compressor.";
    image.Clear();
    return false;
  }
  image.Resize(kHeaderSize + static_cast<size_t>(compressed));
  writeU32(image.Data(), kMagic);
  writeU32(image.Data() + 4, static_cast<uint32_t>(compressed));
  writeU32(image.Data() + 8, static_cast<uint32_t>(payload.size()));
  writeU32(image.Data() + 12, kVersion);
  return true;
}

// Accepts bytes after the frame and any version number; Decode adds those two checks.
bool DecodeFrame(std::span<const uint8_t> image, std::string_view file, BinaryReader& out) {
  out = BinaryReader();
  if (image.size() < kHeaderSize) {
    VX_LOG_ERROR << file << ": a save image of " << image.size() << " bytes is shorter than its header.";
    return false;
  }
  const uint32_t compressed = readU32(image.data() + 4);
  const uint32_t length = readU32(image.data() + 8);
  const uint32_t version = readU32(image.data() + 12);
  // The size test above keeps this subtraction from wrapping below zero. It must come before the
  // decompressor is told to read that many bytes.
  if (compressed > image.size() - kHeaderSize) {
    VX_LOG_ERROR << file << ": the header's compressed size " << compressed << " exceeds the "
                 << image.size() - kHeaderSize << " bytes after it.";
    return false;
  }
  // Tested before the allocation, so a damaged length cannot ask for up to 4 GB.
  if (length > kMaxPayload) {
    VX_LOG_ERROR << file << ": the header's payload size " << length << " is beyond any save.";
    return false;
  }
  std::vector<uint8_t> payload(length);
  const int32_t produced = zstdDecompress(payload.data(), payload.size(), image.data() + kHeaderSize, compressed);
  // A frame that unpacks to fewer bytes than the header gives is refused as well; otherwise the
  // payload would end in zeros that were never saved.
  if (produced < 0 || static_cast<uint32_t>(produced) != length) {
    VX_LOG_ERROR << file << ": the save image's data is damaged (it does not decompress to the " << length
                 << " bytes its header gives).";
    return false;
  }
  out = BinaryReader(std::move(payload), version);
  return true;
}

bool Decode(std::span<const uint8_t> image, std::string_view file, BinaryReader& out) {
  out = BinaryReader();
  // The version first: a header of no known layout is refused unread.
  if (image.size() >= kHeaderSize) {
    const uint32_t version = readU32(image.data() + 12);
    // An image too short for a header skips this test and is reported by DecodeFrame.
    if (version < kOldestVersion || version > kVersion) {
      VX_LOG_ERROR << file << ": save format version " << version << " is not one this game reads ("
                   << kOldestVersion << " to " << kVersion << ").";
      return false;
    }
  }
  if (!DecodeFrame(image, file, out)) return false;
  // The game writes its images to the last byte: anything after the frame
  // (a block of zeros from a failed disk, another file's tail) is not its own.
  const size_t end = kHeaderSize + readU32(image.data() + 4);
  // With a compressed size of 100 the image has to be exactly kHeaderSize + 100 bytes long.
  if (end != image.size()) {
    VX_LOG_ERROR << file << " has " << image.size() - end << " bytes after its record (its save image ends at byte "
                 << end << "); it is not read and stays as it is.";
    // DecodeFrame has already filled the reader, so it is emptied again before the refusal.
    out = BinaryReader();
    return false;
  }
  return true;
}

}  // namespace SaveImage
