#include "vx/graphics/pngreader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace vx {

namespace {

struct PngSource {
  const uint8_t* bytes;
  size_t size;
  size_t at;
};

// libpng's errors jump back into the function that called setjmp; its
// warnings (an ancillary chunk it skips) are not the caller's concern.
[[noreturn]] void onPngReadError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngReadWarning(png_structp, png_const_charp) {}

void onPngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "the file ends early");
  std::memcpy(out, source->bytes + source->at, length);
  source->at += length;
}

// The two steps that call setjmp keep only plain locals, so the error jump
// skips no destructor and clobbers nothing the caller reads.

// Reads the header and sets the transforms to 8-bit RGBA: palettes, grey
// and transparency keys expanded, 16-bit channels cut to their high byte,
// opaque alpha added where the file has none. No gamma is applied.
bool readPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height, int& passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  png_set_expand(png);
  png_set_strip_16(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == size_t(width) * 4;
}

// Every row of every pass into `pixels` (width x 4 bytes a row).
bool readPngRows(png_structp png, uint8_t* pixels, png_uint_32 width, png_uint_32 height, int passes) {
  if (setjmp(png_jmpbuf(png))) return false;
  const size_t pitch = size_t(width) * 4;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, pixels + size_t(y) * pitch, nullptr);
  }
  return true;
}

class PngReadState {
 public:
  PngReadState() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngReadError, onPngReadWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngReadState() {
    if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  }
  PngReadState(const PngReadState&) = delete;
  PngReadState& operator=(const PngReadState&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// The oFFs chunk read with the header, where it is in pixels and in range.
TexelOffset readCanvasOffset(png_structp png, png_infop info, int32_t maxDimension) {
  png_int_32 x = 0, y = 0;
  int unit = 0;
  if (png_get_oFFs(png, info, &x, &y, &unit) == 0 || unit != PNG_OFFSET_PIXEL) return {};
  if (x < 0 || y < 0 || x > maxDimension || y > maxDimension) return {};
  return {int32_t(x), int32_t(y)};
}

}  // namespace

bool isPng(const void* data, size_t size) {
  constexpr size_t kSignatureSize = 8;
  return data != nullptr && size >= kSignatureSize &&
         png_sig_cmp(static_cast<png_const_bytep>(data), 0, kSignatureSize) == 0;
}

namespace {

// The header read on `state` as the image it declares, without pixels; empty
// where decodePng refuses the file before reading a row.
std::optional<DecodedImage> readPngShapeOn(PngReadState& state, PngSource& source, int32_t maxDimension,
                                           uint64_t maxPixels, int& passes) {
  if (state.info() == nullptr) return std::nullopt;
  png_set_read_fn(state.png(), &source, onPngRead);
  png_uint_32 width = 0, height = 0;
  if (!readPngHeader(state.png(), state.info(), width, height, passes)) return std::nullopt;
  if (width == 0 || height == 0 || width > uint32_t(maxDimension) || height > uint32_t(maxDimension) ||
      uint64_t(width) * height > maxPixels) {
    return std::nullopt;
  }
  DecodedImage image;
  image.type = TextureType::Texture2D;
  image.format = PixelFormat::R8G8B8A8_UNORM;
  image.width = int32_t(width);
  image.height = int32_t(height);
  image.canvasOffset = readCanvasOffset(state.png(), state.info(), maxDimension);
  return image;
}

}  // namespace

std::optional<DecodedImage> readPngShape(const void* data, size_t size, int32_t maxDimension, uint64_t maxPixels) {
  if (!isPng(data, size)) return std::nullopt;
  PngReadState state;
  PngSource source{static_cast<const uint8_t*>(data), size, 0};
  int passes = 1;
  return readPngShapeOn(state, source, maxDimension, maxPixels, passes);
}

std::optional<DecodedImage> decodePng(const void* data, size_t size, int32_t maxDimension, uint64_t maxPixels) {
  if (!isPng(data, size)) return std::nullopt;
  PngReadState state;
  PngSource source{static_cast<const uint8_t*>(data), size, 0};
  int passes = 1;
  std::optional<DecodedImage> image = readPngShapeOn(state, source, maxDimension, maxPixels, passes);
  if (!image) return std::nullopt;
  const auto width = png_uint_32(image->width), height = png_uint_32(image->height);
  image->pixels.allocate(size_t(width) * size_t(height) * 4);
  if (!readPngRows(state.png(), image->pixels.data(), width, height, passes)) return std::nullopt;
  return image;
}

}  // namespace vx
