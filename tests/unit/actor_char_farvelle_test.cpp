// Farvelle: her lists and the sling's range by category and rank, what she
// may sling, the hit by the thrower's rank (a partner never hurts the
// player, low ranks seldom hit, money by low ranks never), gear forced on a
// full bag, where the slung item ends (struck, at the feet, a trap sprung,
// too heavy), her walk onto items and her choice of target, and the sling
// ending alike seen or unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/chars/farvelle.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/state/floorruleflags.h"
#include "support/char_floor.h"
#include "support/dungeon_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kFarvelle = Farvelle::kActorType;
constexpr int kFoe = 0;  // a plain fighter
constexpr int kSling = Farvelle::kSlingIndex;

class FarvelleTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszSlingItemMessage_0", "{0} slings {1}"},
        {"const_g_pszSlingItemMessage_2", "{1} of {0} hits {2} for {3}"},
        {"const_g_pszSlingItemMessage_4", "{0} wears {1}"},
        {"const_g_pszSlingItemMessage_5", "{0} wears cursed {1}"},
        {"const_g_pszSlingItemMessage_6", "{0} too heavy"},
    }));
  }
  // An item of the kind lying on the cell.
  IItemImpl* put(eItemCategory category, int type, int col, int row) {
    CItem* object = map_.CreateItemByType(static_cast<int>(category), type, {col, row}, 0);
    EXPECT_NE(object, nullptr) << "item " << static_cast<int>(category) << "/" << type << " at " << col << "," << row;
    return object != nullptr ? object->GetImpl() : nullptr;
  }
  // The sling settled against the target, as the attack action settles it.
  CSlingItem& settleSling(CActor& user, CActor& target) {
    const int index = user.category_ == eActorCategory::Player ? Farvelle::kPlayerSlingIndex : kSling;
    CSlingItem& sling = *methodAt<CSlingItem>(user, index);
    sling.Prepare(&user, &target, &sequence_);
    EXPECT_TRUE(sling.CanExecute());
    return sling;
  }
  // The log lines that contain the text.
  static int mentions(const std::string& text) {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  static int onFloor(const IItemImpl* item) {
    return item != nullptr && item->location_ == eItemLocation::Floor ? 1 : 0;
  }
  CCommandController sequence_;
};

TEST_F(FarvelleTest, HerListsAndTheSlingsRangeFollowCategoryAndRank) {
  CActor& player = cast(kFarvelle, eActorCategory::Player, 0, 4, 4);
  ASSERT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<CGeneralAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage,
                          CSlingItem>()));
  EXPECT_EQ(player.GetBehaviour()->GetAttackMethod(Farvelle::kPlayerSlingIndex)->range_, 20);
  freshFloor();
  EXPECT_EQ(SkillClassesOf(*cast(kFarvelle, eActorCategory::NonPlayer, 0, 4, 4).GetBehaviour()),
            SkillClasses<CStrikeAttack>());
  const int ranges[] = {0, 5, 10, 15, 20, 20, 20};
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
    for (int rank = 0; rank < 7; ++rank) {
      freshFloor();
      CActor& f = cast(kFarvelle, category, rank, 4, 4);
      const std::string note = "category " + std::to_string(static_cast<int>(category)) + " rank " + std::to_string(rank);
      ASSERT_EQ(SkillClassesOf(*f.GetBehaviour()), (SkillClasses<CStrikeAttack, CSlingItem>())) << note;
      const CAttackMethod& sling = *f.GetBehaviour()->GetAttackMethod(kSling);
      EXPECT_EQ(sling.GetSkillId(), 48) << note;
      EXPECT_EQ(sling.weight_, 100) << note;
      EXPECT_EQ(sling.reachShape_, eReachShape::Diamond) << note;
      EXPECT_EQ(sling.range_, ranges[rank]) << note;
    }
  }
}

TEST_F(FarvelleTest, WhatSheMaySling) {
  enum class Kind { Food, ShopFood, HiddenTrap, KnownTrap, WarpTrap, Material };
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    Kind kind;
    bool fullBag;
    bool revealed;
    bool slings;
  };
  const Case cases[] = {
      {"an enemy's food", eActorCategory::Enemy, 0, Kind::Food, false, false, true},
      {"a low enemy spares the shop's goods", eActorCategory::Enemy, 1, Kind::ShopFood, false, false, false},
      {"from rank 2 the shop's goods too", eActorCategory::Enemy, 2, Kind::ShopFood, false, false, true},
      {"an enemy sees no hidden trap", eActorCategory::Enemy, 3, Kind::HiddenTrap, false, false, false},
      {"unless the floor is revealed", eActorCategory::Enemy, 3, Kind::HiddenTrap, false, true, true},
      {"a known trap", eActorCategory::Enemy, 0, Kind::KnownTrap, false, false, true},
      {"never a warp trap", eActorCategory::Friend, 3, Kind::WarpTrap, false, true, false},
      {"a partner's hidden trap", eActorCategory::Friend, 0, Kind::HiddenTrap, false, false, true},
      {"a partner's food while the bag has room", eActorCategory::Friend, 0, Kind::Food, false, false, true},
      {"not once the bag is full", eActorCategory::Friend, 0, Kind::Food, true, false, false},
      {"materials whatever the bag", eActorCategory::Friend, 0, Kind::Material, true, false, true},
      {"never the shop's goods for a partner", eActorCategory::Friend, 5, Kind::ShopFood, false, false, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    if (c.revealed) game_.run.floorState.floorRuleFlags |= FloorFlagRevealed;
    if (c.fullBag) {
      while (!player_->inventory_->IsFull()) ASSERT_NE(carry(*player_, eItemCategory::Food, 0), nullptr) << c.name;
    }
    IItemImpl* item = nullptr;
    switch (c.kind) {
      case Kind::Food: item = put(eItemCategory::Food, 0, 5, 3); break;
      case Kind::ShopFood:
        item = put(eItemCategory::Food, 0, 5, 3);
        if (item != nullptr) item->flags_ |= ItemStateFlags::ShopItem;
        break;
      case Kind::HiddenTrap:
      case Kind::KnownTrap: {
        CTrapImpl& trap = lay(eTrapType::Slow, 5, 3);
        trap.SetDetected(c.kind == Kind::KnownTrap);
        item = &trap;
        break;
      }
      case Kind::WarpTrap: item = &lay(eTrapType::Warp, 5, 3); break;
      case Kind::Material: item = put(eItemCategory::Material, 0, 5, 3); break;
    }
    ASSERT_NE(item, nullptr) << c.name;
    CActor& f = cast(kFarvelle, c.category, c.rank, 5, 3);
    EXPECT_EQ(CanSlingItem(f, item), c.slings) << c.name;
    EXPECT_EQ(f.GetBehaviour()->DecideAttack(), c.slings ? 1 : -1) << c.name;
  }
}

// Over many draws: the player always hits, a partner never hurts the
// player, rank 0 and 1 hit about one in ten, rank 2 three in four, and money
// from rank 2 or below never hits.
TEST_F(FarvelleTest, TheHitFollowsTheThrowersRank) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    bool money;
    int least;  // hits of kThrows
    int most;
  };
  constexpr int kThrows = 200;
  const Case cases[] = {
      {"the player", eActorCategory::Player, 0, false, kThrows, kThrows},
      {"a partner at the player", eActorCategory::Friend, 5, false, 0, 0},
      {"rank 0", eActorCategory::Enemy, 0, false, 5, 40},
      {"rank 1", eActorCategory::Enemy, 1, false, 5, 40},
      {"rank 2", eActorCategory::Enemy, 2, false, 125, 175},
      {"rank 2's money", eActorCategory::Enemy, 2, true, 0, 0},
  };
  for (const Case& c : cases) {
    freshFloor();
    put(c.money ? eItemCategory::Other : eItemCategory::Food, c.money ? Money::kType : 0, 5, 3);
    CActor& f = cast(kFarvelle, c.category, c.rank, 5, 3);
    CActor& target = c.category == eActorCategory::Player ? cast(kFoe, eActorCategory::Enemy, 0, 6, 3) : *player_;
    int hits = 0;
    for (int i = 0; i < kThrows; ++i) hits += settleSling(f, target).Hits() ? 1 : 0;
    EXPECT_GE(hits, c.least) << c.name;
    EXPECT_LE(hits, c.most) << c.name;
  }
}

// A thrown weapon forced on a bag of `carried` items: a bag under the
// capacity takes it as it is, a full one gives up something for it, one over
// the capacity takes nothing on.
TEST_F(FarvelleTest, GearIsForcedOnOnlyUpToAFullBag) {
  const int capacity = CInventory::GetCapacity();
  struct Case {
    const char* name;
    int carried;
    bool forcedSometimes;
    bool givesUp;
  };
  const Case cases[] = {
      {"room in the bag", capacity - 1, true, false},
      {"a full bag", capacity, true, true},
      {"over the capacity", capacity + 1, false, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    loadWeaponKinds();
    wear(*player_, eEquipSlot::Weapon);  // what a full bag may give up besides its loose items
    std::vector<IItemImpl*> bag;
    for (int i = 0; i < c.carried; ++i) bag.push_back(CreateInitializedItem(static_cast<int>(eItemCategory::Food), 0).release());
    player_->inventory_->AppendAll(bag);
    ASSERT_EQ(player_->inventory_->Size(), c.carried) << c.name;
    ASSERT_NE(put(eItemCategory::Weapon, 0, 5, 3), nullptr) << c.name;
    CActor& f = cast(kFarvelle, eActorCategory::Enemy, 3, 5, 3);
    int forced = 0;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
      GameRandom::Instance().setSeed(seed);
      const CSlingItem& sling = settleSling(f, *player_);
      if (!sling.Equips()) continue;
      ++forced;
      EXPECT_TRUE(sling.Hits()) << c.name;
      EXPECT_EQ(sling.ToDrop() != nullptr, c.givesUp) << c.name << " seed " << seed;
    }
    EXPECT_EQ(forced > 0, c.forcedSometimes) << c.name;
  }
}

// Where the slung item ends, played through the attack action.
TEST_F(FarvelleTest, TheSlungItemStrikesLandsSpringsOrStaysTooHeavy) {
  // An enemy's loaf at the player: whenever it hits it hurts and is gone.
  CActor& enemy = cast(kFarvelle, eActorCategory::Enemy, 4, 4, 2);
  IItemImpl* loaf = put(eItemCategory::Food, 0, 4, 2);
  const int32_t hp = player_->hp_;
  use(enemy, kSling, player_);
  ASSERT_EQ(mentions("slings"), 1) << testing::PrintToString(lines());
  if (mentions("hits " + player_->GetLogName()) == 1) {
    EXPECT_LT(player_->hp_, hp);
  } else {
    EXPECT_EQ(player_->hp_, hp);
  }

  // A partner's loaf at the player lands at his feet, unhurt.
  freshFloor();
  CActor& partner = cast(kFarvelle, eActorCategory::Friend, 3, 4, 2);
  loaf = put(eItemCategory::Food, 0, 4, 2);
  use(partner, kSling, player_);
  EXPECT_EQ(player_->hp_, hp);
  ASSERT_EQ(onFloor(loaf), 1);
  EXPECT_LE(CDungeonMap::GetDistance(static_cast<CItem*>(loaf->holder_)->GetPoints(), player_->GetPoints()), 1);

  // A partner slings traps at foes only; a trap that hits springs on its
  // target (the player's sling always hits).
  freshFloor();
  CActor& partnerOnTrap = cast(kFarvelle, eActorCategory::Friend, 0, 4, 2);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
  lay(eTrapType::Slow, 4, 2);  // hidden: a partner slings it all the same
  EXPECT_TRUE(methodAt<CSlingItem>(partnerOnTrap, kSling)->CanTarget(&partnerOnTrap, &foe));
  EXPECT_FALSE(methodAt<CSlingItem>(partnerOnTrap, kSling)->CanTarget(&partnerOnTrap, player_));
  freshFloor();
  CActor& leader = cast(kFarvelle, eActorCategory::Player, 0, 4, 2);
  CActor& slowed = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
  lay(eTrapType::Slow, 4, 2).SetDetected(true);
  use(leader, Farvelle::kPlayerSlingIndex, &slowed);
  EXPECT_TRUE(slowed.HasCondition(eConditionType::Slow)) << testing::PrintToString(lines());

  // On a floor of gravity nothing is slung; a boss slings all the same.
  for (eActorCategory category : {eActorCategory::Enemy, eActorCategory::Boss}) {
    freshFloor();
    game_.run.floorState.floorRuleFlags |= FloorFlagGravity;
    CActor& f = cast(kFarvelle, category, 4, 4, 2);
    loaf = put(eItemCategory::Food, 0, 4, 2);
    use(f, kSling, player_);
    const bool boss = category == eActorCategory::Boss;
    EXPECT_EQ(mentions("too heavy"), boss ? 0 : 1) << static_cast<int>(category);
    EXPECT_EQ(mentions("slings"), boss ? 1 : 0) << static_cast<int>(category);
  }
}

// A shop room (9,1)-(12,5) east of the player's room. Goods slung out of
// it while the player stands outside lose the shop's claim; landing in the
// shop again, they are its goods once more; struck, they are gone.
TEST_F(FarvelleTest, SlungGoodsKeepTheShopsClaimWhereTheyLandInIt) {
  int landed = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    freshFloor();
    ASSERT_GE(AddTestRoom(map_, 9, 1, 12, 5, eRoomType::Shop), 0);
    GameRandom::Instance().setSeed(seed);
    IItemImpl* goods = put(eItemCategory::Food, 0, 10, 3);
    ASSERT_NE(goods, nullptr);
    goods->flags_ |= ItemStateFlags::ShopItem;
    CActor& f = cast(kFarvelle, eActorCategory::Enemy, 2, 10, 3);
    CActor& partner = cast(kFoe, eActorCategory::Friend, 0, 11, 4);
    use(f, kSling, &partner);
    EXPECT_EQ(mentions("slings"), 1) << "seed " << seed;
    if (onFloor(goods) == 1) {
      ++landed;
      const QzPoint at = static_cast<CItem*>(goods->holder_)->GetPoints();
      // (Only goods with a price may be the shop's: the fixture's have none.)
      const bool inShop = map_.GetRoomType(map_.GetRoomIndex(at.x, at.y)) == eRoomType::Shop;
      EXPECT_EQ(goods->IsShopItem(), inShop && goods->CanBeShopItem()) << "seed " << seed;
    }
  }
  EXPECT_GT(landed, 0) << "no throw missed: the landing went untried";
  // Slung at the player outside the shop, they are his to pay for no more.
  freshFloor();
  IItemImpl* goods = put(eItemCategory::Food, 0, 4, 2);
  goods->flags_ |= ItemStateFlags::ShopItem;
  CActor& f = cast(kFarvelle, eActorCategory::Enemy, 2, 4, 2);
  use(f, kSling, player_);
  EXPECT_TRUE(onFloor(goods) == 0 || !goods->IsShopItem());
}

TEST_F(FarvelleTest, SheWalksOntoItemsAndSlingsAtAScapegoatFirst) {
  // The nearest slingable item beside her is where she heads.
  CActor& f = cast(kFarvelle, eActorCategory::Enemy, 3, 5, 3);
  put(eItemCategory::Food, 0, 6, 4);
  const std::optional<QzPoint> to = f.GetBehaviour()->GetMoveDestination();
  ASSERT_TRUE(to.has_value());
  EXPECT_EQ(*to, (QzPoint{6, 4}));

  // On an item, a Scapegoat beside her goes before the nearer player.
  freshFloor();
  CActor& g = cast(kFarvelle, eActorCategory::Enemy, 3, 3, 2);
  IItemImpl* loaf = put(eItemCategory::Food, 0, 3, 2);
  CActor& goat = cast(kFoe, eActorCategory::Enemy, 0, 4, 3, 1000);
  goat.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), 10, false);
  ASSERT_EQ(g.GetBehaviour()->DecideAttack(), 1);
  ASSERT_TRUE(g.GetBehaviour()->PerformAttack());
  const int32_t hp = player_->hp_;
  settle();
  EXPECT_EQ(mentions("slings"), 1);
  EXPECT_EQ(player_->hp_, hp) << "the player was not the target";
  // Struck, the loaf is gone and the goat hurt; else it lies at the goat's feet.
  if (onFloor(loaf) == 1) {
    EXPECT_LE(CDungeonMap::GetDistance(static_cast<CItem*>(loaf->holder_)->GetPoints(), goat.GetPoints()), 1);
  } else {
    EXPECT_LT(goat.hp_, 1000);
  }
}

TEST_F(FarvelleTest, TheSlingEndsAliveSeenOrUnseen) {
  const auto both = SkillRun(29, [this] {
    CActor& f = cast(kFarvelle, eActorCategory::Enemy, 3, 4, 2);
    put(eItemCategory::Food, 0, 4, 2);
    use(f, kSling, player_);
    return std::vector<CActor*>{player_, &f};
  });
  ExpectSeenAndUnseenAlike(both);
}

}  // namespace
}  // namespace orrin::test
