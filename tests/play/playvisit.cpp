#include "play/playvisit.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>

#include "engine/scene/scenebase.h"
#include "engine/scene/scenecontroller.h"
#include "game/actor/actor.h"
#include "game/adventure/adventuresystem.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/item/inventory.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/resource/texturecontainer.h"
#include "game/save/savemanager.h"
#include "game/scene/dungeonscene.h"
#include "game/scene/scenefactory.h"
#include "play/playturns.h"
#include "unit/support/harness_backends.h"
#include "vx/platform/backends.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/framework.h"
#include "vx/text/encoding.h"

namespace {

// A story scene is read for this many frames, then closed: the harness has
// no reader at the keys.
constexpr int kStoryFrames = 30;

// Floor-play frames before the picture is taken.
constexpr int kFrameDelay = 20;

// How long a frame of a pictured visit waits for the texture loader.
constexpr auto kLoaderWait = std::chrono::seconds(60);

VisitOptions gOptions;
std::unique_ptr<HarnessPlayerController> gPlayerController;
// The last line of a suspended run, written once its save is on disk.
std::string gFinalLine;
std::string gShotFolder;
int gStatus = 1;
bool gReachedPlay = false;

// The name of the outcome's lowest flag.
const char* OutcomeName(uint32_t outcome) {
  struct Named {
    uint32_t flag;
    const char* name;
  };
  static constexpr Named kNames[] = {
#define VISIT_OUTCOME(name, value) {value, #name},
#include "game/dungeon/visitoutcomes.def"
#undef VISIT_OUTCOME
  };
  for (const Named& named : kNames) {
    if (outcome & named.flag) return named.name;
  }
  return "none";
}

// The last line of a run of turns.
std::string TurnsLine(int played, uint32_t outcome) {
  const GameData& data = CGameManager::GetInstance()->getGameData();
  return "turns " + std::to_string(played) + ", floor " + std::to_string(data.run.floor + 1) + ", outcome " +
         OutcomeName(outcome);
}

const char* KindName(eGameObjType type) {
  switch (type) {
    case eGameObjType::Actor: return "actor";
    case eGameObjType::Effector: return "effect";
    case eGameObjType::Item: return "item";
    case eGameObjType::Landform: return "landform";
  }
  return "object";
}

// What the harness checks is carried over a suspended run.
void DumpPlayer() {
  const TurnManager* turns = TurnManager::FindInstance();
  const CActor* player = turns ? turns->GetPlayer() : nullptr;
  if (!player) return;
  PlayOut("player: hp " + std::to_string(player->hp_) + ", level " + std::to_string(player->level_) + ", items " +
      std::to_string(player->inventory_ ? player->inventory_->Size() : 0));
}

void DumpObjects() {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (!objects) return;
  for (eGameObjType type : {eGameObjType::Actor, eGameObjType::Item, eGameObjType::Landform}) {
    for (IGameObj* obj : objects->GetList(type)) {
      std::string line = std::string(KindName(type)) + " ";
      int facing = -1;
      if (type == eGameObjType::Actor) {
        const auto* actor = static_cast<const CActor*>(obj);
        line += std::to_string(static_cast<int>(actor->category_)) + " " + std::to_string(actor->actorType_);
        facing = actor->facing_;
      } else if (type == eGameObjType::Item) {
        const IItemImpl* impl = static_cast<const CItem*>(obj)->GetImpl();
        line += impl ? std::to_string(impl->category_) + " " + std::to_string(impl->type_) : std::string("- -");
      } else {
        line += "-";
      }
      line += " " + std::to_string(obj->GetPoints().x) + "," + std::to_string(obj->GetPoints().y);
      if (facing >= 0) line += " facing " + std::to_string(facing);
      PlayOut(line);
    }
  }
}

// The game's dungeon scene with the harness watching it: the transcript,
// the story scenes closed after a while, and the run ended after n frames.
class VisitScene final : public CDungeonScene {
 public:
  using CDungeonScene::CDungeonScene;

  bool onUpdate(float dt) override {
    // A pictured visit must not depend on the machine's speed: every frame
    // takes the fixed frame time and starts with the texture loader idle,
    // so animations and set-up waits advance the same on every run.
    const bool pictured = !gOptions.frame.empty();
    if (gOptions.headless || pictured) CGameManager::GetInstance()->setFixedFrameTime();
    if (pictured && !waitForLoader()) {
      return finish(1, "visit: the texture loader was still busy after " + std::to_string(kLoaderWait.count()) + " s");
    }
    const bool ok = CDungeonScene::onUpdate(dt);
    ++frames_;
    CDungeon* dungeon = GetDungeon();
    if (!ok || !dungeon) return finish(1, "visit: the dungeon could not be created");
    if (dungeon->HasFailed()) return finish(1, "visit: the floor could not be set up");
    if (CAdventureSystem* story = dungeon->GetAdventure(); story && story->IsRunning()) {
      if (++storyFrames_ >= kStoryFrames) {
        story->End();
        PlayOut("visit: story scene closed");
        storyFrames_ = 0;
      }
    }
    if (dungeon->GetState() != state_) {
      state_ = dungeon->GetState();
      PlayOut(state_ == CDungeon::FloorPlayState ? "visit: floor play" : "visit: state " + std::to_string(state_));
      if (state_ == CDungeon::FloorPlayState) {
        gReachedPlay = true;
        if (gOptions.dump) DumpObjects();
        if (gOptions.continueRun) dumpPlayerAtFirstTurn_ = true;
      }
    }
    if (!gOptions.frame.empty() && gReachedPlay && ++playFrames_ == kFrameDelay) {
      gShotFolder = vx::wideToUtf8(vx::ApplicationSettings::getInstance().getScreenShotDir());
      std::error_code ec;
      std::filesystem::remove_all(gShotFolder, ec);
      if (vx::Framework* framework = vx::getFramework()) framework->requestScreenshot();
    } else if (playFrames_ > kFrameDelay) {
      return finish(0, "");
    }
    if (dumpPlayerAtFirstTurn_ && TurnManager::FindInstance() && TurnManager::FindInstance()->GetPlayer()) {
      dumpPlayerAtFirstTurn_ = false;
      DumpPlayer();
    }
    if (gOptions.turns > 0 && gReachedPlay && countTurns(*dungeon)) return true;
    if (gOptions.frames > 0 && frames_ >= gOptions.frames) {
      return finish(gReachedPlay && gOptions.turns == 0 ? 0 : 1, gOptions.turns > 0 ? "visit: out of frames" : "");
    }
    return true;
  }

 private:
  static bool waitForLoader() {
    const auto giveUp = std::chrono::steady_clock::now() + kLoaderWait;
    while (CTextureContainer::getInstance().isBusy()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Follows the turn counter; true once the run has ended.
  bool countTurns(CDungeon& dungeon) {
    const TurnManager* turns = TurnManager::FindInstance();
    const int32_t counter = turns ? turns->GetTurnCounter() : 0;
    if (counter < lastCounter_) lastCounter_ = 0;  // a new floor
    while (lastCounter_ < counter && played_ < gOptions.turns) {
      ++lastCounter_;
      ++played_;
      const CActor* player = turns->GetPlayer();
      PlayOut("turn " + std::to_string(played_) + ": " +
          (player ? std::to_string(player->GetPoints().x) + "," + std::to_string(player->GetPoints().y) + ", hp " +
                        std::to_string(player->hp_) + "/" + std::to_string(player->maxHp_)
                  : "-"));
    }
    if (gOptions.suspendAt > 0 && played_ >= gOptions.suspendAt && !suspended_) {
      suspended_ = true;
      DumpPlayer();
      dungeon.SetOutcome(eGameFlags::Suspend);
    }
    const uint32_t outcome = dungeon.GetOutcome();
    // A suspended run leaves for the title once its floor is settled and the
    // save requested; the title's stand-in ends the run when it is written.
    if (suspended_) {
      if (!(DungeonRelay::Get().flags & DungeonRelay::kLeftForTitle)) return false;
      if (!gFinalLine.empty()) return true;
      gFinalLine = TurnsLine(played_, outcome);
      PlayOut("visit: frames " + std::to_string(frames_) + " in play");
      return true;
    }
    if (played_ < gOptions.turns && dungeon.GetState() != CDungeon::FloorExitState) return false;
    finish(0, "");
    PlayOut(TurnsLine(played_, outcome));
    return true;
  }

  bool finish(int status, const std::string& why) {
    if (!done_) {
      if (!why.empty()) PlayOut(why);
      const CDungeon* dungeon = GetDungeon();
      PlayOut("visit: frames " + std::to_string(frames_) + (gReachedPlay ? " in play" : " before play") +
          (dungeon && !gReachedPlay ? " (set-up step " + std::to_string(dungeon->GetSubState()) + ")" : ""));
      gStatus = status;
      done_ = true;
      if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
    }
    return true;
  }

  int frames_ = 0;
  int played_ = 0;
  bool suspended_ = false;
  bool dumpPlayerAtFirstTurn_ = false;
  int32_t lastCounter_ = 0;
  int storyFrames_ = 0;
  int playFrames_ = 0;
  int32_t state_ = CDungeon::FloorSetupState;
  bool done_ = false;
};

// The title a suspended run leaves for: it waits for the save, then ends the run.
class TitleStandIn final : public Orrin::SceneController::QzSceneBase {
 public:
  bool onUpdate(float) override {
    CSaveManager* saves = CGameManager::GetInstance()->getSaveManager();
    if (done_ || (saves && !saves->IsIdle())) return true;
    done_ = true;
    PlayOut(gFinalLine);
    gStatus = 0;
    if (vx::Framework* framework = vx::getFramework()) framework->requestClose();
    return true;
  }

 private:
  bool done_ = false;
};

class VisitFactory final : public Orrin::SceneController::IOrrinSceneFactory {
 public:
  std::shared_ptr<Orrin::SceneController::QzSceneBase> createScene(int32_t id) override {
    if (id != CSceneFactory::DungeonScene && made_) {
      if (gFinalLine.empty()) return nullptr;
      return std::make_shared<TitleStandIn>();
    }
    made_ = true;
    CGameManager* game = CGameManager::GetInstance();
    GameData& data = game->getGameData();
    // The run saves into (and continues from) the first slot of the home folder.
    if (CSaveManager* saves = game->getSaveManager()) saves->SetCurrentSlot(CSaveManager::Slot1);
    if (!started_ && gOptions.continueRun) {
      // The saved run: the dungeon scene loads the slot before it enters.
      started_ = true;
      DungeonRelay::Get().flags |= DungeonRelay::kReloadSlot;
      installPlayerController();
    }
    if (!started_) {
      started_ = true;
      data.SelectCharacter(GameData::kMainCharacter);
      data.currentDungeon = static_cast<uint16_t>(gOptions.dungeon);
      data.run.floor = gOptions.floor - 1;
      data.floorSeed = gOptions.seed;
      data.stateFlags = GameData::kSuspendedRun;  // a fresh entry
      game->getSeedEngine().seed(gOptions.seed);
      installPlayerController();
    }
    return std::make_shared<VisitScene>(game->makeDungeonSceneHooks());
  }

 private:
  static void installPlayerController() {
    if (gOptions.turns <= 0) return;
    gPlayerController = std::make_unique<HarnessPlayerController>(gOptions.path, gOptions.walk, gOptions.strike,
                                                                   gOptions.seed);
    TurnManager::GetInstance()->GetRules().controllerOf = [](CActor& actor) -> IActorController* {
      const TurnManager* turns = TurnManager::FindInstance();
      if (turns && &actor == turns->GetPlayer()) return gPlayerController.get();
      return actor.GetController();
    };
  }

  bool made_ = false;
  bool started_ = false;
};

class VisitApp final : public CMainApp {
 public:
  bool initialize() override {
    if (!CMainApp::initialize()) return false;
    CGameManager* game = CGameManager::GetInstance();
    game->getSceneController()->setSceneFactory(std::make_shared<VisitFactory>());
    MessageLog::GetInstance().SetListener([](const MessageLog::Line& line) { PlayOut("log: " + line.text); });
    return true;
  }
};

}  // namespace

int RunVisit(const VisitOptions& options) {
  gOptions = options;
  std::vector<vx::WString> args{vx::utf8ToWide("orrin-play")};
  vx::backends().createFramework = [] { return std::make_unique<VisitApp>(); };
  orrin::test::UseHarnessBackends(options.headless);
  const int status = vx::runProcess(1, args.data());
  MessageLog::GetInstance().SetListener({});
  TurnManager::DestroyInstance();
  gPlayerController.reset();
  gFinalLine.clear();
  std::fflush(stdout);
  if (status == 0 && gStatus == 0 && !options.frame.empty()) {
    std::error_code ec;
    bool copied = false;
    for (const auto& entry : std::filesystem::directory_iterator(gShotFolder, ec)) {
      if (entry.path().extension() != ".png") continue;
      copied = std::filesystem::copy_file(entry.path(), options.frame,
                                          std::filesystem::copy_options::overwrite_existing, ec);
      break;
    }
    if (!copied) {
      std::fprintf(stderr, "orrin-play: no picture of the frame was saved\n");
      return 1;
    }
  }
  return status != 0 ? status : gStatus;
}

void PlayOut(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}
