/*
 * Runs the title from a black screen up to a request for the dungeon scene or for quitting.
 * Initialising loads the pictures and builds the window tree; the updates then work through the
 * save files and the route table in stages, and after that drive a state machine. Each state keeps
 * its progress in step_, which returns to 0 when the state changes, and waits on the shared screen
 * fade between steps. Drawing queues callbacks that read the scene's state when they run.
 */
#include "game/scene/titlescene.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "engine/scene/scenecontroller.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/routescripttables.h"
#include "game/item/dungeonitemmanager.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "game/save/gamesetting.h"
#include "game/scene/scenefactory.h"
#include "game/scene/titlepictures.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"
#include "game/title/commonconfirmwindow.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titleart.h"
#include "game/title/titleroot.h"
#include "game/title/titleservices.h"
#include "game/title/titlewidgets.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace {

using TitleUIObject::CommonConfirmWindow;
using TitleUIObject::SaveDataWarningWindow;
using TitleUIObject::SelectSaveSlotWindow;

constexpr int32_t kTitleTextureGroup = 12;
constexpr uint8_t kLoadAtOnce = 2;
constexpr int32_t kActionUp = 24;
constexpr int32_t kActionDown = 25;
constexpr int32_t kActionConfirm = 28;
constexpr int32_t kSeConfirm = 0;
constexpr int32_t kSeCursor = 2;
constexpr int32_t kDungeonSceneRequest = CSceneFactory::DungeonScene;
constexpr float kFadeSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.8f;
constexpr ScreenFade::Colour kBlack{};
// The menu entries' sheets: 1024 wide, 512 x 128 cells, one frame a 60th.
constexpr float kSheetWidth = 1024.0f;
constexpr uint16_t kCellWidth = 512;
constexpr uint16_t kCellHeight = 128;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Frames 0 to 15 at two cells to a row take eight rows of the sheet, and a full run lasts 16/60,
// about 0.27 seconds.
constexpr uint16_t kLastFrame = 15;
// Texture of each entry id 0..4.
constexpr int32_t kEntryTexture[] = {1, 2, 4, 5, 3};
// Has to match the length of kEntryTexture, because drawTitle checks an entry id against it before
// indexing that table.
constexpr int32_t kEntryIdCount = 5;

// Every kind of the options put into effect (the game's applier; none in
// tests that leave it out).
void applyTitleOptions() {
  if (const auto& apply = GameServices::getInstance().applyGameSetting) static_cast<void>(apply(-1));
}

// One empty handle into the container per index.
template <size_t... Index>
std::array<TextureHandlePtr, sizeof...(Index)> HandlesOf(CTextureContainer* container, std::index_sequence<Index...>) {
  // The comma drops the index and keeps the handle, so the pack expands to one handle per index
  // and the array's length follows from the sequence alone.
  return {(static_cast<void>(Index), TextureHandlePtr(container))...};
}

// The script manager is local, so its state ends with this call and only what Load put into
// `routes` remains. The table library is opened and the route tables are published before Load
// runs.
bool loadRoutesInOwnState(RouteDescSet& routes) {
  ScriptManager scripts;
  if (!scripts.Initialize()) {
    VX_LOG_ERROR << "Title: the script state for the route table could not start";
    return false;
  }
  scripts.OpenLibraries(ScriptManager::LibTable);
  PublishRouteScriptTables(scripts.GetState());
  return routes.Load(&scripts);
}

}  // namespace

// textures_ and hudSkinAhead_ are built from container_, so container_ has to be declared before
// both of them in the class.
CTitleScene::CTitleScene(TitleSceneHost host)
    : host_(std::move(host)),
      container_(GameServices::getInstance().textures),
      textures_(HandlesOf(container_, std::make_index_sequence<kTextureCount>())),
      hudSkinAhead_(container_) {}

// The tree was given a plain pointer to slotStatus_, so it is destroyed here in the body, while
// that object still exists.
CTitleScene::~CTitleScene() {
  movie_.release();
  ui_.reset();
}

bool CTitleScene::isSlotDecoded(int32_t kind) const { return host_.saves && host_.saves->IsSlotDecoded(kind); }

// Decides where the cursor starts, whether it can move onto Continue and which voice greets the
// player. A slot counts when it is decoded; a file that is merely present does not.
bool CTitleScene::saveExists() const { return isSlotDecoded(CSaveManager::Slot1) || isSlotDecoded(CSaveManager::Slot2); }

namespace {

// The title tree's two atlases, the largest first (it decodes longest); the
// title's sheets come after them.
constexpr int32_t kTitleTreeAtlases[] = {titleart::kTitleAtlasTexture, Orrin::UI::kCommonUiTexture};

}  // namespace

// Entries that are not found are skipped, so the list can be shorter than the full set and a
// position in it does not identify a picture.
std::vector<TextureEntry*> TitlePictureEntries(const CTextureContainer& textures) {
  std::vector<TextureEntry*> entries;
  auto add = [&entries](TextureEntry* entry) {
    if (entry != nullptr) entries.push_back(entry);
  };
  for (int32_t atlas : kTitleTreeAtlases) add(textures.findEntry(Orrin::UI::kMenuTextureGroup, atlas, 0));
  for (int32_t i = 0; i < CTitleScene::kTextureCount; ++i) add(textures.findEntry(kTitleTextureGroup, i, 0));
  return entries;
}

bool CTitleScene::initialize(Orrin::SceneController::QzSceneController* controller) {
  QzSceneBase::initialize(controller);
  GameServices& game = GameServices::getInstance();
  // cursor_ is an index into this list. Continue has to stay at index 1, because updateReadiness
  // and moveCursor use that number directly.
  entries_ = {NewGameEntry, ContinueEntry, ExitEntry};
  // The title's sheets and its tree's two atlases are read and decoded side
  // by side, in one batch: the tree's build below then finds its atlases loaded.
  std::vector<TextureEntry*> atlases;
  if (CTextureContainer* textures = container_) {
    // In the order TitlePictureEntries gives them (and loads them ahead).
    std::vector<TextureEntry*> batch;
    for (int32_t atlas : kTitleTreeAtlases) {
      if (TextureEntry* entry =
              textures->reserveTexture(Orrin::UI::kMenuTextureGroup, atlas, 0, Orrin::UI::kAtlasLoadFlags)) {
        // Kept apart from the batch because these reservations are held until the tree has been
        // built, and are given back only after that.
        atlases.push_back(entry);
        batch.push_back(entry);
      }
    }
    for (int32_t i = 0; i < kTextureCount; ++i) {
      if (TextureEntry* entry = textures->reserveTexture(kTitleTextureGroup, i, 0, kLoadAtOnce)) {
        // The handle takes the entry before the reservation is given back, so the entry is not
        // left without a holder in between.
        textures_[static_cast<size_t>(i)].Assign(entry);
        textures->releaseTexture(entry);
        batch.push_back(entry);
      }
    }
    textures->loadTogether(batch);
  }
  // Each entry id k has two animations: 2k runs frames 0 to 15 for the entry under the cursor, and
  // 2k + 1 runs 15 to 0 for an entry that is not. Entry id 1 thus owns animations 2 and 3.
  for (int32_t i = 0; i < kAnimationCount; ++i) {
    CellAnim& animation = animations_[static_cast<size_t>(i)];
    animation.Clear();
    const bool fading = (i & 1) != 0;
    animation.AddSegment(kSheetWidth, kCellWidth, kCellHeight, fading ? kLastFrame : 0, fading ? 0 : kLastFrame,
                         kFrameSeconds);
    animation.JumpToEnd();
  }
  activeAnimations_ = 0;
  DungeonRelay& relay = DungeonRelay::getInstance();
  skipOpening_ = (relay.flags & DungeonRelay::kLeftForTitle) != 0;
  // The slot number is taken now because updateReadiness later sets the current slot to NoSlot.
  // Without a save manager there is nothing to report.
  unloadedSlot_ = (relay.flags & DungeonRelay::kSlotNotLoaded) != 0 && host_.saves ? host_.saves->GetCurrentSlot()
                                                                                    : CSaveManager::NoSlot;
  slotNoticeShown_ = false;
  // The two flags are spent once read, so a later title does not skip its opening or repeat the
  // notice because of them. Other flags in the relay are left as they are.
  relay.flags &= static_cast<uint16_t>(~(DungeonRelay::kLeftForTitle | DungeonRelay::kSlotNotLoaded));
  // The screen starts out black, which hides the wait for the save files until the first state
  // fades in.
  if (game.screenFade) game.screenFade->SetCovered(kBlack);
  if (game.keys) game.keys->suspend();
  if (game.fixFrameTime) game.fixFrameTime();
  // Made before the tree, which receives the pointer. Without a save manager that pointer is null.
  if (host_.saves) slotStatus_ = std::make_unique<TitleUIObject::SaveManagerSlotStatus>(*host_.saves);
  ui_ = TitleUIObject::CreateTitleUITree(TitleUIObject::TitleServices{slotStatus_.get()});
  ui_->Root().Hide();
  for (TextureEntry* entry : atlases) container_->releaseTexture(entry);
  resetGameState(false);
  ready_ = checkRequested_ = loadRequested_ = takeOverTried_ = filesLoaded_ = false;
  if (host_.moviePlayers) movie_.setPlayerFactory(host_.moviePlayers);
  movie_.setFont(game.Font(CMoviePlayer::kLineFont));
  if (!movie_.initialize(host_.renderer ? host_.renderer : game.renderer)) {
    VX_LOG_ERROR << "Title: no movie player could be made; the title comes up without its movies";
  }
  // The warning appears on a low-spec machine at a normal start; coming back from the dungeon goes
  // straight to Opening, which then skips its movie as well.
  state_ = !skipOpening_ && host_.lowSpec ? SafeModeWarning : Opening;
  step_ = 0;
  return true;
}

// `keepRecord` is true just after a save has been loaded: the play record and the player textures
// then stay. The game data, the crafting tables and the dungeon items are reset either way.
void CTitleScene::resetGameState(bool keepRecord) {
  GameServices& game = GameServices::getInstance();
  if (!keepRecord && game.playRecord) game.playRecord->Clear();
  if (game.gameData) game.gameData->Reset();
  CraftingTables::Instance().ResetAll();
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->Clear();
  if (!keepRecord && host_.releasePlayerTextures) host_.releasePlayerTextures();
}

bool CTitleScene::takesKeys() const { return ready_ && (!host_.saves || host_.saves->IsIdle()) && fadeIdle(); }

bool CTitleScene::onUpdate(float dt) {
  // The whole title stands still while a save operation runs, movie and windows included, so the
  // code below can rely on the result of the last request.
  if (host_.saves && !host_.saves->IsIdle()) return true;
  if (!ready_) {
    updateReadiness();
    return true;
  }
  const State next = updateState(dt);
  // A state function that returns its own state keeps its step. A real change starts the new state
  // at step 0 on the next update.
  if (next != state_) {
    state_ = next;
    step_ = 0;
  }
  ui_->Update(dt);
  movie_.update(dt);
  for (int32_t i = 0; i < kAnimationCount; ++i) {
    if (activeAnimations_ & (1u << i)) animations_[static_cast<size_t>(i)].Advance(dt, false);
  }
  return true;
}

// Called once per update until ready_ is set. A stage that queues a request sets its flag and
// returns; onUpdate calls again only when the save manager is idle, so the next stage finds the
// answer. The order is file status, taking over an earlier save, reading, decoding, routes.
// Without a save manager it goes straight to the cursor and the routes.
void CTitleScene::updateReadiness() {
  CSaveManager* saves = host_.saves;
  if (saves && !checkRequested_) {
    saves->SetCurrentSlot(CSaveManager::NoSlot);
    saves->RequestFileStatus();
    checkRequested_ = true;
    return;
  }
  const bool anyFile =
      saves && (saves->IsFilePresent(CSaveManager::Slot1) || saves->IsFilePresent(CSaveManager::Slot2));
  if (saves && !anyFile && !takeOverTried_ && host_.takeOverEarlierSave) {
    // Set before the call, so the attempt is made once. If it answers false, the code goes on to
    // read the files as they are.
    takeOverTried_ = true;
    if (host_.takeOverEarlierSave()) {
      // The slot write is queued: check the slots again once it is done.
      checkRequested_ = false;
      return;
    }
  }
  // The key bindings and options are read whether or not a slot holds a save.
  if (saves && !loadRequested_) {
    saves->RequestReadAll(false);
    loadRequested_ = true;
    return;
  }
  if (saves && !filesLoaded_) {
    filesLoaded_ = true;
    // Missing files are a new player's usual state; a file that does not
    // decode has been named by the decoder.
    if (!saves->LoadConfig()) VX_LOG_INFO << "Title: the saved key bindings and options were not both read; what is missing keeps its defaults";
    if (anyFile && saves->IsSlotFileRead()) static_cast<void>(saves->LoadSlots(false));
    if (saveExists()) {
      // The loaded costume outlives the reset that follows the load.
      GameServices& game = GameServices::getInstance();
      const int32_t variant = game.gameData ? game.gameData->GetCharacterVariant(GameData::kMainCharacter) : 0;
      resetGameState(true);
      if (game.setCharacterVariant) game.setCharacterVariant(GameData::kMainCharacter, variant);
    }
  }
  cursor_ = saveExists() ? 1 : 0;
  if (routes_.GetRouteCount() == 0 && !loadRoutes()) return;  // tried again next frame
  refreshSlotInfo();
  applyTitleOptions();
  ready_ = true;
}

// Loads into a local set and moves it into routes_ only when it holds at least one route, so a
// failure leaves routes_ untouched and the caller tries again. The error is logged once, because
// the retry comes with every update.
bool CTitleScene::loadRoutes() {
  RouteDescSet routes;
  const bool loaded = host_.loadRoutes ? host_.loadRoutes(routes) : loadRoutesInOwnState(routes);
  if (!loaded || routes.GetRouteCount() == 0) {
    if (!routesFailureLogged_) {
      VX_LOG_ERROR << "Title: the route table (dungeon.spk, route file) did not load; the title waits for it";
      routesFailureLogged_ = true;
    }
    return false;
  }
  routes_ = std::move(routes);
  return true;
}

CTitleScene::State CTitleScene::updateState(float dt) {
  switch (state_) {
    case SafeModeWarning: return updateWarning();
    case Opening: return updateOpening(dt);
    case Menu: return updateMenu();
    case NewGame: return updateNewGame();
    case Continue: return updateContinue();
    case Exit: return updateExit();
  }
  return state_;
}

// Confirm counts only after the fade in has finished, and the state hands over only after the fade
// out has, so the opening begins from black.
CTitleScene::State CTitleScene::updateWarning() {
  switch (step_) {
    case 0:
      fadeIn(kFadeSeconds);
      step_ = 1;
      break;
    case 1:
      if (fadeIdle() && keyPressed(kActionConfirm)) {
        playSe(kSeConfirm);
        fadeOut(kFadeSeconds);
        step_ = 2;
      }
      break;
    case 2:
      if (fadeIdle()) return Opening;
      break;
    default:
      break;
  }
  return state_;
}

// Step 0 fades in and starts the opening movie, step 1 waits for its end or for confirm, step 2
// starts the background movie, and step 3 times the logo and the menu entries. When the opening is
// skipped, step 0 goes directly to step 2.
CTitleScene::State CTitleScene::updateOpening(float dt) {
  switch (step_) {
    case 0:
      fadeIn(kFadeSeconds);
      if (skipOpening_) {
        step_ = 2;
        break;
      }
      // A movie that does not open or start is simply not playing, so step 1 moves on as soon as
      // the fade is over.
      if (movie_.open(kOpeningMovie, false, 0.0)) static_cast<void>(movie_.play(CMoviePlayer::getMovieVolume()));
      step_ = 1;
      break;
    case 1:
      if (!fadeIdle() || (movie_.isPlaying() && !keyPressed(kActionConfirm))) break;
      movie_.close();
      step_ = 2;
      break;
    case 2:
      if (movie_.open(kBackgroundMovie, true, kBackgroundLoopStart)) {
        static_cast<void>(movie_.play(CMoviePlayer::getMovieVolume()));
      } else {
        VX_LOG_ERROR << "Title: the background movie does not open; the menu comes up without it";
      }
      logoTime_ = entryDelay_ = entryTime_ = movieWait_ = 0.0f;
      voiceStarted_ = false;
      step_ = 3;
      break;
    case 3: {
      // Without its background movie the menu still comes up, after the
      // movie's usual time.
      if (!movie_.isPlaying()) {
        movieWait_ += dt;
        // Leaving here holds back the music, the voice and the timers below, so they all begin
        // together once the movie plays or the wait has run out.
        if (movieWait_ < kMissingMovieSeconds) break;
      }
      if (!voiceStarted_) {
        voiceStarted_ = true;
        if (CSoundManager* sounds = GameServices::getInstance().sounds) {
          sounds->playBgm(kTitleMusic);
          const bool saved = saveExists();
          // A random number is drawn only when there is a save, since the voice without a save is
          // fixed; the remainder keeps the index inside the list.
          const uint32_t draw = saved ? GameRandom::Instance().nextUInt32() : 0;
          sounds->playVoice(saved ? kTitleCallVoices[draw % kTitleCallVoices.size()] : kNoSaveVoice);
        }
      }
      // The highlight animation of the cursor's entry doubles as the sign that the entries are
      // already up, so they are started once and not again on each update.
      const int32_t highlight = 2 * getCursorEntry();
      if ((activeAnimations_ & (1u << highlight)) == 0) {
        entryDelay_ += dt;
        if (entryDelay_ >= kEntryDelay) bringUpEntries(false);
      }
      entryTime_ += dt;
      // The menu starts from a settled picture: the logo time is put at its cap and the entries on
      // their last frame, even if one long frame jumped over the entry delay.
      if (entryTime_ >= kEntryTime) {
        logoTime_ = kLogoTimeCap;
        bringUpEntries(true);
        return Menu;
      }
      logoTime_ = std::min(logoTime_ + dt, kLogoTimeCap);
      break;
    }
    default:
      break;
  }
  return state_;
}

// Activates one animation per entry: 2k under the cursor, 2k + 1 elsewhere. Unless `atEnd` is set,
// the entry under the cursor is the one seen moving; the others go straight to their last frame.
void CTitleScene::bringUpEntries(bool atEnd) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const int32_t k = entries_[i];
    const bool underCursor = static_cast<int32_t>(i) == cursor_;
    setAnimation(2 * k + (underCursor ? 0 : 1), true, true, atEnd || !underCursor);
  }
}

// The active bit and the position are set independently. The restart comes before the jump, so
// asking for both leaves the animation on its last frame.
void CTitleScene::setAnimation(int32_t index, bool active, bool restart, bool toEnd) {
  CellAnim& animation = animations_[static_cast<size_t>(index)];
  if (active) {
    activeAnimations_ |= static_cast<uint16_t>(1u << index);
  } else {
    activeAnimations_ &= static_cast<uint16_t>(~(1u << index));
  }
  if (restart) animation.Restart();
  if (toEnd) animation.JumpToEnd();
}

// True tells the menu to ignore its keys for this update. The first call opens the notice, later
// calls wait for it to close, and then the slot is cleared so that the following calls answer
// false.
bool CTitleScene::updateSlotNotice() {
  if (unloadedSlot_ == CSaveManager::NoSlot) return false;
  TitleUIObject::TitleRoot& root = ui_->Root();
  CommonConfirmWindow& confirm = *root.confirm;
  if (!slotNoticeShown_) {
    slotNoticeShown_ = true;
    root.Show();
    confirm.Show();
    // The number shown to the player is one less than the slot's value, so a value of 2 reads as
    // 1.
    confirm.SetNotice(FormatConstText("TitleScene_Continue_Load_Faild", {unloadedSlot_ - 1}).c_str(),
                      GetConstText("TitleScene_Continue_Load_Faild_OK"), false);
    return true;
  }
  if (!confirm.IsClosed()) return true;
  confirm.Hide();
  root.Hide();
  unloadedSlot_ = CSaveManager::NoSlot;
  return true;  // the key that closed it is not the menu's
}

CTitleScene::State CTitleScene::updateMenu() {
  if (updateSlotNotice()) return state_;
  bool moved = false;
  if (keyRepeat(kActionUp)) {
    moved = moveCursor(cursor_ - 1);
  } else if (keyRepeat(kActionDown)) {
    moved = moveCursor(cursor_ + 1);
  } else if (keyPressed(kActionConfirm)) {
    playSe(kSeConfirm);
    switch (getCursorEntry()) {
      case NewGameEntry: return NewGame;
      case ContinueEntry: return Continue;
      case ExitEntry: return Exit;
      default: break;
    }
  }
  if (moved) playSe(kSeCursor);
  return state_;
}

// `index` may lie one past either end and wraps: with three entries, -1 becomes 2 and 3 becomes 0.
// Without a save, Continue at index 1 is passed over in the direction of travel, so down from 0
// reaches 2 and up from 2 reaches 0. False means the cursor stayed, and no cursor sound is played.
bool CTitleScene::moveCursor(int32_t index) {
  const int32_t count = static_cast<int32_t>(entries_.size());
  const auto wrap = [count](int32_t i) { return i < 0 ? count - 1 : i >= count ? 0 : i; };
  // Taken from the index before wrapping; afterwards a step down from the last entry to 0 would
  // look like a step up.
  const bool down = index >= cursor_;
  int32_t next = wrap(index);
  if (!saveExists() && next == 1) next = wrap(down ? 2 : 0);
  if (next == cursor_) return false;
  const int32_t oldEntry = getCursorEntry();
  // The old and the new entry swap animations in opposite ways, so each keeps exactly one active.
  // drawTitle counts active animations to place the rows, and a pair with both on would push the
  // entries below it down.
  setAnimation(2 * oldEntry, false, false, true);
  setAnimation(2 * oldEntry + 1, true, true, false);
  cursor_ = next;
  const int32_t newEntry = getCursorEntry();
  setAnimation(2 * newEntry, true, true, false);
  setAnimation(2 * newEntry + 1, false, false, true);
  return true;
}

// The slot window comes first, then the fresh game is set up, and the dungeon is requested once
// the fade is over. Step 4 does nothing, so the request is made once while the title waits to be
// replaced.
CTitleScene::State CTitleScene::updateNewGame() {
  switch (step_) {
    case 0:
      // The slot window opens next frame, so the confirm that chose the
      // entry does not reach it.
      slotStep_ = 0;
      step_ = 1;
      break;
    case 1: {
      const int32_t result = updateSlotSelect(true);
      if (result == SlotBack) return Menu;
      if (result == SlotFresh) step_ = 2;
      break;
    }
    case 2:
      startFreshGame();
      step_ = 3;
      break;
    case 3:
      if (!fadeIdle()) break;
      applyTitleOptions();
      requestDungeonScene();
      step_ = 4;
      break;
    default:
      break;
  }
  return state_;
}

// The state is reset and the first dungeon set before the save, so the slot receives the fresh
// game. A write that fails is logged and the game starts all the same.
void CTitleScene::startFreshGame() {
  resetGameState(false);
  if (GameData* data = GameServices::getInstance().gameData) data->currentDungeon = 1;
  MessageLog::getInstance().Clear();
  if (host_.saves && !host_.saves->SaveSlot()) {
    VX_LOG_ERROR << "Title: the fresh game could not be written to slot " << host_.saves->GetCurrentSlot() - 1;
  }
  fadeOut(kLeaveSeconds);
  stopMusic(kLeaveSeconds);
}

void CTitleScene::requestDungeonScene() {
  if (auto* controller = getSceneController()) {
    controller->request(Orrin::SceneController::QzSceneController::Change, kDungeonSceneRequest);
  }
}

// A slot without a save goes through step 2 and a slot to be loaded through step 3; both start a
// fade out and meet in step 4, which makes the request. Step 5 keeps that request from being
// repeated.
CTitleScene::State CTitleScene::updateContinue() {
  switch (step_) {
    case 0:
      // The slot window opens next frame, so the confirm that chose the
      // entry does not reach it.
      slotStep_ = 0;
      step_ = 1;
      break;
    case 1: {
      const int32_t result = updateSlotSelect(false);
      if (result == SlotBack) return Menu;
      if (result == SlotFresh) step_ = 2;
      if (result == SlotLoad) step_ = 3;
      // Remembered because step 4 serves both paths and has to know which of them led there.
      chosenSlotLoads_ = result == SlotLoad;
      break;
    }
    case 2:
      // A fresh game begun from Continue starts with the default options.
      if (GameSetting* setting = GameServices::getInstance().setting) *setting = GameSetting{};
      startFreshGame();
      step_ = 4;
      break;
    case 3:
      MessageLog::getInstance().Clear();
      if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->stopVoice(-1);
      fadeOut(kLeaveSeconds);
      stopMusic(kLeaveSeconds);
      step_ = 4;
      break;
    case 4: {
      if (!fadeIdle()) break;
      DungeonRelay& relay = DungeonRelay::getInstance();
      if (!chosenSlotLoads_) {
        // The default options stored in step 2 take effect here, after the fade, and so does not
        // disturb the picture while it is still visible.
        applyTitleOptions();
      } else {
        // The save is not loaded in this scene. The relay carries the request across the scene
        // change, and the abandon flag is added to it when the pad chord is held at this moment.
        relay.flags |= DungeonRelay::kReloadSlot;
        if (host_.padChordHeld && host_.padChordHeld()) relay.flags |= DungeonRelay::kAbandonRun;
      }
      requestDungeonScene();
      step_ = 5;
      break;
    }
    default:
      break;
  }
  return state_;
}

CTitleScene::State CTitleScene::updateExit() {
  switch (step_) {
    case 0:
      fadeOut(kLeaveSeconds);
      stopMusic(kLeaveSeconds);
      step_ = 1;
      break;
    case 1: {
      const CSoundManager* sounds = GameServices::getInstance().sounds;
      // Picture and music fade separately, so both have to finish before the movie is released and
      // the quit is requested. Step 2 keeps the request from being made again.
      if (!fadeIdle() || (sounds && sounds->isBgmPlaying())) break;
      movie_.release();
      if (host_.requestQuit) host_.requestQuit();
      step_ = 2;
      break;
    }
    default:
      break;
  }
  return state_;
}

void CTitleScene::askQuestion(const std::string& body, int32_t kind) {
  CommonConfirmWindow& confirm = *ui_->Root().confirm;
  confirm.Show();
  confirm.SetQuestion(body.c_str(), GetConstText("TitleScene_Copy_Delete_Body_OK"),
                      GetConstText("TitleScene_Copy_Delete_Body_Cancel"), true, false);
  confirm.SelectOption(2);
  confirm.SetIcon(kind);
}

// The callbacks hold a plain pointer to this scene, so they have to run before it is destroyed.
// The windows are queued even without a sprite drawer, while everything after them needs one.
// During the warning the movie is not queued.
bool CTitleScene::onDraw() {
  GameServices& game = GameServices::getInstance();
  Orrin::Graphics::QzRenderQueue* queue = game.renderQueue;
  if (queue == nullptr) return true;
  Orrin::Graphics::IOrrinSpriteDraw* draw = game.sprites;
  queue->Push(0u, [this] { ui_->Draw(); });
  if (draw == nullptr) return true;
  if (state_ == SafeModeWarning) {
    queue->Push(0u, [this, draw] { drawSafeModeWarning(draw); });
  } else {
    queue->Push(0u, [this, draw] { drawTitle(draw); });
    queue->Push(1u, [this] { movie_.draw(); });
  }
  return true;
}

void CTitleScene::drawSafeModeWarning(Orrin::Graphics::IOrrinSpriteDraw* draw) {
  GameServices& game = GameServices::getInstance();
  constexpr int32_t kWindowParts = 6;
  if (vx::Texture* frame = game.CommonTexture(kWindowParts)) {
    const std::span<const MenuFrame, 9> pieces = GetMenuWindowFramePieces();
    // These edges cut the 600 by 235 window into nine parts: the corners are 36 by 36, and the
    // middle part is stretched to 528 by 163. The pieces are stored row by row, so row 1, column 2
    // is piece 5.
    constexpr float xs[] = {340.0f, 376.0f, 904.0f, 940.0f};
    constexpr float ys[] = {249.0f, 285.0f, 448.0f, 484.0f};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const MenuFrame& piece = pieces[static_cast<size_t>(row * 3 + column)];
        const Orrin::Graphics::Rect source{piece.left, piece.top, piece.right, piece.bottom};
        const Orrin::Graphics::Rect destination{xs[column], ys[row], xs[column + 1], ys[row + 1]};
        draw->draw(frame, &destination, &source);
      }
    }
  }
  if (Orrin::FontLib::CBmpFont* font = game.Font(1)) {
    DrawTextInRect(draw, *font, GetConstText("TitleScene_WarningSafemode"), Orrin::Graphics::Rect{0, 0, 1280, 720},
                   true, TextAlignCentred, 2.0f, 2.0f, vx::Color{1.0f, 1.0f, 1.0f, 1.0f});
  }
  DrawMenuHelpText(draw, GetConstText("HelpBar_WarningSafeMode"), 0);
}

// The colour found on entry is put back at the end, so the tint set here does not carry over into
// what is drawn next.
void CTitleScene::drawTitle(Orrin::Graphics::IOrrinSpriteDraw* draw) {
  const vx::Color kept = draw->getColor();
  // The bar fades in between 3.7 and 4.5 seconds of logo time: at 4.1 the value is 0.5. It is
  // negative before that, which skips the bar, and is held to 1 afterwards.
  const float barAlpha = (logoTime_ - 3.7f) / 0.8f;
  if (barAlpha > 0.0f) {
    if (vx::Texture* bar = textures_[0].resolve()) {
      draw->setColor(1.0f, 1.0f, 1.0f, std::min(barAlpha, 1.0f));
      draw->drawSprite(bar, 0.0f, 670.0f, 0.0f, 0.0f, 1280.0f, 32.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    // Put back before the entries are drawn, so they do not take on the bar's transparency.
    draw->setColor(kept.r, kept.g, kept.b, kept.a);
  }
  int drawn = 0;
  for (int32_t i = 0; i < kAnimationCount; ++i) {
    if ((activeAnimations_ & (1u << i)) == 0) continue;
    const int32_t entry = i / 2;
    // The table maps entry ids to sheets, for example id 2 to sheet 4. An animation whose entry id
    // lies beyond the table has no sheet and is not drawn.
    vx::Texture* sheet = entry < kEntryIdCount ? textures_[static_cast<size_t>(kEntryTexture[entry])].resolve() : nullptr;
    // The row is counted before the sheet is checked, so an absent picture leaves a gap and the
    // entries below keep their places at 340, 440, 540 and so on.
    const float y = 340.0f + 100.0f * static_cast<float>(drawn++);
    if (sheet == nullptr) continue;
    const Orrin::Graphics::Rect cell = animations_[static_cast<size_t>(i)].GetFrameRect();
    draw->drawSprite(sheet, 384.0f, y, cell.left, cell.top, cell.right, cell.bottom, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  }
  if (state_ == Menu || state_ == NewGame || state_ == Continue || state_ == Exit) {
    if (Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(1)) {
      constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
      font->drawText(host_.versionText.c_str(), 1100.0f, 30.0f, kWhite, -1, 0.0f, 0.0f);
      if (host_.lowSpec) font->drawText("LowQualityMode", 1060.0f, 50.0f, kRed, -1, 0.0f, 0.0f);
    }
  }
  draw->setColor(kept.r, kept.g, kept.b, kept.a);
}

// The window tree is not touched here; it lives on until the destructor.
bool CTitleScene::onEnd() {
  for (CellAnim& animation : animations_) animation.Clear();
  activeAnimations_ = 0;
  movie_.release();
  return true;
}

// True at both ends of a fade, fully clear or fully covered, so the same check waits for a fade in
// and for a fade out. Without a screen fade it is true at once and the waiting steps run straight
// through.
bool CTitleScene::fadeIdle() const {
  const ScreenFade* fade = GameServices::getInstance().screenFade;
  return fade == nullptr || fade->IsOff() || fade->IsCovered();
}

void CTitleScene::fadeOut(float seconds) {
  if (ScreenFade* fade = GameServices::getInstance().screenFade) fade->FadeOut(seconds, kBlack);
}

void CTitleScene::fadeIn(float seconds) {
  if (ScreenFade* fade = GameServices::getInstance().screenFade) fade->FadeIn(seconds, kBlack);
}

// Answers false without a key reader, so a step that waits for a key alone, such as the warning,
// then stays where it is.
bool CTitleScene::keyRepeat(int32_t action) const {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys && keys->isRepeat(action);
}

bool CTitleScene::keyPressed(int32_t action) const {
  const Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys;
  return keys && keys->isPressed(action);
}

void CTitleScene::playSe(int32_t id) {
  if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->playSe(id);
}

void CTitleScene::stopMusic(float fadeSeconds) {
  if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->stopBgm(fadeSeconds);
}
