#pragma once
// How a textured UI node draws itself: one list of quads in one renderer
// call. SpriteBatchBase<T> keeps the vertices and indices, recolours them by
// the node's colour and effective alpha, places them with the node's world
// transform and submits them; each sprite kind supplies BuildGeometry.
// SpriteBatch<T> is the plain kind: one quad per frame of the node's
// SpriteSheetHolder<T>. T is the node class (a UIObject). Main thread only.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/vertex48.h"
#include "game/art/spriteframe.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiservices.h"
#include "vx/math/matrix.h"

namespace Orrin::UI {

using Graphics::Vertex48;

// The loaded texture of a node's material, or null.
inline vx::Texture* ResolveMaterialTexture(const UIObject& node) {
  IUITextureStore* store = UIServices::getInstance().textures;
  if (store == nullptr || node.GetTexture() == nullptr) return nullptr;
  return store->resolveTexture(node.GetTexture());
}

// The node's world matrix (row vectors): anchor offset, world scale, world
// rotation, world position.
vx::Matrix UIWorldMatrix(UIObject& node);

template <class T>
class SpriteSheetHolder {
 public:
  virtual ~SpriteSheetHolder() = default;
  std::vector<SpriteFrame> frames_;
};

template <class T>
class SpriteBatchBase {
 public:
  explicit SpriteBatchBase(T* owner) : owner_(owner) {}
  virtual ~SpriteBatchBase() = default;

  virtual void BuildGeometry() = 0;
  // The seven steps, state restored at the end.
  virtual void Draw() {
    if (renderer_ == nullptr) return;
    OnBeginDraw();
    SetBlendState();
    SetExtraBlend();
    OnBeforeSubmit();
    ApplyTransform();
    Submit();
    RestoreState();
  }
  virtual int GetVertexCount() const { return static_cast<int>(vertices_.size()); }
  // Triangles handed to the renderer: two per four-vertex quad.
  virtual int GetHalfVertexCount() const { return GetVertexCount() / 2; }
  virtual void OnBeginDraw() {}
  virtual void ApplyTransform() { renderer_->setFirstTransform(UIWorldMatrix(*owner_)); }
  virtual void SetBlendState() {
    renderer_->setBlendMode(kBlendAlpha);
    renderer_->setShaderByIndex(0);
  }
  virtual void SetExtraBlend() {
    if (owner_->IsAdditive()) renderer_->setBlendMode(kBlendAdditive);
  }
  virtual void OnBeforeSubmit() {}
  virtual void RestoreState() {
    renderer_->setBlendMode(kBlendAlpha);
    renderer_->setShader(nullptr);
    renderer_->setFirstTransform(vx::Matrix::identity());
    renderer_->setShaderByIndex(0);
  }
  virtual void Submit() {
    renderer_->setTexture(0, ResolveMaterialTexture(*owner_));
    const float c[4] = {owner_->GetColorR(), owner_->GetColorG(), owner_->GetColorB(), owner_->GetEffectiveAlpha()};
    bool recolour = geometryChanged_;
    for (int i = 0; i < 4; ++i) recolour = recolour || ToByte(c[i]) != ToByte(lastColor_[i]);
    if (recolour) {
      coloredVertices_ = vertices_;
      for (Vertex48& v : coloredVertices_) {
        for (int i = 0; i < 4; ++i) v.color[i] *= c[i];
      }
      geometryChanged_ = false;
      for (int i = 0; i < 4; ++i) lastColor_[i] = c[i];
    }
    renderer_->drawIndexed(coloredVertices_.data(), GetVertexCount(), indices_.data(), GetHalfVertexCount());
  }

  const std::vector<Vertex48>& Vertices() const { return vertices_; }
  const std::vector<Vertex48>& ColoredVertices() const { return coloredVertices_; }
  const std::vector<uint16_t>& Indices() const { return indices_; }
  float InverseTextureWidth() const { return invTexWidth_; }
  float InverseTextureHeight() const { return invTexHeight_; }

 protected:
  static constexpr int kBlendAlpha = 2;
  static constexpr int kBlendAdditive = 3;
  static int ToByte(float v) { return static_cast<int>(v * 255.0f); }

  // Takes the renderer and the texture's inverse size (0 when the material's
  // texture does not resolve).
  void BeginBuild() {
    renderer_ = UIServices::getInstance().renderer;
    invTexWidth_ = 0.0f;
    invTexHeight_ = 0.0f;
    if (vx::Texture* texture = ResolveMaterialTexture(*owner_)) {
      if (texture->getWidth() > 0) invTexWidth_ = 1.0f / static_cast<float>(texture->getWidth());
      if (texture->getHeight() > 0) invTexHeight_ = 1.0f / static_cast<float>(texture->getHeight());
    }
  }

  T* owner_;
  Graphics::IOrrinRenderer* renderer_ = nullptr;
  std::vector<Vertex48> vertices_;
  std::vector<uint16_t> indices_;
  float invTexWidth_ = 0.0f;
  float invTexHeight_ = 0.0f;
  bool geometryChanged_ = true;
  std::vector<Vertex48> coloredVertices_;
  float lastColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

template <class T>
class SpriteBatch : public SpriteBatchBase<T> {
 public:
  using SpriteBatchBase<T>::SpriteBatchBase;

  // One quad per frame of the owner's frame list.
  void BuildGeometry() override {
    this->BeginBuild();
    const std::vector<SpriteFrame>& frames = static_cast<SpriteSheetHolder<T>&>(*this->owner_).frames_;
    auto& vertices = this->vertices_;
    vertices.assign(frames.size() * 4, Vertex48{});
    UIRect& bounds = this->owner_->LocalRect();
    bounds.setEmpty();
    const float iw = this->invTexWidth_;
    const float ih = this->invTexHeight_;
    for (size_t k = 0; k < frames.size(); ++k) {
      const SpriteFrame& f = frames[k];
      const float w = f.right - f.left;
      const float h = f.bottom - f.top;
      float u0 = f.left * iw, u1 = f.right * iw;
      float v0 = f.top * ih, v1 = f.bottom * ih;
      if ((f.flags & FrameMirrorX) != 0) std::swap(u0, u1);
      if ((f.flags & FrameMirrorY) != 0) std::swap(v0, v1);
      const float xs[4] = {f.x, f.x + w, f.x, f.x + w};
      const float ys[4] = {f.y, f.y, f.y + h, f.y + h};
      const float us[4] = {u0, u1, u0, u1};
      const float vs[4] = {v0, v0, v1, v1};
      for (int i = 0; i < 4; ++i) {
        Vertex48& v = vertices[k * 4 + i];
        v.position[0] = xs[i];
        v.position[1] = ys[i];
        v.position[3] = 1.0f;
        for (float& c : v.color) c = 1.0f;
        v.texcoord[0] = us[i];
        v.texcoord[1] = vs[i];
      }
      bounds.unite(UIRect{f.left, f.top, f.right, f.bottom});
    }
    auto& indices = this->indices_;
    indices.resize(frames.size() * 6);
    for (size_t k = 0; k < frames.size(); ++k) {
      const auto base = static_cast<uint16_t>(k * 4);
      const uint16_t quad[6] = {0, 3, 2, 0, 1, 3};
      for (int i = 0; i < 6; ++i) indices[k * 6 + i] = static_cast<uint16_t>(base + quad[i]);
    }
    this->geometryChanged_ = true;
  }

  // Sets the texture coordinates of quad k from a rectangle in texels
  // (positions and mirroring untouched).
  void SetQuadRect(size_t k, float left, float top, float right, float bottom) {
    if ((k + 1) * 4 > this->vertices_.size()) return;
    const float us[4] = {left, right, left, right};
    const float vs[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
      this->vertices_[k * 4 + i].texcoord[0] = us[i] * this->invTexWidth_;
      this->vertices_[k * 4 + i].texcoord[1] = vs[i] * this->invTexHeight_;
    }
    this->geometryChanged_ = true;
  }
};

}  // namespace Orrin::UI
