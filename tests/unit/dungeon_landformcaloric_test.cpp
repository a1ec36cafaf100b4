// The caloric feather and nail, on the death tests' floor (the player at
// (1, 1) sees the room (0,0)-(5,5); columns from 7 on are out of sight).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformcaloric.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/tagimpl.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "support/const_texts.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// SetUp's item maker gives only Food of this type the fixed price; Food of type 1, which the other
// tests carry, is made by CreateItemImpl as usual.
constexpr int kPricedFoodType = 2;

// Overrides nothing but the buy price, so a charge for burnt goods can be checked against one
// known number, 120, without any item price data.
class PricedFood final : public IItemImpl {
 public:
  static constexpr int kPrice = 120;
  int GetBuyPrice() const override { return kPrice; }
};

// Runs the burst tests on a floor where shop charges land in debts instead of the shop and where
// one food has a fixed price. The burn tests call CCaloricNailImpl::BurnItems directly, and the
// last test reaches the same burning through a real burst.
class CaloricTest : public LandformFloorTest {
 protected:
  void SetUp() override {
    // The base step is taken from LifeActionTest, and the floor is then built by the explicit call
    // below with this fixture's own arguments. TearDown still goes through LandformFloorTest.
    LifeActionTest::SetUp();
    // A fatal failure inside a called function returns from that function alone; the wrapper makes
    // SetUp stop too, so nothing below runs on a half-built floor.
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(EmptyItemDescChunks(), 11));
    CDungeonItemManager::GetInstance()->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      if (category != static_cast<int>(eItemCategory::Food) || type != kPricedFoodType) {
        // All other items must still be makeable, since the tests also carry tags, plain food and
        // an item of category Other.
        return CreateItemImpl(category, type);
      }
      auto food = std::make_unique<PricedFood>();
      // A failed Init hands back null, and the half-made food is freed with its unique_ptr.
      if (!food->Init(category, type)) return nullptr;
      return food;
    });
    // Kept before it is overwritten, because ItemServices is shared by the whole test program. The
    // replacement captures this, so leaving it in place after the test would let a later charge
    // write into a destroyed fixture.
    previousDebt_ = ItemServices::getInstance().addShopDebt;
    ItemServices::getInstance().addShopDebt = [this](uint32_t amount) { debts.push_back(amount); };
    // Fixed wording for the messages of a burn; the guard tag test searches the log for "
    // shielded" and so depends on the first entry.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszItemguardTagMessage_0", "{0} shielded"},
        {"const_g_pszItemCurseMessage_2", "{0} lost its blessing"},
        {"const_g_pszDestructionWaveMessage_1", "{0} burnt"},
    }));
  }
  // Undoes the two global hooks first and only then lets the base class take the floor down.
  void TearDown() override {
    ItemServices::getInstance().addShopDebt = previousDebt_;
    CDungeonItemManager::GetInstance()->SetItemMaker(nullptr);
    LandformFloorTest::TearDown();
  }

  IItemImpl* Carried(int category, int type) {
    return player->inventory_->Append(CDungeonItemManager::GetInstance()->CreateItem(category, type));
  }
  // Carries an Itemguard tag with exactly the given uses. The count is narrowed to eight bits, so
  // it must stay within 0 to 255. A failed cast is reported but does not stop the calling test,
  // which then holds a null pointer.
  CTagImpl* GuardTag(int uses) {
    CTagImpl* tag = AsTag(Carried(static_cast<int>(eItemCategory::Tag), static_cast<int>(eTagType::ItemguardTag)));
    EXPECT_NE(tag, nullptr);
    if (tag != nullptr) tag->uses_ = static_cast<uint8_t>(uses);
    return tag;
  }
  // Seeds the game generator so that the nail's next burn count is `count`.
  static void SeedBurnCount(int count) {
    // Tries seeds upwards from 1 until one gives the wanted count; for a count of 2 the draw must
    // yield 1. The loop has no upper limit, so count must be 1, 2 or 3, or it never returns.
    for (uint32_t seed = 1;; ++seed) {
      GameRandom::Instance().setSeed(seed);
      if (1 + GameRandom::Range(0, 2) == count) {
        // The trial draw has used up the first number, so the same seed is set again and the burn
        // repeats that draw. Call this last before the burn: any draw in between would shift the
        // count.
        GameRandom::Instance().setSeed(seed);
        return;
      }
    }
  }
  int CountOf(eItemCategory category) const {
    int n = 0;
    for (const IItemImpl* item : player->inventory_->Items()) n += item->IsCategory(category) ? 1 : 0;
    return n;
  }

  std::vector<uint32_t> debts;
  ScopedConstTexts texts_;

 private:
  std::function<void(uint32_t)> previousDebt_;
};

// The burst comes with the third turn end: after two the counter reads 2, the landform stands and
// the player, diagonally beside it at (2, 2), still has all 100 points.
TEST_F(CaloricTest, BothKindsBurstAtTheThirdTurnEndAfterSetUp) {
  for (const eLandformType kind : {eLandformType::CaloricFeather, eLandformType::CaloricNail}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The first kind leaves the player hurt, so the points are filled up again for the second.
    player->hp_ = player->maxHp_ = 100;
    map.SetGameObjCell(2, 2, player);
    CLandform* landform = Make(kind, {3, 3});
    auto* caloric = KindOf<CCaloricImpl>(landform);
    ASSERT_NE(caloric, nullptr);
    EXPECT_EQ(caloric->GetCounter(), 0);
    TurnEnd(landform);
    TurnEnd(landform);
    EXPECT_EQ(caloric->GetCounter(), 2);
    EXPECT_TRUE(Standing(landform));
    EXPECT_EQ(player->hp_, 100);
    TurnEnd(landform);
    EXPECT_FALSE(Standing(landform));
    EXPECT_LT(player->hp_, 100) << "hurt beside it";
    // Puts the player back on the starting cell, away from (3, 3), before the next landform is
    // made there.
    map.SetGameObjCell(1, 1, player);
  }
}

// Each row puts one actor at (4, 4), diagonally next to the landform at (3, 3), and lets three
// turn ends pass. The feather spares a few actor types, while the nail goes by category and spares
// enemies and bosses. The scapegoat rows repeat a spared actor with that condition added, and the
// burst then hurts it.
TEST_F(CaloricTest, WhoTheBurstHurts) {
  struct Case {
    const char* name;
    eLandformType kind;
    eActorCategory category;
    int actorType;
    bool scapegoat;
    bool hurt;
  };
  const int boss = ActorTypeOf(eActorType::BossBramvelle);
  const int darkmatter = ActorTypeOf(eActorType::Darkmatter);
  const int worbisk = ActorTypeOf(eActorType::Worbisk);
  const Case cases[] = {
      {"feather, enemy", eLandformType::CaloricFeather, eActorCategory::Enemy, 1, false, true},
      {"feather, partner", eLandformType::CaloricFeather, eActorCategory::Friend, 1, false, true},
      {"feather, Bramvelle", eLandformType::CaloricFeather, eActorCategory::Boss, boss, false, false},
      {"feather, Darkmatter", eLandformType::CaloricFeather, eActorCategory::Enemy, darkmatter, false, false},
      {"feather, Worbisk", eLandformType::CaloricFeather, eActorCategory::Enemy, worbisk, false, false},
      {"feather, Worbisk as scapegoat", eLandformType::CaloricFeather, eActorCategory::Enemy, worbisk, true, true},
      {"nail, partner", eLandformType::CaloricNail, eActorCategory::Friend, 1, false, true},
      {"nail, enemy", eLandformType::CaloricNail, eActorCategory::Enemy, 1, false, false},
      {"nail, boss", eLandformType::CaloricNail, eActorCategory::Boss, 1, false, false},
      {"nail, enemy as scapegoat", eLandformType::CaloricNail, eActorCategory::Enemy, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& actor = Place(c.category, 4, 4, c.actorType);
    if (c.scapegoat) actor.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), -1, true);
    CLandform* landform = Make(c.kind, {3, 3});
    for (int turn = 0; turn < 3; ++turn) TurnEnd(landform);
    EXPECT_FALSE(Standing(landform));
    // Any drop below the 100 points an actor starts with counts as hurt; the amount does not
    // matter here.
    EXPECT_EQ(actor.hp_ < 100, c.hurt) << actor.hp_;
    // A feather also leaves a condition on those it hurts. Either of the two passes, because this
    // test does not seed the generator.
    if (c.kind == eLandformType::CaloricFeather && c.hurt) {
      EXPECT_TRUE(actor.HasCondition(eConditionType::Confusion) || actor.HasCondition(eConditionType::Bind));
    }
    // The next row places its actor on the same cell, so this one has to go first.
    Leave(actor);
  }
}

TEST_F(CaloricTest, AnUnseenBurstHurtsAlikeWithoutEffectOrSound) {
  int damage[2] = {};
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    // Column 3 lies in the room the player sees and column 9 beyond it; the enemy stands one
    // column to the right, at 4 or 10, so both bursts meet the same layout.
    const int x = seen ? 3 : 9;
    CActor& enemy = Place(eActorCategory::Enemy, x + 1, 3);
    CLandform* feather = Make(eLandformType::CaloricFeather, {x, 3});
    // The play count keeps growing through the test, so only the difference across the three turn
    // ends tells what this burst played.
    const int before = PlayCount(CSoundManager::SoundEffect, CCaloricImpl::kBurstSound);
    for (int turn = 0; turn < 3; ++turn) TurnEnd(feather);
    EXPECT_FALSE(Standing(feather));
    EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, CCaloricImpl::kBurstSound) - before, seen ? 1 : 0);
    damage[seen ? 0 : 1] = 100 - enemy.hp_;
    Leave(enemy);
  }
  // Without this check two bursts that did no damage at all would pass as equal.
  EXPECT_GT(damage[0], 0);
  EXPECT_EQ(damage[0], damage[1]);
}

TEST_F(CaloricTest, AttacksBreakAFeatherInTwoHitsANailInOne) {
  const std::pair<eLandformType, int> cases[] = {{eLandformType::CaloricFeather, 2}, {eLandformType::CaloricNail, 1}};
  for (const auto& [kind, hits] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    CLandform* landform = Make(kind, {3, 3});
    for (int n = 0; n < hits; ++n) {
      EXPECT_TRUE(landform->GetImpl()->IsBreakable());
      CCommandController commands;
      // OnAttacked reports true on the breaking hit alone: a feather gives false and then true, a
      // nail true at once.
      EXPECT_EQ(landform->GetImpl()->OnAttacked(commands, player), n + 1 == hits);
      commands.Start();
      // The break is carried out by queued commands, so they are run before Standing is asked. Ten
      // frames is the limit, which keeps a command that never finishes from hanging the test.
      for (int frame = 0; frame < 10 && !commands.IsFinished(); ++frame) commands.Update(kFrame);
    }
    EXPECT_FALSE(Standing(landform));
  }
}

// Each use of the tag takes one off the burn count. With 5 uses against 2 the tag keeps 3 and
// nothing burns; with 1 use against 3 the tag is spent and gone, and the remaining 2 turn two of
// the three foods into category Other, leaving one.
TEST_F(CaloricTest, AGuardTagTakesWhatItCanOfTheBurnCount) {
  struct Case {
    const char* name;
    int uses;
    int count;
    int tagsLeft;
    int usesLeft;
    int junk;
  };
  const Case cases[] = {
      {"5 uses against 2", 5, 2, 1, 3, 0},
      {"1 use against 3", 1, 3, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->inventory_->DeleteAll();
    MessageLog::getInstance().Clear();
    CTagImpl* guard = GuardTag(c.uses);
    for (int n = 0; n < 3; ++n) Carried(static_cast<int>(eItemCategory::Food), 1);
    // Set after the items are made, so that making them cannot use up the seeded draw.
    SeedBurnCount(c.count);
    CCaloricNailImpl::BurnItems(player);
    EXPECT_EQ(CountOf(eItemCategory::Tag), c.tagsLeft);
    // The tag is looked at only while it is still carried; once spent it has left the inventory
    // and the pointer must not be followed.
    if (c.tagsLeft > 0) {
      EXPECT_EQ(guard->GetUses(), c.usesLeft);
    }
    EXPECT_EQ(CountOf(eItemCategory::Other), c.junk);
    EXPECT_EQ(CountOf(eItemCategory::Food), 3 - c.junk);
    // Fatal, because the next line reads the first log entry.
    ASSERT_FALSE(LogLines().empty());
    EXPECT_NE(LogLines()[0].find(" shielded"), std::string::npos);
  }
}

// One food is carried and the count is 1, so the burn has a single candidate. A blessing is lost
// in place of the food, a shop item burns and is charged at 120, and a plain one burns free of
// charge.
TEST_F(CaloricTest, ABlessedItemLosesOnlyItsBlessingAndUnpaidGoodsAreCharged) {
  struct Case {
    const char* name;
    uint16_t flags;
    bool junk;
    std::vector<uint32_t> debts;
  };
  const Case cases[] = {
      {"blessed", ItemStateFlags::Blessed, false, {}},
      {"unpaid", ItemStateFlags::ShopItem, true, {PricedFood::kPrice}},
      {"plain", 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->inventory_->DeleteAll();
    debts.clear();
    IItemImpl* food = Carried(static_cast<int>(eItemCategory::Food), kPricedFoodType);
    food->flags_ |= c.flags;
    SeedBurnCount(1);
    CCaloricNailImpl::BurnItems(player);
    EXPECT_EQ(CountOf(eItemCategory::Other), c.junk ? 1 : 0);
    // The food pointer is used only in the row where the item survives; a burnt one has been
    // replaced in the inventory.
    if (!c.junk) {
      EXPECT_FALSE(food->HasFlags(ItemStateFlags::Blessed));
    }
    // Comparing the whole list also catches a charge made twice or a charge of zero.
    EXPECT_EQ(debts, c.debts);
  }
}

// The food has the Rescue flag and the other item is already of category Other. Even with the
// highest count, 3, neither is taken: the food remains and no message is logged.
TEST_F(CaloricTest, WornAndSetAsideItemsNeverBurn) {
  player->inventory_->DeleteAll();
  IItemImpl* rescued = Carried(static_cast<int>(eItemCategory::Food), 1);
  rescued->flags_ |= ItemStateFlags::Rescue;
  Carried(static_cast<int>(eItemCategory::Other), 0);
  SeedBurnCount(3);
  CCaloricNailImpl::BurnItems(player);
  EXPECT_EQ(CountOf(eItemCategory::Food), 1);
  EXPECT_TRUE(LogLines().empty());
}

// Both nails hurt the player standing one column to the right, but only the empowered one goes on
// to burn his food.
TEST_F(CaloricTest, AnEmpoweredNailBurnsThePlayersThingsWhenItHurtsHim) {
  for (const bool empowered : {false, true}) {
    SCOPED_TRACE(empowered ? "empowered" : "plain");
    player->inventory_->DeleteAll();
    player->hp_ = 100;
    for (int n = 0; n < 3; ++n) Carried(static_cast<int>(eItemCategory::Food), 1);
    map.SetGameObjCell(kUnseenLandformCell.x + 1, kUnseenLandformCell.y, player);
    CLandform* nail = Make(eLandformType::CaloricNail, kUnseenLandformCell);
    KindOf<CCaloricNailImpl>(nail)->SetEmpowered(empowered);
    for (int turn = 0; turn < 3; ++turn) TurnEnd(nail);
    EXPECT_LT(player->hp_, 100);
    // The burn count is not seeded here; it is at least 1, so one burnt item or more is enough to
    // tell the two nails apart.
    EXPECT_EQ(CountOf(eItemCategory::Other) > 0, empowered);
  }
}

}  // namespace
}  // namespace orrin::test
