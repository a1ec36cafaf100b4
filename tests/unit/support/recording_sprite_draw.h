/*
 * Keeps a small drawing state (blend kind, draw option, colour, clip, grey mode) that the setters
 * change and a private helper copies into a new record for each recorded draw or fill. Records
 * pile up in public vectors that a test reads directly, and nothing here empties them, not even a
 * state reset. Textured draws, indexed draws and fills go to separate vectors, so the order
 * between two of these groups is not kept. Every operation that returns a result reports success.
 */
#pragma once
// A sprite drawer that draws nothing and records every textured draw with
// the state it was made in (colour, blend kind, mode value), for tests of
// code that draws through IOrrinSpriteDraw.
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/ispritedraw.h"

namespace orrin::test {

class RecordingSpriteDraw final : public Orrin::Graphics::IOrrinSpriteDraw {
 public:
  // One record serves several kinds of draw, so fields that a kind does not take keep their
  // defaults: a plain draw has scale 1 and angle 0, and its x and y stay 0.
  struct Call {
    std::string kind;  // "draw", "drawRotated", "drawSprite", "drawFlipped"
    // Not owned: the record holds only the pointer, so a test can compare it after the texture is
    // gone but must not follow it then.
    vx::Texture* texture = nullptr;
    Orrin::Graphics::Rect destination;
    Orrin::Graphics::Rect source;
    float x = 0, y = 0, pivotX = 0, pivotY = 0, scaleX = 1, scaleY = 1, angle = 0;
    vx::Color color;
    int blendKind = 0;
    int drawOption = 0;
    bool flipHorizontally = false, flipVertically = false, transpose = false;  // drawFlipped
    std::optional<Orrin::Graphics::Rect> clip;  // setClip's rectangle then
    bool grayscale = false;  // drawn in the grey mode
  };

  // Only the texture and the counts are kept; the vertices, the indices and the drawing state of
  // the moment are not.
  struct IndexedCall {
    vx::Texture* texture = nullptr;
    int vertexCount = 0;
    int triangleCount = 0;
  };

  std::vector<Call> calls;
  std::vector<IndexedCall> indexed;  // drawIndexed
  std::vector<Call> fills;  // fillRect: destination and the fill's own colour
  int resets = 0;

  Orrin::QzResult begin() override { return Orrin::ResultOk; }
  Orrin::QzResult end() override { return Orrin::ResultOk; }
  // Restores the same values the members start with, so the two places must change together. The
  // clip and the grey mode stay as they were.
  Orrin::QzResult resetState() override {
    ++resets;
    blendKind_ = 2;
    drawOption_ = 2;
    color_ = {1, 1, 1, 1};
    return Orrin::ResultOk;
  }
  Orrin::QzResult setBlendKind(int kind) override {
    blendKind_ = kind;
    return Orrin::ResultOk;
  }
  int getBlendKind() override { return blendKind_; }
  Orrin::QzResult setDrawOption(int option) override {
    drawOption_ = option;
    return Orrin::ResultOk;
  }
  int getDrawOption() override { return drawOption_; }
  Orrin::QzResult setColor(float r, float g, float b, float a) override {
    color_ = {r, g, b, a};
    return Orrin::ResultOk;
  }
  vx::Color getColor() override { return color_; }
  Orrin::QzResult enableGrayscale() override {
    grayscale_ = true;
    return Orrin::ResultOk;
  }
  Orrin::QzResult disableGrayscale() override {
    grayscale_ = false;
    return Orrin::ResultOk;
  }
  bool isGrayscale() const { return grayscale_; }
  Orrin::QzResult fillRect(const vx::Color& color, const Orrin::Graphics::Rect* rect) override {
    Call c = base("fillRect", nullptr);
    // Replaces the current colour that base() filled in; the blend kind, draw option, clip and
    // grey mode still come from the state.
    c.color = color;
    if (rect) c.destination = *rect;
    fills.push_back(c);
    return Orrin::ResultOk;
  }
  Orrin::QzResult fillRectGradient(const Orrin::Graphics::Rect*, const vx::Color&, const vx::Color&, const vx::Color&,
                                   const vx::Color&) override {
    return Orrin::ResultOk;
  }
  Orrin::QzResult drawIndexed(vx::Texture* texture, const Orrin::Graphics::Vertex48*, uint16_t vertexCount,
                              const uint16_t*, int triangleCount) override {
    indexed.push_back({texture, vertexCount, triangleCount});
    return Orrin::ResultOk;
  }
  Orrin::QzResult draw(vx::Texture* texture, const Orrin::Graphics::Rect* destination,
                       const Orrin::Graphics::Rect* source) override {
    Call c = base("draw", texture);
    // A null rectangle leaves the default-constructed one in the record, so a test cannot tell
    // null from passing such a rectangle.
    if (destination) c.destination = *destination;
    if (source) c.source = *source;
    calls.push_back(c);
    return Orrin::ResultOk;
  }
  Orrin::QzResult drawRotated(vx::Texture* texture, const Orrin::Graphics::Rect* destination,
                              const Orrin::Graphics::Rect* source, float angle) override {
    Call c = base("drawRotated", texture);
    if (destination) c.destination = *destination;
    if (source) c.source = *source;
    c.angle = angle;
    calls.push_back(c);
    return Orrin::ResultOk;
  }
  Orrin::QzResult drawSprite(vx::Texture* texture, float x, float y, float sourceLeft, float sourceTop,
                             float sourceRight, float sourceBottom, float pivotX, float pivotY, float scaleX,
                             float scaleY, float angle) override {
    Call c = base("drawSprite", texture);
    c.x = x, c.y = y;
    // The four source edges go in as left, top, right, bottom. The destination stays at its
    // default, since the position is held in x and y.
    c.source = {sourceLeft, sourceTop, sourceRight, sourceBottom};
    c.pivotX = pivotX, c.pivotY = pivotY, c.scaleX = scaleX, c.scaleY = scaleY, c.angle = angle;
    calls.push_back(c);
    return Orrin::ResultOk;
  }
  Orrin::QzResult drawSpriteUV(vx::Texture*, float, float, float, float, float, float, float, float, float, float,
                               float, float, float) override {
    return Orrin::ResultOk;
  }
  Orrin::QzResult drawFlipped(vx::Texture* texture, const Orrin::Graphics::Rect* destination,
                              const Orrin::Graphics::Rect* source, bool flipHorizontally, bool flipVertically,
                              bool transpose) override {
    Call c = base("drawFlipped", texture);
    if (destination) c.destination = *destination;
    if (source) c.source = *source;
    c.flipHorizontally = flipHorizontally, c.flipVertically = flipVertically, c.transpose = transpose;
    calls.push_back(c);
    return Orrin::ResultOk;
  }
  Orrin::QzResult buildQuad(Orrin::Graphics::Vertex48*, uint16_t*, uint16_t, vx::Texture*,
                            const Orrin::Graphics::Rect*, const Orrin::Graphics::Rect*) override {
    return Orrin::ResultOk;
  }
  Orrin::QzResult setClip(const Orrin::Graphics::Rect* canvas) override {
    // Clearing first makes a null canvas mean no clip. Otherwise the rectangle is copied, so the
    // caller's may change afterwards.
    clip_.reset();
    if (canvas) clip_ = *canvas;
    return Orrin::ResultOk;
  }
  const std::optional<Orrin::Graphics::Rect>& clip() const { return clip_; }

 private:
  // Copies the state by value, so later setters do not alter earlier records: after setColor(1, 0,
  // 0, 1), a draw and setColor(0, 1, 0, 1), the recorded colour is still 1, 0, 0, 1.
  Call base(const char* kind, vx::Texture* texture) const {
    Call c;
    c.kind = kind;
    c.texture = texture;
    c.color = color_;
    c.blendKind = blendKind_;
    c.drawOption = drawOption_;
    c.grayscale = grayscale_;
    c.clip = clip_;
    return c;
  }

  int blendKind_ = 2;
  int drawOption_ = 2;
  vx::Color color_{1, 1, 1, 1};
  std::optional<Orrin::Graphics::Rect> clip_;
  bool grayscale_ = false;
};

}  // namespace orrin::test
