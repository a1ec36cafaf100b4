// The program's own icon: rendered at build time, compiled in as PNG bytes and
// decoded into the window icon that replaces the framework's stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "programicon.h"
#include "vx/platform/icon.h"

namespace {

const uint8_t* pixelAt(const vx::IconImage& icon, int x, int y) {
  // Rows follow one another with four bytes a pixel and alpha at offset 3. In a 64 wide icon pixel
  // (32, 32) starts at (32 * 64 + 32) * 4 = 8320. Nothing checks the range, so x and y must lie
  // inside the icon.
  return &icon.pixels[static_cast<size_t>((y * icon.width + x) * 4)];
}

TEST(ProgramIcon, TheCompiledInPngDecodesToASquareBadgeOnATransparentGround) {
  const std::optional<vx::IconImage> icon = vx::decodeIcon(orrin::programIconPng, orrin::programIconPngSize);
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 64);
  EXPECT_EQ(icon->height, 64);
  ASSERT_EQ(icon->pixels.size(), 64u * 64u * 4u);
  EXPECT_EQ(pixelAt(*icon, 0, 0)[3], 0) << "corners stay transparent";
  EXPECT_EQ(pixelAt(*icon, 63, 63)[3], 0);
  EXPECT_EQ(pixelAt(*icon, 32, 32)[3], 255) << "the badge is opaque";
  EXPECT_NE(std::string(reinterpret_cast<const char*>(pixelAt(*icon, 32, 32)), 3),
            std::string(reinterpret_cast<const char*>(vx::makeProgramIcon().pixels.data() + (16 * 32 + 16) * 4), 3))
      << "not the framework's stand-in";
}

TEST(ProgramIcon, BytesThatAreNoImageOrTooLargeAreRefused) {
  const std::string garbage = "not an image at all";
  EXPECT_FALSE(vx::decodeIcon(garbage.data(), garbage.size()).has_value());
  EXPECT_FALSE(vx::decodeIcon(orrin::programIconPng, orrin::programIconPngSize / 2).has_value()) << "truncated";
  EXPECT_FALSE(vx::decodeIcon(orrin::programIconPng, 0).has_value());
  // Uncompressed 32-bit TGA files one pixel high: 256 wide decodes, 257 is above the limit.
  auto tga = [](int width) {
    std::string file(18 + static_cast<size_t>(width) * 4, '\xff');
    // The width is split low byte first: 256 becomes 0 and 1, 257 becomes 1 and 1. Without the
    // split a width above 255 would not fit.
    const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width & 0xFF), uint8_t(width >> 8), 1, 0, 32, 8};
    file.replace(0, 18, reinterpret_cast<const char*>(header), 18);
    return file;
  };
  // Both files are built the same way and differ by one pixel of width, so only the size limit can
  // explain a refusal.
  const std::string fits = tga(vx::kMaxIconSide), tooWide = tga(vx::kMaxIconSide + 1);
  EXPECT_TRUE(vx::decodeIcon(fits.data(), fits.size()).has_value());
  EXPECT_FALSE(vx::decodeIcon(tooWide.data(), tooWide.size()).has_value());
}

}  // namespace
