#pragma once
// PNG files for the image decoder (imagedecoder.cpp): read through libpng
// row by row straight into the image's own block, as 8-bit RGBA, top row
// first. One pass over the pixels and no inflate buffer of the whole file:
// the start-up sheets are tens of megabytes, and every page a decode first
// touches costs a fault. Any thread.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vx/graphics/imagedecoder.h"

namespace vx {

// Whether the bytes begin with the PNG signature.
bool isPng(const void* data, size_t size);

// The image, or empty when libpng refuses the file (a damaged or truncated
// one), or when its declared size has a side of 0 or above maxDimension or
// more than maxPixels texels: checked before any pixel memory is allocated.
// An oFFs chunk in pixels, each offset from 0 to maxDimension, becomes the
// image's canvas offset; any other is left out (the image starts at 0, 0).
std::optional<DecodedImage> decodePng(const void* data, size_t size, int32_t maxDimension, uint64_t maxPixels);
// As decodePng from the chunks before the first pixel data only: the image
// without its pixels (`pixels` empty), refused as decodePng refuses the
// header. Damaged pixel data further on is not seen.
std::optional<DecodedImage> readPngShape(const void* data, size_t size, int32_t maxDimension, uint64_t maxPixels);

}  // namespace vx
