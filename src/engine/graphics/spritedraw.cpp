/*
 * Turns rectangles and sprites into quads of four vertices in one fixed corner order and submits
 * them to the renderer. The setters mostly just record state; applyState passes blend mode and
 * shader on before a textured draw, and only when the blend kind differs from the one last
 * applied. Whatever else changes the shader, such as a fill or the grayscale switch, must
 * therefore mark the state as not applied. The colour is written into the vertices as a quad is
 * built. Clipping works separately, through the renderer's scissor.
 */
#include "engine/graphics/spritedraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/graphics/renderer.h"
#include "vx/graphics/texture.h"
#include "vx/math/matrix.h"
#include "vx/math/vector4.h"

namespace Orrin::Graphics {

namespace {

// Corner order of every quad.
enum Corner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// Built-in shaders the drawer selects.
constexpr int kBasicShader = 0;
constexpr int kFillShader = QzSpriteDraw::FillShader;
// The grayscale_ps row of kShaderTable.
constexpr int kGrayscaleShader = 5;

// What a null fill rectangle covers: more than the 1280 x 720 canvas.
constexpr Rect kFillEverything{0.0f, 0.0f, 2000.0f, 2000.0f};

// Angles below this draw unrotated.
constexpr float kNoRotation = 0.000001f;

// With z = 0 and w = 1, submitDraw's transform ignores the matrix's third row and adds its fourth,
// translation and depth, in full.
void setVertex(Vertex48& v, float x, float y, const vx::Color& c, float u, float w) {
  v = {{x, y, 0.0f, 1.0f}, {c.r, c.g, c.b, c.a}, {u, w, 0.0f, 0.0f}};
}

void swapTexcoords(Vertex48& a, Vertex48& b) {
  std::swap(a.texcoord[0], b.texcoord[0]);
  std::swap(a.texcoord[1], b.texcoord[1]);
}

float textureWidth(const vx::Texture& t) { return static_cast<float>(t.getWidth()); }
float textureHeight(const vx::Texture& t) { return static_cast<float>(t.getHeight()); }

// The corner offsets (ox, oy), scaled about the pivot and turned by the
// angle, placed with the pivot on the centre of pixel (x, y).
void placeSprite(Vertex48 quad[4], float x, float y, float width, float height, float pivotX, float pivotY,
                 float scaleX, float scaleY, float angle) {
  // A tiny angle keeps the exact identity. Example: x = 100, width 32, pivotX 16, scaleX 2 gives
  // offsets -32 and 32, so the sprite spans 68.5 to 132.5.
  float c = 1.0f;
  float s = 0.0f;
  if (std::fabs(angle) >= kNoRotation) {
    c = std::cos(angle);
    s = std::sin(angle);
  }
  const float left = -pivotX * scaleX;
  const float right = (width - pivotX) * scaleX;
  const float top = -pivotY * scaleY;
  const float bottom = (height - pivotY) * scaleY;
  // The rows must follow Corner, because each position joins the colour and texture coordinates
  // already in that vertex. A negative scale swaps the sides around the pivot and so mirrors the
  // image.
  const float offsets[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
  for (int i = 0; i < 4; ++i) {
    const float ox = offsets[i][0];
    const float oy = offsets[i][1];
    quad[i].position[0] = x + 0.5f + c * ox - s * oy;
    quad[i].position[1] = y + 0.5f + s * ox + c * oy;
  }
}

}  // namespace

QzResult QzSpriteDraw::begin() {
  if (begun_) return ResultFailed;
  begun_ = true;
  resetState();
  // resetState skips the renderer when the default kind is already recorded as applied, but the
  // renderer may have been given other state since. Marking it forces the next applyState to send
  // blend mode and shader.
  markNotApplied();
  appliedOption_ = 0;
  applyState();
  return ResultOk;
}

QzResult QzSpriteDraw::end() {
  begun_ = false;
  return ResultOk;
}

// Leaves the grayscale switch and any clip as they are.
QzResult QzSpriteDraw::resetState() {
  setBlendKind(KindAlphaDefault);
  setDrawOption(2);
  applyState();
  color_ = {1.0f, 1.0f, 1.0f, 1.0f};
  return ResultOk;
}

QzResult QzSpriteDraw::setBlendKind(int kind) {
  blendKind_ = kind;
  return ResultOk;
}

QzResult QzSpriteDraw::setDrawOption(int option) {
  drawOption_ = option;
  return ResultOk;
}

// Affects quads built from now on. Fills and drawIndexed take their colours from the caller
// instead.
QzResult QzSpriteDraw::setColor(float r, float g, float b, float a) {
  color_ = {r, g, b, a};
  return ResultOk;
}

QzResult QzSpriteDraw::enableGrayscale() {
  grayscale_ = true;
  // applyState compares only the blend kind, so without this the shader would not change until the
  // kind did.
  markNotApplied();
  return ResultOk;
}

QzResult QzSpriteDraw::disableGrayscale() {
  grayscale_ = false;
  markNotApplied();
  return ResultOk;
}

void QzSpriteDraw::markNotApplied() { appliedKind_ = KindNotApplied; }

void QzSpriteDraw::applyState() {
  if (blendKind_ != appliedKind_) {
    switch (blendKind_) {
      case KindAlpha:
      case KindAlphaDefault:
        renderer_->setBlendMode(QzRenderer::BlendAlpha);
        break;
      case KindAdditive:
        renderer_->setBlendMode(QzRenderer::BlendAdditive);
        break;
      case KindAlphaAlt:
        renderer_->setBlendMode(QzRenderer::BlendAlphaAlt);
        break;
      // An unknown kind keeps the renderer's blend mode and, unless grayscale is on, its shader,
      // yet is still recorded as applied.
      default:
        break;
    }
    // Grayscale takes precedence over the kind's own shader; the blend mode set above still holds.
    if (grayscale_) {
      renderer_->setShaderByIndex(kGrayscaleShader);
    } else if (blendKind_ >= KindAlpha && blendKind_ <= KindAlphaAlt) {
      renderer_->setShaderByIndex(kBasicShader);
    }
    appliedKind_ = blendKind_;
  }
  if (drawOption_ != appliedOption_) appliedOption_ = drawOption_;
}

// Does not call applyState, so a fill blends with the mode the renderer already has; a kind set
// since the last textured draw has not reached it yet.
QzResult QzSpriteDraw::fillQuad(const Rect* rect, const vx::Color corners[4]) {
  const Rect& r = rect ? *rect : kFillEverything;
  Vertex48 quad[4];
  setVertex(quad[TopLeft], r.left, r.top, corners[TopLeft], 0.0f, 0.0f);
  setVertex(quad[BottomLeft], r.left, r.bottom, corners[BottomLeft], 0.0f, 0.0f);
  setVertex(quad[TopRight], r.right, r.top, corners[TopRight], 0.0f, 0.0f);
  setVertex(quad[BottomRight], r.right, r.bottom, corners[BottomRight], 0.0f, 0.0f);
  // The fill shader replaces the one applyState chose; without the mark, the next textured draw of
  // the same kind would still use it.
  markNotApplied();
  renderer_->setShaderByIndex(kFillShader);
  return renderer_->drawQuad(quad);
}

QzResult QzSpriteDraw::fillRect(const vx::Color& color, const Rect* rect) {
  const vx::Color corners[4] = {color, color, color, color};
  return fillQuad(rect, corners);
}

// The colours arrive clockwise from the top left, whereas fillQuad expects Corner order, hence the
// assignment by name.
QzResult QzSpriteDraw::fillRectGradient(const Rect* rect, const vx::Color& topLeft, const vx::Color& topRight,
                                        const vx::Color& bottomRight, const vx::Color& bottomLeft) {
  vx::Color corners[4];
  corners[TopLeft] = topLeft;
  corners[BottomLeft] = bottomLeft;
  corners[TopRight] = topRight;
  corners[BottomRight] = bottomRight;
  return fillQuad(rect, corners);
}

QzResult QzSpriteDraw::drawTextured(vx::Texture& texture, const Vertex48 quad[4]) {
  // The renderer copies its current state into the command on submission, so state and texture
  // must be set before the draw.
  applyState();
  renderer_->setTexture(0, &texture);
  return renderer_->drawQuad(quad);
}

// The renderer copies vertices and indices during the call, so the caller may reuse both arrays
// afterwards. Null indices draw nothing and still return ResultOk.
QzResult QzSpriteDraw::drawIndexed(vx::Texture* texture, const Vertex48* vertices, uint16_t vertexCount,
                                   const uint16_t* indices, int triangleCount) {
  if (!texture) return ResultFailed;
  applyState();
  renderer_->setTexture(0, texture);
  return renderer_->drawIndexed(vertices, vertexCount, indices, triangleCount);
}

// The source is in texels: on a 256 x 128 texture, (64, 32) to (128, 64) gives 0.25 to 0.5 both
// ways. A null destination places the quad at the origin in the texture's full size, even when a
// source is given.
void QzSpriteDraw::buildTexturedQuad(Vertex48 out[4], vx::Texture& texture, const Rect* destination,
                                     const Rect* source) const {
  const float W = textureWidth(texture);
  const float H = textureHeight(texture);
  const Rect whole{0.0f, 0.0f, W, H};
  const Rect& d = destination ? *destination : whole;
  const Rect& s = source ? *source : whole;
  setVertex(out[TopLeft], d.left, d.top, color_, s.left / W, s.top / H);
  setVertex(out[BottomLeft], d.left, d.bottom, color_, s.left / W, s.bottom / H);
  setVertex(out[TopRight], d.right, d.top, color_, s.right / W, s.top / H);
  setVertex(out[BottomRight], d.right, d.bottom, color_, s.right / W, s.bottom / H);
}

QzResult QzSpriteDraw::draw(vx::Texture* texture, const Rect* destination, const Rect* source) {
  if (!texture) return ResultFailed;
  Vertex48 quad[4];
  buildTexturedQuad(quad, *texture, destination, source);
  return drawTextured(*texture, quad);
}

QzResult QzSpriteDraw::drawRotated(vx::Texture* texture, const Rect* destination, const Rect* source, float angle) {
  if (!texture) return ResultFailed;
  Vertex48 quad[4];
  buildTexturedQuad(quad, *texture, destination, source);
  // The centre is taken before the loop moves any corner. Example: for (0, 0) to (100, 50) it is
  // (50, 25), and a quarter turn takes the top left corner to (75, -25).
  const float cx = (quad[TopLeft].position[0] + quad[BottomRight].position[0]) * 0.5f;
  const float cy = (quad[TopLeft].position[1] + quad[BottomRight].position[1]) * 0.5f;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (Vertex48& v : quad) {
    const float dx = v.position[0] - cx;
    const float dy = v.position[1] - cy;
    v.position[0] = cx + c * dx - s * dy;
    v.position[1] = cy + s * dx + c * dy;
  }
  return drawTextured(*texture, quad);
}

QzResult QzSpriteDraw::drawSprite(vx::Texture* texture, float x, float y, float sourceLeft, float sourceTop,
                                  float sourceRight, float sourceBottom, float pivotX, float pivotY, float scaleX,
                                  float scaleY, float angle) {
  if (!texture) return ResultFailed;
  const Rect source{sourceLeft, sourceTop, sourceRight, sourceBottom};
  Vertex48 quad[4];
  // Only the colours and texture coordinates of this quad survive; placeSprite overwrites the
  // positions.
  buildTexturedQuad(quad, *texture, nullptr, &source);
  // The size is made positive, so a source with left and right exchanged mirrors the image through
  // its texture coordinates and keeps its place.
  placeSprite(quad, x, y, std::fabs(sourceRight - sourceLeft), std::fabs(sourceBottom - sourceTop), pivotX, pivotY,
              scaleX, scaleY, angle);
  return drawTextured(*texture, quad);
}

QzResult QzSpriteDraw::drawSpriteUV(vx::Texture* texture, float x, float y, float leftU, float topV, float rightU,
                                    float bottomV, float width, float height, float pivotX, float pivotY,
                                    float scaleX, float scaleY, float angle) {
  if (!texture) return ResultFailed;
  Vertex48 quad[4];
  // The zero positions are placeholders for placeSprite. Texture coordinates and size come from
  // the caller; the texture's own size is not read.
  setVertex(quad[TopLeft], 0.0f, 0.0f, color_, leftU, topV);
  setVertex(quad[BottomLeft], 0.0f, 0.0f, color_, leftU, bottomV);
  setVertex(quad[TopRight], 0.0f, 0.0f, color_, rightU, topV);
  setVertex(quad[BottomRight], 0.0f, 0.0f, color_, rightU, bottomV);
  placeSprite(quad, x, y, width, height, pivotX, pivotY, scaleX, scaleY, angle);
  return drawTextured(*texture, quad);
}

QzResult QzSpriteDraw::drawFlipped(vx::Texture* texture, const Rect* destination, const Rect* source,
                                   bool flipHorizontally, bool flipVertically, bool transpose) {
  if (!texture) return ResultFailed;
  Vertex48 quad[4];
  buildTexturedQuad(quad, *texture, destination, source);
  // The transpose must precede the flips: followed by a horizontal flip it turns the image a
  // quarter clockwise, whereas the reverse order would turn it counter-clockwise.
  if (transpose) swapTexcoords(quad[BottomLeft], quad[TopRight]);
  if (flipHorizontally) {
    swapTexcoords(quad[TopLeft], quad[TopRight]);
    swapTexcoords(quad[BottomLeft], quad[BottomRight]);
  }
  if (flipVertically) {
    swapTexcoords(quad[TopLeft], quad[BottomLeft]);
    swapTexcoords(quad[TopRight], quad[BottomRight]);
  }
  return drawTextured(*texture, quad);
}

QzResult QzSpriteDraw::buildQuad(Vertex48 vertices[4], uint16_t indices[6], uint16_t baseIndex, vx::Texture* texture,
                                 const Rect* destination, const Rect* source) {
  if (!texture || !vertices || !indices) return ResultFailed;
  buildTexturedQuad(vertices, *texture, destination, source);
  // Two triangles sharing the diagonal from top left to bottom right. With baseIndex 4 the result
  // is 4, 7, 6, 4, 5, 7; a baseIndex above 65532 would wrap in 16 bits.
  const uint16_t order[6] = {0, 3, 2, 0, 1, 3};
  for (int i = 0; i < 6; ++i) indices[i] = static_cast<uint16_t>(baseIndex + order[i]);
  return ResultOk;
}

QzResult QzSpriteDraw::setClip(const Rect* canvas) {
  if (!canvas) {
    // unclipped_ has a value only while a clip is in force, so clearing twice does nothing.
    if (unclipped_) {
      renderer_->setScissorTest(false);
      renderer_->setScissor(*unclipped_);
    }
    unclipped_.reset();
    return ResultOk;
  }
  // Each change of scissor opens a view; the frame's last views are left to
  // the draws themselves.
  constexpr int kViewsLeftUnclipped = 16;
  // A clip is still set at view 239; from 240 on, the scissor stays as it is.
  if (renderer_->getViewIndex() > 255 - kViewsLeftUnclipped) return ResultOk;
  // A second clip starts again from the scissor saved before the first, so clips replace each
  // other and do not nest.
  const vx::ViewRect scissor = unclipped_ ? *unclipped_ : renderer_->getScissor();
  const vx::Matrix toClip = vx::Matrix::multiply(
      vx::Matrix::multiply(vx::Matrix::multiply(renderer_->getFirstTransform(), renderer_->getSecondTransform()),
                           renderer_->getThirdTransform()),
      renderer_->getProjection());
  const vx::ViewRect viewport = renderer_->getViewport();
  // The first corner replaces all four infinities. All corners are needed because the transforms
  // may turn or mirror the rectangle.
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const float x : {canvas->left, canvas->right}) {
    for (const float y : {canvas->top, canvas->bottom}) {
      const vx::Vector4 p = vx::transform(vx::Vector4(x, y, 0.0f, 1.0f), toClip);
      if (!(p.w > 0.0f)) return ResultOk;  // no plain 2D mapping: draw unclipped
      // Maps -1 to 1 onto the viewport, with y turned over. Example: -0.5 across a 1280 wide
      // viewport at x = 0 gives 320.
      const float px = viewport.x + (p.x / p.w + 1.0f) * 0.5f * viewport.width;
      const float py = viewport.y + (1.0f - p.y / p.w) * 0.5f * viewport.height;
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  }
  // Rounds outwards with a pixel to spare, so 320.4 becomes 319, then stays within the saved
  // scissor.
  left = std::max(std::floor(left) - 1.0f, scissor.x);
  top = std::max(std::floor(top) - 1.0f, scissor.y);
  right = std::min(std::ceil(right) + 1.0f, scissor.x + scissor.width);
  bottom = std::min(std::ceil(bottom) + 1.0f, scissor.y + scissor.height);
  // If every corner came out as NaN, the infinities are still in place and are caught here, before
  // any state changes.
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) {
    return ResultOk;
  }
  unclipped_ = scissor;
  // A rectangle wholly outside the scissor would give a negative size: left 199 and right 100
  // become width 0.
  renderer_->setScissor({left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)});
  renderer_->setScissorTest(true);
  return ResultOk;
}

}  // namespace Orrin::Graphics
