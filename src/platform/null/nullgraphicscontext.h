#pragma once
// A graphics context without a GPU: it keeps what is bound, records every
// call and takes a snapshot of the bindings at every draw. For unit tests of
// code that draws (the renderer) and for headless runs. Each log keeps the
// most recent entries only (LogLimit at most), so a long run stays bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vx/graphics/graphicscontext.h"

namespace vx::null {

class NullGraphicsDevice;

struct NullContextCall {
  std::string name;
  const void* object = nullptr;
  int64_t a = 0;
  int64_t b = 0;
  int64_t c = 0;
};

// The bindings a draw used.
struct NullDrawRecord {
  std::string kind;  // "draw", "drawIndexed", ...
  uint32_t count = 0;
  VertexBuffer* vertexBuffer = nullptr;
  IndexBuffer* indexBuffer = nullptr;
  int topology = 0;
  ShaderProgram* vertexShader = nullptr;
  ShaderProgram* pixelShader = nullptr;
  ConstantBuffer* vertexConstants = nullptr;
  ConstantBuffer* pixelConstants = nullptr;
  Texture* pixelTextures[GraphicsContext::MaxTextureSlots] = {};
  SamplerState pixelSamplers[GraphicsContext::MaxTextureSlots];
  RasterizerState rasterizer;
  DepthStencilState depthStencil;
  BlendDescription blend;
  int targetCount = 0;
  RenderTarget* target0 = nullptr;
  DepthBuffer* depthBuffer = nullptr;
  ViewRect viewport;
  ViewRect scissor;
};

class NullGraphicsContext final : public GraphicsContext {
 public:
  NullGraphicsContext() = default;

  int initialize() override { return 0; }
  void finalize() override { record("finalize"); }
  void clearState() override;
  void beginFrame() override { record("beginFrame"); }
  void endFrame() override { ++frameCount_; }
  void present(SwapChain* swapChain, int syncMode) override;
  void endUnshownFrame() override { record("endUnshownFrame"); }
  uint64_t getFrameCount() const override { return frameCount_; }
  void frameHook(uint64_t) override {}
  void callFrameHook() override { frameHook(frameCount_); }

  void setVertexStream(int stream, VertexBuffer* buffer) override;
  void setIndexBuffer(IndexBuffer* buffer) override;
  void setPrimitiveTopology(int topology) override;
  void setVertexShader(ShaderProgram* shader) override;
  void setVertexConstantBuffer(int slot, ConstantBuffer* buffer) override;
  void setVertexTexture(int slot, Texture* texture) override;
  void setVertexSampler(int slot, SamplerState sampler) override;
  void setRasterizerState(RasterizerState state) override;
  void setViewport(const ViewRect& viewport) override;
  void setScissor(const ViewRect& scissor) override;
  void setPixelShader(ShaderProgram* shader) override;
  void setPixelConstantBuffer(int slot, ConstantBuffer* buffer) override;
  void setPixelTexture(int slot, Texture* texture) override;
  void setPixelSampler(int slot, SamplerState sampler) override;
  void setRenderTargets(int count, RenderTarget* const* targets, DepthBuffer* depthBuffer) override;
  void setBlendState(const BlendDescription& description) override;
  void setDepthStencilState(DepthStencilState state) override;

  void draw(uint32_t vertexCount, uint32_t startVertex) override;
  void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) override;
  void drawInstanced(uint32_t verticesPerInstance, uint32_t instanceCount, uint32_t startVertex,
                     uint32_t startInstance) override;
  void drawIndexedInstanced(uint32_t indicesPerInstance, uint32_t instanceCount, uint32_t startIndex,
                            int32_t baseVertex, uint32_t startInstance) override;

  // Entries kept per log; past it the older half is dropped.
  static constexpr size_t LogLimit = 16384;

  const std::vector<NullContextCall>& getCalls() const { return calls_; }
  const std::vector<NullDrawRecord>& getDraws() const { return draws_; }
  // How many calls of that name were recorded.
  size_t countCalls(const std::string& name) const;
  void clearLog();

 private:
  void record(const char* name, const void* object = nullptr, int64_t a = 0, int64_t b = 0, int64_t c = 0);
  void recordDraw(const char* kind, uint32_t count);

  uint64_t frameCount_ = 0;
  NullDrawRecord bound_;
  std::vector<NullContextCall> calls_;
  std::vector<NullDrawRecord> draws_;
};

// Makes room in a log for one more entry, dropping the older half of a full
// one (LogLimit entries): the logs of the null context and device alike.
template <class T>
void makeLogRoom(std::vector<T>& log) {
  if (log.size() < NullGraphicsContext::LogLimit) return;
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() / 2));
}

}  // namespace vx::null
