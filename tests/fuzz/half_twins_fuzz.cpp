// libFuzzer target: the half-size tools over arbitrary bytes. An input whose
// first byte is odd is a picture made into its half-size twin (PNG or, with
// bit 1 set, DDS); any other is a pair of archives, a 16-bit length and the
// half-size one's bytes, then the normal one's, checked twin by twin. A twin
// made must decode at half its picture's size; every fault names its archive.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "halfpictures.h"
#include "vx/graphics/imagedecoder.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

void runTwin(std::string_view picture, bool dds) {
  std::string why;
  const std::optional<std::string> twin = orrin::tools::makeHalfTwin(picture, dds, why);
  if (!twin) {
    check(!why.empty());
    return;
  }
  const std::optional<vx::DecodedImage> shape =
      vx::readImageShape(picture.data(), picture.size(), vx::kMaxImageDimension);
  const std::optional<vx::DecodedImage> half = vx::decodeImage(twin->data(), twin->size(), vx::kMaxImageDimension);
  check(shape.has_value() && half.has_value());
  check(half->width == orrin::tools::halfSide(shape->width, shape->canvasOffset.x));
  check(half->height == orrin::tools::halfSide(shape->height, shape->canvasOffset.y));
}

// `rest` after the mode byte: a 16-bit length, the half-size archive, the normal one.
void runCheck(const uint8_t* rest, size_t size) {
  fuzz_input::Bytes bytes(rest, size);
  const std::vector<uint8_t> halfBytes = bytes.Section(1u << 16);
  const size_t at = std::min(size, 2 + halfBytes.size());
  const std::string half(halfBytes.begin(), halfBytes.end());
  const std::string normal(reinterpret_cast<const char*>(rest) + at, size - at);
  for (const std::string* twins : {&half, static_cast<const std::string*>(nullptr)}) {
    for (const std::string& fault : orrin::tools::checkHalfTwins("menu.cat", normal, twins)) {
      check(fault.starts_with("menu.cat"));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  if (mode & 1) {
    runTwin(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), (mode & 2) != 0);
  } else {
    runCheck(data + 1, size - 1);
  }
  return 0;
}
