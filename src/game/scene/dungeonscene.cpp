/*
 * Runs one dungeon visit from scene start to teardown. initialize gets the CDungeon from a hook or
 * makes its own, onUpdate first serves an optional slot load and Create, and later updates pass
 * the frame time on. The relay's flags say whether to reload the slot and abandon the run, and are
 * cleared once served. A failed load goes through LeaveForTitle, after which updates do nothing.
 */
#include "game/scene/dungeonscene.h"

#include "engine/scene/scenecontroller.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/dungeonscreens.h"
#include "game/scene/scenefactory.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "vx/system/logging.h"

CDungeonScene::CDungeonScene(DungeonSceneHooks hooks) : hooks_(std::move(hooks)) {}

CDungeonScene::~CDungeonScene() { TearDown(); }

bool CDungeonScene::initialize(Orrin::SceneController::QzSceneController* controller) {
  QzSceneBase::initialize(controller);
  if (hooks_.createDungeon) {
    dungeon_ = hooks_.createDungeon();
  } else {
    // owned_ is set only on this path; TearDown uses it to choose between deleting the visit and
    // calling destroyDungeon.
    owned_ = new CDungeon(MakeVisitScreens());
    dungeon_ = owned_;
  }
  if (!dungeon_) return false;
  // Set before Initialize, so CurrentDungeon() already gives this visit while it initialises.
  SetCurrentDungeon(dungeon_);
  if (hooks_.makeHost) dungeon_->SetHost(hooks_.makeHost());
  if (!dungeon_->Initialize()) return false;
  if (hooks_.suspendKeys) hooks_.suspendKeys();
  if (hooks_.fixFrameTime) hooks_.fixFrameTime();
  created_ = false;
  loadRequested_ = false;
  leaving_ = false;
  return true;
}

bool CDungeonScene::onUpdate(float frameSeconds) {
  if (!dungeon_) return false;
  if (leaving_) return true;
  if (created_) {
    dungeon_->Update(frameSeconds);
    return true;
  }
  DungeonRelay& relay = DungeonRelay::getInstance();
  GameData* game = GameServices::getInstance().gameData;
  if ((relay.flags & DungeonRelay::kReloadSlot) && game) {
    // Passed twice in a load: once before the request, and again in later frames until the queued
    // load has finished. Only then is applyLoad reached.
    if (hooks_.saveIdle && !hooks_.saveIdle()) return true;
    if (!loadRequested_) {
      loadRequested_ = true;
      // True means the load is queued, so this frame ends here. False, or no hook, goes straight
      // on to applyLoad in the same frame.
      if (hooks_.requestLoad && hooks_.requestLoad()) return true;
    }
    if (hooks_.applyLoad && !hooks_.applyLoad()) {
      LeaveForTitle();
      return true;
    }
    // Read after the load has been applied, so the slot's own flag decides. It is cleared with the
    // reset, so the reset is not repeated from this state.
    if (game->vars.GetFlag(eGF::ContinueFromTutorial)) {
      game->currentDungeon = 1;
      game->run.dungeon = 0;
      game->run.floor = 0;
      game->vars.SetFlag(eGF::chapter_00_B, false);
      game->vars.SetFlag(eGF::ContinueFromTutorial, false);
    }
    if (relay.flags & DungeonRelay::kAbandonRun) {
      // Comes after the load, so the run that is finished is the loaded one.
      game->FinishRun();
      relay.flags &= static_cast<uint16_t>(~DungeonRelay::kAbandonRun);
    }
  }
  if (!dungeon_->Create()) {
    if (hooks_.reportError) hooks_.reportError("Failed create dungeon");
    else VX_LOG_ERROR << "Failed create dungeon";
    return false;
  }
  // Needs a created dungeon, and tests the flag as the load and FinishRun have left it.
  if (game && (game->stateFlags & GameData::kSuspendedRun)) dungeon_->ResumeSuspended();
  if (game) game->stateFlags |= GameData::kInDungeon;
  relay.flags &= static_cast<uint16_t>(~DungeonRelay::kReloadSlot);
  created_ = true;
  return true;
}

void CDungeonScene::LeaveForTitle() {
  // The save manager has named the file and its fault; the title tells the
  // player and shows the slot as it now reads.
  VX_LOG_ERROR << "Dungeon scene: the save slot could not be loaded; the dungeon is not entered and the title "
                  "comes back";
  DungeonRelay& relay = DungeonRelay::getInstance();
  // Both requests are withdrawn, since a leftover kReloadSlot would send the next dungeon scene
  // into a load again.
  relay.flags &= static_cast<uint16_t>(~(DungeonRelay::kReloadSlot | DungeonRelay::kAbandonRun));
  relay.flags |= DungeonRelay::kLeftForTitle | DungeonRelay::kSlotNotLoaded;
  leaving_ = true;
  if (auto* controller = getSceneController()) {
    controller->request(Orrin::SceneController::QzSceneController::Change, CSceneFactory::TitleScene);
  }
}

bool CDungeonScene::onDraw() {
  if (dungeon_) dungeon_->RegisterDraw();
  return true;
}

bool CDungeonScene::coversScreen() const { return dungeon_ && dungeon_->AdventureCoversScreen(); }

bool CDungeonScene::onEnd() {
  TearDown();
  return true;
}

void CDungeonScene::ForwardInput(int32_t a, int32_t b, int32_t c) {
  if (dungeon_) dungeon_->ForwardAdventureInput(a, b, c);
}

void CDungeonScene::OnResume() {
  if (dungeon_) dungeon_->OnSceneResume();
}

void CDungeonScene::TearDown() {
  // Makes a second call harmless: onEnd tears down first, and the destructor then finds nothing
  // left.
  if (!dungeon_) return;
  dungeon_->Shutdown();
  // Cleared only if it still points at this visit, so another visit set in the meantime stays
  // current. The comparison must come before dungeon_ is reset.
  if (CurrentDungeon() == dungeon_) SetCurrentDungeon(nullptr);
  dungeon_ = nullptr;
  if (owned_) {
    delete owned_;
    owned_ = nullptr;
  } else if (hooks_.destroyDungeon) {
    hooks_.destroyDungeon();
  }
}
