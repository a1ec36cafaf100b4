// BossDorvath: its list, the summon timer and its stops, the line-up armed by
// half HP and by hits from afar, the cape's answer to distant hits, the
// meditation and its waking, the beam through walls sparing allies, the room
// strike's stripped conditions, the summons by type and level, the trophy,
// and the seen and unseen forms of every skill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/bossdorvath.h"
#include "game/attack/generalattack.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "support/build_paths.h"
#include "support/char_floor.h"
#include "support/files.h"

namespace orrin::test {
namespace {

// The tests set up the boss at a chosen cell and HP, then drive it by deciding and performing
// attacks, ending turns, handing it hits or using one skill by its list index. They check the
// private course of its fight through its own fields: the summon timer and count, the armed
// line-up, the full power and the meditation. These fields link the skills, since a line-up armed
// by low HP or a distant hit leads to a beam that spends the full power. Chance is covered by
// repeating over seeds on a fresh floor.
constexpr int kDorvath = BossDorvath::kActorType;
// One actor type plays foe, ally and rival boss. The side comes from the category handed to cast:
// Friend stands against the boss, Enemy with it.
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);

class BossDorvathTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszBossDorvathMessage_0", "{0} capes"},
        {"const_g_pszBossDorvathMessage_1", "{0} commands"},
        {"const_g_pszBossDorvathMessage_2", "{0} rises"},
        {"const_g_pszBossDorvathMessage_3", "{0} meditates"},
        {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"},
        {"const_g_pszHealMessage_0", "{0} healed {1}"},
        {"const_g_pszConditionMessages_12", "invincible {0}"},
    }));
    trophies_.clear();
    // The services object outlives the fixture this callback captures, so TearDown unsets it.
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
  }
  void TearDown() override {
    ActorServices::getInstance().unlockTrophy = nullptr;
    // The status table is shared between tests. Records loaded for the summons would otherwise
    // still be there for the next test.
    ActorStatusTable::Instance().Clear();
    CharFloorTest::TearDown();
  }
  CActor& boss(int col = 4, int row = 3, int32_t hp = 1000) {
    return cast(kDorvath, eActorCategory::Boss, 0, col, row, hp);
  }
  static BossDorvath& dorvath(CActor& actor) { return behaviourOf<BossDorvath>(actor); }
  // A hit of `damage` on the boss from `attacker`, as the battle rules hand it over.
  static void hitFrom(CActor& boss, CActor& attacker, int32_t damage = 10) {
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.attacker = &attacker;
    result.target = &boss;
    result.damage = damage;
    DamageRequest request;
    boss.GetBehaviour()->FilterIncomingDamage(result, request);
  }
  // The summon list's status records: every listed type's file but the stubbed one.
  void loadSummonRecords(eActorType stubbed) {
    const std::string actors = std::string(ORRIN_SOURCE_DIR) + "/content/lua/actor/";
    // The table takes one chunk per actor type, indexed by type number. Each slot starts as the
    // stub, and the listed types are then overwritten with their own files.
    std::vector<std::string> chunks(ActorTypeCount, readText(actors + "stub.lua"));
    const std::map<eActorType, const char*> files = {
        {eActorType::Kirsanne, "kirsanne.lua"}, {eActorType::Quillamor, "quillamor.lua"},
        {eActorType::Farvelle, "farvelle.lua"}, {eActorType::Calvesse, "calvesse.lua"},
        {eActorType::Morwenda, "morwenda.lua"}, {eActorType::Kelvane, "kelvane.lua"},
        {eActorType::Delphane, "delphane.lua"}};
    for (const auto& [type, file] : files) {
      // The stubbed type keeps its stub chunk, which gives the summon test a listed type without a
      // boss record.
      if (type != stubbed) chunks[static_cast<size_t>(ActorTypeOf(type))] = readText(actors + file);
    }
    ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  }
  // The live bosses on the floor other than `except`, by type: their levels.
  std::multimap<int, int> bossesBesides(const CActor& except) const {
    std::multimap<int, int> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      const CActor* a = AsActor(obj);
      if (a != &except && a->IsAlive() && a->category_ == eActorCategory::Boss) out.emplace(a->actorType_, a->level_);
    }
    return out;
  }

  std::vector<int> trophies_;
};

TEST_F(BossDorvathTest, ItsListAndTheFirstDecisionSummons) {
  CActor& d = boss();
  EXPECT_EQ(SkillClassesOf(*d.GetBehaviour()),
            (SkillClasses<CGeneralAttack, ShukuchiCape, ShukuchiCapeDefection, AbsoluteCommands, RisingTao,
                          SunmmonBoss, Meditation, MeditationInvoke>()));
  const IActorImpl& b = *d.GetBehaviour();
  EXPECT_EQ(b.GetAttackMethod(BossDorvath::kDefectionIndex)->GetSkillId(), 260);
  EXPECT_EQ(b.GetAttackMethod(BossDorvath::kMeditationInvokeIndex)->GetSkillId(), 264);
  EXPECT_FLOAT_EQ(b.GetAttackMethod(BossDorvath::kRisingTaoIndex)->power_, 1.5f);
  // These two have weight 0 and refuse CanUse, so the normal choice of an attack cannot pick them.
  // Other tests start them directly by index.
  for (int never : {BossDorvath::kDefectionIndex, BossDorvath::kMeditationInvokeIndex}) {
    EXPECT_EQ(b.GetAttackMethod(never)->weight_, 0);
    EXPECT_FALSE(b.GetAttackMethod(never)->CanUse(&d)) << never;
  }
  BossDorvath& db = dorvath(d);
  // DecideAttack gives 1 when there is something to do and -1 when there is not. Performing the
  // decision carries out the summon, which sets the timer back to 0 and counts the call.
  EXPECT_EQ(db.DecideAttack(), 1) << "the timer starts past 9";
  EXPECT_TRUE(db.PerformAttack());
  EXPECT_EQ(db.summonTimer_, 0);
  EXPECT_EQ(db.summonCount_, 1);
}

TEST_F(BossDorvathTest, TheSummonTimerCountsTurnEndsUnlessThreeOtherBossesStand) {
  // The timer is an unsigned byte, so one more turn end after 255 brings it to 0. Three living
  // bosses besides this one hold it still.
  struct Case {
    const char* name;
    int otherBosses;
    bool oneDead;
    uint8_t from;
    uint8_t expected;
  };
  const Case cases[] = {
      {"alone", 0, false, 0, 1},
      {"two others", 2, false, 4, 5},
      {"three others", 3, false, 4, 4},
      {"three, one dead", 3, true, 4, 5},
      {"wraps", 0, false, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& d = boss(12, 3);
    for (int i = 0; i < c.otherBosses; ++i) {
      CActor& other = cast(kFoe, eActorCategory::Boss, 0, 3 + i, 4);
      // One of the three is dead, which leaves two standing, so the timer moves on from 4 to 5.
      if (c.oneDead && i == 0) other.hp_ = 0;
    }
    dorvath(d).summonTimer_ = c.from;
    d.GetBehaviour()->OnTurnAI();
    EXPECT_EQ(dorvath(d).summonTimer_, c.expected);
  }
  // Ten counted turn ends after a summon make the next one due.
  freshFloor();
  CActor& d = boss(12, 3);
  BossDorvath& b = dorvath(d);
  b.summonTimer_ = 0;
  // The summon is checked before each turn end, that is at timer values 0 to 9, and is not due at
  // any of them. The tenth turn end brings the timer to 10, and it is.
  for (int turn = 1; turn <= 10; ++turn) {
    EXPECT_FALSE(b.SummonDue()) << turn;
    b.OnTurnAI();
  }
  EXPECT_TRUE(b.SummonDue());
}

TEST_F(BossDorvathTest, HalfHpArmsTheLineUpOnceAndTheBeamFiresAtFullPower) {
  CActor& d = boss(5, 2);
  BossDorvath& b = dorvath(d);
  // A fresh boss has a summon due, which would be decided first and hide the line-up under test.
  b.summonTimer_ = 0;
  d.hp_ = 500;
  // 500 of 1000 is exactly half and arms nothing; 499 is the first value that does.
  EXPECT_EQ(b.DecideAttack(), -1) << "half is not below half";
  d.hp_ = 499;
  EXPECT_EQ(b.DecideAttack(), 1);
  EXPECT_TRUE(b.lineUp_);
  // This flag stays set while lineUp_ is cleared by performing the attack. It is what keeps the
  // final decision at -1 although HP is still 499.
  EXPECT_TRUE(b.halfHpUsed_);
  // The large HP lets the player take a beam at full power and still be there to compare.
  player_->hp_ = player_->maxHp_ = 100000;
  ASSERT_TRUE(b.PerformAttack());
  EXPECT_FALSE(b.lineUp_);
  // The beam runs as a queued action, so its damage and the clearing of fullPower_ show after the
  // queue has been worked off.
  settle();
  EXPECT_FALSE(b.fullPower_) << "cleared by the beam";
  EXPECT_LT(player_->hp_, player_->maxHp_);
  EXPECT_EQ(b.DecideAttack(), -1) << "the half-HP arming comes once";
}

TEST_F(BossDorvathTest, AHitFromAfarQueuesTheCapeAndArmsHalfTheTime) {
  // The boss at column 6 ignores a hit from column 5 and answers one from column 4, two cells
  // away. The other two cases hit from four cells away, so it is the state and not the distance
  // that keeps the boss from reacting.
  struct Case {
    const char* name;
    int col;  // the attacker's column; the boss stands at (6, 3)
    bool meditating;
    bool armed;
    bool reacts;
  };
  const Case cases[] = {
      {"adjacent", 5, false, false, false},  {"two cells", 4, false, false, true},
      {"meditating", 2, true, false, false}, {"armed", 2, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int armedTimes = 0;
    // Arming is a matter of chance, so each case is repeated over 40 seeds. About 20 armings are
    // expected and 9 to 31 accepted, while the reaction itself must come or stay away on each
    // seed.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      freshFloor();
      GameRandom::Instance().setSeed(seed);
      CActor& d = boss(6, 3);
      CActor& attacker = cast(kFoe, eActorCategory::Friend, 0, c.col, 3);
      dorvath(d).meditating_ = c.meditating;
      dorvath(d).lineUp_ = c.armed;
      hitFrom(d, attacker);
      const std::vector<ReactionRecord> queued = queuedReactions();
      ASSERT_EQ(queued.size(), c.reacts ? 1u : 0u) << seed;
      if (c.reacts) {
        EXPECT_EQ(queued[0].other, &attacker);
        // The reaction carries the index of the attack to perform, here the cape, and the attacker
        // as its other party.
        EXPECT_EQ(queued[0].parameter, BossDorvath::kShukuchiCapeIndex);
        armedTimes += dorvath(d).lineUp_ ? 1 : 0;
        // The line-up and the full power are armed together, so the two flags have to agree
        // whichever way the draw went.
        EXPECT_EQ(dorvath(d).lineUp_, dorvath(d).fullPower_);
      } else if (!c.armed) {
        // The armed case is left out because it starts with the flag set. In the others a hit that
        // draws no reaction must not arm it either.
        EXPECT_FALSE(dorvath(d).lineUp_);
      }
      // The queued record points at this round's attacker, so it is dropped before the next round
      // builds a new floor.
      TurnManager::getInstance()->GetRunner().ClearReactions();
    }
    if (c.reacts) {
      EXPECT_GT(armedTimes, 8);
      EXPECT_LT(armedTimes, 32);
    }
  }
}

TEST_F(BossDorvathTest, TheCapeLandsBesideTheTargetAndStrikesOrFailsWhenItIsWalledIn) {
  {
    CActor& d = boss(6, 4);
    player_->hp_ = player_->maxHp_ = 100000;
    use(d, BossDorvath::kShukuchiCapeIndex, player_);
    EXPECT_EQ(CDungeonMap::GetDistance(d.GetPoints(), player_->GetPoints()), 1);
    EXPECT_LT(player_->hp_, player_->maxHp_) << "the basic attack follows";
  }
  freshFloor();
  CActor& d = boss(6, 4);
  // Walls go on the eight cells around (2, 2), where the player stands, which leaves the cape no
  // cell to land on.
  for (int col = 1; col <= 3; ++col) {
    for (int row = 1; row <= 3; ++row) {
      if (col != 2 || row != 2) wall(col, row);
    }
  }
  player_->hp_ = player_->maxHp_ = 100000;
  use(d, BossDorvath::kShukuchiCapeIndex, player_);
  // A failed cape leaves the boss where it was, and the basic attack that would follow a landing
  // does not happen.
  EXPECT_EQ(d.GetPoints().x, 6);
  EXPECT_EQ(d.GetPoints().y, 4);
  EXPECT_EQ(player_->hp_, player_->maxHp_);
}

TEST_F(BossDorvathTest, TheDefectionLandsThreeAwayAndInLineWhenArmed) {
  for (const bool armed : {false, true}) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(std::string(armed ? "armed " : "") + std::to_string(seed));
      freshFloor();
      GameRandom::Instance().setSeed(seed);
      CActor& d = boss(3, 3);
      // The skill reads this flag when choosing its cell, so it has to be set before the use.
      dorvath(d).lineUp_ = armed;
      use(d, BossDorvath::kDefectionIndex, player_);
      const int dx = std::abs(d.GetPoints().x - player_->GetPoints().x);
      const int dy = std::abs(d.GetPoints().y - player_->GetPoints().y);
      // The larger of the two differences counts, so a cell 3 columns and 1 row away is far
      // enough. When armed, the same cell is refused because it lies on neither a row, a column
      // nor a diagonal of the player.
      EXPECT_GE(std::max(dx, dy), ShukuchiCapeDefection::kLeastDistance);
      // A cell outside the rooms has a negative room index, so the boss must end up inside a room.
      EXPECT_GE(map_.GetRoomIndex(d.GetPoints().x, d.GetPoints().y), 0);
      if (armed) {
        EXPECT_TRUE(dx == 0 || dy == 0 || dx == dy) << dx << "," << dy;
      }
    }
  }
}

TEST_F(BossDorvathTest, TheBeamRunsThroughWallsAndSparesAlliesButTheBerserk) {
  CActor& d = boss(4, 3);
  d.facing_ = 2;  // east
  // The wall stands between the boss and the foe at column 12, so damage to that foe proves the
  // beam passes through it.
  wall(8, 3);
  CActor& behindWall = cast(kFoe, eActorCategory::Friend, 0, 12, 3, 100000);
  // The ally stands right in the beam's path. It is spared for its side, not for its place.
  CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 6, 3, 100000);
  CActor& berserk = cast(kFoe, eActorCategory::Enemy, 0, 6, 4, 100000);
  // The berserk actor is of the same category as the ally, one row off the middle of the beam. The
  // condition alone makes it a target, and being hit there shows that the beam is wider than one
  // row.
  berserk.conditions_.Add(static_cast<int>(eConditionType::Berserk), -1, false);
  CActor& aside = cast(kFoe, eActorCategory::Friend, 0, 6, 5, 100000);
  use(d, BossDorvath::kAbsoluteCommandsIndex, &behindWall);
  EXPECT_LT(behindWall.hp_, behindWall.maxHp_);
  EXPECT_LT(berserk.hp_, berserk.maxHp_);
  EXPECT_EQ(ally.hp_, ally.maxHp_);
  EXPECT_EQ(aside.hp_, aside.maxHp_) << "two rows off the facing";
  // Two struck: their lines in the backlog and the average on screen.
  int backlog = 0;
  bool average = false;
  for (const std::string& line : lines()) {
    // Lines for the backlog start with a tilde. Reading line[0] is defined even for an empty line,
    // where it gives the terminating null character.
    backlog += line[0] == '~' ? 1 : 0;
    average = average || line.find("on average") != std::string::npos;
  }
  EXPECT_EQ(backlog, 2);
  EXPECT_TRUE(average);
}

TEST_F(BossDorvathTest, TheBeamsValueIsHalfTheMaximumHpMoreAndHalvedWithoutFullPower) {
  CActor& d = boss(4, 3);
  CActor& small = cast(kFoe, eActorCategory::Friend, 0, 6, 3, 1000);
  CActor& large = cast(kFoe, eActorCategory::Friend, 0, 6, 4, 3000);
  CActor& huge = cast(kFoe, eActorCategory::Friend, 0, 6, 2, 2'000'000'000);
  const auto* beam = methodAt<AbsoluteCommands>(d, BossDorvath::kAbsoluteCommandsIndex);
  // Each value from one generator state: the skill damage draws its spread.
  const auto valueAgainst = [&](CActor& target) {
    // Reseeding before each call makes the random spread the same for all targets, so the
    // differences below come from the targets' maximum HP.
    GameRandom::Instance().setSeed(5);
    return beam->ValueAgainst(d, target);
  };
  dorvath(d).fullPower_ = true;
  const int64_t fullSmall = valueAgainst(small);
  // Half the maximum HP is part of the value: 3000 / 2 - 1000 / 2 = 1000. The skill damage is the
  // same on both sides and cancels out.
  EXPECT_EQ(valueAgainst(large) - fullSmall, 1000);
  EXPECT_GE(valueAgainst(huge), 1'000'000'000) << "no 32-bit wrap";
  dorvath(d).fullPower_ = false;
  // The halving is an integer division, so an odd full value loses its remainder.
  EXPECT_EQ(valueAgainst(small), fullSmall / 2);
  // An empty beam still plays and clears the full power.
  dorvath(d).fullPower_ = true;
  // The three foes stand east of the boss. The player at (1, 5) is two rows off the beam's row, so
  // the beam strikes no one.
  d.facing_ = 6;  // west, toward nobody but walls
  player_->hp_ = player_->maxHp_;
  map_.PutGameObj(1, 5, player_);
  use(d, BossDorvath::kAbsoluteCommandsIndex);
  EXPECT_FALSE(dorvath(d).fullPower_);
  // The command line is the last one in the log, so an empty beam adds no damage line after it.
  EXPECT_EQ(lines().back(), d.GetLogName() + " commands");
}

TEST_F(BossDorvathTest, TheRoomStrikeStripsGoodConditionsThatAreNotInnateEvenWithoutDamage) {
  struct Case {
    const char* name;
    bool shielded;  // an innate Invincible takes the damage to 0
  };
  for (const Case& c : {Case{"struck", false}, Case{"no damage", true}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& d = boss(5, 4);
    player_->hp_ = player_->maxHp_ = 100000;
    // One condition for each rule: Quick is good and gets stripped, Confusion is bad and stays,
    // and Float is made innate below and stays as well.
    for (eConditionType type : {eConditionType::Quick, eConditionType::Confusion, eConditionType::Float}) {
      player_->conditions_.Add(static_cast<int>(type), -1, false);
    }
    // The innate mark sits on the condition's slot, so the condition has to be added before the
    // mark can be set.
    player_->conditions_.GetSlot(static_cast<int>(eConditionType::Float))->flags |= ConditionSlotFlag::Innate;
    if (c.shielded) {
      const int invincible = static_cast<int>(eConditionType::Invincible);
      player_->conditions_.Add(invincible, -1, false);
      player_->conditions_.GetSlot(invincible)->flags |= ConditionSlotFlag::Innate;
    }
    use(d, BossDorvath::kRisingTaoIndex, player_);
    EXPECT_FALSE(player_->HasCondition(eConditionType::Quick));
    // (The shield keeps bad conditions off her: only the struck one holds one.)
    if (!c.shielded) {
      EXPECT_TRUE(player_->HasCondition(eConditionType::Confusion));
    }
    EXPECT_TRUE(player_->HasCondition(eConditionType::Float));
    // Compares two truths: HP must be lost when the player has no shield and must be untouched
    // when she has one. Quick goes in both cases, so the stripping does not depend on damage.
    EXPECT_EQ(player_->hp_ < player_->maxHp_, !c.shielded);
  }
}

TEST_F(BossDorvathTest, TheSummonsSkipBossesPresentRecordlessTypesAndRiseTenLevelsACall) {
  ASSERT_NO_FATAL_FAILURE(loadSummonRecords(eActorType::Quillamor));
  CActor& d = boss(7, 5);
  d.level_ = 30;
  cast(ActorTypeOf(eActorType::Kirsanne), eActorCategory::Boss, 0, 1, 5);
  // Kirsanne is present as a boss and Farvelle as a plain enemy. Farvelle is still called, which
  // shows that the category decides and not the type alone.
  cast(ActorTypeOf(eActorType::Farvelle), eActorCategory::Enemy, 0, 1, 4);
  use(d, BossDorvath::kSummonIndex);
  std::multimap<int, int> bosses = bossesBesides(d);
  EXPECT_EQ(bosses.count(ActorTypeOf(eActorType::Kirsanne)), 1u) << "present as a boss: not called";
  EXPECT_EQ(bosses.count(ActorTypeOf(eActorType::Quillamor)), 0u) << "no boss record";
  for (eActorType type : {eActorType::Farvelle, eActorType::Calvesse, eActorType::Morwenda, eActorType::Kelvane,
                          eActorType::Delphane}) {
    const auto found = bosses.find(ActorTypeOf(type));
    ASSERT_NE(found, bosses.end()) << ActorTypeOf(type);
    // The first call brings its bosses at the summoner's own level, 30, with no rise yet.
    EXPECT_EQ(found->second, 30);
  }
  // The next call brings only the missing ones, ten levels higher.
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    CActor* a = AsActor(obj);
    // Killing one called boss makes room for that type alone, since a dead boss does not count as
    // present.
    if (a->actorType_ == ActorTypeOf(eActorType::Calvesse)) a->hp_ = 0;
  }
  use(d, BossDorvath::kSummonIndex);
  bosses = bossesBesides(d);
  const auto again = bosses.find(ActorTypeOf(eActorType::Calvesse));
  ASSERT_NE(again, bosses.end());
  // One earlier call adds ten levels: 30 + 10 = 40.
  EXPECT_EQ(again->second, 40);
  // Farvelle came with the first call and is still alive, so the second must not bring another.
  EXPECT_EQ(bosses.count(ActorTypeOf(eActorType::Farvelle)), 1u);
  EXPECT_EQ(dorvath(d).summonCount_, 2);
}

TEST_F(BossDorvathTest, MeditationAtHalfHpWakesHealedOnceOrEndsEarlyWithoutWaking) {
  CActor& d = boss(6, 2);
  const CAttackMethod* meditation = d.GetBehaviour()->GetAttackMethod(BossDorvath::kMeditationIndex);
  // 510 of 1000 is too much and 500 is enough, so exactly half already allows the meditation,
  // unlike the line-up, which needs less than half.
  d.hp_ = 510;
  EXPECT_FALSE(meditation->CanUse(&d)) << "51 %";
  d.hp_ = 500;
  EXPECT_TRUE(meditation->CanUse(&d));
  map_.PutGameObj(4, 2, player_);
  EXPECT_FALSE(meditation->CanTarget(&d, player_)) << "two cells";
  map_.PutGameObj(3, 2, player_);
  EXPECT_TRUE(meditation->CanTarget(&d, player_)) << "three cells";

  BossDorvath& b = dorvath(d);
  use(d, BossDorvath::kMeditationIndex, player_);
  ASSERT_TRUE(b.meditating_);
  EXPECT_TRUE(d.HasCondition(eConditionType::Invincible));
  // While meditating the boss still decides to act, but performing gives false, so its turn passes
  // without an attack.
  EXPECT_EQ(b.DecideAttack(), 1);
  EXPECT_FALSE(b.PerformAttack()) << "it does nothing";
  // The player is three cells away, a distance at which the hit would normally queue the cape.
  // Meditation suppresses that answer.
  hitFrom(d, *player_);
  EXPECT_TRUE(queuedReactions().empty());
  // HP is checked before each turn end, so it must still be 500 going into the third one. The
  // waking then runs in settle() and heals in one go, not bit by bit.
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_EQ(d.hp_, 500);
    b.OnTurnAI();
    settle();
  }
  EXPECT_FALSE(b.meditating_);
  EXPECT_EQ(d.hp_, d.maxHp_);
  EXPECT_FALSE(d.HasCondition(eConditionType::Invincible));
  for (eConditionType type : {eConditionType::Strengthening, eConditionType::Hardening, eConditionType::Quick}) {
    EXPECT_TRUE(d.HasCondition(type)) << static_cast<int>(type);
  }
  // At 10 % the HP condition is met again, so the refusal comes from the meditation already
  // completed.
  d.hp_ = 100;
  EXPECT_FALSE(meditation->CanUse(&d)) << "a completed meditation is never repeated";

  // Broken early: no waking, and it may try again.
  freshFloor();
  CActor& e = boss(6, 2);
  e.hp_ = 400;
  use(e, BossDorvath::kMeditationIndex, player_);
  dorvath(e).OnTurnAI();
  // Losing Invincible partway is what breaks the meditation. The next turn end notices it and ends
  // the state without the heal or the strengthening.
  e.conditions_.Remove(static_cast<int>(eConditionType::Invincible));
  dorvath(e).OnTurnAI();
  settle();
  EXPECT_FALSE(dorvath(e).meditating_);
  EXPECT_EQ(e.hp_, 400);
  EXPECT_FALSE(e.HasCondition(eConditionType::Strengthening));
  // The bar on repeating is set by a completed waking, so a broken attempt leaves the skill usable
  // at 400 HP.
  EXPECT_TRUE(e.GetBehaviour()->GetAttackMethod(BossDorvath::kMeditationIndex)->CanUse(&e));
}

TEST_F(BossDorvathTest, AnyDeathUnlocksItsTrophy) {
  CActor& d = boss();
  // The death record is empty, with neither victim nor attacker filled in, so the trophy cannot
  // depend on who struck the blow.
  EXPECT_TRUE(d.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(trophies_, (std::vector<int>{static_cast<int>(eTrophy::DorvathBuster)}));
  // Pins the number itself, because the trophy is handed to the services as a plain integer and
  // reordering the enum would change it.
  EXPECT_EQ(static_cast<int>(eTrophy::DorvathBuster), 15);
}

TEST_F(BossDorvathTest, SeenAndUnseenEndAlike) {
  struct Case {
    const char* name;
    int index;
    bool lowHp;
  };
  const Case cases[] = {
      {"cape", BossDorvath::kShukuchiCapeIndex, false},   {"defection", BossDorvath::kDefectionIndex, false},
      {"beam", BossDorvath::kAbsoluteCommandsIndex, false}, {"rising", BossDorvath::kRisingTaoIndex, false},
      {"summon", BossDorvath::kSummonIndex, false},       {"meditation", BossDorvath::kMeditationIndex, true},
      {"waking", BossDorvath::kMeditationInvokeIndex, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The actors are created inside the closure, so the seen and the unseen run each start from
    // the same untouched scene.
    const auto both = SkillRun(23, [&] {
      CActor& d = boss(5, 3);
      // 300 of 1000 is below half, which the meditation needs, and it leaves the waking a heal
      // that shows in the compared HP.
      if (c.lowHp) d.hp_ = 300;
      d.facing_ = 6;
      CActor& partner = cast(kFoe, eActorCategory::Friend, 0, 3, 4);
      CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 6, 4);
      // Quick is a good condition that is not innate, so the room strike has something to strip
      // from the partner.
      partner.conditions_.Add(static_cast<int>(eConditionType::Quick), -1, false);
      // The waking acts on the boss itself and gets no target; the other skills are aimed at the
      // player.
      use(d, c.index, c.index == BossDorvath::kMeditationInvokeIndex ? nullptr : player_);
      return std::vector<CActor*>{&d, player_, &partner, &ally};
    });
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test
