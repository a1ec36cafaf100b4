#pragma once
// Image files decoded into texture data: DDS by our own reader (legacy and
// DX10 headers; plain, packed and block-compressed formats; mip chains,
// arrays, cube maps and volumes), then PNG through libpng (pngreader.h), then
// TGA, JPEG, BMP and GIF through stb_image, all as RGBA8. Formats without a
// framework form are expanded to RGBA8.
//
// The bytes come from outside: an image is refused, before any pixel memory
// is allocated, when a side is 0 or above the caller's largest texture, or
// when it declares more pixels than its bytes could encode.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vx/graphics/pixelbytes.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/texture.h"

namespace vx {

struct DecodedImage {
  // Texture1D, Texture2D (cube maps too) or Texture3D.
  TextureType type = TextureType::None;
  PixelFormat format = PixelFormat::UNKNOWN;
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 1;
  int32_t mipLevels = 1;
  // Cube maps: six faces per cube (+X, -X, +Y, -Y, +Z, -Z).
  int32_t arraySize = 1;
  bool cube = false;
  // Every surface, array slice by array slice and within a slice mip level
  // by mip level, each tightly packed (getSurfaceSize bytes, rows top first).
  // A decoder's own block where it has one, so that the upload reads the
  // pixels where they were decoded.
  PixelBytes pixels;
  // Where the pixels sit on the image's canvas (a PNG's oFFs chunk).
  TexelOffset canvasOffset;

  size_t surfaceCount() const { return size_t(mipLevels) * size_t(arraySize); }
  // Byte offset of a surface (mip + slice x mipLevels) within pixels.
  size_t surfaceOffset(uint32_t subresource) const;
  size_t surfaceSize(uint32_t subresource) const;
  // The immutable (GpuRead) texture that holds the image, as it reads back
  // (a cube map as the 2D array of its faces).
  TextureDesc textureDesc() const;
};

// The largest side any image may have, whatever the device takes.
inline constexpr int32_t kMaxImageDimension = 1 << 16;

// A DDS file, or empty when the data is not one this reader takes or a side
// (width, height or depth) is above maxDimension.
std::optional<DecodedImage> decodeDDS(const void* data, size_t size, int32_t maxDimension = kMaxImageDimension);
// As above, taking the file's bytes over when it decodes: texels that need no
// conversion become the image's pixels where they lie, without a copy. A file
// that does not decode is left to the caller.
std::optional<DecodedImage> decodeDDS(PixelBytes&& file, int32_t maxDimension = kMaxImageDimension);
// The bounds of the texels whose alpha is not 0 (an empty rectangle when none
// is) for a 2D RGBA8 image of one surface; empty for any other image, whose
// texels are not looked at.
std::optional<TexelRect> findVisibleTexels(const DecodedImage& image);
// True when every texel of a 2D RGBA8 image of one surface has alpha 255;
// false for any other image, whose texels are not looked at.
bool allTexelsOpaque(const DecodedImage& image);
// A plain 2D RGBA8 image of one surface as a DDS file with a 32-bit RGBA
// pixel format (decodeDDS reads it back as it was); empty for any other image.
std::vector<uint8_t> encodeDDS(const DecodedImage& image);
// DDS first, then PNG, then stb_image; empty when nothing decodes the data or a side is
// above maxDimension (the device's largest texture).
std::optional<DecodedImage> decodeImage(const void* data, size_t size, int32_t maxDimension);
// As above, a DDS file taken over as decodeDDS(PixelBytes&&) does.
std::optional<DecodedImage> decodeImage(PixelBytes&& file, int32_t maxDimension);
// The image decodeImage would make, all but its pixels (`pixels` empty),
// from what the file declares before its pixels: the DDS header, the PNG
// chunks before the pixel data, the size stb_image reads for the rest.
// Refused as decodeImage refuses the declared image; pixels damaged further
// on are not seen, so a file taken here may still fail to decode.
std::optional<DecodedImage> readImageShape(const void* data, size_t size, int32_t maxDimension);

}  // namespace vx
