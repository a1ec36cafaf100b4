/*
 * Reads a surface back into a CPU copy that the file path and the clipboard path can share. The
 * file path checks the texel layout, encodes the whole PNG in memory through a row callback,
 * writes it out, then opens the finished file again to patch its gamma chunk. The clipboard path
 * builds a bottom-up bitmap block and hands it to the installed sink. Both drop their own
 * reference once the pixels are converted, so the memory goes early when no one else holds the
 * image.
 */
#include "vx/rendering/screenshot.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>

#include "vx/archive/datastream.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/pngwriter.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/system/logging.h"

namespace vx {

namespace {

// Gamma 1/2.2 in units of 1/100000, and the CRC-32 of "gAMA" and those four bytes.
constexpr int32_t kScreenGamma = 45454;
// 45454 is 0x0000B18E, stored big-endian as PNG requires. The bytes are precomputed for this one
// gamma, so a change to kScreenGamma needs new data and CRC bytes here as well.
constexpr uint8_t kGammaChunkTail[8] = {0x00, 0x00, 0xB1, 0x8E, 0x7C, 0xFB, 0x51, 0x93};

constexpr size_t kDibHeaderSize = 40;

std::atomic<ImageClipboard*> gImageClipboard{nullptr};

// Where red, green and blue sit in a 4-byte texel; empty for other formats.
struct ChannelOrder {
  bool supported = false;
  int red = 0;
  int green = 1;
  int blue = 2;
};

ChannelOrder channelOrderOf(DXGIFormat format) {
  switch (format) {
    case DXGIFormat::R8G8B8A8_TYPELESS:
    case DXGIFormat::R8G8B8A8_UNORM:
    case DXGIFormat::R8G8B8A8_UNORM_SRGB:
    case DXGIFormat::R8G8B8A8_UINT:
      return {true, 0, 1, 2};
    case DXGIFormat::B8G8R8A8_UNORM:
    case DXGIFormat::B8G8R8X8_UNORM:
    case DXGIFormat::B8G8R8A8_TYPELESS:
    case DXGIFormat::B8G8R8A8_UNORM_SRGB:
    case DXGIFormat::B8G8R8X8_TYPELESS:
    case DXGIFormat::B8G8R8X8_UNORM_SRGB:
      return {true, 2, 1, 0};
    default:
      return {};
  }
}

// Whether every row of 4-byte texels lies within the pixel bytes.
bool holdsFourByteRows(const CapturedImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  const size_t rowBytes = size_t(image.width) * 4;
  if (image.rowPitch < rowBytes) return false;
  // The last row need not carry its pitch padding. With width 2, height 3 and a pitch of 16, the
  // check asks for 16 * 2 + 8 = 40 bytes, not 48.
  return image.pixels.size() >= image.rowPitch * (size_t(image.height) - 1) + rowBytes;
}

uint32_t readBigEndian32(const uint8_t* bytes) {
  return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

void putLittleEndian(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = uint8_t(value >> (8 * i));
}

// The captured texels as RGB rows, top first, in the texel order of its format.
PngRowSource rgbRowsOf(const CapturedImage& image, ChannelOrder order) {
  // The image is captured by reference, so it has to outlive the returned source. The row buffer
  // must have room for 3 * width bytes.
  return [&image, order](uint32_t y, uint8_t* row) -> const uint8_t* {
    const uint8_t* source = image.pixels.data() + size_t(y) * image.rowPitch;
    for (int32_t x = 0; x < image.width; ++x) {
      const uint8_t* texel = source + size_t(x) * 4;
      uint8_t* out = row + size_t(x) * 3;
      out[0] = texel[order.red];
      out[1] = texel[order.green];
      out[2] = texel[order.blue];
    }
    return row;
  };
}

}  // namespace

// Capture -----------------------------------------------------------------------

SharedImage captureBackBuffer(RenderTarget* target) {
  if (target == nullptr || target->getTexture() == nullptr) return {};
  SurfaceBuffer* surface = target->getTexture()->getSurface(0, 0);
  if (surface == nullptr) return {};
  GraphicsSystem* system = GraphicsSystem::getInstance();
  GraphicsContext* context = system ? system->getGraphicsContext(0) : nullptr;

  const void* mapped = surface->lock(context, LockMode::Read);
  if (mapped == nullptr) return {};
  SharedImage image;
  // The surface is locked from here on, so running out of memory is caught rather than allowed to
  // skip the unlock below. A failed copy then gives the same empty pointer as a failed lock.
  try {
    image = std::make_shared<CapturedImage>();
    image->width = int32_t(surface->getWidth());
    image->height = int32_t(surface->getHeight());
    image->format = toDXGIFormat(surface->getFormat());
    image->rowPitch = size_t(surface->getRowPitch());
    const auto* bytes = static_cast<const uint8_t*>(mapped);
    image->pixels.assign(bytes, bytes + surface->getSize());
  } catch (const std::bad_alloc&) {
    image.reset();
  }
  surface->unlock(context);
  return image;
}

// PNG file ------------------------------------------------------------------------

bool saveScreenshotPng(WStringView path, SharedImage image) {
  const auto refuse = [path](const std::string& why) {
    VX_LOG_ERROR << "The screenshot " << path << " is not saved: " << why;
    return false;
  };
  if (!image) return refuse("no image was captured");
  const ChannelOrder order = channelOrderOf(image->format);
  if (!order.supported) return refuse("its texel format is not 8-bit RGBA or BGRA");
  if (!holdsFourByteRows(*image)) return refuse("it is empty, or its pixels do not fill its rows");

  std::vector<uint8_t> png;
  PngWriteOptions options;
  options.gamma = kScreenGamma;
  std::string why;
  if (!encodePng(uint32_t(image->width), uint32_t(image->height), options, rgbRowsOf(*image, order), png, &why))
    return refuse(why);
  image.reset();

  {
    // The enclosing block ends the stream before rewritePngGamma opens the same path.
    FileStream file(path, IO_CREATE | IO_WRITE);
    if (!file.isOpen()) return refuse("the file cannot be created");
    if (file.write(png.data(), png.size()) != png.size()) return refuse("the file cannot be written");
  }
  rewritePngGamma(path);
  return true;
}

// Walks from one chunk header to the next: length and type take 8 bytes, then come the data and a
// 4-byte CRC. After the signature, an IHDR of length 13 at offset 8 leads to 16 + 13 + 4 = 33,
// where the next header starts.
bool rewritePngGamma(WStringView path) {
  FileStream file(path, IO_OPEN_EXISTING | IO_READ | IO_WRITE);
  if (!file.isOpen()) return false;
  const uint64_t size = file.size();
  uint64_t position = std::min<uint64_t>(8, size);  // after the signature
  file.seek(position);
  while (position < size) {
    uint8_t header[8];
    // A chunk header cut short by the end of the file ends the walk.
    if (file.read(header, sizeof header) != sizeof header) break;
    const uint32_t length = readBigEndian32(header);
    if (std::memcmp(header + 4, "gAMA", 4) == 0) {
      // Only a well-formed chunk is rewritten: a longer or shorter one would be
      // overwritten into garbage.
      if (length != 4) break;
      // Reading the header left the stream at the chunk's data, so these 8 bytes cover exactly the
      // data and the CRC, and the file keeps its length.
      return file.write(kGammaChunkTail, sizeof kGammaChunkTail) == sizeof kGammaChunkTail;
    }
    // The sum is 64-bit, so a length near 4 GiB cannot wrap. Each step moves at least 12 bytes on
    // or lands on the end of the file, so the walk ends even with damaged lengths.
    position = std::min<uint64_t>(file.tell() + uint64_t(length) + 4, size);  // skip the data and the CRC
    file.seek(position);
  }
  return false;
}

// Clipboard --------------------------------------------------------------------------

size_t dibRowSize(int32_t width) { return width <= 0 ? 0 : (size_t(3) * (size_t(width) + 1)) & ~size_t(3); }

std::vector<uint8_t> makeClipboardDib(const CapturedImage& image) {
  if (image.format != DXGIFormat::R8G8B8A8_UNORM || !holdsFourByteRows(image)) return {};
  // 3 * (width + 1) rounded down to a multiple of 4 equals 3 * width rounded up: width 5 gives 18,
  // then 16, for 15 bytes of pixels.
  const size_t rowSize = dibRowSize(image.width);
  const size_t imageSize = rowSize * size_t(image.height);
  // The zero fill also supplies the padding at the end of each row and the header fields not set
  // below.
  std::vector<uint8_t> block(kDibHeaderSize + imageSize, 0);

  uint8_t* header = block.data();
  putLittleEndian(header + 0, uint32_t(kDibHeaderSize));  // biSize
  putLittleEndian(header + 4, uint32_t(image.width));     // biWidth
  putLittleEndian(header + 8, uint32_t(image.height));    // biHeight: positive, rows bottom-up
  header[12] = 1;                                         // biPlanes
  header[14] = 24;                                        // biBitCount; biCompression 0 = BI_RGB
  putLittleEndian(header + 20, uint32_t(imageSize));      // biSizeImage; the rest stays 0

  for (int32_t y = 0; y < image.height; ++y) {
    const uint8_t* source = image.pixels.data() + size_t(y) * image.rowPitch;
    // The top image row goes to the end of the block: with height 3, y 0 lands in row 2 and y 2 in
    // row 0.
    uint8_t* destination = block.data() + kDibHeaderSize + size_t(image.height - 1 - y) * rowSize;
    for (int32_t x = 0; x < image.width; ++x) {
      const uint8_t* texel = source + size_t(x) * 4;  // red, green, blue, alpha
      destination[3 * x + 0] = texel[2];
      destination[3 * x + 1] = texel[1];
      destination[3 * x + 2] = texel[0];
    }
  }
  return block;
}

void setImageClipboard(ImageClipboard* clipboard) { gImageClipboard.store(clipboard); }
ImageClipboard* getImageClipboard() { return gImageClipboard.load(); }

void copyImageToClipboard(SharedImage image) {
  if (!image || image->format != DXGIFormat::R8G8B8A8_UNORM) return;
  std::vector<uint8_t> block;
  try {
    block = makeClipboardDib(*image);
  } catch (const std::bad_alloc&) {
    return;
  }
  image.reset();
  if (block.empty()) return;
  // Loaded once into a local, so the pointer tested is the pointer called even if it is replaced
  // in between.
  if (ImageClipboard* clipboard = getImageClipboard()) clipboard->putDib(std::move(block));
}

}  // namespace vx
