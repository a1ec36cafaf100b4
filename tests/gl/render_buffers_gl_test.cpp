// The renderer's dynamic buffers on the GL device: warm pools create no GL
// buffer, whether the sprite count swings or ramps from frame to frame, and the
// unbatched path's draws of one run, uploaded together, each show their own
// geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "support/gl_system.h"
#include "support/sprite_vertex.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/texture.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace {

using namespace vx;
using orrin::test::pixelAt;
using orrin::test::readPixels;
using orrin::test::Rgba;

constexpr int kTargetSize = 64;
constexpr uint8_t kBufferView = 1;
constexpr uint32_t kMostSprites = 50000;

using orrin::test::SpriteVertex;

// A one-pixel quad of colour `rgb` at (x, y).
void writeQuad(SpriteVertex* out, float x, float y, const float rgb[3]) {
  const float corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
  for (int c = 0; c < 4; ++c) out[c] = {corners[c][0], corners[c][1], 0.5f, 0, 0, rgb[0], rgb[1], rgb[2], 1};
}

// `count` white one-pixel quads along the first rows, as one batched command.
uint32_t spriteBatch(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t base) {
  const uint32_t count = *static_cast<const uint32_t*>(userData);
  if (!vertices.hasRoom(count * 4 * sizeof(SpriteVertex)) || !indices.hasRoom(count * 24)) return 0;
  auto* v = static_cast<SpriteVertex*>(vertices.take(count * 4 * sizeof(SpriteVertex)));
  auto* idx = static_cast<uint32_t*>(indices.take(count * 24));
  const float white[3] = {1, 1, 1};
  for (uint32_t q = 0; q < count; ++q) {
    writeQuad(v + 4 * q, static_cast<float>(q % kTargetSize), static_cast<float>(q / kTargetSize % kTargetSize), white);
    writeQuadIndices(idx + 6 * q, base + 4 * q);
  }
  return 4 * count;
}

struct Dot {
  float x, y;
  float rgb[3];
};

uint32_t dotGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t base) {
  const auto* d = static_cast<const Dot*>(userData);
  if (!vertices.hasRoom(4 * sizeof(SpriteVertex)) || !indices.hasRoom(24)) return 0;
  writeQuad(static_cast<SpriteVertex*>(vertices.take(4 * sizeof(SpriteVertex))), d->x, d->y, d->rgb);
  writeQuadIndices(static_cast<uint32_t*>(indices.take(24)), base);
  return 4;
}

class RenderBuffersTest : public orrin::test::GLSystemTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    system_ = GraphicsSystem::getInstance();
    context_ = system_->getGraphicsContext(0);
    context_->clearState();
    target_ =
        system_->getGraphicsDevice()->createRenderTarget(1, kTargetSize, kTargetSize, PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target_, nullptr);
    vertexShader_ = system_->getShaderProgramCache().getVertexShader(makeStringId(WStringView(u"sprite_vs")));
    pixelShader_ = system_->getShaderProgramCache().getPixelShader(makeStringId(WStringView(u"sprite_solid")));
    startRenderer();
  }

  // The renderer with empty buffer pools, drawing into the target.
  void startRenderer() {
    ApplicationSettings settings;
    settings.transientCommandBufferSize = 1 << 20;
    settings.dynamicVertexBufferSize = kMostSprites * 4 * sizeof(SpriteVertex);
    settings.dynamicIndexBufferSize = kMostSprites * 24;
    ASSERT_TRUE(renderer_.initialize(settings));
    RenderTarget* t = target_.get();
    renderer_.setRenderTargets(kBufferView, 1, &t, nullptr);
    renderer_.setMatrices(kBufferView, Matrix::identity(),
                          Matrix::orthographicOffCenter(0, kTargetSize, kTargetSize, 0, 0, 1));
    renderer_.setViewport(kBufferView, {0, 0, kTargetSize, kTargetSize});
    renderer_.setScissor(kBufferView, {0, 0, kTargetSize, kTargetSize});
  }

  uint64_t created() const {
    return static_cast<gl::GLGraphicsDevice*>(system_->getGraphicsDevice())->getCreatedBufferCount();
  }

  void clear() { renderer_.clear(kBufferView, 0, Color(0, 0, 0, 1)); }

  GraphicsSystem* system_ = nullptr;
  GraphicsContext* context_ = nullptr;
  Renderer renderer_;
  std::shared_ptr<RenderTarget> target_;
  ShaderProgram* vertexShader_ = nullptr;
  ShaderProgram* pixelShader_ = nullptr;
};

// Sprite counts from about 1,000 to 50,000 and back, a new count every frame.
struct SpriteCountPattern {
  const char* name;
  uint32_t (*count)(uint32_t frame);
  uint32_t frames;
  uint32_t settled;  // frames after which no buffer is created
};

uint32_t swingingSprites(uint32_t frame) { return frame % 2 == 0 ? 1000 + 11 * frame : kMostSprites - 67 * frame; }

// Up and down again every 60 frames: each slot meets its largest size near
// the top only and then goes longer than three visits without it. Sizes grow
// through the first climb, so creation stops after the first period.
uint32_t rampingSprites(uint32_t frame) {
  constexpr uint32_t kHalf = 30;
  const uint32_t phase = frame % (2 * kHalf);
  const uint32_t step = phase <= kHalf ? phase : 2 * kHalf - phase;
  return 1000 + (kMostSprites - 1000) * step / kHalf;
}

TEST_F(RenderBuffersTest, AVaryingSpriteCountCreatesNoBufferOnceItsSizesHaveBeenMet) {
  const SpriteCountPattern patterns[] = {
      {"swinging every frame", swingingSprites, 30, 10},
      {"ramping up and down", rampingSprites, 2 * 60, 60},
  };
  for (const SpriteCountPattern& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    startRenderer();
    uint64_t settled = 0;
    uint32_t count = 0;
    for (uint32_t frame = 0; frame < pattern.frames; ++frame) {
      if (frame == pattern.settled) settled = created();
      count = pattern.count(frame);
      clear();
      auto* batch = static_cast<BatchRenderCommand*>(renderer_.allocateBlock(sizeof(BatchRenderCommand)));
      ASSERT_NE(batch, nullptr);
      batch->setDefaults();
      batch->geometryCallback = spriteBatch;
      batch->userData = &count;
      batch->vertexShader = vertexShader_;
      batch->pixelShader = pixelShader_;
      batch->state.depthStencil = DepthStencilState(0);
      RenderSortKey key;
      key.layer = kBufferView;
      key.flag = 1;
      key.kind = static_cast<uint16_t>(RenderCommandKind::Batched);
      ASSERT_TRUE(renderer_.getQueue().push(key, batch));
      renderer_.flush();
      ASSERT_EQ(renderer_.getStatistics().vertices, 4 * count + 3) << frame;  // and the clear triangle
    }
    EXPECT_EQ(created(), settled);
    // The last frame's sprites fill the target's rows from the top.
    const std::vector<uint8_t> pixels = readPixels(context_, *target_);
    const int lastFullRow = static_cast<int>(std::min<uint32_t>(count / kTargetSize, kTargetSize)) - 1;
    EXPECT_EQ(pixelAt(pixels, kTargetSize, kTargetSize - 1, lastFullRow), (Rgba{255, 255, 255, 255}));
  }
}

TEST_F(RenderBuffersTest, UnbatchedSpritesOfARunShareOneUploadAndEachDrawsItsOwnQuad) {
  std::vector<Dot> dots;
  for (int i = 0; i < 48; ++i) {
    const float shade = static_cast<float>(i + 1) / 48.0f;
    dots.push_back({static_cast<float>(i % 8) * 8, static_cast<float>(i / 8) * 8, {shade, 1 - shade, 0.5f}});
  }
  auto frame = [&] {
    clear();
    for (Dot& d : dots) {
      RenderCommand* c = renderer_.allocateCommand(0);
      ASSERT_NE(c, nullptr);
      c->geometryCallback = dotGeometry;
      c->userData = &d;
      c->vertexShader = vertexShader_;
      c->pixelShader = pixelShader_;
      c->state.depthStencil = DepthStencilState(0);
      ASSERT_TRUE(renderer_.submitGenerated(kBufferView, 1, 0, c));
    }
    renderer_.flush();
  };
  const uint64_t before = created();
  frame();
  // The clear's vertices and indices and the sprites' vertices, one upload
  // each (the sprites' quads use the static index list).
  EXPECT_EQ(created() - before, 3u);
  const std::vector<uint8_t> pixels = readPixels(context_, *target_);
  for (const Dot& d : dots) {
    const Rgba got = pixelAt(pixels, kTargetSize, static_cast<int>(d.x), static_cast<int>(d.y));
    EXPECT_NEAR(got.r, d.rgb[0] * 255, 1) << d.x << "," << d.y;
    EXPECT_NEAR(got.g, d.rgb[1] * 255, 1) << d.x << "," << d.y;
  }
  // Warm slots: the other nine take as many each, then nothing more.
  for (int i = 0; i < 2 * Renderer::FrameSlots; ++i) frame();
  EXPECT_EQ(created() - before, 3u * Renderer::FrameSlots);
}

}  // namespace
