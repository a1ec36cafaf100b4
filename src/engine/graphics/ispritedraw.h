#pragma once
// The drawing interface every draw callback of the game receives. Implemented
// by QzSpriteDraw (spritedraw.h), which says how each call draws.
#include <cstdint>

#include "engine/graphics/vertex48.h"
#include "engine/system/refcountobject.h"
#include "engine/system/result.h"
#include "vx/rendering/color.h"

namespace vx {
class Texture;
}

namespace Orrin::Graphics {

class IOrrinSpriteDraw : public System::IOrrinRefCountObject {
 public:
  virtual QzResult begin() = 0;
  virtual QzResult end() = 0;
  virtual QzResult resetState() = 0;
  virtual QzResult setBlendKind(int kind) = 0;
  virtual int getBlendKind() = 0;
  virtual QzResult setDrawOption(int option) = 0;
  virtual int getDrawOption() = 0;
  virtual QzResult setColor(float r, float g, float b, float a) = 0;
  virtual vx::Color getColor() = 0;
  virtual QzResult enableGrayscale() = 0;
  virtual QzResult disableGrayscale() = 0;
  virtual QzResult fillRect(const vx::Color& color, const Rect* rect) = 0;
  virtual QzResult fillRectGradient(const Rect* rect, const vx::Color& topLeft, const vx::Color& topRight,
                                    const vx::Color& bottomRight, const vx::Color& bottomLeft) = 0;
  virtual QzResult drawIndexed(vx::Texture* texture, const Vertex48* vertices, uint16_t vertexCount,
                               const uint16_t* indices, int triangleCount) = 0;
  virtual QzResult draw(vx::Texture* texture, const Rect* destination, const Rect* source) = 0;
  virtual QzResult drawRotated(vx::Texture* texture, const Rect* destination, const Rect* source, float angle) = 0;
  virtual QzResult drawSprite(vx::Texture* texture, float x, float y, float sourceLeft, float sourceTop,
                              float sourceRight, float sourceBottom, float pivotX, float pivotY, float scaleX,
                              float scaleY, float angle) = 0;
  virtual QzResult drawSpriteUV(vx::Texture* texture, float x, float y, float leftU, float topV, float rightU,
                                float bottomV, float width, float height, float pivotX, float pivotY, float scaleX,
                                float scaleY, float angle) = 0;
  virtual QzResult drawFlipped(vx::Texture* texture, const Rect* destination, const Rect* source,
                               bool flipHorizontally, bool flipVertically, bool transpose) = 0;
  virtual QzResult buildQuad(Vertex48 vertices[4], uint16_t indices[6], uint16_t baseIndex, vx::Texture* texture,
                             const Rect* destination, const Rect* source) = 0;
  // Later draws touch only the pixels this canvas rectangle covers (null:
  // everywhere again). For a caller that knows its draws leave the rest
  // unchanged: a drawer may touch more, never less.
  virtual QzResult setClip(const Rect* canvas) = 0;
};

}  // namespace Orrin::Graphics
