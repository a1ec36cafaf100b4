#pragma once
// The tiled UI node: fills a rectangle of any size by repeating its one frame
// unscaled, row by row from the top-left corner; the last column and row are
// cut and show the leading part of the frame. Texture coordinates are pulled
// 0.8 texel inwards so neighbouring atlas pieces never bleed in.
//
//   auto* strip = new TiledSprite(0, handle, 500, 64, {&kStripRect, 0, 0, 0});
//   parent->AddChild(strip);  // built with the tree
#include <cstdint>

#include "game/ui/spritebatch.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

// The tile grid over width x height of the owner's first frame. T is the node
// class (a SpriteSheetHolder<T>).
template <class T>
class TiledBatch : public SpriteBatchBase<T> {
 public:
  TiledBatch(T* owner, float width, float height) : SpriteBatchBase<T>(owner), width_(width), height_(height) {}
  void BuildGeometry() override;
  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }

 protected:
  float width_;
  float height_;
};

class TiledSprite : public UIObject,
                    public SpriteSheetHolder<TiledSprite>,
                    public TiledBatch<TiledSprite>,
                    public Tweener<TiledSprite> {
 public:
  // Takes over the caller's texture handle; without a frame the creator
  // appends one before Build.
  TiledSprite(int32_t id, UITextureHandle& texture, float width, float height);
  TiledSprite(int32_t id, UITextureHandle& texture, float width, float height, const SpriteFrameDef& frame);
  ~TiledSprite() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<TiledSprite>::Update(frameTime); }
  void Draw() override { SpriteBatchBase<TiledSprite>::Draw(); }

 private:
  TextureEntry* texture_ = nullptr;
};

// Logs, once per node build, why no tiles were made.
void LogTiledSpriteRefused(const char* reason);

}  // namespace Orrin::UI

#include "game/ui/tilegrid.h"

namespace Orrin::UI {

template <class T>
void TiledBatch<T>::BuildGeometry() {
  this->BeginBuild();
  const float w = width_;
  const float h = height_;
  this->owner_->LocalRect() = UIRect{0.0f, 0.0f, w, h};
  this->geometryChanged_ = true;
  const auto& frames = static_cast<SpriteSheetHolder<T>&>(*this->owner_).frames_;
  if (frames.empty()) {
    LogTiledSpriteRefused("no frame");
    this->vertices_.clear();
    this->indices_.clear();
    return;
  }
  const SpriteFrame& f = frames.front();
  const float fw = f.right - f.left;
  const float fh = f.bottom - f.top;
  if (!(fw > 0.0f) || !(fh > 0.0f)) {
    // Tiles of no size would never fill the area.
    LogTiledSpriteRefused("a frame of no width or height");
    this->vertices_.clear();
    this->indices_.clear();
    return;
  }
  const size_t quads = TileQuadCount(w, h, fw, fh);
  this->vertices_.assign(quads * 4, Graphics::Vertex48{});
  TileGridInput in{};
  in.width = w;
  in.height = h;
  in.uL = f.left * this->invTexWidth_;
  in.uR = f.right * this->invTexWidth_;
  in.vT = f.top * this->invTexHeight_;
  in.vB = f.bottom * this->invTexHeight_;
  if (vx::Texture* texture = ResolveMaterialTexture(*this->owner_)) {
    constexpr float kInset = 0.8f;
    const float tw = static_cast<float>(texture->getWidth());
    const float th = static_cast<float>(texture->getHeight());
    if (tw > 0.0f) {
      in.uL += kInset / tw;
      in.uR -= kInset / tw;
    }
    if (th > 0.0f) {
      in.vT += kInset / th;
      in.vB -= kInset / th;
    }
  }
  in.tileW = fw;
  in.tileH = fh;
  if (fw > w) {
    in.tileW = w;
    in.uR = in.uL + (in.uR - in.uL) * (w / fw);
  }
  if (fh > h) {
    in.tileH = h;
    in.vB = in.vT + (in.vB - in.vT) * (h / fh);
  }
  in.sourceW = in.tileW;
  in.sourceH = in.tileH;
  const size_t written = quads > 0 ? BuildTileGrid(in, quads, this->vertices_) : 0;
  this->vertices_.resize(written * 4);
  FillQuadIndices(this->indices_, written);
}

}  // namespace Orrin::UI
