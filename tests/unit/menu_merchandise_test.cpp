// The merchandise menu over a floor's shop on the null device: buying marked
// goods with exactly the money or one coin short, a purchase that runs out of
// room part-way, No keeping everything, selling up to the money limit and a
// refused sale, marks under a held key, the mode and filter switches, keys on
// an empty list and on an item locked in a container, the material tab, the
// contents view setting, and openings with odd parameters or no lists.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/merchandisemenu.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/uiroot.h"
#include "support/log_capture.h"
#include "support/menu_services.h"
#include "support/menu_visit_frame.h"
#include "support/sukima_fixture.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

// The goods of the fixture: Other type 13 (buys at 301, sells at 41) and the
// plain satchel (type 12) of two slots (buys at 400, sells at 190).
constexpr uint32_t kGoodsBuy = 301;
constexpr uint8_t kOtherFilter = 9;
constexpr uint8_t kMaterialFilter = 10;

class MerchandiseMenuTest : public SukimaTest {
 protected:
  void SetUp() override {
    SukimaTest::SetUp();
    services_.install();
    Orrin::UI::UIServices::getInstance().renderer = &renderer_;
    Orrin::UI::UIServices::getInstance().textures = &store_;
    GameServices::getInstance().gameData = &game_;
    GameServices::getInstance().setting = &setting_;
    route_.inventoryCapacity = RouteDesc::kMaxInventory;
    ItemServices::getInstance().currentRoute = [this] { return &route_; };
    useTexts({{"merchandise_menu_kConfirmMessage_0", "Buy for {0}?"},
              {"merchandise_menu_kConfirmMessage_2", "short"},
              {"merchandise_menu_kConfirmMessage_3", "no room"},
              {"dialog_window_g_strYes", "Yes"},
              {"dialog_window_g_strNo", "No"}});
    player_.floorMap_ = &map_;
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return floor_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    controller_->SetContext(&player_);
    L_ = luaL_newstate();
  }
  void TearDown() override {
    controller_.reset();
    map_.GetShop().ClearMerchandise();
    player_.inventory_->ReleaseAll();
    lua_close(L_);
    services_.remove();
    Orrin::UI::UIServices::getInstance().renderer = nullptr;
    Orrin::UI::UIServices::getInstance().textures = nullptr;
    SukimaTest::TearDown();
  }

  CMerchandiseMenu& menu() { return *static_cast<CMerchandiseMenu*>(controller_->GetMenu(eMenuType::MerchandiseMenu)); }
  CShop& shop() { return map_.GetShop(); }
  // The shop's first list: `goods` of Other type 13 and one two-slot satchel.
  void stock(int goods) {
    std::string list;
    for (int i = 0; i < goods; ++i) list += "{9, 13},";
    list += "{7, 12, 2}";
    ASSERT_EQ(luaL_dostring(L_, ("function create_merchandise() return {" + list + "}, {}, {} end").c_str()), 0);
    shop().CreateMerchandise(L_);
    ASSERT_EQ(shop().GetCurrentMerchandise()->size(), static_cast<size_t>(goods + 1));
  }
  IItemImpl* carry(IItemImpl* item) {
    EXPECT_EQ(player_.inventory_->Append(item), item);
    return item;
  }
  void open(int32_t mode) {
    controller_->Open(eMenuType::MerchandiseMenu, mode);
    Frame();
  }
  bool Frame(std::set<int> held = {}) { return MenuVisitFrame(services_.keys, *controller_, std::move(held)); }
  // The key script (ui_keys.h), then a few idle frames.
  void Play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) Frame(held);
    for (int i = 0; i < 3; ++i) Frame();
  }
  // Moves the cursor to the first entry of the category.
  void cursorTo(eItemCategory category) {
    const auto& list = menu().GetList();
    const auto at = std::find_if(list.begin(), list.end(), [category](const IItemImpl* i) { return i->IsCategory(category); });
    ASSERT_NE(at, list.end());
    menu().Select(static_cast<int32_t>(at - list.begin()));
  }
  std::vector<int32_t> soundsSince(size_t from) const {
    return {services_.sounds.played.begin() + static_cast<std::ptrdiff_t>(from), services_.sounds.played.end()};
  }
  bool played(size_t from, int32_t id) const {
    const std::vector<int32_t> since = soundsSince(from);
    return std::find(since.begin(), since.end(), id) != since.end();
  }
  // Puts the three first entries under marks, one after the other.
  void markThree() { Play("- f2 - down down - f2 - down down - f2 -"); }

  MenuTestServices services_;
  RecordingUIRenderer renderer_;
  CountingTextureStore store_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  GameSetting setting_;
  RouteDesc route_;
  CDungeonMap map_;
  CDungeonMap* floor_ = &map_;  // the floor the menu finds; null for none
  CActor player_;
  std::unique_ptr<DungeonMenuController> controller_;
  lua_State* L_ = nullptr;
};

TEST_F(MerchandiseMenuTest, MarkedGoodsCostTheirSumAndBuyWithExactlyTheMoneyOrNotAtAllOneShort) {
  struct Case {
    const char* name;
    uint32_t money;
    size_t bought;
    CMerchandiseMenu::Pending pending;  // after Yes
  };
  const Case cases[] = {
      {"exactly the total", 3 * kGoodsBuy, 3, CMerchandiseMenu::NoDialog},
      {"one coin short", 3 * kGoodsBuy - 1, 0, CMerchandiseMenu::Refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shop().ClearMerchandise();
    ASSERT_NO_FATAL_FAILURE(stock(3));
    game_.moneyCarried = c.money;
    open(0);
    cursorTo(eItemCategory::Other);
    markThree();
    ASSERT_EQ(menu().GetMarked().size(), 3u);
    EXPECT_EQ(menu().GetTotalPrice(), static_cast<int64_t>(3 * kGoodsBuy));
    Play("ok - ok -");
    ASSERT_TRUE(controller_->GetDialog().IsShown());
    EXPECT_EQ(menu().GetPending(), CMerchandiseMenu::PriceQuestion);
    Play("up up - ok -");
    EXPECT_EQ(menu().GetPending(), c.pending);
    EXPECT_EQ(static_cast<size_t>(player_.inventory_->Size()), c.bought);
    EXPECT_EQ(game_.moneyCarried, c.money - static_cast<uint32_t>(c.bought) * kGoodsBuy);
    EXPECT_TRUE(menu().GetMarked().empty());
    if (c.pending == CMerchandiseMenu::Refusal) {
      EXPECT_TRUE(controller_->GetDialog().IsShown()) << "the money-short notice";
      Play("ok -");
      EXPECT_EQ(menu().GetPending(), CMerchandiseMenu::NoDialog);
      EXPECT_FALSE(controller_->GetDialog().IsShown());
    } else {
      EXPECT_EQ(menu().GetList().size(), 1u) << "only the satchel is left";
      EXPECT_NE(menu().GetLastItem(), nullptr);
    }
    EXPECT_EQ(menu().GetFlags() & CMerchandiseMenu::kConfirmFlag, 0);
    Play("cancel");
    player_.inventory_->ReleaseAll();
  }
}

TEST_F(MerchandiseMenuTest, APurchaseStopsAtTheFirstItemThatFailsAndNoKeepsEverything) {
  ASSERT_NO_FATAL_FAILURE(stock(3));
  game_.moneyCarried = 10000;
  // Room for two more.
  carry(goods());
  route_.inventoryCapacity = 3;
  open(0);
  cursorTo(eItemCategory::Other);
  markThree();
  // No: nothing moves and the marks are gone.
  Play("ok - ok - ok -");
  EXPECT_EQ(player_.inventory_->Size(), 1);
  EXPECT_TRUE(menu().GetMarked().empty());
  EXPECT_EQ(menu().GetList().size(), 4u);
  EXPECT_EQ(game_.moneyCarried, 10000u);
  // Yes: two are bought, the third stays in the shop.
  cursorTo(eItemCategory::Other);
  markThree();
  const size_t before = services_.sounds.played.size();
  {
    LogCapture log;
    Play("ok - ok - up up - ok -");
    EXPECT_EQ(log.count("; 2 of 3 bought, the rest stay in the shop"), 1);
  }
  EXPECT_EQ(player_.inventory_->Size(), 3);
  EXPECT_EQ(game_.moneyCarried, 10000u - 2 * kGoodsBuy);
  EXPECT_EQ(menu().GetList().size(), 2u);
  EXPECT_TRUE(played(before, CMerchandiseMenu::kMoneySound));
  // A full bag refuses the next purchase with the no-room notice.
  Play("ok - ok - up up - ok -");
  EXPECT_EQ(menu().GetPending(), CMerchandiseMenu::Refusal);
  EXPECT_EQ(player_.inventory_->Size(), 3);
}

TEST_F(MerchandiseMenuTest, SellingRaisesTheMoneyToTheLimitAndARefusedSaleKeepsTheItem) {
  ASSERT_NO_FATAL_FAILURE(stock(1));
  IItemImpl* sold = carry(goods());
  game_.moneyCarried = GameData::kMoneyCarriedLimit - 10;
  open(1);
  ASSERT_EQ(menu().GetMode(), CMerchandiseMenu::SellMode);
  ASSERT_EQ(menu().GetList().size(), 1u);
  Play("ok - ok - up up - ok -");
  EXPECT_EQ(game_.moneyCarried, GameData::kMoneyCarriedLimit);
  EXPECT_EQ(player_.inventory_->IndexOf(sold), -1);
  EXPECT_TRUE(shop().HoldsMerchandise(sold));
  EXPECT_TRUE(menu().GetList().empty());
  Play("cancel");

  // Goods in a cursed satchel: the shop refuses them; with a mark the menu
  // asks, and the sale answers with the refusal sound.
  CSukimaImpl* satchel = bag(2);
  carry(satchel);
  IItemImpl* inside = goods();
  ASSERT_TRUE(satchel->Insert(inside));
  satchel->flags_ |= ItemStateFlags::Cursed;
  game_.moneyCarried = 0;
  open(1);
  while (menu().GetFilter() != kOtherFilter) Play("tabright tabright -");
  ASSERT_EQ(menu().GetList().size(), 1u);
  ASSERT_EQ(menu().GetList()[0], inside);
  // Unmarked, OK refuses at once.
  const size_t before = services_.sounds.played.size();
  Play("ok -");
  EXPECT_EQ(soundsSince(before), std::vector<int32_t>{SoundRefused});
  EXPECT_EQ(menu().GetFlags() & CMerchandiseMenu::kConfirmFlag, 0);
  // Marked, the sale is asked and refused.
  Play("f2 - ok - ok - up up - ok -");
  ASSERT_FALSE(services_.sounds.played.empty());
  EXPECT_EQ(services_.sounds.played.back(), SoundRefused);
  EXPECT_EQ(satchel->IndexOf(inside), 0) << "still in the satchel";
  EXPECT_EQ(game_.moneyCarried, 0u);
}

TEST_F(MerchandiseMenuTest, WithoutAFloorASaleIsRefusedOnceWithItsReason) {
  IItemImpl* kept = carry(goods());
  floor_ = nullptr;
  player_.floorMap_ = nullptr;
  game_.moneyCarried = 0;
  open(1);
  ASSERT_EQ(menu().GetList().size(), 1u);
  const LogCapture log;
  const size_t before = services_.sounds.played.size();
  Play("ok - ok - up up - ok -");
  EXPECT_EQ(game_.moneyCarried, 0u);
  EXPECT_EQ(player_.inventory_->IndexOf(kept), 0);
  EXPECT_TRUE(played(before, SoundRefused));
  EXPECT_EQ(log.count("no shop to sell to"), 1);
  player_.floorMap_ = &map_;
}

TEST_F(MerchandiseMenuTest, MarksFollowAHeldKeyAndSurviveAFilterChangeButNotAModeSwitch) {
  ASSERT_NO_FATAL_FAILURE(stock(3));
  open(0);
  // Held mark key: the entry under the cursor and each one passed.
  menu().Select(0);
  Play("f2 f2 f2+down f2+down f2 f2+down f2+down f2 -");
  EXPECT_EQ(menu().GetMarked().size(), 3u);
  EXPECT_EQ(menu().GetMarkNumbers()[0], 0);
  EXPECT_EQ(menu().GetMarkNumbers()[1], 1);
  EXPECT_EQ(menu().GetMarkNumbers()[2], 2);
  // The middle mark again: the later number closes up.
  menu().ToggleMark(1);
  EXPECT_EQ(menu().GetMarkNumbers()[1], -1);
  EXPECT_EQ(menu().GetMarkNumbers()[2], 1);
  // A filter change keeps the marks, the list of the filter numbers them.
  const std::vector<IItemImpl*> marked = menu().GetMarked();
  for (int i = 0; i < kOtherFilter; ++i) Play("tabright tabright -");
  ASSERT_EQ(menu().GetFilter(), kOtherFilter);
  EXPECT_EQ(menu().GetMarked(), marked);
  const auto marksListed = std::count_if(menu().GetMarkNumbers().begin(), menu().GetMarkNumbers().end(),
                                         [](int16_t n) { return n >= 0; });
  const auto marksOfTheFilter = std::count_if(marked.begin(), marked.end(), [](const IItemImpl* item) {
    return item->IsCategory(eItemCategory::Other);
  });
  EXPECT_EQ(marksListed, marksOfTheFilter);
  EXPECT_GT(marksListed, 0);
  // The mode switch keeps the filter and clears the marks.
  Play("f1 -");
  EXPECT_EQ(menu().GetMode(), CMerchandiseMenu::SellMode);
  EXPECT_EQ(menu().GetFilter(), kOtherFilter);
  EXPECT_TRUE(menu().GetMarked().empty());
  EXPECT_EQ(menu().GetFlags() & CMerchandiseMenu::kMarkedFlag, 0);
  Play("f1 -");
  EXPECT_EQ(menu().GetMode(), CMerchandiseMenu::BuyMode);
}

TEST_F(MerchandiseMenuTest, EmptyListsMaterialTabAndOddOpeningsReadNothingOutside) {
  // No merchandise lists at all (a "create_merchandise" that failed).
  open(0);
  EXPECT_TRUE(menu().GetList().empty());
  const size_t before = services_.sounds.played.size();
  Play("ok - f2 - down down - left left - f5 -");
  EXPECT_EQ(menu().GetFlags() & CMerchandiseMenu::kConfirmFlag, 0) << "OK on an empty list does nothing";
  EXPECT_FALSE(played(before, SoundDecide));
  EXPECT_EQ(menu().GetTotalPrice(), 0);
  EXPECT_EQ(menu().GetSelectedEntry(), nullptr);
  Play("cancel");
  // Any parameter but 0 sells; the list is the bag's.
  carry(goods());
  for (int32_t parameter : {1, 7, -3, 1000}) {
    SCOPED_TRACE(parameter);
    open(parameter);
    EXPECT_EQ(menu().GetMode(), CMerchandiseMenu::SellMode);
    EXPECT_EQ(menu().GetList().size(), 1u);
    Play("cancel");
  }
  // The material tab in sell mode lists the stock and takes no mark.
  open(1);
  Play("tableft tableft -");
  ASSERT_EQ(menu().GetFilter(), kMaterialFilter);
  EXPECT_FALSE(menu().CanMark());
  menu().ToggleMark(0);
  EXPECT_TRUE(menu().GetMarked().empty());
  Play("cancel");
}

TEST_F(MerchandiseMenuTest, TheContentsViewFollowsTheSettingAndIsWrittenBack) {
  ASSERT_NO_FATAL_FAILURE(stock(1));
  setting_.menuListToggle = 1;
  open(0);
  EXPECT_NE(menu().GetFlags() & CMerchandiseMenu::kContentsViewFlag, 0);
  cursorTo(eItemCategory::Sukima);
  EXPECT_TRUE(menu().ShowsContents());
  Play("f4 -");
  EXPECT_FALSE(menu().ShowsContents());
  Play("cancel");
  EXPECT_EQ(setting_.menuListToggle, 0);
  // Over something that is no container the key does nothing.
  open(0);
  cursorTo(eItemCategory::Other);
  Play("f4 -");
  EXPECT_EQ(menu().GetFlags() & CMerchandiseMenu::kContentsViewFlag, 0);
  Play("cancel");
  EXPECT_EQ(setting_.menuListToggle, 0);
}

}  // namespace
}  // namespace orrin::test
