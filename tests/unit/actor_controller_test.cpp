// The actor's controller: the factory by category, the controller the actor
// keeps across a change to the same category, and the level change with its
// log lines, best levels and the level trophy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorservices.h"
#include "game/actor/playercontroller.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/soundenums.h"
#include "game/state/playrecord.h"
#include "support/actor_fixture.h"
#include "support/const_texts.h"

namespace {

using orrin::test::ActorTest;

// The same checks run on each controller the factory makes. Category 4, the boss, shares the
// enemy's class, and its controller answers Enemy when asked, so GetCategory cannot tell a boss
// from a common enemy.
TEST(ActorControllerFactoryTest, ByCategoryAndNoneOutside) {
  CActor actor;
  struct Case {
    int category;
    // A type_info object cannot be copied, so the case holds the address of the one typeid
    // returns.
    const std::type_info* type;
    eActorCategory answers;
    bool autoPickup;  // the player picks up unless the dash key is held
  };
  const Case cases[] = {
      {0, &typeid(CPlayerController), eActorCategory::Player, true},
      {1, &typeid(CFriendController), eActorCategory::Friend, false},
      {2, &typeid(CNpcController), eActorCategory::NonPlayer, false},
      {3, &typeid(CEnemyController), eActorCategory::Enemy, false},
      {4, &typeid(CEnemyController), eActorCategory::Enemy, false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<IActorController> controller = CreateActorController(&actor, c.category);
    ASSERT_NE(controller, nullptr) << c.category;
    // Applied to the dereferenced object, typeid gives its actual class, so a class derived from
    // the expected one would fail here too.
    EXPECT_EQ(typeid(*controller), *c.type) << c.category;
    EXPECT_EQ(controller->GetCategory(), c.answers) << c.category;
    EXPECT_EQ(controller->GetActor(), &actor);
    // Without input every one of these controllers stays passive: no attack is decided, no input
    // is consumed, and the input state is 0.
    EXPECT_EQ(controller->DecideAttack(nullptr), 0);
    EXPECT_FALSE(controller->UpdateInput(nullptr, 0.1f));
    EXPECT_EQ(controller->GetInputState(), 0);
    EXPECT_EQ(controller->IsAutoPickup(), c.autoPickup) << c.category;
  }
  // Values outside 0 to 4 give null instead of a default controller. The first value past the
  // bosses is 5.
  for (int category : {-1, 5, 255}) EXPECT_EQ(CreateActorController(&actor, category), nullptr) << category;
}

// A controller whose setters apply what they are given, as the concrete ones will.
class ApplyingController final : public CFriendController {
 public:
  using CFriendController::CFriendController;
  // ChangeLevel takes a difference, while this setter receives the finished level. It stores the
  // number without a limit of its own, so the tests see what ChangeLevel worked out.
  int SetLevel(int level) override {
    actor_->level_ = level;
    return level;
  }
  void SetRank(int rank) override { actor_->SetRank(rank); }
};

// The fixture gathers the outcome of a level change from three places: the log lines, the play
// record and the trophies unlocked. The two service hooks capture the fixture, so they are of use
// only while the test runs.
class LevelChangeTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_pszLevelUpMessage_0", "{0} is now level {1}."},
                                       {"const_g_pszLevelUpMessage_1", "{0} grew into {1}."},
                                       {"const_g_pszLevelUpMessage_2", "{0} shrank into {1}."}}));
    // Type 12 has two enemy records, one for each of its first two ranks, which gives the rank
    // change somewhere to go. Types 45 and 46 have one record each, for the player and for a
    // partner.
    ASSERT_TRUE(loadStatus({{12, R"(Status = { fullname = "Moss", enemy = { { name = "Moss" }, { name = "Big Moss" } } })"},
                            {45, R"(Status = { fullname = "Wren", player = { name = "Wren" } })"},
                            {46, R"(Status = { fullname = "Ash", friend = { name = "Ash" } })"}}));
    // The log is a singleton, so it is emptied here and again in TearDown; otherwise lines of
    // another test would end up in Lines.
    MessageLog::getInstance().Clear();
    ActorServices::getInstance().playRecord = [this] { return &record; };
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies.push_back(trophy); };
  }
  void TearDown() override {
    MessageLog::getInstance().Clear();
    ActorTest::TearDown();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }

  orrin::test::ScopedConstTexts texts;
  PlayRecord record;
  std::vector<int> trophies;
};

// A boss keeps level 5 when asked for 3 more, and a difference of 0 does nothing to a partner.
// Neither may leave a line in the log.
TEST_F(LevelChangeTest, ZeroAndBossesChangeNothing) {
  CActor boss;
  spawn(boss, eActorCategory::Boss, 12, 0, 5);
  ApplyingController forBoss(&boss);
  forBoss.ChangeLevel(3);
  EXPECT_EQ(boss.level_, 5);
  CActor partner;
  spawn(partner, eActorCategory::Friend, 46, 0, 5);
  ApplyingController forPartner(&partner);
  forPartner.ChangeLevel(0);
  EXPECT_EQ(partner.level_, 5);
  EXPECT_TRUE(Lines().empty());
  // This call uses the controller the actor made for itself and not the test's own, and 5 + 2
  // gives 7.
  partner.ChangeLevel(2);
  EXPECT_EQ(partner.level_, 7) << "through the partner's own level setter";
}

TEST_F(LevelChangeTest, AnEnemyOfLevelZeroChangesRankAndLogsItsNames) {
  CActor moss;
  spawn(moss, eActorCategory::Enemy, 12, 0, 0);
  ApplyingController controller(&moss);
  // At level 0 the difference moves the enemy's rank instead of its level: 1 takes it from rank 0
  // to 1, and -1 takes it back.
  controller.ChangeLevel(1);
  EXPECT_EQ(moss.rank_, 1);
  controller.ChangeLevel(-1);
  EXPECT_EQ(moss.rank_, 0);
  const std::string mark = "<color = 255, 130, 140>";
  EXPECT_EQ(Lines(), (std::vector<std::string>{mark + "Moss</color> grew into " + mark + "Moss</color>.",
                                               mark + "Moss</color> shrank into " + mark + "Moss</color>."}));
}

TEST_F(LevelChangeTest, ThePlayerSideKeepsItsBestLevelAndTenCharactersAbove98UnlockTheTrophy) {
  CActor partner;
  spawn(partner, eActorCategory::Friend, 46, 0, 10);
  // The partner starts at level 10 with a best of 20. Adding 5 gives 15, which must not lower the
  // best; adding 10 more gives 25, which raises it.
  record.FindOrAddCharacterRecord(46).maxLevel = 20;
  ApplyingController controller(&partner);
  controller.ChangeLevel(5);
  EXPECT_EQ(record.FindCharacterRecord(46)->maxLevel, 20) << "below the best: unchanged";
  controller.ChangeLevel(10);
  EXPECT_EQ(record.FindCharacterRecord(46)->maxLevel, 25);
  EXPECT_EQ(Lines().back(), "<color = 188, 243, 128>Ash</color> is now level <color = 188, 243, 128>25</color>.");

  CActor player;
  spawn(player, eActorCategory::Player, 45, 0, 98);
  record.FindOrAddCharacterPlayRecord(45).highestLevel = 50;
  // Eight characters at 99 and the player going from 98 to 99 make nine, one short of the trophy.
  // The partner is the tenth, so partners' best levels and players' best levels are counted
  // together.
  for (int type = 0; type < 8; ++type) record.FindOrAddCharacterPlayRecord(type).highestLevel = 99;
  ApplyingController forPlayer(&player);
  forPlayer.ChangeLevel(1);
  EXPECT_EQ(record.FindCharacterPlayRecord(45)->highestLevel, 99);
  EXPECT_TRUE(trophies.empty()) << "nine characters above 98";
  // From 25 this lifts the partner above 98. The list compared next has one entry, so the trophy
  // has to be unlocked exactly once.
  controller.ChangeLevel(80);
  EXPECT_EQ(trophies, std::vector<int>{static_cast<int>(eTrophy::TheStrongest)});
}

TEST_F(LevelChangeTest, TheActorKeepsItsControllerForTheSameCategory) {
  CActor actor;
  spawn(actor, eActorCategory::Friend, 46, 0, 3);
  IActorController* before = actor.GetController();
  ASSERT_NE(before, nullptr);
  actor.SetCategory(eActorCategory::Friend);
  // Setting the category it already has must keep the very same controller object, so whatever
  // state that object holds survives the call.
  EXPECT_EQ(actor.GetController(), before);
  actor.SetCategory(eActorCategory::Boss);
  EXPECT_EQ(actor.GetController()->GetCategory(), eActorCategory::Enemy);
}

}  // namespace

namespace {

TEST_F(LevelChangeTest, TheActorHandsItsDecisionsToItsControllerAndBehaviour) {
  ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_pszBarrageName_182", "Lantern Spark"}}));
  // An actor that was given no category has no controller, and each of these questions then has to
  // answer with zero or false rather than follow a null pointer.
  CActor bare;
  EXPECT_EQ(bare.DecideAttack(), 0);
  EXPECT_FALSE(bare.Move());
  EXPECT_FALSE(bare.Attack());
  EXPECT_FALSE(bare.UpdateInput(0.1f));
  EXPECT_EQ(bare.GetInputState(), 0);
  EXPECT_FALSE(bare.IsAutoPickup());
  EXPECT_FALSE(bare.IsExcludedAsTarget());
  bare.actorType_ = 45;
  EXPECT_EQ(bare.GetBarrageName(2), "Lantern Spark") << "4 x 45 + 2 without a behaviour";
  CActor player;
  spawn(player, eActorCategory::Player, 45, 0, 1);
  EXPECT_EQ(player.GetBarrageName(2), "Lantern Spark");
  EXPECT_EQ(player.QueryBehaviourFlag(1, 2, 3), 0);
  EXPECT_EQ(player.DecideAttack(), 0);
  player.OnBeforeDestroy();
}

}  // namespace
