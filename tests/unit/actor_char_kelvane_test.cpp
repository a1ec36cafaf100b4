// Kelvane: each role's skill list, the fidget counting as standing, the
// enemy's geomancy decision and aim, the partner's dish and true fire, the
// dish barrages (kinds, reach, spread and burst lines, the homing share, the
// knock-back list, the kinds' effects), geomancy's landforms by rank and the
// geomantic force's diamond, drain and sides, and the seen and unseen forms
// ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/kelvane.h"
#include "game/attack/generalattack.h"
#include "game/battle/battleservices.h"
#include "game/attack/ownflowcards.h"
#include "game/attack/strikeattack.h"
#include "game/attack/strikeorbs.h"
#include "game/attack/strikesequencecards.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/messagelog.h"
#include "game/item/trapimpl.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kKelvane = Kelvane::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);  // the plain fighter: it only strikes

// Player list: 1 straight, 2 spread, 3 burst, 4 homing. Partner list: 1 dish,
// 2 true fire, 3 geomantic force. Enemy list: 1 geomancy.
constexpr int kStraight = 1;
constexpr int kSpread = 2;
constexpr int kBurst = 3;
constexpr int kHoming = 4;
// The partner's and the boss's skill lists agree on the slots 1 to 3 by purpose, so these three
// indices serve both categories. The homing barrage does not share its slot: it is 4 for the
// player and 5 for the boss.
constexpr int kDish = 1;
constexpr int kFire = 2;
constexpr int kForce = 3;

// Adds to the floor fixture the message texts of these skills, short ways to place foes and walls
// and to count log lines, and the ownership of the weapons that tests hand to actors.
class KelvaneTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // Tests find log lines by fragments of these templates, such as "rains dishes", "in all" and
    // "raises", so rewording one changes what linesWith counts. The macro is needed because a
    // fatal failure inside addTexts returns from that helper alone; with it SetUp stops too.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszThrowingDishMessage_0", "{0} throws a dish at {1}"},
        {"const_g_pszThrowingDishMessage_1", "{0} throws dishes"},
        {"const_g_pszThrowingDishMessage_2", "{0} rains dishes"},
        {"const_g_pszTaiyiTrueFireMessage_0", "{0} calls true fire"},
        {"const_g_pszAttackActionMessage_1", "{0} hit {1} for {2} in all"},
        {"const_g_pszGeomancyMessage_0", "{0} raises {1}"},
        {"const_g_pszLandformName_0", "a bog"},
        {"const_g_pszLandformName_2", "a fire"},
        {"const_g_pszLandformName_4", "a wind"},
        {"const_g_pszLandformName_5", "an updraft"},
        {"const_g_pszLandformName_13", "an icicle"},
        {"const_g_pszThrowingGeomancyMessage_0", "{0} binds {1}"},
        {"const_g_pszThrowingGeomancyMessage_1", "{0} drains {1}"},
        {"const_g_pszThrowingGeomancyMessage_2", "{0} burns {1}"},
        {"const_g_pszThrowingGeomancyMessage_3", "{0} chills {1}"},
        {"const_g_pszThrowingGeomancyMessage_4", "{0} weakens {1}"},
        {"const_g_pszThrowingGeomancyMessage_5", "{0} blows {1}"},
        {"const_g_pszThrowingGeomancyMessage_6", "{0} poisons {1}"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
        {"const_g_pszConditionMessages_50", "poisoned {0}"},
        {"const_g_pszBlowOutMessage_0", "{0} flies"},
        {"const_g_pszBlowOutMessage_1", "{0} slams into {1}"},
        {"const_g_pszBlowOutMessage_2", "{0} crashes"},
    }));
  }
  void TearDown() override {
    // The equipment slots hold raw pointers to items that gear_ owns. They are emptied before
    // gear_ frees the items, and both steps come before the base teardown, so no actor is left
    // pointing at a freed weapon.
    for (CActor* wearer : wearers_) wearer->equipment_ = {};
    wearers_.clear();
    gear_.clear();
    CharFloorTest::TearDown();
  }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  // A rank-0 enemy. The default health is enough to show a hit as a loss; tests that land many
  // hits or need the target to outlive them pass a far larger value.
  CActor& foe(int col, int row, int32_t hp = 500) { return cast(kFoe, eActorCategory::Enemy, 0, col, row, hp); }
  // Compares with the maximum and not with an earlier reading, so it means "below full health
  // now". It suits actors that start a scene at full health.
  static bool hurt(const CActor& a) { return a.hp_ < a.maxHp_; }
  static bool has(const std::string& line, const char* part) { return line.find(part) != std::string::npos; }
  // Counts lines and not occurrences: a line that holds the fragment twice adds one.
  int linesWith(const char* part) const {
    const std::vector<std::string> all = lines();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& l) { return has(l, part); }));
  }
  // A weapon in the slot with a CannonShot orb of the value.
  void cannonShot(CActor& wearer, uint16_t value) {
    // The item lives on the heap behind a unique_ptr, so its address stays good when gear_ grows.
    // The equipment slot below depends on that.
    gear_.push_back(std::make_unique<IItemImpl>());
    IItemImpl& item = *gear_.back();
    // A fatal assertion leaves this function early, before the slot is filled. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with an unarmed actor.
    ASSERT_TRUE(item.Init(static_cast<int>(eItemCategory::Weapon), 0));
    std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(eOrbType::CannonShot));
    // The value is set through the derived type, and before the orb is moved into the item, since
    // the local pointer is empty after that.
    if (auto* v = dynamic_cast<ValueOrb*>(orb.get())) v->value = value;
    item.AppendOrb(std::move(orb));
    wearer.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = &item;
    wearers_.push_back(&wearer);
  }
  // The method prepared for a use without playing it.
  static CAttackMethod& prepared(CActor& user, int index, IGameObj* target) {
    // The method belongs to the actor's behaviour, so the returned reference is good for as long
    // as the actor is. shown_ is cleared after Prepare, which means that the unseen form is used
    // whatever Prepare left there. The target may be null for tests that call an effect directly.
    CAttackMethod& m = *user.GetBehaviour()->GetAttackMethod(index);
    m.Prepare(&user, target, nullptr);
    m.shown_ = false;
    return m;
  }

 private:
  std::vector<std::unique_ptr<IItemImpl>> gear_;
  // Not owned. Kept so that TearDown can find the slots that point into gear_.
  std::vector<CActor*> wearers_;
};

// --- The character ---

TEST_F(KelvaneTest, EachRoleHasItsSkillsWithTheirParameters) {
  // A negative skillId skips the id check, and a negative kind skips the whole rest of the row.
  // The power and sight in a row with kind -1 are therefore fillers that nothing compares.
  struct Expect {
    const std::type_info* type;
    int16_t skillId;
    int kind, formula, reach, range, weight;
    float power;
    int sight;
  };
  // The methods stand in index order, and the size of the vector is itself checked, so an empty
  // one demands a behaviour without attack methods.
  struct Case {
    eActorCategory category;
    std::vector<Expect> methods;
  };
  // The partner and the boss differ at index 2, where each has its own class for true fire. The
  // boss's row there has -1 in its number columns, so its type is what gets checked.
  const std::vector<Case> cases = {
      {eActorCategory::Player,
       {{&typeid(CGeneralAttack), 0, -1, -1, -1, -1, -1, 1.0f, 1},
        {&typeid(ThrowingDishBarrage), 207, 2, 1, 1, 10, 10, 1.0f, 1},
        {&typeid(ThrowingDishSpreadBarrage), 207, 2, 1, 1, 5, 10, 1.2f, 1},
        {&typeid(ThrowingDishBurstBarrage), 207, 2, 1, 1, 10, 10, 0.8f, 1},
        {&typeid(ThrowingDishHomingBarrage), 207, 2, 1, 4, 11, 10, 0.25f, 1}}},
      {eActorCategory::Friend,
       {{&typeid(CGeneralAttack), 0, -1, -1, -1, -1, -1, 1.0f, 1},
        {&typeid(ThrowingDish), 207, 2, 1, 3, 3, 15, 1.0f, 3},
        {&typeid(TaiyiTrueFireMethod), 209, 4, 2, 4, 1, 5, 1.0f, 1},
        {&typeid(ThrowingGeomancy), 208, 4, 0, 1, 3, 10, 1.0f, 1}}},
      {eActorCategory::NonPlayer, {}},
      {eActorCategory::Enemy,
       {{&typeid(CStrikeAttack), 0, -1, -1, -1, -1, -1, 1.0f, 1},
        {&typeid(Geomancy), 28, 0, 0, 5, -1, 10, 1.0f, 1}}},
      {eActorCategory::Boss,
       {{&typeid(CGeneralAttack), 0, -1, -1, -1, -1, -1, 1.0f, 1},
        {&typeid(ThrowingDish), 207, 2, 1, 3, 3, 15, 1.0f, 3},
        {&typeid(CTaiyiTrueFireMethod), -1, -1, -1, -1, -1, -1, 1.0f, 1},
        {&typeid(ThrowingGeomancy), 208, 4, 0, 1, 3, 10, 1.0f, 1},
        {&typeid(CInfernoReformationMethod), -1, -1, -1, -1, -1, -1, 1.0f, 1},
        {&typeid(ThrowingDishHomingBarrage), 207, 2, 1, 4, 11, 10, 0.25f, 1}}},
  };
  for (const Case& c : cases) {
    CActor& kelvane = cast(kKelvane, c.category, 2, 4, 3);
    SCOPED_TRACE(static_cast<int>(c.category));
    // Fatal, because the loop below uses the expected size to index the real list.
    ASSERT_EQ(kelvane.GetBehaviour()->GetAttackMethodCount(), static_cast<int>(c.methods.size()));
    for (size_t i = 0; i < c.methods.size(); ++i) {
      const Expect& e = c.methods[i];
      const CAttackMethod* m = kelvane.GetBehaviour()->GetAttackMethod(static_cast<int>(i));
      SCOPED_TRACE(i);
      // typeid of the dereferenced pointer gives the dynamic type and matches it exactly, so a
      // class derived from the expected one would fail.
      EXPECT_EQ(typeid(*m), *e.type);
      if (e.skillId >= 0) {
        EXPECT_EQ(m->GetSkillId(), e.skillId);
      }
      if (e.kind < 0) continue;
      EXPECT_EQ(m->attackKind_, e.kind);
      EXPECT_EQ(m->damageFormula_, e.formula);
      EXPECT_EQ(static_cast<int>(m->reachShape_), e.reach);
      EXPECT_EQ(m->range_, e.range);
      EXPECT_EQ(m->weight_, e.weight);
      EXPECT_FLOAT_EQ(m->power_, e.power);
      EXPECT_EQ(m->sightRange_, e.sight);
    }
    // Clears the floor so that the next category can be placed on the same cell.
    freshFloor();
  }
}

TEST_F(KelvaneTest, TheBossIsTintedBlueAndTheOthersAreNot) {
  CActor& boss = cast(kKelvane, eActorCategory::Boss, 0, 4, 3);
  CActor& enemy = cast(kKelvane, eActorCategory::Enemy, 0, 5, 3);
  // The mask drops the top byte. What is left reads blue, green, red from high to low: 0xFF is
  // 255, and 0x96 is 150 twice.
  EXPECT_EQ(boss.GetColor() & 0xFFFFFFu, 0xFF9696u) << "red and green 150, blue 255";
  EXPECT_EQ(enemy.GetColor() & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(KelvaneTest, TheFidgetCountsAsStandingForThePlayerAndThePartnerOnly) {
  // The cases cross the two fidgets with the roles. The player with the partner's fidget must
  // fail, so neither the animation nor the role decides alone.
  struct Case {
    eActorCategory category;
    int anim;
    bool standing;
  };
  const Case cases[] = {
      {eActorCategory::Player, Kelvane::kPlayerFidget, true},
      {eActorCategory::Friend, Kelvane::kPartnerFidget, true},
      {eActorCategory::Player, Kelvane::kPartnerFidget, false},
      {eActorCategory::Friend, Kelvane::kPlayerFidget, false},
      {eActorCategory::Enemy, Kelvane::kPlayerFidget, false},
  };
  for (const Case& c : cases) {
    CActor& kelvane = cast(kKelvane, c.category, 0, 4, 3);
    kelvane.curAnim_ = c.anim;
    EXPECT_EQ(kelvane.GetBehaviour()->IsStandingAnim(), c.standing)
        << static_cast<int>(c.category) << " anim " << c.anim;
    freshFloor();
  }
}

// --- The enemy's geomancy decision ---

TEST_F(KelvaneTest, TheEnemyArmsGeomancyOnlyBesideAFreeRoomCell) {
  // Every neighbour of (4,3) made unfit in one way, the cases between them.
  struct Case {
    // Names the spoiled state in failure messages. spoil runs after Kelvane is placed and changes
    // just her eight neighbours.
    const char* name;
    std::function<void()> spoil;
  };
  // Calls f for the eight cells around (4,3), from (3,2) to (5,4), and leaves out the middle one
  // where Kelvane stands.
  const auto eachNeighbour = [](const std::function<void(int, int)>& f) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx != 0 || dy != 0) f(4 + dx, 3 + dy);
      }
    }
  };
  const std::vector<Case> cases = {
      {"a corridor", [&] { eachNeighbour([this](int c, int r) { map_.GetCell(c, r)->SetRoomIndex(-1); }); }},
      {"doorways", [&] { eachNeighbour([this](int c, int r) { map_.GetCell(c, r)->SetCellType(eCellType::Door); }); }},
      {"neighbours taken", [&] { eachNeighbour([this](int c, int r) { foe(c, r); }); }},
      {"landforms", [&] { eachNeighbour([this](int c, int r) { putLandform(eLandformType::Puddle, c, r); }); }},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      // A new floor for each seed, since spoil leaves actors, landforms or changed cells behind.
      freshFloor();
      CActor& kelvane = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
      // An unhinged enemy arms without the one-in-ten roll, as the next test shows. With chance
      // out of the way, staying unarmed can be put down to the neighbouring cells.
      kelvane.conditions_.Add(static_cast<int>(eConditionType::Unhinged), 10, false);
      c.spoil();
      // Seeded after the floor is built, so random draws made while placing things cannot shift
      // the ones DecideAttack makes.
      GameRandom::Instance().setSeed(seed);
      kelvane.GetBehaviour()->DecideAttack();
      // The flag is what counts here. Whatever else DecideAttack settles on is left open.
      EXPECT_FALSE(behaviourOf<Kelvane>(kelvane).geomancyArmed_) << c.name << " seed " << seed;
    }
  }
}

TEST_F(KelvaneTest, AnUnhingedEnemyArmsEveryTimeAndACalmOneOneInTen) {
  int armed = 0;
  constexpr int kTries = 400;
  for (int i = 0; i < kTries; ++i) {
    CActor& calm = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
    calm.GetBehaviour()->DecideAttack();
    armed += behaviourOf<Kelvane>(calm).geomancyArmed_ ? 1 : 0;
    // Frees (4,3) for the next try. The flag has been read by then, and calm is not touched after
    // this.
    objects_->ReleaseAll(false);
  }
  // One in ten of 400 tries is about 40. The bounds are strict, above 20 and below 80, wide enough
  // for the spread of a random count yet far from both "never" and "every time".
  EXPECT_GT(armed, kTries / 20);
  EXPECT_LT(armed, kTries / 5);

  freshFloor();
  CActor& wild = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
  wild.conditions_.Add(static_cast<int>(eConditionType::Unhinged), 10, false);
  for (int i = 0; i < 20; ++i) {
    // Cleared before each decision. Left set from the pass before, it would make the check below
    // hold without a new arming.
    behaviourOf<Kelvane>(wild).geomancyArmed_ = false;
    EXPECT_EQ(wild.GetBehaviour()->DecideAttack(), 1);
    EXPECT_TRUE(behaviourOf<Kelvane>(wild).geomancyArmed_);
  }
}

TEST_F(KelvaneTest, TheArmedAttackKeepsAFreeFrontElseFacesAFreeCellElseQueuesNothing) {
  CActor& kelvane = cast(kKelvane, eActorCategory::Enemy, 2, 4, 3);
  // Directions run clockwise in eighths: 2 is east, 4 south and 5 south-west, with rows growing
  // southwards.
  kelvane.facing_ = 2;  // east, (5,3) free
  behaviourOf<Kelvane>(kelvane).geomancyArmed_ = true;
  EXPECT_TRUE(kelvane.GetBehaviour()->PerformAttack());
  EXPECT_EQ(kelvane.facing_, 2);
  // Performing the attack uses up the arming, so one decision gives one geomancy.
  EXPECT_FALSE(behaviourOf<Kelvane>(kelvane).geomancyArmed_);
  // Lets the queued action play out before the floor is replaced.
  settle();

  freshFloor();
  CActor& boxed = cast(kKelvane, eActorCategory::Enemy, 2, 4, 3);
  boxed.facing_ = 2;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // Leaves out the offset (-1, 1), so (3,4) is the one open neighbour. The front cell (5,3) is
      // taken, which forces a turn from 2 to 5.
      if ((dx != 0 || dy != 0) && !(dx == -1 && dy == 1)) foe(4 + dx, 3 + dy);
    }
  }
  behaviourOf<Kelvane>(boxed).geomancyArmed_ = true;
  EXPECT_TRUE(boxed.GetBehaviour()->PerformAttack());
  EXPECT_EQ(boxed.facing_, 5) << "the one free cell, south-west";
  settle();

  freshFloor();
  // The facing is left as it comes, because with eight foes around her no direction is open.
  CActor& shut = cast(kKelvane, eActorCategory::Enemy, 2, 4, 3);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) foe(4 + dx, 3 + dy);
    }
  }
  behaviourOf<Kelvane>(shut).geomancyArmed_ = true;
  // The refusal must show in both ways: false is returned and the queue stays empty. A leftover
  // action would still run later.
  EXPECT_FALSE(shut.GetBehaviour()->PerformAttack());
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
}

// --- The partner's dish and true fire ---

TEST_F(KelvaneTest, ThePartnersDishWaitsWhileAFoeIsBesideHerAndAimsOnlyBesideThePlayer) {
  // She stands three columns from the player, so a foe can be beside one of them without being
  // beside the other. (3,2) touches the player and is two columns from her; (7,5) touches neither.
  CActor& kelvane = cast(kKelvane, eActorCategory::Friend, 0, 5, 3);
  const CAttackMethod* dish = kelvane.GetBehaviour()->GetAttackMethod(kDish);
  CActor& byPlayer = foe(3, 2);  // the player stands at (2, 2)
  CActor& away = foe(7, 5);
  EXPECT_TRUE(dish->CanUse(&kelvane));
  EXPECT_TRUE(dish->CanTarget(&kelvane, &byPlayer));
  EXPECT_FALSE(dish->CanTarget(&kelvane, &away));
  // A diagonal neighbour of (5,3), so diagonals count as beside.
  foe(6, 4);
  EXPECT_FALSE(dish->CanUse(&kelvane)) << "a foe beside the partner";
  // The boss may target a foe who stands six columns off and on the boss's own side. CanTarget
  // thus leaves distance and sides to other steps and holds just the partner's rule.
  CActor& boss = cast(kKelvane, eActorCategory::Boss, 0, 1, 5);
  EXPECT_TRUE(boss.GetBehaviour()->GetAttackMethod(kDish)->CanTarget(&boss, &away)) << "only a partner is held back";
}

TEST_F(KelvaneTest, ALoneDishLineIsOnScreenAndAGroupsLinesGoToTheBacklogWithAnAverage) {
  CActor& kelvane = cast(kKelvane, eActorCategory::Boss, 0, 2, 4);
  CActor& lone = cast(kFoe, eActorCategory::Friend, 0, 4, 4);
  // Takes the miss chance out, so an unhurt actor means that the dish did not reach or did not
  // count them.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  use(kelvane, kDish, &lone);
  EXPECT_TRUE(hurt(lone));
  EXPECT_EQ(linesWith("on average"), 0);
  // A leading "~" marks a line that went to the backlog and not to the screen.
  for (const std::string& l : lines()) EXPECT_NE(l[0], '~') << l;

  freshFloor();
  CActor& thrower = cast(kKelvane, eActorCategory::Boss, 0, 2, 4);
  CActor& centre = cast(kFoe, eActorCategory::Friend, 0, 4, 4);
  CActor& left = cast(kFoe, eActorCategory::Friend, 0, 5, 4);
  CActor& right = cast(kFoe, eActorCategory::Friend, 0, 4, 5);
  // Stands diagonally next to the centre at (4,4), as near as the two victims' cells allow, so it
  // is the side and not the distance that spares it.
  CActor& bystander = foe(5, 5);  // the boss's own side is spared
  use(thrower, kDish, &centre);
  BattleServices::getInstance().everyHitLands = nullptr;
  EXPECT_TRUE(hurt(centre) && hurt(left) && hurt(right));
  EXPECT_FALSE(hurt(bystander));
  EXPECT_EQ(linesWith("on average"), 1);
  // Three victims give at least three backlog lines. The check is a lower bound because other
  // lines may carry the mark as well.
  EXPECT_GE(linesWith("~"), 3) << "each hit's line in the backlog";
}

TEST_F(KelvaneTest, TrueFireIsRefusedUnderMuteAndOneTargetWritesNoAverage) {
  CActor& kelvane = cast(kKelvane, eActorCategory::Friend, 0, 4, 3);
  CAttackMethod* fire = kelvane.GetBehaviour()->GetAttackMethod(kFire);
  // Checked before the condition is added, so that the refusal after it can be laid to Mute.
  EXPECT_TRUE(fire->CanUse(&kelvane));
  kelvane.conditions_.Add(static_cast<int>(eConditionType::Mute), 10, false);
  EXPECT_FALSE(fire->CanUse(&kelvane));

  freshFloor();
  CActor& caster = cast(kKelvane, eActorCategory::Friend, 0, 4, 3);
  CActor& target = foe(6, 3);
  // Next to the caster and nearer than the foe, so distance cannot be what spares the ally.
  CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 5, 4);
  use(caster, kFire);
  EXPECT_TRUE(hurt(target));
  EXPECT_FALSE(hurt(ally)) << "the partner's fire spares her side";
  EXPECT_EQ(linesWith("on average"), 0);
}

// --- The dish barrages ---

TEST_F(KelvaneTest, DishKindsWalkTheWeightsAndARollPastTheEndIsPlain) {
  struct Case {
    DishWeights weights;
    uint32_t roll;
    eDishKind kind;
  };
  // The roll is taken modulo 100 and the weights are walked in the order of the kinds. With {10,
  // 10, ...} a roll of 15 passes the first ten and falls in the second, Slow, while 50 lies beyond
  // the total of 20 and falls back to Plain. The pair 89 and 90 pins the edge: a weight's upper
  // end is exclusive.
  const Case cases[] = {
      {ThrowingDishBarrage::kWeights, 0, eDishKind::Plain},
      {ThrowingDishBarrage::kWeights, 89, eDishKind::Plain},
      {ThrowingDishBarrage::kWeights, 90, eDishKind::Slow},
      {ThrowingDishBarrage::kWeights, 199, eDishKind::Weaken},  // modulo 100
      {ThrowingDishHomingBarrage::kWeights, 99, eDishKind::Fire},
      {ThrowingDishSpreadBarrage::kWeights, 84, eDishKind::Poison},
      {DishWeights{10, 10, 0, 0, 0, 0, 0}, 50, eDishKind::Plain},  // past the end
      {DishWeights{10, 10, 0, 0, 0, 0, 0}, 15, eDishKind::Slow},
  };
  for (const Case& c : cases) EXPECT_EQ(DishKindOf(c.weights, c.roll), c.kind) << c.roll;
}

TEST_F(KelvaneTest, CannonShotLengthensTheStraightLineAndTakesItThroughWalls) {
  // cannon is the orb's value, with 0 for no weapon at all; col is where the target stands on row
  // 3.
  struct Case {
    uint16_t cannon;
    int col;
    bool walled;
    bool hit;
  };
  // From (1,3) east; the floor is 14 wide, so far targets stand on row 3 of the dark part.
  const Case cases[] = {
      {0, 11, false, true},  {0, 12, false, false}, {2, 13, false, true},
      {0, 5, true, false},   {2, 5, true, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 1, 3);
    kelvane.facing_ = 2;
    if (c.cannon > 0) {
      ASSERT_NO_FATAL_FAILURE(cannonShot(kelvane, c.cannon));
    }
    if (c.walled) wall(3, 3);
    // Opens row 3 up to column 13, so that the wall at column 3, where there is one, is the one
    // thing in the way and a miss without it means the range ran out.
    for (int col = 2; col <= 13; ++col) map_.GetCell(col, 3)->SetCellType(c.walled && col == 3 ? eCellType::Wall
                                                                                                 : eCellType::Floor);
    CActor& target = foe(c.col, 3, 100000);
    BattleServices::getInstance().everyHitLands = [] { return true; };
    use(kelvane, kStraight);
    BattleServices::getInstance().everyHitLands = nullptr;
    EXPECT_EQ(hurt(target), c.hit) << "cannon " << c.cannon << " at " << c.col << " walled " << c.walled;
  }
}

TEST_F(KelvaneTest, TheSpreadAveragesOnlyWhenTwoLinesFindVictims) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 4, 3);
  kelvane.facing_ = 2;
  // On the middle of the three lines, which go straight ahead and along the two diagonals beside
  // it. The other two find nobody.
  CActor& ahead = foe(6, 3);
  use(kelvane, kSpread);
  EXPECT_TRUE(hurt(ahead));
  EXPECT_EQ(linesWith("on average"), 0);
  EXPECT_EQ(linesWith("~"), 0) << "one line's hit on screen";

  freshFloor();
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& thrower = cast(kKelvane, eActorCategory::Player, 0, 3, 3);
  thrower.facing_ = 2;
  // Two columns and two rows from (3,3), which puts it exactly on a diagonal. A cell such as (5,2)
  // would lie between the lines.
  CActor& up = foe(5, 1);     // north-east line
  CActor& down = foe(5, 5);   // south-east line
  use(thrower, kSpread);
  BattleServices::getInstance().everyHitLands = nullptr;
  EXPECT_TRUE(hurt(up) && hurt(down));
  EXPECT_EQ(linesWith("on average"), 1);
}

TEST_F(KelvaneTest, TheBurstSplashesTheCentresHostileNeighboursAtHalfPower) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
  kelvane.facing_ = 2;
  CActor& centre = foe(5, 3, 100000);
  // (6,4) touches the centre at (5,3) by a corner, and the partner at (5,4) touches it by a side.
  // Both are within the splash, so the side taken decides who is hurt.
  CActor& beside = foe(6, 4, 100000);
  CActor& partner = cast(kFoe, eActorCategory::Friend, 0, 5, 4, 100000);
  use(kelvane, kBurst);
  EXPECT_TRUE(hurt(centre) && hurt(beside));
  EXPECT_FALSE(hurt(partner)) << "only the user's foes are splashed";
  // A new burst method has power 0.8. After a use with neighbours power_ still holds the splash
  // value, which shows that the method changes its own power for the splash and that the splash
  // was the last to set it.
  EXPECT_FLOAT_EQ(kelvane.GetBehaviour()->GetAttackMethod(kBurst)->power_, ThrowingDishBurstBarrage::kSplashPower);
  EXPECT_EQ(linesWith("on average"), 1);

  freshFloor();
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& lone = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
  lone.facing_ = 2;
  foe(5, 3);
  use(lone, kBurst);
  BattleServices::getInstance().everyHitLands = nullptr;
  EXPECT_EQ(linesWith("on average"), 0) << "no neighbours, no average";
}

TEST_F(KelvaneTest, HomingDishesShareEvenlyAndTheRestGoToDistinctTargets) {
  struct Case {
    int targets;
    int dishes;
  };
  // Three targets and ten dishes give a share of 3 with 1 left over, so the counts are 4, 3 and 3.
  // With twelve targets the share is 0, and ten of them get one dish while two get none.
  for (const Case& c : {Case{3, 10}, Case{3, 12}, Case{4, 10}, Case{1, 10}, Case{12, 10}}) {
    std::vector<CActor*> actors;
    std::vector<IGameObj*> list;
    for (int i = 0; i < c.targets; ++i) {
      // Seven to a row from (1,4), so the twelve of the largest case stand on separate cells.
      actors.push_back(&foe(1 + i % 7, 4 + i / 7));
      list.push_back(actors.back());
    }
    const std::vector<IGameObj*> dishes = ThrowingDishHomingBarrage::SpreadDishes(list, c.dishes);
    ASSERT_EQ(static_cast<int>(dishes.size()), c.dishes);
    const int share = c.dishes / c.targets;
    int extra = 0;
    for (IGameObj* t : list) {
      const int n = static_cast<int>(std::count(dishes.begin(), dishes.end(), t));
      // Nobody may get two of the leftover dishes; that is what makes their targets distinct.
      EXPECT_TRUE(n == share || n == share + 1) << n;
      extra += n - share;
    }
    // Also catches a dish given to nobody on the list, since the total would then fall short of
    // the remainder.
    EXPECT_EQ(extra, c.dishes % c.targets);
    freshFloor();
  }
}

TEST_F(KelvaneTest, TheRainOfDishesHitsEachTargetElevenTimesAndThreeMoreForEachCannonShot) {
  for (uint16_t cannon : {uint16_t{0}, uint16_t{1}}) {
    bool rained = false;
    // One use in ten rains; the seeds are walked until one does.
    for (uint32_t seed = 1; seed <= 400 && !rained; ++seed) {
      freshFloor();
      // Nothing is in sight, so the lines counted below come from the unseen form.
      hideEverything();
      CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 3, 3);
      if (cannon > 0) {
        ASSERT_NO_FATAL_FAILURE(cannonShot(kelvane, cannon));
      }
      // The large health keeps both targets alive to the last hit; a death halfway would cut the
      // number of lines.
      foe(5, 1, 100000);
      foe(6, 4, 100000);
      BattleServices::getInstance().everyHitLands = [] { return true; };
      GameRandom::Instance().setSeed(seed);
      use(kelvane, kHoming);
      BattleServices::getInstance().everyHitLands = nullptr;
      // The message tells a rain from the usual use. A seed without it proves nothing and is
      // passed over.
      if (linesWith("rains dishes") == 0) continue;
      rained = true;
      // Without the orb this is 11, so two targets give 22 hit lines. With a value of 1 it is 14,
      // and they give 28.
      const int each = ThrowingDishHomingBarrage::kSpecialHits + 3 * cannon;
      EXPECT_EQ(linesWith(" hits "), 2 * each) << "cannon " << cannon << " seed " << seed;
      EXPECT_EQ(linesWith("in all"), 2);
      EXPECT_EQ(linesWith("on average"), 1);
    }
    // Without this check the test would pass empty if no seed brought a rain.
    EXPECT_TRUE(rained) << "cannon " << cannon;
  }
}

TEST_F(KelvaneTest, AKnockBackDishListsAnActorOnceAndTheFollowUpKnocksItAway) {
  CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
  kelvane.facing_ = 2;
  CActor& target = foe(3, 3);
  // The cast holds because slot 1 of the player's list is a ThrowingDishBarrage. It has to change
  // along with that list.
  auto& straight = static_cast<ThrowingDishBarrage&>(prepared(kelvane, kStraight, nullptr));
  // The effect just puts the target on the list. The second call stands for a second dish striking
  // the same actor, who must not be knocked away twice.
  straight.ApplyDishEffect(&target, static_cast<int>(eDishKind::Knock));
  straight.ApplyDishEffect(&target, static_cast<int>(eDishKind::Knock));
  ASSERT_EQ(straight.GetBlowAwayList().size(), 1u);
  // BlowAwayStruck takes a pointer to a list it could change, so it is given a copy.
  std::vector<IGameObj*> list = straight.GetBlowAwayList();
  straight.BlowAwayStruck(&list);
  // The knock-back is a queued action, and the target moves when it is played.
  settle();
  EXPECT_GT(target.GetPoints().x, 3) << "knocked east, away from the user";
}

TEST_F(KelvaneTest, ConditionDishesSpareTheirProofTypesUnlessSealed) {
  struct Case {
    int type;
    eDishKind kind;
    eConditionType condition;
    bool sealed;
    bool given;
  };
  // The first two rows differ in the seal alone: the same type refuses the condition unsealed and
  // takes it sealed. The rows with the plain fighter show that the dish does give the condition to
  // others.
  const Case cases[] = {
      {ActorTypeOf(eActorType::Frelka), eDishKind::Slow, eConditionType::Slow, false, false},
      {ActorTypeOf(eActorType::Frelka), eDishKind::Slow, eConditionType::Slow, true, true},
      {kFoe, eDishKind::Slow, eConditionType::Slow, false, true},
      {ActorTypeOf(eActorType::Ostrevik), eDishKind::Poison, eConditionType::Poisoning, false, false},
      {kFoe, eDishKind::Poison, eConditionType::Poisoning, false, true},
      {kFoe, eDishKind::Bind, eConditionType::Bind, false, true},
      {ActorTypeOf(eActorType::Twelk), eDishKind::Weaken, eConditionType::Weaken, false, false},
      {kFoe, eDishKind::Weaken, eConditionType::Soften, false, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
    CActor& target = cast(c.type, eActorCategory::Enemy, 0, 4, 3);
    // Added before the effect, which looks at the seal at the moment it is applied.
    if (c.sealed) target.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, false);
    BattleServices::getInstance().everyHitLands = [] { return true; };
    static_cast<ThrowingDishBarrage&>(prepared(kelvane, kStraight, nullptr)).ApplyDishEffect(&target, static_cast<int>(c.kind));
    BattleServices::getInstance().everyHitLands = nullptr;
    EXPECT_EQ(target.HasCondition(c.condition), c.given) << "type " << c.type << " kind " << static_cast<int>(c.kind);
  }
}

TEST_F(KelvaneTest, AFireDishBurnsOnlyAPlainFloorCellAndStrengthensAFire) {
  struct Case {
    const char* name;
    std::function<void()> lay;
    bool fire;
  };
  // A puddle gives way to the fire, while a bog and a trap keep their cell. Actors do not block
  // it, as the target stands on the cell in each case.
  const std::vector<Case> cases = {
      {"plain floor", [] {}, true},
      {"a puddle", [this] { putLandform(eLandformType::Puddle, 4, 3); }, true},
      {"a bog", [this] { putLandform(eLandformType::Bog, 4, 3); }, false},
      {"a trap", [this] { lay(eTrapType::LandMine, 4, 3); }, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    FreshFloorPopulation(true);  // the floor makes landforms
    CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
    c.lay();
    CActor& target = foe(4, 3, 100000);
    static_cast<ThrowingDishBarrage&>(prepared(kelvane, kStraight, nullptr)).ApplyDishEffect(&target, static_cast<int>(eDishKind::Fire));
    const CLandform* on = LiveLandformOn(map_.GetCell(4, 3));
    // The cell may hold no landform, as in the trap case, so the pointer is tested before its
    // type.
    EXPECT_EQ(on != nullptr && on->IsType(eLandformType::Fire), c.fire) << c.name;
  }

  freshFloor();
  CActor& kelvane = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
  CLandform* burning = putLandform(eLandformType::Fire, 4, 3);
  auto* fire = dynamic_cast<CFireImpl*>(burning->GetImpl());
  ASSERT_NE(fire, nullptr);
  fire->Strengthen(1);
  CActor& target = foe(4, 3, 100000);
  static_cast<ThrowingDishBarrage&>(prepared(kelvane, kStraight, nullptr)).ApplyDishEffect(&target, static_cast<int>(eDishKind::Fire));
  // Read through the pointer taken before the dish struck, so the dish has to act on the fire
  // already there and leave it at its starting power.
  EXPECT_EQ(fire->GetPower(), CFireImpl::kStartPower);
}

// --- Geomancy ---

TEST_F(KelvaneTest, GeomancyRaisesByRankAndARankThatRaisesNothingPlacesNothing) {
  struct Case {
    int rank;
    int count;
  };
  // The rows sit on the edges of the bands: four kinds up to rank 2, five at 3 and 4, none from 5
  // on. Rank 9 shows that a rank far past the end gives 0 as well.
  for (const Case& c : {Case{0, 4}, Case{2, 4}, Case{3, 5}, Case{4, 5}, Case{5, 0}, Case{9, 0}}) {
    EXPECT_EQ(Geomancy::LandformCount(c.rank), c.count) << c.rank;
  }
  // A rank-0 geomancer never raises a fire over many casts.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    freshFloor();
    FreshFloorPopulation(true);
    CActor& kelvane = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
    kelvane.facing_ = 2;
    GameRandom::Instance().setSeed(seed);
    use(kelvane, Kelvane::kGeomancyIndex);
    const CLandform* raised = LiveLandformOn(map_.GetCell(5, 3));
    // Fatal, since the next line goes through the pointer. Something is raised for every seed, so
    // the check for fire is not met by an empty cell.
    ASSERT_NE(raised, nullptr) << seed;
    EXPECT_FALSE(raised->IsType(eLandformType::Fire)) << seed;
  }
  freshFloor();
  FreshFloorPopulation(true);
  // At rank 5 the count is 0, so the use must end without picking a kind: no landform and no line
  // in the log.
  CActor& top = cast(kKelvane, eActorCategory::Enemy, 5, 4, 3);
  top.facing_ = 2;
  use(top, Kelvane::kGeomancyIndex);
  EXPECT_EQ(LiveLandformOn(map_.GetCell(5, 3)), nullptr);
  EXPECT_EQ(linesWith("raises"), 0);
}

TEST_F(KelvaneTest, GeomancyIsNeverChosenAndUnseenItWritesItsLineButRaisesNothingOverALandform) {
  CActor& kelvane = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
  // The usual choice of attacks asks CanUse and is refused. Geomancy is reached through
  // geomancyArmed_ and PerformAttack instead.
  EXPECT_FALSE(kelvane.GetBehaviour()->GetAttackMethod(Kelvane::kGeomancyIndex)->CanUse(&kelvane));

  freshFloor();
  hideEverything();
  FreshFloorPopulation(true);
  CActor& unseen = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
  unseen.facing_ = 2;
  use(unseen, Kelvane::kGeomancyIndex);
  EXPECT_NE(LiveLandformOn(map_.GetCell(5, 3)), nullptr);
  EXPECT_EQ(linesWith("raises"), 1);

  freshFloor();
  hideEverything();
  CLandform* puddle = putLandform(eLandformType::Puddle, 5, 3);
  CActor& blocked = cast(kKelvane, eActorCategory::Enemy, 0, 4, 3);
  blocked.facing_ = 2;
  use(blocked, Kelvane::kGeomancyIndex);
  // Compares the object itself, so a puddle replaced by another landform, even a second puddle,
  // would fail.
  EXPECT_EQ(LiveLandformOn(map_.GetCell(5, 3)), puddle);
}

// --- The geomantic force ---

TEST_F(KelvaneTest, ForceKindsWalkTheirWeights) {
  struct Case {
    uint32_t roll;
    int kind;
  };
  // The rolls stand at the edges of the weights: kind 0 covers 0 to 24, kind 5 covers 85 to 92 and
  // kind 6 covers 93 to 99. 125 wraps to 25 and gives kind 1.
  for (const Case& c : {Case{0, 0}, Case{24, 0}, Case{25, 1}, Case{84, 4}, Case{85, 5}, Case{92, 5}, Case{93, 6},
                        Case{99, 6}, Case{125, 1}}) {
    EXPECT_EQ(ThrowingGeomancy::KindOf(c.roll), c.kind) << c.roll;
  }
}

TEST_F(KelvaneTest, TheForceStrikesTwoStraightButNotTwoDiagonalAndNeverThePartnersSide) {
  // The partner's force at (3,3): (1,3) lies two straight left, (5,5) two
  // diagonally; the player at (2,2) and an ally at (3,4) stand inside.
  CActor& kelvane = cast(kKelvane, eActorCategory::Friend, 0, 3, 1);
  // Columns and rows are added to measure the diamond. From (3,3) the foe at (1,3) is 2 away and
  // the one at (5,5) is 4. The ally at (3,4) is 1 away and the player at (2,2) is 2, so those two
  // are left out for their side and not for their distance.
  CActor& target = foe(3, 3);
  CActor& straight = foe(1, 3);
  CActor& diagonal = foe(5, 5);
  CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 3, 4);
  CAttackMethod& force = prepared(kelvane, kForce, &target);
  // CanExecute is what fills targets_, so it has to run before the list is read.
  ASSERT_TRUE(force.CanExecute());
  const auto listed = [&](const CActor& a) {
    return std::find(force.targets_.begin(), force.targets_.end(), &a) != force.targets_.end();
  };
  EXPECT_TRUE(listed(target));
  EXPECT_TRUE(listed(straight));
  EXPECT_FALSE(listed(diagonal));
  EXPECT_FALSE(listed(ally));
  EXPECT_FALSE(listed(*player_));
}

TEST_F(KelvaneTest, TheForcesDrainTakesOnePowerDownToEightAndNoFurther) {
  struct Case {
    int power;
    bool proof;
    int after;
  };
  // 9 goes to 8, but 8 stays, as the drain stops there. The two rows with 12 differ in the proof
  // flag alone: 11 without it, 12 with it.
  for (const Case& c : {Case{9, false, 8}, Case{8, false, 8}, Case{12, false, 11}, Case{12, true, 12}}) {
    freshFloor();
    CActor& kelvane = cast(kKelvane, eActorCategory::Friend, 0, 4, 2);
    CActor& target = foe(4, 4);
    // Leaves room above each starting power, so the result does not depend on a maximum lower than
    // the case's number.
    target.maxPower_ = 15;
    target.power_ = static_cast<uint8_t>(c.power);
    if (c.proof) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidPowerDown);
    auto& force = static_cast<ThrowingGeomancy&>(prepared(kelvane, kForce, &target));
    // Kind 1 is the drain. Calling it directly avoids the roll that would otherwise choose the
    // kind.
    force.ApplyGeomancyEffect(&target, 1);
    EXPECT_EQ(target.power_, c.after) << c.power << " proof " << c.proof;
  }
}

// --- Both forms ---

TEST_F(KelvaneTest, SeenAndUnseenEndAlike) {
  // play builds its own cast, uses the skill and returns the actors to compare. It is run for both
  // forms, so it must not lean on anything left from an earlier run.
  struct Scene {
    const char* name;
    std::function<std::vector<CActor*>()> play;
  };
  const std::vector<Scene> scenes = {
      {"straight",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
         k.facing_ = 2;
         CActor& f = foe(6, 3);
         use(k, kStraight);
         return std::vector<CActor*>{&k, &f};
       }},
      {"spread",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Player, 0, 3, 3);
         k.facing_ = 2;
         CActor& f = foe(5, 1);
         CActor& g = foe(6, 3);
         use(k, kSpread);
         return std::vector<CActor*>{&k, &f, &g};
       }},
      {"burst",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Player, 0, 2, 3);
         k.facing_ = 2;
         CActor& f = foe(5, 3);
         CActor& g = foe(6, 4);
         use(k, kBurst);
         return std::vector<CActor*>{&k, &f, &g};
       }},
      {"homing",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Player, 0, 3, 3);
         CActor& f = foe(5, 1, 2000);
         CActor& g = foe(6, 4, 2000);
         use(k, kHoming);
         return std::vector<CActor*>{&k, &f, &g};
       }},
      {"partner dish",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Friend, 0, 5, 4);
         // Both foes stand beside the player at (2,2) and two columns from the partner, so her
         // dish may be used and they may be aimed at.
         CActor& f = foe(3, 2);
         CActor& g = foe(3, 3);
         use(k, kDish, &f);
         return std::vector<CActor*>{&k, &f, &g};
       }},
      {"true fire",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Friend, 0, 4, 3);
         CActor& f = foe(6, 3);
         CActor& g = foe(6, 5);
         use(k, kFire);
         return std::vector<CActor*>{&k, &f, &g};
       }},
      {"force",
       [this] {
         CActor& k = cast(kKelvane, eActorCategory::Friend, 0, 4, 1);
         // South, towards the foe two cells below her. No target is passed, so the force has to
         // find one itself.
         k.facing_ = 4;
         CActor& f = foe(4, 3, 800);
         CActor& g = foe(5, 4, 800);
         use(k, kForce);
         return std::vector<CActor*>{&k, &f, &g};
       }},
  };
  // The knock-back action that follows a barrage writes its line on screen
  // when seen and to the backlog when not; its words are compared alone.
  const auto unflagKnockBack = [](std::vector<std::string>& lines) {
    for (std::string& line : lines) {
      const bool knock = has(line, "flies") || has(line, "slams") || has(line, "crashes");
      // Strips the mark from knock-back lines alone. On other lines a "~" in just one of the forms
      // still counts as a difference.
      if (knock && !line.empty() && line[0] == '~') line.erase(0, 1);
    }
  };
  for (const Scene& scene : scenes) {
    // Kinds and hits are rolled, so a few seeds take each scene through different outcomes. One
    // seed serves both forms of a run, which makes their results comparable.
    for (uint32_t seed : {3u, 11u, 29u}) {
      std::pair<CharFloorReport, CharFloorReport> both = SkillRun(seed, scene.play);
      unflagKnockBack(both.first.lines);
      unflagKnockBack(both.second.lines);
      ExpectSeenAndUnseenAlike(both, std::string(scene.name) + " seed " + std::to_string(seed), DeathsCompared::No);
    }
  }
}

}  // namespace
}  // namespace orrin::test
