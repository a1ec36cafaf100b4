/*
 * Lays out a scroll bar's thumb inside its track and draws an area filled with a scrolling tiled
 * texture. The bar's setters raise layoutChanged_ and the next Update does a single Relayout for
 * all of them. The tiled sprite works in two stages: BuildGeometry cuts the tiles and keeps their
 * unscrolled UVs, then Draw shifts the UVs, tints a copy and submits it. geometryChanged_ links
 * the stages by telling Draw that the tinted copy is stale.
 */
#include "game/ui/scrollbar.h"

#include <algorithm>

#include "game/ui/spritebatch.h"
#include "game/ui/tilegrid.h"

namespace Orrin::UI {

namespace {
constexpr int kBlendAlpha = 2;
constexpr int32_t kAnchorLeftMiddle = UIObject::AnchorLeftMiddle;  // 13
constexpr int32_t kAnchorCentreTop = UIObject::AnchorCentreTop;    // 7

int ToByte(float v) { return static_cast<int>(v * 255.0f); }
}  // namespace

void UIScrollBar::Update(float /*frameTime*/) {
  if (layoutChanged_) Relayout();
}

void UIScrollBar::SetTrack(SlicedSprite* track) {
  if (track_ != nullptr || track == nullptr) return;
  track_ = track;
  AddChild(track);
  layoutChanged_ = true;
}

void UIScrollBar::SetThumb(SlicedSprite* thumb) {
  if (thumb_ != nullptr || thumb == nullptr) return;
  thumb_ = thumb;
  AddChild(thumb);
  layoutChanged_ = true;
}

void UIScrollBar::SetOrientation(int32_t orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  layoutChanged_ = true;
  if (track_ == nullptr) return;
  const float w = track_->GetWidth();
  const float h = track_->GetHeight();
  const bool horizontal = orientation_ == Horizontal;
  // Swaps the sides only when the track lies across the new direction: 200 by 12 turned vertical
  // becomes 12 by 200, while a square or already upright track keeps its size.
  if ((!horizontal && w > h) || (horizontal && h > w)) track_->SetSize(h, w);
}

float UIScrollBar::SetScrollPosition(float position) {
  const float previous = position_;
  // Clamped before the comparison, so pushing past an end (1.2 while already at 1.0) asks for no
  // new layout.
  position = std::clamp(position, 0.0f, 1.0f);
  if (position != position_) {
    position_ = position;
    layoutChanged_ = true;
  }
  return previous;
}

float UIScrollBar::SetThumbRatio(float ratio) {
  const float previous = thumbRatio_;
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  if (ratio != thumbRatio_) {
    thumbRatio_ = ratio;
    layoutChanged_ = true;
  }
  return previous;
}

void UIScrollBar::Relayout() {
  // Returns with layoutChanged_ still set, so Update tries again until both sprites are there.
  if (track_ == nullptr || thumb_ == nullptr) return;
  layoutChanged_ = false;
  const SliceBox& tb = track_->GetBorders();
  const SliceBox& hb = thumb_->GetBorders();
  const float innerW = std::max(0.0f, track_->GetWidth() - tb.left - tb.right);
  const float innerH = std::max(0.0f, track_->GetHeight() - tb.top - tb.bottom);
  if (orientation_ == Horizontal) {
    track_->SetAnchor(kAnchorLeftMiddle);
    thumb_->SetAnchor(kAnchorLeftMiddle);
    track_->SetPosition(0.0f, 0.0f);
    // The thumb's borders come on top of this length, and tb.left - hb.left lets them overlap the
    // track's border. With innerW 200, ratio 0.25, position 0.5 and borders of 6 (track) and 4
    // (thumb), the length is 50, x is 150 * 0.5 + 2 = 77 and the width is 58.
    const float length = thumbRatio_ * innerW;
    thumb_->SetPosition((innerW - length) * position_ + (tb.left - hb.left), 0.0f);
    thumb_->SetSize(length + hb.left + hb.right, innerH + hb.top + hb.bottom);
  } else {
    track_->SetAnchor(kAnchorCentreTop);
    thumb_->SetAnchor(kAnchorCentreTop);
    track_->SetPosition(0.0f, 0.0f);
    const float length = thumbRatio_ * innerH;
    thumb_->SetPosition(0.0f, (innerH - length) * position_ + (tb.top - hb.top));
    thumb_->SetSize(innerW + hb.left + hb.right, length + hb.top + hb.bottom);
  }
}

UIScrollableTiledSprite::UIScrollableTiledSprite(int32_t id, UITextureHandle& texture, float width, float height,
                                                 const SliceBox& source)
    : UIObject(id, true),
      Tweener<UIScrollableTiledSprite>(this),
      texture_(texture.entry),
      width_(width),
      height_(height),
      source_(source) {
  // The entry now belongs to this node, whose destructor releases it; clearing the caller's handle
  // keeps it from being released twice.
  texture.entry = nullptr;
}

UIScrollableTiledSprite::~UIScrollableTiledSprite() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void UIScrollableTiledSprite::Build() {
  UIObject::SetTexture(texture_);
  BuildGeometry();
}

void UIScrollableTiledSprite::BuildGeometry() {
  renderer_ = UIServices::getInstance().renderer;
  invTexWidth_ = 0.0f;
  invTexHeight_ = 0.0f;
  if (vx::Texture* texture = ResolveMaterialTexture(*this)) {
    if (texture->getWidth() > 0) invTexWidth_ = 1.0f / static_cast<float>(texture->getWidth());
    if (texture->getHeight() > 0) invTexHeight_ = 1.0f / static_cast<float>(texture->getHeight());
  }
  tileWidth_ = (source_.right - source_.left) / 2.0f;
  tileHeight_ = (source_.bottom - source_.top) / 2.0f;
  const size_t quads = TileQuadCount(width_, height_, tileWidth_, tileHeight_);
  vertices_.assign(quads * 4, Graphics::Vertex48{});
  TileGridInput in{};
  in.width = width_;
  in.height = height_;
  in.uL = source_.left * invTexWidth_;
  in.uR = (source_.left + tileWidth_) * invTexWidth_;
  in.vT = source_.top * invTexHeight_;
  in.vB = (source_.top + tileHeight_) * invTexHeight_;
  in.tileW = tileWidth_;
  in.tileH = tileHeight_;
  // A tile larger than the area is cut together with its UVs, so the picture is cropped, not
  // squeezed: a tile of 32 on a width of 24 keeps 24/32 of the U span. tileWidth_ itself stays 32,
  // as Draw measures the scroll offset in whole tiles.
  if (tileWidth_ > width_) {
    in.tileW = width_;
    in.uR = in.uL + (in.uR - in.uL) * width_ / tileWidth_;
  }
  if (tileHeight_ > height_) {
    in.tileH = height_;
    in.vB = in.vT + (in.vB - in.vT) * height_ / tileHeight_;
  }
  in.sourceW = in.tileW;
  in.sourceH = in.tileH;
  const size_t written = quads > 0 ? BuildTileGrid(in, quads, vertices_) : 0;
  // Trimmed to the quads really written, which keeps vertices, base UVs and indices in step.
  vertices_.resize(written * 4);
  baseUv_.resize(vertices_.size());
  // Draw adds the offset to these, not to UVs already shifted, so an offset is a position and does
  // not add up from frame to frame.
  for (size_t i = 0; i < vertices_.size(); ++i) baseUv_[i] = {vertices_[i].texcoord[0], vertices_[i].texcoord[1]};
  FillQuadIndices(indices_, written);
  LocalRect() = UIRect{0.0f, 0.0f, width_, height_};
  geometryChanged_ = true;
}

void UIScrollableTiledSprite::Draw() {
  if (renderer_ == nullptr) return;
  renderer_->setBlendMode(kBlendAlpha);
  renderer_->setShaderByIndex(0);
  renderer_->setFirstTransform(UIWorldMatrix(*this));
  renderer_->setTexture(0, ResolveMaterialTexture(*this));
  const float du = GetTextureOffsetU();
  const float dv = GetTextureOffsetV();
  if (du != 0.0f || dv != 0.0f) {
    // The offset counts tiles; it is consumed once applied.
    const float su = du * tileWidth_ * invTexWidth_;
    const float sv = dv * tileHeight_ * invTexHeight_;
    for (size_t i = 0; i < vertices_.size(); ++i) {
      vertices_[i].texcoord[0] = baseUv_[i].first + su;
      vertices_[i].texcoord[1] = baseUv_[i].second + sv;
    }
    SetTextureOffset(0.0f, 0.0f);
    geometryChanged_ = true;
  }
  const float c[4] = {GetColorR(), GetColorG(), GetColorB(), GetEffectiveAlpha()};
  bool recolour = geometryChanged_;
  // Compared with the colour last applied, not the last frame's, so a slow fade still triggers
  // once its small steps add up to a byte step.
  for (int i = 0; i < 4; ++i) recolour = recolour || ToByte(c[i]) != ToByte(lastColor_[i]);
  if (recolour) {
    // Starts again from the untinted vertices; multiplying the old copy once more would compound
    // the tint.
    coloredVertices_ = vertices_;
    for (Graphics::Vertex48& v : coloredVertices_) {
      for (int i = 0; i < 4; ++i) v.color[i] *= c[i];
    }
    geometryChanged_ = false;
    for (int i = 0; i < 4; ++i) lastColor_[i] = c[i];
  }
  const int count = static_cast<int>(coloredVertices_.size());
  // Four vertices make a quad of two triangles, so 12 vertices give 6.
  if (count > 0) renderer_->drawIndexed(coloredVertices_.data(), count, indices_.data(), count / 2);
  renderer_->setBlendMode(kBlendAlpha);
  renderer_->setShader(nullptr);
  renderer_->setFirstTransform(vx::Matrix::identity());
  renderer_->setShaderByIndex(0);
}

}  // namespace Orrin::UI
