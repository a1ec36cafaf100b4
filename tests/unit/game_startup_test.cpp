// The whole program with the game's application object, headless on the
// sample content: start-up in order, each start-up failure with its message
// and a clean exit that still writes the preferences, and the frame rules.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphics/renderer.h"
#include "engine/input/virtualkey.h"
#include "engine/scene/scenecontroller.h"
#include "game/app/commonicons.h"
#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/files/textkeyhash.h"
#include "game/app/mainapp.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/files/archivewriter.h"
#include "game/resource/texturecontainer.h"
#include "game/scene/titlepictures.h"
#include "game/script/luacommand.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/ui/uiservices.h"
#include "platform/null/fakeclock.h"
#include "platform/null/headlessapplication.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/build_paths.h"
#include "support/glyph_drawers.h"
#include "support/stderr_capture.h"
#include "support/game_archives.h"
#include "support/run_folder.h"
#include "support/scoped_env.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "vx/platform/backends.h"
#include "vx/platform/messagebox.h"
#include "vx/system/event.h"
#include "vx/text/encoding.h"

namespace {

namespace fs = std::filesystem;
using Orrin::SceneController::IOrrinSceneFactory;
using Orrin::SceneController::QzSceneBase;
using Orrin::SceneController::QzSceneController;

class RecordingMessageBox : public vx::MessageBox {
 public:
  void showError(vx::WStringView caption, vx::WStringView text) override {
    shown.emplace_back(vx::WString(caption) + u"|" + vx::WString(text));
  }
  std::vector<vx::WString> shown;
};

// Scene 1 succeeds or fails its update and draw as told.
struct SceneScript {
  bool updateOk = true;
  bool drawOk = true;
  bool gameScenes = false;  // keep the game's own scene factory instead
};

class ScriptedScene : public QzSceneBase {
 public:
  explicit ScriptedScene(const SceneScript& script) : script_(script) {}
  bool onUpdate(float) override { return script_.updateOk; }
  bool onDraw() override { return script_.drawOk; }

 private:
  const SceneScript& script_;
};

class ScriptedFactory : public IOrrinSceneFactory {
 public:
  explicit ScriptedFactory(const SceneScript& script) : script_(script) {}
  std::shared_ptr<QzSceneBase> createScene(int32_t id) override {
    return id == 1 ? std::make_shared<ScriptedScene>(script_) : nullptr;
  }

 private:
  const SceneScript& script_;
};

// What the test application saw of the game manager.
struct Observed {
  bool initialized = false;
  bool sceneController = false;
  bool renderer = false;
  bool textPool = false;
  bool lowSpec = false;
  bool texturesRunning = false;
  int32_t language = -1;
  // The seeds start-up drew, and what the scripts' randfix gave.
  uint32_t floorSeed = 0;
  uint32_t fixedRandomCounter = 0;
  uint32_t gameRandomDraw = 0;
  double randfix = 0.0;
  uint32_t counterAfterRandfix = 0;
  bool uiRenderer = false;
  // The UI's store hands out the game container's entries.
  bool uiTextures = false;
  const FixedRandom* randfixGenerator = nullptr;
  std::vector<float> frameTimes;
  float resizedScaleX = 0.0f;
  float resizedScaleY = 0.0f;
  bool destroyedAtExit = false;
  std::vector<int32_t> topScenes;  // after each frame's update
  bool keys = false;
  // The key-help line "HelpBar_helpAdventure" as the second font draws it,
  // and which fonts have the start-up table's characters U+E000 and U+E101.
  std::vector<orrin::test::DrawnGlyph> helpGlyphs;
  std::vector<CGameManager::ExtendedCharacter> keyIcons;
  std::vector<bool> extendedGlyphs;
  // The animation sets and scripts start-up loaded, and the loading effect.
  size_t animSets = 0;
  size_t animScripts = 0;
  bool loadingEffectPlaying = false;
  // The title's pictures: how many, how many start-up holds, and their
  // reference counts after the last frame.
  size_t titlePictures = 0;
  size_t titlePicturesHeld = 0;
  std::vector<int32_t> titlePictureReferences;
};

// The game's application object, watched: its first update places scene 1
// from the scripted factory, and each frame stands for 40 ms of work.
class WatchedApp : public CMainApp {
 public:
  WatchedApp(Observed& seen, const SceneScript& script, vx::null::FakeClock& clock)
      : seen_(seen), script_(script), clock_(clock) {}
  ~WatchedApp() override { seen_.destroyedAtExit = CGameManager::FindInstance() == nullptr; }

  bool initialize() override {
    const bool ok = CMainApp::initialize();
    if (CGameManager* game = CGameManager::FindInstance()) {
      seen_.initialized = game->isInitialized();
      seen_.sceneController = game->getSceneController() != nullptr;
      seen_.renderer = game->getRenderer() != nullptr;
      seen_.textPool = game->getTextPool() != nullptr;
      seen_.lowSpec = game->isLowSpec();
      seen_.texturesRunning = CTextureContainer::getInstance().isRunning();
      seen_.keys = game->getVirtualKeys() != nullptr && game->getVirtualKeys()->getActionCount() == GameKey::Count;
      orrin::test::RecordingGlyphDrawer drawer;
      game->getFont(1).setGlyphDrawer(&drawer);
      const float white[4] = {1, 1, 1, 1};
      game->getFont(1).drawText(GetConstText(HashFnv1String("HelpBar_helpAdventure")), 0, 0, white, -1, 0, 0);
      game->getFont(1).setGlyphDrawer(nullptr);
      seen_.helpGlyphs = drawer.drawn;
      seen_.keyIcons = game->getKeyIcons();
      for (int font = 0; font < CGameManager::FontCount; ++font) {
        for (uint32_t code : {0xE000u, 0xE101u}) seen_.extendedGlyphs.push_back(game->getFont(font).findExact(code));
      }
      const CAnimContainer& anims = CAnimContainer::getInstance();
      seen_.animSets = anims.GetSetCount();
      seen_.animScripts = anims.GetScriptCount();
      seen_.loadingEffectPlaying = anims.IsPlaying(static_cast<unsigned>(eAnim::WakeUpNowLoading));
      const std::vector<TextureEntry*> pictures = TitlePictureEntries(CTextureContainer::getInstance());
      seen_.titlePictures = pictures.size();
      for (const TextureEntry* entry : pictures) seen_.titlePicturesHeld += entry->referenceCount > 0;
    }
    seen_.language = getLanguage();
    if (ok) {
      CGameManager* game = CGameManager::GetInstance();
      seen_.floorSeed = game->getGameData().floorSeed;
      seen_.fixedRandomCounter = game->getGameData().fixedRandomCounter;
      seen_.gameRandomDraw = GameRandom::Instance().nextUInt32();
      ScriptManager scripts;
      EXPECT_TRUE(scripts.Initialize());
      seen_.randfix = LuaEvalString(scripts.GetState(), "return Lua.randfix()").value.d;
      seen_.counterAfterRandfix = game->getGameData().fixedRandomCounter;
      seen_.randfixGenerator = &LuaCommand::GetFixedRandom();
      seen_.uiRenderer = Orrin::UI::UIServices::getInstance().renderer == game->getRenderer();
      if (Orrin::UI::IUITextureStore* store = Orrin::UI::UIServices::getInstance().textures) {
        // A picture start-up keeps resident (group 8, entry 0).
        TextureEntry* taken = store->getTexture(8, 0, 0);
        seen_.uiTextures = taken != nullptr && taken == CTextureContainer::getInstance().findEntry(8, 0, 0);
        store->releaseTexture(taken);
      }
      // A resize reaches the game manager and goes on to the other handlers.
      EXPECT_FALSE(onEvent(nullptr, std::make_shared<vx::WindowResize>(1920, 1080)));
      const vx::Matrix& base = CGameManager::GetInstance()->getRenderer()->getThirdTransform();
      seen_.resizedScaleX = base.m[0][0];
      seen_.resizedScaleY = base.m[1][1];
      static_cast<void>(onEvent(nullptr, std::make_shared<vx::WindowResize>(1280, 720)));
    }
    return ok;
  }
  void update() override {
    CGameManager* game = CGameManager::GetInstance();
    if (seen_.frameTimes.empty() && !script_.gameScenes) {
      game->getSceneController()->setSceneFactory(std::make_shared<ScriptedFactory>(script_));
      game->getSceneController()->request(QzSceneController::Change, 1);
    }
    CMainApp::update();
    seen_.frameTimes.push_back(game->getFrameTime());
    seen_.topScenes.push_back(game->getSceneController()->getTopSceneId());
    seen_.titlePictureReferences.clear();
    for (const TextureEntry* entry : TitlePictureEntries(CTextureContainer::getInstance())) {
      seen_.titlePictureReferences.push_back(entry->referenceCount);
    }
    clock_.advance(40'000'000);
  }

 private:
  Observed& seen_;
  const SceneScript& script_;
  vx::null::FakeClock& clock_;
};

class GameStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_.enter(dir_.path());
    for (const char* name : {"appconf.json", "metadata.json"}) {
      fs::copy_file(fs::path(ORRIN_RUN_DIR) / name, name);
    }
    fs::create_directory_symlink(fs::path(ORRIN_RUN_DIR) / "data", "data");
    vx::setMessageBox(&messageBox_);
  }
  void TearDown() override {
    vx::setMessageBox(nullptr);
    vx::backends() = vx::Backends{};
    run_.restore();
  }

  std::string prefsPath() const { return dir_.path() + "/data/My Games/Orrin/userprefs.json"; }

  // A synchronous load once the game has gone: the texture container outlives
  // the manager and calls its frame hook after every such load.
  static void loadOnceAfterTheGame() {
    // An empty slot: nothing decodes, and the hook runs all the same.
    CTextureContainer::getInstance().loadTogether({nullptr});
    // The crafting tables outlive it too: a floor script's recipe unlock
    // asks them for the workshop, and must not bring up a new manager.
    CraftingTables::Instance().SetRecipeFlag(0);
    EXPECT_EQ(CGameManager::FindInstance(), nullptr);
  }

  // Runs the program for `frames` frames; the standard output it wrote.
  std::string runGame(std::vector<vx::WString> args = {u"orrin"}, int64_t frames = 4) {
    vx::backends() = vx::Backends{};
    vx::backends().clock = &clock_;
    vx::backends().createFramework = [this] { return std::make_unique<WatchedApp>(seen_, script_, clock_); };
    vx::backends().createApplication = [frames] { return std::make_unique<vx::null::HeadlessApplication>(frames); };
    vx::backends().createGraphicsDevice = [this] {
      auto device = std::make_unique<vx::null::NullGraphicsDevice>();
      device->setFailTexture(failTexture_);
      return device;
    };
    testing::internal::CaptureStdout();
    exitStatus_ = vx::runProcess(static_cast<int>(args.size()), args.data());
    return testing::internal::GetCapturedStdout();
  }

  orrin::test::TempDir dir_;
  orrin::test::RunFolder run_;
  RecordingMessageBox messageBox_;
  vx::null::FakeClock clock_;
  Observed seen_;
  SceneScript script_;
  std::optional<uint32_t> failTexture_;
  int exitStatus_ = 0;
};

TEST_F(GameStartupTest, StartsOnTheSampleContentRunsFramesAndWritesThePreferences) {
  orrin::test::ScopedEnv language("VX_STORE_LANGUAGE", "german");
  const std::string out = runGame({u"orrin", u"force_v_mode=0"});
  EXPECT_EQ(out, "");
  EXPECT_TRUE(seen_.initialized && seen_.sceneController && seen_.renderer && seen_.textPool);
  EXPECT_TRUE(seen_.lowSpec);  // forced
  EXPECT_EQ(seen_.language, CMainApp::English);
  EXPECT_TRUE(messageBox_.shown.empty());
  EXPECT_FLOAT_EQ(seen_.resizedScaleX, 1.5f);
  EXPECT_FLOAT_EQ(seen_.resizedScaleY, 1.5f);
  EXPECT_TRUE(seen_.destroyedAtExit);
  EXPECT_TRUE(fs::exists(prefsPath()));
  // Every effect of the animation archive, its three scripts, and the loading effect on.
  EXPECT_EQ(seen_.animSets, static_cast<size_t>(kAnimCount));
  EXPECT_EQ(seen_.animScripts, 5u);
  EXPECT_TRUE(seen_.loadingEffectPlaying);
  EXPECT_EQ(CAnimContainer::getInstance().GetSetCount(), 0u);  // released at the end
  loadOnceAfterTheGame();
}

// Animation files laid over the sample ones in the English folder: a
// library or effect file that does not compile ends start-up with its line.
TEST_F(GameStartupTest, AnimationFilesThatDoNotLoadEndStartUpWithTheirLine) {
  const struct {
    const char* name;
    size_t brokenSubList;
    const char* out;
  } cases[] = {
      {"library", 0, "createScriptManager failed : 27, 0\nCGameManager initialize failed\n"},
      {"effect", 2, "AnimContainer load failed : 27, 2, 1\nCGameManager initialize failed\n"},
  };
  fs::remove("data");
  fs::create_directories("data/us");
  fs::create_directory_symlink(fs::path(ORRIN_RUN_DIR) / "data/default", "data/default");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileListNames names;
    names.subgroups.resize(3);
    names.subgroups[c.brokenSubList].push_back("broken.lua");
    std::ofstream("data/us/animation.spk", std::ios::binary | std::ios::trunc)
        << orrin::test::gameArchive({{"broken.lua", "function setup_effect(", false}}, names);
    seen_ = {};
    EXPECT_EQ(runGame(), c.out);
    EXPECT_FALSE(seen_.initialized);
    EXPECT_TRUE(seen_.destroyedAtExit);
  }
}

TEST_F(GameStartupTest, KeyHelpTextShowsItsKeySymbolsAndTheFontsHaveTheStartUpTablesCharacters) {
  EXPECT_EQ(runGame(), "");
  // Next, Log and Skip (game keys 17, 21, 22) show the pictures of their keys,
  // in the line's order.
  ASSERT_EQ(seen_.keyIcons.size(), static_cast<size_t>(GameKey::Count));
  std::vector<int32_t> expected;
  for (int32_t key : {GameKey::ADV_NEXT, GameKey::ADV_BACK_LOG, GameKey::ADV_SKIP}) {
    expected.push_back(seen_.keyIcons[static_cast<size_t>(key)].sprite);
    EXPECT_NE(expected.back(), CommonIconUnknownKey);
  }
  std::vector<int32_t> shown;
  for (const orrin::test::DrawnGlyph& glyph : seen_.helpGlyphs) {
    for (int32_t sprite : expected) {
      const Orrin::UI::UvRect& rect = CommonIconRects[static_cast<size_t>(sprite)];
      if (glyph.source[0] == rect.left && glyph.source[1] == rect.top && glyph.source[2] == rect.right) {
        shown.push_back(sprite);
        break;
      }
    }
  }
  EXPECT_EQ(shown, expected);
  // U+E000 (the pad's Up) goes to every font, U+E101 (Escape) to the second only.
  EXPECT_EQ(seen_.extendedGlyphs, (std::vector<bool>{true, false, true, true, true, false}));
}

TEST_F(GameStartupTest, AnActorChunkThatDoesNotCompileStopsTheStartWithStatus2) {
  // The actor archive with the stub everywhere but a broken chunk 17, and the
  // library archive with a chunk that raises.
  struct Case {
    const char* archive;
    size_t count;
    size_t broken;
    const char* chunk;
    const char* logged;
  } cases[] = {
      {"actor.spk", 164, 17, "Status = {", "e17.lua"},
      {"actor.spk", 40, 0, "Status = nil", "actor.spk[40]"},
      {"Library.spk", 1, 0, "error('no library')", "e0.lua:1: no library"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    std::vector<ArchiveMember> members;
    FileListNames list;
    for (size_t i = 0; i < c.count; ++i) {
      members.push_back({"e" + std::to_string(i) + ".lua", i == c.broken ? c.chunk : "Status = nil", false});
      list.topLevel.push_back(members.back().name);
    }
    fs::remove_all("1_01");
    fs::create_directories("1_01/data/default");
    std::ofstream(std::string("1_01/data/default/") + c.archive, std::ios::binary)
        << orrin::test::gameArchive(members, list);
    seen_ = {};
    orrin::test::StderrCapture log;
    EXPECT_EQ(runGame(), "initializeGameData failed\nCGameManager initialize failed\n");
    EXPECT_EQ(exitStatus_, 2);
    const std::string logged = log.text();
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    EXPECT_FALSE(seen_.initialized);
    EXPECT_TRUE(seen_.destroyedAtExit);
  }
  fs::remove_all("1_01");
}

TEST_F(GameStartupTest, AStartUpDataFileMissingOrNotCompilingStopsTheStartNamingTheFile) {
  struct Case {
    const char* name;
    const char* archive;
    std::vector<std::string> entries;
    const char* logged;
  };
  const Case cases[] = {
      {"encyclopedia entry 5 does not compile", "Dictionary.spk", {"", "", "", "", "", "x = {", "", ""},
       "e5.lua:1:"},
      {"encyclopedia without entry 7", "Dictionary.spk", {"", "", "", "", "", "", ""}, "Dictionary.spk[7] is missing"},
      {"no extended font characters", "extend_font_character.spk", {}, "extend_font_character.spk[0] is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A patch folder laid over the sample data replaces the archive.
    std::vector<ArchiveMember> members;
    FileListNames list;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      members.push_back({"e" + std::to_string(i) + ".lua", c.entries[i], false});
      list.topLevel.push_back(members.back().name);
    }
    fs::remove_all("1_01");
    fs::create_directories("1_01/data/default");
    std::ofstream(std::string("1_01/data/default/") + c.archive, std::ios::binary)
        << orrin::test::gameArchive(members, list);
    seen_ = {};
    orrin::test::StderrCapture log;
    EXPECT_EQ(runGame(), "initializeGameData failed\nCGameManager initialize failed\n");
    const std::string logged = log.text();
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    EXPECT_FALSE(seen_.initialized);
    EXPECT_TRUE(seen_.destroyedAtExit);
  }
  fs::remove_all("1_01");
}

// The common UI sheet (entry 6 of the menu pictures) missing from the data,
// cut short or not a picture, in a patch archive laid over the sample one:
// start-up stops at the common textures' check, naming the sheet and why.
// The sheets decode while the steps after theirs run; the check comes
// before the first scene, so no frame runs.
TEST_F(GameStartupTest, AMissingOrDamagedCommonSheetStopsTheStartAtTheCommonTexturesNamingIt) {
  const std::string manifestPath = std::string(ORRIN_SOURCE_DIR) + "/content/groups/default/menu_dungeon.cat.json";
  std::ifstream manifestFile(manifestPath);
  const nlohmann::json manifest = nlohmann::json::parse(manifestFile);
  FileListNames sample;
  for (const auto& name : manifest.at("top")) sample.topLevel.push_back(name.get<std::string>());
  constexpr size_t kCommonSheet = 6;
  ASSERT_GT(sample.topLevel.size(), kCommonSheet);
  const std::string sheet = sample.topLevel[kCommonSheet];
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
  };
  const std::vector<uint8_t> texels(64 * 32 * 4, 0x80);
  ASSERT_TRUE(stbi_write_png_to_func(append, &png, 64, 32, 4, texels.data(), 64 * 4));
  FileListNames renamed = sample;
  renamed.topLevel[kCommonSheet] = "gone_" + sheet;
  struct Case {
    const char* name;
    FileListNames list;
    std::vector<ArchiveMember> members;
    const char* logged;
  };
  const Case cases[] = {
      {"missing", renamed, {}, "is not in the data"},
      {"cut short", sample, {{sheet, png.substr(0, png.size() / 2), false}}, "the image does not decode"},
      {"not a picture", sample, {{sheet, "common sheet", false}}, "the image does not decode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("1_01");
    orrin::test::writeTextMakingFolders("1_01/data/default/menu_dungeon.cat",
                                        orrin::test::gameArchive(c.members, c.list));
    seen_ = {};
    orrin::test::StderrCapture log;
    EXPECT_EQ(runGame(), "CGameManager initialize failed\n");
    EXPECT_EQ(exitStatus_, 2);  // a start that fails
    const std::string logged = log.text();
    EXPECT_NE(logged.find("menu_dungeon.cat entry 6"), std::string::npos) << logged;
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    EXPECT_FALSE(seen_.initialized);
    EXPECT_GT(seen_.animScripts, 0u);  // the animation steps ran while the sheets decoded
    EXPECT_TRUE(seen_.frameTimes.empty());
    EXPECT_TRUE(seen_.destroyedAtExit);
    loadOnceAfterTheGame();  // the hook was set before the step that failed
  }
  fs::remove_all("1_01");
}

TEST_F(GameStartupTest, EveryRunBeginsInTheInitialSceneWhichChangesToTheTitleOnceTheStoreHasAnswered) {
  script_.gameScenes = true;
  const std::string out = runGame({u"orrin"}, 7);
  EXPECT_TRUE(seen_.initialized);
  EXPECT_TRUE(seen_.keys);  // bound from the default key configuration
  // The store answers with a later frame's callbacks (which one depends on
  // when its answer lands); then one idle frame, then the change to the
  // title, which lands: the title stays on top.
  const auto change = std::find(seen_.topScenes.begin(), seen_.topScenes.end(), 2);
  ASSERT_NE(change, seen_.topScenes.end());
  EXPECT_GE(change - seen_.topScenes.begin(), 3) << "the change came before the store answered and an idle frame";
  EXPECT_TRUE(std::all_of(seen_.topScenes.begin(), change, [](int32_t scene) { return scene == 1; }));
  EXPECT_TRUE(std::all_of(change, seen_.topScenes.end(), [](int32_t scene) { return scene == 2; }));
  EXPECT_EQ(out, "");
  // The title's pictures were held from start-up, decoding ahead; once the
  // title is made only its own holds remain: one on each of its sheets (the
  // tree's two atlases, listed first, are shared with the other menus).
  ASSERT_GT(seen_.titlePictures, 2u);
  EXPECT_EQ(seen_.titlePicturesHeld, seen_.titlePictures);
  ASSERT_EQ(seen_.titlePictureReferences.size(), seen_.titlePictures);
  const std::vector<int32_t> sheets(seen_.titlePictureReferences.begin() + 2, seen_.titlePictureReferences.end());
  EXPECT_EQ(sheets, std::vector<int32_t>(sheets.size(), 1));
}

TEST_F(GameStartupTest, TheFrameAfterASceneIsCreatedTakesExactlyOneSixtiethThenTheMeasuredTime) {
  runGame({u"orrin"}, 4);
  ASSERT_EQ(seen_.frameTimes.size(), 4u);
  // Frame 1 creates scene 1; frame 2 is fixed; frames 3 and 4 are measured.
  EXPECT_EQ(seen_.frameTimes[1], CGameManager::FixedFrameSeconds);
  EXPECT_FLOAT_EQ(seen_.frameTimes[2], 0.04f);
  EXPECT_FLOAT_EQ(seen_.frameTimes[3], 0.04f);
  EXPECT_FALSE(seen_.lowSpec);  // the null device is an 11-class card
}

TEST_F(GameStartupTest, FailedSceneUpdatesAndDrawsAreReportedEveryFrameAndTheGameGoesOn) {
  struct Case {
    const char* name;
    SceneScript script;
    const char* line;
  };
  const Case cases[] = {
      {"update", {false, true}, "m_pSceneController->onUpdate() failed\n"},
      {"draw", {true, false}, "m_pSceneController->onDraw() failed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script_ = c.script;
    seen_ = {};
    const std::string out = runGame({u"orrin"}, 3);
    EXPECT_EQ(seen_.frameTimes.size(), 3u);
    // The failing scene is created in frame 1 and fails in every frame.
    EXPECT_EQ(out, std::string(c.line) + c.line + c.line);
  }
}

TEST_F(GameStartupTest, EachStartUpFailureSaysWhatFailedStopsThereAndStillWritesThePreferences) {
  struct Case {
    const char* name;
    void (*prepare)();
    const char* out;
    bool gameManagerStarted;
  };
  const Case cases[] = {
      {"no metadata", [] { fs::remove("metadata.json"); }, "AppMetadata initialize failed\n", false},
      {"metadata not JSON", [] { std::ofstream("metadata.json", std::ios::trunc); },
       "AppMetadata initialize failed\n", false},
      {"no data folder", [] { fs::remove("data"); }, "TextPool load failed\nCGameManager initialize failed\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_.path() + "/data");
    fs::copy_file(fs::path(ORRIN_RUN_DIR) / "metadata.json", "metadata.json", fs::copy_options::overwrite_existing);
    if (!fs::exists("data")) fs::create_directory_symlink(fs::path(ORRIN_RUN_DIR) / "data", "data");
    c.prepare();
    seen_ = {};
    EXPECT_EQ(runGame(), c.out);
    EXPECT_TRUE(seen_.frameTimes.empty());
    // Nothing after the failing step ran.
    EXPECT_FALSE(seen_.initialized);
    EXPECT_FALSE(seen_.sceneController);
    EXPECT_FALSE(seen_.renderer);
    EXPECT_TRUE(seen_.destroyedAtExit);
    EXPECT_TRUE(fs::exists(prefsPath()));
  }
}

TEST_F(GameStartupTest, AGameDataFileThatIsMissingOrDoesNotCompileStopsStartUpNamingTheFile) {
  // An extension folder lays an archive over the sample one; its file list
  // may name members that only the sample archive holds.
  const std::vector<std::string> itemFiles = {"weapon.lua", "shield.lua", "amulet.lua", "food.lua",  "drug.lua",
                                              "card.lua",   "tag.lua",    "sukima.lua", "orb.lua",   "other.lua",
                                              "material.lua", "globals.lua", "captions.lua", "blending.lua"};
  std::vector<std::string> allItemFiles = itemFiles;
  allItemFiles.push_back("decomposition.lua");
  struct Case {
    const char* name;
    const char* archive;
    std::vector<ArchiveMember> members;
    std::vector<std::string> list;
    const char* logged;
  };
  const Case cases[] = {
      {"the dismantling rules missing", "item_desc.spk", {}, itemFiles,
       "Data file item_desc.spk[14] could not be opened"},
      {"the recipes not compiling", "item_desc.spk", {{"blending.lua", "BlendingTable = {", false}}, allItemFiles,
       "blending.lua:1:"},
      {"the orbs not compiling", "item_desc.spk", {{"orb.lua", "Desc = {", false}}, allItemFiles,
       "The item database stopped at orb.lua"},
      {"a weapon type missing", "item_desc.spk", {{"weapon.lua", "Desc = {}", false}}, allItemFiles,
       "weapon.lua: Desc[1]: missing"},
      {"the world map not compiling", "vendalmap.spk", {{"worldmap.lua", "ZonePosList = {", false}},
       {"worldmap.lua"}, "worldmap.lua:1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("1_01");
    FileListNames list;
    list.topLevel = c.list;
    orrin::test::writeTextMakingFolders(fs::path("1_01/data/default") / c.archive, orrin::test::gameArchive(c.members, list));
    seen_ = {};
    // The run writes its log to standard error.
    orrin::test::StderrCapture log;
    EXPECT_EQ(runGame(), "initializeGameData failed\nCGameManager initialize failed\n");
    const std::string logged = log.text();
    EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    EXPECT_FALSE(seen_.initialized);
    EXPECT_TRUE(seen_.frameTimes.empty());
    EXPECT_TRUE(seen_.destroyedAtExit);
  }
  fs::remove_all("1_01");
  CraftingTables::Instance().Clear();
}

TEST_F(GameStartupTest, TheGameDataLoadReadsTheCraftingAndWorldMapTables) {
  // The crafting tables load before the world map, as the data dictionaries' order has it.
  std::vector<std::string> loaders;
  for (const CGameManager::GameDataLoader& l : CGameManager::gameDataLoaders()) loaders.emplace_back(l.name);
  const auto crafting = std::find(loaders.begin(), loaders.end(), "crafting tables");
  EXPECT_LT(crafting, std::find(crafting, loaders.end(), "world-map layers"));
  EXPECT_NE(std::find(crafting, loaders.end(), "world-map layers"), loaders.end());
  CraftingTables::Instance().Clear();
  EXPECT_EQ(runGame(), "");
  // Read by the crafting tables' own states, kept for the run.
  EXPECT_EQ(CraftingTables::Instance().Recipes().size(), 11u);
  EXPECT_NE(CraftingTables::Instance().RecipeScripts(), nullptr);
  EXPECT_EQ(CraftingTables::Instance().DecompositionEntries().size(), 7u);
  EXPECT_EQ(WorldMapTables::getInstance().fastTravel.size(), 3u);
  EXPECT_EQ(WorldMapTables::getInstance().zonePositions.size(), 3u);
  CraftingTables::Instance().Clear();
}

TEST_F(GameStartupTest, AFailedGraphicsOrSoundStepSaysSoAndNothingAfterItRuns) {
  struct Case {
    const char* name;
    bool failGraphics;
    bool failSounds;
    const char* out;
    bool renderer;
  };
  const Case cases[] = {
      {"graphics", true, false, "initializeGraphics failed\nCGameManager initialize failed\n", false},
      {"sounds", false, true, "initializeSounds failed\nCGameManager initialize failed\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The renderer's 1 x 1 null texture cannot be made; a sound manager without an output.
    failTexture_.reset();
    if (c.failGraphics) failTexture_ = vx::makeStringIdFromChars(u"Null Texture");
    if (c.failSounds) CSoundManager::setInstance(std::make_unique<CSoundManager>(nullptr));
    seen_ = {};
    EXPECT_EQ(runGame(), c.out);
    EXPECT_TRUE(seen_.frameTimes.empty());
    EXPECT_FALSE(seen_.initialized);
    EXPECT_TRUE(seen_.sceneController);  // made before the failing step
    EXPECT_EQ(seen_.renderer, c.renderer);
    EXPECT_FALSE(seen_.texturesRunning);
    EXPECT_TRUE(seen_.destroyedAtExit);
    EXPECT_TRUE(fs::exists(prefsPath()));
  }
  EXPECT_EQ(Orrin::UI::UIServices::getInstance().renderer, nullptr);
}

TEST_F(GameStartupTest, SeedsAreDrawnInOrderAndTheScriptsRandfixCountsOnTheGameData) {
  const auto before = static_cast<uint32_t>(std::time(nullptr));
  EXPECT_EQ(runGame(), "");
  const auto after = static_cast<uint32_t>(std::time(nullptr));
  // The seed source, seeded with the calendar time, gives in order: the
  // manager's generator, the fixed generator, GameRandom; then the new
  // game's floor seed and fixed-random counter.
  bool matched = false;
  for (uint32_t t = before; t <= after && !matched; ++t) {
    std::mt19937 source(t);
    source.discard(2);
    vx::Random game;
    game.setSeed(source());
    const uint32_t floorSeed = source();
    matched = game.nextUInt32() == seen_.gameRandomDraw && floorSeed == seen_.floorSeed &&
              source() == seen_.fixedRandomCounter;
  }
  EXPECT_TRUE(matched);
  vx::Random fixed;
  fixed.setSeed(seen_.fixedRandomCounter);
  EXPECT_EQ(seen_.randfix, static_cast<double>(fixed.nextUInt32()));
  EXPECT_EQ(seen_.counterAfterRandfix, seen_.fixedRandomCounter + 1);
  EXPECT_TRUE(seen_.uiRenderer);
  EXPECT_TRUE(seen_.uiTextures);
  // Shut down, the scripts no longer reach the game manager's generator, nor
  // the UI its renderer and store.
  EXPECT_NE(&LuaCommand::GetFixedRandom(), seen_.randfixGenerator);
  EXPECT_EQ(Orrin::UI::UIServices::getInstance().renderer, nullptr);
  EXPECT_EQ(Orrin::UI::UIServices::getInstance().textures, nullptr);
}

TEST_F(GameStartupTest, AnUnsupportedCardIsRefusedWithTheMessageBoxAlone) {
  orrin::test::ScopedEnv caps("VX_GL_CAPS", "0,0,4096");
  EXPECT_EQ(runGame(), "");
  ASSERT_EQ(messageBox_.shown.size(), 1u);
  EXPECT_EQ(messageBox_.shown[0], u"Error|It is unsupported hardware.\nOpenGL 3.3 or higher video card is required.");
  EXPECT_TRUE(seen_.frameTimes.empty());
  EXPECT_FALSE(seen_.sceneController);
  EXPECT_TRUE(fs::exists(prefsPath()));
}

TEST_F(GameStartupTest, A10ClassCardStartsInLowSpecMode) {
  orrin::test::ScopedEnv caps("VX_GL_CAPS", "1,0,8192");
  EXPECT_EQ(runGame(), "");
  EXPECT_TRUE(seen_.initialized);
  EXPECT_TRUE(seen_.lowSpec);
}

}  // namespace
