// Screen filters and sprite shaders without pixels: the chain's passes, the
// monotone and Gaussian constants, tweens, rule-image clocks, render
// targets that cannot be made, and the set's life cycle. The renderer runs
// on the null device; pixels are the GL tests' (posteffect_pixels_test).
#include <gtest/gtest.h>

#include <cmath>

#include "game/files/filesystem.h"
#include "game/posteffect/screenfilterset.h"
#include "support/engine_renderer.h"
#include "support/fake_texture_source.h"
#include "support/log_capture.h"
#include "vx/text/encoding.h"

namespace {

using FS = FilterSurface;
using St = FilterStage;

// Each expected pass names its stage, the surface it reads and the surface it writes. The first
// pass reads Default, each later one reads what the pass before it wrote, and the last writes
// BackBuffer. No pass reads the surface it writes, so a new stage in the plan has to keep the two
// targets swapping.
TEST(FilterChain, PassesAlternateBetweenTheTargetsAndEndInTheBackBuffer) {
  struct Case {
    const char* what;
    bool monotone, invert, gaussian, transfade;
    std::vector<FilterPass> passes;
  };
  // Gaussian takes two passes, so four switches give at most five passes. In "monotone then
  // Gaussian" the first stage leaves its picture in Temporary, so the blur goes across into
  // Default and down from there; started from Default it would blur the unfiltered frame.
  const Case cases[] = {
      {"none: the frame copied out", false, false, false, false, {{St::Copy, FS::Default, FS::BackBuffer}}},
      {"monotone alone", true, false, false, false, {{St::Monotone, FS::Default, FS::BackBuffer}}},
      {"Gaussian alone: across into the other target, down into the back buffer",
       false, false, true, false,
       {{St::GaussianAcross, FS::Default, FS::Temporary}, {St::GaussianDown, FS::Temporary, FS::BackBuffer}}},
      {"monotone then Gaussian", true, false, true, false,
       {{St::Monotone, FS::Default, FS::Temporary},
        {St::GaussianAcross, FS::Temporary, FS::Default},
        {St::GaussianDown, FS::Default, FS::BackBuffer}}},
      {"Gaussian not last: down back into the target it read", false, false, true, true,
       {{St::GaussianAcross, FS::Default, FS::Temporary},
        {St::GaussianDown, FS::Temporary, FS::Default},
        {St::Transfade, FS::Default, FS::BackBuffer}}},
      {"all four, in their fixed order", true, true, true, true,
       {{St::Monotone, FS::Default, FS::Temporary},
        {St::Invert, FS::Temporary, FS::Default},
        {St::GaussianAcross, FS::Default, FS::Temporary},
        {St::GaussianDown, FS::Temporary, FS::Default},
        {St::Transfade, FS::Default, FS::BackBuffer}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FilterPlan plan = PlanFilterPasses(c.monotone, c.invert, c.gaussian, c.transfade);
    // The count is asserted, not just expected, because the loop below indexes c.passes up to
    // plan.count and a longer plan would read past the end of the vector.
    ASSERT_EQ(plan.count, static_cast<int>(c.passes.size()));
    for (int i = 0; i < plan.count; ++i) EXPECT_EQ(plan.passes[i], c.passes[static_cast<size_t>(i)]) << i;
  }
}

// A tone is reduced to its two chroma values, and these have to agree with the colour matrices:
// the same RGB is sent through the helper functions, the matrices and the shader's setter, and the
// results are compared.
TEST(MonotoneConstantsTest, ToneChromaAndTheMatricesRoundTrip) {
  // Grey has no chroma; pure blue the most Cb.
  EXPECT_NEAR(MonotoneConstants::ChromaB(0.5f, 0.5f, 0.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(MonotoneConstants::ChromaR(0.5f, 0.5f, 0.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(MonotoneConstants::ChromaB(0, 0, 1), 0.5f, 1e-6f);
  EXPECT_NEAR(MonotoneConstants::ChromaR(1, 0, 0), 0.5f, 1e-6f);
  // RGB -> YCbCr -> RGB gives the colour back.
  const float rgb[3] = {0.8f, 0.4f, 0.2f};
  float ybr[3], back[3];
  for (int row = 0; row < 3; ++row) {
    ybr[row] = 0;
    // Rows are four floats wide, so row 2 starts at index 8. Only the first three columns enter
    // the product; the fourth is not read here.
    for (int k = 0; k < 3; ++k) ybr[row] += MonotoneConstants::RgbToYbr[row * 4 + k] * rgb[k];
  }
  for (int row = 0; row < 3; ++row) {
    back[row] = 0;
    for (int k = 0; k < 3; ++k) back[row] += MonotoneConstants::YbrToRgb[row * 4 + k] * ybr[k];
    EXPECT_NEAR(back[row], rgb[row], 1e-4f) << row;
  }
  // Row 1 of the matrix gives Cb and row 2 gives Cr. Changing a coefficient in the matrix but not
  // in the matching helper fails here.
  EXPECT_NEAR(ybr[1], MonotoneConstants::ChromaB(0.8f, 0.4f, 0.2f), 1e-6f);
  EXPECT_NEAR(ybr[2], MonotoneConstants::ChromaR(0.8f, 0.4f, 0.2f), 1e-6f);

  CMonotoneShader shader;
  // The tone is passed as RGB but read back as chroma: pure red gives a Cr of 0.5, the same as
  // ChromaR(1, 0, 0).
  shader.SetTone(1, 0, 0);
  shader.SetAmount(0.25f);
  EXPECT_NEAR(shader.GetCr(), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(shader.GetAmount(), 0.25f);
}

// The threshold values fit vague - progress * (1 + vague): with vague 0.5 that is 0.5 at the start
// and 0.5 - 1.5 = -1 at the end. Rule values from 0 to 1 plus the threshold therefore span 0.5 to
// 1.5 at first and -1 to 0 at last, so the soft edge has fully passed at both ends. The inverse
// width is 1 / vague, here 1 / 0.25 = 4.
TEST(RuleEffects, ThresholdInverseWidthAndClocks) {
  EXPECT_FLOAT_EQ(RuleThreshold(0.5f, 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(RuleThreshold(0.5f, 1.0f), -1.0f);
  EXPECT_FLOAT_EQ(RuleInverseWidth(0.25f), 4.0f);
  // A hard edge: a finite width, so that rule + threshold = 0 weighs 0, not NaN.
  for (float v : {0.0f, -1.0f}) {
    EXPECT_TRUE(std::isfinite(RuleInverseWidth(v)));
    // Zero times infinity is NaN, and NaN equals nothing, so an infinite inverse width would fail
    // this line too.
    EXPECT_EQ(0.0f * RuleInverseWidth(v), 0.0f);
  }
  // The threshold and width are worked out without a program, so a null one is enough. Vague 0 and
  // progress 0.5 give 0 - 0.5 * 1 = -0.5.
  CTransitionShader wipe(nullptr);
  wipe.SetVague(0.0f);
  wipe.SetProgress(0.5f);
  EXPECT_FLOAT_EQ(wipe.GetThreshold(), -0.5f);
  EXPECT_TRUE(std::isfinite(wipe.GetInverseWidth()));

  struct Case {
    const char* what;
    float duration;
    float dt;
    float time, progress;
  };
  // The clock starts at 0 and moves towards the signed duration, stopping there. Forwards,
  // progress is time / duration: 0.5 / 2 = 0.25. Backwards it is one minus that: -0.5 / -2 = 0.25,
  // so 0.75. A zero duration cannot be divided by and counts as finished, progress 1, whatever the
  // step.
  const Case cases[] = {
      {"forwards", 2.0f, 0.5f, 0.5f, 0.25f},
      {"forwards, stopping at the end", 2.0f, 3.0f, 2.0f, 1.0f},
      {"backwards from the end", -2.0f, 0.5f, -0.5f, 0.75f},
      {"backwards, stopping at the start", -2.0f, 5.0f, -2.0f, 0.0f},
      {"no duration: the end state at once", 0.0f, 0.0f, 0.0f, 1.0f},
      {"no duration, advanced", 0.0f, 0.25f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float time = AdvanceRuleClock(0.0f, c.duration, c.dt);
    EXPECT_FLOAT_EQ(time, c.time);
    EXPECT_FLOAT_EQ(RuleProgress(time, c.duration), c.progress);
  }
  EXPECT_FLOAT_EQ(RuleProgress(0.0f, -1.0f), 1.0f);  // a negative duration starts at the end
}

// A tap holds its x offset, its y offset and its weight, in that order. Pass 0 blurs across and
// pass 1 down.
TEST(GaussianFilterTest, WeightsSumToOneInBothPassesAndOffsetsFollowTheViewport) {
  CGaussianFilter blur;
  blur.SetViewport({0, 0, 1280, 720});
  // The weights must be normalised over the taps. A raw Gaussian with sigma 0.3 is already about
  // 1.33 at its centre, so unscaled weights would brighten the picture.
  for (float sigma : {0.3f, 1.0f, 2.0f, 7.5f}) {
    SCOPED_TRACE(sigma);
    blur.Set(sigma, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
      float sum = blur.GetTap(pass, 0)[2];
      // Tap 0 is the centre and counts once; every other tap stands for a pair, one on each side,
      // and counts twice.
      for (int k = 1; k < CGaussianFilter::Taps; ++k) sum += 2.0f * blur.GetTap(pass, k)[2];
      EXPECT_NEAR(sum, 1.0f, 1e-5f) << pass;
      EXPECT_GT(blur.GetTap(pass, 0)[2], blur.GetTap(pass, 1)[2]);
    }
  }
  // Offsets are in texture coordinates, one texel per tap: tap 3 lies 3 / 1280 across in pass 0
  // and 3 / 720 down in pass 1. A wrong viewport size would stretch or shrink the blur.
  EXPECT_FLOAT_EQ(blur.GetTap(0, 3)[0], 3.0f / 1280.0f);
  EXPECT_EQ(blur.GetTap(0, 3)[1], 0.0f);
  EXPECT_FLOAT_EQ(blur.GetTap(1, 3)[1], 3.0f / 720.0f);
  blur.Set(0.0f, 0.0f);
  EXPECT_FALSE(blur.IsActive());
  // With sigma 0 even the centre weight is 0, not 1: the filter does not fall back to a plain
  // copy, so IsActive has to be asked before its passes are planned.
  for (int k = 0; k < CGaussianFilter::Taps; ++k) EXPECT_EQ(blur.GetTap(1, k)[2], 0.0f);
}

// The second argument of Set is the tween's length in seconds, and 0 sets the value at once. Half
// of the 0.5 seconds takes sigma halfway from 1 to 2, that is to 1.5.
TEST(GaussianFilterTest, SigmaTweensFromItsCurrentValue) {
  CGaussianFilter blur;
  blur.Set(1.0f, 0.0f);
  blur.Set(2.0f, 0.5f);
  EXPECT_TRUE(blur.IsBusy());
  blur.Update(0.25f);
  EXPECT_FLOAT_EQ(blur.GetSigma(), 1.5f);
  float sum = blur.GetTap(0, 0)[2];
  for (int k = 1; k < CGaussianFilter::Taps; ++k) sum += 2.0f * blur.GetTap(0, k)[2];
  EXPECT_NEAR(sum, 1.0f, 1e-5f);  // weights follow every step
  // This step goes past the end, 0.75 seconds in all against 0.5; sigma must stop at its goal and
  // not run on to 2.5.
  blur.Update(0.5f);
  EXPECT_FLOAT_EQ(blur.GetSigma(), 2.0f);
  EXPECT_FALSE(blur.IsBusy());
}

// Sets up a filter set on a texture container fed by a fake source, over the base fixture's
// renderer. The container is given a plain pointer to source_, which is declared first and so
// destroyed after it.
class FilterSetTest : public orrin::test::EngineRendererTest {
 protected:
  void SetUp() override {
    EngineRendererTest::SetUp();
    source_.fileCounts[1] = 4;
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(0, FileGroup::Adventure, false, 0));
    filters_ = std::make_unique<ScreenFilterSet>(&container_);
    // Counts how often the render targets are reported as made; the tests tell a fresh pair from a
    // kept one by this number.
    filters_->setTargetsMadeCallback([this] { ++targetsMade_; });
  }
  // The order matters: the filters may still hold references to rule textures, so they go before
  // the container is finalized, and the base class's part comes last.
  void TearDown() override {
    filters_.reset();
    container_.finalize();
    EngineRendererTest::TearDown();
  }
  // Gives back the reference taken by getTexture, so the counts read later are the filter's alone.
  // The entry stays findable in the container at a count of 0, so the pointer can still be handed
  // to a filter.
  TextureEntry* rule(int index) {
    TextureEntry* entry = container_.getTexture(0, index, 0x02);
    container_.releaseTexture(entry);  // the filter holds its own reference
    return entry;
  }

  orrin::test::FakeTextureSource source_;
  CTextureContainer container_;
  std::unique_ptr<ScreenFilterSet> filters_;
  int targetsMade_ = 0;
};

// Goes through each way an effect can end or move on: set at once, stepped by Update, jumped to
// its goal by FinishStep, and dropped by ResetAll. The rule textures' reference counts show
// whether an ended effect has let go of its image.
TEST_F(FilterSetTest, TweensBusyFinishAndReset) {
  ASSERT_TRUE(filters_->Init(renderer_));
  filters_->SetSepia(1.0f, 0.0f);
  EXPECT_FLOAT_EQ(filters_->GetMonotone().GetCb(), -0.2f);
  EXPECT_FLOAT_EQ(filters_->GetMonotone().GetCr(), 0.1f);
  EXPECT_FLOAT_EQ(filters_->GetMonotone().GetAmount(), 1.0f);
  EXPECT_FALSE(filters_->IsBusy());

  // Only the amount is tweened; the chroma changes at once, as the next line shows. Half a second
  // later the amount is halfway from 1 to 0.5, at 0.75.
  filters_->SetGrayscale(0.5f, 1.0f);  // from 1 towards 0.5 over a second
  EXPECT_EQ(filters_->GetMonotone().GetCb(), 0.0f);
  EXPECT_TRUE(filters_->IsBusy());
  filters_->Update(0.5f);
  EXPECT_FLOAT_EQ(filters_->GetMonotone().GetAmount(), 0.75f);
  filters_->SetMonotone(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  EXPECT_NEAR(filters_->GetMonotone().GetCb(), 0.5f, 1e-6f);

  const float back[4] = {2.0f, 0.0f, 0.0f, 1.0f};
  filters_->StartTransfade(rule(1), back, 0.1f, -1.0f, 1.0f, 1.0f);
  EXPECT_TRUE(filters_->GetTransfade().IsActive());
  EXPECT_FLOAT_EQ(filters_->GetTransfade().GetProgress(), 1.0f);  // backwards: starts at the end
  filters_->Update(0.25f);
  // The duration is -1, so after 0.25 seconds the clock is at -0.25 and progress is 1 - 0.25 =
  // 0.75.
  EXPECT_FLOAT_EQ(filters_->GetTransfade().GetProgress(), 0.75f);
  EXPECT_TRUE(filters_->IsBusy());
  EXPECT_EQ(container_.findEntry(0, 1, 0)->referenceCount.load(), 1);

  filters_->SetGaussian(2.0f, 1.0f);
  // Takes sigma straight to 2 with no Update in between, and ends the transfade, which also
  // releases its rule image.
  filters_->FinishStep();
  EXPECT_FLOAT_EQ(filters_->GetGaussian().GetSigma(), 2.0f);
  EXPECT_FALSE(filters_->GetTransfade().IsActive());
  EXPECT_EQ(container_.findEntry(0, 1, 0)->referenceCount.load(), 0);
  EXPECT_FALSE(filters_->IsBusy());

  filters_->SetInvert(true);
  filters_->StartTransition(rule(2), 0.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_TRUE(filters_->AnyActive());
  // Switches off invert, which has no duration, and a transition that has only just started; the
  // transition's rule image must be released here as well.
  filters_->ResetAll();
  EXPECT_FALSE(filters_->AnyActive());
  EXPECT_EQ(container_.findEntry(0, 2, 0)->referenceCount.load(), 0);
}

TEST_F(FilterSetTest, InitNeedsEveryProgram) {
  EXPECT_FALSE(filters_->Init(nullptr));
  EXPECT_FALSE(filters_->IsReady());
  ASSERT_TRUE(filters_->Init(renderer_));
  EXPECT_TRUE(filters_->IsReady());
  // Programs are fetched by slot number, so reordering the renderer's shaders without changing
  // these numbers would make a filter draw with another one's program.
  EXPECT_EQ(filters_->GetMonotone().GetProgram(), renderer_->getShader(6));
  EXPECT_EQ(filters_->GetTransition().GetProgram(), renderer_->getShader(9));
  filters_->Release();
  EXPECT_FALSE(filters_->IsReady());
  CTransblendShader blend;
  EXPECT_FALSE(blend.Init(nullptr));
  EXPECT_TRUE(blend.Init(renderer_));
}

// Init makes no targets. Prepare does, inside a frame, because it takes the size from the back
// buffer that is bound then.
TEST_F(FilterSetTest, TargetsAreMadeAtTheNextPrepareAtTheBackBuffersSize) {
  ASSERT_TRUE(filters_->Init(renderer_));
  EXPECT_EQ(filters_->GetDefaultTarget(), nullptr);
  beginFrame();
  filters_->Prepare();
  ASSERT_NE(filters_->GetDefaultTarget(), nullptr);
  ASSERT_NE(filters_->GetTemporaryTarget(), nullptr);
  EXPECT_EQ(filters_->GetDefaultTarget()->getTexture()->getWidth(), 1280);
  EXPECT_EQ(filters_->GetTemporaryTarget()->getTexture()->getHeight(), 720);
  EXPECT_EQ(filters_->GetDefaultTarget()->getId(), vx::makeStringIdFromChars(u"m_default_target"));
  EXPECT_EQ(targetsMade_, 1);
  // No filter on: the frame is not redirected.
  EXPECT_EQ(renderer_->getRenderTarget(), target_.get());
  // Made once until invalidated.
  filters_->Prepare();
  EXPECT_EQ(targetsMade_, 1);
  // Both targets are made again at the next Prepare, and the callback runs once for the pair, so
  // the count goes from 1 to 2.
  filters_->Invalidate();
  filters_->SetInvert(true);
  filters_->Prepare();
  EXPECT_EQ(targetsMade_, 2);
  // With a filter on, Prepare sends the scene into the default target; Apply then draws the chain
  // and leaves the back buffer bound again.
  EXPECT_EQ(renderer_->getRenderTarget(), filters_->GetDefaultTarget());
  filters_->Apply();
  EXPECT_EQ(renderer_->getRenderTarget(), target_.get());
  renderer_->endFrame();
  // A resize: both targets at the new back buffer's size before the next filtered frame.
  auto larger = device().createRenderTarget(2, 1920, 1080, vx::PixelFormat::R8G8B8A8_UNORM);
  ASSERT_NE(larger, nullptr);
  ASSERT_EQ(renderer_->beginFrame(larger.get(), nullptr), Orrin::ResultOk);
  filters_->Invalidate();
  filters_->Prepare();
  EXPECT_EQ(targetsMade_, 3);
  EXPECT_EQ(filters_->GetDefaultTarget()->getTexture()->getWidth(), 1920);
  EXPECT_EQ(filters_->GetTemporaryTarget()->getTexture()->getHeight(), 1080);
  EXPECT_EQ(renderer_->getRenderTarget(), filters_->GetDefaultTarget());
  filters_->Apply();
  EXPECT_EQ(renderer_->getRenderTarget(), larger.get());
  renderer_->endFrame();
  filters_->ReleaseTargets();
  EXPECT_EQ(filters_->GetDefaultTarget(), nullptr);
}

// The pair is all or nothing. When only the temporary target fails, the default one is not kept
// either, and the callback does not run.
TEST_F(FilterSetTest, ATargetThatCannotBeMadeIsLoggedAndTheFrameIsNotRedirected) {
  for (const char16_t* failing : {u"m_default_target", u"m_tmp_target"}) {
    const uint32_t failingId = vx::makeStringIdFromChars(failing);
    // The maker captures failingId by reference, so it must not be called after this round of the
    // loop; the next round installs its own before Prepare runs.
    filters_->setTargetMaker([&](uint32_t id, int32_t w, int32_t h) -> std::shared_ptr<vx::RenderTarget> {
      if (id == failingId) return nullptr;
      return device().createRenderTarget(id, w, h, vx::PixelFormat::R8G8B8A8_UNORM);
    });
    ASSERT_TRUE(filters_->Init(renderer_));
    filters_->SetInvert(true);
    orrin::test::LogCapture log;
    beginFrame();
    filters_->Prepare();
    const std::string name = failingId == vx::makeStringIdFromChars(u"m_default_target") ? "m_default_target"
                                                                                            : "m_tmp_target";
    EXPECT_EQ(log.count("Failed create render target: " + name), 1) << log.text();
    EXPECT_EQ(filters_->GetDefaultTarget(), nullptr);
    EXPECT_EQ(renderer_->getRenderTarget(), target_.get());
    // Begin must not redirect the frame either, although invert is on.
    filters_->Begin();
    filters_->Apply();  // nothing to apply: the frame went straight to the back buffer
    EXPECT_EQ(renderer_->getRenderTarget(), target_.get());
    renderer_->endFrame();
  }
  EXPECT_EQ(targetsMade_, 0);
}

}  // namespace
