/*
 * Declares the calls through which a frame is drawn. The caller initializes once, then puts each
 * frame's draws between beginFrame and endFrame. The setters leave state behind (target, viewport,
 * scissor, shader, textures, blend mode, three transforms) that drawQuad and drawIndexed pick up,
 * so a setter has to come before the draw it is meant for. Lifetime goes by the reference count of
 * the base class.
 */
#pragma once
// The game's drawing object, as the game holds it. Implemented by QzRenderer
// (renderer.h), which says how drawing works.
#include <cstdint>

#include "engine/graphics/vertex48.h"
#include "engine/system/refcountobject.h"
#include "engine/system/result.h"
#include "vx/graphics/graphicscontext.h"
#include "vx/math/matrix.h"
#include "vx/platform/nativewindowhandle.h"

namespace vx {
class DepthBuffer;
class GraphicsDevice;
class RenderTarget;
class Texture;
}  // namespace vx

namespace Orrin::Graphics {

class IOrrinShader;
class IOrrinSpriteDraw;

class IOrrinRenderer : public System::IOrrinRefCountObject {
 public:
  virtual QzResult initialize() = 0;
  virtual QzResult finalize() = 0;
  virtual vx::GraphicsContext* getGraphicsContext() = 0;
  virtual vx::GraphicsDevice* getGraphicsDevice() = 0;
  virtual IOrrinSpriteDraw* getSpriteDraw() = 0;
  // Colour 0xAARRGGBB.
  virtual QzResult clear(uint32_t color) = 0;
  virtual QzResult beginFrame(vx::RenderTarget* target, vx::DepthBuffer* depthTarget) = 0;
  virtual QzResult endFrame() = 0;
  virtual QzResult present() = 0;
  virtual QzResult setBlendMode(int mode) = 0;
  virtual QzResult setRenderTarget(vx::RenderTarget* target) = 0;
  virtual vx::RenderTarget* getRenderTarget() = 0;
  virtual QzResult setTexture(int slot, vx::Texture* texture) = 0;
  virtual QzResult setShader(IOrrinShader* shader) = 0;
  virtual QzResult setShaderByIndex(int index) = 0;
  virtual IOrrinShader* getShader(int index) = 0;
  virtual IOrrinShader* getCurrentShader() = 0;
  // Computes a rectangle and changes nothing; it takes effect once passed to setViewport or
  // setScissor.
  virtual vx::ViewRect getAspectViewport(float aspect) = 0;
  virtual vx::ViewRect getViewport() = 0;
  virtual QzResult setViewport(const vx::ViewRect& viewport) = 0;
  virtual void resetViewport() = 0;
  virtual vx::ViewRect getScissor() = 0;
  virtual QzResult setScissor(const vx::ViewRect& scissor) = 0;
  virtual QzResult setProjection(const vx::Matrix& projection) = 0;
  virtual QzResult setThirdTransform(const vx::Matrix& transform) = 0;
  virtual QzResult setSecondTransform(const vx::Matrix& transform) = 0;
  virtual QzResult setFirstTransform(const vx::Matrix& transform) = 0;
  virtual QzResult setTransforms(const vx::Matrix& first, const vx::Matrix& second, const vx::Matrix& third) = 0;
  // The five matrix getters return references to the renderer's own members, which follow later
  // changes. Copy the matrix to restore it after a draw.
  virtual const vx::Matrix& getProjection() = 0;
  virtual const vx::Matrix& getThirdTransform() = 0;
  virtual const vx::Matrix& getSecondTransform() = 0;
  virtual const vx::Matrix& getFirstTransform() = 0;
  virtual const vx::Matrix& getCombinedTransform() = 0;
  // Asking uses the value up: the counter moves down, so a call made just to look shifts the depth
  // of what is drawn next.
  virtual uint16_t nextDepth() = 0;
  virtual QzResult skipDepth(uint16_t count) = 0;
  virtual QzResult drawQuad(const Vertex48 vertices[4]) = 0;
  virtual QzResult drawIndexed(const Vertex48* vertices, int vertexCount, const uint16_t* indices,
                               int triangleCount) = 0;
  virtual vx::NativeWindowHandle getWindowHandle() = 0;
  virtual void setCanvasSize(uint16_t width, uint16_t height) = 0;
  virtual uint8_t nextView() = 0;
  virtual uint8_t getViewIndex() = 0;
};

}  // namespace Orrin::Graphics
