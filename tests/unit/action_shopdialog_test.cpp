// The shop conversation's questions through the dungeon menus' dialog: the
// question shown, the answers the keys give (Yes first, cancel is No), a
// closed question, and a conversation left without menus ending refused.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/floorscreens.h"
#include "game/services/gameservices.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiroot.h"
#include "support/const_texts.h"
#include "support/frame_step.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

class MenuShopDialogTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"dialog_window_g_strYes", "Yes"}, {"dialog_window_g_strNo", "No"}}));
    menus_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    host.hud = [this] { return &hud_; };
    menus_->SetHost(host);
    ASSERT_TRUE(menus_->CreateMenus(nullptr));
    TheFloorScreens().Attach(menus_.get(), nullptr);
  }
  void TearDown() override {
    TheFloorScreens().Attach(nullptr, nullptr);
    menus_.reset();
    GameServices::getInstance().keys = nullptr;
    UITest::TearDown();
  }
  // One frame of the visit with the keys held, as the dungeon runs it.
  void Frame(std::set<int> held = {}) {
    keys_.frame(std::move(held));
    menus_->Update(kFrame);
    menus_->Draw();
  }

  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  CDungeonMap map_;
  HUDController hud_;
  std::unique_ptr<DungeonMenuController> menus_;
};

TEST_F(MenuShopDialogTest, AsksThroughTheMenusDialogAndReadsTheKeys) {
  using Orrin::UI::MenuCancel;
  using Orrin::UI::MenuCursorDown;
  using Orrin::UI::MenuOk;
  struct Case {
    const char* name;
    std::vector<std::set<int>> keys;
    int32_t answer;
  };
  const Case cases[] = {
      {"decided at once: Yes comes first", {{}, {MenuOk}}, IShopDialog::kYes},
      {"down to No", {{}, {MenuCursorDown}, {MenuCursorDown}, {}, {MenuOk}}, IShopDialog::kNo},
      {"cancel answers No", {{}, {MenuCancel}}, IShopDialog::kNo},
      {"no key yet", {{}, {}}, IShopDialog::kNoAnswer},
  };
  MenuShopDialog dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.Show("that is 80");
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_TRUE(menus_->IsOpen()) << "the question opens a menu visit";
    EXPECT_EQ(dialog.GetAnswer(), IShopDialog::kNoAnswer);
    for (const std::set<int>& held : c.keys) Frame(held);
    EXPECT_EQ(dialog.GetAnswer(), c.answer);
    dialog.Close();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(menus_->IsOpen()) << "nothing else shown: the visit ends";
  }

  // The visit is over while a question waits: it counts as refused, so the
  // conversation ends instead of asking again and again.
  dialog.Show("that is 80");
  TheFloorScreens().Attach(nullptr, nullptr);
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.GetAnswer(), IShopDialog::kNo);
  dialog.Close();
}

}  // namespace
}  // namespace orrin::test
