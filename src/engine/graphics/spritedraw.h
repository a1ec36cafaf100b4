#pragma once
// The sprite drawer: rectangles, textured quads, rotated and scaled sprites
// and pre-built geometry as draws on the renderer. The renderer owns the one
// sprite drawer (QzRenderer::getSpriteDraw); the frame's drawing runs
// between begin and end.
//
//   sprites->setBlendKind(3);                       // additive, from the next draw
//   sprites->setColor(1, 1, 1, 0.5f);               // multiplies every vertex built
//   sprites->drawSprite(texture, x, y, 0, 0, 32, 32, 16, 16, 1, 1, angle);
//   sprites->fillRect({0, 0, 0, 0.5f}, nullptr);    // colour only, blend mode as it is
//
// Quads are built top-left, bottom-left, top-right, bottom-right with z 0
// and w 1. Blend kinds: 1 and 2 alpha, 3 additive, 4 alpha (renderer mode 4);
// other kinds leave the renderer's blend mode and shader as they are.
// Textured draws select the basic shader (or the grayscale one while
// grayscale is on) when their blend kind differs from the one applied; a
// fill draws with the fill shader and forces the next textured draw to apply
// its state again. Textured calls without a texture draw nothing and fail.
#include <optional>

#include "engine/graphics/ispritedraw.h"
#include "vx/graphics/graphicscontext.h"

namespace Orrin::Graphics {

class QzRenderer;

class QzSpriteDraw final : public IOrrinSpriteDraw {
 public:
  // The built-in shader fills draw with (colour only, no texture).
  static constexpr int FillShader = 1;
  // Blend kinds of setBlendKind.
  enum BlendKind : int { KindNotApplied = 0, KindAlpha = 1, KindAlphaDefault = 2, KindAdditive = 3, KindAlphaAlt = 4 };

  // Keeps a plain pointer to the renderer that owns it.
  explicit QzSpriteDraw(QzRenderer* renderer) : renderer_(renderer) {}

  // 0x80000008 when already begun.
  QzResult begin() override;
  QzResult end() override;
  // Blend kind 2, draw option 2, applied at once; colour white.
  QzResult resetState() override;
  QzResult setBlendKind(int kind) override;
  int getBlendKind() override { return blendKind_; }
  // Recorded only.
  QzResult setDrawOption(int option) override;
  int getDrawOption() override { return drawOption_; }
  QzResult setColor(float r, float g, float b, float a) override;
  vx::Color getColor() override { return color_; }
  QzResult enableGrayscale() override;
  QzResult disableGrayscale() override;
  // Null rectangle: (0, 0)-(2000, 2000).
  QzResult fillRect(const vx::Color& color, const Rect* rect) override;
  QzResult fillRectGradient(const Rect* rect, const vx::Color& topLeft, const vx::Color& topRight,
                            const vx::Color& bottomRight, const vx::Color& bottomLeft) override;
  // The caller's vertices as they are, the texture in slot 0.
  QzResult drawIndexed(vx::Texture* texture, const Vertex48* vertices, uint16_t vertexCount, const uint16_t* indices,
                       int triangleCount) override;
  // Null destination: the texture's size at (0, 0); null source: the whole texture.
  QzResult draw(vx::Texture* texture, const Rect* destination, const Rect* source) override;
  // Turned about the destination's centre (radians).
  QzResult drawRotated(vx::Texture* texture, const Rect* destination, const Rect* source, float angle) override;
  // The source rectangle (texels) scaled and turned about the pivot, which
  // lands on the centre of pixel (x, y). A source given right to left or
  // bottom to top mirrors the picture.
  QzResult drawSprite(vx::Texture* texture, float x, float y, float sourceLeft, float sourceTop, float sourceRight,
                      float sourceBottom, float pivotX, float pivotY, float scaleX, float scaleY,
                      float angle) override;
  // As drawSprite with normalised texture coordinates and the size given.
  QzResult drawSpriteUV(vx::Texture* texture, float x, float y, float leftU, float topV, float rightU, float bottomV,
                        float width, float height, float pivotX, float pivotY, float scaleX, float scaleY,
                        float angle) override;
  // The corners' texture coordinates transposed first, then mirrored.
  QzResult drawFlipped(vx::Texture* texture, const Rect* destination, const Rect* source, bool flipHorizontally,
                       bool flipVertically, bool transpose) override;
  // The quad of draw into the caller's arrays, indices base + (0, 3, 2, 0, 1, 3); draws nothing.
  QzResult buildQuad(Vertex48 vertices[4], uint16_t indices[6], uint16_t baseIndex, vx::Texture* texture,
                     const Rect* destination, const Rect* source) override;
  // The renderer's scissor narrowed to the target pixels the rectangle
  // covers under the current transforms, projection and viewport, a pixel
  // to spare on each side; null gives back the scissor it narrowed. The
  // geometry of each draw stays as it is, so what is drawn inside is the
  // same to the bit. Nothing while few views are left: a clip costs two.
  QzResult setClip(const Rect* canvas) override;

  bool isBegun() const { return begun_; }
  bool isGrayscale() const { return grayscale_; }
  int getAppliedBlendKind() const { return appliedKind_; }

 private:
  void applyState();
  void markNotApplied();
  // The draw's quad: positions and texture coordinates per corner.
  void buildTexturedQuad(Vertex48 out[4], vx::Texture& texture, const Rect* destination, const Rect* source) const;
  QzResult drawTextured(vx::Texture& texture, const Vertex48 quad[4]);
  QzResult fillQuad(const Rect* rect, const vx::Color corners[4]);

  QzRenderer* renderer_;
  bool begun_ = false;
  bool grayscale_ = false;
  int blendKind_ = KindAlphaDefault;
  int appliedKind_ = KindNotApplied;
  int drawOption_ = 2;
  int appliedOption_ = 0;
  vx::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  // The scissor before setClip narrowed it.
  std::optional<vx::ViewRect> unclipped_;
};

}  // namespace Orrin::Graphics
