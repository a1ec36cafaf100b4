// The frame of the bosses drawn as screen animations: the body kept over the
// boss's cell as the camera scrolls, no step and no shadow, half of skill
// hits above 1, a skill's swap of the body, and sets the animations lack.
#include <gtest/gtest.h>

#include <memory>

#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/screenactions.h"
#include "game/actor/chars/screenbody.h"
#include "game/actor/skillids.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/camera.h"
#include "game/files/filesystem.h"
#include "game/script/drawenums.h"
#include "support/log_capture.h"
#include "support/screen_body_floor.h"

namespace orrin::test {
namespace {

constexpr unsigned kBodySet = static_cast<unsigned>(eAnim::BossBramvelleWait);
constexpr unsigned kSkillSet = static_cast<unsigned>(eAnim::BossBramvelleAttack);

// The frame alone: its body starts when it is set up.
class ScreenBodyProbe final : public ScreenBodyBoss {
 public:
  explicit ScreenBodyProbe(CActor* actor) : ScreenBodyBoss(actor, eAnim::BossBramvelleWait) {}
  void Setup() override { StartBody(); }
};

class ScreenBodyTest : public ScreenBodyFloorTest {
 protected:
  // A boss on (col, row) with the probe as its behaviour, set up.
  CActor& probe(int col, int row) {
    CActor& b = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Boss, 0, col, row);
    b.SetBehaviour(std::make_unique<ScreenBodyProbe>(&b));
    b.GetBehaviour()->Setup();
    return b;
  }
  static void run(CCommandController& sequence, float seconds) {
    for (float t = 0.0f; t < seconds && !sequence.IsFinished(); t += 0.01f) sequence.Update(0.01f);
  }
};

TEST_F(ScreenBodyTest, TheBodyStaysOverTheBossAsTheCameraScrolls) {
  ASSERT_NO_FATAL_FAILURE(loadScreenSets(kSkillSet + 1));
  CActor& b = probe(6, 3);
  CAnimContainer& anims = CAnimContainer::getInstance();
  ASSERT_TRUE(anims.IsPlaying(kBodySet)) << "set up starts the body";
  b.pixelPos_ = {650.0f, 350.0f};
  player_->pixelPos_ = {250.0f, 250.0f};
  struct Case {
    const char* name;
    int mode;    // -1: no camera
    float x, y;  // a fixed camera's centre
    float lift;
    const IGameObj* followed;
    FloatPoint offset;  // from the middle of the 1280 x 720 view
  };
  const Case cases[] = {
      {"no camera: the view's corner at the origin", -1, 0, 0, 0, nullptr, {10.0f, -10.0f}},
      {"scrolled", CDungeonCamera::Fixed, 1000, 800, 0, nullptr, {-350.0f, -450.0f}},
      {"scrolled and lifted", CDungeonCamera::Fixed, 1000, 800, 24, nullptr, {-350.0f, -450.0f}},
      {"following the player", CDungeonCamera::Follow, 0, 0, 0, player_, {400.0f, 100.0f}},
      {"following the boss", CDungeonCamera::Follow, 0, 0, 0, &b, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDungeonCamera camera;
    if (c.mode >= 0) {
      camera.Setup(c.mode, 1280, 720, c.followed);
      camera.lift_ = c.lift;
      camera.SetPosition(c.x, c.y);
      camera.Update(0.0f);
      map_.SetCamera(&camera);
    }
    b.GetBehaviour()->OnUpdate(0.0f);
    EXPECT_FLOAT_EQ(anims.GetSet(kBodySet)->GetX(), c.offset.x);
    EXPECT_FLOAT_EQ(anims.GetSet(kBodySet)->GetY(), c.offset.y);
    map_.SetCamera(nullptr);
  }

  EXPECT_FALSE(b.GetBehaviour()->MoveStep()) << "the boss never steps";
  b.SetVisibleShadow(true);
  b.OnPlaced();
  EXPECT_FALSE(b.HasVisibleShadow()) << "placing the boss clears its shadow";

  b.SetBehaviour(nullptr);
  EXPECT_FALSE(anims.IsPlaying(kBodySet)) << "the body goes with the behaviour";
}

TEST_F(ScreenBodyTest, SkillHitsAboveOneAreHalvedOthersUntouched) {
  struct Case {
    eDamageFormula formula;
    int32_t damage;
    int32_t taken;
  };
  const Case cases[] = {
      {eDamageFormula::Skill, 0, 0},   {eDamageFormula::Skill, 1, 1},    {eDamageFormula::Skill, 2, 1},
      {eDamageFormula::Skill, 3, 1},   {eDamageFormula::Skill, 7, 3},    {eDamageFormula::Skill, 9, 4},
      {eDamageFormula::Skill, 2147483647, 1073741823},
      {eDamageFormula::Normal, 9, 9},  {eDamageFormula::Fixed, 9, 9},    {eDamageFormula::Ratio, 9, 9},
      {eDamageFormula::Item, 9, 9},
  };
  CActor& b = probe(6, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "formula " << static_cast<int>(c.formula) << ", damage " << c.damage);
    EXPECT_EQ(ScreenBodyDamage(c.formula, c.damage), c.taken);
    DamageResult result;
    result.request.formula = c.formula;
    result.damage = c.damage;
    result.hit = 1;
    DamageRequest request = result.request;
    b.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.taken);
  }
}

TEST_F(ScreenBodyTest, ASkillStopsTheBodyPlaysItsOwnAndRestartsIt) {
  ASSERT_NO_FATAL_FAILURE(loadScreenSets(kSkillSet + 1));
  CActor& b = probe(6, 3);
  CAnimContainer& anims = CAnimContainer::getInstance();
  CCommandController sequence;
  PushBodySwap(sequence, b, eAnim::BossBramvelleWait, 0.03f, 0.5f);
  PushPlayScreenAnimationAt(sequence, static_cast<int>(kSkillSet), 0.0f, -210.0f, 0.0f);
  PushStopScreenAnimation(sequence, static_cast<int>(kSkillSet), 0.53f);
  sequence.Emplace<CCmdWait>(0.6f, true);
  sequence.Start();
  run(sequence, 0.1f);
  EXPECT_FALSE(anims.IsPlaying(kBodySet));
  EXPECT_TRUE(anims.IsPlaying(kSkillSet));
  EXPECT_FLOAT_EQ(anims.GetSet(kSkillSet)->GetY(), -210.0f);
  run(sequence, 0.5f);
  EXPECT_TRUE(anims.IsPlaying(kBodySet)) << "the body is back at the skill's end";
  EXPECT_FALSE(anims.IsPlaying(kSkillSet));
  EXPECT_TRUE(sequence.IsFinished());
}

TEST_F(ScreenBodyTest, AMissingSetPlaysNothingAndIsLoggedOnceByName) {
  // The archive stops short of the body's set.
  ASSERT_NO_FATAL_FAILURE(loadScreenSets(kBodySet));
  CAnimContainer& anims = CAnimContainer::getInstance();
  LogCapture log;
  CActor& b = probe(6, 3);
  EXPECT_EQ(anims.GetDuration(kBodySet), 0.0f);
  EXPECT_TRUE(anims.GetPlayingList().empty());
  b.GetBehaviour()->OnUpdate(0.0f);
  CCommandController sequence;
  PushBodySwap(sequence, b, eAnim::BossBramvelleWait, 0.0f, 0.0f);
  sequence.Emplace<CCmdWait>(0.05f, true);
  sequence.Start();
  run(sequence, 0.2f);
  EXPECT_TRUE(sequence.IsFinished()) << "a skill around a missing body still ends";
  EXPECT_TRUE(anims.GetPlayingList().empty());
  EXPECT_EQ(log.count("BossBramvelleWait"), 1) << log.text();
  // Sets below it still play.
  PlayScreenAnimationAt(3, 0.0f, 0.0f);
  EXPECT_TRUE(anims.IsPlaying(3));
  // A reload of the animations reports it afresh, once again.
  ASSERT_TRUE(anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  b.GetBehaviour()->OnUpdate(0.0f);
  StopScreenAnimation(static_cast<int>(kBodySet));
  EXPECT_EQ(anims.GetDuration(kBodySet), 0.0f);
  EXPECT_EQ(log.count("BossBramvelleWait"), 2) << log.text();
}

}  // namespace
}  // namespace orrin::test
