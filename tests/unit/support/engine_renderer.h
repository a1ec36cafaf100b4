#pragma once
// For tests of the engine's 2D renderer: a graphics system on the null device,
// a framework renderer the engine renderer submits to, an initialised engine
// renderer and a 1280 x 720 frame target. What a frame submitted is read from
// the framework's queue; what it drew, from the null context after a flush.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/graphics/spritedraw.h"
#include "engine_support.h"
#include "platform/null/nullgraphicscontext.h"
#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/rendering/rendersortkey.h"

namespace orrin::test {

// One queued command, in submission order: a clear, a state command (no
// geometry) or a draw (a batched command).
struct QueuedCommand {
  uint8_t view;
  uint8_t flag;
  uint16_t depth;
  vx::RenderCommandKind kind;
  void* record;
  bool isClear() const { return flag == 0; }
  bool isState() const { return flag == 1 && kind == vx::RenderCommandKind::Generated; }
  bool isDraw() const { return flag == 1 && kind == vx::RenderCommandKind::Batched; }
  vx::RenderCommand* state() const { return isState() || isClear() ? static_cast<vx::RenderCommand*>(record) : nullptr; }
  vx::BatchRenderCommand* draw() const { return isDraw() ? static_cast<vx::BatchRenderCommand*>(record) : nullptr; }
};

class EngineRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
    ASSERT_TRUE(vx::GraphicsSystem::createInstance());
    ASSERT_EQ(vx::GraphicsSystem::getInstance()->initialize(u"Auto"), 0);
    renderer_ = startEngineRenderer(framework_, commandSpace());
    ASSERT_NE(renderer_, nullptr);
    target_ = device().createRenderTarget(1, 1280, 720, vx::PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target_, nullptr);
  }

  void TearDown() override {
    stopEngineRenderer(framework_, renderer_);
    target_.reset();
    vx::GraphicsSystem::destroyInstance();
    vx::backends().createGraphicsDevice = nullptr;
  }

  // The framework's per-frame command space; a test may ask for less.
  virtual uint64_t commandSpace() const { return 4 << 20; }

  vx::GraphicsDevice& device() { return *vx::GraphicsSystem::getInstance()->getGraphicsDevice(); }
  vx::null::NullGraphicsContext& context() {
    return *static_cast<vx::null::NullGraphicsContext*>(vx::GraphicsSystem::getInstance()->getGraphicsContext(0));
  }
  Orrin::Graphics::QzSpriteDraw& sprites() {
    return *static_cast<Orrin::Graphics::QzSpriteDraw*>(renderer_->getSpriteDraw());
  }

  void beginFrame() { ASSERT_EQ(renderer_->beginFrame(target_.get(), nullptr), Orrin::ResultOk); }

  std::vector<QueuedCommand> queued() {
    std::vector<QueuedCommand> out;
    const vx::RenderCommandQueue& q = framework_.getQueue();
    for (uint32_t i = 0; i < q.getCount(); ++i) {
      const vx::RenderSortKey k = vx::RenderSortKey::unpack(q.getKey(i));
      out.push_back({k.layer, k.flag, static_cast<uint16_t>(k.depth), static_cast<vx::RenderCommandKind>(k.kind),
                     q.getCommand(q.getKey(i))});
    }
    return out;
  }

  // Runs the frame's commands on the null context and returns what each draw drew.
  const std::vector<vx::null::NullDrawRecord>& flush() {
    context().clearLog();
    framework_.flush();
    return context().getDraws();
  }

  // The vertices a recorded draw read: the upload's, not the rest of the
  // pooled buffer it went into.
  static std::vector<Orrin::Graphics::Vertex48> verticesOf(const vx::null::NullDrawRecord& draw) {
    const std::vector<uint8_t> bytes = static_cast<vx::null::NullVertexBuffer*>(draw.vertexBuffer)->definedBytes();
    std::vector<Orrin::Graphics::Vertex48> out(bytes.size() / sizeof(Orrin::Graphics::Vertex48));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Orrin::Graphics::Vertex48));
    return out;
  }
  // The first `count` 32-bit indices a recorded draw read.
  static std::vector<uint32_t> indicesOf(const vx::null::NullDrawRecord& draw, uint32_t count) {
    const std::vector<uint8_t> bytes = static_cast<vx::null::NullIndexBuffer*>(draw.indexBuffer)->definedBytes();
    if (bytes.size() < count * sizeof(uint32_t)) {
      ADD_FAILURE() << "the draw's index upload holds " << bytes.size() / sizeof(uint32_t) << " indices, not " << count;
      return {};
    }
    std::vector<uint32_t> out(count);
    std::memcpy(out.data(), bytes.data(), count * sizeof(uint32_t));
    return out;
  }

  std::shared_ptr<vx::Texture> makeTexture(uint32_t id, int width, int height) {
    return device().createTexture(id, dynamicTextureDesc(width, height));
  }

  // A textured quad of the sprite drawer's corner order over (l, t)-(r, b).
  static void quad(Orrin::Graphics::Vertex48 out[4], float l, float t, float r, float b) {
    const float corners[4][2] = {{l, t}, {l, b}, {r, t}, {r, b}};
    for (int i = 0; i < 4; ++i) out[i] = {{corners[i][0], corners[i][1], 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}};
  }

  vx::Renderer framework_;
  Orrin::Graphics::QzRenderer* renderer_ = nullptr;
  std::shared_ptr<vx::RenderTarget> target_;
};

}  // namespace orrin::test
