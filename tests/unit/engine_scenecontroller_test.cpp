// The scene stack: each request code, the frame in which it is served, and
// what a failing step leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scenecontroller.h"

namespace {

using Orrin::SceneController::IOrrinSceneEventListener;
using Orrin::SceneController::IOrrinSceneFactory;
using Orrin::SceneController::QzSceneBase;
using Orrin::SceneController::QzSceneController;
using Log = std::vector<std::string>;

// A scene that writes every hook into the shared log as "<hook> <id>" and can
// be told to fail a hook or to place a request during its update.
struct Script {
  // An entry must equal the log entry exactly, hook name and id, for that hook to return false.
  std::set<std::string> failing;  // "init 2", "update 1", ...
  // The id of the scene that places the request, or -1 for none.
  int requestAtUpdateOf = -1;
  int requestCode = 0;
  int requestId = -1;
};

// Holds references to the fixture's log and script, so a scene must not outlive the fixture.
class LoggingScene : public QzSceneBase {
 public:
  LoggingScene(int id, Log& log, Script& script) : id_(id), log_(log), script_(script) {}
  ~LoggingScene() override { log_.push_back("delete " + std::to_string(id_)); }
  bool initialize(QzSceneController* controller) override {
    // The controller must have attached itself to the scene before it calls initialize.
    EXPECT_EQ(controller, getSceneController());
    return hook("init");
  }
  bool onUpdate(float) override {
    if (id_ == script_.requestAtUpdateOf) {
      getSceneController()->request(script_.requestCode, script_.requestId);
      // The request is placed once only; otherwise a scene that stays on the stack would ask again
      // in each frame.
      script_.requestAtUpdateOf = -1;
    }
    return hook("update");
  }
  bool onDraw() override { return hook("draw"); }
  bool onEnd() override { return hook("end"); }
  // The code becomes part of the hook name: "resume2 1" is scene 1 resumed after scene 2 was
  // popped.
  bool onResume(int32_t code) override { return hook("resume" + std::to_string(code)); }

 private:
  bool hook(const std::string& name) {
    const std::string entry = name + " " + std::to_string(id_);
    // Logged before the result is decided, so a hook that fails still shows in the log.
    log_.push_back(entry);
    return script_.failing.count(entry) == 0;
  }
  int id_;
  Log& log_;
  Script& script_;
};

// Ids 1 to 5 have scenes; every other id gives nothing.
class TestFactory : public IOrrinSceneFactory {
 public:
  TestFactory(Log& log, Script& script) : log_(log), script_(script) {}
  std::shared_ptr<QzSceneBase> createScene(int32_t id) override {
    if (id < 1 || id > 5) return nullptr;
    return std::make_shared<LoggingScene>(id, log_, script_);
  }

 private:
  Log& log_;
  Script& script_;
};

class CreatedCounter : public IOrrinSceneEventListener {
 public:
  // Counts the scenes created, including those created again after an unload.
  void onSceneCreated(QzSceneBase*) override { ++count; }
  int count = 0;
};

class SceneControllerTest : public ::testing::Test {
 protected:
  SceneControllerTest() {
    controller.setSceneFactory(std::make_shared<TestFactory>(log, script));
    // The controller gets a plain pointer to the counter, which the fixture owns.
    controller.addListener(&created);
  }
  // The ids on the stack bottom first, an unloaded entry as its negative id.
  std::vector<int> stack() const {
    std::vector<int> ids;
    for (const auto& entry : controller.getStack()) ids.push_back(entry->scene ? entry->sceneId : -entry->sceneId);
    return ids;
  }
  // Serves one request and clears the log.
  void place(int code, int id) {
    // A request only takes effect in update. That update also runs the new top scene, so the log
    // is cleared to leave out the set-up.
    controller.request(code, id);
    ASSERT_TRUE(controller.update(0.0f));
    log.clear();
  }

  Log log;
  Script script;
  CreatedCounter created;
  // Declared last so that it is destroyed first: scenes still on the stack write their "delete"
  // entry into `log` while it exists.
  QzSceneController controller;
};

TEST_F(SceneControllerTest, EachRequestCodeReshapesTheStack) {
  struct Case {
    const char* name;
    int code;
    int id;
    bool result;
    std::vector<int> stack;
    Log log;
  };
  // Every case starts from scenes 1 and 2 (2 on top) pushed.
  const Case cases[] = {
      {"change", QzSceneController::Change, 3, true, {1, 3}, {"end 2", "delete 2", "init 3", "update 3"}},
      {"push", QzSceneController::Push, 3, true, {1, 2, 3}, {"init 3", "update 3"}},
      {"push unloading", QzSceneController::PushUnloading, 3, true, {1, -2, 3}, {"end 2", "delete 2", "init 3", "update 3"}},
      {"pop", QzSceneController::Pop, -1, true, {1}, {"end 2", "delete 2", "resume2 1", "update 1"}},
      {"clear", QzSceneController::Clear, -1, false, {}, {"end 2", "delete 2", "end 1", "delete 1"}},
      {"none", QzSceneController::None, -1, true, {1, 2}, {"update 2"}},
      {"unknown code", 9, 3, true, {1, 2}, {"update 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // clear also lets go of the factory, so each case has to set a new one before it can create
    // scenes.
    controller.clear();
    controller.setSceneFactory(std::make_shared<TestFactory>(log, script));
    place(QzSceneController::Change, 1);
    place(QzSceneController::Push, 2);
    controller.request(c.code, c.id);
    // Clear is the one code here that gives false: it leaves no scene to update.
    EXPECT_EQ(controller.update(0.0f), c.result);
    EXPECT_EQ(stack(), c.stack);
    // The order counts: the old top has ended and is deleted before the new scene initialises, so
    // the two are never loaded together.
    EXPECT_EQ(log, c.log);
    // The request is used up, even when its code is unknown.
    EXPECT_EQ(controller.getRequestCode(), QzSceneController::None);
    log.clear();
  }
}

TEST_F(SceneControllerTest, RequestsRecordThePreviousTopAndOnlyTheLastOneIsServed) {
  // Replaced by the request for scene 1 before any update, so scene 4 never appears in the log.
  controller.request(QzSceneController::Change, 4);
  EXPECT_EQ(controller.getPreviousSceneId(), QzSceneController::NoScene);
  controller.request(QzSceneController::Change, 1);
  ASSERT_TRUE(controller.update(0.0f));
  EXPECT_EQ(log, (Log{"init 1", "update 1"}));  // a change on an empty stack only creates
  EXPECT_EQ(created.count, 1);
  controller.request(QzSceneController::Push, 2);
  // Recorded when the request is placed; scene 2 does not exist yet.
  EXPECT_EQ(controller.getPreviousSceneId(), 1);
  EXPECT_EQ(controller.getRequestedSceneId(), 2);
}

TEST_F(SceneControllerTest, AChangeAskedDuringAnUpdateWaitsForTheNextFrame) {
  place(QzSceneController::Change, 1);
  // No failures; scene 1 asks for a change to scene 2 during its next update.
  script = {{}, 1, QzSceneController::Change, 2};
  ASSERT_TRUE(controller.update(0.0f));
  ASSERT_TRUE(controller.draw());
  // Scene 1 is still drawn in the frame in which it asked to be replaced, since the change is
  // served at the start of the next update.
  EXPECT_EQ(log, (Log{"update 1", "draw 1"}));
  log.clear();
  ASSERT_TRUE(controller.update(0.0f));
  EXPECT_EQ(log, (Log{"end 1", "delete 1", "init 2", "update 2"}));
}

TEST_F(SceneControllerTest, APushAskedDuringAnUpdateIsServedAndUpdatedInTheSameFrame) {
  place(QzSceneController::Change, 1);
  script = {{}, 1, QzSceneController::Push, 2};
  ASSERT_TRUE(controller.update(0.0f));
  // The pushing scene finishes its own update first. Unlike a change, the push is then served at
  // once, and the new scene gets its first update without waiting a frame.
  EXPECT_EQ(log, (Log{"update 1", "init 2", "update 2"}));
  EXPECT_EQ(stack(), (std::vector<int>{1, 2}));
}

TEST_F(SceneControllerTest, PopOntoAnUnloadedEntryRecreatesItThenResumesIt) {
  place(QzSceneController::Change, 1);
  // Scene 1 is deleted, but its entry and id stay on the stack, which is what allows it to be
  // created again.
  place(QzSceneController::PushUnloading, 3);
  const int createdBefore = created.count;
  controller.request(QzSceneController::Pop, -1);
  ASSERT_TRUE(controller.update(0.0f));
  // The scene is created and initialised before it is resumed, and the resume code is still the id
  // of the popped scene, 3.
  EXPECT_EQ(log, (Log{"end 3", "delete 3", "init 1", "resume3 1", "update 1"}));
  EXPECT_EQ(stack(), (std::vector<int>{1}));
  EXPECT_EQ(created.count, createdBefore + 1);
}

TEST_F(SceneControllerTest, FailuresReturnFalseAndLeaveTheStackAsItWas) {
  struct Case {
    const char* name;
    std::set<std::string> failing;
    int code;
    int id;
    // The stack after the failure. A change ends the old scene before it creates the new one, so a
    // missing or failing new scene leaves the stack empty; a scene that fails to end stays on it.
    std::vector<int> stack;
  };
  // Every case starts from scene 1 alone.
  const Case cases[] = {
      {"no scene for the id", {}, QzSceneController::Change, 7, {}},
      {"id -1", {}, QzSceneController::Push, -1, {1}},
      {"new scene fails to initialise", {"init 2"}, QzSceneController::Change, 2, {}},
      {"old scene fails to end", {"end 1"}, QzSceneController::Change, 2, {1}},
      {"top scene fails its update", {"update 1"}, QzSceneController::None, -1, {1}},
      {"pop of the last scene", {}, QzSceneController::Pop, -1, {}},
      {"resume fails", {"resume2 1"}, QzSceneController::Push, 2, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller.clear();
    controller.setSceneFactory(std::make_shared<TestFactory>(log, script));
    // Reset before scene 1 is placed, or the failures of the case before could hit the set-up.
    script = {};
    place(QzSceneController::Change, 1);
    script.failing = c.failing;
    controller.request(c.code, c.id);
    bool ok = controller.update(0.0f);
    // This case needs two steps: the push has to succeed before the pop can resume scene 1. Scene
    // 2 is gone afterwards and scene 1 stays, although its resume failed.
    if (std::string(c.name) == "resume fails") {
      ASSERT_TRUE(ok);
      controller.request(QzSceneController::Pop, -1);
      ok = controller.update(0.0f);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(stack(), c.stack);
  }
  // After a failed change nothing is updated or drawn and the draw still succeeds.
  log.clear();
  EXPECT_TRUE(controller.draw());
}

TEST_F(SceneControllerTest, EmptyRequestsOnAnEmptyStackAndDrawingOnlyTheTop) {
  // An empty stack is no failure by itself: without a request both calls succeed. A pop with
  // nothing to pop does fail.
  EXPECT_TRUE(controller.update(0.0f));
  EXPECT_TRUE(controller.draw());
  controller.request(QzSceneController::Pop, -1);
  EXPECT_FALSE(controller.update(0.0f));
  // Unloading on an empty stack just creates the scene.
  place(QzSceneController::PushUnloading, 1);
  EXPECT_EQ(stack(), (std::vector<int>{1}));
  place(QzSceneController::Push, 2);
  script.failing = {"draw 2"};
  EXPECT_FALSE(controller.draw());
  // Scene 1 lies underneath and leaves no entry: only the top scene is drawn, and its result is
  // what draw returns.
  EXPECT_EQ(log, (Log{"draw 2"}));
}

TEST_F(SceneControllerTest, ClearEndsEveryLoadedSceneFromTheTopAndDropsTheRequest) {
  place(QzSceneController::Change, 1);
  place(QzSceneController::PushUnloading, 2);
  place(QzSceneController::Push, 3);
  // A failing end does not stop the clearing: scene 3 is deleted all the same and scene 2 follows.
  script.failing = {"end 3"};
  controller.request(QzSceneController::Change, 4);
  controller.clear();
  // Scene 1 was unloaded when scene 2 was pushed, so it has nothing left to end.
  EXPECT_EQ(log, (Log{"end 3", "delete 3", "end 2", "delete 2"}));
  EXPECT_TRUE(controller.getStack().empty());
  // The pending change to scene 4 is dropped too, so a later update will not serve it.
  EXPECT_EQ(controller.getRequestCode(), QzSceneController::None);
  EXPECT_EQ(controller.getSceneFactory(), nullptr);
}

}  // namespace
