// One frame of the engine's 2D renderer at its limits: 2,500 sprites through
// the sprite drawer's drawSprite, with a shader change every 100 sprites,
// from beginFrame to the framework's flush. Compare with BM_PlainGLBatch/2500
// in render_bench.cpp: the same 8 x 8 quads on the same target in one plain
// GL draw.
//
// Needs a GL context: SDL's offscreen driver is used unless SDL_VIDEODRIVER
// says otherwise. Each iteration of the full frame ends in glFinish, as the
// plain batch's does.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/graphics/spritedraw.h"
#include "platform/gl/glgraphicsdevice.h"
#include "support/gl_session.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

namespace {

constexpr int kTargetSize = 256;
constexpr float kSpriteSize = 8.0f;
constexpr int kSprites = 2500;
constexpr int kShaderRun = 100;

// The GL device, both renderers and a target for one benchmark.
struct Environment {
  GLSession session;
  bool ok = false;
  vx::Renderer framework;
  Orrin::Graphics::QzRenderer* renderer = nullptr;
  std::shared_ptr<vx::RenderTarget> target;
  std::shared_ptr<vx::Texture> texture;
  std::vector<float> positions;

  Environment() {
    if (!session.ok()) return;
    vx::GraphicsSystem& system = session.system();
    vx::ApplicationSettings settings;
    settings.transientCommandBufferSize = 0x1000000;
    settings.dynamicVertexBufferSize = 0xC00000;
    settings.dynamicIndexBufferSize = 0x400000;
    if (!framework.initialize(settings)) return;
    renderer = Orrin::Graphics::QzRenderer::createRenderer();
    renderer->setFrameworkRenderer(&framework);
    if (renderer->initialize() != Orrin::ResultOk) return;
    renderer->setCanvasSize(kTargetSize, kTargetSize);
    vx::GraphicsDevice& device = *system.getGraphicsDevice();
    target = device.createRenderTarget(1, kTargetSize, kTargetSize, vx::PixelFormat::R8G8B8A8_UNORM);
    vx::TextureDesc desc;
    desc.type = vx::TextureType::Texture2D;
    desc.format = vx::PixelFormat::R8G8B8A8_UNORM;
    desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
    desc.width = desc.height = static_cast<int32_t>(kSpriteSize);
    desc.depth = desc.mipLevels = desc.arraySize = 1;
    texture = device.createTexture(2, desc);
    if (!target || !texture) return;
    const std::vector<uint8_t> white(static_cast<size_t>(kSpriteSize * kSpriteSize * 4), 255);
    texture->getSurface(0, 0)->writeRange(system.getGraphicsContext(0), 0, white.size(), white.data());
    // The plain batch's sprite positions.
    for (uint32_t i = 0; i < kSprites; ++i) {
      positions.push_back(static_cast<float>((i * 37) % (kTargetSize - 8)));
      positions.push_back(static_cast<float>((i * 91 / 7) % (kTargetSize - 8)));
    }
    ok = true;
  }
  ~Environment() {
    framework.getQueue().reset();
    if (renderer != nullptr) {
      renderer->finalize();
      renderer->release();
    }
    texture.reset();
    target.reset();
    framework.finalize();
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
};

// beginFrame to endFrame: the engine's own work for the frame.
void submitFrame(Environment& e) {
  Orrin::Graphics::QzRenderer& r = *e.renderer;
  Orrin::Graphics::IOrrinSpriteDraw& sprites = *r.getSpriteDraw();
  r.beginFrame(e.target.get(), nullptr);
  r.clear(0xFF000000);
  sprites.begin();
  for (int i = 0; i < kSprites; ++i) {
    // Alternating basic and grayscale programs: a state command and a view per run.
    if (i % kShaderRun == 0) {
      if ((i / kShaderRun) % 2) {
        sprites.enableGrayscale();
      } else {
        sprites.disableGrayscale();
      }
    }
    const float* p = &e.positions[static_cast<size_t>(2 * i)];
    sprites.drawSprite(e.texture.get(), p[0], p[1], 0, 0, kSpriteSize, kSpriteSize, 0, 0, 1, 1, 0);
  }
  sprites.end();
  r.endFrame();
}

void reportCounters(benchmark::State& state, Environment& e) {
  state.counters["sprites"] = kSprites;
  state.counters["draw_calls_per_frame"] = e.framework.getStatistics().drawCalls;
  state.counters["views_per_frame"] = e.renderer->getViewIndex() + 1;
  state.counters["dropped_per_frame"] = e.renderer->getDroppedDraws();
  // CPU seconds per sprite.
  state.counters["per_sprite"] =
      benchmark::Counter(kSprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole frame: submission, the framework's sort and flush, the GPU's work.
void BM_EngineSpriteFrame(benchmark::State& state) {
  Environment e;
  if (!e.ok) {
    state.SkipWithError("no GL device");
    return;
  }
  for (auto _ : state) {
    submitFrame(e);
    e.framework.flush();
    glFinish();
  }
  reportCounters(state, e);
}
BENCHMARK(BM_EngineSpriteFrame)->Unit(benchmark::kMillisecond);

// Submission alone: the flush and the GPU's work are not timed.
void BM_EngineSpriteSubmit(benchmark::State& state) {
  Environment e;
  if (!e.ok) {
    state.SkipWithError("no GL device");
    return;
  }
  for (auto _ : state) {
    submitFrame(e);
    state.PauseTiming();
    e.framework.flush();
    glFinish();
    state.ResumeTiming();
  }
  reportCounters(state, e);
}
BENCHMARK(BM_EngineSpriteSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
