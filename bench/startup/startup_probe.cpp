// The game started as a player starts it (SDL, OpenGL), for the start-up
// benchmark (../startup_bench.cpp). By default, when the first frame of the
// initial scene has been presented, one byte goes to the file descriptor
// named by ORRIN_PROBE_FD and the process ends at once. With
// ORRIN_PROBE_UNTIL=title it runs on to the first frame in which the title
// takes keys (ready, its fade-in over: the opening's confirm) and writes
// five monotonic-clock seconds instead: entering main, the start-up steps
// done, the title made, the title ready, the title taking keys. With
// ORRIN_PROBE_UNTIL=floor it plays on as a new player does (confirm tapped
// through the title, the slots and the opening story) to dungeon 1's first
// floor and writes the memory account of three moments instead (the title
// taking keys, the opening story, the first floor in play): see
// memoryaccount.h (in low-end mode, "force_v_mode" on the command line,
// its warning confirmed first). With ORRIN_PROBE_UNTIL=frames it walks the same way to
// the opening story and writes the frame cost of the title and then of the
// story (FrameCost: process CPU and wall milliseconds a frame, over frames
// with no key pressed). With ORRIN_PROBE_UNTIL=stairs it walks on to the
// first floor, takes its stairs (floorchange.h) and writes the cost of the
// next floor's set-up frame (FloorChangeCost). With
// ORRIN_PROBE_UNTIL=frames,stairs it does both on one walk, as the two walk
// alike up to the story: the title's and the story's frame costs, then on to
// the stairs, writing the two FrameCosts and then the FloorChangeCost.
// Benchmark use only.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/input/keynames.h"
#include "engine/scene/scenecontroller.h"
#include "game/adventure/adventuresystem.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/dungeon/dungeon.h"
#include "game/render/screenfade.h"
#include "game/save/keyconfig.h"
#include "game/scene/titlescene.h"
#include "game/services/gameservices.h"
#include "floorchange.h"
#include "heapowners.h"
#include "memoryaccount.h"
#include "platform/gl/glgraphicsdevice.h"
#include "platform/sdl/sdlapplication.h"
#include "platform/sdl/sdlaudiodevice.h"
#include "platform/sdl/sdlinputbackend.h"
#include "vx/platform/backends.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"
#include "unit/support/sdl_key_of.h"

namespace {

int probeDescriptor() {
  const char* text = std::getenv("ORRIN_PROBE_FD");
  return text ? std::atoi(text) : -1;
}

bool untilIs(const char* what) {
  const char* text = std::getenv("ORRIN_PROBE_UNTIL");
  return text && std::strcmp(text, what) == 0;
}

// The steady clock of the benchmark's parent (CLOCK_MONOTONIC), in seconds.
double monotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum Mark { EnteredMain, StartedUp, TitleMade, TitleReady, TitleTakesKeys, MarkCount };
std::array<double, MarkCount> gMarks{};

// The process's CPU time (its own threads and the software rasterizer's), in seconds.
double processCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

[[noreturn]] void report(const void* bytes, size_t size) {
  const int fd = probeDescriptor();
  if (fd >= 0 && ::write(fd, bytes, size) != static_cast<ssize_t>(size)) std::_Exit(3);
  std::_Exit(0);
}

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "startup probe: %s\n", why);
  std::_Exit(1);
}

// Plays on to the first floor as a new player does and takes the account at
// its three moments: confirm is tapped every few frames (down at a choice
// with no answer marked yet), except while a moment settles (its pictures
// loaded, its first frames drawn). A walk that has not reached the floor
// after kFrameLimit frames fails.
class FloorWalker {
 public:
  // Account: the memory account of the three moments. Costs: the title's
  // and the story's frames timed instead, stopping at the story. Stairs: on
  // the floor in play, its stairs taken and the next floor's set-up frame
  // timed. CostsThenStairs: the frames timed as for Costs, then on as for Stairs.
  enum class Mode { Account, Costs, Stairs, CostsThenStairs };
  explicit FloorWalker(Mode mode) : mode_(mode) {}

  void beforeUpdate() {
    if (change_) change_->BeforeUpdate(monotonicSeconds());
  }

  void onUpdate() {
    if (change_) {
      using Result = orrin::bench::FloorChangeStep::Result;
      const Result result = change_->AfterUpdate(monotonicSeconds());
      if (result == Result::Failed) fail(change_->why());
      if (result == Result::Done) {
        if (mode_ != Mode::CostsThenStairs) report(&change_->Cost(), sizeof(orrin::bench::FloorChangeCost));
        // The shared walk's report: the floor's frame costs, then the change's (report ends the probe).
        std::array<char, sizeof(orrin::bench::FrameCost) * OnFloor + sizeof(orrin::bench::FloorChangeCost)> both;
        std::memcpy(both.data(), costs_.data(), sizeof(orrin::bench::FrameCost) * OnFloor);
        std::memcpy(both.data() + sizeof(orrin::bench::FrameCost) * OnFloor, &change_->Cost(),
                    sizeof(orrin::bench::FloorChangeCost));
        report(both.data(), both.size());
      }
      return;
    }
    if (++frames_ > kFrameLimit) fail("the first floor was not reached in time");
    if (held_ >= 0 && ++heldFrames_ >= kHoldFrames) setKey(false, 0);
    const Moment moment = current();
    if (moment == next_) {
      if (++settled_ < kSettleFrames) return;
      if (takesStairs() && next_ == OnFloor) {
        if (held_ >= 0) return;
        change_ = std::make_unique<orrin::bench::FloorChangeStep>([this](int gameKey, bool down) { setKey(down, gameKey); });
        return;
      }
      if (timesFrames()) {
        // One update to the next is one whole frame: update, draw, present.
        if (held_ >= 0) return;
        if (timed_ == 0) {
          cpuStart_ = processCpuSeconds();
          wallStart_ = monotonicSeconds();
        }
        if (timed_++ < kCostFrames) return;
        costs_[next_] = {(processCpuSeconds() - cpuStart_) * 1e3 / kCostFrames,
                         (monotonicSeconds() - wallStart_) * 1e3 / kCostFrames};
        timed_ = 0;
        settled_ = 0;
        next_ = static_cast<Moment>(next_ + 1);
        if (next_ == OnFloor && mode_ == Mode::Costs) report(costs_.data(), sizeof costs_[0] * OnFloor);
        return;
      }
      if (mode_ == Mode::Account) {
        account_[next_] = orrin::bench::takeMemoryAccount();
        orrin::bench::printLargestPictures(kMomentNames[next_], kLargestPictures);
      }
      settled_ = 0;
      next_ = static_cast<Moment>(next_ + 1);
      if (next_ == MomentCount) report(account_.data(), sizeof account_);
    }
    if (held_ < 0 && ++idleFrames_ >= kTapGap) {
      idleFrames_ = 0;
      setKey(true, keyToTap());
    }
  }

 private:
  enum Moment { AtTitle, InStory, OnFloor, MomentCount, Elsewhere = MomentCount };
  // Frames each moment runs before its account: long enough for its
  // background loads and a few presented frames.
  static constexpr int kSettleFrames = 180;
  static constexpr int kHoldFrames = 2;
  static constexpr int kTapGap = 10;
  static constexpr int kFrameLimit = 60 * 180;
  static constexpr int kCostFrames = 240;
  static constexpr const char* kMomentNames[MomentCount] = {"title", "story", "floor"};
  static constexpr size_t kLargestPictures = 12;

  static Moment current() {
    CGameManager* game = CGameManager::GetInstance();
    const auto* controller = game ? game->getSceneController() : nullptr;
    const auto* title = dynamic_cast<const CTitleScene*>(controller ? controller->getTopScene() : nullptr);
    // Low-end mode's warning comes first: confirm passes it to the title.
    if (title) return title->takesKeys() && title->getState() != CTitleScene::SafeModeWarning ? AtTitle : Elsewhere;
    const CDungeon* dungeon = game ? game->getDungeon() : nullptr;
    if (dungeon == nullptr) return Elsewhere;
    const CAdventureSystem* story = dungeon->GetAdventure();
    if (story && story->IsRunning()) return InStory;
    const bool playing = dungeon->GetState() == CDungeon::FloorPlayState && dungeon->IsRunning();
    return playing ? OnFloor : Elsewhere;
  }

  // Confirm, or at a choice whose cursor is on no answer yet down (the last
  // answer: back to camp) or, for the stairs, up (the first: on into the caves).
  int keyToTap() const {
    const CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
    CAdventureSystem* story = dungeon ? dungeon->GetAdventure() : nullptr;
    const bool choosing = story && story->GetState() == CAdventureSystem::Choice;
    if (!choosing || story->GetChoiceWindow().IsCursorValid()) return CAdventureSystem::KeyDecide;
    return takesStairs() ? CAdventureSystem::KeyUp : CAdventureSystem::KeyDown;
  }

  bool takesStairs() const { return mode_ == Mode::Stairs || mode_ == Mode::CostsThenStairs; }
  bool timesFrames() const { return mode_ == Mode::Costs || mode_ == Mode::CostsThenStairs; }

  void setKey(bool down, int action) {
    if (down) {
      const int16_t bound =
          CGameManager::GetInstance()->getKeyConfig().GetBinding(GameKeyConfigSetting::Keyboard, action)[0];
      held_ = Orrin::InputSystem::lookupKeyCode(bound);
      if (held_ < 0) fail("a key the walk taps has no keyboard key");
      heldFrames_ = 0;
    }
    const SDL_Scancode scancode = orrin::test::SdlScancodeOf(held_);
    if (scancode == SDL_SCANCODE_UNKNOWN) fail("no SDL key gives a key the walk taps");
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    if (SDL_PushEvent(&event) < 0) fail(SDL_GetError());
    if (!down) held_ = -1;
  }

  std::unique_ptr<orrin::bench::FloorChangeStep> change_;
  std::array<orrin::bench::MemoryAccount, MomentCount> account_{};
  std::array<orrin::bench::FrameCost, MomentCount> costs_{};
  Mode mode_;
  int timed_ = 0;
  double cpuStart_ = 0;
  double wallStart_ = 0;
  Moment next_ = AtTitle;
  int frames_ = 0;
  int settled_ = 0;
  int idleFrames_ = 0;
  int held_ = -1;
  int heldFrames_ = 0;
};

// The first update makes the initial scene, and the frame after it is drawn
// and presented before the second update begins.
class ProbeApp final : public CMainApp {
 public:
  bool initialize() override {
    const bool ok = CMainApp::initialize();
    gMarks[StartedUp] = monotonicSeconds();
    return ok;
  }
  void update() override {
    if (walker_) {
      walker_->beforeUpdate();
      CMainApp::update();
      walker_->onUpdate();
      return;
    }
    if (!title_ && ++updates_ == 2) {
      const char done = 1;
      report(&done, 1);
    }
    CMainApp::update();
    if (title_) watchTitle();
  }

 private:
  void watchTitle() {
    const auto* controller = CGameManager::GetInstance()->getSceneController();
    const auto* title = dynamic_cast<const CTitleScene*>(controller ? controller->getTopScene() : nullptr);
    if (title == nullptr) return;
    if (gMarks[TitleMade] == 0) gMarks[TitleMade] = monotonicSeconds();
    if (!title->isReady()) return;
    if (gMarks[TitleReady] == 0) gMarks[TitleReady] = monotonicSeconds();
    if (!title->takesKeys()) return;
    // The opening's confirm waits for the fade-in to end (the fade off);
    // takesKeys alone already holds while the screen is still covered, in
    // the very update the title became ready.
    const ScreenFade* fade = GameServices::getInstance().screenFade;
    if (fade != nullptr && !fade->IsOff()) return;
    gMarks[TitleTakesKeys] = monotonicSeconds();
    report(gMarks.data(), sizeof gMarks);
  }

  bool title_ = untilIs("title");
  std::unique_ptr<FloorWalker> walker_ = untilIs("floor")    ? std::make_unique<FloorWalker>(FloorWalker::Mode::Account)
                                         : untilIs("frames") ? std::make_unique<FloorWalker>(FloorWalker::Mode::Costs)
                                         : untilIs("stairs") ? std::make_unique<FloorWalker>(FloorWalker::Mode::Stairs)
                                         : untilIs("frames,stairs")
                                             ? std::make_unique<FloorWalker>(FloorWalker::Mode::CostsThenStairs)
                                             : nullptr;
  int updates_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  gMarks[EnteredMain] = monotonicSeconds();
  // The account names the GL driver's heap; the timed walks count nothing.
  if (untilIs("floor")) orrin::bench::startCountingDriverHeap();
  std::vector<vx::WString> args;
  for (int i = 0; i < argc; ++i) args.push_back(vx::utf8ToWide(argv[i]));
  vx::Backends& backends = vx::backends();
  backends.createFramework = [] { return std::make_unique<ProbeApp>(); };
  backends.createApplication = [] { return std::make_unique<vx::sdl::SdlApplication>(); };
  backends.createWindow = vx::sdl::SdlApplication::createWindow;
  backends.createGraphicsDevice = [] { return std::make_unique<vx::gl::GLGraphicsDevice>(); };
  backends.createAudioOutput = [] { return std::make_unique<vx::sdl::SdlAudioDevice>(); };
  backends.createInputBackend = [] { return std::make_unique<vx::sdl::SdlInputBackend>(); };
  return vx::runProcess(argc, args.data());
}
