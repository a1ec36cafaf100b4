#pragma once
// The frame renderer. During a frame any thread describes draws as command
// records taken from a per-frame buffer and pushes them with a sort key; once
// per frame, on the thread that owns the graphics context, flush sorts the
// keys, walks them in order, binds only the state that changes and draws.
//
// A command names one of 256 views by its layer byte; a view holds the
// camera matrices, the viewport, the scissor rectangle and the targets.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "vx/graphics/graphicscontext.h"
#include "vx/math/matrix.h"
#include "vx/rendering/color.h"
#include "vx/rendering/linearallocator.h"
#include "vx/rendering/rendercommand.h"
#include "vx/rendering/rendercommandqueue.h"

namespace vx {

class ApplicationSettings;
class ConstantBuffer;
class DepthBuffer;
class GraphicsDevice;
class IndexBuffer;
class RenderTarget;
class ShaderProgram;
class VertexBuffer;

struct RenderView {
  Matrix view = Matrix::identity();
  Matrix projection = Matrix::identity();
  ViewRect viewport;
  ViewRect scissor;
  // Not owned.
  RenderTarget* targets[GraphicsContext::MaxRenderTargets] = {};
  DepthBuffer* depthBuffer = nullptr;
};

// The constant block every built-in vertex shader reads at the start of its
// constant buffer: the viewport, its texel size and six matrices, each stored
// transposed so that register i holds column i.
struct alignas(16) ViewConstants {
  float viewRect[4];
  float viewTexel[4];
  Matrix view;
  Matrix invView;
  Matrix proj;
  Matrix invProj;
  Matrix viewProj;
  Matrix invViewProj;
};
static_assert(sizeof(ViewConstants) == 416);

// The six indices of the quad whose corners are base .. base + 3 (top-left,
// top-right, bottom-left, bottom-right): both triangles clockwise on screen,
// as in the renderer's static quad index buffer.
void writeQuadIndices(uint32_t* out, uint32_t base);

struct RenderStatistics {
  uint32_t vertices = 0;
  uint32_t indices = 0;
  uint32_t triangles = 0;
  uint32_t drawCalls = 0;
};

class alignas(64) Renderer {
 public:
  static constexpr int ViewCount = 256;
  static constexpr int FrameSlots = 10;
  static constexpr uint32_t ConstantBufferSize = 65536;

  // The main window's back buffer and depth buffer; false when there is no
  // main window. The back buffer reference is dropped again within the flush.
  using MainWindowLookup =
      std::function<bool(std::shared_ptr<RenderTarget>& backBuffer, DepthBuffer*& depthBuffer)>;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The one renderer: create makes it when there is none.
  static Renderer* createInstance();
  static Renderer* getInstance();
  static void destroyInstance();

  // Uses the graphics system's device and first context unless set here.
  void setGraphicsDevice(GraphicsDevice* device) { device_ = device; }
  void setGraphicsContext(GraphicsContext* context) { context_ = context; }
  void setMainWindowLookup(MainWindowLookup lookup) { mainWindowLookup_ = std::move(lookup); }

  // Sizes from transientCommandBufferSize, dynamicVertexBufferSize and
  // dynamicIndexBufferSize. False when a memory block, the constant buffer or
  // the static quad index buffer is not obtained.
  bool initialize(const ApplicationSettings& settings);
  void finalize();

  int setMatrices(int view, const Matrix& viewMatrix, const Matrix& projection);
  // Stores targets 0..count-1; later entries keep their value.
  void setRenderTargets(int view, int count, RenderTarget* const* targets, DepthBuffer* depthBuffer);
  void setViewport(int view, const ViewRect& rect);
  void setScissor(int view, const ViewRect& rect);
  const Matrix* getViewMatrix(int view) const { return &views_[view & 0xFF].view; }
  const Matrix* getProjectionMatrix(int view) const { return &views_[view & 0xFF].projection; }
  const RenderView& getView(int view) const { return views_[view & 0xFF]; }
  // The largest centred rectangle of the aspect ratio inside the view's first
  // target; {0, 0, 0, 0} without one.
  ViewRect getAspectViewport(int view, float aspect) const;

  // A record with the Generated defaults followed by `payload` bytes
  // (16-byte aligned, see getPayload); null when this frame's buffer is full.
  RenderCommand* allocateCommand(uint32_t payload);
  static void* getPayload(RenderCommand* command);
  // A raw block from the same buffer for the other record kinds; null when full.
  void* allocateBlock(uint32_t bytes);
  // Pushes a Generated command with its state hash.
  bool submitGenerated(uint8_t layer, uint8_t flag, int16_t depth, RenderCommand* command);
  RenderCommandQueue& getQueue() { return queue_; }

  // Mode 0 clears colour and depth, mode 1 depth only; others do nothing.
  void clear(int view, int mode, const Color& color);
  void flush();
  // Forgets what was bound: everything is bound again.
  void resetStateCache();

  const RenderStatistics& getStatistics() const { return stats_; }
  uint64_t getFrameSlot() const { return frameSlot_; }
  // Buffers pooled in a frame slot, and the sum of their capacities
  // (vertex pools in bytes, index pools in indices); diagnostics.
  size_t getPooledVertexBufferCount(int slot) const { return vertexPools_[slot % FrameSlots].size(); }
  size_t getPooledIndexBufferCount(int slot) const { return indexPools_[slot % FrameSlots].size(); }
  uint64_t getPooledVertexCapacity(int slot) const;
  uint64_t getTransientCursor() const { return transientCursor_.load(std::memory_order_relaxed); }

 private:
  struct Shadow {
    intptr_t layer;
    intptr_t topology;
    intptr_t vertexBuffer;
    intptr_t indexBuffer;
    intptr_t vertexShader;
    intptr_t pixelShader;
    intptr_t constantBuffer;
    intptr_t textures[RenderState::TextureSlots];
    intptr_t samplers[RenderState::TextureSlots];
    intptr_t rasterizer;
    intptr_t blendHash;
    intptr_t depthStencil;
  };

  // A pooled dynamic buffer. Its capacity is a power of two (bytes for
  // vertices, indices for indices); it serves any request up to that.
  template <class Buffer>
  struct PoolEntry {
    std::shared_ptr<Buffer> buffer;
    uint64_t capacity = 0;
    uint64_t lastUsedFrame = 0;
    bool used = false;  // taken in the slot's current frame
  };
  template <class Buffer>
  using Pool = std::vector<PoolEntry<Buffer>>;

  struct DynamicBuffers {
    VertexBuffer* vertices;
    IndexBuffer* indices;
  };

  GraphicsDevice* device() const;
  GraphicsContext* context() const;
  void bindMainWindow();
  void advanceBufferPools();
  void trimBufferPools();
  void drawRun(GraphicsContext& context, RenderCommandKind kind, uint32_t first, uint32_t count);
  void drawMeshRun(GraphicsContext& context, uint32_t first, uint32_t count);
  void drawGeneratedRun(GraphicsContext& context, uint32_t first, uint32_t count);
  void drawBatchedRun(GraphicsContext& context, uint32_t first, uint32_t count);
  void drawCallbackRun(GraphicsContext& context, uint32_t first, uint32_t count);
  void rebuildConstants(GraphicsContext& context, ConstantsCallback callback, void* userData);
  bool applyView(GraphicsContext& context, uint8_t layer);
  void applyGeometry(GraphicsContext& context, VertexBuffer* vertices, IndexBuffer* indices, int32_t topology);
  void applyShaders(GraphicsContext& context, ShaderProgram* vertexShader, ShaderProgram* pixelShader);
  void applyTextures(GraphicsContext& context, const RenderState& state);
  void applyFixedState(GraphicsContext& context, const RenderState& state);
  // The scratch areas uploaded into pooled buffers; the index scratch goes
  // to the static quad buffer when it holds the start of the quad list.
  bool acquireDynamicBuffers(GraphicsContext& context, DynamicBuffers& out);
  VertexBuffer* uploadVertices(GraphicsContext& context);
  IndexBuffer* uploadIndices(GraphicsContext& context);
  // Whether `count` indices are the start of the quad list, which the static
  // quad buffer then holds: it starts small and doubles (up to the index
  // scratch's worth of quads) when a longer quad list first comes.
  bool isQuadList(const uint8_t* indices, uint64_t count);
  bool growQuadIndices(uint64_t count);
  // One generated command's slice of the scratch areas.
  struct GeneratedDraw {
    RenderCommand* command;
    uint32_t vertices;
    uint32_t firstIndex;
    uint32_t indexCount;
    int32_t baseVertex;
    bool quads;  // its indices are the start of the static quad list
  };
  enum class GatherEnd { RunDone, Full, Empty };
  // `largest`: the most vertex and index bytes one command of the run gave so far.
  GatherEnd gatherGenerated(uint32_t& next, uint32_t end, size_t (&largest)[2]);
  void drawGathered(GraphicsContext& context, uint8_t layer);
  // Why an upload found no buffer; its draws are left out.
  enum class DropCause : uint8_t { NoDevice, TooLarge, CreateFailed };
  // Null, with the cause, when the request is beyond the largest pooled
  // capacity or a new buffer cannot be made.
  template <class Buffer, class Create>
  Buffer* takePooled(Pool<Buffer>& pool, uint64_t request, uint64_t minimum, Create&& create, DropCause& cause);
  // Logged once per cause and kind of buffer, not every frame.
  void logDropped(DropCause cause, bool vertices, uint64_t bytes);
  // A scratch area's bytes written into a pooled buffer of this frame slot
  // (`unit` bytes per element of its capacity, `create(device, capacity)`
  // makes a new one); null, logged, when none can be had.
  template <class Buffer, class Create>
  Buffer* uploadScratch(GraphicsContext& context, Pool<Buffer>& pool, const LinearAllocator& scratch, uint64_t unit,
                        uint64_t minimum, bool vertices, Create&& create);
  void countDraw(uint32_t vertices, uint32_t indices);

  RenderView views_[ViewCount];
  ViewConstants viewConstants_{};
  Shadow shadow_{};
  RenderCommandQueue queue_;
  uint8_t* transientBase_ = nullptr;
  uint32_t transientCapacity_ = 0;
  // 64 bits, so that failed allocations, which still advance it, can never
  // wrap it round to offsets that are in use.
  std::atomic<uint64_t> transientCursor_{0};
  LinearAllocator vertexScratch_;
  LinearAllocator indexScratch_;
  LinearAllocator constantScratch_;
  std::shared_ptr<ConstantBuffer> constantBuffer_;
  RenderStatistics stats_;
  std::vector<uint32_t> quadIndices_;
  std::shared_ptr<IndexBuffer> quadIndexBuffer_;
  // The quad buffer a growth replaced, kept until the next flush: the frame's
  // earlier draws and the context's binding may still name it.
  std::shared_ptr<IndexBuffer> replacedQuadIndexBuffer_;
  Pool<VertexBuffer> vertexPools_[FrameSlots];
  Pool<IndexBuffer> indexPools_[FrameSlots];
  std::vector<GeneratedDraw> generatedDraws_;
  uint8_t loggedDrops_ = 0;  // one bit per cause and kind of buffer
  uint64_t frameSlot_ = 0;
  uint64_t frameNumber_ = 0;

  GraphicsDevice* device_ = nullptr;
  GraphicsContext* context_ = nullptr;
  MainWindowLookup mainWindowLookup_;
  std::once_flag clearShadersOnce_;
  ShaderProgram* clearVertexShader_ = nullptr;
  ShaderProgram* clearPixelShader_ = nullptr;
};

}  // namespace vx
