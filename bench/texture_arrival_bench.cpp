// A 4096 x 2048 sheet made on another thread (as the texture loader's
// helpers make them) arriving while frames go on, on software GL. Each frame
// clears, finishes and makes pending textures real within the per-present
// budget, as the graphics context does after a present. The time is the
// longest frame from the sheet's arrival until it is real:
// - `drawn at once`: the next frame binds it, so that frame makes it real;
// - `presents only`: no frame needs it yet; the device uploads it beside
//   the frames (in its upload context) and makes it real once it is in.
// Counter `frames`: frames until it was real.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/gltexture.h"
#include "support/gl_session.h"
#include "support/whole_run.h"
#include "vx/graphics/texture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPresentBudget = std::chrono::milliseconds(4);

void BM_LargeSheetArrival(benchmark::State& state) {
  const bool drawnAtOnce = state.range(0) != 0;
  state.SetLabel(drawnAtOnce ? "drawn at once" : "presents only");
  GLSession session;
  if (!session.ok()) {
    state.SkipWithError("no GL device");
    return;
  }
  auto* device = static_cast<vx::gl::GLGraphicsDevice*>(session.system().getGraphicsDevice());
  const vx::TextureDesc desc{vx::TextureType::Texture2D, vx::PixelFormat::R8G8B8A8_UNORM,
                             vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite, 4096, 2048, 1, 1, 1};
  uint32_t id = 1;
  double frames = 0;
  for (auto _ : state) {
    std::shared_ptr<vx::Texture> sheet = device->createTexture(id++);
    bool made = false;
    std::thread([&] { made = sheet->create(desc); }).join();
    if (!made) {
      state.SkipWithError("the sheet was not made");
      break;
    }
    auto* gl = static_cast<vx::gl::GLTexture*>(sheet.get());
    double longest = 0;
    int count = 0;
    while (gl->isPending()) {
      const Clock::time_point start = Clock::now();
      glClear(GL_COLOR_BUFFER_BIT);
      if (drawnAtOnce) benchmark::DoNotOptimize(gl->getGLName());
      glFinish();
      device->realizePendingResources(kPresentBudget);
      longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
      ++count;
      if (count > 100000) break;
    }
    state.SetIterationTime(longest);
    frames += count;
    sheet.reset();
    device->realizePendingResources();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LargeSheetArrival)->Arg(1)->Arg(0)->UseManualTime()->Iterations(orrin::bench::IterationsOf(5))->Unit(benchmark::kMillisecond);

}  // namespace
