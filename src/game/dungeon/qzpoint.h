#pragma once
// A cell position on the floor: x is the column, y the row, (0, 0) the top
// left, rows growing southwards. Plain value type, any thread.
#include <cstdint>

namespace Orrin::Primitive {

struct QzPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const QzPoint&, const QzPoint&) = default;
};

}  // namespace Orrin::Primitive
