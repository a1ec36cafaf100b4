#pragma once
// Two nodes that list and menu screens put around their content.
//
// UIScrollBar shows how far a list is scrolled: a track and a thumb, both
// nine-slice sprites, the thumb sized to the visible fraction and placed along
// the track by the scroll position. Owners add the thumb first and the track
// second (the child added later draws first), then set ratio and position:
//
//   auto* bar = new UIScrollBar();
//   bar->SetThumb(new SlicedSprite(...));
//   bar->SetTrack(new SlicedSprite(...));
//   bar->SetThumbRatio(visible / total);
//   bar->SetScrollPosition(top / (total - visible));
//
// UIScrollableTiledSprite covers an area with tiles cut from one texture
// region (each tile shows the region's top-left quarter) and scrolls the
// texture through them without end when its texture offset is animated, in
// tiles, by a repeating TweenUV. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/vertex48.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

class UIScrollBar : public UIObject {
 public:
  enum Orientation : int32_t { Vertical = 0, Horizontal = 1 };

  UIScrollBar() : UIObject(0, true) {}
  ~UIScrollBar() override = default;

  void Build() override {}
  void Update(float frameTime) override;

  // Only the first call takes effect: the sprite becomes a child.
  void SetTrack(SlicedSprite* track);
  void SetThumb(SlicedSprite* thumb);
  // Turns the track to lie along the new orientation when it does not.
  void SetOrientation(int32_t orientation);
  // Clamped to 0..1; return the previous value.
  float SetScrollPosition(float position);
  float SetThumbRatio(float ratio);
  // Places and sizes the thumb; nothing while the track or thumb is missing.
  void Relayout();

  SlicedSprite* GetTrack() const { return track_; }
  SlicedSprite* GetThumb() const { return thumb_; }
  int32_t GetOrientation() const { return orientation_; }
  float GetScrollPosition() const { return position_; }
  float GetThumbRatio() const { return thumbRatio_; }
  bool IsLayoutChanged() const { return layoutChanged_; }

 private:
  SlicedSprite* track_ = nullptr;
  SlicedSprite* thumb_ = nullptr;
  int32_t orientation_ = Vertical;
  float position_ = 0.0f;
  float thumbRatio_ = 0.0f;
  bool layoutChanged_ = false;
};

class UIScrollableTiledSprite : public UIObject, public Tweener<UIScrollableTiledSprite> {
 public:
  // Takes over the caller's texture handle; source is in texels.
  UIScrollableTiledSprite(int32_t id, UITextureHandle& texture, float width, float height, const SliceBox& source);
  ~UIScrollableTiledSprite() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<UIScrollableTiledSprite>::Update(frameTime); }
  void Draw() override;
  void BuildGeometry();

  float GetTileWidth() const { return tileWidth_; }
  float GetTileHeight() const { return tileHeight_; }
  const std::vector<Graphics::Vertex48>& Vertices() const { return vertices_; }
  const std::vector<uint16_t>& Indices() const { return indices_; }

 private:
  Graphics::IOrrinRenderer* renderer_ = nullptr;
  TextureEntry* texture_ = nullptr;
  float invTexWidth_ = 0.0f;
  float invTexHeight_ = 0.0f;
  float width_;
  float height_;
  float tileWidth_ = 0.0f;
  float tileHeight_ = 0.0f;
  SliceBox source_;
  std::vector<Graphics::Vertex48> vertices_;
  std::vector<std::pair<float, float>> baseUv_;
  std::vector<uint16_t> indices_;
  bool geometryChanged_ = true;
  std::vector<Graphics::Vertex48> coloredVertices_;
  float lastColor_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Orrin::UI
