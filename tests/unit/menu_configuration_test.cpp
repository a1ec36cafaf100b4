// The configuration menu: its backlog page scrolling the message log's
// history by a row and by a page beside its scroll bar, the head bar's tabs
// laid out and highlighted, and the menu opened on the backlog, kept and
// closed through the dungeon's menu controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/render/richtextlayout.h"
#include "game/dungeon/messagelog.h"
#include "game/menu/backlogmessagewindow.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/ui/configurationroot.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "support/menu_services.h"
#include "support/richtext_fonts.h"
#include "support/ui_fixture.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

// The message log over the fixture fonts, the menus' services and the UI's.
class ConfigurationMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    menu_.install();
    GameServices::getInstance().fonts = fonts_.fonts;
    UIServices::getInstance().textures = &store_;
    ASSERT_TRUE(log().Initialize());
    log().Clear();
  }
  void TearDown() override {
    log().Destroy();
    log().Clear();
    menu_.remove();
    UIServices::getInstance().textures = nullptr;
  }
  static MessageLog& log() { return MessageLog::getInstance(); }
  void AddLines(int count) {
    for (int i = 0; i < count; ++i) log().AddMessage("line " + std::to_string(i), MessageLog::kBacklogOnly);
  }
  // The keys of the script, from every key up.
  void Keys(BacklogMessageWindow& window, const std::string& script) {
    menu_.keys.frame({});
    for (const auto& held : ScriptedMenuKeys::parse(script)) {
      menu_.keys.frame(held);
      window.Poll();
    }
  }

  RichTextFontSet<3> fonts_;
  MenuTestServices menu_;
  CountingTextureStore store_;
};

TEST_F(ConfigurationMenuTest, TheBacklogScrollsByARowAndByAPageWithinItsRows) {
  struct Case {
    const char* name;
    int lines;
    std::string keys;
    int scroll;
  };
  const Case cases[] = {
      {"up a row, twice", 20, "up up - up up", 2},
      {"down again, not below the newest", 20, "up up - down down - down down", 0},
      {"up a page, then as far as the oldest", 20, "left left - left left", 11},
      {"down a page from the oldest", 20, "left left - left left - right right", 2},
      {"a page down from near the newest stops at it", 20, "up up - up up - right right", 0},
      {"nine rows or fewer do not scroll", 9, "up up - left left", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    AddLines(c.lines);
    BacklogMessageWindow window;
    ASSERT_TRUE(window.Open());
    EXPECT_EQ(window.GetTotalRows(), c.lines);
    EXPECT_EQ(window.GetScroll(), 0);
    menu_.sounds.played.clear();
    Keys(window, c.keys);
    EXPECT_EQ(window.GetScroll(), c.scroll);
    // Every move plays the cursor sound, also one that cannot scroll.
    // A key moves on the second frame it is held (its first repeat).
    size_t moves = 0;
    bool held = false;
    for (const auto& keys : ScriptedMenuKeys::parse(c.keys)) {
      moves += !keys.empty() && !held ? 1 : 0;
      held = !keys.empty();
    }
    EXPECT_EQ(menu_.sounds.played, std::vector<int32_t>(moves, SoundCursor));
    // The top row shown is the ninth above the scroll, back from the newest line.
    const RichTextLayout::LinePosition top = log().GetBacklogBox()->FindLine(c.scroll + BacklogMessageWindow::kVisibleRows);
    EXPECT_EQ(window.GetFirstLine(), top.back);
    EXPECT_EQ(window.GetFirstRow(), top.lineInEntry);
  }
}

TEST_F(ConfigurationMenuTest, TheScrollBarsThumbStandsForTheRowsShown) {
  struct Case {
    int total, scroll;
    int top, body;
  };
  const Case cases[] = {
      {0, 0, 170, 444},     // nothing yet: the whole track
      {9, 0, 170, 444},     // all rows shown
      {100, 0, 598, 16},    // the newest nine of 100, at the bottom
      {100, 91, 170, 16},   // the oldest nine, at the top
      {255, 0, 614, 0},     // too short for its middle: the two caps alone
      {255, 246, 170, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " rows, scroll " + std::to_string(c.scroll));
    const BacklogMessageWindow::Thumb thumb = BacklogMessageWindow::ThumbFor(c.total, c.scroll);
    EXPECT_EQ(thumb.top, c.top);
    EXPECT_EQ(thumb.body, c.body);
  }
}

TEST_F(ConfigurationMenuTest, TheHeadBarCentresItsVisibleTabsAndPulsesTheChosenOne) {
  UITree tree;
  auto* root = new ConfigurationRoot();
  tree.SetRoot(root);
  HeadBar& bar = *root->GetHeadBar();
  EXPECT_EQ(bar.GetVisibleTabs().size(), static_cast<size_t>(HeadBar::kTabCount));
  struct Case {
    std::vector<int32_t> tabs;
    float firstX, leftArrow, rightArrow, plateX, plateWidth;
  };
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, 290, 210, 1070, 140, 1000},
      {{0}, 640, 560, 720, 490, 300},
      {{2, 5}, 590, 510, 770, 440, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabs.size());
    for (int32_t tab = 0; tab < HeadBar::kTabCount; ++tab) {
      bar.SetTabVisible(tab, std::find(c.tabs.begin(), c.tabs.end(), tab) != c.tabs.end());
    }
    bar.CollectVisibleTabs();
    EXPECT_EQ(bar.GetVisibleTabs(), c.tabs);
    for (size_t j = 0; j < c.tabs.size(); ++j) {
      EXPECT_FLOAT_EQ(bar.GetIcon(c.tabs[j])->GetLocalX(), c.firstX + HeadBar::kTabPitch * static_cast<float>(j));
      EXPECT_FLOAT_EQ(bar.GetIcon(c.tabs[j])->GetLocalY(), HeadBar::kIconY);
      EXPECT_FLOAT_EQ(bar.GetCaption(c.tabs[j])->GetLocalY(), HeadBar::kCaptionY);
    }
    EXPECT_FLOAT_EQ(bar.GetLeftArrow()->GetLocalX(), c.leftArrow);
    EXPECT_FLOAT_EQ(bar.GetRightArrow()->GetLocalX(), c.rightArrow);
    EXPECT_FLOAT_EQ(bar.GetPlate()->GetLocalX(), c.plateX);
    EXPECT_FLOAT_EQ(bar.GetPlate()->GetWidth(), c.plateWidth);
  }

  // The chosen tab starts swollen and shrinks; choosing another snaps it back.
  bar.HighlightTab(1);
  EXPECT_FLOAT_EQ(bar.GetIcon(5)->GetLocalScaleX(), HeadBar::kPulseScale);
  tree.Update(0.2f);
  EXPECT_LT(bar.GetIcon(5)->GetLocalScaleX(), HeadBar::kPulseScale);
  EXPECT_GT(bar.GetIcon(5)->GetLocalScaleX(), 1.0f);
  bar.HighlightTab(0);
  EXPECT_FLOAT_EQ(bar.GetIcon(5)->GetLocalScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(bar.GetIcon(2)->GetLocalScaleX(), HeadBar::kPulseScale);

  // With no tab there is nothing to frame.
  for (int32_t tab = 0; tab < HeadBar::kTabCount; ++tab) bar.SetTabVisible(tab, false);
  bar.CollectVisibleTabs();
  EXPECT_FALSE(bar.GetPlate()->IsVisible());
  EXPECT_FALSE(bar.GetLeftArrow()->IsVisible());
}

TEST_F(ConfigurationMenuTest, OpensOnTheBacklogAndBackOrFunctionThreeCloses) {
  AddLines(12);
  for (const char* closer : {"cancel", "f3"}) {
    SCOPED_TRACE(closer);
    DungeonMenuController menus;
    ASSERT_TRUE(menus.CreateMenus(nullptr));
    menus.Open(eMenuType::Configuration, ConfigurationMenu::CharacterPage);  // not offered: the first
    auto* menu = dynamic_cast<ConfigurationMenu*>(menus.GetCurrent());
    ASSERT_NE(menu, nullptr);
    const std::vector<int32_t> pages{ConfigurationMenu::BacklogPage, ConfigurationMenu::SettingsPage,
                                     ConfigurationMenu::KeyConfigPage, ConfigurationMenu::GiveUpPage};
    EXPECT_EQ(menu->GetPageList(), pages);
    EXPECT_EQ(menu->GetResult(), ConfigurationMenu::BacklogPage);
    EXPECT_EQ(menu->GetRoot()->GetHeadBar()->GetVisibleTabs(), (std::vector<int32_t>{0, 3, 4, 7}));
    EXPECT_FLOAT_EQ(menu->GetRoot()->GetHeadBar()->GetIcon(0)->GetLocalX(), 490.0f);
    EXPECT_EQ(menu->GetBacklog()->GetTotalRows(), 12);

    // The keys that opened it are let go first; the page scrolls, the tab
    // keys go round the list (the backlog opened anew at the newest rows),
    // and the closer ends the visit.
    const auto step = [&](const std::string& script) {
      for (const auto& held : ScriptedMenuKeys::parse(script)) {
        menu_.keys.frame(held);
        menus.Update(1.0f / 60.0f);
      }
    };
    step("- up up -");
    EXPECT_EQ(menu->GetBacklog()->GetScroll(), 1);
    step("tableft -");
    EXPECT_EQ(menu->GetTabIndex(), 3);
    EXPECT_EQ(menu->GetResult(), ConfigurationMenu::GiveUpPage);
    step("tabright -");
    EXPECT_EQ(menu->GetTabIndex(), 0);
    EXPECT_EQ(menu->GetBacklog()->GetScroll(), 0);
    step("tabright -");
    EXPECT_EQ(menu->GetResult(), ConfigurationMenu::SettingsPage);
    EXPECT_TRUE(menus.IsOpen());
    menu_.sounds.played.clear();
    step(std::string(closer) + " - - - - - - - - -");
    EXPECT_EQ(menu_.sounds.played.front(), SoundCancel);
    EXPECT_FALSE(menu->IsOpen());
  }
}

}  // namespace
}  // namespace orrin::test
