// The tree boss and its fruits: their lists, the turn hooks' cycle (the look,
// the calls of Tirnessas, the fruits, the field and its break, the forced
// floor eye), the field's filter, the strike's modes and looks, the calls'
// bands and the last call, the eyes, the beam's damage, wear and band, the
// nails' cells, the fruits' places and deaths, the flowering, the bounded
// room-cell draws, the seen and unseen forms, and the trophy.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/deviltreant.h"
#include "game/actor/chars/forbiddenfruits.h"
#include "game/anim/animcontainer.h"
#include "game/attack/strikeattack.h"
#include "game/command/commandcontroller.h"
#include "game/condition/condition.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/sound/setypes.h"
#include "game/state/gamerandom.h"
#include "support/screen_body_floor.h"
#include "support/test_floor_desc.h"

namespace orrin::test {
namespace {

// Checks a boss and its fruits by setting up actors on a small floor, running a turn hook or a
// skill, and then reading fields, message lines, landforms and animations. Some cases go through
// the turn hooks in order: start hook, attack if one is decided, end hook. Others prepare a skill
// by hand or call its static rules with numbers. Steps queue work, so the tests settle before they
// read results. Cases that share one test body usually start from a fresh floor, so that actors
// and nails of one case are not counted in the next.
constexpr int kTree = DevilTreant::kActorType;
constexpr int kFruit = ForbiddenFruits::kActorType;
constexpr int kTirnessa = ActorTypeOf(eActorType::Tirnessa);
constexpr int kPalvorth = ActorTypeOf(eActorType::Palvorth);
// The floor table's monster.
constexpr int kTableEnemy = 13;

class DevilTreantTest : public ScreenBodyFloorTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenBodyFloorTest::SetUp());
    // The callback writes into this fixture object, so it is valid only while the fixture lives;
    // TearDown clears it for that reason.
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
    // Each text holds one short phrase that linesWith can look for, which is how the tests tell
    // from the log which skill ran. Phrases may overlap: "calls" finds both the call of four and
    // the last call, and "flowers" is also part of "flowers of ruin".
    addTexts({{"const_g_pszSummonForbiddenFruits", "{0} fruits"},
              {"const_g_pszForbiddenField_0", "{0} field up"},
              {"const_g_pszForbiddenField_1", "{0} field down"},
              {"const_g_pszFourOfAKind_0", "{0} calls four"},
              {"const_g_pszFourOfAKind_1", "{0} calls the last"},
              {"const_g_pszForgetEye", "{0} forget eye"},
              {"const_g_pszFloorEye", "{0} floor eye"},
              {"const_g_pszDestructionBeam", "{0} beam"},
              {"const_g_pszCaloricNail", "{0} nails"},
              {"const_g_pszFruitsFlowering_0", "{0} flowers"},
              {"const_g_pszFruitsFlowering_1", "{0} flowers of ruin"},
              {"const_g_pszForgettingTrapMessage_0", "{0} forgot"},
              {"const_g_pszForgettingTrapMessage_1", "{0} remembered"},
              {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"},
              {"const_g_pszAttackActionMessage_1", "{0} struck {1} for {2} in all"},
              {"const_g_pszItemLevelDownMessage_0", "{0} worn {1}"},
              {"const_g_pszItemLevelDownMessage_1", "{0} guard worn {1}"}});
  }
  void TearDown() override {
    // ActorServices is a singleton that outlives the fixture. A callback left behind would hold a
    // dangling pointer to it and write to a dead trophies_ list.
    ActorServices::getInstance().unlockTrophy = nullptr;
    // The floor description is taken off the map before the base class ends its own set-up, so the
    // map is still there when it is released.
    floorDesc_.release(map_);
    ScreenBodyFloorTest::TearDown();
  }
  // The level is written after the actor is set up, so a test that depends on the level (the
  // calls' bands, the seen and unseen runs) passes it here; the others get level 1.
  CActor& tree(int col, int row, int level = 1) {
    CActor& t = cast(kTree, eActorCategory::Boss, 0, col, row, 100000);
    t.level_ = level;
    return t;
  }
  static DevilTreant& behaviour(CActor& t) { return behaviourOf<DevilTreant>(t); }
  // Counts lines, not occurrences: a line that holds the phrase twice adds one. The count runs
  // over what the log holds now, so tests clear the log before the step they want to measure.
  int linesWith(const std::string& words) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(words) != std::string::npos ? 1 : 0;
    return n;
  }
  // The live actors of the type on the floor.
  std::vector<CActor*> actorsOf(int type) const {
    std::vector<CActor*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      // Actors with no life left can still be in the object list. Setting hp_ to 0 is therefore
      // enough for a test to make an actor vanish from this result, without removing it from the
      // floor.
      if (actor->actorType_ == type && actor->IsAlive()) out.push_back(actor);
    }
    return out;
  }
  // The floor's enemy table (Lua rows); the run's banned type.
  void useEnemyTable(const std::string& enemies, int banned = -1) {
    // A failed load returns from this helper alone, because ASSERT leaves just the current
    // function. Callers wrap the call in ASSERT_NO_FATAL_FAILURE so that the test stops as well.
    ASSERT_NO_FATAL_FAILURE(floorDesc_.load(21, "DropRangeTable = { items = {{{1, 0}, {1, 1}}} }",
                                            "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, "
                                            "max_enemy_count = 20, enemies = {" + enemies + "} }"));
    floorDesc_.attach(map_, game_);
    // The ban is written on each call, so a case without a ban overwrites the one before it: -1
    // stands for no banned type.
    game_.run.excludedActorType = static_cast<int16_t>(banned);
  }
  // Walls over every room cell but the kept ones: no free room cell is left.
  void fillRoomBut(const std::set<std::pair<int, int>>& kept) {
    for (int col = 1; col <= 7; ++col) {
      for (int row = 1; row <= 5; ++row) {
        // The loops cover columns 1 to 7 and rows 1 to 5, the 35 cells of the room. Cells of
        // standing actors must be among the kept ones, or they would be turned into walls under
        // them.
        if (kept.count({col, row}) == 0) map_.GetCell(col, row)->SetCellType(eCellType::Wall);
      }
    }
  }
  // The skill choice left with the method at the index alone (the basic
  // attack, or the one skill with a weight), as the turn makes it.
  static void chooseOnly(CActor& user, int index) {
    IActorImpl& b = *user.GetBehaviour();
    // Starts at 1 because the basic attack sits at index 0 and is what the choice falls back on
    // when no skill has a weight. Passing index 0 therefore clears the weights of all skills. The
    // cleared weights are not restored, so the actor can't be used afterwards for a test of the
    // normal choice.
    for (int i = 1; i < b.GetAttackMethodCount(); ++i) {
      if (i != index) b.GetAttackMethod(i)->weight_ = 0;
    }
    b.ChooseSkill(true);
    ASSERT_EQ(b.GetChosenMethod(), b.GetAttackMethod(index));
  }
  // The tree's turn: its start hook, its attack when it decides on one, its
  // end hook; each settled.
  void treeTurn(CActor& t) {
    t.GetBehaviour()->OnTurnStartAI();
    settle();
    // A result of 1 means that the hooks have already decided on an attack. With -1 the choice is
    // left to the controller, and this helper then makes no attack, so a turn here shows what the
    // tree does by itself.
    if (t.GetBehaviour()->DecideAttack() == 1) {
      t.GetBehaviour()->PerformAttack();
      settle();
    }
    t.GetBehaviour()->OnTurnAI();
    settle();
  }

  // The tree's nails prepared on the player at (2, 4): all ten cells reserved.
  CaloricNail* preparedNails(CActor& t) {
    EXPECT_TRUE(map_.SetGameObjCell(2, 4, player_));
    auto* nails = methodAt<CaloricNail>(t, DevilTreant::kCaloricNailIndex);
    // EXPECT with an early return stands in for ASSERT, which can't be used in a function that
    // returns a value. Callers must check the pointer for null before they use it.
    EXPECT_NE(nails, nullptr);
    if (nails == nullptr) return nullptr;
    nails->user_ = &t;
    nails->target_ = player_;
    nails->map_ = &map_;
    // CanExecute is more than a question here: it draws the cells and reserves them on the map.
    // After this call the reservations stand until the nails are thrown or Execute gives up, which
    // is what the reservation test relies on.
    EXPECT_TRUE(nails->CanExecute());
    EXPECT_EQ(nails->Cells().size(), CaloricNail::kNails);
    return nails;
  }

  std::vector<int> trophies_;
  TestFloorDesc floorDesc_;
};

TEST_F(DevilTreantTest, TheTreeAndTheFruitGetTheirListsAndNeverStep) {
  CActor& t = tree(4, 2);
  // The order of this list is what the index constants point into, so a new skill put in the
  // middle would shift the ones after it. The id and weight arrays below follow the same order.
  EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()),
            (SkillClasses<DevilTreantStrike, ForbiddenFieldDeployment, ForbiddenFieldDisappearance,
                          SummonForbiddenFruits, ForgetEye, FloorEye, DestructionBeam, CaloricNail, FourOfAKind,
                          ForbiddenFruitsDeath, DevilTreantFocus>()));
  const int ids[] = {0, 321, 321, 321, 322, 323, 324, 325, 326, 0, 0};
  // A weight of 0 keeps a skill out of the weighted choice; such skills are started by the turn
  // hooks or by events instead. Forget eye, floor eye, beam and nails, at indexes 4 to 7, are the
  // ones with a weight. Both arrays have eleven entries, so they must grow together with
  // kFocusIndex, which bounds the loop.
  const int weights[] = {0, 0, 0, 0, 50, 5, 10, 10, 0, 0, 0};
  for (int i = 0; i <= DevilTreant::kFocusIndex; ++i) {
    EXPECT_EQ(t.GetBehaviour()->GetAttackMethod(i)->GetSkillId(), ids[i]) << i;
    EXPECT_EQ(t.GetBehaviour()->GetAttackMethod(i)->weight_, weights[i]) << i;
  }
  EXPECT_FLOAT_EQ(t.GetBehaviour()->GetAttackMethod(DevilTreant::kFloorEyeIndex)->power_, FloorEye::kPower);
  EXPECT_FALSE(t.GetBehaviour()->GetAttackMethod(DevilTreant::kFocusIndex)->CanUse(&t));
  EXPECT_FALSE(t.GetBehaviour()->GetAttackMethod(DevilTreant::kFruitsDeathIndex)->CanUse(&t));
  // The counter is moved off its starting value so that the second Setup can be seen to reset it.
  // If Setup appended to the list instead of rebuilding it, the method count below would grow too.
  behaviour(t).fourOfAKindCount_ = 7;
  t.GetBehaviour()->Setup();
  EXPECT_EQ(t.GetBehaviour()->GetAttackMethodCount(), DevilTreant::kFocusIndex + 1) << "a second set-up keeps one list";
  EXPECT_EQ(behaviour(t).fourOfAKindCount_, 0) << "set-up starts the fight again";
  EXPECT_FALSE(t.GetBehaviour()->MoveStep());
  EXPECT_FALSE(t.HasVisibleShadow());

  CActor& fruit = cast(kFruit, eActorCategory::Enemy, 0, 6, 2);
  EXPECT_EQ(SkillClassesOf(*fruit.GetBehaviour()), (SkillClasses<CStrikeAttack, FruitsFlowering>()));
  EXPECT_EQ(fruit.GetBehaviour()->GetAttackMethod(ForbiddenFruits::kFloweringIndex)->GetSkillId(), 327);
  EXPECT_EQ(fruit.GetBehaviour()->GetAttackMethod(ForbiddenFruits::kFloweringIndex)->weight_, 15);
  EXPECT_FALSE(fruit.GetBehaviour()->MoveStep());
  EXPECT_FALSE(fruit.GetBehaviour()->HasSprite());
}

TEST_F(DevilTreantTest, TheFirstTurnsRunTheCycleOfCallsFruitsFieldAndBreak) {
  CActor& t = tree(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(4, 4, player_));
  // The hit points are far above what the tree can take in these few turns, so the player's death
  // can't cut the cycle short.
  player_->hp_ = player_->maxHp_ = 1000000;
  DevilTreant& b = behaviour(t);
  // Turn 1: the look, the call (no Tirnessa yet), the forced floor eye, the fruits at its end.
  t.GetBehaviour()->OnTurnStartAI();
  settle();
  EXPECT_TRUE(b.introDone_);
  EXPECT_EQ(b.fourOfAKindCount_, 1);
  EXPECT_EQ(linesWith("calls four"), 1) << "the first call is of four";
  EXPECT_FALSE(actorsOf(kTirnessa).empty());
  // The forced floor eye is reported by DecideAttack and carried out by PerformAttack, which
  // clears floorEyeNext_. That is why the same question gives -1 a few lines further on: the
  // forced attack is used up once.
  EXPECT_EQ(t.GetBehaviour()->DecideAttack(), 1) << "the floor eye is due";
  EXPECT_TRUE(t.GetBehaviour()->PerformAttack());
  settle();
  EXPECT_EQ(linesWith("floor eye"), 1);
  EXPECT_FALSE(b.floorEyeNext_);
  EXPECT_EQ(t.GetBehaviour()->DecideAttack(), -1) << "then the controller decides";
  // The fruits come from the end hook, not from the start hook, so they appear only after the
  // tree's attack of the turn. The next start hook is then the first that can find a living fruit
  // and raise the field.
  t.GetBehaviour()->OnTurnAI();
  settle();
  EXPECT_EQ(linesWith("fruits"), 1) << "the countdown starts at 0";
  const std::vector<CActor*> fruits = actorsOf(kFruit);
  ASSERT_EQ(fruits.size(), 2u);
  ASSERT_NE(b.LeftFruit(), nullptr);
  ASSERT_NE(b.RightFruit(), nullptr);
  // Sides go by column against the tree: a smaller column is left, the same column or a larger one
  // is right. Hence the strict comparison here and the one that allows equality on the next line.
  EXPECT_LT(b.LeftFruit()->GetPoints().x, t.GetPoints().x);
  EXPECT_GE(b.RightFruit()->GetPoints().x, t.GetPoints().x);

  // Turn 2: the field rises while a fruit lives; no call with Tirnessas alive.
  MessageLog::getInstance().Clear();
  treeTurn(t);
  EXPECT_TRUE(b.fieldActive_);
  EXPECT_EQ(linesWith("field up"), 1);
  EXPECT_EQ(linesWith("calls"), 0);
  // One fruit gone: the field holds.
  fruits[0]->hp_ = 0;
  // A whole turn is run with one fruit still alive, so both hooks get the chance to drop the field
  // and neither may.
  treeTurn(t);
  EXPECT_TRUE(b.fieldActive_);
  // The last gone: the field breaks at the turn's end, the floor eye is due, ten turns to the fruits.
  fruits[1]->hp_ = 0;
  // Clearing the log here drops the line of the first summoning, so the count of "fruits" after
  // the loop speaks only for the turn ends that follow the break.
  MessageLog::getInstance().Clear();
  t.GetBehaviour()->OnTurnAI();
  settle();
  EXPECT_FALSE(b.fieldActive_);
  EXPECT_TRUE(b.floorEyeNext_);
  EXPECT_EQ(b.fruitCountdown_, DevilTreant::kFruitTurns);
  EXPECT_EQ(linesWith("field down"), 1);
  // Runs the end hook alone, nine times. The break set the countdown to kFruitTurns, and that turn
  // end doesn't count towards it: the nine ends here bring no fruits and the tenth, after the
  // loop, does. Leaving out the start hook keeps calls and a new field out of the count.
  for (int turn = 1; turn < DevilTreant::kFruitTurns; ++turn) {
    t.GetBehaviour()->OnTurnAI();
    settle();
  }
  EXPECT_EQ(linesWith("fruits"), 0) << "nine turn ends are not enough";
  t.GetBehaviour()->OnTurnAI();
  settle();
  EXPECT_EQ(linesWith("fruits"), 1);
}

TEST_F(DevilTreantTest, TheTwentySixthCallIsTheLastTirnessaAndANailRainForcesTheFloorEye) {
  CActor& t = tree(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(4, 4, player_));
  player_->hp_ = player_->maxHp_ = 1000000;
  DevilTreant& b = behaviour(t);
  // The count is set just below the limit, which saves playing through the earlier calls. The next
  // call is still one of four and lifts the count to kCallsOfFour; the one after it is then the
  // last call.
  b.fourOfAKindCount_ = DevilTreant::kCallsOfFour - 1;
  b.introDone_ = true;
  t.GetBehaviour()->OnTurnStartAI();
  settle();
  EXPECT_EQ(linesWith("calls four"), 1) << "the 25th runs before the count rises";
  // A new call needs a floor without living Tirnessas. Without this the second start hook would
  // make no call at all, as the second turn of the cycle test shows.
  for (CActor* called : actorsOf(kTirnessa)) called->hp_ = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    if (actor->actorType_ == kTirnessa) actor->hp_ = 0;
  }
  MessageLog::getInstance().Clear();
  t.GetBehaviour()->OnTurnStartAI();
  settle();
  EXPECT_EQ(linesWith("calls the last"), 1);
  const std::vector<CActor*> last = actorsOf(kTirnessa);
  ASSERT_EQ(last.size(), 1u);
  CActor& one = *last[0];
  // The last Tirnessa is a fortified one: fixed base hit points, stable states that turn away the
  // listed effects, and conditions that are marked innate. The innate mark matters because
  // stripping skills leave such conditions alone, as the test of the eyes shows for Strong.
  EXPECT_EQ(one.baseMaxHp_, kFortifiedHp);
  for (eStableState flag : {eStableState::InvalidBomb, eStableState::InvalidDeath, eStableState::InvalidIde,
                            eStableState::InvalidCondition, eStableState::InvalidLevelChange}) {
    EXPECT_TRUE(one.HasStable(static_cast<int>(flag))) << static_cast<int>(flag);
  }
  for (eConditionType type : {eConditionType::Regenerate, eConditionType::Revival, eConditionType::Quick2,
                              eConditionType::Giant}) {
    const ConditionSlot* slot = one.conditions_.GetSlot(static_cast<int>(type));
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsActive()) << static_cast<int>(type);
    EXPECT_NE(slot->flags & ConditionSlotFlag::Innate, 0) << static_cast<int>(type);
  }
  // The actor is hidden while the smoke plays, so a step lost from the sequence would leave it
  // invisible on the floor.
  EXPECT_EQ(one.visible_, 1) << "shown after its smoke";

  // A nail rain chosen by the skill choice makes the next attack the floor eye.
  b.floorEyeNext_ = false;
  ASSERT_TRUE(map_.SetGameObjCell(7, 5, player_));  // out of the strike's reach
  ASSERT_NO_FATAL_FAILURE(chooseOnly(t, DevilTreant::kCaloricNailIndex));
  t.GetBehaviour()->PerformAttack();
  settle();
  EXPECT_TRUE(b.floorEyeNext_);
}

TEST_F(DevilTreantTest, TheFieldCapsHitsAtOneAndVoidsBadConditionsOnly) {
  struct Case {
    const char* name;
    bool field;
    eDamageFormula formula;
    eConditionType condition;
    // The damage that comes in; taken and hit below are what must be left of it after the filter.
    int32_t damage;
    int32_t taken;
    uint8_t hit;
  };
  const Case cases[] = {
      {"a big hit, field up", true, eDamageFormula::Normal, eConditionType::Confusion, 500, 1, 1},
      {"a skill hit, field up", true, eDamageFormula::Skill, eConditionType::Confusion, 9, 1, 1},
      {"a big hit, field down", false, eDamageFormula::Normal, eConditionType::Confusion, 500, 500, 1},
      {"a skill hit stays whole", false, eDamageFormula::Skill, eConditionType::Confusion, 9, 9, 1},
      {"a bad condition, field up", true, eDamageFormula::ConditionOnly, eConditionType::Confusion, 0, 0, 0},
      {"a good condition, field up", true, eDamageFormula::ConditionOnly, eConditionType::Quick2, 0, 0, 1},
      {"a bad condition, field down", false, eDamageFormula::ConditionOnly, eConditionType::Confusion, 0, 0, 1},
  };
  CActor& t = tree(4, 2);
  for (const Case& c : cases) {
    // The field flag is set anew for each case, so one tree serves the whole table in whatever
    // order the cases stand.
    behaviour(t).fieldActive_ = c.field;
    DamageRequest request;
    request.formula = c.formula;
    // The damage cases carry Confusion as well, and still must keep hit at 1: a bad condition
    // voids the request only when the formula is ConditionOnly. With the field up, a Normal hit of
    // 500 ends as damage 1 and hit 1, while Confusion by itself ends as hit 0.
    request.condition = static_cast<int>(c.condition);
    DamageResult result;
    result.request = request;
    result.hit = 1;
    result.damage = c.damage;
    t.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.taken) << c.name;
    EXPECT_EQ(result.hit, c.hit) << c.name;
  }
}

TEST_F(DevilTreantTest, TheStrikeModeGoesByColumnAndItsLookByTheChanceAlone) {
  struct Case {
    const char* name;
    int col;
    int singles;  // of 200 draws: exactly, or about half (-1)
  };
  // The tree stands in column 4. A target to the east (5) always gets the single hit, one to the
  // west (3) always the five weaker ones, and one in the same column gets either at even odds.
  const Case cases[] = {{"east", 5, 200}, {"west", 3, 0}, {"same column", 4, -1}};
  CActor& t = tree(4, 1);
  for (const Case& c : cases) {
    ASSERT_TRUE(map_.SetGameObjCell(c.col, 3, player_));
    int singles = 0, sure = 0;
    for (int i = 0; i < 200; ++i) {
      const DevilTreantStrike::Mode mode = DevilTreantStrike::DrawMode(t, *player_);
      if (mode.hits == 1) {
        ++singles;
        EXPECT_FLOAT_EQ(mode.power, 1.0f);
        sure += mode.criticalRate == 100 ? 1 : 0;
        EXPECT_TRUE(mode.criticalRate == 100 || mode.criticalRate == 0);
      } else {
        EXPECT_EQ(mode.hits, 5);
        EXPECT_FLOAT_EQ(mode.power, DevilTreantStrike::kFivefoldPower);
        EXPECT_EQ(mode.criticalRate, 0);
      }
    }
    if (c.singles >= 0) {
      EXPECT_EQ(singles, c.singles) << c.name;
    } else {
      // Of 200 even draws 100 singles are expected, with a standard deviation of about 7. The
      // limits of 70 and 130 lie more than four deviations away, so chance alone hardly ever
      // breaks the test.
      EXPECT_GT(singles, 70) << c.name;
      EXPECT_LT(singles, 130) << c.name;
    }
    // The share of sure criticals is judged only when there are enough singles. The west case has
    // none, and 0 > 0 / 8 would fail. For the east case a quarter of 200 is 50, and the accepted
    // range runs from 26 to 99.
    if (singles > 100) {
      EXPECT_GT(sure, singles / 8) << c.name << ": a quarter are sure criticals";
      EXPECT_LT(sure, singles / 2) << c.name;
    }
  }
  // The look is chosen from the critical rate that was drawn, not from how the hit turned out, so
  // it can be asked for here without any strike taking place.
  const DevilTreantStrike::HitLook critical = DevilTreantStrike::LookOf(100);
  EXPECT_EQ(critical.look.effectId, EffectTypeOf(eEffectType::Critical));
  EXPECT_EQ(critical.se, SETypeOf(eSEType::SE0195));
  EXPECT_FLOAT_EQ(critical.look.scale, 2.5f);
  const DevilTreantStrike::HitLook plain = DevilTreantStrike::LookOf(0);
  EXPECT_EQ(plain.look.effectId, EffectTypeOf(eEffectType::hit_nail));
  EXPECT_EQ(plain.se, SETypeOf(eSEType::SE0156));
}

TEST_F(DevilTreantTest, TheCallsOfFourTakeTheirRankAndLevelsFromTheTreesLevel) {
  struct Band {
    int level, rank, lowest, highest;
  };
  // The rows fit one rank for each 25 levels, rounded up and capped at 4. Ranks 1 to 3 draw levels
  // from 1 to 25 times the rank: level 26 gives rank 2 and levels 1 to 50. Rank 4 draws from 50
  // below the tree's level up to that level: 76 gives 26 to 76, and 80 gives 30 to 80.
  const Band bands[] = {{10, 1, 1, 25}, {25, 1, 1, 25}, {26, 2, 1, 50}, {75, 3, 1, 75},
                        {76, 4, 26, 76}, {80, 4, 30, 80}, {255, 4, 205, 255}};
  for (const Band& c : bands) {
    const FourOfAKind::Band band = FourOfAKind::BandOf(c.level);
    EXPECT_EQ(band.rank, c.rank) << c.level;
    EXPECT_EQ(band.lowest, c.lowest) << c.level;
    EXPECT_EQ(band.highest, c.highest) << c.level;
  }
  // One band below rank 4 and one at rank 4 are played out on the floor, levels 10 and 80, so both
  // ways of forming the range are seen on real actors.
  for (const Band& c : {bands[0], bands[5]}) {
    SCOPED_TRACE(c.level);
    freshFloor();
    CActor& t = tree(4, 1, c.level);
    ASSERT_TRUE(map_.SetGameObjCell(2, 4, player_));
    use(t, DevilTreant::kFourOfAKindIndex);
    const std::vector<CActor*> called = actorsOf(kTirnessa);
    EXPECT_GE(called.size(), 1u);
    // The number called may fall short of four, so the test accepts one to four and checks rank,
    // level and side on each actor that did come.
    EXPECT_LE(called.size(), 4u);
    for (CActor* one : called) {
      EXPECT_EQ(one->rank_, c.rank);
      EXPECT_GE(one->level_, c.lowest);
      EXPECT_LE(one->level_, c.highest);
      EXPECT_EQ(one->category_, eActorCategory::Enemy);
      EXPECT_NE(one->GetPoints(), t.GetPoints());
    }
  }
}

TEST_F(DevilTreantTest, RoomCellDrawsGiveUpOnAFullRoom) {
  // Every room cell walled but the tree's, the fruit's and the player's.
  FreshFloorPopulation(true);
  CActor& t = tree(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(4, 4, player_));
  CActor& fruit = cast(kFruit, eActorCategory::Enemy, 0, 6, 1);
  fillRoomBut({{4, 1}, {4, 4}, {6, 1}});
  EXPECT_FALSE(methodAt<FourOfAKind>(t, DevilTreant::kFourOfAKindIndex)->CanExecute()) << "no cell: refused";
  auto* flowering = methodAt<FruitsFlowering>(fruit, ForbiddenFruits::kFloweringIndex);
  // CanExecute reads the user and the map, which are normally filled in when a skill is started. A
  // test that calls it directly has to set them first.
  flowering->user_ = &fruit;
  flowering->map_ = &map_;
  EXPECT_FALSE(flowering->CanExecute());
  // The nails find no room cell: they throw the few near the player alone.
  use(t, DevilTreant::kCaloricNailIndex, player_);
  int nails = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
    auto* landform = static_cast<CLandform*>(obj);
    if (!landform->IsType(eLandformType::CaloricNail)) continue;
    ++nails;
    // Distance is counted in steps along rows and columns: a nail two columns and one row away
    // from the player at (4, 4) has distance 3.
    EXPECT_LE(std::abs(landform->GetPoints().x - 4) + std::abs(landform->GetPoints().y - 4), CaloricNail::kNearRadius);
  }
  EXPECT_GE(nails, 1);
  EXPECT_LE(nails, static_cast<int>(CaloricNail::kNearNails));
}

TEST_F(DevilTreantTest, TheNailsTakeThreeCellsNearTheTargetAndSevenOthersInGridOrder) {
  CActor& t = tree(4, 1);
  CaloricNail* nails = nullptr;
  ASSERT_NO_FATAL_FAILURE(nails = preparedNails(t));
  ASSERT_NE(nails, nullptr);
  const std::vector<CCell*>& cells = nails->Cells();
  int near = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto p = cells[i]->GetPoint();
    // Counts cells near the player at (2, 4) by the same row-and-column distance. The count is
    // checked as a minimum, since the cells drawn from the rest of the room may happen to lie near
    // the target as well.
    near += std::abs(p.x - 2) + std::abs(p.y - 4) <= CaloricNail::kNearRadius ? 1 : 0;
    EXPECT_NE(p, t.GetPoints());
    if (i > 0) {
      const auto q = cells[i - 1]->GetPoint();
      // Cells are compared by row first, then by column: (7, 3) comes before (3, 4). Equality is
      // allowed because a cell can be drawn twice, and the two copies then stand next to each
      // other.
      EXPECT_LE(q.y * map_.GetWidth() + q.x, p.y * map_.GetWidth() + p.x) << "grid order at " << i;
    }
  }
  EXPECT_GE(near, static_cast<int>(CaloricNail::kNearNails));
  // The step falls to 0 at the two middle nails and rises again, so the row is mirrored: nails 2
  // and 7 both have step 2. The launch points below are mirrored in the same way, from -530 to
  // 530.
  const int steps[] = {4, 3, 2, 1, 0, 0, 1, 2, 3, 4};
  for (size_t i = 0; i < CaloricNail::kNails; ++i) EXPECT_EQ(CaloricNail::NailStep(i), steps[i]) << i;
  EXPECT_FLOAT_EQ(CaloricNail::kLaunch[0].x, -530.0f);
  EXPECT_FLOAT_EQ(CaloricNail::kLaunch[9].x, 530.0f);

  // With two free cells near the target both are kept; the rest come from the
  // room; every nail is planted and every reservation lifted.
  freshFloor();
  FreshFloorPopulation(true);
  CActor& u = tree(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(2, 4, player_));
  // Twelve cells stay open: the tree's, the player's and ten free ones. Of these, (2, 3) and (3,
  // 4) touch the player's cell, one fewer than the near nails ask for, so the draw has to manage
  // with two and fill up from the others.
  fillRoomBut({{4, 1}, {2, 4}, {2, 3}, {3, 4}, {6, 1}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {6, 5}, {5, 5}});
  use(u, DevilTreant::kCaloricNailIndex, player_);
  const std::vector<CCell*>& thrown = methodAt<CaloricNail>(u, DevilTreant::kCaloricNailIndex)->Cells();
  // A set, because the thrown list may name a cell twice. The list always has ten entries, while
  // the number of different cells may be smaller.
  std::set<std::pair<int, int>> taken;
  for (CCell* cell : thrown) taken.insert({cell->GetPoint().x, cell->GetPoint().y});
  EXPECT_TRUE(taken.count({2, 3}) == 1 && taken.count({3, 4}) == 1) << "both near cells kept";
  EXPECT_EQ(thrown.size(), CaloricNail::kNails) << "the same cell may come twice";
  int planted = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
    planted += static_cast<CLandform*>(obj)->IsType(eLandformType::CaloricNail) ? 1 : 0;
  }
  // A second nail on the same cell plants nothing more. If nine different cells were drawn for the
  // ten nails, nine landforms are expected.
  EXPECT_EQ(planted, static_cast<int>(taken.size()));
  for (int col = 1; col <= 7; ++col) {
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(map_.GetCell(col, row)->workFlags_ & WorkReserved, 0) << "reservation lifted at " << col << "," << row;
    }
  }
}

TEST_F(DevilTreantTest, NailsThatAreNeverThrownLeaveNoCellReserved) {
  // The cells are reserved when the nails are prepared; a throw that stops
  // before it starts frees every one of them.
  struct Case {
    const char* name;
    bool withUser;
    bool withSequence;
  };
  // The two rows are the two ways a prepared throw stops: nothing to put its steps on, or no user
  // to throw. Both are reached after the cells were reserved, so Execute itself has to release
  // them before it returns.
  const Case cases[] = {{"no sequence to play on", true, false}, {"the user gone", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& t = tree(4, 1);
    CaloricNail* nails = nullptr;
    ASSERT_NO_FATAL_FAILURE(nails = preparedNails(t));
    ASSERT_NE(nails, nullptr);
    CCommandController sequence;
    nails->sequence_ = c.withSequence ? &sequence : nullptr;
    if (!c.withUser) nails->user_ = nullptr;
    nails->Execute();
    // The sequence is a local of this loop, while the skill belongs to the tree and lives longer.
    // The pointer is cleared so that the skill doesn't keep the address of a destroyed object.
    nails->sequence_ = nullptr;
    EXPECT_EQ(sequence.GetStepCount(), 0u) << "nothing thrown";
    for (int col = 1; col <= 7; ++col) {
      for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(map_.GetCell(col, row)->workFlags_ & WorkReserved, 0) << "reserved at " << col << "," << row;
      }
    }
  }
}

TEST_F(DevilTreantTest, TheBeamsDamageGrowsWithHpInSixtyFourBitsAndItsWearGoesByRank) {
  struct Fixed {
    int32_t hp, maxHp, value;
  };
  // The rows fit 100, plus a quarter of the hit points, plus a tenth of the missing ones, each
  // part rounded down by itself. For 100 of 200 that is 100 + 25 + 10 = 135. For 1 of 9 both parts
  // round to 0 and 100 is left. The largest values show that no step of the sum may overflow 32
  // bits.
  const Fixed fixed[] = {{100, 200, 135}, {0, 0, 100}, {2000000000, 2100000000, 510000100}, {INT32_MAX, INT32_MAX, 536871011}, {1, 9, 100}};
  for (const Fixed& c : fixed) EXPECT_EQ(DestructionBeam::FixedDamageOf(c.hp, c.maxHp), c.value) << c.hp;
  struct Wear {
    int32_t aug, maxAug, k, after;
  };
  // The rows fit a loss of k percent of the maximum, rounded down but at least k, and a floor at
  // minus the maximum. With a maximum of 250 and k 3 the loss is 7; with 99 and k 4 it is 4, not
  // 3. From -98 a loss of 4 would give -102, which is held at -99.
  const Wear wear[] = {{10, 99, 1, 9},   {10, 99, 4, 6},    {0, 250, 1, -2},  {0, 250, 2, -5},
                       {0, 250, 3, -7},  {0, 250, 4, -10},  {-98, 99, 4, -99}, {-250, 250, 1, -250}};
  for (const Wear& c : wear) {
    EXPECT_EQ(DestructionBeam::AugAfterWear(c.aug, c.maxAug, c.k), c.after) << c.aug << " " << c.maxAug << " " << c.k;
  }

  // The band: five columns below the tree to the floor's edge, foes only.
  CActor& t = tree(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(6, 5, player_));
  // With the tree in column 4 the band covers columns 2 to 6. The player at (6, 5) and the partner
  // at (2, 2) stand on its outer columns and are hit; column 7 is just outside. The ally at (3, 3)
  // lies inside but is on the tree's own side.
  CActor& partner = cast(kTableEnemy, eActorCategory::Friend, 0, 2, 2);
  CActor& outside = cast(kTableEnemy, eActorCategory::Friend, 0, 7, 3);
  CActor& ally = cast(kTableEnemy, eActorCategory::Enemy, 0, 3, 3);
  auto* beam = methodAt<DestructionBeam>(t, DevilTreant::kDestructionBeamIndex);
  beam->user_ = &t;
  beam->map_ = &map_;
  ASSERT_TRUE(beam->CanExecute());
  // Collected into a set so that the comparison doesn't depend on the order in which the targets
  // were found.
  const std::set<IGameObj*> hit(beam->targets_.begin(), beam->targets_.end());
  EXPECT_EQ(hit, (std::set<IGameObj*>{player_, &partner}));
  EXPECT_EQ(hit.count(&outside) + hit.count(&ally), 0u);
  EXPECT_TRUE(beam->CanTarget(&t, player_));
  EXPECT_FALSE(beam->CanTarget(&t, &outside));

  // A blessed shield loses the blessing and keeps its augment; a piece worn to the bottom stays.
  IItemImpl* shield = keptItem(eItemCategory::Shield, 0);
  auto* equip = dynamic_cast<CEquipImpl*>(shield);
  ASSERT_NE(equip, nullptr);
  // A value other than 0 makes it visible that the blessing took the wear in place of the augment:
  // the 3 must still be there afterwards.
  equip->aug_ = 3;
  shield->flags_ |= ItemStateFlags::Blessed;
  player_->equipment_[static_cast<size_t>(eEquipSlot::Shield)] = shield;
  IItemImpl* sword = keptItem(eItemCategory::Weapon, 0);
  auto* blade = dynamic_cast<CEquipImpl*>(sword);
  ASSERT_NE(blade, nullptr);
  // The sword starts at its lower limit, so wear has nothing left to take. The single line
  // expected at the end shows that such a piece is passed over without a message.
  blade->aug_ = -blade->GetMaxAug();
  player_->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = sword;
  MessageLog::getInstance().Clear();
  beam->WearEquipment(player_);
  EXPECT_FALSE(shield->HasFlags(ItemStateFlags::Blessed));
  EXPECT_EQ(equip->aug_, 3);
  EXPECT_EQ(blade->aug_, -blade->GetMaxAug());
  EXPECT_EQ(lines().size(), 1u) << "the blessing's line alone";
}

TEST_F(DevilTreantTest, TheBeamKnocksItsVictimsSouthAndHurtsThemByTheirHp) {
  CActor& t = tree(4, 1);
  // The player stands directly below the tree with free cells to the south, so the knock back has
  // room and must follow the column: x stays 4 while y grows.
  ASSERT_TRUE(map_.SetGameObjCell(4, 2, player_));
  player_->hp_ = 100;
  player_->maxHp_ = player_->baseMaxHp_ = 200;
  use(t, DevilTreant::kDestructionBeamIndex);
  EXPECT_LT(player_->hp_, 100);
  EXPECT_GT(player_->GetPoints().y, 2) << "knocked south";
  EXPECT_EQ(player_->GetPoints().x, 4);
}

TEST_F(DevilTreantTest, TheEyesStripGoodConditionsAndThePlayersKnowledge) {
  struct Case {
    const char* name;
    bool recording;
    int forgotLines, rememberedLines;
  };
  const Case cases[] = {{"plain", false, 1, 0}, {"recording orb", true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& t = tree(4, 1);
    ASSERT_TRUE(map_.SetGameObjCell(2, 4, player_));
    // Three conditions that differ in one point each: Quick2 is good and can be stripped, Strong
    // is good but made innate below, Confusion is bad. Only the first may be gone after the eye.
    player_->conditions_.Add(static_cast<int>(eConditionType::Quick2), 5, false);
    player_->conditions_.Add(static_cast<int>(eConditionType::Strong), 5, false);
    if (ConditionSlot* slot = player_->conditions_.GetSlot(static_cast<int>(eConditionType::Strong))) {
      slot->flags |= ConditionSlotFlag::Innate;
    }
    player_->conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, false);
    if (c.recording) wearWithOrb(*player_, eEquipSlot::Amulet, eOrbType::Recording);
    IItemImpl* known = keptItem(eItemCategory::Drug, 0);
    // Append hands back the item that now lies in the bag. Getting the same pointer shows that the
    // item itself was stored, so the later check on known looks at what the eye worked on.
    ASSERT_EQ(player_->inventory_->Append(known), known);
    known->Identify();
    EXPECT_TRUE(methodAt<ForgetEye>(t, DevilTreant::kForgetEyeIndex)->CanTarget(&t, player_));
    MessageLog::getInstance().Clear();
    use(t, DevilTreant::kForgetEyeIndex);
    EXPECT_FALSE(player_->conditions_.IsActive(static_cast<int>(eConditionType::Quick2)));
    EXPECT_TRUE(player_->conditions_.IsActive(static_cast<int>(eConditionType::Strong))) << "innate stays";
    EXPECT_TRUE(player_->conditions_.IsActive(static_cast<int>(eConditionType::Confusion))) << "bad stays";
    // The recording orb protects knowledge alone. The drug stays identified with it, while Quick2
    // is stripped in both cases, as checked above.
    EXPECT_EQ(known->IsUnidentified(), !c.recording);
    EXPECT_EQ(linesWith("forgot"), c.forgotLines);
    EXPECT_EQ(linesWith("remembered"), c.rememberedLines);
    // The item is taken out of the bag again so that it doesn't stay behind in the player's
    // inventory when the case ends.
    player_->inventory_->Remove(known);
  }
}

TEST_F(DevilTreantTest, TheFloorEyeAveragesOnlyOverTwoOrMoreHits) {
  struct Case {
    const char* name;
    int foes;
    int averages;
  };
  // An average over a single hit would only repeat that hit, so its line appears from two hits on.
  // Even without a foe the skill runs to its end and writes its own line.
  const Case cases[] = {{"one foe", 1, 0}, {"three foes", 3, 1}, {"no foe", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& t = tree(4, 1);
    // For the case without a foe the player is put at (12, 5), outside the room's columns 1 to 7,
    // since the player would otherwise count as one.
    ASSERT_TRUE(map_.SetGameObjCell(c.foes > 0 ? 2 : 12, c.foes > 0 ? 4 : 5, player_));
    player_->hp_ = player_->maxHp_ = 5000;
    // Starts at 1 because the player is the first foe. Three foes therefore means the player and
    // two friends of the player, at (6, 4) and (7, 4).
    for (int i = 1; i < c.foes; ++i) cast(kTableEnemy, eActorCategory::Friend, 0, 5 + i, 4).hp_ = 5000;
    MessageLog::getInstance().Clear();
    use(t, DevilTreant::kFloorEyeIndex);
    EXPECT_EQ(linesWith("floor eye"), 1) << "the whole motion plays";
    EXPECT_EQ(linesWith("on average"), c.averages);
  }
}

TEST_F(DevilTreantTest, FruitsRegisterBySideAndTheirDeathsAloneAreShown) {
  CActor& t = tree(4, 1);
  DevilTreant& b = behaviour(t);
  struct Case {
    int col;
    bool left;
  };
  // Placed through the floor, each fruit tells the tree of itself.
  for (const Case& c : {Case{2, true}, Case{4, false}, Case{6, false}}) {
    CActor& fruit = cast(kFruit, eActorCategory::Enemy, 0, c.col, 3);
    fruit.OnPlaced();
    // The tree stands in column 4, so the fruit in its own column counts as right. The fruit at
    // column 6 then takes that place over: the side refers to the fruit placed last.
    EXPECT_EQ(c.left ? b.LeftFruit() : b.RightFruit(), &fruit) << c.col;
  }
  // The argument is a number of sets counted from the first, hence the + 1 that brings in
  // DevilTrent_Wing itself.
  ASSERT_NO_FATAL_FAILURE(loadScreenSets(static_cast<size_t>(eAnim::DevilTrent_Wing) + 1));
  CActor* right = b.RightFruit();
  ASSERT_NE(right, nullptr);
  CActor& stranger = cast(kTableEnemy, eActorCategory::Enemy, 0, 6, 5);
  // The list holds an unrelated enemy before the fruit, so the hook has to go through it and
  // compare victims instead of taking the first entry.
  std::vector<DeadInfo> deaths(2);
  deaths[0].victim = &stranger;
  deaths[1].victim = right;
  CAnimContainer& anims = CAnimContainer::getInstance();
  t.GetBehaviour()->OnActorsRemoved(deaths);
  EXPECT_EQ(b.RightFruit(), nullptr);
  EXPECT_NE(b.LeftFruit(), nullptr) << "another removal leaves it";
  // The right fruit's death (a fruit in the tree's column or right of it) plays its withering.
  CActionManager* actions = CActionManager::GetInstance();
  // Both flags stay set once they have been seen. The two animations needn't play at the same time
  // or last to the end of the loop, so a look after the 40 steps of 0.05 seconds could miss them.
  bool dying = false, dead = false;
  for (int step = 0; step < 40; ++step) {
    actions->Update(0.05f);
    dying = dying || anims.IsPlaying(static_cast<unsigned>(eAnim::DevilTrent_Fruit_DeadlyMotion_L));
    dead = dead || anims.IsPlaying(static_cast<unsigned>(eAnim::DevilTrent_Fruit_Dead_L));
  }
  EXPECT_TRUE(dying);
  EXPECT_TRUE(dead);
  // The right fruit uses the sets that end in _L, and the ones that end in _R must stay still. The
  // suffix doesn't name the fruit's side as the tree sees it.
  EXPECT_FALSE(anims.IsPlaying(static_cast<unsigned>(eAnim::DevilTrent_Fruit_DeadlyMotion_R)));
}

TEST_F(DevilTreantTest, AMissingSetPlaysNothingAndTheTreeStillActs) {
  // Without + 1 the loading stops short of DevilTrent_Attack_Arm_Hand_L. The duration of 0 checked
  // next confirms that the set for the breaking field isn't there.
  ASSERT_NO_FATAL_FAILURE(loadScreenSets(static_cast<size_t>(eAnim::DevilTrent_Attack_Arm_Hand_L)));
  EXPECT_FLOAT_EQ(CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(eAnim::DevilTrent_ForbiddenField_Break)),
                  0.0f);
  CActor& t = tree(4, 1);
  ASSERT_TRUE(map_.SetGameObjCell(2, 4, player_));
  // The field is up while the tree has no fruit, so the end hook must break it. The message and
  // the flag have to change even though the animation between them has no length.
  behaviour(t).fieldActive_ = true;
  t.GetBehaviour()->OnTurnAI();
  settle();
  EXPECT_EQ(linesWith("field down"), 1);
  EXPECT_FALSE(behaviour(t).fieldActive_);
  DeadInfo info;
  info.victim = &t;
  EXPECT_TRUE(t.GetBehaviour()->ConfirmDeath(info));
  // Comparing the whole list proves two things at once: the right trophy was unlocked, and it was
  // unlocked exactly once.
  EXPECT_EQ(trophies_, std::vector<int>{DevilTreant::kTrophy});
}

TEST_F(DevilTreantTest, TheFlowersCallTheTableAndTheHundredAndFirstThePalvorth) {
  struct Case {
    const char* name;
    std::string enemies;
    int banned;
    // The count before the use decides the kind: from 99 the hundredth flowering still draws from
    // the table, from 100 the next one calls the Palvorth. A flowering that finds no type to call
    // still writes its line and still counts.
    int32_t flowered;  // flowerings before this one
    int least, most;
    int type;
    const char* line;
  };
  const Case cases[] = {
      {"table", "{13, 0, 1, -1, -1, 0, 10, 0}", -1, 0, 1, 2, kTableEnemy, "flowers"},
      {"hundredth", "{13, 0, 1, -1, -1, 0, 10, 0}", -1, 99, 1, 2, kTableEnemy, "flowers"},
      {"hundred and first", "{13, 0, 1, -1, -1, 0, 10, 0}", -1, 100, 1, 1, kPalvorth, "flowers of ruin"},
      {"banned only", "{13, 0, 1, -1, -1, 0, 10, 0}", kTableEnemy, 0, 0, 0, kTableEnemy, "flowers"},
      {"no valid type", "{9999, 0, 1, -1, -1, 0, 10, 0}, {-4, 0, 1, -1, -1, 0, 10, 0}", -1, 0, 0, 0, 0, "flowers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(useEnemyTable(c.enemies, c.banned));
    ASSERT_TRUE(map_.SetGameObjCell(2, 2, player_));
    CActor& fruit = cast(kFruit, eActorCategory::Enemy, 0, 6, 3);
    behaviourOf<ForbiddenFruits>(fruit).floweringCount_ = c.flowered;
    MessageLog::getInstance().Clear();
    use(fruit, ForbiddenFruits::kFloweringIndex);
    EXPECT_EQ(linesWith(c.line), 1);
    EXPECT_EQ(behaviourOf<ForbiddenFruits>(fruit).floweringCount_, c.flowered + 1);
    int called = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      // The floor is fresh and held nothing but the player and the fruit, so whatever else is in
      // the list was called by this flowering.
      if (actor == &fruit || actor == player_) continue;
      ++called;
      EXPECT_EQ(actor->actorType_, c.type);
      EXPECT_TRUE(actor->HasStable(static_cast<int>(eStableState::InvalidLevelChange)));
      if (c.type == kPalvorth) {
        EXPECT_EQ(actor->baseMaxHp_, kFortifiedHp);
        EXPECT_TRUE(actor->conditions_.IsActive(static_cast<int>(eConditionType::Strengthening)));
      }
    }
    EXPECT_GE(called, c.least);
    EXPECT_LE(called, c.most);
    game_.run.excludedActorType = -1;
  }
}

TEST_F(DevilTreantTest, AFruitFlowersBesideTwentyCountedActorsAndNeverStrikes) {
  struct Case {
    int others;  // beside the player and the fruit
    bool flowers;
  };
  for (const Case& c : {Case{18, true}, Case{19, false}}) {
    freshFloor();
    ASSERT_TRUE(map_.SetGameObjCell(1, 1, player_));
    CActor& fruit = cast(kFruit, eActorCategory::Enemy, 0, 7, 5);
    // Places five actors to a row, in columns 2 to 6 from row 1 down. Number 18, the last of
    // nineteen, lands on (5, 4), so none meets the player at (1, 1) or the fruit at (7, 5).
    for (int i = 0; i < c.others; ++i) cast(kTableEnemy, eActorCategory::Enemy, 0, 2 + i % 5, 1 + i / 5);
    // The player and the fruit are counted too. Eighteen others make 20, which still allows the
    // flowering; nineteen make 21, which refuses it.
    EXPECT_EQ(FruitsFlowering::CountedActors(), c.others + 2);
    EXPECT_EQ(fruit.GetBehaviour()->GetAttackMethod(ForbiddenFruits::kFloweringIndex)->CanUse(&fruit), c.flowers)
        << c.others;
  }
  // A chosen strike does nothing.
  ASSERT_TRUE(map_.SetGameObjCell(6, 5, player_));
  player_->hp_ = player_->maxHp_ = 500;
  // Takes the fruit from the floor of the last case, which is still in place after the loop. It
  // stands at (7, 5), right beside the player's new cell, so distance can't be the reason why the
  // strike does nothing.
  CActor& fruit = *actorsOf(kFruit).front();
  ASSERT_NO_FATAL_FAILURE(chooseOnly(fruit, 0));
  EXPECT_FALSE(fruit.GetBehaviour()->PerformAttack());
  settle();
  EXPECT_EQ(player_->hp_, 500);
}

TEST_F(DevilTreantTest, SeenAndUnseenUsesEndAlike) {
  struct Case {
    const char* name;
    int index;
    bool targeted;
  };
  const Case cases[] = {{"strike", DevilTreant::kStrikeIndex, true},
                        {"floor eye", DevilTreant::kFloorEyeIndex, false},
                        {"forget eye", DevilTreant::kForgetEyeIndex, false},
                        {"beam", DevilTreant::kDestructionBeamIndex, false},
                        {"nails", DevilTreant::kCaloricNailIndex, true},
                        {"four of a kind", DevilTreant::kFourOfAKindIndex, false}};
  for (const Case& c : cases) {
    // Several seeds are used because these skills draw cells, modes and numbers; one seed might
    // pass through a single branch. A fixed seed makes the draws repeatable, so a difference
    // between the two forms comes from the form itself.
    for (uint32_t seed : {21u, 22u, 23u}) {
      ExpectSeenAndUnseenAlike(SkillRun(seed,
                                        [&] {
                                          // Level 30 lies in the band of rank 2, so the called
                                          // Tirnessas draw their levels from 1 to 50.
                                          CActor& t = tree(4, 1, 30);
                                          EXPECT_TRUE(map_.SetGameObjCell(4, 2, player_));
                                          player_->hp_ = player_->maxHp_ = 5000;
                                          // Gives the forget eye something to strip; without a
                                          // good condition its run would have little to compare.
                                          player_->conditions_.Add(static_cast<int>(eConditionType::Quick2), 5,
                                                                   false);
                                          // The strike and the nails are aimed and get the player
                                          // as target, while the other skills find their own
                                          // targets and are started with null.
                                          use(t, c.index, c.targeted ? player_ : nullptr);
                                          return std::vector<CActor*>{&t, player_};
                                        }),
                               std::string(c.name) + " seed " + std::to_string(seed));
    }
  }
  ExpectSeenAndUnseenAlike(SkillRun(21, [&] {
    // The enemy table is loaded inside the run because the flowering draws its types from it, and
    // each run has to set up its own floor before the skill is used.
    EXPECT_NO_FATAL_FAILURE(useEnemyTable("{13, 0, 1, -1, -1, 0, 10, 0}"));
    CActor& fruit = cast(kFruit, eActorCategory::Enemy, 0, 6, 3);
    use(fruit, ForbiddenFruits::kFloweringIndex);
    return std::vector<CActor*>{&fruit};
  }), "flowering");
}

}  // namespace
}  // namespace orrin::test
