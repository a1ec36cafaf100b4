#pragma once
// PNG files written through libpng: 8-bit RGB or RGBA rows, top row first, deflated at zlib's
// default level over rows each filtered as libpng guesses best. The file holds the header, the
// chunks the options ask for, the pixel data and the end, nothing else. Any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx {

struct PngWriteOptions {
  bool alpha = false;      // RGBA rows; otherwise RGB
  int32_t gamma = 0;       // a gAMA chunk of this many 100000ths (0: none)
  bool placed = false;     // an oFFs chunk, in pixels, of these offsets
  int32_t offsetX = 0;
  int32_t offsetY = 0;
};

// Returns row y's bytes (width x 3 or 4 of them): the caller's own, or written into `buffer`,
// which has room for one row.
using PngRowSource = std::function<const uint8_t*(uint32_t y, uint8_t* buffer)>;

// The file's bytes appended to `out`; false (with `out` cut back, and `why` told why) when
// libpng refuses the image, a side is 0 or memory runs out.
bool encodePng(uint32_t width, uint32_t height, const PngWriteOptions& options, const PngRowSource& rows,
               std::vector<uint8_t>& out, std::string* why = nullptr);

}  // namespace vx
