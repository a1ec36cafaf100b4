#pragma once
// A rectangle filled with colour and no texture: a two-colour gradient left
// to right or top to bottom, or with both colours equal a solid panel, bar or
// screen shade. Size and colours are read when it is built; the node's own
// colour and alpha still multiply in when it draws.
//
//   auto* shade = new GradientSprite(0, 1280, 720, 0xFF000000, 0xFF000000, 1);
#include <cstdint>

#include "game/ui/spritebatch.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

// A packed 0xAARRGGBB colour as red, green, blue, alpha in 0..1.
void UnpackColor(uint32_t argb, float out[4]);

template <class T>
class GradientBatch : public SpriteBatchBase<T> {
 public:
  GradientBatch(T* owner, float width, float height, uint32_t first, uint32_t second, int32_t vertical)
      : SpriteBatchBase<T>(owner), vertical_(vertical), width_(width), height_(height), first_(first),
        second_(second) {}

  // One untextured quad; the first colour on the left (top) edge, the second
  // on the right (bottom) edge.
  void BuildGeometry() override {
    this->renderer_ = UIServices::getInstance().renderer;
    this->invTexWidth_ = 0.0f;
    this->invTexHeight_ = 0.0f;
    this->vertices_.assign(4, Vertex48{});
    const float w = width_;
    const float h = height_;
    const float xs[4] = {0.0f, w, 0.0f, w};
    const float ys[4] = {0.0f, 0.0f, h, h};
    const bool v = vertical_ != 0;
    const uint32_t colors[4] = {first_, v ? first_ : second_, v ? second_ : first_, second_};
    for (int i = 0; i < 4; ++i) {
      Vertex48& vertex = this->vertices_[static_cast<size_t>(i)];
      vertex.position[0] = xs[i];
      vertex.position[1] = ys[i];
      vertex.position[3] = 1.0f;
      UnpackColor(colors[i], vertex.color);
    }
    this->indices_ = {0, 3, 2, 0, 1, 3};
    this->owner_->LocalRect() = UIRect{0.0f, 0.0f, w, h};
    this->geometryChanged_ = true;
  }

 protected:
  int32_t vertical_;
  float width_;
  float height_;
  uint32_t first_;
  uint32_t second_;
};

class GradientSprite : public UIObject, public GradientBatch<GradientSprite> {
 public:
  GradientSprite(int32_t id, float width, float height, uint32_t first, uint32_t second, int32_t vertical)
      : UIObject(id, true), GradientBatch<GradientSprite>(this, width, height, first, second, vertical) {}

  void Build() override { BuildGeometry(); }
  void Draw() override { SpriteBatchBase<GradientSprite>::Draw(); }

  // Read at the next Build.
  void SetSize(float width, float height) {
    width_ = width;
    height_ = height;
  }
  void SetColors(uint32_t first, uint32_t second) {
    first_ = first;
    second_ = second;
  }
};

}  // namespace Orrin::UI
