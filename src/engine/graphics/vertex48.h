#pragma once
// The engine's 2D vertex and rectangle. Every draw of the renderer is made of
// Vertex48 vertices: the position (already in canvas pixels once the
// renderer has transformed it), the colour the pixel programs multiply by,
// and four texture-coordinate values (u, v and a second pair that only the
// transfade program reads).
#include <cstdint>

namespace Orrin::Graphics {

struct alignas(16) Vertex48 {
  float position[4];  // x, y, z, w (w is 1 for everything the sprite drawer builds)
  float color[4];     // r, g, b, a in 0..1
  float texcoord[4];  // u, v, and the transfade program's mask coordinate
};
static_assert(sizeof(Vertex48) == 48);

// Left, top, right, bottom, in canvas pixels or in texels.
struct Rect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

}  // namespace Orrin::Graphics
