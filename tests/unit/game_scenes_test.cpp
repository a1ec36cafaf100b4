// The game's scene factory and its initial scene on a scene controller: ids
// without a scene, a new object per call, and the initial scene's wait for
// the store's statistics before it asks for the title.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scenecontroller.h"
#include "game/anim/animcontainer.h"
#include "game/scene/initscene.h"
#include "game/scene/dungeonscene.h"
#include "game/scene/movietestscene.h"
#include "game/scene/resultscene.h"
#include "game/scene/soundtestscene.h"
#include "game/scene/scenefactory.h"
#include "game/scene/titlescene.h"
#include "game/services/gameservices.h"
#include "game/store/trophymanager.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "vx/store/localstoreclient.h"

namespace {

using Orrin::SceneController::IOrrinSceneFactory;
using Orrin::SceneController::QzSceneBase;
using Orrin::SceneController::QzSceneController;

// Both initial scenes are held at once, so their differing addresses prove two objects; had the
// first been released, the second could have been given the same memory. dynamic_cast yields null
// for a null scene as well as for one of the wrong type, so each cast check covers both failures.
TEST(SceneFactory, TheInitialTitleAndDungeonScenesExistSoFarAndEachCallMakesANewOne) {
  CSceneFactory factory;
  const std::shared_ptr<QzSceneBase> first = factory.createScene(CSceneFactory::InitScene);
  const std::shared_ptr<QzSceneBase> second = factory.createScene(CSceneFactory::InitScene);
  ASSERT_NE(dynamic_cast<CInitScene*>(first.get()), nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(dynamic_cast<CDungeonScene*>(factory.createScene(CSceneFactory::DungeonScene).get()), nullptr);
  EXPECT_NE(dynamic_cast<CTitleScene*>(factory.createScene(CSceneFactory::TitleScene).get()), nullptr);
  EXPECT_NE(dynamic_cast<CResultScene*>(factory.createScene(CSceneFactory::ResultScene).get()), nullptr);
  EXPECT_NE(dynamic_cast<CMovieTestScene*>(factory.createScene(CSceneFactory::MovieTestScene).get()), nullptr);
  EXPECT_NE(dynamic_cast<CSoundTestScene*>(factory.createScene(CSceneFactory::SoundTestScene).get()), nullptr);
  // 0, 4, 7 and any other value have no scene.
  for (int32_t id : {0, 4, 7, -1, 9, 1000}) EXPECT_EQ(factory.createScene(id), nullptr) << id;
}

TEST(SceneFactory, AChangeToAnIdWithoutASceneFails) {
  // Each id gets a fresh controller, so what the failed change leaves behind cannot affect the
  // next id.
  for (int32_t id : {4, 7}) {
    SCOPED_TRACE(id);
    QzSceneController controller;
    controller.setSceneFactory(std::make_shared<CSceneFactory>());
    controller.request(QzSceneController::Change, CSceneFactory::InitScene);
    // This update carries out the change to the initial scene, so the failing change below starts
    // from a scene already in place rather than from an empty controller.
    ASSERT_TRUE(controller.update(0.016f));
    controller.request(QzSceneController::Change, id);
    EXPECT_FALSE(controller.update(0.016f));
    // A failed change does not fall back to the scene that was there: the initial scene is gone
    // from the stack as well.
    EXPECT_TRUE(controller.getStack().empty());
  }
}

// Records which frame the title scene was initialised in.
class TitleStandIn : public QzSceneBase {
 public:
  // Both arguments are kept as references, so the int objects must outlive the scene. The frame
  // number is read when initialize runs, not when the factory builds the object.
  explicit TitleStandIn(const int& frame, int& initializedIn) : frame_(frame), initializedIn_(initializedIn) {}
  bool initialize(QzSceneController*) override {
    initializedIn_ = frame_;
    return true;
  }

 private:
  const int& frame_;
  int& initializedIn_;
};

class TestFactory : public IOrrinSceneFactory {
 public:
  TestFactory(CTrophyManager& trophies, const int& frame, int& titleFrame)
      : trophies_(trophies), frame_(frame), titleFrame_(titleFrame) {}
  std::shared_ptr<QzSceneBase> createScene(int32_t id) override {
    if (id == CSceneFactory::InitScene) {
      return std::make_shared<CInitScene>(&trophies_, CAnimContainer::getInstance(),
                                          GameServices::getInstance().textures);
    }
    if (id == CSceneFactory::TitleScene) return std::make_shared<TitleStandIn>(frame_, titleFrame_);
    return nullptr;
  }

 private:
  CTrophyManager& trophies_;
  const int& frame_;
  int& titleFrame_;
};

class InitSceneTest : public ::testing::Test {
 protected:
  // Runs frames 1..count; the frames in which a change to the title was pending afterwards.
  std::vector<int> run(CTrophyManager& trophies, int count) {
    QzSceneController controller;
    controller.setSceneFactory(std::make_shared<TestFactory>(trophies, frame_, titleFrame_));
    controller.request(QzSceneController::Change, CSceneFactory::InitScene);
    std::vector<int> requested;
    for (frame_ = 1; frame_ <= count; ++frame_) {
      EXPECT_TRUE(controller.update(0.016f)) << frame_;
      // Looks at the request after the update: a change asked for during a frame is still pending
      // here and is carried out by the next update. A request made in frame 3 is therefore listed
      // as 3, while the title is initialised in frame 4.
      if (controller.getRequestCode() == QzSceneController::Change) {
        EXPECT_EQ(controller.getRequestedSceneId(), CSceneFactory::TitleScene);
        EXPECT_EQ(controller.getPreviousSceneId(), CSceneFactory::InitScene);
        requested.push_back(frame_);
      }
    }
    return requested;
  }

  int frame_ = 0;
  // Frames count from 1, so 0 means that the title was not initialised.
  int titleFrame_ = 0;
};

TEST_F(InitSceneTest, WithStatisticsAtOnceItAsksForTheTitleInFrameThreeAndTheTitleStartsInFour) {
  CTrophyManager trophies(nullptr);  // no store: nothing to wait for
  // Six frames run past the change in frame 4, so a repeated request would add a second entry to
  // the list and fail the comparison.
  EXPECT_EQ(run(trophies, 6), std::vector<int>{3});
  EXPECT_EQ(titleFrame_, 4);
}

TEST_F(InitSceneTest, AStoreThatNeverAnswersKeepsItWaitingWithoutRequests) {
  orrin::test::TempDir data;
  // Set before the store is initialised, and declared after the directory so that it is destroyed
  // before the directory is.
  orrin::test::ScopedEnv xdg("XDG_DATA_HOME", data.path().c_str());
  auto store = std::make_shared<vx::LocalStoreClient>();
  ASSERT_TRUE(store->init(2400110));
  CTrophyManager trophies(store);  // its answer would come with runCallbacks, which nothing calls
  EXPECT_TRUE(run(trophies, 30).empty());
  EXPECT_EQ(titleFrame_, 0);

  // Once the answer arrives the scene moves on: one idle frame, then the change.
  CInitScene scene(&trophies, CAnimContainer::getInstance(), GameServices::getInstance().textures);
  // This controller has no factory and is not updated; it just holds the request the scene makes.
  // The scene is stepped by hand, so the test can deliver the store's answer between two chosen
  // updates.
  QzSceneController controller;
  scene.setSceneController(&controller);
  ASSERT_TRUE(scene.initialize(&controller));
  ASSERT_TRUE(scene.onUpdate(0.016f));
  EXPECT_EQ(scene.getStep(), CInitScene::WaitForStats);
  // Delivering the answer does not move the scene by itself; the step changes in the next
  // onUpdate. From there it takes three updates: one leaves the wait, one idles, one asks for the
  // title. That matches the request in frame 3 when there is nothing to wait for.
  store->runCallbacks();
  ASSERT_TRUE(scene.onUpdate(0.016f));
  EXPECT_EQ(scene.getStep(), CInitScene::Idle);
  ASSERT_TRUE(scene.onUpdate(0.016f));
  EXPECT_EQ(controller.getRequestCode(), QzSceneController::None);
  ASSERT_TRUE(scene.onUpdate(0.016f));
  EXPECT_EQ(controller.getRequestCode(), QzSceneController::Change);
  EXPECT_EQ(controller.getRequestedSceneId(), CSceneFactory::TitleScene);
}

}  // namespace
