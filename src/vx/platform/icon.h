#pragma once
// Window icons by id, as the program's resources name them. The program's own
// icon is drawn here rather than shipped as a file.
#include <cstddef>
#include <cstdint>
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

}  // namespace vx
