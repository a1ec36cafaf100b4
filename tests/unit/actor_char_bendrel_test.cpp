// Bendrel: her lists by category and rank, the charge clock and the flight,
// the beams' lines, costs and floor damage, the thefts and the absorber, the
// star barrages and meteor showers, and every skill ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/bendrel.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/condition/condition.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "support/broken_walls.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kBendrel = Bendrel::kActorType;
constexpr int kSmabbit = Bendrel::kSmabbitType;
constexpr int kFoe = 0;  // a plain fighter
using C = eConditionType;
using P = Orrin::Primitive::QzPoint;

// The fixture adds to the floor a purse and stock in game_, short texts the tests can search for,
// and a player tough enough to outlast the beams, so a hit shows as lost HP and not as a death.
class BendrelTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The services hold a bare pointer to this fixture's member, which is why TearDown sets it
    // back to null before the floor is taken down.
    ActorServices::getInstance().gameData = &game_;
    game_.moneyCarried = 0;
    // The texts are cut down to fragments that linesWith looks for. The four flight messages share
    // the same words, so a test finds "flies off" whichever of them is picked.
    addTexts({{"const_g_pszGlareboltMessage_0", "{0} fires the spark"},
              {"const_g_pszFinalSparkMessage_0", "{0} fires the final spark"},
              {"const_g_pszFinalGlareboltMessage_0", "{0} fires the final master spark"},
              {"const_g_pszZudizChargeMessage_0", "{0} charges"},
              {"const_g_pszSnatchMessage_0", "{0} snatched {1}"},
              {"const_g_pszSnatchMessage_1", "{0} pulled {1}"},
              {"const_g_pszSnatchMessage_2", "{0} took {1} money"},
              {"const_g_pszSnatchMessage_3", "the theft failed"},
              {"const_g_pszSnatchMessage_4", "flies off"},
              {"const_g_pszSnatchMessage_5", "flies off"},
              {"const_g_pszSnatchMessage_6", "flies off"},
              {"const_g_pszSnatchMessage_7", "flies off"},
              {"const_g_pszGoldStealFingerMessage", "{0} reaches out"},
              {"const_g_pszMagicAbsorberMessage", "{0} absorbs"},
              {"const_g_pszMeteornikShower", "{0} calls meteors"},
              {"const_g_pszAttackActionMessage_1", "{0} hit {1} for {2} in all"}});
    // All three HP fields are raised together, so that neither the cap nor the base it comes from
    // disagrees with the current value.
    player_->hp_ = player_->maxHp_ = player_->baseMaxHp_ = 5000;
  }
  void TearDown() override {
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }

  CActor& bendrel(eActorCategory category, int rank, int col, int row, int32_t hp = 1000) {
    return cast(kBendrel, category, rank, col, row, hp);
  }
  static Bendrel& of(CActor& actor) { return behaviourOf<Bendrel>(actor); }
  // The player leaves the old cell before being set on the new one, or the old cell would go on
  // holding it as well.
  void movePlayer(int col, int row) {
    map_.DetachFromCell(player_);
    ASSERT_TRUE(map_.SetGameObjCell(col, row, player_));
  }
  CItem* lay(eItemCategory category, int type, int col, int row) {
    // PlaceExact asks for this very cell. The beam tests depend on it, since an item one row aside
    // is meant to survive.
    CItem* item = map_.CreateItemByType(static_cast<int>(category), type, {col, row}, PlaceExact);
    EXPECT_NE(item, nullptr) << col << "," << row;
    return item;
  }
  bool itemOn(int col, int row) const { return map_.GetCell(col, row)->GetObj(eGameObjType::Item) != nullptr; }
  bool wallAt(int col, int row) const { return map_.GetCell(col, row)->GetCellType() == eCellType::Wall; }
  // Walls that break: the floor keeps its one layer from case to case.
  void walls(const std::vector<P>& cells) {
    if (map_.GetMapLayerCount() == 0) FitWallBreakParts(map_, &redrawn_, &rebuilds_);
    for (const P& p : cells) wall(p.x, p.y);
  }
  int linesWith(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // Adds up the money bags in the inventory and passes over whatever else is carried. If asked, it
  // also lists the amounts in inventory order, which lets a test tell the last bag from the full
  // ones.
  static uint32_t bagsIn(const CActor& actor, std::vector<uint32_t>* amounts = nullptr) {
    uint32_t sum = 0;
    for (IItemImpl* item : actor.inventory_->Items()) {
      const auto* bag = dynamic_cast<const EndowedMoney*>(item);
      if (bag == nullptr) continue;
      sum += bag->GetAmount();
      if (amounts != nullptr) amounts->push_back(bag->GetAmount());
    }
    return sum;
  }

  std::vector<P> redrawn_;
  int rebuilds_ = 0;
};

// Each category has its own list, and where the list has five entries the beam comes last, so
// kBeamIndex serves the player, the partner and the thieves alike.
TEST_F(BendrelTest, HerListsByCategoryAndRank) {
  CActor& player = bendrel(eActorCategory::Player, 0, 5, 2);
  EXPECT_EQ(SkillClassesOf(of(player)),
            (SkillClasses<CGeneralAttack, Stardust, SpreadStar, MeteornikShower, ZizazoDiverMethod>()));
  EXPECT_FLOAT_EQ(of(player).GetAttackMethod(Bendrel::kPlayerShowerIndex)->power_, 0.15f);
  const CAttackMethod& spark = *of(player).GetAttackMethod(Bendrel::kBeamIndex);
  EXPECT_EQ(spark.GetSkillId(), 169);
  EXPECT_EQ(spark.attackKind_, static_cast<int8_t>(eAttackType::Barrage));
  EXPECT_EQ(spark.damageFormula_, static_cast<int8_t>(eDamageFormula::Skill));
  EXPECT_FLOAT_EQ(spark.power_, 3.0f);
  CActor& partner = bendrel(eActorCategory::Friend, 0, 5, 3);
  EXPECT_EQ(SkillClassesOf(of(partner)), (SkillClasses<CGeneralAttack, MeteornikShowerPartner, GoldStealFinger,
                                                       MagicAbsorber, FinalSparkMethod>()));
  const CAttackMethod& final = *of(partner).GetAttackMethod(Bendrel::kBeamIndex);
  EXPECT_FLOAT_EQ(final.power_, 1.25f);
  EXPECT_EQ(final.weight_, 7);
  EXPECT_EQ(final.sightRange_, 1);
  // A NonPlayer gets the plain strike and no more, even at rank 3, where an enemy would have the
  // whole set of thefts and the beam.
  EXPECT_EQ(SkillClassesOf(of(bendrel(eActorCategory::NonPlayer, 3, 5, 4))), SkillClasses<CStrikeAttack>());
  EXPECT_EQ(player.weaponHand_, 1);
  EXPECT_EQ(player.shieldHand_, 1);

  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> list;
    bool armed;
  };
  using Thief = std::vector<std::type_index>;
  const Thief enemy = SkillClasses<BendrelAttack, BorrowMoney, Snatch, ZudizCharge, ZizazoDiverMethod>();
  // Ranks count from 0, so rank 4 is the fifth. An enemy keeps one list from rank 1 on, while a
  // boss changes its beam at rank 3 and again at rank 4; being armed from the start begins at rank
  // 4 for both.
  const Case cases[] = {
      {eActorCategory::Enemy, 0, SkillClasses<BendrelAttack>(), false},
      {eActorCategory::Enemy, 1, enemy, false},
      {eActorCategory::Enemy, 3, enemy, false},
      {eActorCategory::Enemy, 4, enemy, true},
      {eActorCategory::Enemy, 5, enemy, true},
      {eActorCategory::Boss, 0, SkillClasses<BendrelAttack>(), false},
      {eActorCategory::Boss, 2, enemy, false},
      {eActorCategory::Boss, 3, SkillClasses<BendrelAttack, BorrowMoney, Snatch, ZudizCharge, FinalSparkMethod>(), false},
      {eActorCategory::Boss, 4, SkillClasses<BendrelAttack, BorrowMoney, Snatch, ZudizCharge, FinalZizazoDiverMethod>(),
       true},
  };
  // Both types share the behaviour, so the whole table must hold for each of them.
  for (int type : {kBendrel, kSmabbit}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << type << " category " << static_cast<int>(c.category) << " rank "
                                      << c.rank);
      freshFloor();
      CActor& thief = cast(type, c.category, c.rank, 5, 2);
      const Bendrel& b = of(thief);
      EXPECT_EQ(SkillClassesOf(b), c.list);
      EXPECT_EQ(b.Has(Bendrel::kArmed), c.armed);
      EXPECT_FALSE(b.Has(Bendrel::kFleeing | Bendrel::kCharged));
      EXPECT_EQ(thief.HasCondition(C::Float), c.armed) << "in the air from the fifth rank";
      if (c.armed) {
        // The Float slot carries NoExpiry, so the flight does not run out like an ordinary
        // condition; having the condition alone would not show that.
        EXPECT_NE(thief.conditions_.GetSlot(static_cast<int>(C::Float))->flags & ConditionSlotFlag::NoExpiry, 0);
        EXPECT_TRUE(thief.HasCondition(C::Quick));
      }
    }
  }
}

TEST_F(BendrelTest, OnlyTheStarWitchSwapsHerWalkForTheFlight) {
  for (int type : {kBendrel, kSmabbit}) {
    SCOPED_TRACE(type);
    freshFloor();
    CActor& thief = cast(type, eActorCategory::Enemy, 1, 5, 2);
    const int before = thief.GetAnimTable()[AnimIndex::Walk + 4].fps;
    of(thief).TakeFlight();
    // One comparison covers both types: the walk's rate has to change for kBendrel and stay as it
    // was for kSmabbit, while the conditions checked next are the same for both.
    EXPECT_EQ(thief.GetAnimTable()[AnimIndex::Walk + 4].fps != before, type == kBendrel);
    EXPECT_TRUE(thief.HasCondition(C::Float));
    EXPECT_FALSE(thief.HasCondition(C::Quick)) << "Quick from the fourth rank";
    // The thief mark and Hovering are set first so that ResetAI has something to clear; on an
    // untouched actor the checks after it would pass without any reset.
    of(thief).MarkThief();
    thief.stateFlags_ |= ActorState::Hovering;
    of(thief).ResetAI();
    EXPECT_EQ(thief.GetAnimTable()[AnimIndex::Walk + 4].fps, before) << "the ordinary walk again";
    EXPECT_FALSE(of(thief).Has(Bendrel::kFleeing | Bendrel::kArmed));
    EXPECT_FALSE(thief.HasState(ActorState::Hovering));
    EXPECT_TRUE(thief.HasCondition(C::Float)) << "Float stays over a floor change";
  }
}

// The charge held until the hold limit (6 - rank), fired by PerformAttack.
TEST_F(BendrelTest, TheChargeIsHeldUntilTheHoldLimitThenFired) {
  struct Case {
    int rank;
    int turnEndsBeforeFiring;
  };
  // The charge starts with a hold of 1 and each turn end adds 1. At rank 5 the limit is 6 - 5 = 1
  // and the beam goes off at once; at rank 1 the limit is 5, so 1 + 4 turn ends are needed; at
  // rank 3 it is 3, so two.
  for (const Case& c : {Case{5, 0}, Case{1, 4}, Case{3, 2}}) {
    SCOPED_TRACE(c.rank);
    freshFloor();
    CActor& thief = bendrel(eActorCategory::Enemy, c.rank, 5, 2);
    Bendrel& b = of(thief);
    b.MarkThief();
    b.CompleteCharge();
    EXPECT_EQ(b.hold_, 1);
    EXPECT_EQ(b.DecideAttack(), 1) << "a charged thief always attacks";
    EXPECT_FALSE(methodAt<CAttackMethod>(thief, 0)->CanUse(&thief)) << "nor strikes";
    for (int turn = 0; turn <= c.turnEndsBeforeFiring; ++turn) {
      // This is the order of a thief's turn: find a target, choose a skill, perform it.
      // PerformAttack works on the choice made by the call before, so the steps can't be swapped.
      ASSERT_TRUE(b.FindTargetAndDecide());
      b.ChooseSkill(true);
      ASSERT_NE(b.GetChosenMethod(), nullptr);
      ASSERT_EQ(b.GetChosenMethod(), b.GetAttackMethod(Bendrel::kBeamIndex)) << "the beam alone may be chosen";
      // The facing is turned north before each try, so the 6 seen afterwards must come from
      // PerformAttack. It turns the thief even on the turns when it just holds the charge.
      thief.facing_ = 0;
      const bool fired = b.PerformAttack();
      EXPECT_EQ(thief.facing_, 6) << "it faces its target";
      EXPECT_EQ(fired, turn == c.turnEndsBeforeFiring) << "turn " << turn;
      settle();
      // The hold grows at the end of a turn, and just while the charge is still there; after the
      // shot the counter must be found at 0.
      if (!fired) b.OnTurnAI();
    }
    EXPECT_FALSE(b.Has(Bendrel::kCharged | Bendrel::kArmed)) << "firing spends the charge";
    EXPECT_EQ(b.hold_, 0);
    EXPECT_LT(player_->hp_, 5000);
  }
}

// With rank 4 the limit is 6 - 4 = 2. The hold goes from 1 to 2, the next turn end sets it back to
// 0 with the charge still held, and the one after that drops the charge.
TEST_F(BendrelTest, AChargeWithoutTargetRunsOutOnTheClock) {
  CActor& thief = bendrel(eActorCategory::Enemy, 4, 5, 2);  // limit 2
  Bendrel& b = of(thief);
  b.CompleteCharge();
  b.OnTurnAI();
  EXPECT_EQ(b.hold_, 2);
  b.OnTurnAI();
  EXPECT_TRUE(b.Has(Bendrel::kCharged)) << "held while the hold counter climbs";
  EXPECT_EQ(b.hold_, 0);
  b.OnTurnAI();
  EXPECT_FALSE(b.Has(Bendrel::kCharged)) << "the clock drops it";
  EXPECT_TRUE(b.Has(Bendrel::kArmed)) << "armed still: it may charge again";
  // The absorber's cooldown runs on the same turn clock and falls by one, here from 2 to 1.
  b.absorberCooldown_ = 2;
  b.OnTurnAI();
  EXPECT_EQ(b.absorberCooldown_, 1);
}

TEST_F(BendrelTest, OnlyADisablingConditionDropsTheCharge) {
  struct Case {
    const char* what;
    eDamageFormula formula;
    C condition;
    bool drops;
  };
  // Two things must come together: the formula is ConditionOnly, and the condition is Sleep,
  // Sealed or Dozing. Poison fails the second and a blow that carries Sleep fails the first, so
  // both leave the charge alone.
  const Case cases[] = {
      {"sleep", eDamageFormula::ConditionOnly, C::Sleep, true},
      {"sealed", eDamageFormula::ConditionOnly, C::Sealed, true},
      {"dozing", eDamageFormula::ConditionOnly, C::Dozing, true},
      {"poison", eDamageFormula::ConditionOnly, C::Poisoning, false},
      {"a blow", eDamageFormula::Normal, C::Sleep, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    Bendrel& b = of(bendrel(eActorCategory::Enemy, 4, 5, 2));
    b.CompleteCharge();
    // One turn end brings the hold to 2, the limit for rank 4, so that a kept counter (2) and a
    // cleared one (0) can't be confused.
    b.OnTurnAI();
    DamageRequest request;
    request.formula = c.formula;
    request.condition = static_cast<int32_t>(c.condition);
    // The filter gets a result that already carries the condition. It may change the thief's own
    // state, but has to hand the condition on as it came.
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.condition = request.condition;
    b.FilterIncomingDamage(result, request);
    EXPECT_EQ(b.Has(Bendrel::kCharged), !c.drops);
    EXPECT_EQ(b.hold_, c.drops ? 0 : 2);
    EXPECT_EQ(result.condition, request.condition) << "the result is left alone";
  }
}

TEST_F(BendrelTest, AFleeingThiefRunsAwayAndNeverStrikes) {
  CActor& thief = bendrel(eActorCategory::Enemy, 1, 3, 2);
  Bendrel& b = of(thief);
  // The strike is allowed before the mark is set, which shows that the refusals below come from
  // the mark and not from the position or the rank.
  EXPECT_TRUE(methodAt<BendrelAttack>(thief, 0)->CanUse(&thief));
  b.MarkThief();
  EXPECT_FALSE(methodAt<BendrelAttack>(thief, 0)->CanUse(&thief));
  EXPECT_FALSE(methodAt<BorrowMoney>(thief, Bendrel::kBorrowIndex)->CanUse(&thief));
  EXPECT_FALSE(methodAt<Snatch>(thief, Bendrel::kSnatchIndex)->CanUse(&thief));
  // The choice of a target has to come before MoveStep, because the flight needs somebody to run
  // from.
  b.FindTargetAndDecide();
  ASSERT_NE(b.GetChosenTarget(), nullptr);
  const int before = std::abs(thief.GetPoints().x - player_->GetPoints().x);
  ASSERT_TRUE(b.MoveStep());
  settle();
  // The thief starts one column from the player at (2,2), so the step must take it to column 4 or
  // beyond; a step straight up or down would not pass.
  EXPECT_GT(std::abs(thief.GetPoints().x - player_->GetPoints().x), before) << "away from the others";
}

// ---- beams ----

TEST_F(BendrelTest, AnEnemysBeamPaysInHpBreaksItsLineAndTakesTheItems) {
  // The thief at (6,2) fires west through the wall at (4,2), over the item at (3,2) and the
  // player, to the enemy at (1,2). The walls and the item one row aside show how narrow the line
  // is.
  walls({{4, 1}, {4, 2}, {4, 3}});
  CActor& thief = bendrel(eActorCategory::Enemy, 5, 6, 2);
  CActor& other = cast(kFoe, eActorCategory::Enemy, 0, 1, 2, 5000);
  lay(eItemCategory::Food, 0, 3, 2);
  lay(eItemCategory::Food, 0, 3, 3);
  of(thief).CompleteCharge();
  use(thief, Bendrel::kBeamIndex, player_);
  // 5 * 1000 / 20 = 250 is paid, which leaves 750. The two targets lose 250 + 5 * 50 = 500 each
  // and end at 4500.
  EXPECT_EQ(thief.hp_, 1000 - 5 * 1000 / 20) << "rank x HP / 20";
  EXPECT_EQ(player_->hp_, 5000 - (250 + 5 * 50));
  EXPECT_EQ(other.hp_, 5000 - (250 + 5 * 50)) << "an enemy's beam hits enemies too";
  EXPECT_FALSE(wallAt(4, 2));
  EXPECT_TRUE(wallAt(4, 1));
  EXPECT_TRUE(wallAt(4, 3));
  EXPECT_FALSE(itemOn(3, 2));
  EXPECT_TRUE(itemOn(3, 3));
  EXPECT_EQ(linesWith("on average"), 1) << "two targets hit";
}

TEST_F(BendrelTest, TheWallBandFollowsTheFacing) {
  struct Case {
    const char* what;
    P user;
    int facing;
    std::vector<P> opened, kept;
  };
  // From (3,4) the north-east line runs over (4,3), (5,2) and (6,1). One column to each side of it
  // opens (5,1) and (6,2) as well. At row 1 the band covers columns 5 to 7 and at row 2 columns 4
  // to 6, so (4,1) and (7,2) stay.
  const Case cases[] = {
      {"north: its line only", {4, 4}, 0, {{4, 1}}, {{3, 1}, {5, 1}}},
      {"north-east: one cell each side", {3, 4}, 1, {{6, 1}, {5, 1}, {6, 2}}, {{7, 2}, {4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    std::vector<P> all = c.opened;
    all.insert(all.end(), c.kept.begin(), c.kept.end());
    walls(all);
    // The player is moved far off so that no line meets anybody. The beam must still break its
    // walls and cost HP without a target, following the facing set by hand.
    movePlayer(12, 6);
    CActor& thief = bendrel(eActorCategory::Enemy, 5, c.user.x, c.user.y);
    thief.facing_ = c.facing;
    of(thief).CompleteCharge();
    use(thief, Bendrel::kBeamIndex, nullptr);
    for (const P& p : c.opened) EXPECT_FALSE(wallAt(p.x, p.y)) << p.x << "," << p.y;
    for (const P& p : c.kept) EXPECT_TRUE(wallAt(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(linesWith("on average"), 0) << "nobody on the line";
    EXPECT_LT(thief.hp_, 1000) << "it still pays";
  }
}

TEST_F(BendrelTest, TheLinesGoTowardAnOffAxisTargetWhileTheWallsFollowTheTurnedFacing) {
  walls({{6, 1}, {6, 3}});
  CActor& thief = bendrel(eActorCategory::Enemy, 5, 4, 3);
  // The target is 3 columns and 2 rows away, which no straight or diagonal line meets. The nearest
  // direction is north-east, whose line passes (6,1) and leaves the floor before column 7.
  movePlayer(7, 1);  // north-east, off the diagonal
  of(thief).CompleteCharge();
  auto& beam = *methodAt<BendrelSkill>(thief, Bendrel::kBeamIndex);
  CCommandController sequence;
  // Prepare is called by hand to look at the collected targets, before use runs the skill in full
  // and turns the thief.
  beam.Prepare(&thief, player_, &sequence);
  ASSERT_TRUE(beam.CanExecute());
  EXPECT_TRUE(beam.targets_.empty()) << "the north-east line misses (7,1)";
  use(thief, Bendrel::kBeamIndex, player_);
  EXPECT_EQ(thief.facing_, 1);
  EXPECT_FALSE(wallAt(6, 1));
  EXPECT_TRUE(wallAt(6, 3));
}

TEST_F(BendrelTest, ThePartnersAndPlayersBeamsSpareWallsAndItems) {
  struct Case {
    const char* what;
    eActorCategory user;
    bool hitsTheAlly;
  };
  // The ally at (3,3) stands in front and the foe at (6,3) behind the wall, all in the user's row.
  // The partner's beam leaves the ally unhurt and the player's does not, yet both get past the
  // wall without opening it.
  for (const Case& c : {Case{"partner", eActorCategory::Friend, false}, Case{"player", eActorCategory::Player, true}}) {
    SCOPED_TRACE(c.what);
    freshFloor();
    walls({{5, 3}});
    CActor& user = bendrel(c.user, 0, 2, 3);
    user.facing_ = 2;
    CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 3, 3, 5000);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 3, 5000);
    lay(eItemCategory::Food, 0, 4, 3);
    const int32_t hp = user.hp_;
    use(user, Bendrel::kBeamIndex, nullptr);
    EXPECT_EQ(user.hp_, hp) << "no HP paid";
    EXPECT_EQ(ally.hp_ < 5000, c.hitsTheAlly);
    EXPECT_LT(foe.hp_, 5000);
    EXPECT_TRUE(wallAt(5, 3));
    EXPECT_TRUE(itemOn(4, 3));
  }
}

TEST_F(BendrelTest, ABossesFiveLinesRemoveItemsButNoWallsOnABossFloor) {
  // The walls stand on the outer lines, rows 1 and 5, where they would be in the beam's way; that
  // they stay is due to the floor type set here.
  map_.floorType_ = eFloorType::Boss;
  walls({{3, 1}, {3, 5}});
  CActor& boss = bendrel(eActorCategory::Boss, 4, 6, 3);
  movePlayer(1, 3);
  // The boss stands on row 3, so five lines cover rows 1 to 5, two to each side, and the item on
  // row 6 is the first one outside.
  for (int row = 1; row <= 5; ++row) lay(eItemCategory::Food, 0, 4, row);
  lay(eItemCategory::Food, 0, 4, 6);
  of(boss).CompleteCharge();
  use(boss, Bendrel::kBeamIndex, player_);
  // The boss pays a fifth of its HP, 1000 / 5 = 200, and is left with 800.
  EXPECT_EQ(boss.hp_, 1000 - 1000 / 5);
  for (int row = 1; row <= 5; ++row) EXPECT_FALSE(itemOn(4, row)) << row;
  EXPECT_TRUE(itemOn(4, 6)) << "off the five lines";
  EXPECT_TRUE(wallAt(3, 1));
  EXPECT_TRUE(wallAt(3, 5));
}

// ---- thefts and the absorber ----

TEST_F(BendrelTest, TheMoneyTakenByRank) {
  struct Case {
    uint32_t money;
    int rank;
    uint32_t least, most;
  };
  // For 1000 at rank 1 the bounds are a tenth and a fifth of the purse, and for 20000 at rank 3 a
  // quarter and two fifths. The large purse tests the cap of 50000, and the purse of 3 that at
  // least 1 and no more than is there gets taken.
  const Case cases[] = {{1000, 1, 100, 200}, {300000, 5, 10000, 50000}, {3, 1, 1, 3}, {20000, 3, 5000, 8000}};
  for (const Case& c : cases) {
    // The amount is rolled, so each case is tried with forty fixed seeds; a single one could miss
    // a result outside the bounds.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      GameRandom::Instance().setSeed(seed);
      const uint32_t taken = BorrowMoney::AmountTaken(c.money, c.rank, kBendrel);
      EXPECT_GE(taken, c.least) << c.money << " at rank " << c.rank;
      EXPECT_LE(taken, c.most) << c.money << " at rank " << c.rank;
    }
  }
  EXPECT_LE(BorrowMoney::AmountTaken(100000, 9, kBendrel), 50000u) << "past the table: its last row";
}

TEST_F(BendrelTest, BorrowedMoneyGoesIntoBagsAndTheThiefFlies) {
  game_.moneyCarried = 300000;
  CActor& thief = bendrel(eActorCategory::Enemy, 5, 3, 2);
  ASSERT_TRUE(methodAt<BorrowMoney>(thief, Bendrel::kBorrowIndex)->CanTarget(&thief, player_));
  use(thief, Bendrel::kBorrowIndex, player_);
  // The loss is read from the purse and then compared with the bags and with the message, so money
  // can neither vanish nor be made on the way to the thief.
  const uint32_t taken = 300000 - game_.moneyCarried;
  EXPECT_GE(taken, 10000u);
  EXPECT_LE(taken, 50000u);
  std::vector<uint32_t> bags;
  EXPECT_EQ(bagsIn(thief, &bags), taken);
  ASSERT_GE(bags.size(), 2u);
  // The last bag is left out of the loop because it holds what remains after the others, and that
  // may be less than 2000.
  for (size_t i = 0; i + 1 < bags.size(); ++i) {
    EXPECT_GE(bags[i], 2000u);
    EXPECT_LE(bags[i], 10000u);
  }
  EXPECT_LT(bags.back(), 10000u);
  EXPECT_TRUE(of(thief).Has(Bendrel::kFleeing | Bendrel::kArmed));
  EXPECT_EQ(linesWith("took " + std::to_string(taken) + " money"), 1);
  EXPECT_EQ(linesWith("flies off"), 1);
}

TEST_F(BendrelTest, GuardStealBlocksTheMoneyAndTheOrbIsPulledFromTheFifthRank) {
  // The purse is filled so that a refusal can't come from a lack of money; what is left to refuse
  // the theft is the orb in the worn shield.
  game_.moneyCarried = 5000;
  IItemImpl& shield = wearWithOrb(*player_, eEquipSlot::Shield, eOrbType::GuardSteal);
  CActor& low = bendrel(eActorCategory::Enemy, 3, 3, 2);
  EXPECT_FALSE(methodAt<BorrowMoney>(low, Bendrel::kBorrowIndex)->CanTarget(&low, player_));
  // The loose food gives the snatch something it could take, so the failure that follows is the
  // orb's doing and not that of an empty inventory.
  carry(*player_, eItemCategory::Food, 0);
  use(low, Bendrel::kSnatchIndex, player_);
  EXPECT_EQ(linesWith("the theft failed"), 1) << "below the fifth rank the orb holds";
  EXPECT_FALSE(of(low).Has(Bendrel::kFleeing)) << "a failure leaves it as it was";
  CActor& high = bendrel(eActorCategory::Enemy, 4, 3, 3);
  use(high, Bendrel::kSnatchIndex, player_);
  // The orb leaves the shield and turns up as an item with the thief, while the shield itself
  // stays with the player. Both ends are checked, or an orb that was merely destroyed would pass.
  EXPECT_EQ(shield.FindOrb(static_cast<int>(eOrbType::GuardSteal)), nullptr);
  EXPECT_EQ(high.inventory_->CountItems(static_cast<int>(eItemCategory::Orb), static_cast<int>(eOrbType::GuardSteal)), 1);
  EXPECT_TRUE(of(high).Has(Bendrel::kFleeing));
  EXPECT_EQ(game_.moneyCarried, 5000u);
}

TEST_F(BendrelTest, OnlyLooseItemsAreSnatched) {
  CActor& thief = bendrel(eActorCategory::Enemy, 1, 3, 2);
  auto& snatch = *methodAt<Snatch>(thief, Bendrel::kSnatchIndex);
  // An equipped item and one with the Rescue flag don't count as loot. With these two alone the
  // target is refused, and the loose one added afterwards makes it valid.
  carry(*player_, eItemCategory::Food, 0, ItemStateFlags::Equipped);
  carry(*player_, eItemCategory::Food, 0, ItemStateFlags::Rescue);
  EXPECT_FALSE(snatch.CanTarget(&thief, player_));
  IItemImpl* loose = carry(*player_, eItemCategory::Food, 0);
  EXPECT_TRUE(snatch.CanTarget(&thief, player_));
  use(thief, Bendrel::kSnatchIndex, player_);
  // The same object changes hands, as the pointer is found in the thief's inventory and no longer
  // in the player's. The two protected items stay behind.
  EXPECT_EQ(thief.inventory_->IndexOf(loose), 0);
  EXPECT_EQ(player_->inventory_->IndexOf(loose), -1);
  EXPECT_EQ(player_->inventory_->Size(), 2);
}

TEST_F(BendrelTest, TheAbsorberFeedsThePowerOnlyWithThePlayerInReach) {
  struct Case {
    P player;
    uint32_t gain;
  };
  // Both cases reach the same three foes, and the player's place alone differs: near the partner
  // the stock goes from 10 to 16, far away it stays at 10.
  for (const Case& c : {Case{{3, 2}, 6}, Case{{10, 6}, 0}}) {
    SCOPED_TRACE(c.gain);
    freshFloor();
    // The stock lives in the fixture and not on the floor, so it is set again for each case;
    // otherwise the 16 of the first would carry over.
    game_.SetPower(10);
    movePlayer(c.player.x, c.player.y);
    CActor& partner = bendrel(eActorCategory::Friend, 0, 4, 3);
    partner.level_ = 60;
    std::vector<CActor*> foes = {&cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 5000),
                                 &cast(kFoe, eActorCategory::Enemy, 0, 4, 5, 5000),
                                 &cast(kFoe, eActorCategory::Enemy, 0, 6, 4, 5000)};
    cast(kFoe, eActorCategory::Enemy, 0, 8, 3, 5000);  // four away
    use(partner, Bendrel::kAbsorberIndex, nullptr);
    EXPECT_EQ(game_.BarrageStock(), 10 + c.gain);
    EXPECT_TRUE(partner.HasCondition(C::Strengthening));
    for (CActor* foe : foes) {
      // Which of the three conditions a foe gets is left open, so any one of them is enough.
      EXPECT_TRUE(foe->HasCondition(C::Weaken) || foe->HasCondition(C::Slow) || foe->HasCondition(C::Freeze));
    }
    EXPECT_EQ(of(partner).absorberCooldown_, Bendrel::kAbsorberCooldown);
    EXPECT_FALSE(methodAt<MagicAbsorber>(partner, Bendrel::kAbsorberIndex)->CanUse(&partner));
  }
}

TEST_F(BendrelTest, TheGoldenFingerMarksNobodyWhenNothingComesOfIt) {
  CActor& partner = bendrel(eActorCategory::Friend, 0, 4, 3);
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 5000);
  auto& finger = *methodAt<GoldStealFinger>(partner, Bendrel::kStealFingerIndex);
  EXPECT_TRUE(finger.CanTarget(&partner, &foe));
  use(partner, Bendrel::kStealFingerIndex, &foe);
  EXPECT_FALSE(foe.HasState(ActorState::DroppedItem)) << "neither its drops nor the floor give anything";
  EXPECT_FALSE(of(partner).Has(Bendrel::kFleeing));
  // The mark is set by hand, since the attempt above left none, to show that it alone turns a
  // valid target into a refused one.
  foe.stateFlags_ |= ActorState::DroppedItem;
  EXPECT_FALSE(finger.CanTarget(&partner, &foe)) << "a robbed enemy is no target";
}

// ---- barrages ----

TEST_F(BendrelTest, TheStarsReachFartherWithCannonShot) {
  struct Case {
    uint16_t orb;
    int stardust, spread;
  };
  // The orb's value is added to the reach: with 2 the Stardust goes from 10 to 12 and the spread
  // from 3 to 5.
  for (const Case& c : {Case{0, 10, 3}, Case{2, 12, 5}}) {
    SCOPED_TRACE(c.orb);
    freshFloor();
    CActor& player = bendrel(eActorCategory::Player, 0, 2, 3);
    if (c.orb > 0) wearWithOrb(player, eEquipSlot::Weapon, eOrbType::CannonShot, c.orb);
    player.facing_ = 2;
    use(player, Bendrel::kPlayerStardustIndex, nullptr);
    EXPECT_EQ(methodAt<Stardust>(player, Bendrel::kPlayerStardustIndex)->range_, c.stardust);
    use(player, Bendrel::kPlayerSpreadIndex, nullptr);
    auto& spread = *methodAt<SpreadStar>(player, Bendrel::kPlayerSpreadIndex);
    EXPECT_EQ(spread.range_, c.spread);
    // The ends are indexed by direction, and 4 is south. From row 3 a reach of 3 ends at row 6,
    // and a reach of 5 would end at row 8 but is cut off there, so both cases expect the same
    // cell.
    EXPECT_EQ(spread.Ends()[4], (P{2, 6})) << "the south star stops at the floor's edge";
  }
}

TEST_F(BendrelTest, TheSpreadWritesAnAverageOnlyForSeveralTargets) {
  CActor& player = bendrel(eActorCategory::Player, 0, 4, 3);
  cast(kFoe, eActorCategory::Enemy, 0, 5, 3, 5000);
  use(player, Bendrel::kPlayerSpreadIndex, nullptr);
  // The log is not emptied between the two uses, so this 0 also makes sure that the single average
  // counted further down comes from the second one.
  EXPECT_EQ(linesWith("on average"), 0);
  cast(kFoe, eActorCategory::Enemy, 0, 4, 1, 5000);
  cast(kFoe, eActorCategory::Enemy, 0, 2, 5, 5000);
  use(player, Bendrel::kPlayerSpreadIndex, nullptr);
  EXPECT_EQ(linesWith("on average"), 1);
}

TEST_F(BendrelTest, TheShowersMeteorsAreSpreadEvenly) {
  struct Case {
    int targets;
    std::vector<int> sortedCounts;
  };
  const P cells[] = {{5, 3}, {3, 3}, {4, 2}, {4, 4}, {5, 2}, {3, 2}, {5, 4}, {3, 4}, {6, 3}, {2, 3}, {4, 1}, {4, 5}};
  // Ten meteors over three targets give 3, 3 and 4. Over twelve they give ten targets one each and
  // two none, so nobody is hit twice while another is still waiting.
  for (const Case& c : {Case{3, {3, 3, 4}}, Case{12, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.targets);
    freshFloor();
    movePlayer(12, 6);
    CActor& player = bendrel(eActorCategory::Player, 0, 4, 3);
    std::vector<CActor*> foes;
    for (int i = 0; i < c.targets; ++i) foes.push_back(&cast(kFoe, eActorCategory::Enemy, 0, cells[i].x, cells[i].y, 5000));
    use(player, Bendrel::kPlayerShowerIndex, nullptr);
    const auto& shots = methodAt<MeteornikShower>(player, Bendrel::kPlayerShowerIndex)->Shots();
    EXPECT_EQ(shots.size(), 10u);
    std::vector<int> counts;
    for (CActor* foe : foes) counts.push_back(static_cast<int>(std::count(shots.begin(), shots.end(), foe)));
    // Who gets the extra meteor, or none, is up to chance, so the counts are sorted and compared
    // as a set of numbers without names.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, c.sortedCounts);
  }
}

TEST_F(BendrelTest, ThePartnersShowerByLevelAndOnlyBesideThePlayer) {
  // The number has a floor and a ceiling: level 0 still gives 2, and level 150 gives no more than
  // the 10 of level 99.
  for (const auto& [level, count] : std::map<int, int>{{0, 2}, {5, 2}, {35, 4}, {99, 10}, {150, 10}}) {
    EXPECT_EQ(MeteornikShowerPartner::MeteorCount(level), count) << level;
  }
  CActor& partner = bendrel(eActorCategory::Friend, 0, 5, 4);
  auto& shower = *methodAt<MeteornikShowerPartner>(partner, Bendrel::kPartnerShowerIndex);
  CActor& beside = cast(kFoe, eActorCategory::Enemy, 0, 3, 2, 5000);
  CActor& away = cast(kFoe, eActorCategory::Enemy, 0, 6, 2, 5000);
  EXPECT_TRUE(shower.CanUse(&partner));
  EXPECT_TRUE(shower.CanTarget(&partner, &beside));
  EXPECT_FALSE(shower.CanTarget(&partner, &away)) << "not next to the player";
  // (6,5) touches the partner at (5,4), and this one enemy is enough to refuse the skill as a
  // whole, whatever target would otherwise be valid.
  cast(kFoe, eActorCategory::Enemy, 0, 6, 5, 5000);
  EXPECT_FALSE(shower.CanUse(&partner)) << "an enemy next to her";
  freshFloor();
  CActor& p2 = bendrel(eActorCategory::Friend, 0, 5, 4);
  p2.level_ = 35;
  CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 3, 2, 50000);
  use(p2, Bendrel::kPartnerShowerIndex, &foe);
  const float power = methodAt<MeteornikShowerPartner>(p2, Bendrel::kPartnerShowerIndex)->power_;
  // Two results are allowed at level 35: the plain 0.35, or that raised by a factor from 1.25 to
  // 2, which is 0.4375 to 0.7. A power of 0.40 falls between them and fails.
  EXPECT_TRUE(std::abs(power - 0.35f) < 1e-4f || (power >= 0.35f * 1.25f - 1e-4f && power <= 0.7f + 1e-4f)) << power;
  EXPECT_LT(foe.hp_, 50000);
}

// ---- seen and unseen ----

TEST_F(BendrelTest, EverySkillEndsAliveSeenOrUnseen) {
  struct Case {
    const char* what;
    eActorCategory category;
    int rank;
    int index;
    bool charged;
  };
  const Case cases[] = {
      {"stardust", eActorCategory::Player, 0, Bendrel::kPlayerStardustIndex, false},
      {"spread", eActorCategory::Player, 0, Bendrel::kPlayerSpreadIndex, false},
      {"shower", eActorCategory::Player, 0, Bendrel::kPlayerShowerIndex, false},
      {"player's spark", eActorCategory::Player, 0, Bendrel::kBeamIndex, false},
      {"partner's shower", eActorCategory::Friend, 0, Bendrel::kPartnerShowerIndex, false},
      {"golden finger", eActorCategory::Friend, 0, Bendrel::kStealFingerIndex, false},
      {"absorber", eActorCategory::Friend, 0, Bendrel::kAbsorberIndex, false},
      {"final spark", eActorCategory::Friend, 0, Bendrel::kBeamIndex, false},
      {"borrow", eActorCategory::Enemy, 2, Bendrel::kBorrowIndex, false},
      {"snatch", eActorCategory::Enemy, 3, Bendrel::kSnatchIndex, false},
      {"charge", eActorCategory::Enemy, 4, Bendrel::kChargeIndex, false},
      {"enemy's spark", eActorCategory::Enemy, 5, Bendrel::kBeamIndex, true},
      {"boss's final spark", eActorCategory::Boss, 3, Bendrel::kBeamIndex, true},
      {"boss's final master spark", eActorCategory::Boss, 5, Bendrel::kBeamIndex, true},
      {"strike", eActorCategory::Enemy, 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto both = SkillRun(11, [&] {
      // The purse and the food are set inside the lambda, because it runs once seen and once
      // unseen and a theft in the first run would leave less for the second.
      game_.moneyCarried = 20000;
      carry(*player_, eItemCategory::Food, 0);
      // The side decides who the extra actor is: hostile users get a friend of the player, the
      // others an enemy, so that there is an opponent besides the player.
      const bool hostile = c.category == eActorCategory::Enemy || c.category == eActorCategory::Boss;
      CActor& user = bendrel(c.category, c.rank, 3, 3);
      CActor& foe = cast(kFoe, hostile ? eActorCategory::Friend : eActorCategory::Enemy, 0, hostile ? 4 : 3, 2, 5000);
      // The thieves' beams are charged first, as in their own tests; the player's and the
      // partner's need no charge.
      if (c.charged) of(user).CompleteCharge();
      IGameObj* target = hostile ? static_cast<IGameObj*>(player_) : &foe;
      if (c.index == Bendrel::kStealFingerIndex || c.index == Bendrel::kPartnerShowerIndex) target = &foe;
      use(user, c.index, target);
      return std::vector<CActor*>{player_, &user, &foe};
    });
    ExpectSeenAndUnseenAlike(both, c.what);
  }
}

}  // namespace
}  // namespace orrin::test
