#pragma once
// One vertex of the built-in sprite program's layout: position float3,
// texture coordinate float2, colour float4.

namespace orrin::test {

struct SpriteVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};
static_assert(sizeof(SpriteVertex) == 36);

}  // namespace orrin::test
