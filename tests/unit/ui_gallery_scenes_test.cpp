// The gallery's scene replay: the 188-entry grid's wraps and pages, locked
// scenes and the pictures of unlocked ones, and a replay on a real adventure
// scene: the replay flag while it plays, the list's focus and the floor's
// music afterwards, and the scripts that fail, run endlessly or never start.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/script/scriptbudget.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/scenemenu.h"
#include "game/ui/gallery/scenetables.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"
#include "support/adventure_scene.h"
#include "support/const_texts.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::RecordingSoundPlayer;
using orrin::test::ScopedConstTexts;
using orrin::test::ScriptedMenuKeys;
using A = CAdventureSystem;

// Replays gallery scenes on a real adventure scene and checks what the list, the replay flag, the
// floor's music and the script's coroutine do before, during and after. The screen reaches the
// game through a SceneReplayVisit, whose callbacks record the music calls in played_ and stopped_.
// Each step runs the adventure scene first and the menu tree second, with separate key sets, so a
// key can be aimed at one of them. Scene flags have to be set before the screen opens. The last
// test checks the scene table alone, without the fixture.
constexpr int32_t kReplayCampMusic = 3;

// The adventure scene's fixture (a real scene over its own keys) under the
// gallery, whose screen plays on it.
class GallerySceneReplayTest : public orrin::test::AdventureSceneTest {
 protected:
  void SetUp() override {
    AdventureSceneTest::SetUp();
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    UIServices::getInstance().sounds = &menuSounds_;
    menuKeys_.install();
    GameServices::getInstance().gameData = &game_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"SceneTitle_01", "First"},
                                        {"SceneTitle_137", "Hundred thirty-seven"},
                                        {"SceneTitle_186", "Hundred eighty-six"},
                                        {"SceneTypes_kUnknownTitle_0", "???"}}));
  }
  // The tree goes first, because destroying it during a replay still ends the scene and its
  // coroutine, which the base fixture takes down last. The script budget is shared by the whole
  // process, so it is put back for the tests that follow.
  void TearDown() override {
    tree_.Destroy();
    GameServices::getInstance().gameData = nullptr;
    ScriptBudget::SetPerFrame(ScriptBudget::kDefaultPerFrame);
    UIServices::getInstance() = {};
    AdventureSceneTest::TearDown();
  }

  // The callbacks capture the fixture and read floorMusic_ when they are called, so a test may
  // change the floor's music after the fixture is set up.
  SceneReplayVisit visit() {
    SceneReplayVisit v;
    v.adventure = &scene_;
    v.scripts = &manager_;
    v.floorBgm = [this] { return floorMusic_; };
    v.playBgm = [this](int32_t id) { played_.push_back(id); };
    v.stopBgm = [this](float fade) { stopped_.push_back(fade); };
    return v;
  }
  // The gallery built (the list reads the flags as the screen opens), the
  // scene replay chosen and the screen settled.
  void openScenes() {
    // Only entry 1 gets a screen; the root takes null for the other two. The tree is driven
    // without a menu shell, so the helper shows the root and starts the background slide itself.
    screen_ = new VCSceneSelectMenu([this] { return visit(); });
    root_ = new VendalmoorChroniclesRoot({nullptr, screen_, nullptr});
    tree_.SetRoot(root_);
    root_->Show();
    root_->PlayBackgroundSlide();
    steps(60);
    press(MenuCursorLeft);  // entry 1
    press(MenuOk);
    // 90 frames cover the 2/3 s in which the top menu's panel leaves and the screen's own opening.
    steps(90);
    ASSERT_EQ(screen_->GetState(), VCSceneSelectMenu::Shown);
    // Drops the sounds made on the way here, so tests can compare the whole list of sounds with
    // what their own keys caused.
    menuSounds_.played.clear();
  }
  // One game frame: the visit's adventure scene first, then the menus.
  void step(std::set<int> menuHeld = {}, std::set<int> sceneHeld = {}) {
    // The scene's keys and the menu's keys come from different sources: a key in menuHeld is not
    // seen by the adventure scene, nor one in sceneHeld by the menus.
    frame(std::move(sceneHeld));
    menuKeys_.frame(std::move(menuHeld));
    tree_.Update(kFrame);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // A menu key held for two frames (a cursor key repeats on the second), then let go.
  void press(int key) {
    step({key});
    step({key});
    step();
  }
  // The scene's page shown whole, then advanced.
  void advanceScene() {
    // The limit of 600 frames keeps a page that never finishes revealing from hanging the test.
    for (int i = 0; i < 600 && scene_.GetMessageWindow().IsRevealing(); ++i) step();
    step({}, {A::KeyAdvance});
    step();
  }
  VCSceneList& list() { return *screen_->GetList(); }
  AdvController& controller() { return *list().GetController(); }
  // Sets the position directly, without the list's own stepping, and refreshes the tiles. The tops
  // used in these tests are multiples of 3, so a page starts on a whole row.
  void place(int32_t top, int32_t cursor) {
    list().top = top;
    list().cursor = cursor;
    list().Refresh();
  }
  // The threads the script manager anchors (Lua.CoroutineData).
  int anchoredCoroutines() {
    int n = 0;
    lua_getglobal(L, "Lua");
    if (lua_istable(L, -1)) {
      lua_getfield(L, -1, "CoroutineData");
      if (lua_istable(L, -1)) {
        // A nil key starts the walk. lua_next replaces the key with the next key and value;
        // popping only the value leaves the key for the next round, and at the end lua_next has
        // removed the key itself, so the stack stays balanced.
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
          ++n;
          lua_pop(L, 1);
        }
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return n;
  }
  // An open list does not pick the flag up; it shows from the next opening of the screen.
  void unlock(int32_t scene) { game_.vars.SetFlag(scenes::kFirstSceneFlag + scene, true); }
  bool replaying() const { return game_.vars.GetFlag(eGF::reminiscence); }
  // True only when the replay is over in every respect: flag cleared, controller inactive, focus
  // back on the list and no coroutine held. Tests wait on it for at most 120 frames.
  bool listBack() {
    return !replaying() && !controller().IsActive() && list().HasFlag(UIObject::Focused) &&
           controller().GetCoroutine() == nullptr;
  }

  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  RecordingSoundPlayer menuSounds_;
  ScriptedMenuKeys menuKeys_;
  // Declared before game_, which takes it when constructed.
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  ScopedConstTexts texts_;
  UITree tree_;
  VendalmoorChroniclesRoot* root_ = nullptr;
  VCSceneSelectMenu* screen_ = nullptr;
  int32_t floorMusic_ = kReplayCampMusic;
  std::vector<int32_t> played_;
  std::vector<float> stopped_;
};

TEST_F(GallerySceneReplayTest, TheGridWrapsStopsAndPages) {
  ASSERT_NO_FATAL_FAILURE(openScenes());
  ASSERT_EQ(list().count, 188);
  // The page shows 3 rows, and 188 / 3 gives 62 whole rows.
  EXPECT_FLOAT_EQ(list().GetScrollBar()->GetThumbRatio(), 3.0f / 62.0f);
  struct Case {
    const char* name;
    int32_t top, cursor;
    int key;
    int32_t wantTop, wantCursor;
  };
  // Rows hold 3 entries and pages 9. Down from 8 gives 11, whose row starts at 9, so the top
  // becomes 3 and that row is the lowest. Down from 185 would give 188, past the last entry, and
  // stops at 187. Tab moves top and cursor by 9 together: 171 and 178 become 180 and 187, but a
  // cursor at 180 would land on 189, so neither moves.
  const Case cases[] = {
      {"up from 0 wraps to the last", 0, 0, MenuCursorUp, 180, 187},
      {"left from 0 wraps to the last", 0, 0, MenuCursorLeft, 180, 187},
      {"up from 1 stops at 0", 0, 1, MenuCursorUp, 0, 0},
      {"up from 2 stops at 0", 0, 2, MenuCursorUp, 0, 0},
      {"up above the page moves it a row", 3, 4, MenuCursorUp, 0, 1},
      {"down from 185 goes to the last", 180, 185, MenuCursorDown, 180, 187},
      {"down from the last wraps", 180, 187, MenuCursorDown, 0, 0},
      {"right from the last wraps", 180, 187, MenuCursorRight, 0, 0},
      {"down past the page puts its row at the bottom", 0, 8, MenuCursorDown, 3, 11},
      {"tab right", 0, 5, MenuTabRight, 9, 14},
      {"tab right onto the last entry", 171, 178, MenuTabRight, 180, 187},
      {"tab right from 180 moves nothing", 171, 180, MenuTabRight, 171, 180},
      {"tab right from the last moves nothing", 180, 187, MenuTabRight, 180, 187},
      {"tab left on the first page moves nothing", 0, 8, MenuTabLeft, 0, 8},
      {"tab left", 9, 12, MenuTabLeft, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.top, c.cursor);
    menuSounds_.played.clear();
    press(c.key);
    EXPECT_EQ(list().top, c.wantTop);
    EXPECT_EQ(list().cursor, c.wantCursor);
    EXPECT_EQ(menuSounds_.played, (std::vector<int32_t>{SoundCursor})) << "every move sounds, a refused one too";
    for (int32_t k = 0; k < VCSceneList::kTileCount; ++k) {
      // Hidden tiles have no entry behind them, so their highlight is not checked.
      if (!list().GetTile(k)->IsVisible()) continue;
      EXPECT_EQ(list().GetTile(k)->GetHighlight()->IsVisible(), c.wantTop + k == c.wantCursor) << "tile " << k;
    }
  }
  // The last page: entries 180 to 187, the ninth tile hidden, the bar at its end.
  place(0, 0);
  press(MenuCursorUp);
  for (int32_t k = 0; k < VCSceneList::kTileCount; ++k) EXPECT_EQ(list().GetTile(k)->IsVisible(), k < 8) << k;
  EXPECT_FLOAT_EQ(list().GetScrollBar()->GetScrollPosition(), 1.0f);
}

TEST_F(GallerySceneReplayTest, LockedScenesShowThePlaceholderAndUnlockedOnesTheirPictureAndTitle) {
  // Unlocked before the screen opens, or the list would still show these scenes as locked.
  for (int32_t scene : {0, 136, 157, 176}) unlock(scene);
  ASSERT_NO_FATAL_FAILURE(openScenes());
  struct Case {
    const char* name;
    int32_t top, tile;
    int32_t piece;  // the atlas piece: adv_HXadv<piece + 1>
    const char* title;
  };
  // The entry is top + tile, so 135 and 1 give scene 136. The piece counts from 0 and the picture
  // from 1, which makes picture 155 piece 154.
  const Case cases[] = {
      {"scene 0", 0, 0, 0, "First"},
      {"scene 1 is locked", 0, 1, galleryart::kLockedScenePicture, "???"},
      {"scene 136 shows picture 155 and the title of key 137", 135, 1, 154, "Hundred thirty-seven"},
      {"scene 157 shows picture 137; its title's key is missing", 156, 1, 136, ""},
      {"scene 176 shows picture 186 and its title", 174, 2, 185, "Hundred eighty-six"},
      {"scene 175 is locked", 174, 1, galleryart::kLockedScenePicture, "???"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.top, c.top);
    EXPECT_EQ(list().GetTilePiece(c.tile), c.piece);
    const SpriteFrame& f = list().GetTile(c.tile)->GetPicture()->frames_[0];
    const UvRect want = galleryart::ScenePieceRect(c.piece);
    EXPECT_TRUE(f.left == want.left && f.top == want.top && f.right == want.right && f.bottom == want.bottom);
    EXPECT_STREQ(list().Entries()[static_cast<size_t>(c.top + c.tile)].title, c.title)
        << "a missing title key gives an empty title";
    // 179 is 188 entries less the 9 of a page, so top 135 gives about 0.754. The last page starts
    // at 180, which would be just over 1; the grid test expects exactly 1 there.
    EXPECT_FLOAT_EQ(list().GetScrollBar()->GetScrollPosition(), static_cast<float>(c.top) / 179.0f);
  }
  // OK on a locked scene: refused, nothing starts.
  place(0, 1);
  press(MenuOk);
  EXPECT_EQ(menuSounds_.played, (std::vector<int32_t>{SoundCancel}));
  EXPECT_FALSE(controller().IsActive());
  EXPECT_FALSE(replaying());
  // A refused scene must not stop the floor's music either.
  EXPECT_TRUE(stopped_.empty());
  EXPECT_EQ(scene_.GetState(), A::Idle);
}

TEST_F(GallerySceneReplayTest, AReplaySetsTheReplayFlagWhilePlayingAndGivesTheListItsFocusAndMusicBack) {
  unlock(0);
  // The script shows a page, waits at the yield and sets a global when resumed, so the value of
  // after proves that it ran to its end.
  ASSERT_TRUE(run("function Chapter_00_B() T.msg('at the caves') coroutine.yield() after = 1 end"));
  ASSERT_NO_FATAL_FAILURE(openScenes());
  place(0, 0);
  press(MenuOk);
  EXPECT_TRUE(menuSounds_.played.empty()) << "a replay starts without a sound";
  // The floor's music is asked to stop once, with a fade of 0.5, as the replay starts.
  EXPECT_EQ(stopped_, (std::vector<float>{0.5f}));
  EXPECT_TRUE(scene_.IsRunning());
  EXPECT_TRUE(replaying());
  EXPECT_TRUE(controller().IsActive());
  EXPECT_FALSE(list().HasFlag(UIObject::Focused));
  // Gives the script time to show its page; no scene key is held, so it stays on that page.
  steps(30);
  ASSERT_EQ(scene_.GetState(), A::Message);
  EXPECT_TRUE(replaying());
  EXPECT_TRUE(played_.empty());
  // The menu keys reach nothing while the scene plays.
  press(MenuCursorDown);
  EXPECT_EQ(list().cursor, 0);

  advanceScene();
  EXPECT_EQ(number("after"), 1);
  for (int i = 0; i < 120 && !listBack(); ++i) step();
  EXPECT_TRUE(listBack());
  EXPECT_EQ(scene_.GetState(), A::Idle);
  EXPECT_EQ(played_, (std::vector<int32_t>{kReplayCampMusic})) << "once, as the replay ends";
  // More frames after the end must not ask for the music a second time.
  steps(5);
  EXPECT_EQ(played_.size(), 1u);
  // The cursor survives, and the list takes its keys again.
  press(MenuCursorRight);
  EXPECT_EQ(list().cursor, 1);
}

TEST_F(GallerySceneReplayTest, AScriptThatFailsRunsEndlesslyOrCannotStartEndsTheReplayAsFinished) {
  // Lets the endless scripts below run out of budget within a frame; TearDown restores the
  // default.
  ScriptBudget::SetPerFrame(200'000);
  struct Case {
    const char* name;
    const char* script;  // defines (or not) Chapter_00_B
    bool pageFirst;      // the scene shows a page before the fault
  };
  const Case cases[] = {
      {"no such function", "Chapter_00_B = nil", false},
      {"not a function", "Chapter_00_B = 7", false},
      {"returns without waiting", "function Chapter_00_B() end", false},
      {"raises an error at once", "function Chapter_00_B() error('broken scene') end", false},
      {"runs endlessly at once", "function Chapter_00_B() while true do end end", false},
      {"raises an error after a page",
       "function Chapter_00_B() T.msg('one') coroutine.yield() error('broken later') end", true},
      {"runs endlessly after a page", "function Chapter_00_B() T.msg('one') coroutine.yield() while true do end end",
       true},
  };
  unlock(0);
  ASSERT_NO_FATAL_FAILURE(openScenes());
  // All cases share one open gallery, so each must hand the list back completely or the next one
  // cannot start its replay.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run(c.script));
    played_.clear();
    place(0, 0);
    press(MenuOk);
    // Only these cases are sure to be still replaying after the press; the others may already be
    // over by then.
    if (c.pageFirst) {
      EXPECT_TRUE(replaying());
      steps(30);
      EXPECT_EQ(scene_.GetState(), A::Message);
      advanceScene();
    }
    for (int i = 0; i < 120 && !listBack(); ++i) step();
    EXPECT_TRUE(listBack());
    EXPECT_EQ(scene_.GetState(), A::Idle);
    EXPECT_EQ(played_, (std::vector<int32_t>{kReplayCampMusic}));
  }
}

TEST_F(GallerySceneReplayTest, AScriptThatCannotStartBringsTheListBackAtOnce) {
  struct Case {
    const char* name;
    bool busy;  // another scene (the talk that opened the gallery) holds the adventure scene
  };
  const Case cases[] = {{"no such function", false}, {"the adventure scene is busy", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round builds its gallery anew, as the busy case needs its talk running before the
    // screen opens. On the first round there is no tree yet, and Destroy does nothing.
    tree_.Destroy();
    played_.clear();
    if (c.busy) {
      // Starts a talk that waits at its yield. The steps in openScenes hold no scene key, so it
      // still holds the adventure scene when OK is pressed.
      ASSERT_TRUE(start("T.msg('a talk') coroutine.yield()", "talk"));
      ASSERT_TRUE(run("function Chapter_00_B() T.msg('replayed') coroutine.yield() end"));
    } else {
      ASSERT_TRUE(run("Chapter_00_B = nil"));
    }
    unlock(0);
    ASSERT_NO_FATAL_FAILURE(openScenes());
    place(0, 0);
    // A single frame, not a press: the list has to be back within the very step that tried to
    // start the replay.
    step({MenuOk});
    // The controller's first update asks for the list.
    EXPECT_TRUE(listBack());
    EXPECT_EQ(played_, (std::vector<int32_t>{kReplayCampMusic}));
    if (c.busy) {
      EXPECT_TRUE(scene_.IsRunning()) << "the talk goes on";
      // The refused replay must leave the talk's own coroutine in the scene, not merely keep some
      // scene running.
      EXPECT_EQ(scene_.GetCoroutine(), co_);
    }
  }
}

TEST_F(GallerySceneReplayTest, AFloorWithoutMusicLeavesItStoppedAfterTheReplay) {
  // With -1 as the floor's music the end of the replay must not call playBgm at all; the one stop
  // from the start of the replay remains.
  floorMusic_ = -1;
  unlock(0);
  ASSERT_TRUE(run("function Chapter_00_B() T.msg('quiet') coroutine.yield() end"));
  ASSERT_NO_FATAL_FAILURE(openScenes());
  place(0, 0);
  press(MenuOk);
  steps(30);
  advanceScene();
  for (int i = 0; i < 120 && !listBack(); ++i) step();
  EXPECT_TRUE(listBack());
  EXPECT_EQ(stopped_.size(), 1u);
  EXPECT_TRUE(played_.empty());
}

TEST_F(GallerySceneReplayTest, CancelDuringTheOpeningDoesNothingAndAfterItHandsBackToTheTopMenu) {
  // Builds the gallery by hand, because openScenes waits until the screen is Shown and would skip
  // the Opening state tested here.
  screen_ = new VCSceneSelectMenu([this] { return visit(); });
  root_ = new VendalmoorChroniclesRoot({nullptr, screen_, nullptr});
  tree_.SetRoot(root_);
  root_->Show();
  root_->PlayBackgroundSlide();
  steps(60);
  press(MenuCursorLeft);
  press(MenuOk);
  for (int i = 0; i < 120 && screen_->GetState() != VCSceneSelectMenu::Opening; ++i) step();
  ASSERT_EQ(screen_->GetState(), VCSceneSelectMenu::Opening);
  menuSounds_.played.clear();
  press(MenuCancel);
  EXPECT_EQ(screen_->GetState(), VCSceneSelectMenu::Opening);
  EXPECT_TRUE(menuSounds_.played.empty());
  steps(60);
  ASSERT_EQ(screen_->GetState(), VCSceneSelectMenu::Shown);

  // Backing out: the screen slides away and the top menu comes back; a scene
  // unlocked meanwhile shows on the next opening, the cursor where it was.
  place(3, 4);
  press(MenuCancel);
  EXPECT_EQ(menuSounds_.played, (std::vector<int32_t>{SoundCancel}));
  EXPECT_EQ(screen_->GetState(), VCSceneSelectMenu::Closing);
  steps(60);
  EXPECT_EQ(screen_->GetState(), VCSceneSelectMenu::Closed);
  EXPECT_FALSE(screen_->IsVisible());
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible());
  // Checked before the unlock, so the later true can come only from the second opening.
  EXPECT_FALSE(list().Entries()[4].unlocked);
  unlock(4);
  // The top menu takes no keys while it comes back, so OK has to wait until it is open. Entry 1 is
  // still selected.
  steps(60);
  press(MenuOk);
  steps(90);
  ASSERT_EQ(screen_->GetState(), VCSceneSelectMenu::Shown);
  EXPECT_TRUE(list().Entries()[4].unlocked);
  EXPECT_EQ(list().top, 3);
  EXPECT_EQ(list().cursor, 4);
}

TEST_F(GallerySceneReplayTest, TheTreeGoingDuringAReplayEndsTheSceneAndDestroysItsCoroutine) {
  unlock(0);
  ASSERT_TRUE(run("function Chapter_00_B() T.msg('cut short') coroutine.yield() end"));
  ASSERT_NO_FATAL_FAILURE(openScenes());
  // Other coroutines may be anchored already, so the test compares with this count rather than
  // with zero.
  const int before = anchoredCoroutines();
  place(0, 0);
  press(MenuOk);
  ASSERT_NE(controller().GetCoroutine(), nullptr);
  EXPECT_EQ(anchoredCoroutines(), before + 1);
  // Destroyed in the middle of the replay, with the script still waiting at its yield. TearDown
  // destroys the tree again, which must do no harm.
  tree_.Destroy();
  EXPECT_FALSE(scene_.IsRunning());
  EXPECT_EQ(anchoredCoroutines(), before);
  EXPECT_TRUE(replaying()) << "the flag is left as it was";
}

TEST(GallerySceneTable, NamesTitlesAndPicturesStayInsideTheTable) {
  EXPECT_STREQ(scenes::SceneScript(0), "Chapter_00_B");
  EXPECT_STREQ(scenes::SceneScript(2), "Chapter_01");
  EXPECT_STREQ(scenes::SceneScript(187), "ZEPH_CR_NPC_Brisvane");
  // Just below the table, just past its last entry 187, and far outside: each gives the locked
  // picture and a zero title hash instead of reading beyond the table.
  for (int32_t outside : {-1, 188, 100000}) {
    EXPECT_STREQ(scenes::SceneScript(outside), "") << outside;
    EXPECT_EQ(scenes::SceneTitleKeyHash(outside), 0u) << outside;
    EXPECT_EQ(scenes::ScenePicturePiece(outside), galleryart::kLockedScenePicture) << outside;
  }
  struct Case {
    int32_t scene, picture;
  };
  // Most pairs mark the ends of runs with a constant offset: scenes 136 and 156 both lie 19 below
  // their picture, 157 and 174 both 20 above it, 179 and 187 both 2 above it.
  const Case cases[] = {{0, 1}, {135, 136}, {136, 155}, {156, 175}, {157, 137}, {174, 154},
                        {175, 176}, {176, 186}, {178, 188}, {179, 177}, {187, 185}};
  for (const Case& c : cases) EXPECT_EQ(scenes::ScenePicturePiece(c.scene), c.picture - 1) << "scene " << c.scene;
  // Every picture is a piece of its own: the pictures run through 1..188 once.
  std::set<int32_t> pieces;
  for (int32_t i = 0; i < scenes::kSceneCount; ++i) pieces.insert(scenes::ScenePicturePiece(i));
  // 188 scenes giving 188 different pieces means that no picture is used twice.
  EXPECT_EQ(pieces.size(), 188u);
  EXPECT_EQ(*pieces.rbegin(), 187);
}

}  // namespace
