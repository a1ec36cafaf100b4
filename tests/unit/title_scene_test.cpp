// The title scene over the real save manager (a temporary save folder), the
// title tree, scripted keys, a recording sound output and a scripted movie
// player: the readiness pass (settings read with and without a save, a slot
// file that does not decode), the opening and warning, the menu's cursor, and
// new game and continue through the save slots, with copy and delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/command_steps.h"
#include "engine/scene/scenecontroller.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/storageitemmanager.h"
#include "game/render/screenfade.h"
#include "game/save/saveimage.h"
#include "game/scene/inheritsearch.h"
#include "game/scene/scenefactory.h"
#include "game/scene/titlescene.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/title/barlabel.h"
#include "game/ui/textlabel.h"
#include "game/title/commonconfirmwindow.h"
#include "game/title/saveslotwindow.h"
#include "game/resource/texturegroups.h"
#include "game/ui/hud/playerstatusframe.h"
#include "support/earlier_save_writer.h"
#include "support/fake_texture_source.h"
#include "support/log_capture.h"
#include "support/save_fixture.h"
#include "support/wait_for.h"
#include "support/scripted_av_player.h"
#include "support/services_record.h"
#include "support/title_fixture.h"

namespace {

namespace fs = std::filesystem;
using Orrin::SceneController::QzSceneBase;
using Orrin::SceneController::QzSceneController;
using orrin::test::RecordedSound;
using orrin::test::SaveState;
using TitleUIObject::CommonConfirmWindow;
using TitleUIObject::SelectSaveSlotWindow;

constexpr const char* kRoutes = R"(
RouteDescTable = {
  {name = "Home", floor_count = {1, 1}, caution_turn_count = {1, 2, 3}},
  {name = "Forest", floor_count = {5, 5}, caution_turn_count = {1, 2, 3}},
}
RouteClearResultMessage = {}
ZoneDescTable = { {1, 3, 5, 0, "Deep Forest"} }
)";

bool loadTestRoutes(RouteDescSet& routes) {
  ScriptManager scripts;
  if (!scripts.Initialize()) return false;
  scripts.OpenLibraries(ScriptManager::LibTable);
  return routes.LoadChunk(&scripts, kRoutes, std::strlen(kRoutes), "routes");
}

// The dungeon scene stand-in: it only says that it was made.
class ArrivedScene : public QzSceneBase {};

class TitleFactory : public Orrin::SceneController::IOrrinSceneFactory {
 public:
  explicit TitleFactory(TitleSceneHost host) : host_(std::move(host)) {}
  std::shared_ptr<QzSceneBase> createScene(int32_t id) override {
    if (id == CSceneFactory::TitleScene) {
      auto scene = std::make_shared<CTitleScene>(host_);
      title = scene.get();
      return scene;
    }
    if (id == CSceneFactory::DungeonScene) {
      ++dungeonScenes;
      return std::make_shared<ArrivedScene>();
    }
    return nullptr;
  }
  TitleSceneHost host_;
  CTitleScene* title = nullptr;
  int dungeonScenes = 0;
};

class TitleSceneTest : public orrin::test::TitleTreeTest {
 protected:
  void SetUp() override {
    TitleTreeTest::SetUp();
    resetCase();
  }
  void TearDown() override {
    endCase();
    TitleTreeTest::TearDown();
  }
  void endCase() {
    controller_.reset();
    if (saves_) saves_->StopSaveThread();
    saves_.reset();
    DungeonRelay::getInstance().Reset();
    DestroyDungeonItemManager();  // a continued save makes the run's item manager
  }
  // Each case of a table starts from nothing: no files, a fresh state.
  void resetCase() {
    endCase();
    for (const auto& entry : fs::directory_iterator(temp_.path())) fs::remove_all(entry.path());
    sound_.reset();
    sound_ = std::make_unique<RecordedSound>();
    state_ = std::make_unique<SaveState>();
    fade_.Reset();
    applied_.clear();
    variantsSet_.clear();
    MessageLog::getInstance().Clear();
    factory_.reset();
    player_.reset();
    quit_ = padChord_ = false;
    GameServices& game = GameServices::getInstance();
    game.keys = &keys_.keys();
    game.screenFade = &fade_;
    game.sounds = CSoundManager::getInstance();
    game.gameData = &state_->data;
    game.playRecord = &state_->play;
    game.setting = &state_->setting;
    game.keyConfig = &state_->keys;
  }
  std::map<std::string, std::string> texts() const override {
    auto all = TitleTreeTest::texts();
    all["TitleScene_Copy_Body"] = "Copy {0} to {1}?";
    all["TitleScene_Delete_Body"] = "Delete {0}?";
    all["TitleScene_Save_Copy_Overwrite"] = "Overwrite {0}?";
    all["TitleScene_Copy_Delete_Body_OK"] = "Yes";
    all["TitleScene_Copy_Delete_Body_Cancel"] = "No";
    all["TitleScene_Continue_Load_Faild"] = "Slot {0} did not load";
    all["TitleScene_Continue_Load_Faild_OK"] = "OK";
    return all;
  }

  // A save of `state` in the slot, written by a manager of its own.
  void writeSlot(int32_t kind, uint64_t savedAt, uint16_t costume = 0) {
    SaveState saved;
    saved.play.SetClock([savedAt] { return savedAt; });
    saved.data.SetCharacterVariant(GameData::kMainCharacter, costume);
    saved.data.currentDungeon = 1;
    saved.data.run.dungeon = 1;
    saved.data.run.floor = 3;
    auto m = saved.makeManager();
    ASSERT_TRUE(m->StartSaveThread());
    m->SetCurrentSlot(kind);
    ASSERT_TRUE(m->SaveSlot());
    m->Shutdown();
  }
  std::string pathOf(int32_t kind) {
    SaveState probe;
    return vx::wideToUtf8(probe.makeManager()->GetSavePath(kind));
  }

  // Starts the scene controller on the title scene.
  void start(bool lowSpec = false) {
    saves_ = state_->makeManager();
    ASSERT_TRUE(saves_->StartSaveThread());
    saves_->SetCurrentSlot(chosenSlot_);
    TitleSceneHost host;
    host.saves = saves_.get();
    GameServices::getInstance().applyGameSetting = [this](int32_t kind) {
      applied_.push_back({kind, state_->setting.musicVolume,
                          state_->keys.GetBinding(GameKeyConfigSetting::Keyboard, 28)[0]});
      return true;
    };
    GameServices::getInstance().setCharacterVariant = [this](int32_t character, int32_t variant) {
      variantsSet_.push_back({character, variant});
    };
    host.requestQuit = [this] { quit_ = true; };
    host.padChordHeld = [this] { return padChord_; };
    host.loadRoutes = [this](RouteDescSet& routes) { return routesLoad_ && loadTestRoutes(routes); };
    host.moviePlayers = [this] {
      auto player = std::make_shared<orrin::test::ScriptedAvPlayer>();
      player->opens = moviesOpen_;
      player_ = player;
      return player;
    };
    host.lowSpec = lowSpec;
    if (handOver_) {
      host.takeOverEarlierSave = [this] {
        return EarlierSave::HandOver(*saves_) == EarlierSave::Outcome::Accepted;
      };
    }
    factory_ = std::make_shared<TitleFactory>(host);
    controller_ = std::make_unique<QzSceneController>();
    controller_->setSceneFactory(factory_);
    controller_->request(QzSceneController::Change, CSceneFactory::TitleScene);
    ASSERT_TRUE(controller_->update(kFrame));
  }
  CTitleScene& title() { return *factory_->title; }

  // One frame with the keys of a script word held.
  void frame(const std::string& held = "-") {
    keys_.frame(orrin::test::ScriptedMenuKeys::parse(held).at(0));
    fade_.Update(kFrame);
    sound_->NextFrame();
    ASSERT_TRUE(controller_->update(kFrame));
  }
  // Frames until `done`, waiting for the save thread between them. The save
  // thread runs at the lowest priority: while it is busy the wait goes on past
  // `limit` frames, on the clock, since a loaded machine may keep it waiting.
  template <class Done>
  bool until(Done done, int limit = 2000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0;; ++i) {
      if (done()) return true;
      const bool saving = saves_ && !saves_->IsIdle();
      if (i >= limit && (!saving || std::chrono::steady_clock::now() >= giveUp)) return false;
      frame();
      if (saving) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void keys(const std::string& script) {
    for (const auto& held : orrin::test::ScriptedMenuKeys::parse(script)) {
      keys_.frame(held);
      fade_.Update(kFrame);
      sound_->NextFrame();
      ASSERT_TRUE(controller_->update(kFrame));
    }
  }
  // Straight to the menu: back from a game, so no opening.
  void toMenu() {
    DungeonRelay::getInstance().flags |= DungeonRelay::kLeftForTitle;
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(until([&] { return factory_->title && title().getState() == CTitleScene::Menu; }));
  }
  int32_t voicePlayed() const {
    for (const auto& play : sound_->Plays()) {
      if (play.group == 3) {
        for (int id = 0; id < 10000; ++id) {
          if (RecordedSound::Of(CSoundManager::Voice, id) == play) return id;
        }
      }
    }
    return -1;
  }
  SelectSaveSlotWindow& slots() { return *title().getUI()->Root().saveSlots; }
  CommonConfirmWindow& confirm() { return *title().getUI()->Root().confirm; }
  // Waits for the open slot window and runs the keys on it.
  void onSlots(const std::string& script) {
    ASSERT_TRUE(until([&] { return title().getSlotStep() == 1 && slots().IsVisible() && !slots().IsClosed(); }));
    keys("- " + script);
  }
  // The first (step 3) or the overwrite question (step 4).
  void onQuestion(int32_t step, const std::string& script) {
    ASSERT_TRUE(until([&] { return title().getSlotStep() == step && !confirm().IsClosed(); }));
    keys("- - - - - - - - - - " + script);
  }
  static std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  orrin::test::ServicesRecord record_;
  struct Applied {
    int32_t kind;
    int32_t musicVolume;
    int16_t confirmKey;
  };
  std::unique_ptr<RecordedSound> sound_;
  ScreenFade fade_;
  std::unique_ptr<SaveState> state_;
  std::unique_ptr<CSaveManager> saves_;
  std::shared_ptr<TitleFactory> factory_;
  std::unique_ptr<QzSceneController> controller_;
  std::shared_ptr<orrin::test::ScriptedAvPlayer> player_;
  std::vector<Applied> applied_;
  std::vector<std::pair<int32_t, int32_t>> variantsSet_;  // character, variant
  bool moviesOpen_ = true;
  bool routesLoad_ = true;
  bool padChord_ = false;
  bool quit_ = false;
  bool handOver_ = false;  // the game's take-over of the earlier title's save
  int32_t chosenSlot_ = CSaveManager::NoSlot;  // the slot chosen before the title came up
  orrin::test::TempDir temp_;
  orrin::test::ScopedEnv xdg_{"XDG_DATA_HOME", temp_.path().c_str()};
};

TEST_F(TitleSceneTest, TheReadinessPassSetsCursorAndTitleCallByTheSaves) {
  struct Case {
    const char* name;
    int slots;  // how many slots hold a save
    int32_t entry;
    bool fromTable;
  };
  const Case cases[] = {{"no saves", 0, CTitleScene::NewGameEntry, false},
                        {"two saves", 2, CTitleScene::ContinueEntry, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCase();
    if (c.slots > 0) {
      ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1, 10));
    }
    if (c.slots > 1) {
      ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot2, 20));
    }
    ASSERT_NO_FATAL_FAILURE(toMenu());
    EXPECT_EQ(title().getCursorEntry(), c.entry);
    const int32_t voice = voicePlayed();
    if (c.fromTable) {
      EXPECT_NE(std::find(CTitleScene::kTitleCallVoices.begin(), CTitleScene::kTitleCallVoices.end(), voice),
                CTitleScene::kTitleCallVoices.end());
    } else {
      EXPECT_EQ(voice, CTitleScene::kNoSaveVoice);
    }
    const auto music = RecordedSound::Of(CSoundManager::Bgm, CTitleScene::kTitleMusic);
    EXPECT_NE(std::find(sound_->Plays().begin(), sound_->Plays().end(), music), sound_->Plays().end());
    // Back from a game: the background movie came first, looping from 4.8 s.
    EXPECT_EQ(DungeonRelay::getInstance().flags & DungeonRelay::kLeftForTitle, 0);
    EXPECT_TRUE(player_->openedLoop);
    EXPECT_DOUBLE_EQ(player_->openedLoopStart, CTitleScene::kBackgroundLoopStart);
    EXPECT_EQ(std::count(player_->calls.begin(), player_->calls.end(), "open"), 1);
  }
}

// A move is a key held for two updates (the repeat's first step).
TEST_F(TitleSceneTest, TheCursorWrapsAndSkipsContinueWithoutASave) {
  struct Case {
    const char* name;
    int slots;
    std::vector<const char*> moves;
    std::vector<int32_t> entries;  // after each move
  };
  const Case cases[] = {
      {"no saves", 0, {"down", "down", "up", "up"}, {4, 0, 4, 0}},
      {"a save", 1, {"up", "up", "down", "down"}, {0, 4, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCase();
    if (c.slots > 0) {
      ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1, 10));
    }
    ASSERT_NO_FATAL_FAILURE(toMenu());
    std::vector<int32_t> seen;
    for (const std::string move : c.moves) {
      keys(move + " " + move + " -");
      seen.push_back(title().getCursorEntry());
    }
    EXPECT_EQ(seen, c.entries);
    // Each move played the cursor sound once.
    const auto cursor = RecordedSound::Of(CSoundManager::SoundEffect, 2);
    EXPECT_EQ(std::count(sound_->Plays().begin(), sound_->Plays().end(), cursor),
              static_cast<std::ptrdiff_t>(c.moves.size()));
  }
}

TEST_F(TitleSceneTest, LowSpecFirstStartWarnsThenPlaysTheOpeningWhichConfirmEnds) {
  ASSERT_NO_FATAL_FAILURE(start(true));
  ASSERT_TRUE(until([&] { return title().isReady(); }));
  EXPECT_EQ(title().getState(), CTitleScene::SafeModeWarning);
  ASSERT_TRUE(until([&] { return fade_.IsOff(); }));
  keys("ok");
  ASSERT_TRUE(until([&] { return title().getState() == CTitleScene::Opening; }));
  ASSERT_TRUE(until([&] { return player_ && player_->playing && fade_.IsOff(); }));
  EXPECT_FALSE(player_->openedLoop);  // the opening
  keys("ok -");
  EXPECT_TRUE(player_->openedLoop);  // the background, at once
  EXPECT_DOUBLE_EQ(player_->openedLoopStart, CTitleScene::kBackgroundLoopStart);
  ASSERT_TRUE(until([&] { return title().getState() == CTitleScene::Menu; }));
}

TEST_F(TitleSceneTest, WithoutItsBackgroundMovieTheMenuStillComesUp) {
  moviesOpen_ = false;
  ASSERT_NO_FATAL_FAILURE(toMenu());
  EXPECT_EQ(title().getCursorEntry(), CTitleScene::NewGameEntry);
}

TEST_F(TitleSceneTest, ARouteTableThatDoesNotLoadKeepsTheTitleNotReadyAndIsRetried) {
  routesLoad_ = false;
  ASSERT_NO_FATAL_FAILURE(start());
  for (int i = 0; i < 50; ++i) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(title().isReady());
  EXPECT_TRUE(fade_.IsCovered());
  routesLoad_ = true;
  ASSERT_TRUE(until([&] { return title().isReady(); }));
}

TEST_F(TitleSceneTest, ExitFadesOutAndAsksTheFrameworkToClose) {
  ASSERT_NO_FATAL_FAILURE(toMenu());
  keys("up up - ok");
  ASSERT_TRUE(until([&] { return quit_; }, 200));
  EXPECT_EQ(title().getState(), CTitleScene::Exit);
}

// The settings files are read and applied before the first frame that takes
// keys, whether or not a slot holds a save.
TEST_F(TitleSceneTest, SavedBindingsAndVolumeHoldFromTheFirstKeyFrame) {
  // The cancel key's default code: a key the file can name, not confirm's.
  const int16_t kOtherKey = GameKeyConfigSetting{}.GetBinding(GameKeyConfigSetting::Keyboard, 29)[0];
  ASSERT_NE(kOtherKey, GameKeyConfigSetting{}.GetBinding(GameKeyConfigSetting::Keyboard, 28)[0]);
  for (bool withSlot : {false, true}) {
    SCOPED_TRACE(withSlot ? "with a slot file" : "without a slot file");
    resetCase();
    {
      SaveState saved;
      saved.setting.musicVolume = 0;
      saved.keys.SetBinding(GameKeyConfigSetting::Keyboard, 28, {kOtherKey, GameKeyConfigSetting::kNoCode});
      auto m = saved.makeManager();
      ASSERT_TRUE(m->StartSaveThread());
      m->SetCurrentSlot(CSaveManager::Slot1);
      if (withSlot) {
        ASSERT_TRUE(m->SaveSlot());
      } else {
        ASSERT_TRUE(m->SaveSettingsNow());
      }
      m->Shutdown();
      ASSERT_EQ(fs::exists(pathOf(CSaveManager::Slot1)), withSlot);
    }
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(until([&] { return title().isReady(); }));
    ASSERT_FALSE(applied_.empty());
    EXPECT_EQ(applied_.front().kind, -1);
    EXPECT_EQ(applied_.front().musicVolume, 0);
    EXPECT_EQ(applied_.front().confirmKey, kOtherKey);
  }
}

TEST_F(TitleSceneTest, ASlotFileThatDoesNotDecodeShowsEmptyAndStays) {
  ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot2, 20));
  const std::string bad = pathOf(CSaveManager::Slot1);
  std::ofstream(bad, std::ios::binary) << "MFZV\x10 garbage that is not a save";
  orrin::test::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(toMenu());
  EXPECT_EQ(log.count(bad), 1);
  EXPECT_TRUE(fs::exists(bad));
  EXPECT_EQ(title().getCursorEntry(), CTitleScene::ContinueEntry);
  EXPECT_FALSE(slots().GetSlotInfo(0)->IsVisible());
  EXPECT_TRUE(slots().GetSlotInfo(1)->IsVisible());
  // New game on the damaged slot: the overwrite warning first.
  keys("up up - ok");
  onSlots("left left ok");
  ASSERT_TRUE(until([&] { return title().getUI()->Root().saveDataWarning->IsVisible(); }));
  EXPECT_TRUE(fs::exists(bad));
}

// Back from a Continue whose slot did not load: the title says so before the
// menu takes a key, and the slot, read again, is no save to continue.
TEST_F(TitleSceneTest, BackFromASlotThatDidNotLoadTheTitleSaysSoFirst) {
  ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot2, 20));
  const std::string bad = pathOf(CSaveManager::Slot1);
  std::ofstream(bad, std::ios::binary) << "MFZV\x10 garbage that is not a save";
  chosenSlot_ = CSaveManager::Slot1;
  DungeonRelay::getInstance().flags |= DungeonRelay::kSlotNotLoaded;
  ASSERT_NO_FATAL_FAILURE(toMenu());
  EXPECT_EQ(DungeonRelay::getInstance().flags & DungeonRelay::kSlotNotLoaded, 0);
  ASSERT_TRUE(until([&] { return confirm().IsVisible() && confirm().AreOptionsActive(); }));
  const std::vector<std::string>& lines = confirm().GetBand()->GetLabel()->GetLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Slot 1 did not load");
  EXPECT_FALSE(confirm().GetOption(2)->IsVisible());
  // The menu keeps its cursor while the notice is up; confirm closes it.
  const int32_t entry = title().getCursorEntry();
  keys("- down down - - ok");
  EXPECT_EQ(title().getCursorEntry(), entry);
  ASSERT_TRUE(until([&] { return !confirm().IsVisible(); }));
  keys("- down down -");
  EXPECT_NE(title().getCursorEntry(), entry);
  EXPECT_TRUE(fs::exists(bad));
  EXPECT_FALSE(title().isSlotDecoded(CSaveManager::Slot1));
}

TEST_F(TitleSceneTest, AnEarlierTitlesSaveBecomesSlotOneAndTheTitleOpensOnContinue) {
  EarlierSaveFile::Record earlier;
  earlier.version = 3;
  earlier.moneyBank0 = 4321;
  const std::vector<uint8_t> accepted = orrin::test::writeEarlierFile(earlier);
  std::vector<uint8_t> older = accepted;
  older[0] ^= 0x33;  // not "MF6K": the scrambled format, refused
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool slotSaved;
  };
  const Case cases[] = {{"accepted", accepted, true}, {"refused", older, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCase();
    CreateStorageItemManagers();
    const fs::path earlierFile = fs::path(temp_.path()) / "My Games" / "ZEP PC" / "g00.sav";
    fs::create_directories(earlierFile.parent_path());
    std::ofstream(earlierFile, std::ios::binary).write(reinterpret_cast<const char*>(c.file.data()),
                                                       static_cast<std::streamsize>(c.file.size()));
    handOver_ = true;
    orrin::test::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(toMenu());
    EXPECT_EQ(log.count(earlierFile.string()), 1) << log.text();
    EXPECT_EQ(fs::exists(pathOf(CSaveManager::Slot1)), c.slotSaved);
    EXPECT_FALSE(fs::exists(pathOf(CSaveManager::Slot2)));
    EXPECT_EQ(title().getCursorEntry(), c.slotSaved ? CTitleScene::ContinueEntry : CTitleScene::NewGameEntry);
    EXPECT_EQ(slots().GetSlotInfo(0)->IsVisible(), c.slotSaved);
    EXPECT_FALSE(slots().GetSlotInfo(1)->IsVisible());
    if (c.slotSaved) {
      // The slot holds the taken-over records.
      const std::string image = readBytes(pathOf(CSaveManager::Slot1));
      BinaryReader payload, blob;
      ASSERT_TRUE(SaveImage::Decode(std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size()),
                                    "slot 1", payload));
      payload.ReadBlob(blob);
      payload.ReadBlob(blob);
      SaveState saved;
      saved.data.Read(blob);
      EXPECT_EQ(saved.data.MoneyBank(0), 4321u);
    }
    handOver_ = false;
    endCase();
    DestroyStorageItemManagers();
  }
}

TEST_F(TitleSceneTest, NewGameAndContinueThroughTheSlots) {
  struct Case {
    const char* name;
    std::vector<uint64_t> saves;  // save times of slots 1 and 2; 0: empty
    const char* menuKeys;         // to the entry, then ok
    const char* slotKeys;
    bool warning;          // the overwrite warning comes (answered no, then yes)
    int32_t currentSlot;
    uint16_t relayBits;
    bool optionsReset;
    bool padChord = false;
  };
  const Case cases[] = {
      {"new game, both empty", {0, 0}, "ok", "ok", false, CSaveManager::Slot1, 0, false},
      {"new game, both used", {10, 20}, "up up - ok", "ok", true, CSaveManager::Slot1, 0, false},
      {"continue on the latest", {20, 10}, "ok", "ok", false, CSaveManager::Slot1, DungeonRelay::kReloadSlot, false},
      {"continue on the other latest", {10, 20}, "ok", "ok", false, CSaveManager::Slot2, DungeonRelay::kReloadSlot,
       false},
      {"continue on an empty slot", {10, 0}, "ok", "right right ok", false, CSaveManager::Slot2, 0, true},
      {"continue with the pad chord", {10, 0}, "ok", "ok", false, CSaveManager::Slot1,
       DungeonRelay::kReloadSlot | DungeonRelay::kAbandonRun, false, true},
      {"fresh from continue with the pad chord", {10, 0}, "ok", "right right ok", false, CSaveManager::Slot2, 0, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCase();
    for (int i = 0; i < 2; ++i) {
      if (c.saves[static_cast<size_t>(i)] != 0) {
        ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1 + i, c.saves[static_cast<size_t>(i)]));
      }
    }
    ASSERT_NO_FATAL_FAILURE(toMenu());
    state_->setting.musicVolume = 40;
    // A line of the run before: no way into a run keeps it.
    MessageLog::getInstance().AddMessage("a line of the last run");
    padChord_ = c.padChord;
    keys(c.menuKeys);
    onSlots(c.slotKeys);
    if (c.warning) {
      auto& warning = *title().getUI()->Root().saveDataWarning;
      ASSERT_TRUE(until([&] { return warning.IsVisible(); }));
      keys("- - - - - - - - - - ok");  // no
      onSlots("ok");
      ASSERT_TRUE(until([&] { return warning.IsVisible() && !warning.IsClosed(); }));
      keys("- - - - - - - - - - left left ok");  // yes
    }
    ASSERT_TRUE(until([&] { return factory_->dungeonScenes == 1; }));
    EXPECT_EQ(saves_->GetCurrentSlot(), c.currentSlot);
    EXPECT_EQ(DungeonRelay::getInstance().flags, c.relayBits);
    EXPECT_EQ(state_->setting.musicVolume, c.optionsReset ? GameSetting{}.musicVolume : 40);
    EXPECT_TRUE(MessageLog::getInstance().GetLines().empty());
    saves_->Shutdown();
    if (c.relayBits == 0) {
      // A fresh game was written to the slot.
      EXPECT_TRUE(fs::exists(pathOf(c.currentSlot)));
      EXPECT_EQ(state_->data.currentDungeon, 1);
    }
  }
}

// The first floor's HUD cuts the main character's skin at once: the slot
// window asks for it in the background, and it stays loaded past the title.
TEST_F(TitleSceneTest, TheSlotWindowLoadsTheFloorHudsSkinAheadAndItOutlivesTheTitle) {
  orrin::test::FakeTextureSource source;
  source.fileCounts[FileGroup::MenuDungeon] = 64;
  CTextureContainer textures;
  // The scene holds a handle into the container: it goes first, on every way out.
  auto endFirst = [this, &textures] {
    endCase();
    GameServices::getInstance().textures = nullptr;
    textures.finalize();
  };
  struct OnExit {
    decltype(endFirst)& run;
    ~OnExit() { run(); }
  } onExit{endFirst};
  textures.setSource(&source);
  ASSERT_TRUE(textures.initialize());
  ASSERT_TRUE(textures.addGroup(TextureGroup::MenuDungeon, FileGroup::MenuDungeon, false, 0));
  GameServices::getInstance().textures = &textures;
  TextureEntry* skin =
      textures.findEntry(TextureGroup::MenuDungeon, Orrin::UI::PlayerStatusFrame::DefaultSkinTexture(), 0);
  ASSERT_NE(skin, nullptr);

  ASSERT_NO_FATAL_FAILURE(toMenu());
  EXPECT_EQ(skin->referenceCount.load(), 0) << "not before the slots";
  keys("ok");
  ASSERT_TRUE(until([&] { return title().getSlotStep() == 1 && slots().IsVisible(); }));
  EXPECT_EQ(skin->referenceCount.load(), 1);
  EXPECT_EQ(skin->loadFlags.load(), 0x20) << "the HUD's priority, loaded in the background";
  // The loader runs at the lowest priority: on a loaded machine it may take
  // far more frames than the menu needs, so this waits on the clock.
  ASSERT_TRUE(orrin::test::waitFor(
      [&] {
        frame();
        return skin->texture.load() != nullptr;
      },
      std::chrono::seconds(60)))
      << "the loader thread loads it";

  endCase();
  EXPECT_EQ(skin->referenceCount.load(), 0);
  EXPECT_NE(skin->texture.load(), nullptr);
}

TEST_F(TitleSceneTest, CopyAndDeleteAskOnceOrTwiceAndRefreshTheEntries) {
  struct Case {
    const char* name;
    std::vector<uint64_t> saves;
    const char* slotKeys;
    bool second;  // the overwrite question follows
    std::vector<bool> after;  // files of slots 1 and 2
  };
  const Case cases[] = {
      {"copy onto an empty slot", {10, 0}, "f1", false, {true, true}},
      {"copy onto a used slot", {10, 20}, "left left f1", true, {true, true}},
      {"delete a used slot", {10, 20}, "left left f2", true, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCase();
    for (int i = 0; i < 2; ++i) {
      if (c.saves[static_cast<size_t>(i)] != 0) {
        ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1 + i, c.saves[static_cast<size_t>(i)]));
      }
    }
    ASSERT_NO_FATAL_FAILURE(toMenu());
    keys("ok");  // Continue
    onSlots(c.slotKeys);
    onQuestion(3, "left left ok");  // yes
    if (c.second) onQuestion(4, "left left ok");
    ASSERT_TRUE(until([&] { return slots().IsVisible() && !confirm().IsVisible(); }));
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(fs::exists(pathOf(CSaveManager::Slot1 + i)), c.after[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(slots().GetSlotInfo(i)->IsVisible(), c.after[static_cast<size_t>(i)]) << i;
    }
  }
}

// The reset that follows the load keeps the loaded costume: the variant of
// the save is the one put on, not the reset's default.
TEST_F(TitleSceneTest, TheLoadedCostumeIsPutOnAfterTheReset) {
  ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1, 10, 2));
  ASSERT_NO_FATAL_FAILURE(toMenu());
  const std::vector<std::pair<int32_t, int32_t>> wanted = {{GameData::kMainCharacter, 2}};
  EXPECT_EQ(variantsSet_, wanted);
}

// Deleting the only save takes Continue out of the cursor's way, both for
// the cursor standing on it and for moves.
TEST_F(TitleSceneTest, AfterDeletingTheOnlySaveTheCursorSkipsContinue) {
  ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1, 10));
  ASSERT_NO_FATAL_FAILURE(toMenu());
  ASSERT_EQ(title().getCursorEntry(), CTitleScene::ContinueEntry);
  keys("ok");
  onSlots("f2");
  onQuestion(3, "left left ok");
  onQuestion(4, "left left ok");
  ASSERT_TRUE(until([&] { return slots().IsVisible() && !confirm().IsVisible(); }));
  ASSERT_FALSE(fs::exists(pathOf(CSaveManager::Slot1)));
  keys("- cancel -");
  ASSERT_TRUE(until([&] { return title().getState() == CTitleScene::Menu; }));
  EXPECT_FALSE(title().saveExists());
  EXPECT_EQ(title().getCursorEntry(), CTitleScene::NewGameEntry);
  std::vector<int32_t> seen;
  for (const std::string move : {"down", "down", "up"}) {
    keys(move + " " + move + " -");
    seen.push_back(title().getCursorEntry());
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{CTitleScene::ExitEntry, CTitleScene::NewGameEntry, CTitleScene::ExitEntry}));
}

TEST_F(TitleSceneTest, AFailedCopyLosesNeitherSlot) {
  ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot1, 10));
  ASSERT_NO_FATAL_FAILURE(writeSlot(CSaveManager::Slot2, 20));
  const std::string first = readBytes(pathOf(CSaveManager::Slot1));
  const std::string second = readBytes(pathOf(CSaveManager::Slot2));
  CSaveManager::SetWriteFaultHook([](int32_t, CSaveManager::WriteStep step) {
    return step == CSaveManager::WriteStep::WriteNew ? 28 /* ENOSPC */ : 0;
  });
  ASSERT_NO_FATAL_FAILURE(toMenu());
  keys("ok");
  onSlots("left left f1");
  onQuestion(3, "left left ok");
  onQuestion(4, "left left ok");
  ASSERT_TRUE(until([&] { return slots().IsVisible() && !confirm().IsVisible(); }));
  CSaveManager::SetWriteFaultHook(nullptr);
  EXPECT_EQ(readBytes(pathOf(CSaveManager::Slot1)), first);
  EXPECT_EQ(readBytes(pathOf(CSaveManager::Slot2)), second);
}

TEST(TitlePlaceName, TheDungeonOrItsNamedFloorsAndEmptyOutsideTheTable) {
  RouteDescSet routes;
  ASSERT_TRUE(loadTestRoutes(routes));
  struct Case {
    uint16_t dungeon;
    int16_t floor;
    const char* name;
  };
  const Case cases[] = {{0, 0, "Home"}, {1, 0, "Forest"}, {1, 2, "Deep Forest"}, {1, 4, "Deep Forest"},
                        {1, 5, "Forest"}, {2, 0, ""},       {65535, -1, ""}};
  for (const Case& c : cases) {
    SlotSummary summary;
    summary.currentDungeon = c.dungeon;
    summary.floor = c.floor;
    EXPECT_EQ(CTitleScene::PlaceName(routes, summary), c.name) << c.dungeon << "/" << c.floor;
  }
}

}  // namespace
