// A test-only run of the whole program that plays the sample story scene.
// The game starts as the program does (application object, game manager with
// its archives, texts, fonts, textures and sound), but its first scene is
// this program's own: it sets a script state up as a dungeon visit does, runs
// the common dungeon scripts and the first floor file of the Lantern Caves,
// and starts that floor's `prologue` in the adventure scene. Scripted keys
// then play it as a player would, through the game's own input path: they
// end every page, open the backlog at the question and close it, and take the
// answer asked for through the choice window. Never installed or started by
// the game; the tests start it (tests/unit, tests/x11).
//
//   orrin-adventure-run [headless] [answer=N]
//
// headless: no display (the null graphics device, scripted input hardware),
// the keys dispatched to the main window as the window procedure posts them;
// otherwise SDL with OpenGL, the keys pushed as SDL key events. The last line
// of standard output tells what the run saw; the exit status is 0 when the
// scene ran to its end through the choice with the answer asked for, 1 when
// it did not, and the program's own status when the program failed.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/keynames.h"
#include "engine/scene/scenebase.h"
#include "engine/scene/scenecontroller.h"
#include "game/adventure/adventuresystem.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/save/keyconfig.h"
#include "game/script/drawenums.h"
#include "platform/sdl/eventtranslator.h"
#include "support/sdl_key_of.h"
#include "support/story_visit.h"
#include "support/harness_backends.h"
#include "vx/platform/backends.h"
#include "vx/platform/windowmessage.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace {

using A = CAdventureSystem;

constexpr int kDungeon = 1;    // the Lantern Caves
constexpr int kFloor = 1;      // floor file 1, the one with the prologue
// Headless frames are unpaced while the movie keeps real time: the limit is wall time.
constexpr auto kTimeLimit = std::chrono::minutes(4);
constexpr int kBacklogFrames = 12;     // the backlog stays open this long
constexpr int kHoldFrames = 2;         // updates a key is held down

struct Options {
  bool headless = false;
  int answer = 1;
};

// What the run saw.
struct Outcome {
  bool started = false;
  bool ended = false;
  bool sawChoice = false;
  bool sawBacklog = false;
  bool sawMovie = false;
  int answers = 0;
  int answer = -1;
  int pagesTurned = 0;
  int frames = 0;
  std::string failure;
};

Options gOptions;
Outcome gOutcome;

// Holds and lets go of framework key codes, reaching the game the way a
// keyboard does on the platform of the run.
class KeyPresser {
 public:
  virtual ~KeyPresser() = default;
  virtual void set(int frameworkCode, bool down) = 0;
};

// The window procedure's raw keyboard events, dispatched to the main window.
class EventKeys final : public KeyPresser {
 public:
  void set(int code, bool down) override { orrin::test::PressHeadlessKey(code, down); }
};

// SDL key events, which SDL's event loop hands to the game's translation.
class SdlKeys final : public KeyPresser {
 public:
  void set(int code, bool down) override {
    const SDL_Scancode scancode = orrin::test::SdlScancodeOf(code);
    if (scancode == SDL_SCANCODE_UNKNOWN) {
      gOutcome.failure = "no SDL key gives framework key " + std::to_string(code);
      return;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.windowID = 0;  // the main window
    if (SDL_PushEvent(&event) < 0) gOutcome.failure = std::string("SDL_PushEvent failed: ") + SDL_GetError();
  }
};

// The scene of the run: the story visit, and the player at its keys.
class StoryRunScene final : public Orrin::SceneController::QzSceneBase {
 public:
  bool initialize(Orrin::SceneController::QzSceneController* controller) override {
    QzSceneBase::initialize(controller);
    if (gOptions.headless) {
      keys_ = std::make_unique<EventKeys>();
    } else {
      keys_ = std::make_unique<SdlKeys>();
    }
    if (!visit_.open(kDungeon, kFloor) || !visit_.start("prologue")) {
      finish("the story does not start: " + visit_.error());
      return true;
    }
    gOutcome.started = true;
    return true;
  }
  bool onUpdate(float dt) override {
    // Headless frames come as fast as they are made: each stands for 1/60 s.
    if (gOptions.headless) CGameManager::GetInstance()->setFixedFrameTime();
    if (done_) return true;
    ++gOutcome.frames;
    A& scene = visit_.scene();
    scene.Update(dt);
    if (!scene.IsRunning()) {
      gOutcome.ended = true;
      finish("");
      return true;
    }
    if (std::chrono::steady_clock::now() - started_ >= kTimeLimit) {
      finish("the scene did not end within the time limit (state " + std::to_string(scene.GetState()) + ")");
      return true;
    }
    if (!gOutcome.failure.empty()) {
      finish(gOutcome.failure);
      return true;
    }
    play(scene);
    return true;
  }
  bool onDraw() override {
    if (done_ || !visit_.scene().IsRunning()) return true;
    visit_.scene().PrepareFilters();
    A* scene = &visit_.scene();
    CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::LogWindow, [scene] { scene->Draw(); });
    return true;
  }
  bool onEnd() override {
    release();
    visit_.close();
    return true;
  }

 private:
  // A key is held for two updates (a single one moves no cursor: menus
  // repeat from the second) and let go at the third.
  void press(int action) {
    const int16_t bound =
        CGameManager::GetInstance()->getKeyConfig().GetBinding(GameKeyConfigSetting::Keyboard, action)[0];
    held_ = Orrin::InputSystem::lookupKeyCode(bound);
    if (held_ < 0) {
      gOutcome.failure = "game key " + std::to_string(action) + " has no keyboard key";
      return;
    }
    keys_->set(held_, true);
    heldFrames_ = 0;
  }
  void release() {
    if (held_ >= 0 && keys_) keys_->set(held_, false);
    held_ = -1;
  }
  void play(A& scene) {
    if (held_ >= 0) {
      if (++heldFrames_ >= kHoldFrames) release();
      return;
    }
    ChoiceWindow& choice = scene.GetChoiceWindow();
    switch (scene.GetState()) {
      case A::Message:
        if (scene.GetMessageWindow().IsIdle()) {
          if (!scene.GetMessageWindow().IsRevealing()) ++gOutcome.pagesTurned;
          press(A::KeyAdvance);
        }
        break;
      case A::Choice:
        gOutcome.sawChoice = true;
        gOutcome.answers = choice.GetCount();
        if (choice.IsDecided() || !scene.GetMessageWindow().IsIdle()) break;
        if (!gOutcome.sawBacklog) {
          press(A::KeyBacklog);
        } else if (!choice.IsCursorValid() || choice.GetCursor() > gOptions.answer) {
          press(A::KeyUp);
        } else if (choice.GetCursor() < gOptions.answer) {
          press(A::KeyDown);
        } else {
          gOutcome.answer = choice.GetCursor();
          press(A::KeyDecide);
        }
        break;
      case A::Backlog:
        gOutcome.sawBacklog = true;
        if (++backlogFrames_ >= kBacklogFrames) press(A::KeyCancel);
        break;
      case A::Movie:
        gOutcome.sawMovie = true;
        break;
      default:
        break;
    }
  }
  void finish(const std::string& failure) {
    release();
    if (gOutcome.failure.empty()) gOutcome.failure = failure;
    done_ = true;
    if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
  }

  orrin::test::StoryVisit visit_;
  std::unique_ptr<KeyPresser> keys_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  int held_ = -1;
  int heldFrames_ = 0;
  int backlogFrames_ = 0;
  bool done_ = false;
};

class StoryRunFactory final : public Orrin::SceneController::IOrrinSceneFactory {
 public:
  std::shared_ptr<Orrin::SceneController::QzSceneBase> createScene(int32_t) override {
    return std::make_shared<StoryRunScene>();
  }
};

// The game's application object with the run's scene in place of the first scene.
class StoryRunApp final : public CMainApp {
 public:
  bool initialize() override {
    if (!CMainApp::initialize()) return false;
    // The first scene is asked for and made at the first update: ours instead.
    CGameManager::GetInstance()->getSceneController()->setSceneFactory(std::make_shared<StoryRunFactory>());
    return true;
  }
};

bool parseOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "headless") {
      gOptions.headless = true;
    } else if (arg.rfind("answer=", 0) == 0 && arg.size() == 8 && arg[7] >= '0' && arg[7] <= '2') {
      gOptions.answer = arg[7] - '0';
    } else {
      std::fprintf(stderr, "usage: %s [headless] [answer=0|1|2]\n", argv[0]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!parseOptions(argc, argv)) return 64;
  // The game's command line is its own: no switch of the run reaches it.
  std::vector<vx::WString> args{vx::utf8ToWide(argv[0])};

  vx::backends().createFramework = [] { return std::make_unique<StoryRunApp>(); };
  orrin::test::UseHarnessBackends(gOptions.headless);
  const int status = vx::runProcess(1, args.data());

  const Outcome& o = gOutcome;
  std::printf("story: started=%d ended=%d choice=%d answers=%d answer=%d backlog=%d movie=%d pages=%d frames=%d%s%s\n",
              o.started, o.ended, o.sawChoice, o.answers, o.answer, o.sawBacklog, o.sawMovie, o.pagesTurned,
              o.frames, o.failure.empty() ? "" : " failure=", o.failure.c_str());
  std::fflush(stdout);
  if (status != vx::ExitClean) return status;
  const bool played = o.ended && o.sawChoice && o.answer == gOptions.answer && o.sawBacklog && o.failure.empty();
  return played ? 0 : 1;
}
