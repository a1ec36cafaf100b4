#pragma once
// The records that say which piece of a UI atlas a sprite shows and where:
// static frame tables of SpriteFrameDef, each pointing at a UvRect, which
// the sprite constructors copy into their own SpriteFrame list.
#include <cstdint>

namespace Orrin::UI {

// A rectangle in texels of the atlas (origin top left).
struct UvRect {
  float left;
  float top;
  float right;
  float bottom;
};

// Frame flags: mirror the picture horizontally or vertically (both together
// turn it half a turn).
enum SpriteFrameFlags : int32_t { FrameMirrorX = 0x10, FrameMirrorY = 0x20 };

// One piece of a constant frame table: its atlas rectangle, the top-left
// corner of its quad in the node's own space, and its flags.
struct SpriteFrameDef {
  const UvRect* rect;
  float x;
  float y;
  uint32_t flags;
};

// A sprite's own copy of a frame: the rectangle by value.
struct SpriteFrame {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  int32_t flags = 0;

  static SpriteFrame From(const SpriteFrameDef& def) {
    return {def.rect->left, def.rect->top, def.rect->right, def.rect->bottom, def.x, def.y,
            static_cast<int32_t>(def.flags)};
  }
};

}  // namespace Orrin::UI
