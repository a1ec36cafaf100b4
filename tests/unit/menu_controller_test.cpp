// The dungeon's menu controller: switching, the history and the way back,
// closing everything, a visit without a menu, the dialog and the select list
// over the menus, the select list's key-help line, self-closing menus drawn
// through their fade, requests, the minimap hidden for a visit, and the HUD
// hidden while the extra route, restore computer or result menu is open.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menudraw.h"
#include "game/menu/placeholdermenu.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiroot.h"
#include "support/const_texts.h"
#include "support/frame_step.h"
#include "support/glyph_drawers.h"
#include "support/menu_visit_frame.h"
#include "support/recording_sprite_draw.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;

// A menu whose answer the test sets; it notes its updates, draws and requests.
class ScriptedMenu final : public Menu {
 public:
  explicit ScriptedMenu(eMenuType type) : type_(type) {}
  eMenuType GetMenuType() const override { return type_; }
  int32_t GetParameter() const override { return parameter; }
  void Draw() override { ++draws; }
  int32_t Update(float) override {
    ++updates;
    const int32_t code = answer;
    answer = MenuCode::Stay;
    return code;
  }
  bool HasRequest() const override {
    ++asked;
    return request;
  }
  void ClearRequest() override { request = false; }

  int32_t answer = MenuCode::Stay;
  int32_t parameter = 0;
  int updates = 0;
  int draws = 0;
  bool request = false;
  mutable int asked = 0;

 private:
  eMenuType type_;
};

// A minimap that only keeps its visibility.
class SwitchMiniMap final : public IMiniMap {
 public:
  void Refresh(bool) override {}
  void SetVisible(bool visible) override { visible_ = visible; }
  bool IsVisible() const override { return visible_; }

 private:
  bool visible_ = true;
};

class MenuControllerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    host.setOutcome = [this](uint32_t flags) { outcomes_ |= flags; };
    host.hud = [this] { return &hud_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    for (eMenuType type : {eMenuType::Cross, eMenuType::Inventory, eMenuType::PartnerMenu, eMenuType::Storage}) {
      auto menu = std::make_unique<ScriptedMenu>(type);
      menus_[static_cast<size_t>(MenuIndex(type))] = menu.get();
      controller_->ReplaceMenu(std::move(menu));
    }
    auto* minimap = new SwitchMiniMap;
    minimap_ = minimap;
    map_.SetMiniMap(std::unique_ptr<IMiniMap>(minimap));
  }
  void TearDown() override {
    controller_.reset();
    GameServices::getInstance().keys = nullptr;
    UITest::TearDown();
  }
  ScriptedMenu& M(eMenuType type) { return *menus_[static_cast<size_t>(MenuIndex(type))]; }
  // One frame of the visit with these keys held; true when everything has closed (the visit then ends).
  bool Frame(std::set<int> held = {}) { return MenuVisitFrame(keys_, *controller_, std::move(held)); }
  // Frames until everything has closed; the count, or -1.
  int FramesUntilClosed(int limit = 120) {
    for (int i = 1; i <= limit; ++i) {
      if (Frame()) return i;
    }
    return -1;
  }
  std::vector<const Menu*> History() const {
    return std::vector<const Menu*>(controller_->GetHistory().begin(), controller_->GetHistory().end());
  }

  ScriptedMenuKeys keys_;
  CDungeonMap map_;
  SwitchMiniMap* minimap_ = nullptr;
  uint32_t outcomes_ = 0;
  HUDController hud_;
  std::unique_ptr<DungeonMenuController> controller_;
  std::array<ScriptedMenu*, kMenuCount> menus_{};
};

TEST_F(MenuControllerTest, SwitchesAndComesBackAlongTheHistory) {
  controller_->Open(eMenuType::Cross, 0);
  EXPECT_TRUE(controller_->IsOpen());
  EXPECT_EQ(History(), std::vector<const Menu*>{nullptr});
  M(eMenuType::Cross).answer = MenuIndex(eMenuType::Inventory);
  M(eMenuType::Cross).parameter = 1;
  Frame();
  EXPECT_EQ(controller_->GetCurrent(), &M(eMenuType::Inventory));
  EXPECT_EQ(controller_->GetPrevious(), &M(eMenuType::Cross));
  EXPECT_EQ(M(eMenuType::Cross).GetState(), MenuState::Closing);
  M(eMenuType::Inventory).answer = MenuCode::Back;
  Frame();
  EXPECT_EQ(controller_->GetCurrent(), &M(eMenuType::Cross));
  EXPECT_EQ(History(), std::vector<const Menu*>{nullptr}) << "cross, inventory, back";
  EXPECT_EQ(controller_->GetBackTarget(), nullptr);

  // Cross, inventory, cross, inventory: the earlier cross is not stacked twice.
  M(eMenuType::Cross).answer = MenuIndex(eMenuType::Inventory);
  Frame();
  M(eMenuType::Inventory).answer = MenuIndex(eMenuType::Cross);
  Frame();
  M(eMenuType::Cross).answer = MenuIndex(eMenuType::Inventory);
  Frame();
  EXPECT_EQ(History(), (std::vector<const Menu*>{nullptr, &M(eMenuType::Cross)}));
  EXPECT_EQ(controller_->GetBackTarget(), &M(eMenuType::Cross));
}

TEST_F(MenuControllerTest, CloseCodesEndTheVisitOnceTheFadesHaveRun) {
  struct Case {
    const char* what;
    int32_t code;
  };
  const Case cases[] = {{"close", MenuCode::CloseAll},   {"hand back", MenuCode::HandBack},
                        {"any other code", 99},          {"back with no history", MenuCode::Back},
                        {"a negative code", -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller_->Open(eMenuType::Storage, 0);
    Frame();
    M(eMenuType::Storage).answer = c.code;
    const int draws = M(eMenuType::Storage).draws;
    EXPECT_FALSE(Frame()) << "the menu is still fading out";
    EXPECT_EQ(controller_->GetCurrent(), nullptr);
    EXPECT_TRUE(controller_->GetHistory().empty());
    const int frames = FramesUntilClosed();
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_GT(M(eMenuType::Storage).draws, draws + 4) << "drawn through its fade";
    EXPECT_FALSE(controller_->IsOpen());
  }
}

TEST_F(MenuControllerTest, AVisitWithoutAMenuEndsAtTheNextUpdate) {
  minimap_->SetVisible(true);
  controller_->Open(-1, 0);
  EXPECT_TRUE(controller_->IsOpen());
  EXPECT_FALSE(minimap_->IsVisible()) << "hidden for the visit";
  EXPECT_TRUE(Frame());
  EXPECT_FALSE(controller_->IsOpen());
  EXPECT_TRUE(minimap_->IsVisible()) << "back as it was";

  minimap_->SetVisible(false);
  controller_->Open(eMenuType::Cross, 0);
  controller_->Open(eMenuType::Inventory, 0);  // a second opening in the same visit
  M(eMenuType::Inventory).answer = MenuCode::CloseAll;
  EXPECT_GT(FramesUntilClosed(), 0);
  EXPECT_FALSE(minimap_->IsVisible()) << "a hidden minimap stays hidden";

  minimap_->SetVisible(true);
  controller_->Open(eMenuType::Cross, 0);
  controller_->Open(eMenuType::Inventory, 0);
  M(eMenuType::Inventory).answer = MenuCode::CloseAll;
  EXPECT_GT(FramesUntilClosed(), 0);
  EXPECT_TRUE(minimap_->IsVisible()) << "the first opening's note is kept";
}

// The result summary's own HUD rule is in menu_resultsummary_test.cpp.
TEST_F(MenuControllerTest, TheMenusThatCoverTheHudHideItWhileOpen) {
  struct Case {
    eMenuType type;
    bool hides;
  };
  const Case cases[] = {{eMenuType::ExtraRoute, true},
                        {eMenuType::RestoreComputer, true},
                        {eMenuType::RouteSelect, false},
                        {eMenuType::Storage, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(MenuIndex(c.type));
    controller_->Open(c.type, 0);
    EXPECT_EQ(hud_.IsHidden(), c.hides) << "while open";
    if (c.type == eMenuType::Storage) M(c.type).answer = MenuCode::CloseAll;
    if (c.type == eMenuType::RestoreComputer) {
      // The terminal stays until it is left: keys let go, then cancel.
      Frame();
      Frame({MenuCancel});
    }
    EXPECT_GT(FramesUntilClosed(), 0);
    EXPECT_FALSE(hud_.IsHidden()) << "shown again once closed";
  }
  // Switching from one of them to another menu shows the HUD as it goes.
  controller_->Open(eMenuType::ExtraRoute, 0);
  controller_->Switch(MenuIndex(eMenuType::Cross), 0);
  EXPECT_FALSE(hud_.IsHidden());
  M(eMenuType::Cross).answer = MenuCode::CloseAll;
  EXPECT_GT(FramesUntilClosed(), 0);
  // Replaced while open, it is closed first and the HUD comes back; the
  // replaced menu is handed back and can be put in place again.
  controller_->Open(eMenuType::RestoreComputer, 0);
  ASSERT_TRUE(hud_.IsHidden());
  Menu* const first = controller_->GetMenu(eMenuType::RestoreComputer);
  std::unique_ptr<Menu> old = controller_->ReplaceMenu(std::make_unique<ScriptedMenu>(eMenuType::RestoreComputer));
  EXPECT_EQ(old.get(), first);
  EXPECT_FALSE(hud_.IsHidden());
  EXPECT_GT(FramesUntilClosed(), 0);
  std::unique_ptr<Menu> stand_in = controller_->ReplaceMenu(std::move(old));
  ASSERT_NE(stand_in, nullptr);
  EXPECT_EQ(controller_->GetMenu(eMenuType::RestoreComputer), first);
}

TEST_F(MenuControllerTest, AMenuNumberOutsideTheMenusClosesEverything) {
  for (int32_t number : {25, 99, -1, -100}) {
    SCOPED_TRACE(number);
    controller_->Open(eMenuType::Cross, 0);
    controller_->Switch(number, 0);
    EXPECT_EQ(controller_->GetCurrent(), nullptr);
    EXPECT_TRUE(controller_->GetHistory().empty());
    EXPECT_GT(FramesUntilClosed(), 0);
  }
}

TEST_F(MenuControllerTest, ADialogOverAMenuFreezesItUntilClosed) {
  controller_->Open(eMenuType::Cross, 0);
  Frame();
  controller_->ShowDialog("Sure?", DialogWindow::YesNo, true, false, false, true);
  const int updates = M(eMenuType::Cross).updates;
  const int draws = M(eMenuType::Cross).draws;
  Frame();
  Frame();
  Frame({MenuOk});
  EXPECT_EQ(controller_->GetDialogResult(), DialogWindow::Second) << "the cursor starts on No";
  Frame();
  EXPECT_EQ(controller_->GetDialogResult(), DialogWindow::Second) << "the result stays until hidden";
  EXPECT_EQ(M(eMenuType::Cross).updates, updates) << "frozen";
  EXPECT_EQ(M(eMenuType::Cross).draws, draws + 4) << "but drawn";
  controller_->CloseDialog();
  EXPECT_TRUE(controller_->IsOpen()) << "a menu is current: the visit goes on";
  Frame();
  EXPECT_EQ(M(eMenuType::Cross).updates, updates + 1);

  // A dialog alone opens a visit and closing it ends the visit.
  M(eMenuType::Cross).answer = MenuCode::CloseAll;
  EXPECT_GT(FramesUntilClosed(), 0);
  controller_->ShowDialog("Alone?", DialogWindow::Ok, false, false, false, false);
  EXPECT_TRUE(controller_->IsOpen());
  EXPECT_FALSE(Frame());
  controller_->CloseDialog();
  EXPECT_FALSE(controller_->IsOpen());
}

// A menu or the dialog opening under a menu key still held (the arrow the
// player walked with) is not moved by it: 40 frames held, past the repeat
// delay, change nothing; once let go, the key acts again. A key pressed
// after the opening acts at once.
TEST_F(MenuControllerTest, AKeyHeldAsAMenuOrTheDialogOpensActsOnlyOnceLetGo) {
  const auto hold = [this](int key, int frames) {
    bool acted = false;
    for (int i = 0; i < frames; ++i) {
      Frame({key});
      acted = acted || MenuKeyRepeat(key) || MenuKeyPressed(key) || MenuKeyHeld(key);
    }
    return acted;
  };
  Frame({MenuCursorDown});
  controller_->Open(eMenuType::Cross, 0);
  EXPECT_FALSE(hold(MenuCursorDown, 40)) << "the menu reads the held key as up";
  Frame();
  EXPECT_TRUE(hold(MenuCursorDown, 1)) << "pressed again after it was let go";
  M(eMenuType::Cross).answer = MenuCode::CloseAll;
  EXPECT_GT(FramesUntilClosed(), 0);

  Frame({MenuCursorUp});
  controller_->ShowDialog("Sure?", DialogWindow::YesNo, true, false, false, true);
  for (int i = 0; i < 40; ++i) Frame({MenuCursorUp});
  EXPECT_EQ(controller_->GetDialog().GetRoot()->GetCursorIndex(), 1) << "still on No";
  Frame({MenuCursorUp, MenuCursorDown});
  Frame({MenuCursorUp, MenuCursorDown});
  EXPECT_EQ(controller_->GetDialog().GetRoot()->GetCursorIndex(), 0) << "a key pressed afterwards acts";
  Frame();
  Frame({MenuOk});
  EXPECT_EQ(controller_->GetDialogResult(), DialogWindow::First);
  controller_->CloseDialog();
}

TEST_F(MenuControllerTest, TheSelectListTakesTheKeysAndAnswersTheCursor) {
  struct Case {
    std::vector<std::string> strings;
    const char* keys;
    int count;
    uint8_t result;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, "- down down - ok", 3, 1},
      {{"a", "", "b", "c", "d", "e"}, "- up up - ok", 4, 3},  // empty left out, four at most; up wraps
      {{"a", "b"}, "- down down - cancel", 2, DungeonMenuController::kNoChoice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    controller_->ShowNameInput(c.strings);
    EXPECT_TRUE(controller_->IsChoiceActive());
    EXPECT_TRUE(controller_->IsOpen());
    EXPECT_EQ(controller_->GetChoiceList().GetCount(), c.count);
    // Lowered: its first row stands below the HUD's status frames (which end at y 187).
    EXPECT_GT(controller_->GetChoiceList().FirstRowY(), 187.0f);
    for (const std::set<int>& held : ScriptedMenuKeys::parse(c.keys)) Frame(held);
    EXPECT_GT(FramesUntilClosed(), 0);
    EXPECT_FALSE(controller_->IsChoiceActive());
    EXPECT_EQ(controller_->GetChoiceResult(), c.result);
  }
  controller_->ShowNameInput({});
  EXPECT_FALSE(controller_->IsChoiceActive());
  EXPECT_FALSE(controller_->IsOpen()) << "nothing to show: no visit";
  EXPECT_EQ(controller_->GetChoiceResult(), DungeonMenuController::kNoChoice);
}

TEST_F(MenuControllerTest, ClosingTheDialogOrTheSelectListEndsAVisitWithNothingElseShown) {
  struct Case {
    const char* name;
    bool menu;    // a menu is current under it
    bool dialog;  // the dialog is shown over the select list
    bool ended;   // the visit ends as the select list closes
  };
  const Case cases[] = {{"the list alone", false, false, true},
                        {"over a menu", true, false, false},
                        {"under a dialog", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    minimap_->SetVisible(true);
    if (c.menu) controller_->Open(eMenuType::Cross, 0);
    controller_->ShowNameInput({"a", "b"});
    if (c.dialog) controller_->ShowDialog("Sure?", DialogWindow::Ok, false, false, false, false);
    controller_->CloseNameInput();
    EXPECT_EQ(controller_->IsOpen(), !c.ended);
    EXPECT_EQ(minimap_->IsVisible(), c.ended);
    if (c.dialog) {
      controller_->CloseDialog();
      EXPECT_FALSE(controller_->IsOpen()) << "the dialog was the last thing shown";
    }
    if (c.menu) {
      controller_->Switch(MenuCode::CloseAll, 0);
      EXPECT_GT(FramesUntilClosed(), 0);
    }
    EXPECT_FALSE(controller_->IsOpen());
  }

  // A dialog closed while the select list is up leaves the visit open.
  controller_->ShowNameInput({"a", "b"});
  controller_->ShowDialog("Sure?", DialogWindow::Ok, false, false, false, false);
  controller_->CloseDialog();
  EXPECT_TRUE(controller_->IsOpen());

  // Cancelled by key, the list ends the visit in its own update; the
  // dungeon's EndSession after it changes nothing.
  Frame();
  keys_.frame({MenuCancel});
  EXPECT_TRUE(controller_->Update(kFrame));
  EXPECT_FALSE(controller_->IsOpen());
  EXPECT_TRUE(minimap_->IsVisible());
  minimap_->SetVisible(false);
  controller_->EndSession();
  EXPECT_FALSE(minimap_->IsVisible()) << "no visit: the minimap is left alone";
}

// The controller drawing on a recording drawer; font 1 (the help line's) is
// the UI test font, the others are empty.
class MenuControllerDrawTest : public MenuControllerTest {
 protected:
  void SetUp() override {
    MenuControllerTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(uiFont_.load());
    fonts_[1].setGlyphDrawer(&helpGlyphs_);
    ASSERT_NO_FATAL_FAILURE(uiFont_.loadInto(fonts_[1]));
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"HelpBar_helpTop", "Keys"}}));
    GameServices::getInstance().sprites = &sprites_;
    GameServices::getInstance().fonts = fonts_;
  }

  ServicesRecord servicesRecord_;
  UITestFont uiFont_;
  RecordingGlyphDrawer helpGlyphs_;
  Orrin::FontLib::CBmpFont fonts_[3] = {Orrin::FontLib::CBmpFont(nullptr),
                                        Orrin::FontLib::CBmpFont(uiFont_.container()),
                                        Orrin::FontLib::CBmpFont(nullptr)};
  RecordingSpriteDraw sprites_;
  ScopedConstTexts texts_;
};

TEST_F(MenuControllerDrawTest, TheSelectListDrawsItsKeyHelpLineUnderTheChoices) {
  controller_->ShowNameInput({"a", "b"});
  controller_->Draw();
  // The bar first, at the right edge and as wide as its text needs.
  const int width = GetHelpBarWidth("Keys");
  EXPECT_EQ(width, 84);
  ASSERT_GT(sprites_.calls.size(), 3u) << "the bar's three pieces, then the plates";
  const auto& cap = sprites_.calls[0];
  EXPECT_EQ(cap.source.left, 691.0f);
  EXPECT_EQ(cap.source.top, 364.0f);
  EXPECT_EQ(cap.destination.left, static_cast<float>(1280 - width));
  EXPECT_EQ(cap.destination.top, 695.0f);
  EXPECT_EQ(sprites_.calls[2].destination.right, 1280.0f);
  ASSERT_EQ(helpGlyphs_.drawn.size(), 4u) << "the text of the key";
  EXPECT_EQ(helpGlyphs_.drawn[0].destination.x, static_cast<float>(1280 - width + 25));
  for (size_t i = 3; i < sprites_.calls.size(); ++i) EXPECT_LT(sprites_.calls[i].destination.bottom, 695.0f) << i;

  // Gone with the list, and never under the dialog alone.
  Frame();
  Frame({MenuCancel});
  ASSERT_FALSE(controller_->IsChoiceActive());
  sprites_.calls.clear();
  helpGlyphs_.drawn.clear();
  controller_->ShowDialog("question", 0, false, false, false, false);
  controller_->Draw();
  EXPECT_TRUE(sprites_.calls.empty());
  EXPECT_TRUE(helpGlyphs_.drawn.empty());
}

TEST_F(MenuControllerTest, RequestsAreAskedInOrderUntilTheFirst) {
  M(eMenuType::Inventory).request = true;
  M(eMenuType::PartnerMenu).request = true;
  EXPECT_TRUE(controller_->HasAnyRequest());
  EXPECT_EQ(M(eMenuType::Cross).asked, 1);
  EXPECT_EQ(M(eMenuType::Inventory).asked, 1);
  EXPECT_EQ(M(eMenuType::PartnerMenu).asked, 0) << "stops at the first true answer";
  controller_->ClearRequests();
  EXPECT_FALSE(controller_->HasAnyRequest());

  // Placeholders close at once and ask for nothing.
  controller_->Open(eMenuType::FloorSelectMenu, 0);
  EXPECT_GT(FramesUntilClosed(), 0);
  EXPECT_FALSE(controller_->HasAnyRequest());
}

TEST(MenuTypeNames, TwentyFiveNamesAndTheirCount) {
  EXPECT_STREQ(kMenuTypeNames[0], "Cross");
  EXPECT_STREQ(kMenuTypeNames[MenuIndex(eMenuType::Stair)], "Stair");
  EXPECT_STREQ(kMenuTypeNames[kMenuCount - 1], "QuelsworthPasswordMenu");
  EXPECT_EQ(kMenuCount, 25);
}

}  // namespace
}  // namespace orrin::test
