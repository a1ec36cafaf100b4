// The actor picture node: which kinds play a frame strip (and its frame
// tables), an actor kept over the same settings while a strip starts again,
// levels held to their range, the ping-pong strip's turns, one sole
// condition, the picture released with its texture, and a missing strip
// picture drawing nothing with one log line.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/ui/actorrenderer.h"
#include "game/ui/uitree.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

constexpr int kGratholType = ActorTypeOf(eActorType::Grathol);
constexpr int kTreantType = ActorTypeOf(eActorType::DevilTreant);
constexpr int kBramvelleType = ActorTypeOf(eActorType::BossBramvelle);
constexpr int kTalvoType = ActorTypeOf(eActorType::Talvo);

// A strip cell's rectangle at (column, row) of the 172-texel grid.
UvRect StripCell(int column, int row) {
  const float left = 1.0f + 172.0f * static_cast<float>(column);
  const float top = 1.0f + 172.0f * static_cast<float>(row);
  return {left, top, left + 170.0f, top + 170.0f};
}

void ExpectCell(const UvRect& got, const UvRect& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

class ActorPictureTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    for (int index = 0; index < 6; ++index) {
      store_.addresses[{ActorRenderer::kStripTextureGroup, index}] = store_.entry(index);
    }
  }
  // The picture hands its strip back to the test's store.
  void TearDown() override {
    picture_.reset();
    UITest::TearDown();
  }
  ActorRenderer& Picture(int type, int rank = 0, int level = 0) {
    picture_ = std::make_unique<ActorRenderer>(0, 0, type, rank, level, 1.3f);
    picture_->Rebuild();
    return *picture_;
  }
  std::unique_ptr<ActorRenderer> picture_;
};

TEST_F(ActorPictureTest, TheSpecialKindsPlayTheirStripsAndTheRestAreActors) {
  struct Case {
    const char* what;
    int type;
    int rank;
    int frames;  // 0: an actor
    int mode;
    int texture;
  };
  const Case cases[] = {
      {"the small Grathol at rank 1", kGratholType, 1, 8, SpecialActorRenderer::PingPongForth, 1},
      {"Grathol at rank 2 is an actor", kGratholType, 2, 0, 0, 0},
      {"the evil Grathol", ActorTypeOf(eActorType::EvilGrathol), 0, 64, SpecialActorRenderer::Loop, 2},
      {"the boss Bramvelle", kBramvelleType, 3, 51, SpecialActorRenderer::Loop, 0},
      {"Palvorth", ActorTypeOf(eActorType::ZezadePalvorth), 0, 16, SpecialActorRenderer::PingPongForth, 3},
      {"the great angel", ActorTypeOf(eActorType::GreatGlendroveAngel), 0, 14, SpecialActorRenderer::Loop, 5},
      {"the devil treant", kTreantType, 0, 128, SpecialActorRenderer::Loop, 4},
      {"Talvo", kTalvoType, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActorRenderer& picture = Picture(c.type, c.rank);
    if (c.frames == 0) {
      EXPECT_EQ(picture.GetSpecial(), nullptr);
      ASSERT_NE(picture.GetActor(), nullptr);
      EXPECT_EQ(picture.GetActor()->actorType_, c.type);
      EXPECT_TRUE(picture.GetActor()->HasState(ActorState::Hidden));
      continue;
    }
    EXPECT_EQ(picture.GetActor(), nullptr);
    ASSERT_NE(picture.GetSpecial(), nullptr);
    EXPECT_EQ(picture.GetSpecial()->GetFrameCount(), c.frames);
    EXPECT_EQ(picture.GetSpecial()->GetMode(), c.mode);
    EXPECT_EQ(picture.GetSpecial()->GetTexture(), store_.entry(c.texture));
  }
  // Switching a Grathol from rank 1 to 2 turns the strip into an actor.
  ActorRenderer& grathol = Picture(kGratholType, 1);
  grathol.SetRank(2);
  EXPECT_EQ(grathol.GetSpecial(), nullptr);
  EXPECT_NE(grathol.GetActor(), nullptr);
}

TEST_F(ActorPictureTest, TheStripTablesWalkTheirSheetsInOrder) {
  const auto treant = ActorRenderer::FindStrip(kTreantType, 0)->frames;
  ASSERT_EQ(treant.size(), 128u);
  ExpectCell(treant[0], StripCell(0, 0));
  ExpectCell(treant[10], StripCell(0, 10));  // column 0 from row 0 down
  ExpectCell(treant[11], StripCell(1, 0));   // then row 0 from column 1 right
  ExpectCell(treant[21], StripCell(1, 1));   // then column 1 from row 1 down
  ExpectCell(treant[63], StripCell(3, 9));   // the 64th cell: 7 cells into column 3
  ExpectCell(treant[64], treant[62]);        // then back down to the first
  ExpectCell(treant[126], treant[0]);
  ExpectCell(treant[127], treant[1]);
  const auto bramvelle = ActorRenderer::FindStrip(kBramvelleType, 0)->frames;
  ASSERT_EQ(bramvelle.size(), 51u);
  ExpectCell(bramvelle[4], StripCell(0, 0));  // cell 0 held five times
  ExpectCell(bramvelle[5], StripCell(0, 1));
  ExpectCell(bramvelle[50], StripCell(3, 2));  // cell 19: row 2 from column 3 right
  const auto grathol = ActorRenderer::FindStrip(kGratholType, 1)->frames;
  ASSERT_EQ(grathol.size(), 8u);
  ExpectCell(grathol[1], StripCell(1, 0));
  ExpectCell(grathol[7], StripCell(0, 4));
  EXPECT_EQ(ActorRenderer::FindStrip(kGratholType, 0), nullptr);
}

TEST_F(ActorPictureTest, TheSameSettingsKeepTheActorWhileAStripStartsAgain) {
  ActorRenderer& talvo = Picture(kTalvoType, 1, 3);
  const CActor* actor = talvo.GetActor();
  talvo.Update(0.2f);
  const float animTime = actor->animTime_;
  talvo.BuildPicture(kTalvoType, 1, 3, 0);
  EXPECT_EQ(talvo.GetActor(), actor);
  EXPECT_EQ(talvo.GetActor()->animTime_, animTime);
  // Another level sets the same actor up again.
  talvo.SetLevel(4);
  EXPECT_EQ(talvo.GetActor(), actor);
  EXPECT_EQ(talvo.GetActor()->level_, 4);

  ActorRenderer& treant = Picture(kTreantType);
  for (int i = 0; i < 10; ++i) treant.Update(0.05f);
  ASSERT_GT(treant.GetSpecial()->GetFrame(), 0);
  treant.Rebuild();
  EXPECT_EQ(treant.GetSpecial()->GetFrame(), 0);
}

TEST_F(ActorPictureTest, LevelsAreHeldToTheirRange) {
  const struct {
    int given;
    int kept;
  } cases[] = {{-5, 0}, {0, 0}, {12, 12}, {99999999, 99999999}, {100000000, 99999999}};
  for (const auto& c : cases) {
    ActorRenderer& picture = Picture(kTalvoType, 0, c.given);
    EXPECT_EQ(picture.GetLevel(), c.kept) << c.given;
    EXPECT_EQ(picture.GetActor()->level_, c.kept) << c.given;
  }
}

TEST_F(ActorPictureTest, APingPongStripTurnsAtItsEnds) {
  SpecialActorRenderer strip;
  const auto frames = ActorRenderer::FindStrip(kGratholType, 1)->frames;
  strip.Setup(store_.entry(1), 8, 0.1f, SpecialActorRenderer::PingPongForth, frames);
  std::vector<int> seen{strip.GetFrame()};
  // Each call past the frame time steps once.
  for (int i = 0; i < 30 && seen.size() < 17; ++i) {
    const int before = strip.GetFrame();
    strip.Update(0.15f);
    if (strip.GetFrame() != before) seen.push_back(strip.GetFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2}));
}

TEST_F(ActorPictureTest, ASoleConditionLeavesExactlyOne) {
  ActorRenderer& picture = Picture(kTalvoType, 0);
  CActor& actor = *picture.GetActor();
  actor.conditions_.Add(static_cast<int>(eConditionType::Sleep), 5, false);
  actor.conditions_.Add(static_cast<int>(eConditionType::Blind), 5, false);
  picture.SetSoleCondition(static_cast<int>(eConditionType::Confusion));
  EXPECT_EQ(actor.conditions_.GetLiveCount(), 1u);
  EXPECT_TRUE(actor.HasCondition(eConditionType::Confusion));
  // Nothing to carry it while a strip is shown.
  ActorRenderer& treant = Picture(kTreantType);
  treant.SetSoleCondition(static_cast<int>(eConditionType::Confusion));
  EXPECT_EQ(treant.GetActor(), nullptr);
}

TEST_F(ActorPictureTest, ReleasingThePictureFreesTheActorAndTheStripsTexture) {
  ActorRenderer& treant = Picture(kTreantType);
  EXPECT_EQ(store_.references[store_.entry(4)], 1);
  treant.ReleasePicture();
  EXPECT_EQ(treant.GetSpecial(), nullptr);
  EXPECT_EQ(store_.references[store_.entry(4)], 0);
  // A strip replaced by another strip hands its texture back as well.
  treant.Rebuild();
  treant.BuildPicture(ActorTypeOf(eActorType::EvilGrathol), 0, 0, 0);
  EXPECT_EQ(store_.references[store_.entry(4)], 0);
  EXPECT_EQ(store_.references[store_.entry(2)], 1);
  picture_.reset();
  EXPECT_EQ(store_.references[store_.entry(2)], 0);

  ActorRenderer& talvo = Picture(kTalvoType);
  ASSERT_NE(talvo.GetActor(), nullptr);
  talvo.ReleasePicture();
  EXPECT_EQ(talvo.GetActor(), nullptr);
  // A type of -1 builds nothing.
  talvo.BuildPicture(-1, 0, 0, 0);
  EXPECT_EQ(talvo.GetActor(), nullptr);
}

TEST_F(ActorPictureTest, AMissingStripPictureDrawsNothingAndLogsOnce) {
  store_.addresses.clear();
  LogCapture log;
  UITree tree;
  auto* picture = new ActorRenderer(0, 0, kTreantType, 0, 0, 1.0f);
  tree.SetRoot(picture);
  picture->Rebuild();
  ASSERT_NE(picture->GetSpecial(), nullptr);
  EXPECT_EQ(picture->GetSpecial()->GetTexture(), nullptr);
  renderer_.calls.clear();
  tree.Update(0.1f);
  tree.Draw();
  EXPECT_TRUE(renderer_.calls.empty());
  EXPECT_EQ(log.count("no strip picture 14/4"), 1);
  tree.Destroy();
}

}  // namespace
}  // namespace orrin::test
