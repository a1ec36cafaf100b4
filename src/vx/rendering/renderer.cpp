/*
 * Turns recorded render commands into graphics calls. Commands are carved out of a per-frame block
 * and queued under a sort key; flush sorts the keys, cuts them into runs of equal layer, state
 * hash and kind, and draws each run. Binds go through shadow_, which remembers what the context
 * holds and skips repeats. Generated geometry is gathered in scratch memory and uploaded to
 * buffers pooled per frame slot. initialize must succeed first, and command pointers are valid
 * only until the flush that consumes them rewinds the block.
 */
#include "vx/rendering/renderer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "vx/base/roundup.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/texture.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/heldmemory.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

Renderer* gRenderer = nullptr;

// Differs from a null pointer, which is a real binding with value 0, so the first bind after a
// reset is issued even for null.
constexpr intptr_t kUnbound = -1;
constexpr size_t kScratchAlignment = 4096;
// Written by the CPU every frame: a dynamic buffer.
constexpr ResourceUsage kDynamicUsage = ResourceUsage::GpuRead | ResourceUsage::CpuWrite;
// Filled once at creation: immutable.
constexpr ResourceUsage kImmutableUsage = ResourceUsage::GpuRead;
// Every index the renderer writes is 32-bit.
constexpr PixelFormat kIndexFormat = PixelFormat::R32_UINT;
constexpr uint32_t kClearStateHash = 0xFFFF;
constexpr uint32_t kDepthAlwaysWithWrites = 0x007007DF;

// Dynamic buffer pools: a buffer's capacity is a power of two from these
// minimums; a slot keeps at most kMaxPooledPerSlot buffers beyond those in use
// and releases one after kIdleFlushes flushes (three visits of its slot) unused.
// Its largest buffer stays through such gaps, so that a sprite count that rises
// and falls again finds it, and goes only after kLargestIdleFlushes unused.
// Quads the static quad list holds at first (96 KB of indices).
constexpr uint64_t kInitialQuads = 4096;
// Vertex pool capacities count bytes while index pool capacities count 32-bit indices, so both
// minimums come to 16 KiB.
constexpr uint64_t kMinVertexCapacity = 16 * 1024;
constexpr uint64_t kMinIndexCapacity = 4 * 1024;
// Checked before the request is rounded up to a power of two, which keeps that rounding within 64
// bits.
constexpr uint64_t kLargestPooled = uint64_t(1) << 40;
constexpr size_t kMaxPooledPerSlot = 4;
constexpr uint64_t kIdleFlushes = 3 * Renderer::FrameSlots;
constexpr uint64_t kLargestIdleFlushes = 60 * Renderer::FrameSlots;

// Blocks start on 64-byte boundaries, so a record size that is a multiple of 16 leaves the payload
// behind it 16-byte aligned.
constexpr size_t kCommandRecordSize = roundUp(sizeof(RenderCommand), 16);

intptr_t bits(const void* p) { return reinterpret_cast<intptr_t>(p); }

Matrix transposed(Matrix m) {
  m.transpose();
  return m;
}

// The clear triangle: three vertices {x, y, RGBA8} covering the target and
// their indices; 0 when either scratch area has no room.
uint32_t clearTriangle(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t baseVertex) {
  struct Vertex {
    float x, y;
    uint32_t color;
  };
  static_assert(sizeof(Vertex) == 12);
  // Both areas are checked before either is taken from. Taking vertices and then failing on
  // indices would leave vertices that the returned count does not cover, shifting the base of
  // whatever follows.
  if (!vertices.hasRoom(3 * sizeof(Vertex)) || !indices.hasRoom(3 * sizeof(uint32_t))) return 0;
  uint32_t color;
  std::memcpy(&color, userData, sizeof(color));
  // The long edge runs from (-1, 3) to (3, -1) and passes through (1, 1), so the square from -1 to
  // 1 on both axes lies inside the triangle.
  const Vertex v[3] = {{-1.0f, -1.0f, color}, {-1.0f, 3.0f, color}, {3.0f, -1.0f, color}};
  const uint32_t i[3] = {baseVertex, baseVertex + 1, baseVertex + 2};
  std::memcpy(vertices.take(sizeof(v)), v, sizeof(v));
  std::memcpy(indices.take(sizeof(i)), i, sizeof(i));
  return 3;
}

}  // namespace

// For base 4 this writes 4, 7, 6, 4, 5, 7: two triangles sharing the diagonal from 4 to 7.
// isQuadList compares bytes, so a generator must use exactly this order for its indices to match
// the static list.
void writeQuadIndices(uint32_t* out, uint32_t base) {
  out[0] = base;
  out[1] = base + 3;
  out[2] = base + 2;
  out[3] = base;
  out[4] = base + 1;
  out[5] = base + 3;
}

Renderer::Renderer() { resetStateCache(); }

Renderer::~Renderer() { finalize(); }

Renderer* Renderer::createInstance() {
  if (!gRenderer) gRenderer = new (std::nothrow) Renderer();
  return gRenderer;
}

Renderer* Renderer::getInstance() { return gRenderer; }

void Renderer::destroyInstance() {
  delete gRenderer;
  gRenderer = nullptr;
}

// A device held in device_ wins. Otherwise the graphics system is asked on each call, so the
// result can be null as long as that system does not exist.
GraphicsDevice* Renderer::device() const {
  if (device_) return device_;
  GraphicsSystem* system = GraphicsSystem::getInstance();
  return system ? system->getGraphicsDevice() : nullptr;
}

GraphicsContext* Renderer::context() const {
  if (context_) return context_;
  GraphicsSystem* system = GraphicsSystem::getInstance();
  return system && system->getGraphicsContextCount() > 0 ? system->getGraphicsContext(0) : nullptr;
}

// Starts from finalize so that a second call does not leak the first one's memory. After a false
// return, whatever was already acquired stays until the next initialize or the destructor calls
// finalize.
bool Renderer::initialize(const ApplicationSettings& settings) {
  finalize();
  for (RenderView& v : views_) v = RenderView();

  if (!queue_.allocate()) return false;

  // The size becomes a multiple of 64, as the aligned allocation needs, so 100 becomes 128. The
  // upper limit is the largest multiple of 64 that fits the 32-bit capacity.
  const uint64_t transient =
      std::min<uint64_t>(roundUp(settings.transientCommandBufferSize, 64), std::numeric_limits<uint32_t>::max() & ~63u);
  if (transient > 0) {
    transientBase_ = static_cast<uint8_t*>(std::aligned_alloc(64, transient));
    if (!transientBase_) return false;
    countHeldMemory(HeldMemory::RenderBuffers, int64_t(transient));
  }
  transientCapacity_ = static_cast<uint32_t>(transient);
  transientCursor_.store(0, std::memory_order_relaxed);

  if (!vertexScratch_.initialize(settings.dynamicVertexBufferSize, kScratchAlignment)) return false;
  if (!indexScratch_.initialize(settings.dynamicIndexBufferSize, kScratchAlignment)) return false;
  if (!constantScratch_.initialize(ConstantBufferSize, kScratchAlignment)) return false;
  // Gives the block defined contents, since bytes skipped by alignment are uploaded along with the
  // rest.
  std::memset(constantScratch_.begin(), 0, ConstantBufferSize);

  GraphicsDevice* d = device();
  if (!d) return false;
  constantBuffer_ = d->createConstantBuffer(kDynamicUsage, ConstantBufferSize, nullptr);

  // The full quad list (the index scratch's worth, 4 MB by default) would be
  // made and handed to the driver at start-up; most frames need a fraction.
  growQuadIndices(std::min<uint64_t>(kInitialQuads, settings.dynamicIndexBufferSize / 24) * 6);
  frameSlot_ = 0;
  generatedDraws_.reserve(1024);
  // Every draw writes the constant buffer, so it is required as well.
  return quadIndexBuffer_ != nullptr && constantBuffer_ != nullptr;
}

void Renderer::finalize() {
  queue_.free();
  // Has to run before transientBase_ is cleared, because a null base is what says that no bytes
  // were counted. That also makes a repeated finalize subtract nothing.
  countHeldMemory(HeldMemory::RenderBuffers, -int64_t(transientBase_ ? transientCapacity_ : 0));
  std::free(transientBase_);
  transientBase_ = nullptr;
  transientCapacity_ = 0;
  transientCursor_.store(0, std::memory_order_relaxed);
  vertexScratch_.finalize();
  indexScratch_.finalize();
  constantScratch_.finalize();
  constantBuffer_.reset();
  quadIndexBuffer_.reset();
  replacedQuadIndexBuffer_.reset();
  quadIndices_.clear();
  for (auto& pools : vertexPools_) pools.clear();
  for (auto& pools : indexPools_) pools.clear();
}

// Only the low eight bits select the view, so 256 reaches the same entry as 0. This matches the
// 8-bit layer in the sort key, which indexes the same array when drawing.
int Renderer::setMatrices(int view, const Matrix& viewMatrix, const Matrix& projection) {
  RenderView& v = views_[view & 0xFF];
  v.view = viewMatrix;
  v.projection = projection;
  return view;
}

// Stores raw pointers that are first used when flush reaches this layer, so the targets must live
// until then. Only the first count entries are written.
void Renderer::setRenderTargets(int view, int count, RenderTarget* const* targets, DepthBuffer* depthBuffer) {
  RenderView& v = views_[view & 0xFF];
  count = std::clamp(count, 0, GraphicsContext::MaxRenderTargets);
  for (int i = 0; i < count; ++i) v.targets[i] = targets[i];
  v.depthBuffer = depthBuffer;
}

void Renderer::setViewport(int view, const ViewRect& rect) { views_[view & 0xFF].viewport = rect; }

void Renderer::setScissor(int view, const ViewRect& rect) { views_[view & 0xFF].scissor = rect; }

// Fits the largest centred rectangle of the given aspect into the first target. For 1920x1080 and
// 4:3 the full width would need a height of 1440, so the height is held at 1080, the width becomes
// 1440 and x becomes 240. An aspect of exactly 1 is special and means the whole target; without a
// texture the rectangle is empty.
ViewRect Renderer::getAspectViewport(int view, float aspect) const {
  const RenderTarget* target = views_[view & 0xFF].targets[0];
  const Texture* texture = target ? target->getTexture() : nullptr;
  if (!texture) return {};
  const auto W = static_cast<float>(texture->getWidth());
  const auto H = static_cast<float>(texture->getHeight());
  if (aspect == 1.0f) return {0.0f, 0.0f, W, H};
  float w = W;
  float h = W / aspect;
  if (h > H) {
    h = H;
    w = H * aspect;
  }
  return {(W - w) * 0.5f, (H - h) * 0.5f, w, h};
}

// Hands out memory by advancing a shared atomic cursor, so several threads can allocate without a
// lock. With 256 bytes in total and 192 taken, a request for 100 rounds to 128 and fails. The
// cursor has then passed the end, so smaller requests fail as well until flush rewinds it.
void* Renderer::allocateBlock(uint32_t bytes) {
  const uint64_t block = roundUp(bytes, 64);
  if (block > transientCapacity_) return nullptr;
  const uint64_t offset = transientCursor_.fetch_add(block, std::memory_order_relaxed);
  if (offset + block > transientCapacity_) return nullptr;
  return transientBase_ + offset;
}

RenderCommand* Renderer::allocateCommand(uint32_t payload) {
  // Keeps the sum below from wrapping in 32 bits, which would yield a block far smaller than the
  // payload.
  if (payload > std::numeric_limits<uint32_t>::max() - kCommandRecordSize) return nullptr;
  void* block = allocateBlock(static_cast<uint32_t>(kCommandRecordSize + payload));
  if (!block) return nullptr;
  auto* command = static_cast<RenderCommand*>(block);
  // The block may still hold bytes of an earlier frame's command, so the defaults are needed
  // before a caller sets single fields. No destructor runs when the block is rewound.
  command->setDefaults();
  return command;
}

void* Renderer::getPayload(RenderCommand* command) { return reinterpret_cast<uint8_t*>(command) + kCommandRecordSize; }

// Reads the state hash right away, so the command's state must be complete before this call. Only
// the low 16 bits go into the key, and those are what flush compares when it forms runs.
bool Renderer::submitGenerated(uint8_t layer, uint8_t flag, int16_t depth, RenderCommand* command) {
  RenderSortKey key;
  key.layer = layer;
  key.flag = flag;
  key.depth = depth;
  key.stateHash = static_cast<uint16_t>(command->getStateHash());
  key.kind = static_cast<uint16_t>(RenderCommandKind::Generated);
  return queue_.push(key, command);
}

// Records a triangle to be generated at flush time instead of clearing at once, so a clear takes
// its place in the sorted order like other commands. Modes other than 0 and 1 record nothing, and
// a full transient block drops the clear.
void Renderer::clear(int view, int mode, const Color& color) {
  std::call_once(clearShadersOnce_, [this] {
    GraphicsSystem* system = GraphicsSystem::getInstance();
    if (!system) return;
    ShaderProgramCache& cache = system->getShaderProgramCache();
    clearVertexShader_ = cache.getVertexShader(makeStringId(WStringView(u"clear_vs")));
    clearPixelShader_ = cache.getPixelShader(makeStringId(WStringView(u"clear_ps")));
  });
  if (mode != 0 && mode != 1) return;
  RenderCommand* command = allocateCommand(16);
  if (!command) return;
  void* payload = getPayload(command);
  const uint32_t rgba = color.toRGBA8();
  // The colour is copied behind the command because clearTriangle reads it during flush, when the
  // caller's object may be gone.
  std::memcpy(payload, &rgba, sizeof(rgba));
  command->geometryCallback = clearTriangle;
  command->userData = payload;
  command->vertexShader = clearVertexShader_;
  command->state.depthStencil = DepthStencilState(kDepthAlwaysWithWrites);
  if (mode == 0) {
    command->pixelShader = clearPixelShader_;
  } else {
    // Mode 1 keeps the pixel shader given by setDefaults and changes the blend write mask instead.
    command->state.blend.setWriteMask(0, 0);
  }
  command->stateHash = kClearStateHash;
  submitGenerated(static_cast<uint8_t>(view), 0, 0, command);
}

// Walks the structure as an array of intptr_t, so every field of Shadow must have that type. The
// value -1 also lies outside the layer range of 0 to 255, which makes the next applyView set the
// view again.
void Renderer::resetStateCache() {
  intptr_t* fields = reinterpret_cast<intptr_t*>(&shadow_);
  std::fill(fields, fields + sizeof(Shadow) / sizeof(intptr_t), kUnbound);
}

// Sorts, draws and empties the queue; with nothing queued it returns before touching the pools or
// statistics. The main window is bound before any draw because applyView reads view 0, and the
// pools advance first so that uploads land in this flush's slot.
void Renderer::flush() {
  const uint32_t count = queue_.getCount();
  if (count == 0) return;
  queue_.sort();
  bindMainWindow();
  resetStateCache();
  stats_ = {};
  advanceBufferPools();
  replacedQuadIndexBuffer_.reset();

  // Without a context nothing is drawn, but the queue and the command memory are still emptied
  // below.
  if (GraphicsContext* ctx = context()) {
    const uint64_t* keys = queue_.getKeys();
    // A run: consecutive keys of equal layer, state hash and kind.
    uint32_t first = 0;
    while (first < count) {
      const uint64_t key = keys[first];
      const uint16_t hash = RenderSortKey::stateHashOf(key);
      const RenderCommandKind kind = RenderSortKey::kindOf(key);
      // Three keys whose first two agree in layer, hash and kind give a run of two and then a run
      // of one.
      uint32_t end = first + 1;
      while (end < count) {
        const uint64_t next = keys[end];
        if (RenderSortKey::layerOf(next) != RenderSortKey::layerOf(key) ||
            RenderSortKey::stateHashOf(next) != hash || RenderSortKey::kindOf(next) != kind)
          break;
        ++end;
      }
      drawRun(*ctx, kind, first, end - first);
      first = end;
    }
  }

  trimBufferPools();
  // The queue is emptied before the cursor is rewound, because its pointers lead into the memory
  // that new commands will overwrite.
  queue_.reset();
  transientCursor_.store(0, std::memory_order_release);
}

// Replaces view 0's first target, depth buffer, viewport and scissor, leaving its matrices alone.
// The shared pointer ends with this call while the view keeps a raw one, so another owner must
// hold the back buffer through the flush.
void Renderer::bindMainWindow() {
  if (!mainWindowLookup_) return;
  std::shared_ptr<RenderTarget> backBuffer;
  DepthBuffer* depthBuffer = nullptr;
  if (!mainWindowLookup_(backBuffer, depthBuffer)) return;
  RenderView& v = views_[0];
  v.targets[0] = backBuffer.get();
  v.depthBuffer = depthBuffer;
  // Depends on targets[0] having just been set, since the rectangle is taken from that target's
  // size.
  v.viewport = getAspectViewport(0, 1.0f);
  v.scissor = v.viewport;
}

// Rotating the slots means a buffer written in this flush is not handed out again until FrameSlots
// flushes later, which gives the GPU time to finish reading it.
void Renderer::advanceBufferPools() {
  ++frameNumber_;
  frameSlot_ = (frameSlot_ + 1) % FrameSlots;
  for (auto& entry : vertexPools_[frameSlot_]) entry.used = false;
  for (auto& entry : indexPools_[frameSlot_]) entry.used = false;
}

namespace {

// Releases the slot's buffers that went unused for kIdleFlushes (its largest
// for kLargestIdleFlushes), then the least recently used free ones beyond
// kMaxPooledPerSlot, never the largest.
template <class Entry>
void trimPool(std::vector<Entry>& pool, uint64_t frameNumber) {
  if (pool.empty()) return;
  // The largest, first; of equal ones, the most recently used.
  auto largest = std::max_element(pool.begin(), pool.end(), [](const Entry& a, const Entry& b) {
    return a.capacity < b.capacity || (a.capacity == b.capacity && a.lastUsedFrame < b.lastUsedFrame);
  });
  std::iter_swap(pool.begin(), largest);
  auto idleFor = [frameNumber](const Entry& e, uint64_t flushes) {
    // A slot is visited once every FrameSlots flushes, so a spare last used in flush 10 reaches
    // kIdleFlushes at 10 + 3 * FrameSlots, its third later visit.
    return !e.used && frameNumber - e.lastUsedFrame >= flushes;
  };
  // Decided while the largest buffer is still in front, but carried out after the other removals,
  // which rely on position 0 being the one to skip.
  const bool dropLargest = idleFor(pool.front(), kLargestIdleFlushes);
  pool.erase(std::remove_if(pool.begin() + 1, pool.end(), [&](const Entry& e) { return idleFor(e, kIdleFlushes); }),
             pool.end());
  if (dropLargest) pool.erase(pool.begin());
  // Once the largest went, the buffer now in front is an ordinary spare.
  const std::ptrdiff_t spared = dropLargest ? 0 : 1;
  // The limit counts buffers in use too. With six entries, of which the largest is free, two are
  // in use and three are spare, two spares go and four entries remain.
  while (pool.size() > kMaxPooledPerSlot) {
    auto oldest = pool.end();
    for (auto it = pool.begin() + spared; it != pool.end(); ++it) {
      if (it->used) continue;
      if (oldest == pool.end() || it->lastUsedFrame < oldest->lastUsedFrame ||
          (it->lastUsedFrame == oldest->lastUsedFrame && it->capacity < oldest->capacity))
        oldest = it;
    }
    if (oldest == pool.end()) break;  // every buffer but the largest is in use this frame
    pool.erase(oldest);
  }
}

}  // namespace

void Renderer::trimBufferPools() {
  trimPool(vertexPools_[frameSlot_], frameNumber_);
  trimPool(indexPools_[frameSlot_], frameNumber_);
}

uint64_t Renderer::getPooledVertexCapacity(int slot) const {
  uint64_t sum = 0;
  for (const auto& entry : vertexPools_[slot % FrameSlots]) sum += entry.capacity;
  return sum;
}

// The kind from the key is what tells which command type the pointer has. Each draw function casts
// accordingly, so a mismatched kind would read the record with the wrong layout.
void Renderer::drawRun(GraphicsContext& ctx, RenderCommandKind kind, uint32_t first, uint32_t count) {
  switch (kind) {
    case RenderCommandKind::Mesh:
      drawMeshRun(ctx, first, count);
      break;
    case RenderCommandKind::Generated:
      drawGeneratedRun(ctx, first, count);
      break;
    case RenderCommandKind::Batched:
      drawBatchedRun(ctx, first, count);
      break;
    case RenderCommandKind::Callback:
      drawCallbackRun(ctx, first, count);
      break;
  }
}

// Counts triangles as in a triangle list, so 36 indices add 12.
void Renderer::countDraw(uint32_t vertices, uint32_t indices) {
  stats_.vertices += vertices;
  stats_.indices += indices;
  stats_.triangles += indices / 3;
}

// Issues one draw per command even within a run; the shadow comparisons are what make the shared
// state cheap. Constants are rebuilt when the view changed or when the command adds its own, since
// those may differ from mesh to mesh.
void Renderer::drawMeshRun(GraphicsContext& ctx, uint32_t first, uint32_t count) {
  const uint64_t* keys = queue_.getKeys();
  for (uint32_t i = first; i < first + count; ++i) {
    auto* command = static_cast<MeshRenderCommand*>(queue_.getCommand(keys[i]));
    applyGeometry(ctx, command->vertexBuffer, command->indexBuffer, command->topology);
    const bool changed = applyView(ctx, RenderSortKey::layerOf(keys[i]));
    if (changed || command->constantsCallback)
      rebuildConstants(ctx, command->constantsCallback, command->constantsUserData);
    applyTextures(ctx, command->state);
    applyShaders(ctx, command->vertexShader, command->pixelShader);
    applyFixedState(ctx, command->state);
    if (command->indexBuffer) {
      const auto indices = static_cast<uint32_t>(command->indexBuffer->getIndexCount());
      ctx.drawIndexed(indices, 0, 0);
      // A mesh drawn without a vertex buffer counts no vertices.
      countDraw(command->vertexBuffer ? static_cast<uint32_t>(command->vertexBuffer->getVertexCount()) : 0, indices);
      ++stats_.drawCalls;
    }
  }
}

// Merges the whole run into one indexed draw. Each callback appends to the shared scratch areas
// and returns its vertex count, and the running sum is the next one's base: after a quad of 4
// vertices, the following indices start at 4.
void Renderer::drawBatchedRun(GraphicsContext& ctx, uint32_t first, uint32_t count) {
  const uint64_t* keys = queue_.getKeys();
  vertexScratch_.reset();
  indexScratch_.reset();
  uint32_t sum = 0;
  for (uint32_t i = first; i < first + count; ++i) {
    auto* command = static_cast<BatchRenderCommand*>(queue_.getCommand(keys[i]));
    if (command->geometryCallback)
      sum += command->geometryCallback(command->userData, vertexScratch_, indexScratch_, sum);
  }
  // The first command's shaders and state serve the whole run, which relies on equal state hashes
  // meaning equal state.
  auto* head = static_cast<BatchRenderCommand*>(queue_.getCommand(keys[first]));
  if (applyView(ctx, RenderSortKey::layerOf(keys[first]))) rebuildConstants(ctx, nullptr, nullptr);
  ++stats_.drawCalls;
  if (sum == 0) return;
  DynamicBuffers buffers;
  if (!acquireDynamicBuffers(ctx, buffers)) return;
  applyGeometry(ctx, buffers.vertices, buffers.indices, 0);
  applyTextures(ctx, head->state);
  applyShaders(ctx, head->vertexShader, head->pixelShader);
  applyFixedState(ctx, head->state);
  const auto indices = static_cast<uint32_t>(indexScratch_.used() / 4);
  ctx.drawIndexed(indices, 0, 0);
  countDraw(sum, indices);
}

// Passes the context to outside code, so the shadow is dropped afterwards. The next draw then sets
// its view, constants and bindings anew, even within the same layer.
void Renderer::drawCallbackRun(GraphicsContext& ctx, uint32_t first, uint32_t count) {
  const uint64_t* keys = queue_.getKeys();
  for (uint32_t i = first; i < first + count; ++i) {
    auto* command = static_cast<CallbackRenderCommand*>(queue_.getCommand(keys[i]));
    if (command->function) command->function(command->userData, ctx);
  }
  // The functions may have bound anything.
  resetStateCache();
}

// The view constants come first and the callback appends after them, so shaders find the view data
// at the same offset whether or not a command adds constants. Only the bytes used are written.
void Renderer::rebuildConstants(GraphicsContext& ctx, ConstantsCallback callback, void* userData) {
  constantScratch_.reset();
  constantScratch_.align(16);
  if (void* block = constantScratch_.take(sizeof(ViewConstants))) std::memcpy(block, &viewConstants_, sizeof(ViewConstants));
  if (callback) callback(userData, constantScratch_);
  if (!constantBuffer_) return;
  constantBuffer_->writeRange(&ctx, 0, constantScratch_.used(), constantScratch_.begin());
  ctx.setVertexConstantBuffer(0, constantBuffer_.get());
  ctx.setPixelConstantBuffer(0, constantBuffer_.get());
  shadow_.constantBuffer = bits(constantBuffer_.get());
}

// Returns true when the layer changed. The new matrices are then only in viewConstants_, so the
// caller must follow with rebuildConstants to get them to the GPU. A view edited while its layer
// is current is not picked up until the layer changes or the cache is reset.
bool Renderer::applyView(GraphicsContext& ctx, uint8_t layer) {
  if (shadow_.layer == layer) return false;
  shadow_.layer = layer;
  const RenderView& v = views_[layer];
  int count = 0;
  while (count < GraphicsContext::MaxRenderTargets && v.targets[count]) ++count;
  ctx.setRenderTargets(count, v.targets, v.depthBuffer);
  ctx.setViewport(v.viewport);
  ctx.setScissor(v.scissor);

  ViewConstants& c = viewConstants_;
  c.viewRect[0] = v.viewport.x;
  c.viewRect[1] = v.viewport.y;
  c.viewRect[2] = v.viewport.width;
  c.viewRect[3] = v.viewport.height;
  c.viewTexel[0] = 1.0f / v.viewport.width;
  c.viewTexel[1] = 1.0f / v.viewport.height;
  c.viewTexel[2] = 0.0f;
  c.viewTexel[3] = 0.0f;
  // Products and inverses are formed from the untransposed matrices and transposed last, because
  // transposing first would reverse the order of multiplication.
  const Matrix viewProj = Matrix::multiply(v.view, v.projection);
  c.view = transposed(v.view);
  c.invView = transposed(v.view.inverse());
  c.proj = transposed(v.projection);
  c.invProj = transposed(v.projection.inverse());
  c.viewProj = transposed(viewProj);
  c.invViewProj = transposed(viewProj.inverse());
  return true;
}

// Compares addresses with the shadow and binds only what differs. Code that binds on the context
// directly must reset the cache, or a needed bind would be skipped here.
void Renderer::applyGeometry(GraphicsContext& ctx, VertexBuffer* vertices, IndexBuffer* indices, int32_t topology) {
  if (shadow_.vertexBuffer != bits(vertices)) {
    ctx.setVertexStream(0, vertices);
    shadow_.vertexBuffer = bits(vertices);
  }
  if (shadow_.indexBuffer != bits(indices)) {
    ctx.setIndexBuffer(indices);
    shadow_.indexBuffer = bits(indices);
  }
  if (shadow_.topology != topology) {
    ctx.setPrimitiveTopology(topology);
    shadow_.topology = topology;
  }
}

void Renderer::applyShaders(GraphicsContext& ctx, ShaderProgram* vertexShader, ShaderProgram* pixelShader) {
  if (shadow_.vertexShader != bits(vertexShader)) {
    ctx.setVertexShader(vertexShader);
    shadow_.vertexShader = bits(vertexShader);
  }
  if (shadow_.pixelShader != bits(pixelShader)) {
    ctx.setPixelShader(pixelShader);
    shadow_.pixelShader = bits(pixelShader);
  }
}

// One shadow entry stands for both the vertex and the pixel stage, so the two must be set
// together. Null textures are bound as well, which clears what an earlier draw left in the slot.
void Renderer::applyTextures(GraphicsContext& ctx, const RenderState& state) {
  for (int i = 0; i < RenderState::TextureSlots; ++i) {
    Texture* t = state.textures[i];
    if (shadow_.textures[i] != bits(t)) {
      ctx.setVertexTexture(i, t);
      ctx.setPixelTexture(i, t);
      shadow_.textures[i] = bits(t);
    }
    const SamplerState s = state.samplers[i];
    if (shadow_.samplers[i] != s.value) {
      ctx.setVertexSampler(i, s);
      ctx.setPixelSampler(i, s);
      shadow_.samplers[i] = s.value;
    }
  }
}

void Renderer::applyFixedState(GraphicsContext& ctx, const RenderState& state) {
  if (shadow_.rasterizer != static_cast<intptr_t>(state.rasterizer.value)) {
    ctx.setRasterizerState(state.rasterizer);
    shadow_.rasterizer = state.rasterizer.value;
  }
  // Blend state is compared by hash alone, so getHash has to tell differing blend states apart.
  const intptr_t blendHash = state.blend.getHash();
  if (shadow_.blendHash != blendHash) {
    ctx.setBlendState(state.blend);
    shadow_.blendHash = blendHash;
  }
  if (shadow_.depthStencil != static_cast<intptr_t>(state.depthStencil.value)) {
    ctx.setDepthStencilState(state.depthStencil);
    shadow_.depthStencil = state.depthStencil.value;
  }
}

// Picks the smallest free buffer that fits, or creates one. A request of 20000 bytes with no match
// creates 32768, the next power of two. The entry stays marked used until its slot comes round
// again, so each upload in a flush gets its own buffer and does not overwrite data of an earlier
// draw.
template <class Buffer, class Create>
Buffer* Renderer::takePooled(Pool<Buffer>& pool, uint64_t request, uint64_t minimum, Create&& create,
                             DropCause& cause) {
  PoolEntry<Buffer>* best = nullptr;
  for (auto& entry : pool) {
    if (!entry.used && entry.capacity >= request && (!best || entry.capacity < best->capacity)) best = &entry;
  }
  if (!best) {
    if (request > kLargestPooled) {
      cause = DropCause::TooLarge;
      return nullptr;
    }
    const uint64_t capacity = std::bit_ceil(std::max(request, minimum));
    std::shared_ptr<Buffer> created = create(capacity);
    if (!created) {
      cause = DropCause::CreateFailed;
      return nullptr;
    }
    // The entry is added only after creation succeeded, so the pool holds no entry without a
    // buffer.
    best = &pool.emplace_back();
    best->buffer = std::move(created);
    best->capacity = capacity;
  }
  best->used = true;
  best->lastUsedFrame = frameNumber_;
  return best->buffer.get();
}

// Each pairing of cause and buffer kind has its own bit, so a failure that repeats every frame is
// logged once. A cause of value 1 for indices sets bit 3. The 8-bit mask has room for four causes.
void Renderer::logDropped(DropCause cause, bool vertices, uint64_t bytes) {
  const auto bit = uint8_t(1u << (int(cause) * 2 + (vertices ? 0 : 1)));
  if (loggedDrops_ & bit) return;
  loggedDrops_ |= bit;
  const char* reason = cause == DropCause::NoDevice   ? "there is no graphics device"
                       : cause == DropCause::TooLarge ? "it is larger than the largest pooled buffer"
                                                      : "the buffer could not be created";
  VX_LOG_ERROR << "Renderer: draws left out: " << (vertices ? "vertex" : "index") << " upload of " << bytes
               << " bytes failed: " << reason;
}

// Copies the used part of a scratch area into a pooled buffer. The unit converts bytes to the
// pool's measure: 96 bytes of indices at unit 4 ask for a capacity of 24. A null result has
// already been logged, so callers just leave the draw out.
template <class Buffer, class Create>
Buffer* Renderer::uploadScratch(GraphicsContext& ctx, Pool<Buffer>& pool, const LinearAllocator& scratch,
                                uint64_t unit, uint64_t minimum, bool vertices, Create&& create) {
  const uint64_t bytes = scratch.used();
  GraphicsDevice* d = device();
  if (!d) {
    logDropped(DropCause::NoDevice, vertices, bytes);
    return nullptr;
  }
  DropCause cause{};
  Buffer* buffer =
      takePooled(pool, bytes / unit, minimum, [&](uint64_t capacity) { return create(*d, capacity); }, cause);
  if (!buffer) {
    logDropped(cause, vertices, bytes);
    return nullptr;
  }
  buffer->writeRange(&ctx, 0, bytes, scratch.begin());
  return buffer;
}

VertexBuffer* Renderer::uploadVertices(GraphicsContext& ctx) {
  return uploadScratch(ctx, vertexPools_[frameSlot_], vertexScratch_, 1, kMinVertexCapacity, true,
                       [](GraphicsDevice& d, uint64_t capacity) {
                         return d.createVertexBuffer(kDynamicUsage, 1, capacity, nullptr);
                       });
}

IndexBuffer* Renderer::uploadIndices(GraphicsContext& ctx) {
  return uploadScratch(ctx, indexPools_[frameSlot_], indexScratch_, 4, kMinIndexCapacity, false,
                       [](GraphicsDevice& d, uint64_t capacity) {
                         return d.createIndexBuffer(kDynamicUsage, kIndexFormat, capacity, nullptr);
                       });
}

// Tells whether the indices equal the standard quad pattern, so that the static buffer can replace
// an upload. The part already held is compared in one go, and the rest is checked quad by quad
// before growing. If growing fails the answer is false and the caller uploads the indices as
// usual.
bool Renderer::isQuadList(const uint8_t* indices, uint64_t count) {
  if (count % 6 != 0 || !quadIndexBuffer_) return false;
  const uint64_t held = quadIndices_.size();
  if (std::memcmp(indices, quadIndices_.data(), std::min(count, held) * 4) != 0) return false;
  if (count <= held) return true;
  if (count > indexScratch_.capacity() / 4) return false;
  for (uint64_t i = held; i < count; i += 6) {
    uint32_t quad[6];
    // The list holds whole quads, so i is a multiple of 6: index 12 belongs to quad 2, whose base
    // vertex is 8.
    writeQuadIndices(quad, static_cast<uint32_t>(i / 6 * 4));
    if (std::memcmp(indices + i * 4, quad, sizeof quad) != 0) return false;
  }
  return growQuadIndices(count);
}

bool Renderer::growQuadIndices(uint64_t count) {
  // Rounds down to whole quads of 24 bytes: 4194304 bytes hold 174762 quads, or 1048572 indices.
  const uint64_t most = indexScratch_.capacity() / 24 * 6;
  uint64_t size = std::max<uint64_t>(quadIndices_.size(), 6);
  while (size < count) size *= 2;
  // Doubling keeps regrowth rare: from 24576 indices, a need for 30000 gives 49152. Starting from
  // an empty list, 6 doubles twelve times to exactly 24576, the initial 4096 quads.
  size = std::min(size, most);
  if (size < count || size == 0) return false;
  const uint64_t held = quadIndices_.size();
  quadIndices_.resize(size);
  for (uint64_t q = held / 6; q < size / 6; ++q) writeQuadIndices(&quadIndices_[6 * q], static_cast<uint32_t>(4 * q));
  GraphicsDevice* d = device();
  std::shared_ptr<IndexBuffer> grown =
      d ? d->createIndexBuffer(kImmutableUsage, kIndexFormat, quadIndices_.size(), quadIndices_.data()) : nullptr;
  if (!grown) {
    // The buffer made before stays, and so does the list it holds.
    VX_LOG_ERROR << "The static quad index buffer could not grow to " << size << " indices.";
    // Restores the old length, because isQuadList takes the list's size as the number of indices
    // the GPU buffer holds.
    quadIndices_.resize(held);
    return false;
  }
  // The old buffer is set aside rather than released here, since draws already issued in this
  // flush may use it.
  replacedQuadIndexBuffer_ = std::exchange(quadIndexBuffer_, std::move(grown));
  // Forces the next applyGeometry to bind the index buffer.
  shadow_.indexBuffer = kUnbound;
  return true;
}

// Uploads the vertices first, then uses the static quad buffer or uploads the indices. The output
// is written only when both are available, so a caller must not draw after false.
bool Renderer::acquireDynamicBuffers(GraphicsContext& ctx, DynamicBuffers& out) {
  VertexBuffer* vertices = uploadVertices(ctx);
  if (!vertices) return false;
  IndexBuffer* indices = nullptr;
  if (isQuadList(indexScratch_.begin(), indexScratch_.used() / 4)) {
    indices = quadIndexBuffer_.get();
  } else {
    indices = uploadIndices(ctx);
    if (!indices) return false;
  }
  out = {vertices, indices};
  return true;
}

}  // namespace vx
