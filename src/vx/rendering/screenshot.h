#pragma once
// Screenshots: the back buffer read into a CPU image, written as a 24-bit PNG
// file, and put on the image clipboard as a bottom-up 24-bit DIB. The
// application decides when and where (capture, save, then the clipboard copy,
// sharing one image); these run on the main thread after the present.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/graphics/pixelformat.h"
#include "vx/text/wstring.h"

namespace vx {

class RenderTarget;

// A captured surface: rows top first, each rowPitch bytes apart.
struct CapturedImage {
  int32_t width = 0;
  int32_t height = 0;
  DXGIFormat format = DXGIFormat::UNKNOWN;
  size_t rowPitch = 0;
  std::vector<uint8_t> pixels;
};

// An empty pointer means that there is no image.
using SharedImage = std::shared_ptr<CapturedImage>;

// The first surface of the target's texture, read back through the graphics
// system's first context (or none). Empty when the target has no texture or
// the surface does not lock for reading.
SharedImage captureBackBuffer(RenderTarget* target);

// Writes the image as a 24-bit RGB PNG (alpha dropped) with a gAMA chunk of
// 45454 (1/2.2), then rewrites the file's gAMA chunk in place. Images of the
// 8-bit RGBA and BGRA formats can be written; false, and no gamma rewrite,
// for any other format, an empty or inconsistent image, or a file that
// cannot be written.
bool saveScreenshotPng(WStringView path, SharedImage image);

// Sets the data of the first gAMA chunk of a PNG file to 45454 and its CRC to
// match, in place. True when a chunk was rewritten; a file without a 4-byte
// gAMA chunk is left as it is.
bool rewritePngGamma(WStringView path);

// Bytes of one DIB row: 3 x width rounded up to a multiple of 4.
size_t dibRowSize(int32_t width);
// The clipboard block of an R8G8B8A8_UNORM image: a 40-byte bitmap info
// header (24 bits, uncompressed, positive height) followed by the rows,
// bottom row first, pixels as blue, green, red. Empty for any other format
// and for an empty or inconsistent image.
std::vector<uint8_t> makeClipboardDib(const CapturedImage& image);

// Where the clipboard copy goes. The platform installs one; without it the
// copy does nothing.
class ImageClipboard {
 public:
  virtual ~ImageClipboard() = default;
  // Replaces the clipboard's contents with a DIB block. Failures are not reported.
  virtual void putDib(std::vector<uint8_t> dib) = 0;
};

// Not owned; null removes it.
void setImageClipboard(ImageClipboard* clipboard);
ImageClipboard* getImageClipboard();

// Puts an R8G8B8A8_UNORM image on the installed image clipboard; any other
// format, or no image, does nothing.
void copyImageToClipboard(SharedImage image);

}  // namespace vx
