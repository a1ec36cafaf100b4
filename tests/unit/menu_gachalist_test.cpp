// The gacha list menu on the null device: how materials fall into rarity
// groups and columns, which are left out, the window's place, and that
// decide and cancel both close it; through the controller, the list a
// talk handed over.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/gachalistmenu.h"
#include "game/ui/uiroot.h"
#include "support/item_database_chunks.h"
#include "support/menu_services.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

// Materials 0..39 of rarity 3, 40..99 of rarity 5, 100..109 of rarity 1,
// 110 of rarity 0 and 111 of rarity 6; every one named "M<type>" but 112
// (rarity 2), which has no name.
std::vector<std::string> GachaChunks() {
  std::vector<std::string> chunks = EmptyItemDescChunks();
  chunks[10] +=
      "for t = 0, 162 do local r = 2\n"
      "  if t < 40 then r = 3 elseif t < 100 then r = 5 elseif t < 110 then r = 1\n"
      "  elseif t == 110 then r = 0 elseif t == 111 then r = 6 end\n"
      "  Desc[t + 1] = { rarity = r } end\n";
  chunks[12] += "for t = 1, 163 do if t ~= 113 then CaptionDesc[11][t] = { name = 'M' .. (t - 1) } end end\n";
  return chunks;
}

std::vector<int32_t> Range(int32_t first, int32_t count) {
  std::vector<int32_t> types;
  for (int32_t i = 0; i < count; ++i) types.push_back(first + i);
  return types;
}

class GachaListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.load(GachaChunks()));
    services_.install();
  }
  void TearDown() override { services_.remove(); }

  MenuTestServices services_;
  LoadedItemDatabase database_;
};

TEST_F(GachaListTest, RaritiesFallIntoGroupsAndColumnsThatFitTheScreen) {
  struct Case {
    const char* name;
    std::vector<int32_t> materials;
    int32_t columns;
    int32_t rows;
  };
  std::vector<int32_t> fiveAndOne = Range(40, 2);
  fiveAndOne.push_back(100);
  const Case cases[] = {
      {"15 of one rarity: 15 + 2 - 1 rows", Range(0, 15), 1, 16},
      {"25 of one rarity need 26 rows in one column, 14 in two", Range(0, 25), 2, 14},
      {"60 of one rarity take four columns", Range(40, 60), 4, 16},
      {"rarities 5 and 1: two groups with a blank row between", fiveAndOne, 1, 6},
      {"nothing: no row", {}, 1, 0},
  };
  GachaListMenu menu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menu.SetList(c.materials);
    EXPECT_EQ(menu.GetColumns(), c.columns);
    EXPECT_EQ(menu.GetRows(), c.rows);
    // The window is centred on the canvas, the text inside its frame.
    const Orrin::Graphics::Rect& window = menu.GetWindow();
    EXPECT_NEAR((window.left + window.right) / 2.0f, 640.0f, 0.5f);
    EXPECT_NEAR((window.top + window.bottom) / 2.0f, 360.0f, 0.5f);
    EXPECT_FLOAT_EQ(window.right - window.left, 320.0f * static_cast<float>(c.columns) + 80.0f);
    EXPECT_FLOAT_EQ(window.bottom - window.top, 30.0f * static_cast<float>(c.rows) + 60.0f);
    EXPECT_FLOAT_EQ(menu.GetTextX(), window.left + 40.0f);
    EXPECT_FLOAT_EQ(menu.GetTextY(), window.top + 30.0f);
  }
  menu.SetList(fiveAndOne);
  EXPECT_EQ(menu.GetNames(5), (std::vector<std::string>{"M40", "M41"}));
  EXPECT_EQ(menu.GetNames(1), (std::vector<std::string>{"M100"}));
  EXPECT_TRUE(menu.GetNames(3).empty()) << "a new list replaces the last";
}

TEST_F(GachaListTest, UnknownTypesAndRaritiesOutsideOneToFiveAreLeftOut) {
  GachaListMenu menu;
  menu.SetList({-1, 163, 100000, 110, 111, 112, 0, 0});
  EXPECT_EQ(menu.GetNames(2), (std::vector<std::string>{""})) << "a material without a name keeps its place";
  EXPECT_EQ(menu.GetNames(3), (std::vector<std::string>{"M0", "M0"})) << "a type listed twice shows twice";
  int32_t kept = 0;
  for (int32_t rarity = 1; rarity <= GachaListMenu::kRarityCount; ++rarity) kept += menu.GetNames(rarity).size();
  EXPECT_EQ(kept, 3);
  // Drawn, nothing is read past its lists.
  menu.Open(0);
  menu.StepFade(1.0f);
  menu.Draw();
}

TEST_F(GachaListTest, DecideAndCancelBothCloseWithTheCancelSound) {
  for (int key : {MenuOk, MenuCancel}) {
    SCOPED_TRACE(key);
    GachaListMenu menu;
    menu.Open(0);
    services_.keys.frame({});
    EXPECT_EQ(menu.Update(0.0f), MenuCode::Stay);
    for (int other : {MenuCursorDown, MenuTabRight, MenuFunction3}) {
      services_.keys.frame({other});
      EXPECT_EQ(menu.Update(0.0f), MenuCode::Stay) << "only decide and cancel close it";
      services_.keys.frame({});
    }
    const size_t sounds = services_.sounds.played.size();
    services_.keys.frame({key});
    EXPECT_EQ(menu.Update(0.0f), MenuCode::CloseAll);
    ASSERT_EQ(services_.sounds.played.size(), sounds + 1);
    EXPECT_EQ(services_.sounds.played.back(), SoundCancel);
  }
}

TEST_F(GachaListTest, TheMenuShowsTheListTheControllerWasHanded) {
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  auto* menu = dynamic_cast<GachaListMenu*>(controller.GetMenu(eMenuType::GachaListMenu));
  ASSERT_NE(menu, nullptr);
  controller.SetGachaList(Range(0, 25));
  controller.Open(eMenuType::GachaListMenu, 0);
  EXPECT_EQ(controller.GetCurrent(), menu);
  EXPECT_EQ(menu->GetColumns(), 2);
  EXPECT_EQ(menu->GetNames(3).size(), 25u);
  // Opened again with an empty list (a talk whose argument was no table).
  controller.SetGachaList({});
  menu->Open(0);
  EXPECT_EQ(menu->GetRows(), 0);
}

}  // namespace
}  // namespace orrin::test
