// The crafting shop's appraisal screen over the sample item data: the price
// and its limits, the appraisal count, what the list gathers and in which
// order, the cursor table, and one appraisal from the key to the paid price
// (identification, the mimic, too few points, the stronghold rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/frame_step.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using Cat = eItemCategory;
namespace F = ItemStateFlags;
using orrin::test::kFrame;

// Sets the price fields and leaves the rest of the route at its defaults. Every step appraisals
// the price goes up by rise, and the sum is multiplied by rate once per appraisal already made:
// with 15, 5, 5 and rate 1.5, count 2 gives 15 * 1.5 * 1.5 = 33.75, charged as 33.
RouteDesc AppraisalRoute(uint16_t base, uint16_t step, uint16_t rise,
                         float rate) {
  RouteDesc route;
  route.appraisalCosts = {base, step, rise};
  route.appraisalFactor = rate;
  return route;
}

// The count is of appraisals already made, so count 5 prices the sixth: 15 + 5 * (5 / 5) = 20.
// Step divides the count, so step 0 has to mean no rise at all, not a division by zero. The huge
// count comes to 65535 + 65535 * 4294967295, far beyond 2^31. A negative rate is refused even at
// an even count, where the product would be positive.
TEST(AppraisalPriceTest, ThePriceRisesByStepAndRate) {
  struct Case {
    const char *name;
    RouteDesc route;
    uint32_t count;
    int32_t cost;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"the first appraisal", AppraisalRoute(15, 5, 5, 1.0f), 0, 15},
      {"the fifth still at the base", AppraisalRoute(15, 5, 5, 1.0f), 4, 15},
      {"the sixth one step up", AppraisalRoute(15, 5, 5, 1.0f), 5, 20},
      {"rate 1.5 at count 2", AppraisalRoute(15, 5, 5, 1.5f), 2, 33},
      {"step 0 keeps the base", AppraisalRoute(15, 0, 5, 1.0f), 1000, 15},
      {"step 0 with a rate", AppraisalRoute(10, 0, 5, 2.0f), 3, 80},
      {"a zero rate is free after the first", AppraisalRoute(15, 5, 5, 0.0f), 3,
       0},
      {"rate 1.5 passes 2^31 at the 45th", AppraisalRoute(15, 5, 5, 1.5f), 44,
       kAppraisalPriceOutOfReach},
      {"a huge count at rate 1", AppraisalRoute(65535, 1, 65535, 1.0f),
       0xFFFFFFFFu, kAppraisalPriceOutOfReach},
      {"a rate that is not a number", AppraisalRoute(15, 5, 5, std::nanf("")),
       0, kAppraisalPriceOutOfReach},
      {"an infinite rate", AppraisalRoute(15, 5, 5, inf), 1,
       kAppraisalPriceOutOfReach},
      {"a negative rate, even count", AppraisalRoute(15, 5, 5, -2.0f), 2,
       kAppraisalPriceOutOfReach},
      {"a negative rate, odd count", AppraisalRoute(15, 5, 5, -2.0f), 1,
       kAppraisalPriceOutOfReach},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AppraisalCost(c.route, c.count), c.cost) << c.name;
}

// Over generated parameters and counts the charged price is the truncated
// price while that is a number in 0..2^31-1, and out of reach otherwise;
// it is never negative.
TEST(AppraisalPriceTest, EveryPriceIsInRangeOrOutOfReach) {
  // The fixed seed makes a failing case come back on the next run of the same build.
  std::mt19937 random(135);
  const float specials[] = {std::nanf(""),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            -1.5f,
                            -0.0f,
                            0.0f,
                            1.0f,
                            1.5f,
                            2.0f,
                            1e30f,
                            std::numeric_limits<float>::denorm_min()};
  std::uniform_int_distribution<uint32_t> u16(0, 65535);
  std::uniform_int_distribution<uint32_t> counts(0, 0xFFFFFFFFu);
  std::uniform_real_distribution<float> rates(0.0f, 3.0f);
  for (int i = 0; i < 20000; ++i) {
    // Every fourth case takes a special rate, and i / 4 goes up by one each time, so the list is
    // walked in turn and then started over.
    const float rate =
        i % 4 == 0 ? specials[static_cast<size_t>(i / 4) % std::size(specials)]
                   : rates(random);
    // Taking the step modulo 8 makes 0 and the small steps common; over the full 16 bits a step of
    // 0 would hardly come up.
    const RouteDesc route =
        AppraisalRoute(static_cast<uint16_t>(u16(random)),
                       static_cast<uint16_t>(u16(random) % 8),
                       static_cast<uint16_t>(u16(random)), rate);
    // A third of the cases use the whole 32-bit range. The rest stay below 64, where a rate above
    // 1 still leaves many prices in reach.
    const uint32_t count = i % 3 == 0 ? counts(random) : counts(random) % 64;
    const int32_t cost = AppraisalCost(route, count);
    ASSERT_GE(cost, 0) << "rate " << rate << " count " << count;
    const float price = AppraisalPrice(route, count);
    // The rate is checked apart from the price because anything to the power 0 is 1, even NaN: at
    // count 0 a bad rate can still give an ordinary price. The bound is 2^31 with a strict
    // comparison, since a float cannot hold 2^31 - 1 and would round it up to 2^31.
    const bool reachable = std::isfinite(rate) && rate >= 0.0f &&
                           std::isfinite(price) && price >= 0.0f &&
                           price < 2147483648.0f;
    if (reachable) {
      // The cast stays inside this branch because converting a float outside the int32_t range is
      // undefined.
      ASSERT_EQ(cost, static_cast<int32_t>(price))
          << "rate " << rate << " count " << count;
    } else {
      ASSERT_EQ(cost, kAppraisalPriceOutOfReach)
          << "rate " << rate << " count " << count;
    }
  }
}

TEST(AppraisalCountTest, TheCountIsUnsignedAndSaturates) {
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  GameServices::getInstance().gameData = &game;
  EXPECT_EQ(AppraisalCount(), 0u);
  AddAppraisalCount(3);
  EXPECT_EQ(AppraisalCount(), 3u);
  // The variable is stored as a signed int, and this is its largest positive value. One more sets
  // the top bit, which must be read back as 2147483648 and not as a negative count.
  game.vars.SetVar(kGameVarAppraisalCount, static_cast<int32_t>(0x7FFFFFFFu));
  AddAppraisalCount(1);
  EXPECT_EQ(AppraisalCount(), 0x80000000u) << "past 2^31 it reads as unsigned";
  // Plain unsigned addition would wrap here: 0x80000000 + 0xFFFFFFFF leaves 0x7FFFFFFF, a smaller
  // count and so a lower price.
  AddAppraisalCount(0xFFFFFFFFu);
  EXPECT_EQ(AppraisalCount(), 0xFFFFFFFFu) << "saturated";
  AddAppraisalCount(5);
  EXPECT_EQ(AppraisalCount(), 0xFFFFFFFFu);
  // The global pointer refers to a local, so it is cleared before game goes out of scope.
  GameServices::getInstance().gameData = nullptr;
  AddAppraisalCount(1);
  EXPECT_EQ(AppraisalCount(), 0u) << "no game data, no count";
}

// Items made here belong to owned_, whether the test or the shop asked for them; party_ and the
// bags just point at them. The shop deletes through the deleteItem hook, which takes the item out
// of owned_, and TearDown deletes what remains. Tests fill party_ before open() and then work
// through keys, with fuel, route and count open to change between taps.
class CraftAppraisalTest : public orrin::test::EquipTest {
protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    for (int i = 0; i < UIServices::kFontCount; ++i)
      UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().gameData = &game_;
    ItemServices &items = ItemServices::getInstance();
    // Going through make() puts items the shop creates, such as an exposed mimic, into owned_, so
    // TearDown frees them as well.
    items.createItem = [this](int32_t category, int32_t type) {
      return make(static_cast<Cat>(category), type);
    };
    // The item leaves owned_ before it is deleted, otherwise TearDown would delete it a second
    // time.
    items.deleteItem = [this](IItemImpl *item) {
      owned_.erase(item);
      deleted_.push_back(item);
      delete item;
    };
    // The run identifies a whole type at once.
    items.identifyType = [this](int32_t category, int32_t type) {
      // Walks owned_ and not party_, so items lying inside bags are identified too.
      for (IItemImpl *item : owned_) {
        if (static_cast<int32_t>(item->GetCategory()) == category &&
            item->type_ == type) {
          item->flags_ &= static_cast<uint16_t>(~F::Unidentified);
        }
      }
      return true;
    };
    // A stronghold is the default, so the screen stays open after an appraisal; the test away from
    // one sets this to 0.
    route_.stronghold = 1;
    // Hands out the address of route_, not a copy, so a test can change the rate or the stronghold
    // flag after the hooks are set.
    ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc * {
      return &route_;
    };
    ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet * {
      return nullptr;
    };
    // The party holds what is still alive of its items, as a bag would.
    ObbertFusionContext::getInstance().partyItems = [this] {
      std::vector<IItemImpl *> alive;
      for (IItemImpl *item : party_) {
        if (owned_.count(item) != 0)
          alive.push_back(item);
      }
      return alive;
    };
  }
  void TearDown() override {
    // The tree goes first, while the items, textures and fonts it was built on still exist. The
    // context is reset next because its hooks capture this fixture.
    tree_.Destroy();
    ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    // The wearer is a member and outlives this function, so its slots are emptied before the items
    // they point at are deleted.
    wearer_.equipment_ = {};
    for (IItemImpl *item : owned_)
      delete item;
    owned_.clear();
    // The services hold pointers to the fixture's font, renderer, store and sound player, which
    // are about to go.
    UIServices::getInstance() = {};
    EquipTest::TearDown();
  }
  IItemImpl *make(Cat category, int type) {
    std::unique_ptr<IItemImpl> made =
        CreateItemImpl(static_cast<int>(category), type);
    EXPECT_TRUE(made && made->Init(static_cast<int>(category), type));
    IItemImpl *item = made.release();
    owned_.insert(item);
    return item;
  }
  IItemImpl *item(Cat category, const char *name) {
    return make(category, typeOf(category, name));
  }
  CSukimaImpl *bag(const char *name) {
    return AsSukima(item(Cat::Sukima, name));
  }
  // Returns nothing because ASSERT_TRUE needs a void function. The content stays in owned_ beside
  // its bag, and TearDown deletes the two separately.
  static void putIn(CSukimaImpl *bag, IItemImpl *content) {
    bag->SetCapacity(9);
    ASSERT_TRUE(bag->Insert(content));
  }

  // The shop opened straight on the appraisal screen.
  void open() {
    // Follows the way a player gets here: the root is shown with its top menu, then that is hidden
    // and the appraisal menu shown, with an update after each stage. The sounds are cleared last
    // so that a test sees just those of its own keys.
    root_ = new ObbertFusionRoot();
    menu_ = new ObbertFusionAppraisalMenu();
    root_->SetService(ServiceAppraisal, menu_);
    tree_.SetRoot(root_);
    root_->Show();
    tree_.Update(kFrame);
    root_->GetTopMenu()->Hide();
    menu_->Show();
    tree_.Update(kFrame);
    sounds_.played.clear();
  }
  // Two frames with the keys held (a cursor key repeats on the second), then
  // one without.
  void tap(std::set<int> held) {
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame(held);
    tree_.Update(kFrame);
    // The empty frame releases the keys, so the next tap of the same key counts as a new press.
    keys_.frame({});
    tree_.Update(kFrame);
  }
  ObbertFusionAppraisalFrame &frame() { return *menu_->GetFrame(); }
  // Looks up the current tab on each call; a reference kept from it goes on naming the old tab
  // after a tab key.
  ObbertFusionAppraisalTab &tab() {
    return *frame().GetTab(frame().GetCurrentTab());
  }
  // Appraises the cursor item: ok, left to the first choice, ok, then the
  // message box's ok.
  void appraise() {
    tap({MenuOk});
    // The confirm box opens on no, so without this step the ok that follows would decline.
    tap({MenuCursorLeft});
    tap({MenuOk});
    tap({MenuOk});
  }

  orrin::test::UITestFont font_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordingSoundPlayer sounds_;
  orrin::test::ScriptedMenuKeys keys_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  // The costs keep their defaults, which price the first appraisal at 15 and the sixth at 20.
  RouteDesc route_;
  std::vector<IItemImpl *> party_;
  std::set<IItemImpl *> owned_;
  // Addresses of deleted items, in order. They are there to be compared and must not be
  // dereferenced.
  std::vector<IItemImpl *> deleted_;
  CActor wearer_;
  UITree tree_;
  ObbertFusionRoot *root_ = nullptr;
  ObbertFusionAppraisalMenu *menu_ = nullptr;
};

// Three outcomes are told apart: an open bag is listed with its content right after it, a cursed,
// frozen or sealed one is listed without its content, and one that is for sale or holds unpaid
// goods is left out altogether.
TEST_F(CraftAppraisalTest,
       ShopGoodsAndClosedContainersKeepTheirItemsOffTheList) {
  IItemImpl *knife = item(Cat::Weapon, "Knife");
  CSukimaImpl *open = bag("NormalSukima");
  IItemImpl *inOpen = item(Cat::Food, "Ohagi");
  putIn(open, inOpen);
  CSukimaImpl *cursed = bag("NormalSukima");
  putIn(cursed, item(Cat::Food, "Ohagi"));
  // The flag is set after filling, so it has no part in whether the insertion succeeds.
  cursed->flags_ |= F::Cursed;
  CSukimaImpl *frozen = bag("NormalSukima");
  putIn(frozen, item(Cat::Food, "Ohagi"));
  frozen->flags_ |= F::Frozen;
  CSukimaImpl *sealed = bag("StrengthenSukima");
  putIn(sealed, item(Cat::Food, "Ohagi"));
  CSukimaImpl *forSale = bag("NormalSukima");
  putIn(forSale, item(Cat::Food, "Ohagi"));
  forSale->flags_ |= F::ShopItem;
  CSukimaImpl *withGoods = bag("NormalSukima");
  IItemImpl *goods = item(Cat::Food, "Ohagi");
  putIn(withGoods, goods);
  goods->flags_ |= F::ShopItem;
  const std::vector<IItemImpl *> party = {knife,  open,    cursed,   frozen,
                                          sealed, forSale, withGoods};
  // A bag holding unpaid goods is goods itself.
  const std::vector<IItemImpl *> expected = {knife,  open,   inOpen,
                                             cursed, frozen, sealed};
  EXPECT_EQ(GatherAppraisalItems(party, ObbertFusionAppraisalFrame::kAllTabs),
            expected);
  // A mask keeps its categories only, contents included.
  EXPECT_EQ(GatherAppraisalItems(party, 1u << 3),
            std::vector<IItemImpl *>{inOpen});
}

TEST_F(CraftAppraisalTest,
       TabZeroKeepsTheGatheringOrderTheOthersPutWornItemsFirst) {
  IItemImpl *stick = item(Cat::Weapon, "WoodenStick");
  IItemImpl *knife = item(Cat::Weapon, "Knife");
  IItemImpl *unknownKnife = item(Cat::Weapon, "Knife");
  unknownKnife->flags_ |= F::Unidentified;
  IItemImpl *amulet = item(Cat::Amulet, "CalmingTalisman");
  IItemImpl *food = item(Cat::Food, "Ohagi");
  // The amulet is put on before the knife, yet the knife leads the sorted list, so it is the slot
  // that counts and not the order of wearing.
  wear(wearer_, static_cast<CEquipImpl &>(*amulet));
  wear(wearer_, static_cast<CEquipImpl &>(*knife));
  party_ = {food, unknownKnife, amulet, stick, knife};
  open();
  EXPECT_EQ(frame().GetTab(0)->GetRows(), party_);
  // The unidentified knife stands behind the stick, a known weapon, but ahead of the food, so
  // category is compared before whether an item is known.
  const std::vector<IItemImpl *> sorted = {knife, amulet, stick, unknownKnife,
                                           food};
  EXPECT_EQ(frame().GetSorted(), sorted)
      << "worn by slot, then category, known first";
  EXPECT_EQ(frame().GetTab(1)->GetRows(),
            (std::vector<IItemImpl *>{knife, stick, unknownKnife}));
  EXPECT_EQ(frame().GetTab(7)->GetRows(), std::vector<IItemImpl *>{food});
  EXPECT_EQ(frame().GetTab(9)->GetCount(), 0);
}

TEST_F(CraftAppraisalTest, TheCursorWrapsAndPagesByEightRows) {
  for (int i = 0; i < 20; ++i)
    party_.push_back(item(Cat::Food, "Ohagi"));
  open();
  ObbertFusionAppraisalTab &t = tab();
  struct Step {
    int key;
    int32_t cursor, top;
  };
  // Up from the first row goes to the last with the last eight shown; down
  // from the last back to the top; the pages as the table says.
  const Step steps[] = {{MenuCursorUp, 19, 12},    {MenuCursorDown, 0, 0},
                        {MenuCursorDown, 1, 0},    {MenuCursorDown, 2, 0},
                        {MenuCursorDown, 3, 0},    {MenuCursorRight, 11, 8},
                        {MenuCursorRight, 19, 12}, {MenuCursorLeft, 11, 4},
                        {MenuCursorLeft, 3, 0},    {MenuCursorLeft, 0, 0}};
  for (const Step &s : steps) {
    tap({s.key});
    EXPECT_EQ(t.GetCursor(), s.cursor) << "key " << s.key;
    EXPECT_EQ(t.GetTop(), s.top) << "key " << s.key;
  }
  EXPECT_TRUE(std::all_of(sounds_.played.begin(), sounds_.played.end(),
                          [](int32_t s) { return s == SoundCursor; }));
}

TEST_F(CraftAppraisalTest, AnEmptyTabTakesNoCursorKeysAndOkChoosesNothing) {
  party_ = {item(Cat::Food, "Ohagi")};
  // There are points enough for an appraisal, so it is the empty tab alone that keeps ok from
  // doing anything.
  game_.SetFuel(100);
  open();
  tap({MenuTabRight});
  ASSERT_EQ(frame().GetCurrentTab(), 1);
  sounds_.played.clear();
  tap({MenuCursorDown});
  tap({MenuOk});
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_FALSE(menu_->GetConfirm()->IsVisible());
  EXPECT_FALSE(frame().GetItemPane()->IsVisible());
  // The tab keys wrap over all ten tabs.
  tap({MenuTabLeft});
  // The first press goes from tab 1 back to 0, the second from 0 round to 9.
  tap({MenuTabLeft});
  EXPECT_EQ(frame().GetCurrentTab(), 9);
}

TEST_F(CraftAppraisalTest, AppraisingIdentifiesTheTypeAndChargesTheShownPrice) {
  IItemImpl *first = item(Cat::Weapon, "Knife");
  IItemImpl *second = item(Cat::Weapon, "Knife");
  first->flags_ |= F::Unidentified;
  second->flags_ |= F::Unidentified;
  party_ = {first, second};
  game_.SetFuel(100);
  open();
  EXPECT_EQ(frame().GetCost(), 15);
  EXPECT_EQ(tab().GetRow(0)->GetPrice()->GetLines(),
            std::vector<std::string>{"-15pt"});
  appraise();
  EXPECT_FALSE(first->IsUnidentified());
  EXPECT_FALSE(second->IsUnidentified()) << "the whole type is known now";
  // 100 - 15 = 85: the second knife became known along with the first but was not charged for.
  EXPECT_EQ(game_.FuelCarried(), 85u);
  EXPECT_EQ(AppraisalCount(), 1u);
  EXPECT_TRUE(frame().IsActive()) << "a stronghold keeps the screen open";
  EXPECT_FALSE(root_->IsDone());
  // An identified item is appraised again and paid for.
  game_.vars.SetVar(kGameVarAppraisalCount, 5);
  tap({MenuCursorDown});
  EXPECT_EQ(frame().GetCost(), 20) << "the sixth";
  appraise();
  EXPECT_EQ(game_.FuelCarried(), 65u);
  EXPECT_EQ(AppraisalCount(), 6u);
}

TEST_F(CraftAppraisalTest, ADisguisedMimicIsExposedInItsPlace) {
  CSukimaImpl *holder = bag("NormalSukima");
  IItemImpl *disguise = item(Cat::Food, "Ohagi");
  disguise->SetMimicInfo(2, 40);
  putIn(holder, disguise);
  party_ = {holder};
  game_.SetFuel(50);
  open();
  // The bag is on row 0 and its content on row 1.
  tap({MenuCursorDown});
  ASSERT_EQ(tab().GetCursorItem(), disguise);
  // The keys are given one by one instead of through appraise(), whose last ok would close the
  // message box before the swap and the box can be checked.
  tap({MenuOk});
  tap({MenuCursorLeft});
  tap({MenuOk});
  ASSERT_EQ(deleted_, std::vector<IItemImpl *>{disguise});
  // The mimic must take the very slot of the item it replaced, so the bag is asked for position 0.
  IItemImpl *mimic = holder->GetAt(0);
  ASSERT_NE(mimic, nullptr);
  EXPECT_TRUE(mimic->IsCategory(Cat::Other));
  EXPECT_EQ(mimic->type_, kMimicItemType);
  EXPECT_TRUE(menu_->GetMessageBox()->IsVisible());
  tap({MenuOk});
  // Checked after the box is closed: the list now has the new item in place of the deleted one, so
  // no row is left pointing at freed memory.
  EXPECT_EQ(frame().GetGathered(), (std::vector<IItemImpl *>{holder, mimic}));
  EXPECT_EQ(game_.FuelCarried(), 35u);
}

TEST_F(CraftAppraisalTest, TooFewPointsOrADeclineChangeNothing) {
  IItemImpl *knife = item(Cat::Weapon, "Knife");
  knife->flags_ |= F::Unidentified;
  party_ = {knife};
  // One point short of the price of 15. Below, exactly 15 is enough, so the limit includes the
  // price itself.
  game_.SetFuel(14);
  open();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused});
  EXPECT_TRUE(menu_->GetErrorDialog()->IsVisible());
  EXPECT_FALSE(menu_->GetConfirm()->IsVisible());
  game_.SetFuel(15);
  sounds_.played.clear();
  // One ok opens the confirm box, although the error box was up after the last one.
  tap({MenuOk});
  ASSERT_TRUE(menu_->GetConfirm()->IsVisible());
  EXPECT_EQ(menu_->GetConfirm()->GetConfirmFrame()->GetChoice(), 1)
      << "it opens on no";
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide, SoundCancel}));
  EXPECT_TRUE(frame().IsActive());
  EXPECT_TRUE(knife->IsUnidentified());
  EXPECT_EQ(game_.FuelCarried(), 15u);
  EXPECT_EQ(AppraisalCount(), 0u);
  // A price out of reach is refused whatever is carried.
  route_.appraisalFactor = std::nanf("");
  tap({MenuCursorDown});
  game_.SetFuel(99999);
  sounds_.played.clear();
  tap({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundMenuRefused});
}

TEST_F(CraftAppraisalTest, AwayFromAStrongholdOneAppraisalEndsTheShop) {
  route_.stronghold = 0;
  party_ = {item(Cat::Weapon, "Knife")};
  game_.SetFuel(100);
  open();
  // The last ok in here closes the message box, and with no stronghold the shop is then done; the
  // price is paid all the same.
  appraise();
  EXPECT_TRUE(root_->IsDone());
  EXPECT_TRUE(root_->HasRequest()) << "result 1";
  EXPECT_EQ(game_.FuelCarried(), 85u);
}

TEST_F(CraftAppraisalTest, CancelGoesBackToTheTopMenu) {
  party_ = {item(Cat::Weapon, "Knife")};
  open();
  tap({MenuCancel});
  // Cancel leaves this screen and not the shop, so the root must not report that it is done.
  EXPECT_FALSE(root_->IsDone());
  EXPECT_TRUE(root_->GetTopMenu()->IsVisible());
  EXPECT_FALSE(menu_->IsVisible());
}

} // namespace
