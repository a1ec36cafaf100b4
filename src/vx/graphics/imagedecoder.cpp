#include "vx/graphics/imagedecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "vx/graphics/pngreader.h"

namespace vx {

namespace {

// Larger arrays are refused before any size arithmetic could overflow.
constexpr uint32_t kMaxArraySize = 1u << 11;

// The most pixels one byte of a named format can stand for: deflate's best
// ratio (1032:1) on 1-bit PNG rows. TGA and BMP runs, GIF codes and JPEG
// blocks all stay well below it. stb_image fills data missing at the end
// with zeros, so without this bound a header alone could claim gigabytes.
constexpr uint64_t kMaxPixelsPerByte = 1032 * 8;

constexpr uint32_t fourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
         (uint32_t(uint8_t(d)) << 24);
}

// The file: the magic number, the header, then an optional extended header.
constexpr size_t kDdsMagicBytes = 4;
constexpr size_t kDdsHeaderBytes = 124;
constexpr size_t kDdsFirstTexel = kDdsMagicBytes + kDdsHeaderBytes;
constexpr size_t kDx10HeaderBytes = 20;
// Fields of the header, from its start.
constexpr size_t kHeaderSize = 0;
constexpr size_t kHeaderFlags = 4;
constexpr size_t kHeaderHeight = 8;
constexpr size_t kHeaderWidth = 12;
constexpr size_t kHeaderPitch = 16;
constexpr size_t kHeaderDepth = 20;
constexpr size_t kHeaderMipCount = 24;
constexpr size_t kHeaderPixelFormat = 72;
constexpr size_t kHeaderCaps = 104;
constexpr size_t kHeaderCaps2 = 108;
// Fields of the pixel format, from its start.
constexpr size_t kFormatSize = 0;
constexpr size_t kFormatFlags = 4;
constexpr size_t kFormatFourCC = 8;
constexpr size_t kFormatBitCount = 12;
constexpr size_t kFormatRMask = 16;
constexpr size_t kFormatGMask = 20;
constexpr size_t kFormatBMask = 24;
constexpr size_t kFormatAMask = 28;
constexpr uint32_t kPixelFormatBytes = 32;

// Header flags and capability bits.
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
constexpr uint32_t DDSD_MIPMAPCOUNT = 0x20000;
constexpr uint32_t DDSD_DEPTH = 0x800000;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_ALPHA = 0x2;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDPF_LUMINANCE = 0x20000;
constexpr uint32_t DDPF_BUMPDUDV = 0x80000;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
constexpr uint32_t DDSCAPS2_CUBEMAP_ALLFACES = 0xFC00;
constexpr uint32_t DDSCAPS2_VOLUME = 0x200000;
constexpr uint32_t DX10_DIMENSION_1D = 2;
constexpr uint32_t DX10_DIMENSION_2D = 3;
constexpr uint32_t DX10_DIMENSION_3D = 4;
constexpr uint32_t DX10_MISC_TEXTURECUBE = 0x4;

struct PixelFormatHeader {
  uint32_t size, flags, fourCC, bitCount, rMask, gMask, bMask, aMask;
};

uint32_t readU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// How the file's texels become the texture's.
enum class Conversion {
  None,      // copied as they are
  Swizzle,   // B8G8R8A8 / B8G8R8X8 to R8G8B8A8 (X gives opaque alpha)
  Expand,    // masked channels of 8..32 bits per texel to R8G8B8A8
};

struct SourceFormat {
  PixelFormat format = PixelFormat::UNKNOWN;  // the texture's format
  Conversion conversion = Conversion::None;
  uint32_t sourceBits = 0;  // bits per texel in the file (conversions only)
  uint32_t masks[4] = {};   // r, g, b, a (Expand)
  bool opaque = false;      // Swizzle without alpha
  bool luminance = false;   // Expand: the red mask feeds r, g and b
};

SourceFormat fromDXGI(uint32_t dxgi) {
  SourceFormat source;
  switch (static_cast<DXGIFormat>(dxgi)) {
    case DXGIFormat::B8G8R8A8_UNORM:
    case DXGIFormat::B8G8R8X8_UNORM:
      source = {PixelFormat::R8G8B8A8_UNORM, Conversion::Swizzle, 32, {}, dxgi == 88, false};
      return source;
    case DXGIFormat::B8G8R8A8_UNORM_SRGB:
    case DXGIFormat::B8G8R8X8_UNORM_SRGB:
      source = {PixelFormat::R8G8B8A8_UNORM_SRGB, Conversion::Swizzle, 32, {}, dxgi == 93, false};
      return source;
    case DXGIFormat::B5G6R5_UNORM:
      return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, 16, {0xF800, 0x07E0, 0x001F, 0}, false, false};
    case DXGIFormat::B5G5R5A1_UNORM:
      return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, 16, {0x7C00, 0x03E0, 0x001F, 0x8000}, false, false};
    case DXGIFormat::B4G4R4A4_UNORM:
      return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, false, false};
    case DXGIFormat::A8_UNORM:
      return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, 8, {0, 0, 0, 0xFF}, false, false};
    case DXGIFormat::BC1_UNORM_SRGB:
      source.format = PixelFormat::BC1_UNORM;
      return source;
    case DXGIFormat::BC2_UNORM_SRGB:
      source.format = PixelFormat::BC2_UNORM;
      return source;
    case DXGIFormat::BC3_UNORM_SRGB:
      source.format = PixelFormat::BC3_UNORM;
      return source;
    default:
      source.format = fromDXGIFormat(static_cast<DXGIFormat>(dxgi));
      return source;
  }
}

SourceFormat fromLegacy(const PixelFormatHeader& pf) {
  SourceFormat source;
  if (pf.flags & DDPF_FOURCC) {
    switch (pf.fourCC) {
      case fourCC('D', 'X', 'T', '1'): source.format = PixelFormat::BC1_UNORM; break;
      case fourCC('D', 'X', 'T', '2'):
      case fourCC('D', 'X', 'T', '3'): source.format = PixelFormat::BC2_UNORM; break;
      case fourCC('D', 'X', 'T', '4'):
      case fourCC('D', 'X', 'T', '5'): source.format = PixelFormat::BC3_UNORM; break;
      case fourCC('A', 'T', 'I', '1'):
      case fourCC('B', 'C', '4', 'U'): source.format = PixelFormat::BC4_UNORM; break;
      case fourCC('B', 'C', '4', 'S'): source.format = PixelFormat::BC4_SNORM; break;
      case fourCC('A', 'T', 'I', '2'):
      case fourCC('B', 'C', '5', 'U'): source.format = PixelFormat::BC5_UNORM; break;
      case fourCC('B', 'C', '5', 'S'): source.format = PixelFormat::BC5_SNORM; break;
      case fourCC('Y', 'U', 'Y', '2'): source.format = PixelFormat::YUY2; break;
      // Direct3D 9 format numbers stored as the FourCC.
      case 36: source.format = PixelFormat::R16G16B16A16_UNORM; break;
      case 110: source.format = PixelFormat::R16G16B16A16_SNORM; break;
      case 111: source.format = PixelFormat::R16_FLOAT; break;
      case 112: source.format = PixelFormat::R16G16_FLOAT; break;
      case 113: source.format = PixelFormat::R16G16B16A16_FLOAT; break;
      case 114: source.format = PixelFormat::R32_FLOAT; break;
      case 115: source.format = PixelFormat::R32G32_FLOAT; break;
      case 116: source.format = PixelFormat::R32G32B32A32_FLOAT; break;
      default: break;
    }
    return source;
  }

  const uint32_t r = pf.rMask, g = pf.gMask, b = pf.bMask;
  const uint32_t a = (pf.flags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) ? pf.aMask : 0;
  if (pf.flags & DDPF_BUMPDUDV) {
    if (pf.bitCount == 16 && r == 0xFF && g == 0xFF00) source.format = PixelFormat::R8G8_SNORM;
    if (pf.bitCount == 32 && r == 0xFF && g == 0xFF00 && b == 0xFF0000) source.format = PixelFormat::R8G8B8A8_SNORM;
    if (pf.bitCount == 32 && r == 0xFFFF && g == 0xFFFF0000) source.format = PixelFormat::R16G16_SNORM;
    return source;
  }
  if (pf.flags & DDPF_RGB) {
    if (pf.bitCount == 32) {
      if (r == 0xFF && g == 0xFF00 && b == 0xFF0000 && (a == 0xFF000000 || a == 0)) {
        if (a) {
          source.format = PixelFormat::R8G8B8A8_UNORM;
          return source;
        }
      }
      if (r == 0x3FF && g == 0xFFC00 && b == 0x3FF00000 && a == 0xC0000000) {
        source.format = PixelFormat::R10G10B10A2_UNORM;
        return source;
      }
      if (r == 0xFFFF && g == 0xFFFF0000 && b == 0 && a == 0) {
        source.format = PixelFormat::R16G16_UNORM;
        return source;
      }
      if (r == 0xFFFFFFFF && g == 0 && b == 0 && a == 0) {
        source.format = PixelFormat::R32_FLOAT;
        return source;
      }
      if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF) {
        return {PixelFormat::R8G8B8A8_UNORM, Conversion::Swizzle, 32, {}, a == 0, false};
      }
    }
    if (pf.bitCount != 8 && pf.bitCount != 16 && pf.bitCount != 24 && pf.bitCount != 32) return source;
    return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, pf.bitCount, {r, g, b, a}, false, false};
  }
  if (pf.flags & DDPF_LUMINANCE) {
    if (pf.bitCount == 8 && r == 0xFF && a == 0) source.format = PixelFormat::R8_UNORM;
    else if (pf.bitCount == 16 && r == 0xFFFF && a == 0) source.format = PixelFormat::R16_UNORM;
    else if (pf.bitCount == 16 && r == 0xFF && a == 0xFF00) source.format = PixelFormat::R8G8_UNORM;
    else if (pf.bitCount == 8 || pf.bitCount == 16)
      return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, pf.bitCount, {r, 0, 0, a}, false, true};
    return source;
  }
  if ((pf.flags & DDPF_ALPHA) && pf.bitCount == 8) {
    return {PixelFormat::R8G8B8A8_UNORM, Conversion::Expand, 8, {0, 0, 0, pf.aMask}, false, false};
  }
  return source;
}

// A masked channel scaled to 0..255; `missing` when the mask is empty.
uint8_t channel(uint32_t texel, uint32_t mask, uint8_t missing) {
  if (mask == 0) return missing;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint32_t max = mask >> shift;
  const uint32_t value = (texel & mask) >> shift;
  return static_cast<uint8_t>((uint64_t(value) * 255 + max / 2) / max);
}

void convert(const SourceFormat& source, const uint8_t* in, size_t texels, uint8_t* out) {
  const uint32_t bytes = source.sourceBits / 8;
  for (size_t i = 0; i < texels; ++i, in += bytes, out += 4) {
    if (source.conversion == Conversion::Swizzle) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = source.opaque ? 255 : in[3];
      continue;
    }
    uint32_t texel = 0;
    for (uint32_t k = 0; k < bytes; ++k) texel |= uint32_t(in[k]) << (8 * k);
    const uint8_t r = channel(texel, source.masks[0], 0);
    out[0] = r;
    out[1] = source.luminance ? r : channel(texel, source.masks[1], 0);
    out[2] = source.luminance ? r : channel(texel, source.masks[2], 0);
    out[3] = channel(texel, source.masks[3], 255);
  }
}

}  // namespace

size_t DecodedImage::surfaceOffset(uint32_t subresource) const {
  size_t offset = 0;
  for (uint32_t i = 0; i < subresource; ++i) offset += surfaceSize(i);
  return offset;
}

size_t DecodedImage::surfaceSize(uint32_t subresource) const {
  const int32_t mip = static_cast<int32_t>(subresource % uint32_t(mipLevels));
  return getSurfaceSize(format, uint32_t(mipSize(width, mip)), uint32_t(mipSize(height, mip)),
                        uint32_t(mipSize(depth, mip)));
}

TextureDesc DecodedImage::textureDesc() const {
  TextureDesc desc;
  desc.type = type;
  desc.format = format;
  desc.usage = ResourceUsage::GpuRead;
  desc.width = width;
  desc.height = height;
  desc.depth = depth;
  desc.mipLevels = mipLevels;
  desc.arraySize = arraySize;
  return desc;
}

namespace {

// Where a DDS file's texels lie and how they become the image's.
struct DdsTexels {
  size_t offset = 0;  // of the first surface in the file
  uint64_t total = 0;  // the image's bytes
  SourceFormat source;
};

// The image a DDS file describes, all but its pixels, and where they are;
// empty when the file is not one this reader takes.
std::optional<DecodedImage> readDDSHeader(const void* data, size_t size, int32_t maxDimension, DdsTexels& where) {
  const uint32_t maxSide = static_cast<uint32_t>(std::clamp(maxDimension, 0, kMaxImageDimension));
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (data == nullptr || size < kDdsFirstTexel || readU32(bytes) != fourCC('D', 'D', 'S', ' ')) return std::nullopt;
  const uint8_t* header = bytes + kDdsMagicBytes;
  if (readU32(header + kHeaderSize) != kDdsHeaderBytes) return std::nullopt;
  const uint32_t flags = readU32(header + kHeaderFlags);
  const uint32_t height = readU32(header + kHeaderHeight);
  const uint32_t width = readU32(header + kHeaderWidth);
  const uint32_t depthField = readU32(header + kHeaderDepth);
  const uint32_t mipField = readU32(header + kHeaderMipCount);
  const uint8_t* format = header + kHeaderPixelFormat;
  PixelFormatHeader pf;
  pf.size = readU32(format + kFormatSize);
  pf.flags = readU32(format + kFormatFlags);
  pf.fourCC = readU32(format + kFormatFourCC);
  pf.bitCount = readU32(format + kFormatBitCount);
  pf.rMask = readU32(format + kFormatRMask);
  pf.gMask = readU32(format + kFormatGMask);
  pf.bMask = readU32(format + kFormatBMask);
  pf.aMask = readU32(format + kFormatAMask);
  const uint32_t caps2 = readU32(header + kHeaderCaps2);
  if (pf.size != kPixelFormatBytes) return std::nullopt;

  DecodedImage image;
  size_t offset = kDdsFirstTexel;
  SourceFormat source;
  uint32_t depth = 1;
  uint32_t arraySize = 1;
  if ((pf.flags & DDPF_FOURCC) && pf.fourCC == fourCC('D', 'X', '1', '0')) {
    if (size < offset + kDx10HeaderBytes) return std::nullopt;
    const uint8_t* dx10 = bytes + offset;
    offset += kDx10HeaderBytes;
    source = fromDXGI(readU32(dx10));
    const uint32_t dimension = readU32(dx10 + 4);
    const uint32_t misc = readU32(dx10 + 8);
    arraySize = readU32(dx10 + 12);
    if (arraySize == 0) return std::nullopt;
    if (dimension == DX10_DIMENSION_1D) {
      image.type = TextureType::Texture1D;
    } else if (dimension == DX10_DIMENSION_2D) {
      image.type = TextureType::Texture2D;
      if (misc & DX10_MISC_TEXTURECUBE) {
        image.cube = true;
        if (arraySize > kMaxArraySize / 6) return std::nullopt;
        arraySize *= 6;
      }
    } else if (dimension == DX10_DIMENSION_3D) {
      image.type = TextureType::Texture3D;
      depth = depthField;
      if (arraySize != 1) return std::nullopt;
    } else {
      return std::nullopt;
    }
  } else {
    source = fromLegacy(pf);
    image.type = TextureType::Texture2D;
    if ((caps2 & DDSCAPS2_VOLUME) && (flags & DDSD_DEPTH)) {
      image.type = TextureType::Texture3D;
      depth = depthField;
    } else if (caps2 & DDSCAPS2_CUBEMAP) {
      // Direct3D only takes cube maps with all six faces.
      if ((caps2 & DDSCAPS2_CUBEMAP_ALLFACES) != DDSCAPS2_CUBEMAP_ALLFACES) return std::nullopt;
      image.cube = true;
      arraySize = 6;
    }
  }

  if (source.format == PixelFormat::UNKNOWN) return std::nullopt;
  if (image.type == TextureType::Texture1D && height != 1 && height != 0) return std::nullopt;
  const uint32_t h = image.type == TextureType::Texture1D ? 1 : height;
  if (width == 0 || h == 0 || depth == 0 || width > maxSide || h > maxSide || depth > maxSide ||
      arraySize > kMaxArraySize) {
    return std::nullopt;
  }
  uint32_t mipLevels = (flags & DDSD_MIPMAPCOUNT) && mipField > 0 ? mipField : 1;
  const auto fullChain = static_cast<uint32_t>(fullMipChainLength(int32_t(width), int32_t(h), int32_t(depth)));
  if (mipLevels > fullChain) return std::nullopt;

  image.width = int32_t(width);
  image.height = int32_t(h);
  image.depth = int32_t(depth);
  image.mipLevels = int32_t(mipLevels);
  image.arraySize = int32_t(arraySize);
  image.format = source.format;

  // The file's surfaces, in the order the image keeps them.
  const uint64_t texelBytes = source.conversion == Conversion::None ? 0 : source.sourceBits / 8;
  uint64_t total = 0;
  uint64_t sourceTotal = 0;
  for (uint32_t slice = 0; slice < arraySize; ++slice) {
    for (uint32_t mip = 0; mip < mipLevels; ++mip) {
      const uint64_t texels = uint64_t(mipSize(int32_t(width), int32_t(mip))) * mipSize(int32_t(h), int32_t(mip)) *
                              mipSize(int32_t(depth), int32_t(mip));
      const uint64_t surface = image.surfaceSize(mip);
      total += surface;
      sourceTotal += texelBytes ? texels * texelBytes : surface;
    }
  }
  if (total > std::numeric_limits<uint32_t>::max() || sourceTotal > size - offset) return std::nullopt;
  where = {offset, total, source};
  return image;
}

// Writes every byte of the image's pixels from the file's texels.
void fillPixels(DecodedImage& image, const uint8_t* bytes, const DdsTexels& texels) {
  image.pixels.allocate(size_t(texels.total));
  if (texels.source.conversion == Conversion::None) {
    std::memcpy(image.pixels.data(), bytes + texels.offset, size_t(texels.total));
  } else {
    convert(texels.source, bytes + texels.offset, size_t(texels.total / 4), image.pixels.data());
  }
}

}  // namespace

std::optional<DecodedImage> decodeDDS(const void* data, size_t size, int32_t maxDimension) {
  DdsTexels texels;
  std::optional<DecodedImage> image = readDDSHeader(data, size, maxDimension, texels);
  if (image) fillPixels(*image, static_cast<const uint8_t*>(data), texels);
  return image;
}

std::vector<uint8_t> encodeDDS(const DecodedImage& image) {
  if (image.type != TextureType::Texture2D || image.cube || image.arraySize != 1 || image.mipLevels != 1 ||
      image.depth != 1 || image.format != PixelFormat::R8G8B8A8_UNORM || image.width <= 0 || image.height <= 0) {
    return {};
  }
  const auto width = uint32_t(image.width), height = uint32_t(image.height);
  const size_t texels = size_t(width) * height * 4;
  if (image.pixels.size() != texels) return {};
  std::vector<uint8_t> file(kDdsFirstTexel, 0);
  auto put = [&file](size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
  };
  put(0, fourCC('D', 'D', 'S', ' '));
  const size_t header = kDdsMagicBytes;
  put(header + kHeaderSize, kDdsHeaderBytes);
  put(header + kHeaderFlags, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT);
  put(header + kHeaderHeight, height);
  put(header + kHeaderWidth, width);
  put(header + kHeaderPitch, width * 4);  // row pitch
  const size_t format = header + kHeaderPixelFormat;
  put(format + kFormatSize, kPixelFormatBytes);
  put(format + kFormatFlags, DDPF_RGB | DDPF_ALPHAPIXELS);
  put(format + kFormatBitCount, 32);
  put(format + kFormatRMask, 0x000000FF);
  put(format + kFormatGMask, 0x0000FF00);
  put(format + kFormatBMask, 0x00FF0000);
  put(format + kFormatAMask, 0xFF000000);
  put(header + kHeaderCaps, DDSCAPS_TEXTURE);
  file.insert(file.end(), image.pixels.begin(), image.pixels.end());
  return file;
}

std::optional<DecodedImage> decodeDDS(PixelBytes&& file, int32_t maxDimension) {
  DdsTexels texels;
  std::optional<DecodedImage> image = readDDSHeader(file.data(), file.size(), maxDimension, texels);
  if (!image) return image;
  if (texels.source.conversion != Conversion::None) {
    fillPixels(*image, file.data(), texels);
    return image;
  }
  // The texels are the image's as they stand: they stay where they are.
  file.keepRange(texels.offset, size_t(texels.total));
  image->pixels = std::move(file);
  return image;
}

namespace {

// stb_image also reads PSD, PIC, PNM and HDR files. It picks a format by
// these signatures, trying TGA (which has none) last, so refusing them leaves
// PNG, JPEG, BMP, GIF and TGA: the formats this loader names.
bool hasUnnamedSignature(const uint8_t* bytes, size_t size) {
  auto startsWith = [&](std::string_view signature) {
    return size >= signature.size() && std::memcmp(bytes, signature.data(), signature.size()) == 0;
  };
  return startsWith("8BPS") || startsWith("\x53\x80\xF6\x34") || startsWith("P5") || startsWith("P6") ||
         startsWith("#?RADIANCE\n") || startsWith("#?RGBE\n");
}

// stb_image (as packaged here) writes past its Huffman tables when a JPEG
// table declares more than 256 codes, in the header read as in the decode.
// The marker segments are walked as stb walks them (fill bytes and stray
// data between markers skipped) and such a table refuses the file.
bool jpegTablesFit(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (at < size && bytes[at] == 0xFF) ++at;
  if (at == 0 || at >= size || bytes[at] != 0xD8) return true;  // not a JPEG
  ++at;
  auto byteAt = [&](size_t i) -> uint32_t { return i < size ? bytes[i] : 0; };
  while (at + 1 < size) {
    if (bytes[at] != 0xFF) {
      ++at;
      continue;
    }
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // Markers without a length: stuffed zero, TEM, RSTn, SOI; EOI ends it.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9) return true;
    const size_t length = (byteAt(at + 2) << 8) | byteAt(at + 3);
    const size_t end = at + 2 + length;
    if (marker == 0xC4) {
      // Tables follow one another while the segment lasts: class and slot,
      // 16 code counts, then the codes.
      for (size_t table = at + 4; table < end;) {
        uint32_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += byteAt(table + i);
        if (codes > 256) return false;
        table += 17 + codes;
      }
    }
    at = end;
  }
  return true;
}

}  // namespace

namespace {

// A size stb_image's formats may decode to from `size` bytes.
bool stbSizeAcceptable(int width, int height, size_t size, int32_t maxDimension) {
  return width > 0 && height > 0 && width <= maxDimension && height <= maxDimension &&
         uint64_t(width) * uint64_t(height) <= uint64_t(size) * kMaxPixelsPerByte;
}

// The size an stb_image file declares, where this loader takes the file.
bool readStbSize(const void* data, size_t size, int32_t maxDimension, int& width, int& height) {
  if (size > size_t(std::numeric_limits<int>::max())) return false;
  const auto* bytes = static_cast<const stbi_uc*>(data);
  if (hasUnnamedSignature(bytes, size) || !jpegTablesFit(bytes, size)) return false;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels)) return false;
  return stbSizeAcceptable(width, height, size, maxDimension);
}

// The formats after DDS: PNG, then what stb_image reads.
std::optional<DecodedImage> decodeNotDDS(const void* data, size_t size, int32_t maxDimension) {
  if (data == nullptr || size == 0 || maxDimension <= 0) return std::nullopt;
  if (isPng(data, size)) return decodePng(data, size, maxDimension, uint64_t(size) * kMaxPixelsPerByte);

  // The declared size first: nothing is allocated for an image refused here.
  int width = 0, height = 0, channels = 0;
  if (!readStbSize(data, size, maxDimension, width, height)) return std::nullopt;
  const auto* bytes = static_cast<const stbi_uc*>(data);
  auto acceptable = [&](int w, int h) { return stbSizeAcceptable(w, h, size, maxDimension); };

  stbi_uc* texels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (texels == nullptr) return std::nullopt;
  if (!acceptable(width, height)) {
    stbi_image_free(texels);
    return std::nullopt;
  }
  DecodedImage image;
  image.type = TextureType::Texture2D;
  image.format = PixelFormat::R8G8B8A8_UNORM;
  image.width = width;
  image.height = height;
  image.pixels = PixelBytes::adopt(texels, size_t(width) * size_t(height) * 4, [](void* block, size_t) { stbi_image_free(block); });
  return image;
}

}  // namespace

std::optional<DecodedImage> decodeImage(PixelBytes&& file, int32_t maxDimension) {
  if (std::optional<DecodedImage> dds = decodeDDS(std::move(file), maxDimension)) return dds;
  // A DDS file that is refused is not taken over.
  return decodeNotDDS(file.data(), file.size(), maxDimension);
}

std::optional<DecodedImage> decodeImage(const void* data, size_t size, int32_t maxDimension) {
  if (data == nullptr || size == 0) return std::nullopt;
  if (std::optional<DecodedImage> dds = decodeDDS(data, size, maxDimension)) return dds;
  return decodeNotDDS(data, size, maxDimension);
}

std::optional<DecodedImage> readImageShape(const void* data, size_t size, int32_t maxDimension) {
  if (data == nullptr || size == 0 || maxDimension <= 0) return std::nullopt;
  DdsTexels texels;
  if (std::optional<DecodedImage> dds = readDDSHeader(data, size, maxDimension, texels)) return dds;
  if (isPng(data, size)) return readPngShape(data, size, maxDimension, uint64_t(size) * kMaxPixelsPerByte);
  int width = 0, height = 0;
  if (!readStbSize(data, size, maxDimension, width, height)) return std::nullopt;
  DecodedImage image;
  image.type = TextureType::Texture2D;
  image.format = PixelFormat::R8G8B8A8_UNORM;
  image.width = width;
  image.height = height;
  return image;
}

namespace {

// A 2D RGBA8 image of one surface whose pixels hold all its texels.
bool texelScanIsPlainRgba8(const DecodedImage& image) {
  if (image.type != TextureType::Texture2D || image.cube || image.mipLevels != 1 || image.arraySize != 1 ||
      image.depth != 1) {
    return false;
  }
  if (image.format != PixelFormat::R8G8B8A8_UNORM && image.format != PixelFormat::R8G8B8A8_UNORM_SRGB) return false;
  if (image.width <= 0 || image.height <= 0) return false;
  return image.pixels.size() / 4 / size_t(image.width) >= size_t(image.height);
}

}  // namespace

bool allTexelsOpaque(const DecodedImage& image) {
  if (!texelScanIsPlainRgba8(image)) return false;
  const size_t texels = size_t(image.width) * size_t(image.height);
  const uint8_t* alpha = image.pixels.data() + 3;
  // Stops at the first texel that lets the picture below show.
  for (size_t i = 0; i < texels; ++i) {
    if (alpha[i * 4] != 0xFF) return false;
  }
  return true;
}

std::optional<TexelRect> findVisibleTexels(const DecodedImage& image) {
  if (!texelScanIsPlainRgba8(image)) return std::nullopt;
  const auto width = size_t(image.width);
  const auto height = size_t(image.height);
  const uint8_t* alpha = image.pixels.data() + 3;
  const auto shows = [&](size_t x, size_t y) { return alpha[(y * width + x) * 4] != 0; };
  const auto rowShows = [&](size_t y) {
    for (size_t x = 0; x < width; ++x) {
      if (shows(x, y)) return true;
    }
    return false;
  };
  // Each scan stops at the first texel that shows, so an opaque image costs
  // a texel or two per row.
  size_t top = 0;
  while (top < height && !rowShows(top)) ++top;
  if (top == height) return TexelRect{};
  size_t bottom = height;
  while (!rowShows(bottom - 1)) --bottom;
  size_t left = width;
  size_t right = 0;
  for (size_t y = top; y < bottom; ++y) {
    for (size_t x = 0; x < left; ++x) {
      if (shows(x, y)) {
        left = x;
        break;
      }
    }
    for (size_t x = width; x > right; --x) {
      if (shows(x - 1, y)) {
        right = x;
        break;
      }
    }
  }
  return TexelRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
}

}  // namespace vx
