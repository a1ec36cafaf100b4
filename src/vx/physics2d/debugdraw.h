#pragma once
// Debug outlines through the framework renderer: crosses, circles, polygons
// and grids, each one render command of lines that keeps only a transform,
// a colour and its local points, and writes its vertices when the renderer
// flushes the frame. The physics shapes draw themselves with it.
//
// Main thread, between the renderer's frame begin and flush. Nothing is
// drawn without a renderer, and a primitive is dropped when the frame's
// command buffer is full.
#include <cstdint>

#include "vx/math/vector2.h"
#include "vx/rendering/color.h"

namespace vx {

class LinearAllocator;

class DebugDraw {
 public:
  // Points of the unit circle: 21 from angle 0 round to 2 pi in steps of
  // pi / 10, then the centre.
  static constexpr int32_t CirclePoints = 22;

  // A plus sign of half-length `size` pixels.
  static void drawCross(int layer, int depth, const Vector2& position, float angle, float size, const Color& color);
  // The outline and a radius from the point at `angle` to the centre.
  static void drawCircle(int layer, int depth, const Vector2& centre, float angle, float radius, const Color& color);
  // The closed outline of `count` local vertices placed at `position`, turned by `angle`.
  static void drawPolygon(int layer, int depth, const Vector2& position, float angle, const Vector2* vertices,
                          int32_t count, const Color& color);
  // Lines over the `size` rectangle centred on `centre` with `cells` cells
  // each way: the middle lines yellow, every fifth white, the others grey.
  // `color` is not used. Nothing is drawn for a negative, non-numeric or
  // absurd (65,536 or more) cell count.
  static void drawGrid(int layer, int depth, const Vector2& centre, const Vector2& size, const Vector2& cells,
                       const Color& color);

  // The unit circle's points, computed once.
  static const Vector2* unitCircle();

  // The grid's line colours.
  static constexpr Color GridMiddle{1.0f, 0.9215687f, 0.0156863f, 1.0f};
  static constexpr Color GridFifth{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color GridOther{0.627451f, 0.627451f, 0.627451f, 1.0f};
};

}  // namespace vx
