#pragma once
// CTitleScene (scene id 2): the game's front door. Before it shows anything
// it makes sure the save files have been looked for and read, and the key
// bindings and options put into effect; then the low-end warning (first
// start in low-end mode), the opening movie, the title over its looping
// background movie with music and a title call, and the menu: New game,
// Continue (both through the save-slot window, with copy and delete) and
// Exit. New game and Continue end in a change to the dungeon scene; Exit asks
// the framework to close.
//
// The readiness pass runs only in frames in which the save thread is idle:
// the slot check, then (no save: the take-over of an earlier title's save)
// the read of every save file, the options and bindings, the slots' summaries
// and the route table. A slot file that does not decode counts as empty
// (its entry shows nothing) but stays on disk until a new game overwrites it
// after the warning. The options are read and applied even when no slot holds
// a save, so that the first frame that takes keys obeys the saved bindings.
//
// What the scene needs of the program beyond the services record comes in
// TitleSceneHost; the game manager fills it, a test its own. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/anim/cellanim.h"
#include "game/dictionaries/routedesc.h"
#include "game/movie/movieplayer.h"
#include "game/resource/texturehandle.h"
#include "game/save/savemanager.h"

namespace TitleUIObject {
class ISaveSlotStatus;
class TitleUI;
}  // namespace TitleUIObject
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderer;
}  // namespace Orrin::Graphics

struct TitleSceneHost {
  // The save files; null: no slot holds a save and nothing is read.
  CSaveManager* saves = nullptr;
  // Ends the program after this frame (the framework's close request).
  std::function<void()> requestQuit;
  // Releases the player character's textures (the game is reset).
  std::function<void()> releasePlayerTextures;
  // The take-over of an earlier title's save: true when one was accepted and
  // its slot write queued. Null: there is none to look for.
  std::function<bool()> takeOverEarlierSave;
  // START, SELECT and R1 of the free game pad are all held.
  std::function<bool()> padChordHeld;
  // Fills the route table; by default through a script state of its own.
  std::function<bool(RouteDescSet& routes)> loadRoutes;
  // The movies: drawn with this renderer (null: the services record's), the
  // framework players made by the factory when set (tests).
  Orrin::Graphics::QzRenderer* renderer = nullptr;
  CMoviePlayer::PlayerFactory moviePlayers;
  bool lowSpec = false;
  // "ver1.02": drawn in the menu's corner.
  std::string versionText;
};

class CTitleScene : public Orrin::SceneController::QzSceneBase {
 public:
  enum State : int32_t { SafeModeWarning, Opening, Menu, NewGame, Continue, Exit };
  // Menu entry ids.
  enum Entry : int32_t { NewGameEntry = 0, ContinueEntry = 1, ExitEntry = 4 };
  // What updateSlotSelect returns.
  enum SlotResult : int32_t { SlotFlowGoesOn = -1, SlotBack = 0, SlotFresh = 1, SlotLoad = 2 };
  static constexpr int32_t kAnimationCount = 10;
  static constexpr int32_t kTextureCount = 6;
  static constexpr int32_t kNoSaveVoice = 8432;
  static constexpr std::array<int32_t, 33> kTitleCallVoices = {
      8416, 8417, 8418, 8419, 8420, 8421, 8422, 8423, 8424, 8425, 8426, 8427, 8428, 8429, 8430, 8431, 8432,
      8433, 8434, 8435, 8436, 8437, 8438, 8439, 8440, 8441, 8442, 8655, 8656, 8657, 8726, 8727, 8728};
  static constexpr int32_t kTitleMusic = 108;
  static constexpr int32_t kOpeningMovie = 0;
  static constexpr int32_t kBackgroundMovie = 1;
  static constexpr double kBackgroundLoopStart = 4.8;
  // Seconds: the menu entries rise after kEntryDelay, stand after kEntryTime.
  static constexpr float kEntryDelay = 3.2f;
  static constexpr float kEntryTime = 4.0f;
  static constexpr float kLogoTimeCap = 4.5f;
  // A background movie that will not play: the menu comes up after this long.
  static constexpr float kMissingMovieSeconds = 6.0f;

  explicit CTitleScene(TitleSceneHost host = {});
  ~CTitleScene() override;

  bool initialize(Orrin::SceneController::QzSceneController* controller) override;
  bool onUpdate(float frameSeconds) override;
  bool onDraw() override;
  bool onEnd() override;

  // Moves the cursor to the requested index (wrapping; Continue skipped
  // without a save); true when the entry changed.
  bool moveCursor(int32_t index);
  // The save-slot flow; see SlotResult. slotStep_ := 0 before the first call.
  int32_t updateSlotSelect(bool newGame);
  // Queues the copy or deletion the slot window asked for.
  void copyOrDeleteSlot();
  // Fills the slot window's two entries from the save manager.
  void refreshSlotInfo();
  // The place name of a slot summary: the dungeon's name, or its named floor
  // range's; empty for a dungeon outside the route table.
  static std::string PlaceName(const RouteDescSet& routes, const SlotSummary& summary);

  void drawTitle(Orrin::Graphics::IOrrinSpriteDraw* draw);
  void drawSafeModeWarning(Orrin::Graphics::IOrrinSpriteDraw* draw);

  // State, for tests.
  State getState() const { return state_; }
  bool isReady() const { return ready_; }
  // Whether this frame's keys reach the title: ready, no save running, and
  // no fade moving.
  bool takesKeys() const;
  int32_t getCursorEntry() const { return entries_[static_cast<size_t>(cursor_)]; }
  int32_t getSlotStep() const { return slotStep_; }
  bool isSlotDecoded(int32_t kind) const;
  // A slot holds a save that decodes (asked each time: copy and delete
  // change it).
  bool saveExists() const;
  TitleUIObject::TitleUI* getUI() const { return ui_.get(); }

 private:
  // The readiness pass of one frame.
  void updateReadiness();
  bool loadRoutes();
  // The game state back to a fresh start; keepRecord keeps the play record
  // and the player textures.
  void resetGameState(bool keepRecord);
  State updateState(float dt);
  State updateWarning();
  State updateOpening(float dt);
  State updateMenu();
  // The notice that the slot chosen last did not load, shown before the menu
  // takes keys; false when there is none (any more).
  bool updateSlotNotice();
  State updateNewGame();
  State updateContinue();
  State updateExit();
  // The fresh game written to the current slot, then the fade and music out.
  void startFreshGame();
  // Both ways into a run end here: the change to the dungeon scene.
  void requestDungeonScene();
  // Every entry up: the cursor's highlight restarts, the others' fading shows
  // its end; atEnd: every animation on its end frame.
  void bringUpEntries(bool atEnd);
  void setAnimation(int32_t index, bool active, bool restart, bool toEnd);
  void askQuestion(const std::string& body, int32_t kind);
  bool fadeIdle() const;
  void fadeOut(float seconds);
  void fadeIn(float seconds);
  bool keyRepeat(int32_t action) const;
  bool keyPressed(int32_t action) const;
  void playSe(int32_t id);
  void stopMusic(float fadeSeconds);
  void loadHudSkinAhead();

  TitleSceneHost host_;
  CTextureContainer* container_;  // the game's, when the scene is made; null: no pictures
  std::array<TextureHandlePtr, kTextureCount> textures_;
  // The floor HUD's skin, asked for in the background while the slots are
  // chosen (loadHudSkinAhead).
  TextureHandlePtr hudSkinAhead_;
  CMoviePlayer movie_;
  std::array<CellAnim, kAnimationCount> animations_;
  std::unique_ptr<TitleUIObject::TitleUI> ui_;
  std::unique_ptr<TitleUIObject::ISaveSlotStatus> slotStatus_;
  RouteDescSet routes_;
  State state_ = Opening;
  int32_t step_ = 0;
  int32_t cursor_ = 0;
  float logoTime_ = 0.0f;
  float entryDelay_ = 0.0f;
  float entryTime_ = 0.0f;
  float movieWait_ = 0.0f;
  bool ready_ = false;
  bool checkRequested_ = false;
  bool loadRequested_ = false;
  bool takeOverTried_ = false;
  bool filesLoaded_ = false;
  bool routesFailureLogged_ = false;
  bool skipOpening_ = false;
  bool voiceStarted_ = false;
  bool chosenSlotLoads_ = false;
  uint16_t activeAnimations_ = 0;
  int32_t slotStep_ = 0;
  // The slot the dungeon scene could not load (NoSlot: none); its notice is up.
  int32_t unloadedSlot_ = CSaveManager::NoSlot;
  bool slotNoticeShown_ = false;
  std::vector<int32_t> entries_;
};
