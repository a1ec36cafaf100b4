#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/null/nullgraphicscontext.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/log_capture.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/heldmemory.h"

namespace {

using namespace vx;
using vx::null::NullContextCall;
using vx::null::NullDrawRecord;
using vx::null::NullGraphicsContext;
using vx::null::NullGraphicsDevice;

constexpr uint32_t kVertexScratch = 64 * 1024;
constexpr uint32_t kIndexScratch = 24 * 1024;  // 1024 quads in the static list

// A sprite-sized quad: four 12-byte vertices and the six indices of the
// static quad list (or, with `quadOrder` false, another order). The payload
// tells the callback what to do and counts its calls.
struct Quad {
  uint32_t id;
  bool quadOrder;
  bool empty;  // appends nothing, as a callback out of room does
  std::atomic<int>* calls;
  std::vector<uint32_t>* drawn;
};

uint32_t quadGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t baseVertex) {
  auto* q = static_cast<Quad*>(userData);
  if (q->calls) ++*q->calls;
  if (q->drawn) q->drawn->push_back(q->id);
  if (q->empty || !vertices.hasRoom(48) || !indices.hasRoom(24)) return 0;
  std::memset(vertices.take(48), 0, 48);
  const uint32_t b = baseVertex;
  const uint32_t quad[6] = {b, b + 3, b + 2, b, b + 1, b + 3};
  const uint32_t other[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
  std::memcpy(indices.take(24), q->quadOrder ? quad : other, 24);
  return 4;
}

size_t countCreations(const NullGraphicsDevice& device, const std::string& what) {
  size_t n = 0;
  for (const std::string& line : device.getCallLog()) n += line.rfind(what, 0) == 0;
  return n;
}

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.initialize());
    renderer.setGraphicsDevice(&device);
    renderer.setGraphicsContext(&context);
    settings.transientCommandBufferSize = 1 << 20;
    settings.dynamicVertexBufferSize = kVertexScratch;
    settings.dynamicIndexBufferSize = kIndexScratch;
    ASSERT_TRUE(renderer.initialize(settings));
    target = makeTarget(1280, 1024);
    RenderTarget* t = target.get();
    renderer.setRenderTargets(1, 1, &t, nullptr);
    renderer.setViewport(1, {0, 0, 1280, 1024});
  }

  std::shared_ptr<RenderTarget> makeTarget(int w, int h) {
    return device.createRenderTarget(7, w, h, PixelFormat::R8G8B8A8_UNORM);
  }

  // A Generated command drawing a Quad kept in the payload.
  RenderCommand* quadCommand(uint32_t id, bool quadOrder = true, bool empty = false) {
    RenderCommand* c = renderer.allocateCommand(sizeof(Quad));
    if (!c) return nullptr;
    auto* q = new (Renderer::getPayload(c)) Quad{id, quadOrder, empty, &calls, &drawn};
    c->geometryCallback = quadGeometry;
    c->userData = q;
    return c;
  }

  NullGraphicsDevice device;
  NullGraphicsContext context;
  ApplicationSettings settings;
  Renderer renderer;
  std::shared_ptr<RenderTarget> target;
  std::atomic<int> calls{0};
  std::vector<uint32_t> drawn;
};

TEST_F(RendererTest, AspectViewportLetterboxesInsideTheFirstTarget) {
  struct Case {
    int width, height;
    float aspect;
    ViewRect expected;
  };
  const Case cases[] = {
      {1280, 1024, 16.0f / 9.0f, {0, 152, 1280, 720}},
      {2000, 1000, 1.5f, {250, 0, 1500, 1000}},
      {1280, 720, 1.0f, {0, 0, 1280, 720}},
      {1280, 720, 16.0f / 9.0f, {0, 0, 1280, 720}},
      {1000, 1000, 0.5f, {250, 0, 500, 1000}},
  };
  for (const Case& c : cases) {
    auto t = makeTarget(c.width, c.height);
    RenderTarget* p = t.get();
    renderer.setRenderTargets(3, 1, &p, nullptr);
    const ViewRect r = renderer.getAspectViewport(3, c.aspect);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.width << "x" << c.height << " " << c.aspect;
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
  // A size set on the texture wins over its description.
  auto t = makeTarget(640, 480);
  t->getTexture()->setSize(800, 800);
  RenderTarget* p = t.get();
  renderer.setRenderTargets(4, 1, &p, nullptr);
  EXPECT_EQ(renderer.getAspectViewport(4, 2.0f), (ViewRect{0, 200, 800, 400}));
  // No first target: nothing.
  EXPECT_EQ(renderer.getAspectViewport(9, 16.0f / 9.0f), ViewRect{});
}

TEST_F(RendererTest, AnEmptyFlushChangesNothing) {
  bool looked = false;
  renderer.setMainWindowLookup([&](std::shared_ptr<RenderTarget>&, DepthBuffer*&) { return looked = true; });
  ASSERT_NE(renderer.allocateCommand(0), nullptr);  // allocated, never pushed
  const uint64_t cursor = renderer.getTransientCursor();
  const uint64_t slot = renderer.getFrameSlot();
  renderer.flush();
  EXPECT_FALSE(looked);
  EXPECT_EQ(renderer.getTransientCursor(), cursor);
  EXPECT_EQ(renderer.getFrameSlot(), slot);
  EXPECT_TRUE(context.getCalls().empty());
}

TEST_F(RendererTest, AllocatedCommandsHaveDefaultsAndAlignedPayloads) {
  RenderCommand* c = renderer.allocateCommand(5);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(c) % 64, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Renderer::getPayload(c)) % 16, 0u);
  EXPECT_EQ(c->state.rasterizer.value, 16u);
  EXPECT_EQ(c->state.depthStencil.value, 0x007007C3u);
  EXPECT_EQ(c->state.blend, BlendDescription());
  EXPECT_EQ(c->topology, 0);
  EXPECT_EQ(c->stateHash, 0u);
  EXPECT_EQ(c->geometryCallback, nullptr);

  // The buffer runs out: null, and the cursor stays advanced until the flush.
  int allocated = 0;
  while (renderer.allocateCommand(1000)) ++allocated;
  EXPECT_GT(allocated, 100);
  EXPECT_EQ(renderer.allocateCommand(0), nullptr);
}

TEST_F(RendererTest, ClearSortsFirstInItsLayerAndClearsDepthAtTheFarPlane) {
  RenderCommand* sprite = quadCommand(1);
  sprite->stateHash = 0xFFFE;  // the largest hash below the clear's
  ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, sprite));
  renderer.clear(1, 0, Color(1, 0, 0, 1));
  renderer.clear(1, 1, Color());
  renderer.clear(1, 2, Color());  // unknown mode: nothing queued
  EXPECT_EQ(renderer.getQueue().getCount(), 3u);
  renderer.flush();

  const auto& draws = context.getDraws();
  ASSERT_EQ(draws.size(), 3u);
  // Both clears first (submission order), then the sprite.
  EXPECT_EQ(draws[0].depthStencil.value, 0x007007DFu);
  EXPECT_EQ(draws[0].blend.getWriteMask(0), 0xFu);
  EXPECT_EQ(draws[0].count, 3u);
  EXPECT_EQ(draws[1].depthStencil.value, 0x007007DFu);
  EXPECT_EQ(draws[1].blend.getWriteMask(0), 0u);
  EXPECT_EQ(draws[1].pixelShader, nullptr);
  EXPECT_EQ(draws[2].depthStencil.value, 0x007007C3u);
  EXPECT_EQ(draws[2].count, 6u);
  EXPECT_EQ(draws[2].target0, target.get());

  // The clear triangle: (-1,-1), (-1,3), (3,-1) with the packed colour (a
  // frame of its own, since the frame's generated draws share one buffer).
  renderer.clear(1, 0, Color(1, 0, 0, 1));
  renderer.flush();
  auto* vb = dynamic_cast<null::NullVertexBuffer*>(context.getDraws().back().vertexBuffer);
  ASSERT_NE(vb, nullptr);
  const std::vector<uint8_t> uploaded = vb->definedBytes();
  ASSERT_EQ(uploaded.size(), 36u);
  float xy[2];
  uint32_t rgba;
  std::memcpy(xy, uploaded.data() + 12, 8);
  std::memcpy(&rgba, uploaded.data() + 20, 4);
  EXPECT_EQ(xy[0], -1.0f);
  EXPECT_EQ(xy[1], 3.0f);
  EXPECT_EQ(rgba, 0xFF0000FFu);
}

TEST_F(RendererTest, BatchedCommandsOfOneRunShareOneDrawWithTheFirstState) {
  auto texA = device.createTexture(101);
  auto texB = device.createTexture(102);
  Quad quads[2] = {{1, true, false, &calls, &drawn}, {2, true, false, &calls, &drawn}};
  BatchRenderCommand batch[2];
  for (int i = 0; i < 2; ++i) {
    batch[i].setDefaults();
    batch[i].geometryCallback = quadGeometry;
    batch[i].userData = &quads[i];
    batch[i].state.textures[0] = i == 0 ? texA.get() : texB.get();
    RenderSortKey key;
    key.layer = 1;
    key.stateHash = 0x1234;  // colliding hashes
    key.kind = static_cast<uint16_t>(RenderCommandKind::Batched);
    ASSERT_TRUE(renderer.getQueue().push(key, &batch[i]));
  }
  renderer.flush();

  const auto& draws = context.getDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].count, 12u);
  EXPECT_EQ(draws[0].pixelTextures[0], texA.get());
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(renderer.getStatistics().drawCalls, 1u);
  EXPECT_EQ(renderer.getStatistics().vertices, 8u);
  EXPECT_EQ(renderer.getStatistics().indices, 12u);
  EXPECT_EQ(renderer.getStatistics().triangles, 4u);
  // The second quad's indices were offset by the first quad's vertices.
  auto* ib = dynamic_cast<null::NullIndexBuffer*>(draws[0].indexBuffer);
  ASSERT_NE(ib, nullptr);
  uint32_t sixth;
  std::memcpy(&sixth, ib->bytes().data() + 6 * 4, 4);
  EXPECT_EQ(sixth, 4u);
}

TEST_F(RendererTest, AGeneratedCommandWithoutGeometryEndsItsRun) {
  RenderCommand* commands[3] = {quadCommand(1), quadCommand(2, true, true), quadCommand(3)};
  for (RenderCommand* c : commands) {
    c->stateHash = 0x42;
    ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, c));
  }
  // Another run (other hash) still draws.
  RenderCommand* other = quadCommand(4);
  other->stateHash = 0x41;
  ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, other));
  renderer.flush();

  EXPECT_EQ(drawn, (std::vector<uint32_t>{1, 2, 4}));
  EXPECT_EQ(context.getDraws().size(), 2u);
  EXPECT_EQ(renderer.getStatistics().drawCalls, 3u);  // the empty command counts one
}

TEST_F(RendererTest, QuadIndicesUseTheStaticBufferAndOthersThePools) {
  RenderCommand* quad = quadCommand(1, true);
  RenderCommand* other = quadCommand(2, false);
  other->state.rasterizer.setCullMode(CullMode::None);
  ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, quad));
  ASSERT_TRUE(renderer.submitGenerated(1, 0, 1, other));
  renderer.flush();
  const auto& draws = context.getDraws();
  ASSERT_EQ(draws.size(), 2u);
  // The static list holds the index scratch's worth of quads; the other
  // order needed a pooled buffer (of the smallest pooled capacity).
  std::vector<uint64_t> counts = {draws[0].indexBuffer->getIndexCount(), draws[1].indexBuffer->getIndexCount()};
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<uint64_t>{4096, kIndexScratch / 24 * 6}));
  const int slot = static_cast<int>(renderer.getFrameSlot());
  EXPECT_EQ(renderer.getPooledIndexBufferCount(slot), 1u);
  EXPECT_EQ(renderer.getPooledVertexBufferCount(slot), 2u);  // one upload per run
}

// Generated commands of one run: `vertexSize`-byte vertices filled with `fill`,
// in quad order or another.
struct Shape {
  uint32_t vertexSize;
  uint8_t fill;
  bool quadOrder;
};

uint32_t shapeGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t base) {
  const auto* s = static_cast<const Shape*>(userData);
  if (!vertices.hasRoom(4 * s->vertexSize) || !indices.hasRoom(24)) return 0;
  std::memset(vertices.take(4 * s->vertexSize), s->fill, 4 * s->vertexSize);
  const uint32_t quad[6] = {base, base + 3, base + 2, base, base + 1, base + 3};
  const uint32_t other[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  std::memcpy(indices.take(24), s->quadOrder ? quad : other, 24);
  return 4;
}

TEST_F(RendererTest, AGeneratedRunIsUploadedOnceAndEachCommandDrawsItsOwnSlice) {
  // 36-byte vertices; 12-byte ones right after (144 is a multiple of 12);
  // 20-byte ones moved from 192 to 200; 36-byte ones in an order of their
  // own, moved from 280 to 288, their indices from the run's upload.
  Shape shapes[] = {{36, 0xA1, true}, {12, 0xB2, true}, {20, 0xC3, true}, {36, 0xD4, false}};
  for (Shape& shape : shapes) {
    RenderCommand* c = renderer.allocateCommand(0);
    ASSERT_NE(c, nullptr);
    c->geometryCallback = shapeGeometry;
    c->userData = &shape;
    c->stateHash = 0x77;
    ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, c));
  }
  renderer.flush();
  struct Expected {
    int64_t startIndex, baseVertex;
    size_t byteOffset;
  };
  const Expected expected[] = {{0, 0, 0}, {0, 12, 144}, {0, 10, 200}, {18, 8, 288}};
  std::vector<const NullContextCall*> calls;
  for (const NullContextCall& call : context.getCalls())
    if (call.name == "drawIndexed") calls.push_back(&call);
  const auto& draws = context.getDraws();
  ASSERT_EQ(calls.size(), 4u);
  ASSERT_EQ(draws.size(), 4u);
  auto* vb = dynamic_cast<null::NullVertexBuffer*>(draws[0].vertexBuffer);
  ASSERT_NE(vb, nullptr);
  // One upload of the run's vertices: up to the end of the last slice.
  const std::vector<uint8_t> uploaded = vb->definedBytes();
  ASSERT_EQ(uploaded.size(), 288u + 4 * 36);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(draws[i].vertexBuffer, draws[0].vertexBuffer) << i;
    EXPECT_EQ(calls[i]->a, 6) << i;
    EXPECT_EQ(calls[i]->b, expected[i].startIndex) << i;
    EXPECT_EQ(calls[i]->c, expected[i].baseVertex) << i;
    // The slice the base vertex reaches holds the command's own vertices.
    EXPECT_EQ(uploaded[expected[i].byteOffset], shapes[i].fill) << i;
    EXPECT_EQ(uploaded[expected[i].byteOffset + 4 * shapes[i].vertexSize - 1], shapes[i].fill) << i;
  }
  EXPECT_EQ(draws[3].indexBuffer->getIndexCount(), 4096u);  // the pooled copy of the run's indices
  EXPECT_EQ(renderer.getStatistics().drawCalls, 4u);
  EXPECT_EQ(renderer.getStatistics().vertices, 16u);
  EXPECT_EQ(countCreations(device, "createVertexBuffer"), 1u);
}

TEST_F(RendererTest, AGeneratedRunLargerThanTheScratchIsDrawnInPieces) {
  // 64 KiB of vertex scratch holds 1,365 48-byte quads; draw 3,000.
  std::vector<RenderCommand*> commands;
  for (uint32_t i = 0; i < 3000; ++i) {
    RenderCommand* c = quadCommand(i);
    ASSERT_NE(c, nullptr);
    c->stateHash = 0x55;
    ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, c));
  }
  renderer.flush();
  EXPECT_EQ(renderer.getStatistics().drawCalls, 3000u);
  EXPECT_EQ(context.countCalls("drawIndexed"), 3000u);
  // Each callback was asked once, in key order.
  ASSERT_EQ(drawn.size(), 3000u);
  EXPECT_TRUE(std::is_sorted(drawn.rbegin(), drawn.rend()) || std::is_sorted(drawn.begin(), drawn.end()));
}

// Batched sprites: `count` quads of 36-byte vertices in one run (runs of one
// frame differ in `stateHash`).
void submitSprites(Renderer& renderer, uint32_t* count, uint16_t stateHash = 0) {
  auto* batch = static_cast<BatchRenderCommand*>(renderer.allocateBlock(sizeof(BatchRenderCommand)));
  ASSERT_NE(batch, nullptr);
  batch->setDefaults();
  batch->userData = count;
  batch->geometryCallback = [](void* userData, LinearAllocator& v, LinearAllocator& i, uint32_t base) -> uint32_t {
    const uint32_t n = *static_cast<uint32_t*>(userData);
    std::memset(v.take(n * 144), 0, n * 144);
    auto* idx = static_cast<uint32_t*>(i.take(n * 24));
    for (uint32_t q = 0; q < n; ++q) writeQuadIndices(idx + 6 * q, base + 4 * q);
    return 4 * n;
  };
  RenderSortKey key;
  key.layer = 1;
  key.stateHash = stateHash;
  key.kind = static_cast<uint16_t>(RenderCommandKind::Batched);
  ASSERT_TRUE(renderer.getQueue().push(key, batch));
}

TEST_F(RendererTest, UploadsWithoutADeviceLeaveTheirDrawsOutAndAreLoggedOncePerKind) {
  orrin::test::LogCapture log;
  renderer.setGraphicsDevice(nullptr);
  for (uint32_t frame = 0; frame < 3; ++frame) {
    // The second quad's indices are not the static list's: both kinds upload.
    ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, quadCommand(frame)));
    ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, quadCommand(100 + frame, false)));
    renderer.flush();
    EXPECT_EQ(renderer.getStatistics().drawCalls, 0u) << frame;
  }
  renderer.setGraphicsDevice(&device);
  EXPECT_TRUE(context.getDraws().empty());
  EXPECT_EQ(log.count("there is no graphics device"), 2) << log.text();
  EXPECT_EQ(log.count("vertex upload of 96 bytes"), 1) << log.text();
  EXPECT_EQ(log.count("index upload of 48 bytes"), 1) << log.text();
}

TEST_F(RendererTest, PooledBuffersRotateThroughTenFrameSlotsAndServeSmallerRequests) {
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, quadCommand(frame)));
    renderer.flush();
  }
  size_t total = 0;
  for (int slot = 0; slot < Renderer::FrameSlots; ++slot) {
    EXPECT_EQ(renderer.getPooledVertexBufferCount(slot), 1u) << slot;
    total += renderer.getPooledVertexBufferCount(slot);
  }
  EXPECT_EQ(total, 10u);
  EXPECT_EQ(countCreations(device, "createVertexBuffer"), 10u);

  // Other sizes up to a buffer's capacity reuse it; a larger one grows the
  // slot's pool to the next power of two.
  device.clearCallLog();
  RenderCommand* big = quadCommand(99);
  big->geometryCallback = [](void*, LinearAllocator& v, LinearAllocator& i, uint32_t) -> uint32_t {
    std::memset(v.take(96), 0, 96);
    const uint32_t idx[3] = {0, 1, 2};
    std::memcpy(i.take(12), idx, 12);
    return 8;
  };
  ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, big));
  renderer.flush();
  EXPECT_EQ(countCreations(device, "createVertexBuffer"), 0u);
  const int slot = static_cast<int>(renderer.getFrameSlot());
  EXPECT_EQ(renderer.getPooledVertexBufferCount(slot), 1u);

  uint32_t sprites = 200;  // 28,800 bytes: past the smallest capacity
  submitSprites(renderer, &sprites);
  renderer.flush();
  ASSERT_EQ(countCreations(device, "createVertexBuffer"), 1u);
  const int next = static_cast<int>(renderer.getFrameSlot());
  EXPECT_EQ(renderer.getPooledVertexCapacity(next), 16u * 1024 + 32u * 1024);
}

TEST_F(RendererTest, UnusedPooledBuffersAreReleasedAndEachSlotKeepsFew) {
  uint32_t sprites = 100;
  const int first = static_cast<int>(renderer.getFrameSlot() + 1) % Renderer::FrameSlots;
  // Six batched runs in one frame take six buffers of the slot.
  for (int run = 0; run < 6; ++run) {
    auto* batch = static_cast<BatchRenderCommand*>(renderer.allocateBlock(sizeof(BatchRenderCommand)));
    ASSERT_NE(batch, nullptr);
    batch->setDefaults();
    batch->userData = &sprites;
    batch->geometryCallback = [](void* userData, LinearAllocator& v, LinearAllocator& i, uint32_t base) -> uint32_t {
      const uint32_t n = *static_cast<uint32_t*>(userData);
      std::memset(v.take(n * 144), 0, n * 144);
      auto* idx = static_cast<uint32_t*>(i.take(n * 24));
      for (uint32_t q = 0; q < n; ++q) writeQuadIndices(idx + 6 * q, base + 4 * q);
      return 4 * n;
    };
    RenderSortKey key;
    key.layer = 1;
    key.stateHash = static_cast<uint16_t>(run);
    key.kind = static_cast<uint16_t>(RenderCommandKind::Batched);
    ASSERT_TRUE(renderer.getQueue().push(key, batch));
  }
  renderer.flush();
  EXPECT_EQ(renderer.getPooledVertexBufferCount(first), 6u);
  // The slot's next frame uses one: it keeps four.
  for (int frame = 0; frame < Renderer::FrameSlots; ++frame) {
    submitSprites(renderer, &sprites);
    renderer.flush();
  }
  EXPECT_EQ(renderer.getPooledVertexBufferCount(first), 4u);
  // Buffers unused for three visits of their slot go; the one in use stays.
  for (int frame = 0; frame < 3 * Renderer::FrameSlots; ++frame) {
    submitSprites(renderer, &sprites);
    renderer.flush();
  }
  EXPECT_EQ(renderer.getPooledVertexBufferCount(first), 1u);
}

TEST_F(RendererTest, ASlotKeepsItsLargestBufferThroughShortGapsAndReleasesItAfterALongOne) {
  uint32_t small = 100;   // 14,400 bytes: the smallest capacity, 16 KiB
  uint32_t large = 300;   // 43,200 bytes: 64 KiB
  const int first = static_cast<int>(renderer.getFrameSlot() + 1) % Renderer::FrameSlots;
  submitSprites(renderer, &large);
  submitSprites(renderer, &small, 1);
  renderer.flush();
  ASSERT_EQ(renderer.getPooledVertexCapacity(first), 16u * 1024 + 64u * 1024);
  auto smallFrames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      submitSprites(renderer, &small);
      renderer.flush();
    }
  };
  // The small buffer serves the slot; the large one waits well past the
  // release of other idle buffers (three visits)...
  smallFrames(10 * Renderer::FrameSlots);
  EXPECT_EQ(renderer.getPooledVertexCapacity(first), 16u * 1024 + 64u * 1024);
  // ...but not for ever.
  smallFrames(60 * Renderer::FrameSlots);
  EXPECT_EQ(renderer.getPooledVertexCapacity(first), 16u * 1024);
}

// Sprite counts from about 1,000 to 50,000 and back, a new count every frame.
struct SpriteCountPattern {
  const char* name;
  uint32_t (*count)(uint32_t frame);
  uint32_t frames;
  uint32_t settled;  // frames after which no buffer is created
};

uint32_t swingingSprites(uint32_t frame) { return frame % 2 == 0 ? 1000 + 11 * frame : 50000 - 67 * frame; }

// A ramp up and down again every 60 frames: each slot meets its largest size
// near the top only, then goes longer than three visits without it.
uint32_t rampingSprites(uint32_t frame) {
  constexpr uint32_t kHalf = 30;
  const uint32_t phase = frame % (2 * kHalf);
  const uint32_t step = phase <= kHalf ? phase : 2 * kHalf - phase;
  return 1000 + (50000 - 1000) * step / kHalf;
}

const SpriteCountPattern kSpriteCountPatterns[] = {
    {"swinging every frame", swingingSprites, 60, 10},
    {"ramping up and down", rampingSprites, 4 * 60, 60},
};

TEST_F(RendererTest, AVaryingSpriteCountCreatesBuffersOnlyUntilItsSizesHaveBeenMet) {
  settings.dynamicVertexBufferSize = 50000u * 144;
  settings.dynamicIndexBufferSize = 50000u * 24;
  for (const SpriteCountPattern& pattern : kSpriteCountPatterns) {
    SCOPED_TRACE(pattern.name);
    // Empty pools for each.
    ASSERT_TRUE(renderer.initialize(settings));
    RenderTarget* t = target.get();
    renderer.setRenderTargets(1, 1, &t, nullptr);
    device.clearCallLog();
    // Exact-size pools would create a buffer every frame.
    for (uint32_t frame = 0; frame < pattern.frames; ++frame) {
      if (frame == pattern.settled) device.clearCallLog();
      uint32_t sprites = pattern.count(frame);
      submitSprites(renderer, &sprites);
      renderer.flush();
      ASSERT_EQ(context.getDraws().back().count, sprites * 6) << frame;
    }
    EXPECT_EQ(countCreations(device, "createVertexBuffer"), 0u);
    EXPECT_EQ(countCreations(device, "createIndexBuffer"), 0u);
  }
}

TEST_F(RendererTest, TheStaticQuadListStartsSmallAndDoublesOnlyForALongerQuadRun) {
  constexpr uint32_t kMostQuads = 24576;  // the index scratch's worth
  settings.dynamicVertexBufferSize = kMostQuads * 144;
  settings.dynamicIndexBufferSize = kMostQuads * 24;
  device.clearCallLog();
  ASSERT_TRUE(renderer.initialize(settings));
  RenderTarget* t = target.get();
  renderer.setRenderTargets(1, 1, &t, nullptr);
  EXPECT_EQ(countCreations(device, "createIndexBuffer"), 1u);

  struct Step {
    uint32_t sprites;
    bool quadOrder;
    uint64_t staticQuads;  // what the static list holds after the frame
    size_t created;        // index buffers made in the frame
  };
  const Step steps[] = {
      {4096, true, 4096, 0},             // the first size fits
      {9000, false, 4096, 1},            // another order goes to a pooled buffer
      {5000, true, 8192, 1},             // doubled once
      {8192, true, 8192, 0},             // fits again
      {20000, true, kMostQuads, 1},      // doubled twice, to the scratch's worth at most
      {1000, true, kMostQuads, 0},       // never shrinks
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.sprites);
    device.clearCallLog();
    Step payload = step;
    auto* batch = static_cast<BatchRenderCommand*>(renderer.allocateBlock(sizeof(BatchRenderCommand)));
    ASSERT_NE(batch, nullptr);
    batch->setDefaults();
    batch->userData = &payload;
    batch->geometryCallback = [](void* userData, LinearAllocator& v, LinearAllocator& i, uint32_t base) -> uint32_t {
      const auto* p = static_cast<const Step*>(userData);
      std::memset(v.take(p->sprites * 144), 0, p->sprites * 144);
      auto* idx = static_cast<uint32_t*>(i.take(p->sprites * 24));
      for (uint32_t q = 0; q < p->sprites; ++q) {
        const uint32_t b = base + 4 * q;
        const uint32_t other[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        if (p->quadOrder) writeQuadIndices(idx + 6 * q, b);
        else std::memcpy(idx + 6 * q, other, sizeof other);
      }
      return 4 * p->sprites;
    };
    RenderSortKey key;
    key.layer = 1;
    key.kind = static_cast<uint16_t>(RenderCommandKind::Batched);
    ASSERT_TRUE(renderer.getQueue().push(key, batch));
    renderer.flush();
    ASSERT_FALSE(context.getDraws().empty());
    const auto& draw = context.getDraws().back();
    EXPECT_EQ(draw.count, step.sprites * 6);
    if (step.quadOrder) {
      EXPECT_EQ(draw.indexBuffer->getIndexCount(), step.staticQuads * 6);
    }
    EXPECT_EQ(countCreations(device, "createIndexBuffer"), step.created);
  }
}

TEST_F(RendererTest, RedundantStateIsBoundOnceAndAgainAfterCallbacks) {
  for (uint32_t i = 0; i < 3; ++i) {
    RenderCommand* c = quadCommand(i);
    c->state.samplers[0] = SamplerState(0xC5);
    ASSERT_TRUE(renderer.submitGenerated(1, 0, static_cast<int16_t>(-i), c));
  }
  renderer.flush();
  EXPECT_EQ(context.countCalls("drawIndexed"), 3u);
  EXPECT_EQ(context.countCalls("setRenderTargets"), 1u);
  EXPECT_EQ(context.countCalls("setRasterizerState"), 1u);
  EXPECT_EQ(context.countCalls("setBlendState"), 1u);
  EXPECT_EQ(context.countCalls("setPixelSampler"), 8u);  // every slot once
  EXPECT_EQ(context.countCalls("setPixelConstantBuffer"), 1u);

  // A callback run may bind anything: what follows is bound again.
  context.clearLog();
  int callbackCalls = 0;
  CallbackRenderCommand callback{[](void* n, GraphicsContext&) { ++*static_cast<int*>(n); }, &callbackCalls};
  RenderSortKey key;
  key.layer = 1;
  key.kind = static_cast<uint16_t>(RenderCommandKind::Callback);
  ASSERT_TRUE(renderer.getQueue().push(key, &callback));
  RenderCommand* after = quadCommand(9);
  ASSERT_TRUE(renderer.submitGenerated(2, 0, 0, after));
  renderer.flush();
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_EQ(context.countCalls("setRasterizerState"), 1u);
  EXPECT_EQ(context.countCalls("setRenderTargets"), 1u);  // layer 2's view; the callback binds no view
}

TEST_F(RendererTest, SetRenderTargetsKeepsLaterEntries) {
  auto second = makeTarget(1280, 1024);
  RenderTarget* two[2] = {target.get(), second.get()};
  renderer.setRenderTargets(5, 2, two, nullptr);
  auto third = makeTarget(640, 480);
  RenderTarget* one = third.get();
  renderer.setRenderTargets(5, 1, &one, nullptr);
  EXPECT_EQ(renderer.getView(5).targets[0], third.get());
  EXPECT_EQ(renderer.getView(5).targets[1], second.get());
  ASSERT_TRUE(renderer.submitGenerated(5, 0, 0, quadCommand(1)));
  renderer.flush();
  ASSERT_EQ(context.getDraws().size(), 1u);
  EXPECT_EQ(context.getDraws()[0].targetCount, 2);
  EXPECT_EQ(context.getDraws()[0].target0, third.get());
}

TEST_F(RendererTest, ViewConstantsReachTheConstantBufferTransposed) {
  const Matrix view = Matrix::translation(10, 20, 30);
  const Matrix proj = Matrix::orthographicOffCenter(0, 1280, 1024, 0, 0, 1);
  renderer.setMatrices(1, view, proj);
  renderer.setViewport(1, {8, 16, 640, 512});
  RenderCommand* c = quadCommand(1);
  c->constantsCallback = [](void*, LinearAllocator& constants) {
    const float extra[4] = {1, 2, 3, 4};
    std::memcpy(constants.take(16), extra, 16);
  };
  ASSERT_TRUE(renderer.submitGenerated(1, 0, 0, c));
  renderer.flush();

  ASSERT_EQ(context.getDraws().size(), 1u);
  auto* cb = dynamic_cast<null::NullConstantBuffer*>(context.getDraws()[0].vertexConstants);
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(context.getDraws()[0].pixelConstants, cb);
  const auto& bytes = cb->bytes();
  ASSERT_GE(bytes.size(), 432u);
  ViewConstants vc;
  std::memcpy(&vc, bytes.data(), sizeof(vc));
  EXPECT_EQ(vc.viewRect[0], 8.0f);
  EXPECT_EQ(vc.viewRect[3], 512.0f);
  EXPECT_FLOAT_EQ(vc.viewTexel[0], 1.0f / 640.0f);
  EXPECT_FLOAT_EQ(vc.viewTexel[1], 1.0f / 512.0f);
  Matrix viewProj = Matrix::multiply(view, proj);
  viewProj.transpose();
  EXPECT_EQ(vc.viewProj, viewProj);
  // Register 0 of view is its first column, which ends in the x translation.
  EXPECT_EQ(vc.view.m[0][3], 10.0f);
  float extra[4];
  std::memcpy(extra, bytes.data() + 416, 16);
  EXPECT_EQ(extra[3], 4.0f);
}

TEST_F(RendererTest, TheMainWindowBindsViewZeroAtEveryFlushWithCommands) {
  auto backBuffer = makeTarget(1600, 900);
  std::weak_ptr<RenderTarget> weak = backBuffer;
  int lookups = 0;
  renderer.setMainWindowLookup([&](std::shared_ptr<RenderTarget>& bb, DepthBuffer*& depth) {
    ++lookups;
    bb = weak.lock();
    depth = nullptr;
    return true;
  });
  ASSERT_TRUE(renderer.submitGenerated(0, 0, 0, quadCommand(1)));
  renderer.flush();
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(renderer.getView(0).targets[0], backBuffer.get());
  EXPECT_EQ(renderer.getView(0).viewport, (ViewRect{0, 0, 1600, 900}));
  EXPECT_EQ(renderer.getView(0).scissor, (ViewRect{0, 0, 1600, 900}));
  // The renderer keeps no reference of its own.
  EXPECT_EQ(backBuffer.use_count(), 1);

  // Without a main window view 0 keeps what it had.
  renderer.setMainWindowLookup([](std::shared_ptr<RenderTarget>&, DepthBuffer*&) { return false; });
  ASSERT_TRUE(renderer.submitGenerated(0, 0, 0, quadCommand(2)));
  renderer.flush();
  EXPECT_EQ(renderer.getView(0).targets[0], backBuffer.get());
}

TEST_F(RendererTest, AFullQueueDrawsItsCapacityAndRefusesTheRest) {
  int callbackCalls = 0;
  CallbackRenderCommand callback{[](void* n, GraphicsContext&) { ++*static_cast<int*>(n); }, &callbackCalls};
  RenderSortKey key;
  key.kind = static_cast<uint16_t>(RenderCommandKind::Callback);
  for (uint32_t i = 0; i < RenderCommandQueue::Capacity; ++i) ASSERT_TRUE(renderer.getQueue().push(key, &callback));
  EXPECT_FALSE(renderer.getQueue().push(key, &callback));
  EXPECT_FALSE(renderer.submitGenerated(0, 0, 0, quadCommand(1)));
  renderer.flush();
  EXPECT_EQ(callbackCalls, static_cast<int>(RenderCommandQueue::Capacity));
  EXPECT_EQ(renderer.getQueue().getCount(), 0u);
  EXPECT_EQ(renderer.getTransientCursor(), 0u);
}

// The frame areas count as held render buffers from initialize to finalize:
// the command queue's keys, commands and sort scratch, the transient command
// memory and the three scratches; a second initialize replaces them.
TEST_F(RendererTest, TheFrameAreasAreHeldFromInitializeToFinalize) {
  const auto held = [] { return getHeldMemory(HeldMemory::RenderBuffers); };
  const int64_t withOne = held();
  const int64_t queue = int64_t{RenderCommandQueue::Capacity} * (2 * sizeof(uint64_t) + sizeof(void*));
  const int64_t areas =
      queue + settings.transientCommandBufferSize + kVertexScratch + kIndexScratch + Renderer::ConstantBufferSize;
  renderer.finalize();
  EXPECT_EQ(withOne - held(), areas);
  renderer.finalize();
  EXPECT_EQ(withOne - held(), areas) << "a second finalize gives nothing back twice";
  settings.transientCommandBufferSize = (1 << 20) + 1;  // rounded up to 64 bytes
  ASSERT_TRUE(renderer.initialize(settings));
  ASSERT_TRUE(renderer.initialize(settings));
  EXPECT_EQ(held() - withOne, 64);
}

// Commands from several threads at once: every one is drawn exactly once,
// in the order of their keys.
TEST_F(RendererTest, CommandsFromManyThreadsAreDrawnOnceInKeyOrder) {
  constexpr uint32_t kThreads = 6;
  constexpr uint32_t kPerThread = 500;
  std::vector<std::thread> threads;
  std::atomic<uint32_t> refused{0};
  for (uint32_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (uint32_t i = 0; i < kPerThread; ++i) {
        const uint32_t id = t * kPerThread + i;
        RenderCommand* c = quadCommand(id);
        if (!c) {
          ++refused;
          continue;
        }
        // Depth-sorted: the id decides the order (larger depth first).
        c->stateHash = 1;
        if (!renderer.submitGenerated(1, 1, static_cast<int16_t>(id), c)) ++refused;
      }
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_EQ(refused.load(), 0u);
  renderer.flush();

  ASSERT_EQ(drawn.size(), kThreads * kPerThread);
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], kThreads * kPerThread - 1 - i) << i;
  EXPECT_EQ(context.getDraws().size(), kThreads * kPerThread);
}

TEST(RenderCommandState, HashDependsOnResourceIdsNotPointers) {
  null::NullTexture a(5), b(5), c(6);
  RenderCommand x, y, z;
  x.setDefaults();
  y.setDefaults();
  z.setDefaults();
  x.state.textures[2] = &a;
  y.state.textures[2] = &b;
  z.state.textures[2] = &c;
  EXPECT_EQ(x.getStateHash(), y.getStateHash());
  EXPECT_NE(x.getStateHash(), z.getStateHash());
  EXPECT_LE(x.getStateHash(), 0xFFFF);

  // Cached: later changes do not show until the cache is cleared.
  const int cached = x.getStateHash();
  x.state.rasterizer = RasterizerState(0);
  EXPECT_EQ(x.getStateHash(), cached);
  x.stateHash = 0;
  EXPECT_NE(x.getStateHash(), cached);

  // Mesh commands hash their buffer pointers; batched ones have no topology.
  MeshRenderCommand m1, m2;
  m1.setDefaults();
  m2.setDefaults();
  m2.vertexBuffer = reinterpret_cast<VertexBuffer*>(uintptr_t{64});
  EXPECT_NE(m1.getStateHash(), m2.getStateHash());
  BatchRenderCommand b1;
  b1.setDefaults();
  RenderCommand g1;
  g1.setDefaults();
  EXPECT_NE(b1.getStateHash(), g1.getStateHash());
}

TEST(RenderCommandState, AZeroHashIsComputedAgainEveryTime) {
  // Find a state whose hash comes out as 0.
  RenderCommand c;
  c.setDefaults();
  uint32_t word = 0;
  for (; word < (1u << 22); ++word) {
    c.stateHash = 0;
    c.state.depthStencil = DepthStencilState(word);
    if (c.getStateHash() == 0) break;
  }
  ASSERT_LT(word, 1u << 22) << "no zero hash found";
  EXPECT_EQ(c.stateHash, 0u);
  // Nothing was cached: a changed state shows at once.
  c.state.depthStencil = DepthStencilState(word + 1);
  EXPECT_NE(c.getStateHash(), 0);
}

}  // namespace

// A long headless run must not grow: each log keeps its most recent entries.
TEST(NullGraphicsContextLog, KeepsTheMostRecentEntriesWithinItsLimit) {
  NullGraphicsContext context;
  const size_t frames = NullGraphicsContext::LogLimit * 3;
  for (size_t i = 0; i < frames; ++i) {
    context.setPrimitiveTopology(static_cast<int>(i));
    context.draw(static_cast<uint32_t>(i), 0);
  }
  EXPECT_LE(context.getCalls().size(), NullGraphicsContext::LogLimit);
  EXPECT_LE(context.getDraws().size(), NullGraphicsContext::LogLimit);
  ASSERT_FALSE(context.getCalls().empty());
  ASSERT_FALSE(context.getDraws().empty());
  EXPECT_EQ(context.getCalls().back().name, "draw");
  EXPECT_EQ(context.getCalls().back().a, static_cast<int64_t>(frames - 1));
  EXPECT_EQ(context.getDraws().back().count, frames - 1);
  EXPECT_EQ(context.getDraws().back().topology, static_cast<int>(frames - 1));
}

// The device's call log too: a headless run presents frame after frame.
TEST(NullGraphicsDeviceLog, KeepsTheMostRecentLinesWithinTheLimit) {
  NullGraphicsDevice device;
  const size_t lines = NullGraphicsContext::LogLimit * 3;
  for (size_t i = 0; i < lines; ++i) device.log("present " + std::to_string(i));
  const std::vector<std::string> log = device.getCallLog();
  EXPECT_LE(log.size(), NullGraphicsContext::LogLimit);
  ASSERT_GE(log.size(), NullGraphicsContext::LogLimit / 2);
  // The kept lines are the newest, in order.
  std::vector<std::string> newest;
  for (size_t i = lines - log.size(); i < lines; ++i) newest.push_back("present " + std::to_string(i));
  EXPECT_EQ(log, newest);
}
