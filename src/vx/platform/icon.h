#pragma once
// Window icons by id, as the program's resources name them. The framework
// draws a stand-in for the program's icon; a program that ships its own
// decodes it with decodeIcon and registers it under ProgramIconId.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vx {

// The program's icon.
constexpr uint32_t ProgramIconId = 101;

// Straight RGBA8 pixels, rows top first.
struct IconImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

// A 32 x 32 picture: a light ring on a transparent ground.
IconImage makeProgramIcon();

// The largest side an icon may have.
inline constexpr int32_t kMaxIconSide = 256;
// An image file (PNG and the other kinds the image decoder reads) as an icon;
// empty when it does not decode to RGBA8 or a side is above kMaxIconSide.
std::optional<IconImage> decodeIcon(const void* data, size_t size);

}  // namespace vx
