#pragma once
// The nine-slice UI node: one rectangle of a texture drawn as a three-by-three
// grid, so a frame, window, balloon or bar shows at any size from one small
// picture. The corner cells keep their pixel size, the edge cells stretch
// along their edge and the centre stretches both ways; mode bits mirror the
// picture. Screens resize it with SetSize when their content changes.
//
//   auto* frame = new SlicedSprite(0, handle, {1527, 138, 1718, 329}, {62, 62, 62, 62}, 400, 300, 0);
//   parent->AddChild(frame);  // built with the tree
#include <algorithm>
#include <cstdint>

#include "game/ui/spritebatch.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

// Left, top, right, bottom: a source rectangle in texels, or four border widths.
struct SliceBox {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// The same rectangle as a sprite's source rectangle.
constexpr UvRect ToUvRect(const SliceBox& b) { return {b.left, b.top, b.right, b.bottom}; }

// Mode bits.
enum SliceMode : uint32_t { SliceMirrorX = 0x10, SliceMirrorY = 0x20 };

// The nine-cell geometry: 16 vertices (row-major four by four, rows top to
// bottom) and 54 indices. T is the node class.
template <class T>
class SlicedBatch : public SpriteBatchBase<T> {
 public:
  static constexpr int kVertexCount = 16;
  static constexpr int kTriangleCount = 18;

  SlicedBatch(T* owner, const SliceBox& source, const SliceBox& borders, float width, float height, uint32_t mode)
      : SpriteBatchBase<T>(owner), source_(source), borders_(borders), width_(width), height_(height), mode_(mode) {}

  void BuildGeometry() override {
    this->BeginBuild();
    this->vertices_.resize(kVertexCount);
    const SliceBox& b = borders_;
    // Never narrower or lower than the two borders: the centre collapses.
    const float w = std::max(width_, b.left + b.right);
    const float h = std::max(height_, b.top + b.bottom);
    const bool mirrorX = (mode_ & SliceMirrorX) != 0;
    const bool mirrorY = (mode_ & SliceMirrorY) != 0;
    const float a = mirrorX ? b.right : b.left;
    const float bb = mirrorX ? b.left : b.right;
    const float c = mirrorY ? b.bottom : b.top;
    const float d = mirrorY ? b.top : b.bottom;
    const float xs[4] = {0.0f, a, w - bb, w};
    const float ys[4] = {0.0f, c, h - d, h};
    const float iw = this->invTexWidth_;
    const float ih = this->invTexHeight_;
    float us[4] = {source_.left * iw, (source_.left + b.left) * iw, (source_.right - b.right) * iw, source_.right * iw};
    float vs[4] = {source_.top * ih, (source_.top + b.top) * ih, (source_.bottom - b.bottom) * ih, source_.bottom * ih};
    if (mirrorX) std::reverse(us, us + 4);
    if (mirrorY) std::reverse(vs, vs + 4);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        Vertex48& v = this->vertices_[static_cast<size_t>(4 * row + column)];
        v = Vertex48{};
        v.position[0] = xs[column];
        v.position[1] = ys[row];
        v.position[3] = 1.0f;
        for (float& k : v.color) k = 1.0f;
        v.texcoord[0] = us[column];
        v.texcoord[1] = vs[row];
      }
    }
    this->indices_.resize(54);
    size_t i = 0;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const auto t = static_cast<uint16_t>(4 * row + column);
        const uint16_t cell[6] = {t, uint16_t(t + 1), uint16_t(t + 4), uint16_t(t + 1), uint16_t(t + 5),
                                  uint16_t(t + 4)};
        for (uint16_t k : cell) this->indices_[i++] = k;
      }
    }
    this->owner_->LocalRect() = UIRect{0.0f, 0.0f, w, h};
    this->geometryChanged_ = true;
  }
  // The nine cells' triangles, whatever the vertex count.
  int GetHalfVertexCount() const override { return kTriangleCount; }

  // Shows at the next Build or SetSize.
  void SetSourceRect(const SliceBox& source) { source_ = source; }
  void SetBorders(const SliceBox& borders) { borders_ = borders; }
  const SliceBox& GetSourceRect() const { return source_; }
  const SliceBox& GetBorders() const { return borders_; }
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }

 protected:
  SliceBox source_;
  SliceBox borders_;
  float width_;
  float height_;
  uint32_t mode_;
};

class SlicedSprite : public UIObject, public SlicedBatch<SlicedSprite>, public Tweener<SlicedSprite> {
 public:
  // Takes over the caller's texture handle.
  SlicedSprite(int32_t id, UITextureHandle& texture, const SliceBox& source, const SliceBox& borders, float width,
               float height, uint32_t mode);
  ~SlicedSprite() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<SlicedSprite>::Update(frameTime); }
  void Draw() override { SpriteBatchBase<SlicedSprite>::Draw(); }

  // Stores the size and rebuilds the geometry at once.
  void SetSize(float width, float height);

 private:
  TextureEntry* texture_ = nullptr;
};

}  // namespace Orrin::UI
