#pragma once
// A DDS file for the image and texture tests: magic, the 124-byte header,
// optionally the DX10 header, then the data as given.
#include <cstdint>
#include <utility>
#include <vector>

namespace orrin::test {

struct Dds {
  static constexpr uint32_t kRgba8 = 28;  // DXGI_FORMAT_R8G8B8A8_UNORM

  uint32_t flags = 0x1007;  // caps, height, width, pixel format
  uint32_t width = 4, height = 4, depth = 0, mips = 0;
  uint32_t pfFlags = 0, fourCC = 0, bits = 0, masks[4] = {};
  uint32_t caps2 = 0;
  bool dx10 = false;
  uint32_t dxgi = 0, dimension = 3, misc = 0, arraySize = 1;
  std::vector<uint8_t> data;

  // RGBA8 texels in a DX10 header, one level.
  static Dds Rgba8(uint32_t width, uint32_t height, std::vector<uint8_t> texels) {
    Dds dds;
    dds.width = width;
    dds.height = height;
    dds.dx10 = true;
    dds.dxgi = kRgba8;
    dds.data = std::move(texels);
    return dds;
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    put(0x20534444);  // "DDS "
    put(124);
    put(flags | (mips ? 0x20000 : 0) | (depth ? 0x800000 : 0));
    put(height);
    put(width);
    put(0);
    put(depth);
    put(mips);
    for (int i = 0; i < 11; ++i) put(0);
    put(32);
    put(dx10 ? 0x4 : pfFlags);
    put(dx10 ? 0x30315844 : fourCC);  // "DX10"
    put(bits);
    for (uint32_t m : masks) put(m);
    put(0x1000);
    put(caps2);
    put(0);
    put(0);
    put(0);
    if (dx10) {
      put(dxgi);
      put(dimension);
      put(misc);
      put(arraySize);
      put(0);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
  }
};

}  // namespace orrin::test
