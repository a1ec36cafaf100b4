// The renderer's submit, sort and flush of sprite-sized render commands per
// frame, beside the same quads drawn by one plain GL batch (the floor).
//
// Needs a GL context: SDL's offscreen driver is used unless SDL_VIDEODRIVER
// says otherwise. Each iteration is one frame ending in glFinish, so the time
// includes the driver's work; on software GL the rasterizer's own threads
// are not in the CPU column. Every benchmark clears the target first and
// reads it back after its frames: a run whose frames did not cover exactly
// the sprites' texels is reported as an error, not as a time. Each benchmark
// makes its own GL device and ends it (support/gl_session.h), and draws
// kWarmUpFrames untimed frames first, so that every frame slot's buffers
// exist and the driver has settled before the clock runs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glrendertarget.h"
#include "platform/gl/glshader.h"
#include "support/gl_session.h"
#include "support/whole_run.h"
#include "unit/support/sprite_vertex.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/texture.h"
#include "vx/platform/backends.h"
#include "vx/rendering/color.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace {

using namespace vx;

constexpr int kTargetSize = 256;
constexpr float kSpriteSize = 8.0f;
constexpr int kWarmUpFrames = 2 * Renderer::FrameSlots;
// Long enough for a few dozen frames of the slowest case.
const double kMinSeconds = orrin::bench::MinSecondsOf(2.0);

using orrin::test::SpriteVertex;

struct Sprite {
  float x, y, z;
  float color[4];
};

// The four corners of a sprite in the static quad list's order.
void writeQuad(const Sprite& s, SpriteVertex* out) {
  const float x1 = s.x + kSpriteSize, y1 = s.y + kSpriteSize;
  const float* c = s.color;
  out[0] = {s.x, s.y, s.z, 0, 0, c[0], c[1], c[2], c[3]};
  out[1] = {x1, s.y, s.z, 1, 0, c[0], c[1], c[2], c[3]};
  out[2] = {s.x, y1, s.z, 0, 1, c[0], c[1], c[2], c[3]};
  out[3] = {x1, y1, s.z, 1, 1, c[0], c[1], c[2], c[3]};
}

uint32_t spriteGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t base) {
  if (!vertices.hasRoom(4 * sizeof(SpriteVertex)) || !indices.hasRoom(24)) return 0;
  writeQuad(*static_cast<const Sprite*>(userData), static_cast<SpriteVertex*>(vertices.take(4 * sizeof(SpriteVertex))));
  writeQuadIndices(static_cast<uint32_t*>(indices.take(24)), base);
  return 4;
}

// The GL device, the renderer and a target for one benchmark.
struct Environment {
  GLSession session;
  bool ok = false;
  Renderer renderer;
  std::shared_ptr<RenderTarget> target;
  ShaderProgram* vertexShader = nullptr;
  ShaderProgram* pixelShader = nullptr;
  std::vector<Sprite> sprites;

  Environment() {
    if (!session.ok()) return;
    GraphicsSystem& system = session.system();
    ApplicationSettings settings;
    settings.transientCommandBufferSize = 0x1000000;
    settings.dynamicVertexBufferSize = 0xC00000;
    settings.dynamicIndexBufferSize = 0x400000;
    if (!renderer.initialize(settings)) return;
    target = system.getGraphicsDevice()->createRenderTarget(1, kTargetSize, kTargetSize, PixelFormat::R8G8B8A8_UNORM);
    if (!target) return;
    RenderTarget* t = target.get();
    renderer.setRenderTargets(1, 1, &t, nullptr);
    renderer.setMatrices(1, Matrix::identity(),
                         Matrix::orthographicOffCenter(0, kTargetSize, kTargetSize, 0, 0, 65536.0f));
    renderer.setViewport(1, {0, 0, kTargetSize, kTargetSize});
    renderer.setScissor(1, {0, 0, kTargetSize, kTargetSize});
    vertexShader = system.getShaderProgramCache().getVertexShader(makeStringId(WStringView(u"sprite_vs")));
    pixelShader = system.getShaderProgramCache().getPixelShader(makeStringId(WStringView(u"sprite_solid")));
    for (uint32_t i = 0; i < 50000; ++i) {
      const float x = static_cast<float>((i * 37) % (kTargetSize - 8));
      const float y = static_cast<float>((i * 91 / 7) % (kTargetSize - 8));
      sprites.push_back({x, y, static_cast<float>(i % 60000), {(i % 7) / 7.0f, (i % 5) / 5.0f, 0.5f, 1.0f}});
    }
    ok = vertexShader && pixelShader;
  }
};

// The texels the first `count` sprites cover: each fills the 8 x 8 texels
// from its whole-number corner.
int64_t expectedCoverage(const Environment& e, int64_t count) {
  std::vector<bool> covered(kTargetSize * kTargetSize, false);
  const int side = static_cast<int>(kSpriteSize);
  for (int64_t i = 0; i < count; ++i) {
    const Sprite& s = e.sprites[static_cast<size_t>(i)];
    for (int y = static_cast<int>(s.y); y < static_cast<int>(s.y) + side; ++y) {
      for (int x = static_cast<int>(s.x); x < static_cast<int>(s.x) + side; ++x) covered[y * kTargetSize + x] = true;
    }
  }
  return std::count(covered.begin(), covered.end(), true);
}

// The texels of the target with non-zero alpha, read back through its
// surface; -1 when it has none.
int64_t drawnCoverage(Environment& e) {
  Texture* texture = e.target->getTexture();
  SurfaceBuffer* surface = texture ? texture->getSurface(0, 0) : nullptr;
  if (!surface) return -1;
  // A read that fails leaves the zeros: nothing counts as drawn.
  std::vector<uint8_t> texels(static_cast<size_t>(surface->getSize()), 0);
  surface->readRange(GraphicsSystem::getInstance()->getGraphicsContext(0), 0, texels.size(), texels.data());
  int64_t drawn = 0;
  for (size_t i = 3; i < texels.size(); i += 4) drawn += texels[i] != 0;
  return drawn;
}

// The target cleared to transparent black through the renderer.
void clearTarget(Environment& e) {
  e.renderer.clear(1, 0, Color(0.0f, 0.0f, 0.0f, 0.0f));
  e.renderer.flush();
  glFinish();
}

// Reports an error unless the frames covered exactly the sprites' texels.
void checkCoverage(benchmark::State& state, Environment& e, int64_t count) {
  const int64_t expected = expectedCoverage(e, count);
  const int64_t drawn = drawnCoverage(e);
  state.counters["texels_drawn"] = static_cast<double>(drawn);
  if (drawn != expected) {
    const std::string message =
        "drew " + std::to_string(drawn) + " of " + std::to_string(expected) + " expected texels";
    state.SkipWithError(message.c_str());
  }
}

// One frame of `count` sprites through the renderer: records from the
// per-frame buffer, pushed with depth-ordered keys, sorted and drawn.
template <class Record>
void rendererFrame(Environment& e, int64_t count, RenderCommandKind kind) {
  Renderer& r = e.renderer;
  const uint32_t payload = sizeof(Sprite);
  for (int64_t i = 0; i < count; ++i) {
    const Sprite& s = e.sprites[static_cast<size_t>(i)];
    auto* record = static_cast<Record*>(r.allocateBlock(static_cast<uint32_t>((sizeof(Record) + 15) / 16 * 16) + payload));
    record->setDefaults();
    auto* sprite = reinterpret_cast<Sprite*>(reinterpret_cast<uint8_t*>(record) + (sizeof(Record) + 15) / 16 * 16);
    *sprite = s;
    record->geometryCallback = spriteGeometry;
    record->userData = sprite;
    record->vertexShader = e.vertexShader;
    record->pixelShader = e.pixelShader;
    record->state.depthStencil = DepthStencilState(0);
    record->state.rasterizer = RasterizerState(0);
    RenderSortKey key;
    key.layer = 1;
    key.flag = 1;
    key.depth = static_cast<int16_t>(static_cast<int>(s.z) & 0x7FFF);
    key.stateHash = static_cast<uint16_t>(record->getStateHash());
    key.kind = static_cast<uint16_t>(kind);
    r.getQueue().push(key, record);
  }
  r.flush();
  glFinish();
}

void reportCounters(benchmark::State& state, int64_t count, double drawCalls) {
  state.counters["commands"] = static_cast<double>(count);
  state.counters["draw_calls_per_frame"] = drawCalls;
  // CPU seconds per command.
  state.counters["per_command"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Equal state: every command of the frame joins one batched draw.
void BM_RendererBatchedSprites(benchmark::State& state) {
  Environment e;
  if (!e.ok) {
    state.SkipWithError("no GL device");
    return;
  }
  const int64_t count = state.range(0);
  clearTarget(e);
  for (int i = 0; i < kWarmUpFrames; ++i) rendererFrame<BatchRenderCommand>(e, count, RenderCommandKind::Batched);
  for (auto _ : state) rendererFrame<BatchRenderCommand>(e, count, RenderCommandKind::Batched);
  reportCounters(state, count, e.renderer.getStatistics().drawCalls);
  checkCoverage(state, e, count);
}
BENCHMARK(BM_RendererBatchedSprites)->Arg(10000)->Arg(50000)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);

// One draw per command: the cost of unbatched sprites.
void BM_RendererGeneratedSprites(benchmark::State& state) {
  Environment e;
  if (!e.ok) {
    state.SkipWithError("no GL device");
    return;
  }
  const int64_t count = state.range(0);
  clearTarget(e);
  for (int i = 0; i < kWarmUpFrames; ++i) rendererFrame<RenderCommand>(e, count, RenderCommandKind::Generated);
  for (auto _ : state) rendererFrame<RenderCommand>(e, count, RenderCommandKind::Generated);
  reportCounters(state, count, e.renderer.getStatistics().drawCalls);
  checkCoverage(state, e, count);
}
BENCHMARK(BM_RendererGeneratedSprites)->Arg(10000)->Arg(50000)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);

// The floor: the same quads written into one buffer and drawn by one call
// with the same program and target, no renderer in between.
void BM_PlainGLBatch(benchmark::State& state) {
  Environment e;
  if (!e.ok) {
    state.SkipWithError("no GL device");
    return;
  }
  const int64_t count = state.range(0);
  auto* device = gl::GLGraphicsDevice::current();
  auto* vs = static_cast<gl::GLShader*>(e.vertexShader);
  auto* ps = static_cast<gl::GLShader*>(e.pixelShader);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs->getName());
  glAttachShader(program, ps->getName());
  glLinkProgram(program);
  glUniformBlockBinding(program, glGetUniformBlockIndex(program, "VsUniforms"), 0);

  // viewProj (transposed) at its offset in the view block.
  std::vector<uint8_t> block(416, 0);
  Matrix viewProj = Matrix::orthographicOffCenter(0, kTargetSize, kTargetSize, 0, 0, 65536.0f);
  viewProj.transpose();
  std::memcpy(block.data() + 288, &viewProj, sizeof(viewProj));
  GLuint buffers[3];
  glGenBuffers(3, buffers);
  const GLuint ubo = buffers[0], vbo = buffers[1], ibo = buffers[2];
  glBindBuffer(GL_UNIFORM_BUFFER, ubo);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(block.size()), block.data(), GL_STATIC_DRAW);
  std::vector<uint32_t> indices(static_cast<size_t>(count) * 6);
  for (uint32_t q = 0; q < count; ++q) {
    const uint32_t b = 4 * q;
    const uint32_t quad[6] = {b, b + 3, b + 2, b, b + 1, b + 3};
    std::memcpy(&indices[6 * q], quad, sizeof(quad));
  }
  GLuint vao;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(count * 4 * sizeof(SpriteVertex));
  glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(4);
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
  glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(12));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(20));

  gl::FramebufferKey key;
  key.colors[0] = static_cast<gl::GLRenderTarget*>(e.target.get())->getGLTexture();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device->getFboCache().get(key));
  glViewport(0, 0, kTargetSize, kTargetSize);
  // The renderer's state: rasterizer word 0 (cull back, clockwise front
  // faces, no depth clip), no depth test, no blending.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_CLAMP);
  glUseProgram(program);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, ubo);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  auto frame = [&] {
    auto* v = static_cast<SpriteVertex*>(
        glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    for (int64_t i = 0; i < count; ++i) writeQuad(e.sprites[static_cast<size_t>(i)], v + 4 * i);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
    glFinish();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  for (auto _ : state) frame();
  reportCounters(state, count, 1);

  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(3, buffers);
  glUseProgram(0);
  glDeleteProgram(program);
  // The renderer's context no longer knows what is bound.
  GraphicsSystem::getInstance()->getGraphicsContext(0)->clearState();
  checkCoverage(state, e, count);
}
BENCHMARK(BM_PlainGLBatch)->Arg(2500)->Arg(10000)->Arg(50000)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
