#pragma once
// The command context: everything binds pipeline state and issues draws
// through it. Fixed-function state travels as the packed values of states.h.
// A context is used by the one thread that owns it (the main thread).
#include <cstdint>

#include "vx/graphics/states.h"

namespace vx {

class ConstantBuffer;
class DepthBuffer;
class IndexBuffer;
class RenderTarget;
class ShaderProgram;
class SwapChain;
class Texture;
class VertexBuffer;

// A rectangle in pixels: origin top-left, y down.
struct ViewRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const ViewRect&) const = default;
};

class GraphicsContext {
 public:
  static constexpr int MaxRenderTargets = 8;
  static constexpr int MaxTextureSlots = 8;

  GraphicsContext() = default;
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;
  virtual ~GraphicsContext() = default;

  // 0 on success.
  virtual int initialize() = 0;
  // Releases the cached state and the device objects; safe to call twice.
  virtual void finalize() = 0;
  // Unbinds everything and returns the pipeline to its defaults.
  virtual void clearState() = 0;
  virtual void beginFrame() = 0;
  // Counts the frame.
  virtual void endFrame() = 0;
  // Sync mode 1-4 is the swap interval; any other value presents at once.
  virtual void present(SwapChain* swapChain, int syncMode) = 0;
  // The end of a frame that is not shown: what a present does besides
  // showing the frame, with the window keeping the picture it shows.
  virtual void endUnshownFrame() = 0;
  virtual uint64_t getFrameCount() const = 0;
  virtual void frameHook(uint64_t frameCount) = 0;
  virtual void callFrameHook() = 0;

  // Streams 0 (per vertex) and 1 (per instance) are read by draws.
  virtual void setVertexStream(int stream, VertexBuffer* buffer) = 0;
  virtual void setIndexBuffer(IndexBuffer* buffer) = 0;
  virtual void setPrimitiveTopology(int topology) = 0;
  // The shader's vertex declaration becomes the current one; null keeps it.
  virtual void setVertexShader(ShaderProgram* shader) = 0;
  virtual void setVertexConstantBuffer(int slot, ConstantBuffer* buffer) = 0;
  virtual void setVertexTexture(int slot, Texture* texture) = 0;
  virtual void setVertexSampler(int slot, SamplerState sampler) = 0;
  virtual void setRasterizerState(RasterizerState state) = 0;
  // Depth range 0..1.
  virtual void setViewport(const ViewRect& viewport) = 0;
  // Edges truncated toward zero: {x, y, x + width, y + height}.
  virtual void setScissor(const ViewRect& scissor) = 0;
  virtual void setPixelShader(ShaderProgram* shader) = 0;
  virtual void setPixelConstantBuffer(int slot, ConstantBuffer* buffer) = 0;
  virtual void setPixelTexture(int slot, Texture* texture) = 0;
  virtual void setPixelSampler(int slot, SamplerState sampler) = 0;
  // count 0..8 targets (null entries bind nothing), and a depth buffer or null.
  virtual void setRenderTargets(int count, RenderTarget* const* targets, DepthBuffer* depthBuffer) = 0;
  virtual void setBlendState(const BlendDescription& description) = 0;
  virtual void setDepthStencilState(DepthStencilState state) = 0;

  virtual void draw(uint32_t vertexCount, uint32_t startVertex) = 0;
  virtual void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) = 0;
  virtual void drawInstanced(uint32_t verticesPerInstance, uint32_t instanceCount, uint32_t startVertex,
                             uint32_t startInstance) = 0;
  virtual void drawIndexedInstanced(uint32_t indicesPerInstance, uint32_t instanceCount, uint32_t startIndex,
                                    int32_t baseVertex, uint32_t startInstance) = 0;
};

}  // namespace vx
