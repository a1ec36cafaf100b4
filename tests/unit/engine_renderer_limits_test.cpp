// The engine renderer past a frame's limits: what does not fit is dropped,
// one line is logged per frame, and the next frame draws again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_renderer.h"

namespace {

using Orrin::ResultOk;
using Orrin::Graphics::QzRenderer;
using Orrin::Graphics::Vertex48;

// Counts occurrences, not lines: text that holds `what` twice on one line counts twice. The search
// resumes one character past each match.
size_t countLines(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

class EngineRendererLimits : public orrin::test::EngineRendererTest {
 protected:
  size_t draws() {
    size_t n = 0;
    for (const auto& c : queued()) n += c.isDraw() ? 1 : 0;
    return n;
  }
  // Runs `frame` between beginFrame and a flush; returns the log lines the
  // renderer wrote and the draws it queued.
  std::pair<size_t, size_t> frame(const std::function<void()>& body) {
    // beginFrame runs before the capture and flush after it ends, so only what `body` itself makes
    // the renderer log is counted. The draws are counted before flush, while they are still
    // queued.
    beginFrame();
    testing::internal::CaptureStderr();
    body();
    const std::string log = testing::internal::GetCapturedStderr();
    const size_t queuedDraws = draws();
    flush();
    return {countLines(log, "Renderer:"), queuedDraws};
  }

  Vertex48 quad_[4];
  // 2501 quads, one quad more than the 10,000 vertices a frame takes.
  Vertex48 many_[10004];
  // 5001 triangles, one more than 15,000 indices hold. All indices are zero, as only their number
  // matters here.
  uint16_t indices_[15003] = {};
};

TEST_F(EngineRendererLimits, EachLimitDropsWhatDoesNotFitAndLogsOncePerFrame) {
  quad(quad_, 0, 0, 8, 8);
  for (int i = 0; i < 10004; i += 4) quad(many_ + i, 0, 0, 8, 8);
  struct Case {
    const char* what;
    std::function<void(QzRenderer&)> body;
    size_t drawsQueued;
    uint32_t dropped;
  };
  const std::vector<Case> cases = {
      {"10,000 vertices",
       [&](QzRenderer& r) {
         // 2502 quads need 10,008 vertices; 2500 fit and two are dropped. At six indices a quad,
         // those 2500 also use exactly 15,000 indices.
         for (int i = 0; i < 2502; ++i) r.drawQuad(quad_);
       },
       2500, 2},
      {"15,000 indices",
       [&](QzRenderer& r) {
         // The last argument counts triangles: 2500 take 7,500 indices, so two draws fill the
         // frame and the third is dropped with only 8 vertices in use.
         for (int i = 0; i < 3; ++i) r.drawIndexed(quad_, 4, indices_, 2500);
       },
       2, 1},
      {"a draw larger than a frame",
       [&](QzRenderer& r) {
         // 15,003 indices, then 10,004 vertices: neither fits even an empty frame. The small quad
         // after them is still drawn, so a dropped draw uses up no room.
         r.drawIndexed(quad_, 4, indices_, 5001);
         r.drawQuads(many_, 10004);
         r.drawQuad(quad_);
       },
       1, 2},
      {"255 views",
       [&](QzRenderer& r) {
         for (int i = 0; i < 300; ++i) {
           // The width changes each time, so no call repeats the viewport already set. 254 draws
           // find a view and the other 46 of the 300 are dropped.
           r.setViewport({0, 0, static_cast<float>(100 + i), 100});
           r.drawQuad(quad_);
         }
       },
       // Views 2..255 (the first draw opens a second view for its shader).
       254, 46},
      {"two limits in one frame",
       [&](QzRenderer& r) {
         for (int i = 0; i < 2501; ++i) r.drawQuad(quad_);
         // The vertex limit has already dropped one quad; this draw breaks the index limit, and
         // the frame still logs a single line.
         r.drawIndexed(quad_, 4, indices_, 5001);
       },
       2500, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [lines, queuedDraws] = frame([&] { c.body(*renderer_); });
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(queuedDraws, c.drawsQueued);
    EXPECT_EQ(renderer_->getDroppedDraws(), c.dropped);
    // The next frame starts afresh.
    const auto [again, one] = frame([&] { renderer_->drawQuad(quad_); });
    // Nothing is reset by hand between the two frames: the next beginFrame alone must clear the
    // drop count and let the log speak again.
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(one, 1u);
    EXPECT_EQ(renderer_->getDroppedDraws(), 0u);
  }
}

TEST_F(EngineRendererLimits, DrawingBeforeInitialiseOrAfterFinalizeDrawsNothing) {
  renderer_->finalize();
  quad(quad_, 0, 0, 8, 8);
  testing::internal::CaptureStderr();
  // A draw without resources reports success but queues nothing. The second call shows that the
  // message is not repeated.
  EXPECT_EQ(renderer_->drawQuad(quad_), ResultOk);
  EXPECT_EQ(renderer_->drawQuad(quad_), ResultOk);
  EXPECT_EQ(countLines(testing::internal::GetCapturedStderr(), "Renderer:"), 1u);
  EXPECT_EQ(framework_.getQueue().getCount(), 0u);
}

// A framework command buffer with room for about 300 commands.
class EngineRendererSmallCommandSpace : public EngineRendererLimits {
 protected:
  uint64_t commandSpace() const override { return 64 * 1024; }
};

TEST_F(EngineRendererSmallCommandSpace, CommandsBeyondTheFrameworkSpaceAreDropped) {
  quad(quad_, 0, 0, 8, 8);
  const auto [lines, queuedDraws] = frame([&] {
    // 1000 quads need 4000 vertices and 6000 indices, well inside the frame's own limits, so only
    // the command space can stop them. The exact number that fits depends on the command size,
    // hence the loose bounds and the sum of queued and dropped draws.
    for (int i = 0; i < 1000; ++i) renderer_->drawQuad(quad_);
  });
  EXPECT_EQ(lines, 1u);
  EXPECT_GT(queuedDraws, 100u);
  EXPECT_LT(queuedDraws, 1000u);
  EXPECT_EQ(renderer_->getDroppedDraws(), 1000u - queuedDraws);
}

}  // namespace
