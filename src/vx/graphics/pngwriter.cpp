/*
 * Encodes rows of pixels as a PNG appended to a caller's vector, turning libpng's errors into a
 * false result with a reason. encodePng checks the size and owns the row buffer, while
 * encodePngInto owns the libpng structures and drives the writing. Both share one PngOutput, which
 * the callbacks reach through libpng's error and I/O pointers. An error jumps back to
 * encodePngInto, which frees the structures, and encodePng then cuts the vector back.
 */
#include "vx/graphics/pngwriter.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <string>

namespace vx {

namespace {

struct PngOutput {
  std::vector<uint8_t>& bytes;
  bool outOfMemory = false;
  std::string error;  // libpng's word on why it stopped
};

// libpng requires that this does not return. The copy of the message may throw, so it is caught
// here rather than let out through libpng's C frames.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
  if (output != nullptr && message != nullptr) {
    try {
      output->error = message;
    } catch (const std::bad_alloc&) {
      // The jump still says that the encoder stopped.
    }
  }
  png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}

void onPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
  try {
    output->bytes.insert(output->bytes.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    output->outOfMemory = true;
  }
  // Outside the handler: the error jumps back into the encoder's frame.
  if (output->outOfMemory) png_error(png, "out of memory");
}

void onPngFlush(png_structp) {}

// Kept out of the function that calls setjmp, so none of its locals can be clobbered by the
// error jump.
[[gnu::noinline]] void writePngRows(png_structp png, uint32_t height, const PngRowSource& rows, uint8_t* buffer) {
  // One pass is enough because the header declares no interlacing. Each returned row must stay
  // readable until png_write_row returns.
  for (uint32_t y = 0; y < height; ++y) png_write_row(png, rows(y, buffer));
}

bool encodePngInto(uint32_t width, uint32_t height, const PngWriteOptions& options, const PngRowSource& rows,
                   uint8_t* buffer, PngOutput& output) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, onPngError, onPngWarning);
  if (png == nullptr) {
    output.error = "libpng could not start an encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    output.error = "libpng could not start an encoder";
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Set before the calls below that can raise an error. Neither pointer is assigned between here
  // and a jump, so both still hold their values when it lands.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &output, onPngWrite, onPngFlush);
  png_set_IHDR(png, info, width, height, 8, options.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Both optional chunks must be set before png_write_info, which writes them ahead of the pixel
  // data.
  if (options.gamma != 0) png_set_gAMA_fixed(png, info, options.gamma);
  if (options.placed) png_set_oFFs(png, info, options.offsetX, options.offsetY, PNG_OFFSET_PIXEL);
  png_write_info(png, info);
  writePngRows(png, height, rows, buffer);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encodePng(uint32_t width, uint32_t height, const PngWriteOptions& options, const PngRowSource& rows,
               std::vector<uint8_t>& out, std::string* why) {
  PngOutput output{out, false, {}};
  bool written = false;
  // Marks where the caller's own bytes end: with 100 bytes already in `out`, a failure leaves
  // those 100.
  const size_t start = out.size();
  if (width == 0 || height == 0) {
    output.error = "the image has a side of 0";
  } else if (width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX) {
    // Refused before its row buffer is allocated, as libpng would refuse it after.
    output.error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                   ", larger than libpng writes (" + std::to_string(PNG_USER_WIDTH_MAX) + " x " +
                   std::to_string(PNG_USER_HEIGHT_MAX) + ")";
  } else {
    try {
      // Lives in this frame, not in the one that calls setjmp, so an error jump does not skip its
      // destructor.
      std::vector<uint8_t> buffer(size_t(width) * (options.alpha ? 4 : 3));
      written = encodePngInto(width, height, options, rows, buffer.data(), output);
    } catch (const std::bad_alloc&) {
      output.error = "out of memory";
    }
  }
  if (!written) {
    out.resize(start);
    // The reason is empty when libpng gave no message or copying it ran out of memory.
    if (why != nullptr) *why = output.error.empty() ? "libpng refused the image" : output.error;
  }
  return written;
}

}  // namespace vx
