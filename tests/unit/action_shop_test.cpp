// The conversation with a shopkeeper through a fake dialog: the greeting
// when nothing is traded, the sale of what lies in the shop room, then the
// bill for the goods owed, refusals, and a bill the money does not cover.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/action/shopaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/shop.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/const_texts.h"
#include "support/dungeon_floor.h"

namespace {

// The money in the case table rests on this price: 10 carried and one item sold make 50.
constexpr int kTalkGoodsSellPrice = 40;

// Anything the shop may buy, for the sell price above.
class ShopTalkPricedItem : public IItemImpl {
 public:
  int GetBuyPrice() const override { return 2 * kTalkGoodsSellPrice; }
  int GetSellPrice() const override { return kTalkGoodsSellPrice; }
};

// Answers each question as scripted, after one frame without an answer.
class FakeShopDialog final : public IShopDialog {
 public:
  // Resetting waited_ gives every question its own frame without an answer, so the action has to
  // keep polling on the second question as well as on the first.
  void Show(const std::string& text) override {
    shown.push_back(text);
    open_ = true;
    waited_ = false;
  }
  bool IsOpen() const override { return open_; }
  // Reading an answer does not use it up, so it stays the same however often it is polled; Close
  // moves on to the next one. With the script used up the dialog stays silent, and a question too
  // many makes talk give up with -1.
  int32_t GetAnswer() const override {
    if (!waited_) {
      waited_ = true;
      return kNoAnswer;
    }
    return answers.empty() ? kNoAnswer : answers.front();
  }
  void Close() override {
    open_ = false;
    if (!answers.empty()) answers.pop_front();
  }
  void ClearInput() override { ++inputClears; }

  std::deque<int32_t> answers;
  std::vector<std::string> shown;
  int inputClears = 0;

 private:
  bool open_ = false;
  mutable bool waited_ = false;
};

// A shop room (1,1)-(5,4); the player inside facing north, the keeper above him.
class ShopActionTest : public testing::Test {
 protected:
  void SetUp() override {
    // The services are a shared instance, so the whole set is saved here and put back in TearDown.
    saved_ = GameServices::getInstance();
    GameServices::getInstance().gameData = &game_;
    // Both managers are singletons. Destroying them first keeps objects left by an earlier test
    // out of this one.
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    objects_ = CGameObjManager::GetInstance();
    items_ = CDungeonItemManager::GetInstance();
    // Items made through the manager get the fixed prices, whatever their category and type. A
    // failed Init yields null, which the helpers below catch with their ASSERT.
    items_->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      auto item = std::make_unique<ShopTalkPricedItem>();
      if (!item->Init(category, type)) return nullptr;
      return item;
    });
    // The outer ring is wall, so the open cells are exactly the room's five columns and four rows.
    BuildFloor(map_, {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"});
    const int room = AddTestRoom(map_, 1, 1, 5, 4, eRoomType::Shop);
    objects_->Initialize(&map_);
    FloorPopulation population;
    population.game = &game_;
    population.objects = objects_;
    population.items = items_;
    map_.SetPopulation(population);
    map_.GetShop().Setup(room, eShopType::Trubbleton);
    player_.floorMap_ = keeper_.floorMap_ = &map_;
    map_.PutGameObj(3, 3, &player_);
    map_.PutGameObj(3, 2, &keeper_);
    map_.SetViewer(&player_);
    player_.facing_ = static_cast<int>(eDirectionType::North);
    // The keeper starts facing away from the player, so his turn to the south can be seen in the
    // greeting test.
    keeper_.facing_ = static_cast<int>(eDirectionType::West);
    MessageLog::getInstance().Clear();
    // Each text is short and different, so a logged line or a question shows which message was
    // chosen. The {0} is where the amount goes.
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"const_g_pszShopMessage_Talk", "welcome"},
                                        {"const_g_pszShopMessage_6", "buy yours for {0}?"},
                                        {"const_g_pszShopMessage_7", "that is {0}"},
                                        {"const_g_pszShopMessage_AccountingSell", "sold"},
                                        {"const_g_pszShopMessage_RidiculeSell", "no sale"},
                                        {"const_g_pszShopMessage_AccountingBuy", "paid"},
                                        {"const_g_pszShopMessage_NotEnoughMoney", "too poor"},
                                        {"const_g_pszShopMessage_RidiculeBuy", "no payment"}}));
  }
  void TearDown() override {
    MessageLog::getInstance().Clear();
    // The player and the keeper are members of the fixture and not objects of the manager, so they
    // leave the map before the manager releases and destroys what it holds.
    map_.UnlinkGameObj(&player_);
    map_.UnlinkGameObj(&keeper_);
    // The bag holds pointers to items of the item manager, so it is emptied before that manager is
    // destroyed.
    player_.inventory_->ReleaseAll();
    objects_->ReleaseAll(false);
    objects_->DestroyReleased(nullptr);
    CGameObjManager::DestroyInstance();
    DestroyDungeonItemManager();
    GameServices::getInstance() = saved_;
  }

  // An item of the player's own lying in the shop room.
  void layInShop(int x, int y) {
    // A floor item takes two objects: the item data from the item manager and the CItem that
    // stands on the map for it. An ASSERT only leaves this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    IItemImpl* impl = items_->CreateItem(static_cast<int>(eItemCategory::Food), 1);
    ASSERT_NE(impl, nullptr);
    CItem* item = objects_->CreateItem(impl);
    ASSERT_NE(item, nullptr);
    map_.PutGameObj(x, y, item);
  }
  // An item of the player's own in his bag.
  void carryOwn() {
    IItemImpl* impl = items_->CreateItem(static_cast<int>(eItemCategory::Food), 2);
    ASSERT_NE(impl, nullptr);
    // Append must hand back the very item it was given, which shows that the bag took it as its
    // own entry.
    ASSERT_EQ(player_.inventory_->Append(impl), impl);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }
  // Runs the conversation as the action manager does; the frames it took
  // (-1 when it did not end).
  int talk(CShopAction& action) {
    // The map is set before Start, and Begin comes before the first Update. Frames count from 1,
    // so a conversation that ends in its first Update returns 1, and 20 frames without an end give
    // -1.
    action.SetMap(&map_);
    EXPECT_TRUE(action.Start());
    action.Begin();
    for (int frame = 1; frame <= 20; ++frame) {
      if (action.Update(1.0f / 60.0f)) return frame;
    }
    return -1;
  }

  GameServices saved_;
  PlayRecord play_;
  // Members are built in the order they are declared, so play_ has to stay above game_, which is
  // constructed with it.
  GameData game_{play_, [] { return 1u; }};
  CGameObjManager* objects_ = nullptr;
  CDungeonItemManager* items_ = nullptr;
  CDungeonMap map_;
  CActor player_;
  CActor keeper_;
  orrin::test::ScopedConstTexts texts_;
};

TEST_F(ShopActionTest, NothingToTradeOnlyGreetsAndTheKeeperLosesAnAction) {
  FakeShopDialog dialog;
  std::vector<int> voices;
  // With 200 points in the gauge, the 100 expected at the end show that the talk costs the keeper
  // one action and does not empty his gauge.
  keeper_.AddActionPoints(200);
  CShopAction action(&player_, &keeper_, &dialog, [&voices](int row) { voices.push_back(row); });
  EXPECT_EQ(talk(action), 1);
  EXPECT_EQ(keeper_.facing_, static_cast<int>(eDirectionType::South)) << "he turns to the player";
  EXPECT_EQ(lines(), std::vector<std::string>{"welcome"});
  EXPECT_EQ(voices, std::vector<int>{CShopAction::kGreetingVoice});
  EXPECT_EQ(keeper_.GetActionGauge(), 100);
  EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(ShopActionTest, TheSaleComesFirstThenTheBill) {
  struct Case {
    const char* name;
    bool laid;            // an own item lies in the shop room (sold for 40)
    int32_t owed;         // the run's unpaid money
    bool carriesOwn;      // the player's bag holds an item of his own
    uint32_t money;
    std::vector<int32_t> answers;
    std::vector<std::string> questions;
    std::vector<std::string> said;
    std::vector<int> voices;
    uint32_t moneyAfter;
    int32_t owedAfter;
  };
  using D = IShopDialog;
  using A = CShopAction;
  // In "sold, then paid" the 70 carried would not cover the bill of 100. The sale raises it to 110
  // and 10 remain, so the case fails if the bill comes first. When a bill follows, only its
  // outcome is logged and the sale's own line is left out. After a sale with nothing owed, the
  // voice depends on whether the bag still holds something. The last two cases leave money and
  // debt untouched: 99 is one short of 100, and a refusal takes nothing even from 500.
  const Case cases[] = {
      {"sold, nothing owed, an empty bag", true, 0, false, 10, {D::kYes}, {"buy yours for 40?"}, {"sold"},
       {A::kSellQuestionVoice, A::kAllGoodsVoice}, 50, 0},
      {"sold, nothing owed, own goods carried", true, 0, true, 10, {D::kYes}, {"buy yours for 40?"}, {"sold"},
       {A::kSellQuestionVoice, A::kThanksVoice}, 50, 0},
      {"sale refused, nothing owed", true, 0, false, 10, {D::kNo}, {"buy yours for 40?"}, {"no sale"},
       {A::kSellQuestionVoice, A::kRidiculeVoice}, 10, 0},
      {"sold, then paid", true, 100, false, 70, {D::kYes, D::kYes}, {"buy yours for 40?", "that is 100"}, {"paid"},
       {A::kSellQuestionVoice, A::kBuyQuestionVoice, A::kThanksVoice}, 10, 0},
      {"sale refused still leads to the bill", true, 100, false, 100, {D::kNo, D::kYes},
       {"buy yours for 40?", "that is 100"}, {"paid"},
       {A::kSellQuestionVoice, A::kBuyQuestionVoice, A::kThanksVoice}, 0, 0},
      {"not enough money", false, 100, false, 99, {D::kYes}, {"that is 100"}, {"too poor"},
       {A::kBuyQuestionVoice, A::kNotEnoughVoice}, 99, 100},
      {"bill refused", false, 100, false, 500, {D::kNo}, {"that is 100"}, {"no payment"},
       {A::kBuyQuestionVoice, A::kRidiculeVoice}, 500, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.laid) {
      ASSERT_NO_FATAL_FAILURE(layInShop(2, 1));
    }
    if (c.carriesOwn) {
      ASSERT_NO_FATAL_FAILURE(carryOwn());
    }
    // The game data is shared by all cases, so debt and money are set anew each time and nothing
    // carries over from the case before.
    game_.run.floorState.unpaid = c.owed;
    game_.moneyCarried = c.money;
    MessageLog::getInstance().Clear();
    FakeShopDialog dialog;
    dialog.answers.assign(c.answers.begin(), c.answers.end());
    std::vector<int> voices;
    CShopAction action(&player_, &keeper_, &dialog, [&voices](int row) { voices.push_back(row); });

    EXPECT_GT(talk(action), 0);
    EXPECT_EQ(dialog.shown, c.questions);
    // Input is cleared once for each question, so a key press meant for one question cannot answer
    // the next.
    EXPECT_EQ(dialog.inputClears, static_cast<int>(c.questions.size()));
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(lines(), c.said);
    EXPECT_EQ(voices, c.voices);
    EXPECT_EQ(game_.moneyCarried, c.moneyAfter);
    EXPECT_EQ(CShop::GetUnpaidTotal(), c.owedAfter);

    // A refused sale leaves the item lying in the shop room, where the next case would be offered
    // a price for it. The bag is emptied for the same reason, since own goods in it change the
    // voice after a sale.
    map_.DeleteFloorItems(true);
    player_.inventory_->ReleaseAll();
  }
}

}  // namespace
