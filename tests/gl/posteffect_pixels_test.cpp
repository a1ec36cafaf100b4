// Post effects on software GL: the sprite shaders (monotone, invert, the
// rule-image wipe) on known inputs, an animated image drawn through a shader
// animation, and whole frames through the screen filters, with the sample
// rule images of adventure.cat from the run folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "game/anim/animimage.h"
#include "game/files/filesystem.h"
#include "game/posteffect/screenfilterset.h"
#include "game/resource/archivetexturesource.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"

namespace {

using Orrin::Graphics::Rect;
using orrin::test::Rgba;

constexpr uint16_t kAdventure = 0;      // container group of this test
constexpr uint16_t kWipeRight = 350;    // dark on the left: the left changes first
constexpr uint16_t kWipeLeft = 351;
constexpr uint8_t kLoadNow = 0x02;
constexpr int kBackW = 128, kBackH = 72;        // a 16:9 back buffer
const Rect kWholeCanvas{0, 0, 1280, 720};

class PostEffectPixels : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    runFolder_.emplace();
    files_ = std::make_unique<orrin::test::MountedGameFiles>();
    source_ = std::make_unique<ArchiveTextureSource>(&device());
    container_.setSource(source_.get());
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(kAdventure, FileGroup::Adventure, false, 0));
    filters_ = std::make_unique<ScreenFilterSet>(&container_);
    filters_->setTargetsMadeCallback([] {});
    ASSERT_TRUE(filters_->Init(renderer_));
    back_ = makeTarget(kBackW, kBackH);
    scaleCanvasTo(kBackW, kBackH);
  }
  void TearDown() override {
    filters_.reset();
    for (TextureEntry* entry : held_) container_.releaseTexture(entry);
    container_.finalize();
    files_.reset();
    runFolder_.reset();
    EngineGLTest::TearDown();
  }

  // A rule image of adventure.cat, loaded and held by the test until its end.
  TextureEntry* rule(uint16_t number) {
    TextureEntry* entry = container_.getTexture(kAdventure, number, kLoadNow);
    EXPECT_NE(entry, nullptr);
    EXPECT_NE(container_.resolveTexture(entry), nullptr) << "rule image " << number;
    if (entry) held_.push_back(entry);
    return entry;
  }

  // One frame: the scene, then the adventure's stage, between the filter set's calls.
  void filteredFrame(vx::RenderTarget& target, const std::function<void()>& scene,
                     const std::function<void()>& stage = [] {}) {
    frame(target, [&] {
      filters_->Prepare();
      scene();
      filters_->Begin();
      stage();
      filters_->Apply();
    });
  }
  void fill(Rgba c) {
    sprites().fillRect({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}, &kWholeCanvas);
  }
  // A picture stretched over the whole canvas.
  void stripes(vx::Texture* picture) { sprites().draw(picture, &kWholeCanvas, nullptr); }

  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
  std::unique_ptr<ArchiveTextureSource> source_;
  CTextureContainer container_;
  std::unique_ptr<ScreenFilterSet> filters_;
  std::shared_ptr<vx::RenderTarget> back_;
  std::vector<TextureEntry*> held_;
};

TEST_F(PostEffectPixels, TheAdventureArchiveHoldsRuleImages350To379) {
  // Entries past the rules (the portraits from 380) may follow.
  EXPECT_GE(container_.getSubgroupCount(kAdventure), 380);
  for (uint16_t number : {350, 353, 354, 355, 356, 379}) {
    SCOPED_TRACE(number);
    vx::Texture* texture = container_.resolveTexture(rule(number));
    ASSERT_NE(texture, nullptr);
    EXPECT_GE(texture->getWidth(), 16);
  }
}

TEST_F(PostEffectPixels, SpriteShadersOnKnownInputs) {
  auto texel = solidTexture({200, 100, 50, 255});
  auto grey = solidTexture({128, 128, 128, 255});
  CMonotoneShader gray, red, none;
  CInvertShader invert;
  for (CShader* s : {static_cast<CShader*>(&gray), static_cast<CShader*>(&red), static_cast<CShader*>(&none),
                     static_cast<CShader*>(&invert)})
    ASSERT_NE(s->Create(renderer_), nullptr);
  gray.SetAmount(1.0f);  // no tone: grey at the luma
  red.SetTone(1, 0, 0);
  red.SetAmount(1.0f);
  none.SetTone(0, 0, 1);
  none.SetAmount(0.0f);
  struct Case {
    const char* what;
    CShader* shader;
    vx::Texture* texture;
    Rect dest;
    Rgba want;
  };
  // Four quads of one frame, each through its shader: the same program
  // twice in a row keeps each draw's own constants.
  const Case cases[] = {
      {"monotone, no tone, full: luma", &gray, texel.get(), {0, 0, 320, 720}, {124, 124, 124, 255}},
      {"monotone, red tone, full", &red, grey.get(), {320, 0, 640, 720}, {255, 52, 52, 255}},
      {"monotone, amount 0: unchanged", &none, texel.get(), {640, 0, 960, 720}, {200, 100, 50, 255}},
      {"invert", &invert, texel.get(), {960, 0, 1280, 720}, {55, 155, 205, 255}},
  };
  frame(*back_, [&] {
    for (const Case& c : cases) {
      c.shader->BeginWithTexture(c.texture, {0, 0, 4, 4});
      sprites().setBlendKind(0);
      sprites().draw(c.texture, &c.dest, nullptr);
      c.shader->End();
      sprites().resetState();
    }
  });
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].what);
    expectNear(at(i * kBackW / 4 + kBackW / 8, kBackH / 2), cases[i].want, 2);
  }
}

TEST_F(PostEffectPixels, TheWipeSpansTheSpritesSourceRectangle) {
  auto picture = solidTexture({255, 0, 0, 255}, 16, 16);
  CTransitionShader wipe(&container_);
  ASSERT_NE(wipe.Create(renderer_), nullptr);
  wipe.SetRule(kAdventure, kWipeRight);
  wipe.SetVague(0.0f);
  wipe.SetProgress(0.5f);
  const Rect rightHalf{8, 0, 16, 16};
  for (bool bySource : {true, false}) {
    SCOPED_TRACE(bySource ? "the rule over the source rectangle" : "the rule over the texture");
    frame(*back_, [&] {
      if (bySource) {
        wipe.BeginWithTexture(picture.get(), rightHalf);
      } else {
        wipe.Begin();
      }
      sprites().setBlendKind(0);
      sprites().draw(picture.get(), &kWholeCanvas, &rightHalf);
      wipe.End();
      sprites().resetState();
    });
    EXPECT_TRUE(wipe.HoldsRule());
    // Rule values below the progress are gone (alpha 0: the black behind).
    EXPECT_EQ(at(kBackW / 4, kBackH / 2).r, bySource ? 0 : 255);
    EXPECT_EQ(at(kBackW * 3 / 4, kBackH / 2).r, 255);
  }
  wipe.Release();
  EXPECT_FALSE(wipe.HoldsRule());
}

TEST_F(PostEffectPixels, TransblendBlendsTheSpriteIntoAnotherPictureAlongTheRule) {
  auto sprite = solidTexture({250, 250, 250, 255});
  auto other = solidTexture({0, 90, 0, 255});
  vx::Texture* wipe = container_.resolveTexture(rule(kWipeRight));
  ASSERT_NE(wipe, nullptr);
  CTransblendShader blend;
  ASSERT_TRUE(blend.Init(renderer_));
  struct Case {
    float progress;
    Rgba left, right;
  };
  const Rgba a{250, 250, 250, 255}, b{0, 90, 0, 255};
  for (const Case& c : {Case{0.0f, a, a}, Case{0.5f, b, a}, Case{1.0f, b, b}}) {
    SCOPED_TRACE(c.progress);
    frame(*back_, [&] {
      blend.Begin(other.get(), wipe, 0.0f, c.progress, 1.0f, 1.0f);
      sprites().setBlendKind(0);
      sprites().draw(sprite.get(), &kWholeCanvas, nullptr);
      blend.End();
      sprites().resetState();
    });
    expectNear(at(3, kBackH / 2), c.left, 1);
    expectNear(at(kBackW - 1, kBackH / 2), c.right, 1);
  }
  // Without a rule image nothing is bound: the plain sprite.
  frame(*back_, [&] {
    blend.Begin(other.get(), nullptr, 0.0f, 0.5f, 1.0f, 1.0f);
    sprites().draw(sprite.get(), &kWholeCanvas, nullptr);
  });
  expectNear(at(3, kBackH / 2), a, 1);
}

TEST_F(PostEffectPixels, AnAnimatedImageDrawsThroughItsShaderAnimationInsideItsWindow) {
  CAnimImage image(&container_);
  const float rect[4] = {0, 0, 256, 144};  // the rule image's logical size
  image.SetTexture(kAdventure, kWipeRight, rect, kLoadNow);
  ASSERT_NE(image.GetTextureEntry(), nullptr);
  image.SetRenderer(renderer_);
  image.SetPosition(640, 360);
  image.SetScale(5, 5);
  image.SetVisible(true);
  ASSERT_EQ(image.AddShaderAnim(static_cast<int>(eShaderAnimKind::Invert), 0.5f, 1.0f), 0);
  image.StartShaderAnim(false);
  struct Step {
    float dt;
    int left;  // the red of the leftmost column
  };
  for (const Step& s : {Step{0.25f, 0}, Step{0.5f, 255}, Step{0.5f, 0}}) {
    image.Update(s.dt);
    frame(*back_, [&] { image.Draw(&sprites()); });
    EXPECT_NEAR(at(0, kBackH / 2).r, s.left, 3) << "clock " << image.GetShaderAnim(0)->GetElapsed();
    EXPECT_NEAR(at(kBackW - 1, kBackH / 2).r, 255 - s.left, 3);
  }
}

TEST_F(PostEffectPixels, AFrameThroughMonotoneAndGaussianMatchesItsReference) {
  std::vector<Rgba> texels;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 16; ++x)
      texels.push_back((x / 4 + y / 3) % 2 ? Rgba{230, 90, 40, 255} : Rgba{40, 120, 220, 255});
  auto checker = makeTexture(16, 9, texels);
  auto flat = solidTexture({200, 100, 50, 255});
  filters_->SetSepia(1.0f, 0.0f);
  filters_->SetGaussian(1.5f, 0.0f);
  filteredFrame(*back_, [&] { stripes(checker.get()); });
  EXPECT_EQ(renderer_->getRenderTarget(), back_.get());
  orrin::test::ExpectMatchesGolden(pixels_, kBackW, kBackH, "posteffect_sepia_blur.png");

  // A flat picture stays flat under the blur (its weights sum to 1): sepia of it alone.
  filteredFrame(*back_, [&] { stripes(flat.get()); });
  // Y of (200, 100, 50) is 0.4869; Cb -0.2 and Cr 0.1 at full strength.
  expectNear(at(kBackW / 2, kBackH / 2), {160, 124, 34, 255}, 2);
  expectNear(at(2, 2), {160, 124, 34, 255}, 2);
}

TEST_F(PostEffectPixels, ATransitionHalfWayMatchesItsReferenceAndExcludesTheOtherFilters) {
  auto stage = solidTexture({240, 200, 40, 255});
  filters_->SetGrayscale(1.0f, 0.0f);  // not applied while the transition runs
  filters_->SetInvert(true);
  filters_->StartTransition(rule(kWipeRight), 0.25f, 1.0f, 1.0f, 1.0f);
  filters_->Update(0.5f);
  filteredFrame(*back_, [&] { fill({30, 60, 200, 255}); }, [&] { stripes(stage.get()); });
  orrin::test::ExpectMatchesGolden(pixels_, kBackW, kBackH, "posteffect_transition_half.png");
  // Left: the frame behind the stage; right: the frame with it; in colour.
  expectNear(at(1, kBackH / 2), {30, 60, 200, 255}, 1);
  expectNear(at(kBackW - 2, kBackH / 2), {240, 200, 40, 255}, 1);
}

TEST_F(PostEffectPixels, TransitionEndsAHardEdgeAndRunsBackwards) {
  auto stage = solidTexture({240, 200, 40, 255});
  const Rgba behind{30, 60, 200, 255}, with{240, 200, 40, 255};
  auto scene = [&] { fill(behind); };
  auto onStage = [&] { stripes(stage.get()); };
  // A zero duration shows the end state at once; a vague of 0 a hard edge, never NaN.
  filters_->StartTransition(rule(kWipeRight), 0.0f, 0.0f, 1.0f, 1.0f);
  filters_->Update(0.1f);
  filteredFrame(*back_, scene, onStage);
  for (int x = 0; x < kBackW; x += 7) expectNear(at(x, kBackH / 2), behind, 1);
  // Backwards: the end state first, the start after the duration.
  filters_->StartTransition(rule(kWipeLeft), 0.0f, -1.0f, 1.0f, 1.0f);
  filteredFrame(*back_, scene, onStage);
  expectNear(at(kBackW / 2, kBackH / 2), behind, 1);
  filters_->Update(0.5f);  // half-way: the dark right half has changed back
  filteredFrame(*back_, scene, onStage);
  int withStage = 0, exact = 0;
  for (int x = 0; x < kBackW; ++x) {
    const Rgba p = at(x, kBackH / 2);
    withStage += p.r == with.r;
    exact += (p.r == with.r && p.b == with.b) || (p.r == behind.r && p.b == behind.b);
  }
  EXPECT_EQ(exact, kBackW);  // nothing in between: a hard edge
  EXPECT_NEAR(withStage, kBackW / 2, 2);
  expectNear(at(kBackW - 2, kBackH / 2), behind, 1);
  filters_->Update(1.0f);
  filteredFrame(*back_, scene, onStage);
  expectNear(at(kBackW - 2, kBackH / 2), with, 1);
}

TEST_F(PostEffectPixels, TransfadeFadesToItsColourAlongTheRule) {
  const float red[4] = {1, 0, 0, 1};
  filters_->StartTransfade(rule(kWipeRight), red, 0.0f, 2.0f, 1.0f, 1.0f);
  filters_->Update(1.0f);
  filteredFrame(*back_, [&] { fill({20, 200, 20, 255}); });
  expectNear(at(2, kBackH / 2), {255, 0, 0, 255}, 1);
  expectNear(at(kBackW - 3, kBackH / 2), {20, 200, 20, 255}, 1);
}

}  // namespace
