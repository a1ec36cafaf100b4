#pragma once
// Save images: the byte form of "config.sav" and the slot files. A 16-byte
// header (magic "MFZV", compressed size, uncompressed size, format version,
// all u32 little-endian) and one zstd frame of the payload, compressed at
// level 1. A slot's payload is blob(play record) then blob(GameData); the
// settings' payload is blob(GameSetting).
//
// The decoder never trusts the image: the compressed size must fit the bytes
// after the header, the payload may not exceed kMaxPayload, the frame must
// decompress to exactly the stored size, nothing may follow it, and the
// version must be one the records have a layout for. The magic is not looked
// at: the game's own images are told by their file names. Any thread may
// call these; they touch only their arguments.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BinaryReader;

// A file's image: grows in steps of 1024 bytes and never shrinks, so the
// buffer of a file is reused from one save to the next.
class SaveImageBuffer {
 public:
  static constexpr size_t kGranule = 1024;

  void Resize(size_t n);
  void Clear() { bytes_.clear(); }
  void Release() { std::vector<uint8_t>().swap(bytes_); }
  void Assign(std::span<const uint8_t> bytes);
  void Assign(std::string_view text);

  uint8_t* Data() { return bytes_.data(); }
  const uint8_t* Data() const { return bytes_.data(); }
  size_t Size() const { return bytes_.size(); }
  size_t Capacity() const { return bytes_.capacity(); }
  bool Empty() const { return bytes_.empty(); }
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

namespace SaveImage {

inline constexpr size_t kHeaderSize = 16;
inline constexpr uint32_t kMagic = 0x565A464D;  // "MFZV" in file order
// The version written; the play record and the game variables test it.
inline constexpr uint32_t kVersion = 5;
// The oldest version the records read: 3 has no save time and 4 still has
// its flags implied on load; nothing older has a layout here.
inline constexpr uint32_t kOldestVersion = 3;
inline constexpr int kCompressionLevel = 1;
// No save comes near this; a header that claims more is damaged.
inline constexpr uint32_t kMaxPayload = 64u << 20;

// Builds the image of a payload into `image`; false (and an empty image)
// when compression fails.
bool Build(std::span<const uint8_t> payload, SaveImageBuffer& image);

// Decodes an image of this game into a reader of its payload with the
// stored version. False with a log line naming `file` and the fault; `out`
// is then empty.
bool Decode(std::span<const uint8_t> image, std::string_view file, BinaryReader& out);
// The frame of an image of this layout whatever its magic and version: the
// earlier title's save, whose reader tells its formats by the magic.
bool DecodeFrame(std::span<const uint8_t> image, std::string_view file, BinaryReader& out);

}  // namespace SaveImage
