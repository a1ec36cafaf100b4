// The minimap accent menu inside the menu controller: open while the minimap
// key is held, closed with the key bindings re-applied on release; OK, Cancel
// and Function 1 cycling the status layout, the minimap mode and the game
// speed; the partner's mode from the direction keys and the right stick; the
// overlay's highlighted entries and mode cross; the changed settings in the
// next save's config.sav.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/minimapaccentmenu.h"
#include "game/resource/bmpfont.h"
#include "game/files/binaryio.h"
#include "game/save/keyconfig.h"
#include "game/save/savemanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/ui/uitextures.h"
#include "support/const_texts.h"
#include "support/frame_step.h"
#include "support/menu_visit_frame.h"
#include "support/recording_sprite_draw.h"
#include "support/save_fixture.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::InputSystem::StickValue;
using namespace Orrin::UI;

// Used both as the game key and as the code it is bound to, so a set of held keys can name it
// directly.
constexpr int kAccentKey = GameKey::DUNGEON_MINIMAP_HIGHLIGHT;

// A minimap that notes its switches and rebuilds.
class AccentMiniMap final : public IMiniMap {
 public:
  void Refresh(bool) override {}
  void Rebuild() override { ++rebuilds; }
  void SetVisible(bool on) override { visible = on; }
  bool IsVisible() const override { return visible; }
  void SetAccent(bool on) override { accent = on; }
  bool GetAccent() const override { return accent; }

  bool visible = false;
  bool accent = false;
  // Set back to 0 for each case of the cycle test, which expects 4 after four Cancel presses and 0
  // for the other keys.
  int rebuilds = 0;
};

// One text draw: where its first glyph went and the colour it was begun with.
struct AccentText {
  float x, y;
  float colour[4];
};
class AccentGlyphs final : public Orrin::FontLib::IGlyphDrawer {
 public:
  // The colour is copied here because the record is made later, when the first glyph arrives, and
  // draw is not told the text's colour by name.
  void begin(const float color[4]) override {
    std::copy(color, color + 4, colour_);
    first_ = true;
  }
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect& at, const float*) override {
    // Later glyphs of the same text are dropped, so a text of several letters still gives one
    // record, at the place of its first glyph. A text that draws no glyph leaves no record.
    if (!first_) return;
    first_ = false;
    texts.push_back({at.x, at.y, {colour_[0], colour_[1], colour_[2], colour_[3]}});
  }
  void end() override {}
  // The colour's red of the text drawn at (x, y); -1 when none was.
  float RedAt(float x, float y) const {
    // Compares positions exactly, which works because the tests ask for whole-number coordinates.
    // The first match wins, so after a second Draw without clearing texts the older colour would
    // be returned.
    for (const AccentText& t : texts) {
      if (t.x == x && t.y == y) return t.colour[0];
    }
    return -1.0f;
  }
  std::vector<AccentText> texts;

 private:
  float colour_[4] = {};
  bool first_ = false;
};

// Runs the real menu controller with scripted keys, a stick the test sets by hand, and services
// that record sounds and applied settings. The starting values from SetUp are the base from which
// the tests count their steps.
class MiniMapAccentTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    UIServices::getInstance().sounds = &sounds_;
    keys_.keys().bindKey(kAccentKey, 0, kAccentKey);
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().gameData = &game_;
    // Notes which kind of setting was applied, in call order. The tests expect a 2 when the menu
    // closes and a 3 for every step of the game speed.
    GameServices::getInstance().applyGameSetting = [this](int32_t kind) {
      applied_.push_back(kind);
      return true;
    };
    // The cycle cases start from these values: layout 1 goes to 0, mode 0 to 1, speed 1.0 to 1.5.
    // Changing one here means changing the expected sequences too.
    setting().standardStatusLayout = 1;
    setting().miniMapMode = 0;
    setting().gameSpeed = 1.0f;
    auto* minimap = new AccentMiniMap;
    // The map takes ownership below, so this plain pointer is kept for reading the flags and is
    // good for as long as the map holds the minimap.
    minimap_ = minimap;
    map_.SetMiniMap(std::unique_ptr<IMiniMap>(minimap));
    // The list holds the address of the fixture's own actor, so tests set and read the mode on
    // partner_ directly, and clear the list to play without a partner.
    map_.GetFriends().push_back(&partner_);
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    controller_->SetContext(&player_);
    // Accent() looks the menu up in the controller, so this has to come after CreateMenus. The
    // callback reads stick_ when it is called, so a test moves the stick by assigning that member.
    Accent().SetStickSource([this] { return stick_; });
    view_.Initialize(nullptr);
    MessageLog::getInstance().SetView(&view_);
  }
  void TearDown() override {
    // The log is a singleton that outlives the fixture, and view_ does not, so the pointer must be
    // taken back before the members are destroyed.
    MessageLog::getInstance().SetView(nullptr);
    controller_.reset();
    UITest::TearDown();
  }

  GameSetting& setting() { return services_.setting; }
  CMiniMapAccentMenu& Accent() {
    // The cast is unchecked and relies on the menu registered under MinimapAccent being of this
    // class.
    return *static_cast<CMiniMapAccentMenu*>(controller_->GetMenu(eMenuType::MinimapAccent));
  }
  // Opens the menu as the turn loop does when the key goes down.
  void OpenHeld() {
    // The key goes down before the menu opens, because the menu stays open only while it is held.
    keys_.frame({kAccentKey});
    controller_->Open(eMenuType::MinimapAccent, 0);
  }
  // One frame with the minimap key and these keys held; true when everything has closed.
  bool Frame(std::set<int> held, bool minimapKey = true) {
    // Passing false for minimapKey is how a test lets go of the key, which starts the closing.
    if (minimapKey) held.insert(kAccentKey);
    return MenuVisitFrame(keys_, *controller_, std::move(held));
  }
  // A press of the key: a frame with it down, then one with it up.
  void Press(int key) {
    Frame({key});
    // The frame with the key up makes the next Press a new press, so that a cycle moves on by one
    // step per call.
    Frame({});
  }

  ServicesRecord services_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  CDungeonMap map_;
  AccentMiniMap* minimap_ = nullptr;
  CActor player_;
  CActor partner_;
  MessageLogView view_;
  StickValue stick_{};
  std::vector<int32_t> applied_;
  // Declared last so that it is destroyed first, before the map, the stick and the other members
  // its callbacks read.
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(MiniMapAccentTest, HoldingTheKeyChangesNothingAndTheReleaseClosesAndReappliesTheBindings) {
  // Starting hidden lets the test see both changes: the menu shows the minimap, and closing hides
  // it again.
  minimap_->visible = false;
  // Not the 0 an untouched partner has, so a menu that reset the mode on opening would be noticed.
  partner_.partnerTactics_ = 1;
  const GameSetting before = setting();
  OpenHeld();
  for (int i = 0; i < 20; ++i) ASSERT_FALSE(Frame({})) << "held: the menu stays, frame " << i;
  EXPECT_TRUE(minimap_->accent);
  EXPECT_TRUE(minimap_->visible) << "shown for the menu even when it was hidden";
  EXPECT_EQ(setting().standardStatusLayout, before.standardStatusLayout);
  EXPECT_EQ(setting().miniMapMode, before.miniMapMode);
  EXPECT_EQ(setting().gameSpeed, before.gameSpeed);
  EXPECT_EQ(partner_.partnerTactics_, 1);
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_TRUE(applied_.empty());

  // Closing may take several frames. The loop stops at the first frame that reports everything
  // closed and gives up after 30 more, and the assertion below then fails.
  bool closed = Frame({}, false);
  for (int i = 0; i < 30 && !closed; ++i) closed = Frame({}, false);
  ASSERT_TRUE(closed);
  EXPECT_EQ(applied_, std::vector<int32_t>{2}) << "the key bindings, once";
  EXPECT_FALSE(minimap_->accent);
  EXPECT_FALSE(minimap_->visible) << "the minimap as it was before the visit";
  EXPECT_FALSE(controller_->IsOpen());
}

TEST_F(MiniMapAccentTest, EachSettingKeyCyclesItsValueBackToTheStart) {
  struct Case {
    const char* what;
    int key;
    // Returned as float so that the layout, the mode and the speed fit one table. The values used
    // are exact in a float, so they can be compared for equality.
    std::function<float()> value;
    std::vector<float> after;  // the value after each press
    std::vector<int32_t> applied;
  };
  const Case cases[] = {
      {"OK flips the status layout", MenuOk, [this] { return float(setting().standardStatusLayout); }, {0, 1}, {}},
      {"Cancel steps the minimap mode", MenuCancel, [this] { return float(setting().miniMapMode); }, {1, 2, 3, 0}, {}},
      {"Function 1 steps the game speed", MenuFunction1, [this] { return setting().gameSpeed; }, {1.5f, 2.0f, 1.0f},
       {3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds_.played.clear();
    // Needed for every case, because closing the menu at the end of the previous one has added the
    // key bindings' 2 to this list.
    applied_.clear();
    minimap_->rebuilds = 0;
    OpenHeld();
    for (float expected : c.after) {
      Press(c.key);
      EXPECT_EQ(c.value(), expected);
    }
    // Checked while the menu is still open, since the release further down would add a 2 to the
    // list.
    EXPECT_EQ(applied_, c.applied);
    EXPECT_EQ(sounds_.played, std::vector<int32_t>(c.after.size(), SoundDecide));
    EXPECT_EQ(minimap_->rebuilds, c.key == MenuCancel ? 4 : 0);
    // Cancel is one of the keys tried, so this also shows that it steps the minimap mode here and
    // does not close the menu.
    EXPECT_TRUE(controller_->IsOpen());
    // Lets go of the key until the menu has closed, so that the next case opens it afresh.
    for (int i = 0; i < 30 && !Frame({}, false); ++i) {
    }
  }
}

// The view is asked right after each press with no refresh in between, so the menu itself has to
// pass the change on: 1 to 0 leaves the standard layout, 0 to 1 returns to it.
TEST_F(MiniMapAccentTest, OkMovesTheMessageLogBetweenItsLayouts) {
  view_.ApplySettings(false);
  OpenHeld();
  Press(MenuOk);
  EXPECT_EQ(setting().standardStatusLayout, 0);
  EXPECT_FALSE(view_.IsStandardLayout()) << "easy";
  Press(MenuOk);
  EXPECT_EQ(setting().standardStatusLayout, 1);
  EXPECT_TRUE(view_.IsStandardLayout());
}

// The modes run 0 up, 1 left, 2 down, 3 right, and a positive stick y is up. A push of 0.5 counts
// and 0.49 does not. On a diagonal the vertical part decides, so (-0.8, 0.8) gives 0 and not 1.
TEST_F(MiniMapAccentTest, TheDirectionsSetTheFirstPartnersModeVerticalFirst) {
  struct Case {
    const char* what;
    std::set<int> keys;
    StickValue stick;
    // Start differs from mode wherever a change is expected, so a direction that did nothing would
    // fail. The last two rows have them equal and expect silence.
    int16_t start, mode;
  };
  const Case cases[] = {
      {"up key", {MenuCursorUp}, {}, 3, 0},
      {"left key", {MenuCursorLeft}, {}, 0, 1},
      {"down key", {MenuCursorDown}, {}, 0, 2},
      {"right key", {MenuCursorRight}, {}, 0, 3},
      {"stick up", {}, {0.0f, 0.5f}, 3, 0},
      {"stick down", {}, {0.0f, -0.5f}, 0, 2},
      {"stick left", {}, {-0.5f, 0.0f}, 0, 1},
      {"stick right", {}, {0.5f, 0.0f}, 0, 3},
      {"stick up-left", {}, {-0.8f, 0.8f}, 3, 0},
      {"stick down-right", {}, {0.8f, -0.8f}, 0, 2},
      {"stick barely pushed", {}, {0.49f, -0.49f}, 1, 1},
      {"the mode it has", {MenuCursorLeft}, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    partner_.partnerTactics_ = c.start;
    sounds_.played.clear();
    OpenHeld();
    stick_ = c.stick;
    Frame(c.keys);
    // Centred again so that the closing frames below run without a direction.
    stick_ = {};
    EXPECT_EQ(partner_.partnerTactics_, c.mode);
    EXPECT_EQ(sounds_.played.size(), c.start == c.mode ? 0u : 1u) << "a sound only for a change";
    for (int i = 0; i < 30 && !Frame({}, false); ++i) {
    }
  }
}

TEST_F(MiniMapAccentTest, WithoutAPartnerTheDirectionsDoNothing) {
  map_.GetFriends().clear();
  OpenHeld();
  stick_ = {0.0f, 1.0f};
  Frame({MenuCursorDown});
  Frame({MenuCursorLeft});
  EXPECT_TRUE(sounds_.played.empty());
  // The actor still exists outside the list, and keeps the mode 0 it began with.
  EXPECT_EQ(partner_.partnerTactics_, 0);
  EXPECT_TRUE(controller_->IsOpen());
}

TEST_F(MiniMapAccentTest, SpeedEntryFollowsTheSpeedAndStopsAtTheLast) {
  // The speeds lie 0.5 apart, so counting steps from 1.0 would put 3.0 at entry 4 and 0.5 at -1.
  // They are held to the last entry, 2, and the first, 0.
  const std::pair<float, int32_t> cases[] = {{1.0f, 0}, {1.5f, 1}, {2.0f, 2}, {3.0f, 2}, {0.5f, 0}};
  for (const auto& [speed, entry] : cases) EXPECT_EQ(CMiniMapAccentMenu::SpeedEntry(speed), entry) << speed;
}

// The overlay on a recording drawer, the texts in the UI test font.
class MiniMapAccentDrawTest : public MiniMapAccentTest {
 protected:
  void SetUp() override {
    MiniMapAccentTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(uiFont_.load());
    // Slot 1 is the one font given a drawer and loaded glyphs, so the overlay's texts are recorded
    // only if they are drawn with that slot.
    fonts_[1].setGlyphDrawer(&glyphs_);
    ASSERT_NO_FATAL_FAILURE(uiFont_.loadInto(fonts_[1]));
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"game_setting_window_53", "L"},
        {"game_setting_window_54", "C"},
        {"game_setting_window_55", "R"},
        {"game_setting_window_MiniMap_Disable", "O"},
        {"game_setting_window_56", "E"},
        {"game_setting_window_57", "S"},
        {"game_setting_window_60", "A"},
        {"game_setting_window_61", "B"},
        {"game_setting_window_62", "D"},
    }));
    GameServices::getInstance().sprites = &sprites_;
    GameServices::getInstance().fonts = fonts_;
  }

  // Must stay ahead of fonts_, whose second element is built from this font's container.
  UITestFont uiFont_;
  AccentGlyphs glyphs_;
  Orrin::FontLib::CBmpFont fonts_[3] = {Orrin::FontLib::CBmpFont(nullptr),
                                        Orrin::FontLib::CBmpFont(uiFont_.container()),
                                        Orrin::FontLib::CBmpFont(nullptr)};
  RecordingSpriteDraw sprites_;
  ScopedConstTexts texts_;
};

TEST_F(MiniMapAccentDrawTest, TheCurrentEntriesAreWhiteAndModeThreeHighlightsTheDisabledEntry) {
  // The three settings pick different columns: mode 3 the fourth entry at x 1055, layout 0 the
  // first at 790, speed 1.5 the second at 894.
  setting().miniMapMode = 3;
  setting().standardStatusLayout = 0;
  setting().gameSpeed = 1.5f;
  OpenHeld();
  controller_->Draw();
  ASSERT_FALSE(sprites_.fills.empty());
  EXPECT_FLOAT_EQ(sprites_.fills.front().color.a, 0.8f) << "the screen dimmed first";
  struct Entry {
    float x, y;
    bool white;
  };
  const Entry entries[] = {
      {790, 680, false}, {870, 680, false}, {972, 680, false}, {1055, 680, true},  // minimap mode
      {790, 650, true},  {960, 650, false},                                         // status layout
      {790, 620, false}, {894, 620, true},  {1000, 620, false},                     // game speed
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y);
    // A label that was not drawn at its place gives -1, which fails for white and grey alike.
    EXPECT_FLOAT_EQ(glyphs_.RedAt(e.x, e.y), e.white ? 1.0f : 0.5f);
  }
}

TEST_F(MiniMapAccentDrawTest, TheModeCrossShowsThePartnersModeWhiteAndAllGreyWithoutAPartner) {
  game_.SelectCharacter(HudCharacter::Talvo);
  const HudPartnerSkin* skin = PartnerStatusFrame::FindCharacterLayout(HudCharacter::Talvo, {});
  ASSERT_NE(skin, nullptr);
  // Both arrays are indexed by mode and form the cross: 0 at the top (274, 576), 1 left, 2 at the
  // bottom (274, 676), 3 right.
  const float xs[] = {274, 170, 274, 367};
  const float ys[] = {576, 624, 676, 624};
  auto modeColours = [&] {
    // A mode whose picture was not drawn stays at -1. A call counts only when both its place and
    // its source corner fit, so the wrong picture in the right place is not accepted.
    std::vector<float> reds(4, -1.0f);
    for (const RecordingSpriteDraw::Call& call : sprites_.calls) {
      for (int m = 0; m < 4; ++m) {
        if (call.destination.left == xs[m] && call.destination.top == ys[m] &&
            call.source.left == skin->modeRects[m]->left && call.source.top == skin->modeRects[m]->top) {
          reds[m] = call.color.r;
        }
      }
    }
    return reds;
  };
  partner_.partnerTactics_ = 2;
  OpenHeld();
  controller_->Draw();
  EXPECT_EQ(modeColours(), (std::vector<float>{0.5f, 0.5f, 1.0f, 0.5f}));
  EXPECT_NE(std::find(store_.requests.begin(), store_.requests.end(),
                      "13," + std::to_string(skin->texture) + "," + std::to_string(kAtlasLoadFlags)),
            store_.requests.end());

  map_.GetFriends().clear();
  // Without this, colours from the first Draw could stand in for pictures the second one failed to
  // draw.
  sprites_.calls.clear();
  controller_->Draw();
  EXPECT_EQ(modeColours(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
}

// The settings the menu changed are in the config.sav the next save writes.
class MiniMapAccentSaveTest : public MiniMapAccentTest {
 protected:
  // Declared before xdg_, which reads its path while being constructed. The variable names the
  // base directory for user data, so the save stays out of the real one.
  TempDir temp_;
  ScopedEnv xdg_{"XDG_DATA_HOME", temp_.path().c_str()};
};

TEST_F(MiniMapAccentSaveTest, TheNextSaveWritesTheChangedSettings) {
  SaveState state;
  // The menu has to change the same settings object the save manager writes, so the service is
  // pointed at it before opening. The fixture's setting() is not the one under test here.
  GameServices::getInstance().setting = &state.setting;
  state.setting.standardStatusLayout = 1;
  state.setting.gameSpeed = 1.0f;
  OpenHeld();
  Press(MenuOk);
  Press(MenuFunction1);
  Press(MenuCancel);
  // Taken after the press instead of written as a number, because this test does not set the mode
  // it starts from.
  const uint8_t mode = state.setting.miniMapMode;

  auto manager = state.makeManager();
  ASSERT_TRUE(manager->SerializeSlot(CSaveManager::Slot1, false, false));
  BinaryReader payload;
  // Decodes the image the manager holds in memory, then reads the settings from a blob nested in
  // that payload. They go into a new object, so the values compared have been through the written
  // bytes.
  ASSERT_TRUE(SaveImage::Decode(manager->GetWriteImage(CSaveManager::ConfigFile).Bytes(), "config.sav", payload));
  BinaryReader blob;
  payload.ReadBlob(blob);
  GameSetting saved;
  saved.Read(blob);
  EXPECT_EQ(saved.standardStatusLayout, 0) << "easy";
  EXPECT_EQ(saved.gameSpeed, 1.5f);
  EXPECT_EQ(saved.miniMapMode, mode);
}

}  // namespace
}  // namespace orrin::test
