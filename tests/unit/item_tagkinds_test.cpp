// The tag kinds with effects of several steps: level changes by level and
// rank, swapping places (not with oneself), knock-back distance with the
// Bagua rate, lightning, the remedy, the Magical tag's casts, the BurnOut
// tag's line and diamond of fire, changing enemies into the floor's kinds,
// cancelling, and the lost items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/action/blowoutaction.h"
#include "game/action/detonateaction.h"
#include "game/action/warpaction.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/condition/condition.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/inventory.h"
#include "game/item/orbdata.h"
#include "support/tag_floor.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;
using C = eActorCategory;
using TagType = eTagType;

// A shopkeeper's stand-in: an actor others must not target.
class TagShopkeeperBehaviour : public IActorImpl {
 public:
  explicit TagShopkeeperBehaviour(CActor* actor) : IActorImpl(actor) {}
  void Setup() override {}
  // The answer depends on nothing else, so putting this behaviour on an ordinary enemy is enough
  // to make a tag treat it as a shopkeeper. The Metamorphose test does so with an actor of
  // category Enemy.
  bool IsTargetExcluded() const override { return true; }
};

// Each test gets a fresh fixture, but a test with a table of cases reuses one floor for the whole
// table. Such a loop has to empty the action queue, the message log or the target's cell itself
// wherever a later case would read them.
class TagKindTest : public TagFloorTest {
 protected:
  // The fires on the floor by cell.
  std::vector<std::pair<QzPoint, int>> fires() const {
    std::vector<std::pair<QzPoint, int>> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
      auto* landform = static_cast<CLandform*>(obj);
      if (!landform->IsType(eLandformType::Fire)) continue;
      const auto* fire = dynamic_cast<const CFireImpl*>(landform->GetImpl());
      // A fire whose implementation is not a CFireImpl is still listed, with the power -1. It
      // counts as a burning cell and fails a comparison of strength instead of ending the test
      // with a null access.
      out.push_back({landform->GetPoints(), fire != nullptr ? fire->GetPower() : -1});
    }
    return out;
  }
  // Filters the global action queue by dynamic type and keeps the queue's order. The pointers
  // still belong to the queue, so a test has to finish with them before it destroys the manager. A
  // missing manager counts as an empty queue.
  template <class Action>
  static std::vector<const Action*> queuedActions() {
    std::vector<const Action*> out;
    CActionManager* actions = CActionManager::FindInstance();
    for (size_t i = 0; actions != nullptr && i < actions->GetQueueSize(); ++i) {
      if (const auto* action = dynamic_cast<const Action*>(actions->GetQueued(i))) out.push_back(action);
    }
    return out;
  }
  // Compares whole strings, so "sound 35" is not satisfied by a step such as "sound 350".
  static bool queuedHas(const std::vector<std::string>& steps, const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }
};

// An enemy grows by level or, at level 0, by rank. The tag gives five levels in the first form and
// one rank in the second; at level 0 on the last rank it switches to levels. A partner and an
// enemy at level 99 get nothing.
TEST_F(TagKindTest, LevelUpRaisesEnemiesByLevelAndRank) {
  // The floor's actors are of type 1: three ranks of enemy.
  ASSERT_TRUE(loadStatus({{1, "Status = { fullname = 'Wisp', enemy = { { name = 'Wisp' }, { name = 'Wisp II' },"
                              " { name = 'Wisp III' } } }"}}));
  // The probe is there to read the rank count from the loaded status. Three ranks are numbered 0
  // to 2, so the table's last rank is 2 and its rank 1 is still below it.
  CActor& probe = Put(C::Enemy, 4, 4);
  const int ranks = probe.GetStatusRankCount();
  ASSERT_EQ(ranks, 3);
  struct Case {
    const char* what;
    C category;
    int level;
    int rank;
    std::vector<int> steps;
    int levelAfter;  // the level before the queued change plays
  };
  // The switch from ranks to levels has two parts: level 1 is set at once and four more are
  // queued, 1 + 4 = 5. At level 12 all five are queued, so the level still reads 12 when it is
  // checked.
  const Case cases[] = {
      {"level 12", C::Enemy, 12, 0, {5}, 12},
      {"last rank", C::Enemy, 0, ranks - 1, {4}, 1},
      {"at the limit", C::Enemy, 99, 0, {}, 99},
      {"a partner", C::Friend, 5, 0, {}, 5},
      {"grows by rank, below its last", C::Enemy, 0, 1, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Steps left in the queue by the case before would be counted with this one's.
    CActionManager::DestroyInstance();
    CActor& target = Put(c.category, 5, 4);
    target.level_ = c.level;
    target.SetRank(c.rank);
    apply(*tag(TagType::LevelUpTag), player_, target, 1);
    EXPECT_EQ(queuedLevelSteps(), c.steps);
    EXPECT_EQ(target.level_, c.levelAfter);
    // The actor is released and the cell's pointer cleared as a pair, since the next case puts its
    // target on the same cell.
    objects_->Release(&target);
    map_.GetCell(5, 4)->SetObj(eGameObjType::Actor, nullptr);
  }
}

// The amount depends on how the target grows: one level a use for a partner, five for one use on
// an enemy with a level, one rank a use for an enemy at level 0. A target already at its lowest,
// or a bystander, has nothing queued.
TEST_F(TagKindTest, LevelDownLowersByLevelAndRankAndSparesLevelOne) {
  struct Case {
    const char* what;
    C category;
    int level;
    int power;
    std::vector<int> steps;
    int rank = 0;
  };
  // The case past the first rank queues -2 although rank 1 has just one rank below it: the number
  // follows the uses and is not cut to the ranks that are left.
  std::vector<Case> cases = {
      {"partner, 2 uses", C::Friend, 30, 2, {-2}},
      {"partner at 1", C::Friend, 1, 2, {}},
      {"enemy level 10", C::Enemy, 10, 1, {-5}},
      {"enemy growing by rank, at its first", C::Enemy, 0, 2, {}},
      {"enemy growing by rank, past its first, 2 uses", C::Enemy, 0, 2, {-2}, 1},
      {"bystander", C::NonPlayer, 10, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActionManager::DestroyInstance();
    CActor& target = Put(c.category, 5, 4);
    target.level_ = c.level;
    target.SetRank(c.rank);
    apply(*tag(TagType::LevelDownTag), player_, target, c.power);
    EXPECT_EQ(queuedLevelSteps(), c.steps);
    objects_->Release(&target);
    map_.GetCell(5, 4)->SetObj(eGameObjType::Actor, nullptr);
  }
}

TEST_F(TagKindTest, ReplaceSwapsTheUserAndTheTargetButNeverTheUserWithItself) {
  // User and target are the same actor here, and the player has to stay on the starting cell (2,
  // 2).
  apply(*tag(TagType::ReplaceTag), player_, *player_, 1);
  EXPECT_EQ(player_->GetPoints(), (QzPoint{2, 2}));
  CActor& foe = Put(C::Enemy, 5, 3);
  apply(*tag(TagType::ReplaceTag), player_, foe, 1);
  EXPECT_EQ(player_->GetPoints(), (QzPoint{5, 3}));
  EXPECT_EQ(foe.GetPoints(), (QzPoint{2, 2}));
  // The cell's pointer has to move along with the coordinates. This catches a swap that changes
  // the positions but leaves the map pointing at the former occupant.
  EXPECT_EQ(map_.GetCell(5, 3)->GetObj(eGameObjType::Actor), player_);
}

TEST_F(TagKindTest, BlowOutKnocksTenCellsAUseWidenedByBagua) {
  auto* bagua = dynamic_cast<RateOrb*>(&orb(wear(*player_, eEquipSlot::Amulet), eOrbType::Bagua));
  ASSERT_NE(bagua, nullptr);
  // The rate is fixed by hand so that the numbers below can be worked out: 3 uses of 10 cells make
  // 30, and 20 % more makes 36. The collision damage is expected to be the same number.
  bagua->rate = 20;
  CActor& foe = Put(C::Enemy, 4, 3);
  hit(*tag(TagType::BlowOutTag, 3), player_, foe, 3);
  auto knocks = queuedActions<CBlowOutAction>();
  ASSERT_EQ(knocks.size(), 1u);
  EXPECT_EQ(knocks[0]->maxDistance_, 36);
  EXPECT_EQ(knocks[0]->collisionDamage_, 36);
  EXPECT_EQ(knocks[0]->skillId_, 591);
  // InvalidBlow keeps the target standing.
  CActionManager::DestroyInstance();
  // stableFlags_ holds one bit for each state, with the enum value as the shift. The queue was
  // emptied first because the earlier knock-back would otherwise still be found in it.
  foe.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidBlow);
  apply(*tag(TagType::BlowOutTag), player_, foe, 1);
  EXPECT_TRUE(queuedActions<CBlowOutAction>().empty());
}

TEST_F(TagKindTest, ThunderBoltStrikesAndNamesTheDamage) {
  CActor& foe = Put(C::Enemy, 4, 3, 500);
  apply(*tag(TagType::ThunderBoltTag), player_, foe, 1);
  // The damage is read back from the target's HP, and the log line must name that same amount. A
  // change in the damage formula leaves the test valid as long as line and loss agree.
  const int lost = 500 - foe.hp_;
  EXPECT_GT(lost, 0);
  EXPECT_TRUE(queuedHas(queued_, "sound 35"));
  EXPECT_EQ(lines().back(), "bolt " + player_->GetLogName() + " " + foe.GetLogName() + " " + std::to_string(lost));
}

TEST_F(TagKindTest, UniversalRemedyHealsOnlyWhatIsMissing) {
  // Full power and nothing bad: the effect and its sound, nothing else.
  read(*tag(TagType::UniversalRemedyTag), *player_);
  // No "call" step means that nothing is waiting to restore power or lift a condition, while the
  // sound shows that the reading was still presented.
  EXPECT_FALSE(queuedHas(queued_, "call"));
  EXPECT_TRUE(queuedHas(queued_, "sound 36"));
  // Power short and a bad condition: both restored, both lines.
  player_->power_ = 2;
  player_->RecalcPower();
  player_->conditions_.Add(static_cast<int>(eConditionType::Poisoning), 10, false);
  // Without this check the later one would also pass if the poisoning had never taken hold.
  ASSERT_TRUE(player_->HasCondition(eConditionType::Poisoning));
  read(*tag(TagType::UniversalRemedyTag), *player_);
  EXPECT_EQ(player_->power_, player_->maxPower_);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Poisoning));
  const std::vector<std::string> shown = lines();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "powerfull " + player_->GetLogName()), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "cleansed " + player_->GetLogName()), shown.end());
}

// The remedy is deadly to Ostrevik and Drustelle (types 31 and 74) unless
// they are bosses or sealed; they are then neither healed nor cured.
TEST_F(TagKindTest, UniversalRemedyThrownKillsTheTwoKindsItPoisons) {
  constexpr int kOstrevik = 31;
  constexpr int kDrustelle = 74;
  struct Case {
    const char* what;
    int type;
    C category;
    bool sealed;
    bool dies;
  };
  // Each exemption is tried on a kind that would otherwise die, so a survivor shows that the
  // exemption worked and not that the remedy is harmless.
  for (const Case& c : {Case{"Ostrevik", kOstrevik, C::Enemy, false, true},
                        Case{"Drustelle", kDrustelle, C::Enemy, false, true},
                        Case{"a boss Ostrevik", kOstrevik, C::Boss, false, false},
                        Case{"a sealed Drustelle", kDrustelle, C::Enemy, true, false},
                        Case{"another kind", 1, C::Enemy, false, false}}) {
    SCOPED_TRACE(c.what);
    CActor& target = Put(c.category, 4, 3);
    target.actorType_ = c.type;
    if (c.sealed) target.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, false);
    MessageLog::getInstance().Clear();
    // The runner's list of deaths goes on growing through the loop. After the two deadly cases it
    // holds two more than at the start, and the spared targets must leave it at that size.
    const size_t before = turns_->GetRunner().GetDeaths().size();
    hit(*tag(TagType::UniversalRemedyTag, 2), player_, target);
    const auto& deaths = turns_->GetRunner().GetDeaths();
    ASSERT_EQ(deaths.size(), before + (c.dies ? 1 : 0));
    if (c.dies) {
      EXPECT_EQ(deaths.back().victim, &target);
      EXPECT_EQ(deaths.back().killer, player_);
      EXPECT_EQ(deaths.back().skillId, 597);
      ASSERT_FALSE(lines().empty());
      EXPECT_EQ(lines().back(), "crumbled " + target.GetLogName());
    }
    objects_->Release(&target);
    map_.GetCell(4, 3)->SetObj(eGameObjType::Actor, nullptr);
  }
}

TEST_F(TagKindTest, MagicalCastsByRollAndStopsAfterWarpOrBlast) {
  struct Case {
    uint32_t roll;
    bool goesOn;
    eConditionType condition;  // Good: none checked
  };
  // The two rolls with false are those that move or blast the target: 25 queues a warp and 90 a
  // detonation, and after either of them Cast tells its caller to stop. Rolls 0 and 19 give the
  // same condition.
  for (const Case& c : {Case{0, true, eConditionType::Slow}, Case{19, true, eConditionType::Slow},
                        Case{60, true, eConditionType::Confusion}, Case{75, true, eConditionType::Drunk},
                        Case{25, false, eConditionType::Good}, Case{90, false, eConditionType::Good}}) {
    SCOPED_TRACE(c.roll);
    CActionManager::DestroyInstance();
    CActor& foe = Put(C::Enemy, 5, 4);
    auto item = tag(TagType::MagicalTag);
    auto* magical = dynamic_cast<CMagicalTag*>(item.get());
    ASSERT_NE(magical, nullptr);
    CCommandController sequence;
    // The roll is passed in, so no random draw picks the effect. Cast fills the sequence, and the
    // conditions are looked for after play has run it.
    EXPECT_EQ(magical->Cast(sequence, player_, &foe, c.roll, 0.5f), c.goesOn);
    play(sequence);
    if (c.condition != eConditionType::Good) {
      EXPECT_TRUE(foe.HasCondition(c.condition));
    }
    if (c.roll == 25) {
      EXPECT_EQ(queuedActions<CWarpAction>().size(), 1u);
    }
    if (c.roll == 90) {
      EXPECT_EQ(queuedActions<CDetonateAction>().size(), 1u);
    }
    objects_->Release(&foe);
    map_.GetCell(5, 4)->SetObj(eGameObjType::Actor, nullptr);
  }
  // A bystander's item change only fizzles.
  CActor& bystander = Put(C::NonPlayer, 5, 4);
  auto item = tag(TagType::MagicalTag);
  CCommandController sequence;
  // Roll 97 is the item change. Fizzling still returns true, so on a bystander the tag may go on
  // casting.
  EXPECT_TRUE(static_cast<CMagicalTag*>(item.get())->Cast(sequence, player_, &bystander, 97, 0.5f));
  play(sequence);
  EXPECT_EQ(lines().back(), "fizzled " + item->GetLogName());
}

TEST_F(TagKindTest, BurnOutThrownBurnsADiamondOfItsUses) {
  struct Case {
    int uses;
    size_t cells;
    int strength;
  };
  // The burning cells are those within the number of uses, counted in steps along rows and
  // columns: 2 uses give 1 + 4 + 8 = 13 cells, 0 uses the target's cell alone.
  for (const Case& c : {Case{0, 1, 25}, Case{2, 13, 39}}) {
    SCOPED_TRACE(c.uses);
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) map_.RemoveLandform(static_cast<CLandform*>(obj));
    CActor& foe = Put(C::Enemy, 4, 3, 100000);
    hit(*tag(TagType::BurnOutTag, c.uses), player_, foe);
    const auto burnt = fires();
    EXPECT_EQ(burnt.size(), c.cells);
    for (const auto& [cell, power] : burnt) {
      EXPECT_LE(std::abs(cell.x - 4) + std::abs(cell.y - 3), c.uses);
      if (cell != QzPoint{4, 3}) {
        EXPECT_EQ(power, c.strength);
      }
    }
    objects_->Release(&foe);
    map_.GetCell(4, 3)->SetObj(eGameObjType::Actor, nullptr);
  }
}

TEST_F(TagKindTest, BurnOutReadStopsAtAnActorAndSkipsTrapCells) {
  struct Case {
    const char* what;
    bool trap;
    std::vector<QzPoint> cells;
  };
  // The line stops at the foe on (5, 2), and the fire spreads from there to the neighbouring
  // cells. One of these, (4, 2), already belongs to the line, so it is not repeated in this list.
  const std::vector<QzPoint> around = {{5, 2}, {6, 2}, {5, 1}, {5, 3}};
  std::vector<QzPoint> all = {{3, 2}, {4, 2}};
  all.insert(all.end(), around.begin(), around.end());
  // The trap keeps (3, 2) from burning but does not stop the line: (4, 2) and the cells around the
  // foe still burn, five cells instead of six.
  std::vector<QzPoint> withTrap = {{4, 2}};
  withTrap.insert(withTrap.end(), around.begin(), around.end());
  // The case with the trap has to stay last: its trap is not taken off the floor and would lie on
  // the line of a case after it.
  for (const Case& c : {Case{"open line", false, all}, Case{"a trap on the first cell", true, withTrap}}) {
    SCOPED_TRACE(c.what);
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) map_.RemoveLandform(static_cast<CLandform*>(obj));
    if (c.trap) lay(eTrapType::Slow, 3, 2);
    CActor& foe = Put(C::Enemy, 5, 2, 100000);
    player_->facing_ = 2;
    read(*tag(TagType::BurnOutTag), *player_);
    std::vector<QzPoint> burnt;
    for (const auto& [cell, power] : fires()) burnt.push_back(cell);
    auto order = [](const QzPoint& a, const QzPoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::vector<QzPoint> wanted = c.cells;
    // The fires come in the order of the object list, so both lists are sorted by row and then by
    // column. A cell burning twice would still show up as an extra entry.
    std::sort(burnt.begin(), burnt.end(), order);
    std::sort(wanted.begin(), wanted.end(), order);
    EXPECT_EQ(burnt, wanted);
    objects_->Release(&foe);
    map_.GetCell(5, 2)->SetObj(eGameObjType::Actor, nullptr);
  }
}

TEST_F(TagKindTest, AllcancelRemovesTrapsAndLandformsOnItsWayAndGoodConditions) {
  // Trap, puddle and enemy stand one behind the other in the row the player faces, on (3, 2), (4,
  // 2) and (5, 2). Clearing all three with one read shows that the effect passes the first two
  // instead of ending there.
  player_->facing_ = 2;
  lay(eTrapType::Slow, 3, 2);
  // Asserted, because the empty cell checked at the end proves nothing unless the puddle was
  // really there.
  ASSERT_NE(map_.CreateLandform(static_cast<int>(eLandformType::Puddle), {4, 2}, PlaceExact), nullptr);
  CActor& foe = Put(C::Enemy, 5, 2);
  foe.conditions_.Add(static_cast<int>(eConditionType::Quick), 10, false);
  ASSERT_TRUE(foe.HasCondition(eConditionType::Quick));
  read(*tag(TagType::AllcancelTag), *player_);
  EXPECT_EQ(map_.GetCell(3, 2)->GetObj(eGameObjType::Item), nullptr);
  EXPECT_EQ(map_.GetCell(4, 2)->GetObj(eGameObjType::Landform), nullptr);
  EXPECT_FALSE(foe.HasCondition(eConditionType::Quick));
}

TEST_F(TagKindTest, LostItemSparesAnEnemyThatDroppedAndAWardedPlayer) {
  CActor& foe = Put(C::Enemy, 4, 3);
  foe.stateFlags_ |= ActorState::DroppedItem;
  const size_t before = lines().size();
  apply(*tag(TagType::LostItem), player_, foe, 1);
  EXPECT_FALSE(queuedHas(queued_, "call"));
  EXPECT_EQ(lines().size(), before);

  IItemImpl* carried = player_->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), 0);
  ASSERT_NE(carried, nullptr);
  auto* ward = dynamic_cast<RateOrb*>(&orb(wear(*player_, eEquipSlot::Amulet), eOrbType::LostRes));
  ASSERT_NE(ward, nullptr);
  // A rate of 100 and later 0 makes the ward certain and then useless, so the outcome does not
  // hang on a draw. The ward stays worn, and its rate is what differs between the two calls.
  ward->rate = 100;
  apply(*tag(TagType::LostItem), &foe, *player_, 1);
  // The one item counted is the drug. The worn amulet is not part of the bag's size, as the later
  // count of 0 shows.
  EXPECT_EQ(player_->inventory_->Size(), 1);
  // Unwarded, the bag's item is dropped in the room with the line.
  ward->rate = 0;
  apply(*tag(TagType::LostItem), &foe, *player_, 1);
  runQueued();
  EXPECT_EQ(player_->inventory_->Size(), 0);
  EXPECT_EQ(lines().back(), "scattered " + player_->GetLogName());
}

TEST_F(TagKindTest, CounterGrudgeThrownWithUsesSetsItsShare) {
  CActor& foe = Put(C::Enemy, 4, 3);
  hit(*tag(TagType::CounterGrudgeTag, 3), player_, foe);
  ASSERT_TRUE(foe.HasCondition(eConditionType::CounterGrudge));
  // The uses end up in the slot's counter, 100 for each: 3 uses give 300.
  EXPECT_EQ(foe.conditions_.GetSlot(static_cast<int>(eConditionType::CounterGrudge))->counter, 300);
}

TEST_F(TagKindTest, MetamorphoseShrinksAPartnerForTenTurnsAUse) {
  CActor& ally = Put(C::Friend, 4, 3);
  hit(*tag(TagType::MetamorphoseTag, 2), player_, ally);
  ASSERT_TRUE(ally.HasCondition(eConditionType::Pygmy));
  // On a partner the tag gives Pygmy instead of a new kind, and the uses set its duration: 2 x 10
  // = 20 turns.
  EXPECT_EQ(ally.conditions_.GetSlot(static_cast<int>(eConditionType::Pygmy))->duration, 20);
}

// An enemy becomes a kind drawn from the floor's enemy table by weight,
// never the kind the run has banned; a boss, an enemy that cannot change and
// a shopkeeper stay as they are.
TEST_F(TagKindTest, MetamorphoseTurnsAnEnemyIntoAFloorKindThatIsNotBanned) {
  // Kind 13 has two ranks of enemy; the drawn entry asks for the second.
  ASSERT_TRUE(loadStatus({{13, "Status = { fullname = 'Gnat', enemy = { { name = 'Gnat' }, { name = 'Gnat II' } } }"}}));
  DungeonDescSet floorDesc;
  ASSERT_TRUE(floorDesc.Init(28, 3, &scripts_));
  // A row starts with type, rank and level, as the checks on the changed enemy show: {13, 1, 4,
  // ...} gives type 13, rank 1 and level 4.
  const std::string floor =
      "FloorDesc = { map_size = {14, 7}, player_point = {2, 2},"
      " enemies = { {12, 0, 1, -1, -1, 0, 50, 0}, {13, 1, 4, -1, -1, 0, 10, 0} } }";
  ASSERT_TRUE(floorDesc.LoadFloorChunk(0, floor.data(), floor.size(), "d028/floor.lua"));
  // The population put on the map points to the local floorDesc. The former one is kept and set
  // again on the last line, so that the map does not hold a pointer to a description that has gone
  // out of scope.
  const FloorPopulation before = map_.GetPopulation();
  FloorPopulation population = before;
  population.desc = &floorDesc;
  population.game = &game_;
  map_.SetPopulation(population);
  // With 12 banned, kind 13 is the only row left to draw, which makes the result certain.
  game_.run.excludedActorType = 12;

  enum class Kind { Enemy, Boss, Unchangeable, Shopkeeper };
  struct Case {
    const char* what;
    Kind kind;
    bool changed;
  };
  for (const Case& c : {Case{"an enemy", Kind::Enemy, true}, Case{"a boss", Kind::Boss, false},
                        Case{"an enemy that cannot change", Kind::Unchangeable, false},
                        Case{"a shopkeeper", Kind::Shopkeeper, false}}) {
    SCOPED_TRACE(c.what);
    // Several draws a case give a draw that ignores the ban, or one that changes a spared target,
    // more than one chance to show itself.
    for (int draw = 0; draw < 4; ++draw) {
      CActor& target = Put(c.kind == Kind::Boss ? C::Boss : C::Enemy, 5, 4);
      if (c.kind == Kind::Unchangeable) {
        target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidMetamorphose);
      }
      // The category stays Enemy, so it is the behaviour alone that spares the shopkeeper.
      if (c.kind == Kind::Shopkeeper) target.SetBehaviour(std::make_unique<TagShopkeeperBehaviour>(&target));
      const int typeBefore = target.actorType_;
      // The line names the target as it was called before the change, so the name has to be taken
      // first.
      const std::string nameBefore = target.GetLogName();
      MessageLog::getInstance().Clear();
      apply(*tag(TagType::MetamorphoseTag), player_, target, 1);
      if (c.changed) {
        EXPECT_EQ(target.actorType_, 13) << "the banned kind is never drawn";
        EXPECT_EQ(target.rank_, 1);
        EXPECT_EQ(target.level_, 4);
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines().back(), "changed " + nameBefore);
      } else {
        EXPECT_EQ(target.actorType_, typeBefore);
        EXPECT_TRUE(lines().empty());
      }
      objects_->Release(&target);
      map_.GetCell(5, 4)->SetObj(eGameObjType::Actor, nullptr);
    }
  }
  map_.SetPopulation(before);
}

TEST_F(TagKindTest, FreezeAndBlowOutWarnTheShopkeeperOnce) {
  // The accelerating tag is the contrast: it must not bring the warning, so the warning depends on
  // the tag and not on the shopkeeper alone.
  for (TagType type : {TagType::FreezeTag, TagType::BlowOutTag, TagType::AccelerateTag}) {
    SCOPED_TRACE(static_cast<int>(type));
    CActor& keeper = Put(C::NonPlayer, 4, 3);
    keeper.SetBehaviour(std::make_unique<TagShopkeeperBehaviour>(&keeper));
    MessageLog::getInstance().Clear();
    apply(*tag(type), player_, keeper, 1);
    const std::vector<std::string> shown = lines();
    // Counting, instead of searching, catches a warning that is written twice.
    const auto warnings = std::count(shown.begin(), shown.end(), "warning");
    EXPECT_EQ(warnings, type == TagType::AccelerateTag ? 0 : 1);
    objects_->Release(&keeper);
    map_.GetCell(4, 3)->SetObj(eGameObjType::Actor, nullptr);
  }
}

}  // namespace
}  // namespace orrin::test
