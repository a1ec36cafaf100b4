// Tulveth: her lists by category and rank, the bombs she shrugs off, the
// arrow's line (walls, landforms, Liberation, range, nobody), several shots
// and the floating target's certain critical, the high arrow of rank 4, the
// piercing arrow through walls, the three drink arrows' hits, and both forms
// of her shots ending alike.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/actor/chars/tulveth.h"
#include "game/attack/generalbarrage.h"
#include "game/battle/battleservices.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/effect.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kTulveth = Tulveth::kActorType;
// The archer's skills by list index, for the enemy of each rank byte.
constexpr int kArrow = 0;
// Index 1 is the piercing arrow from rank 3 on in the lists checked below. A rank-2 enemy has its
// poison arrow there, so tests with a rank-2 archer pass a plain 1 instead of this name.
constexpr int kPenetration = 1;
// The player's drink arrows.
constexpr int kPlayerPoison = 2;
// The player's list opens with the plain attack and the general barrage, which pushes the drink
// arrows to 2, 3 and 4. These indices don't fit an enemy's list, where the sleeping arrow of rank
// 3 sits at 2.
constexpr int kPlayerSleep = 3;
constexpr int kPlayerDetonating = 4;

// Casts archers and targets on the test floor, with hits forced, and reads results in two ways:
// through lines() after a full use, or from the steps of a sequence that useShown() fills.
class TulvethTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The tests tell the log lines apart by these words: " shoots" marks the shot itself and "in
    // all" the summary of several shots. A change of wording here has to be carried into the
    // searches below.
    addTexts({{"const_g_pszTulvethArrowMessage_0", "{0} shoots"},
              {"const_g_pszTulvethArrowMessage_1", "{0} shoots poison"},
              {"const_g_pszTulvethArrowMessage_2", "{0} shoots sleep"},
              {"const_g_pszTulvethArrowMessage_3", "{0} shoots a blast"},
              {"const_g_pszAttackActionMessage_1", "{0} hit {1} for {2} in all"}});
    // Every roll hits, so that a case shows its rule and not the draw.
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  // The hook sits in a singleton that outlives the fixture, so a test that left it set would force
  // hits in whatever runs next.
  void TearDown() override {
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // A stout target that the arrows barely scratch: it lives through every shot.
  CActor& stout(int type, eActorCategory category, int col, int row) {
    // The tests compare HP with 1000 to see whether an arrow struck, so the starting HP here and
    // that number belong together. Zero defence keeps armour from swallowing the small damage.
    CActor& a = cast(type, category, 1, col, row, 1000);
    a.baseDefense_ = 0;
    return a;
  }
  // Counts lines, not occurrences: a line that holds the part twice adds one. The tests that
  // expect an exact count need the log to hold nothing from an earlier case.
  int count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // An enemy archer at (col, 2) facing west, down the line to the player at (2,2).
  CActor& archerWest(int rank, int col) {
    // Row 2 is the player's row, so the distance is col minus 2: column 6 puts four cells between
    // them, column 13 eleven.
    CActor& t = cast(kTulveth, eActorCategory::Enemy, rank, col, 2, 1000);
    t.facing_ = static_cast<int>(eDirectionType::West);
    return t;
  }
  // One shown use of the method into a sequence of the test's own, played no further.
  static void useShown(CActor& user, int index, IGameObj* target, CCommandController& sequence) {
    // Prepare hands the method its user, target and sequence before CanExecute is asked, and
    // shown_ is set before Execute so that the seen form is built. A failed ASSERT leaves this
    // helper alone, not the calling test, which then goes on with whatever the sequence holds;
    // callers therefore check sizes before they index.
    CAttackMethod& method = *user.GetBehaviour()->GetAttackMethod(index);
    method.Prepare(&user, target, &sequence);
    ASSERT_TRUE(method.CanExecute());
    method.shown_ = true;
    method.Execute();
  }
  // Keeps the order of the steps and skips those that are not log lines. The pointers belong to
  // the sequence, so the result must not be used after the sequence is gone.
  static std::vector<const CCmdLogMessage*> logSteps(const CCommandController& sequence) {
    std::vector<const CCmdLogMessage*> out;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      if (const auto* line = dynamic_cast<const CCmdLogMessage*>(sequence.GetStep(i))) out.push_back(line);
    }
    return out;
  }
};

TEST_F(TulvethTest, HerListsFollowCategoryAndRankAndASecondSetupLeavesOne) {
  using Arrow = ArrowAttack;
  using Pierce = PenetrationArrow;
  using Poison = PoisonDrinkArrow;
  using Sleep = SleepDrinkArrow;
  using Blast = DetonatingDrinkArrow;
  // The methods are compared as an ordered vector, because a skill's place in the list is the
  // index by which the other tests call it.
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> methods;
  };
  // Enemies swap one drink arrow for the next as the rank rises: poison at 2, sleep at 3, blast at
  // 4, none at 5. Friends keep the earlier ones, so rank 4 has all three, and a boss has all three
  // from rank 1 and gains the piercing arrow at 3.
  const Case cases[] = {
      {eActorCategory::Player, 2, SkillClasses<TulvethAttack, CGeneralBarrage, Poison, Sleep, Blast>()},
      {eActorCategory::Enemy, 1, SkillClasses<Arrow>()},
      {eActorCategory::Enemy, 2, SkillClasses<Arrow, Poison>()},
      {eActorCategory::Enemy, 3, SkillClasses<Arrow, Pierce, Sleep>()},
      {eActorCategory::Enemy, 4, SkillClasses<Arrow, Pierce, Blast>()},
      {eActorCategory::Enemy, 5, SkillClasses<Arrow, Pierce>()},
      {eActorCategory::NonPlayer, 2, SkillClasses<Arrow, Poison>()},
      {eActorCategory::Friend, 1, SkillClasses<Arrow>()},
      {eActorCategory::Friend, 2, SkillClasses<Arrow, Poison>()},
      {eActorCategory::Friend, 3, SkillClasses<Arrow, Pierce, Poison, Sleep>()},
      {eActorCategory::Friend, 4, SkillClasses<Arrow, Pierce, Poison, Sleep, Blast>()},
      {eActorCategory::Boss, 1, SkillClasses<Arrow, Poison, Sleep, Blast>()},
      {eActorCategory::Boss, 2, SkillClasses<Arrow, Poison, Sleep, Blast>()},
      {eActorCategory::Boss, 3, SkillClasses<Arrow, Pierce, Poison, Sleep, Blast>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    CActor& t = cast(kTulveth, c.category, c.rank, 5, 4);
    EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()), c.methods);
    // Setup must replace the list and not append to it. If it appended, a rank-2 enemy would end
    // with four methods and every index past the first two would name a duplicate.
    t.GetBehaviour()->Setup();
    EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()), c.methods) << "set up twice";
    for (int i = 0; i < t.GetBehaviour()->GetAttackMethodCount(); ++i) {
      const CAttackMethod& m = *t.GetBehaviour()->GetAttackMethod(i);
      const bool pierce = dynamic_cast<const PenetrationArrow*>(&m) != nullptr;
      // Methods that are not an ArrowAttack are passed over, since the range and kind below are
      // the arrows' own. Range 10 is what puts an archer eleven cells away out of reach in the
      // range test.
      if (dynamic_cast<const ArrowAttack*>(&m) == nullptr) continue;
      EXPECT_EQ(m.range_, pierce ? 127 : 10);
      EXPECT_EQ(m.attackKind_, 1);
    }
    // All cases use cell (5,4), so the archer has to leave it before the next one is cast there.
    map_.DestroyGameObj(&t);
  }
}

TEST_F(TulvethTest, BombsSpareARankFourArcherAndThePlayerInHerOwnBlastAlone) {
  // Two separate rules meet in this table. An enemy of rank 4 is spared whoever set the blast off,
  // while the player is spared by her own blast and hurt by another's, so the attacker decides the
  // outcome only for the player.
  struct Case {
    const char* what;
    eActorCategory category;
    int rank;
    bool ownBlast;  // she set the blast off herself
    bool hurt;
  };
  const Case cases[] = {
      {"rank-4 enemy, another's blast", eActorCategory::Enemy, 4, false, false},
      {"rank-4 enemy, her own blast", eActorCategory::Enemy, 4, true, false},
      {"rank-3 enemy", eActorCategory::Enemy, 3, false, true},
      {"the player, her own blast", eActorCategory::Player, 2, true, false},
      {"the player, another's blast", eActorCategory::Player, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& t = cast(kTulveth, c.category, c.rank, 4, 2, 1000);
    CActor& other = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Enemy, 1, 6, 4, 1000);
    // With ownBlast set the bomber is the same object as the target, so the request below has
    // equal attacker and target pointers.
    CActor& bomber = c.ownBlast ? t : other;
    // No bomb takes part: the request is filled by hand and given straight to OnAttacked. The
    // attack type, formula and stat are what describe the blast to her, so they must stay in step
    // with the request a real one sends.
    DamageRequest request;
    request.attacker = &bomber;
    request.target = &t;
    request.attackType = eAttackType::Skill;
    request.formula = eDamageFormula::Ratio;
    request.stat = eDamageStat::Hp;
    request.damage = 30;
    request.singleHit = 1;
    // The result goes in as a hit and OnAttacked changes it in place. Being spared means that the
    // damage drops to zero while the hit remains, which is why the two are checked apart.
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    t.OnAttacked(result, request);
    EXPECT_EQ(result.hit, 1) << "the hit stays";
    EXPECT_EQ(result.damage > 0, c.hurt) << result.damage;
  }
}

TEST_F(TulvethTest, TheArrowStrikesTheFirstLiveActorOnItsLineWithinRange) {
  // The archer and the player share row 2, so a wall or a nearer actor at column 4 lies between an
  // archer at column 6 and the player at column 2.
  struct Case {
    const char* what;
    int archerCol;
    int wallCol;       // 0: none
    bool liberation;   // she wears the orb that passes walls
    bool nearerFoe;    // a partner of the player's at (4,2)
    bool playerHit;
  };
  // Liberation lifts one limit only. It carries the arrow past the wall at column 4, but the first
  // actor still stops it, and at column 13 the distance of 11 is still beyond the range of 10.
  const Case cases[] = {
      {"open line", 6, 0, false, false, true},
      {"a wall between", 6, 4, false, false, false},
      {"a wall, passed with Liberation", 6, 4, true, false, true},
      {"the nearer actor takes it", 6, 0, false, true, false},
      {"Liberation still stops at the first actor", 6, 0, true, true, false},
      {"out of range", 13, 0, false, false, false},
      {"out of range with Liberation", 13, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    // The HP is set again after freshFloor in each case, so that a loss seen below comes from this
    // case's arrow.
    player_->hp_ = player_->maxHp_ = 1000;
    player_->baseDefense_ = 0;
    if (c.wallCol > 0) wall(c.wallCol, 2);
    // The partner is a Friend, thus a foe of the enemy archer, and has the HP to survive, so its
    // loss can be read afterwards.
    CActor* nearer = c.nearerFoe ? &stout(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, 4, 2) : nullptr;
    CActor& t = archerWest(1, c.archerCol);
    if (c.liberation) wearWithOrb(t, eEquipSlot::Weapon, eOrbType::Liberation);
    // The player is passed as target in all cases, even where the partner stands nearer. Who is
    // struck comes from the line, not from this argument.
    use(t, kArrow, player_);
    EXPECT_EQ(player_->hp_ < 1000, c.playerHit) << player_->hp_;
    if (nearer != nullptr) { EXPECT_LT(nearer->hp_, 1000); }
    EXPECT_EQ(count(t.GetLogName() + " shoots"), 1) << "the shot's line, target or none";
    // One hit line at most: the arrow ends at the first actor, so the player and the partner are
    // not both struck by one shot.
    EXPECT_EQ(count(" hits "), c.playerHit || nearer != nullptr ? 1 : 0);
    // Liberation's bit is the orb's: taken off, the wall stops the arrow again.
    EXPECT_EQ((t.GetBehaviour()->GetAttackMethod(kArrow)->flags_ & MethodFlags::IgnoreWalls) != 0, c.liberation);
  }
}

TEST_F(TulvethTest, SeveralShotsHitApartToTheBacklogWithOneSummaryAndDrinkArrowsShootOnce) {
  player_->hp_ = player_->maxHp_ = 1000;
  player_->baseDefense_ = 0;
  CActor& t = archerWest(2, 5);
  // The orb's value of 3 is the number of shots expected below.
  wearWithOrb(t, eEquipSlot::Weapon, eOrbType::MultipleAttack, 3);
  // The hits are read from the steps and not from lines(), because the delay and the flag of a log
  // line can be checked only on the step.
  CCommandController sequence;
  useShown(t, kArrow, player_, sequence);
  std::vector<float> hits;
  int summaries = 0;
  for (const CCmdLogMessage* line : logSteps(sequence)) {
    if (line->GetText().find(" hits ") != std::string::npos) {
      // The single hits go to the backlog alone, and the summary with "in all" is the line that
      // speaks for them together.
      EXPECT_EQ(line->GetFlag(), MessageLog::kBacklogOnly);
      hits.push_back(line->GetDelay());
    }
    summaries += line->GetText().find("in all") != std::string::npos ? 1 : 0;
  }
  // An ASSERT, since the next checks index hits[1] and hits[2].
  ASSERT_EQ(hits.size(), 3u) << "every shot hit";
  // The delays are floats, so the gap between two shots is compared with a small tolerance and not
  // for equality.
  EXPECT_NEAR(hits[1] - hits[0], ArrowAttack::kShotGap, 1e-5);
  EXPECT_NEAR(hits[2] - hits[1], ArrowAttack::kShotGap, 1e-5);
  EXPECT_EQ(summaries, 1);

  // The poison arrow of the same archer shoots once.
  CCommandController drink;
  // The archer still wears the orb for three shots. One slow line and no summary show that the
  // drink arrow ignores it. Index 1 is the poison arrow at rank 2.
  useShown(t, 1, player_, drink);
  int slowLines = 0;
  for (const CCmdLogMessage* line : logSteps(drink)) {
    slowLines += line->GetText().find("slow ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(line->GetText().find("in all"), std::string::npos) << line->GetText();
  }
  EXPECT_EQ(slowLines, 1);
}

TEST_F(TulvethTest, AFloatingTargetIsStruckCriticallyUnlessTheArcherIsSealed) {
  struct Case {
    bool floating;
    bool sealed;
    int critical;
  };
  // The floating target alone gives a rate of 100. Sealing the archer takes the bonus away and
  // leaves 0, the same as for a target on the ground.
  for (const Case& c : {Case{true, false, 100}, Case{true, true, 0}, Case{false, false, 0}}) {
    SCOPED_TRACE(std::string(c.floating ? "floating" : "grounded") + (c.sealed ? ", sealed" : ""));
    freshFloor();
    CActor& t = archerWest(1, 6);
    if (c.floating) player_->conditions_.Add(static_cast<int>(eConditionType::Float), 10, true);
    if (c.sealed) t.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, true);
    use(t, kArrow, player_);
    // The rate is read from the method after the use, so it must still hold what the shot worked
    // with. The archer is new in each case, so a 100 from the case before can't linger.
    EXPECT_EQ(t.GetBehaviour()->GetAttackMethod(kArrow)->criticalRate_, c.critical);
  }
}

TEST_F(TulvethTest, ARankFourArrowFliesHigherAndNobodyOnTheLineIsOnlyTheShot) {
  float startY[2] = {0.0f, 0.0f};
  // Ranks 3 and 4 lie on either side of the change; the other conditions are the same, so the
  // difference in height comes from the rank.
  for (int rank : {3, 4}) {
    freshFloor();
    CActor& t = archerWest(rank, 6);
    CCommandController sequence;
    useShown(t, kArrow, player_, sequence);
    const CEffect* arrow = nullptr;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      const auto* play = dynamic_cast<const CCmdPlayEffect*>(sequence.GetStep(i));
      // Takes the first effect in the sequence as the arrow's flight. Later effects are ignored,
      // so an effect queued ahead of the arrow would break this test.
      if (play != nullptr && arrow == nullptr) arrow = play->GetEffect();
    }
    ASSERT_NE(arrow, nullptr) << "rank " << rank;
    // Rank 3 fills slot 0 and rank 4 slot 1.
    startY[rank - 3] = arrow->pixelPos_.y;
  }
  // This is rank 3 minus rank 4: the higher arrow has the smaller y, as y grows downward on the
  // screen.
  EXPECT_FLOAT_EQ(startY[0] - startY[1], ArrowAttack::kHighArrowLift);

  // The line to the east holds nobody: the line and the flight, no hit, no death check.
  freshFloor();
  // She stands in row 4 and looks away from the player in row 2, and the target is null, so the
  // method has to finish without anybody to strike.
  CActor& t = cast(kTulveth, eActorCategory::Enemy, 1, 4, 4, 1000);
  t.facing_ = static_cast<int>(eDirectionType::East);
  CCommandController sequence;
  useShown(t, kArrow, nullptr, sequence);
  bool flies = false;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    flies = flies || dynamic_cast<const CCmdPlayEffect*>(sequence.GetStep(i)) != nullptr;
  }
  EXPECT_TRUE(flies);
  EXPECT_EQ(player_->hp_, player_->maxHp_);
  // Checks the size before the first line is read. One line in all also rules out a hit or a
  // summary.
  ASSERT_EQ(logSteps(sequence).size(), 1u);
  EXPECT_EQ(logSteps(sequence)[0]->GetText(), t.GetLogName() + " shoots");
}

TEST_F(TulvethTest, ThePiercingArrowStrikesEveryoneToTheEdgeThroughWallsTheFarOnesLater) {
  // Rank 3 is the lowest enemy rank with the piercing arrow. Each wall stands in front of a foe,
  // at 3 before 4 and at 8 before 9, and the last foe is 12 cells away, beyond the plain arrow's
  // 10.
  CActor& t = cast(kTulveth, eActorCategory::Enemy, 3, 1, 4, 1000);
  t.facing_ = static_cast<int>(eDirectionType::East);
  wall(3, 4);
  wall(8, 4);
  std::vector<CActor*> foes;
  for (int col : {4, 9, 13}) foes.push_back(&stout(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, col, 4));
  CCommandController sequence;
  useShown(t, kPenetration, foes.front(), sequence);
  std::vector<float> hits;
  int averages = 0;
  for (const CCmdLogMessage* line : logSteps(sequence)) {
    if (line->GetText().find(" hits ") != std::string::npos) hits.push_back(line->GetDelay());
    averages += line->GetText().find("on average") != std::string::npos ? 1 : 0;
  }
  ASSERT_EQ(hits.size(), 3u);
  // Strictly rising delays: the foes at 4, 9 and 13 are struck as the arrow reaches them, not all
  // at once.
  EXPECT_LT(hits[0], hits[1]);
  EXPECT_LT(hits[1], hits[2]);
  EXPECT_EQ(averages, 1);

  // Unseen, the closing line is the integer average of the three.
  freshFloor();
  // Here the unseen form is played to its end by use(), so the damage can be taken from the HP and
  // the closing line from the log.
  hideEverything();
  CActor& u = cast(kTulveth, eActorCategory::Enemy, 3, 1, 4, 1000);
  u.facing_ = static_cast<int>(eDirectionType::East);
  wall(3, 4);
  std::vector<CActor*> more;
  for (int col : {4, 9, 13}) more.push_back(&stout(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, col, 4));
  use(u, kPenetration, more.front());
  int total = 0;
  for (CActor* foe : more) {
    EXPECT_LT(foe->hp_, 1000);
    // The lost HP equals the damage because nobody falls: a foe brought to 0 would hide the
    // excess.
    total += 1000 - foe->hp_;
  }
  // Integer division drops the remainder: losses of 10, 11 and 13 make 34, and the line must say
  // 11.
  EXPECT_EQ(count(std::to_string(total / 3) + " on average"), 1);
}

TEST_F(TulvethTest, ThePoisonArrowSlowsAndWeakensBySideAndGuard) {
  struct Case {
    const char* what;
    int type;
    eActorCategory category;
    int power;
    bool antibody;
    bool guarded;       // InvalidPowerDown
    bool slowProof;     // immune to every bad condition
    bool slowed;
    int powerAfter;
    int levelsGained;
  };
  const int mornstel = ActorTypeOf(eActorType::Mornstel);
  const int drustelle = ActorTypeOf(eActorType::Drustelle);
  const int ostrevik = ActorTypeOf(eActorType::Ostrevik);
  // The slowing and the loss of power are guarded apart. Immunity to Slow still costs a point, 5
  // to 4, while Antibody and InvalidPowerDown keep the 5 but not the Slow away. Power 1 is the
  // floor. A feeding target gets a level in place of both effects, and only on the enemy's side.
  const Case cases[] = {
      {"an enemy", mornstel, eActorCategory::Enemy, 5, false, false, false, true, 4, 0},
      {"a boss: nothing", mornstel, eActorCategory::Boss, 5, false, false, false, false, 5, 0},
      {"power 1", mornstel, eActorCategory::Enemy, 1, false, false, false, true, 1, 0},
      {"Antibody", mornstel, eActorCategory::Enemy, 5, true, false, false, true, 5, 0},
      {"InvalidPowerDown", mornstel, eActorCategory::Enemy, 5, false, true, false, true, 5, 0},
      {"immune to Slow", mornstel, eActorCategory::Enemy, 5, false, false, true, false, 4, 0},
      {"an enemy Drustelle feeds", drustelle, eActorCategory::Enemy, 5, false, false, false, false, 5, 1},
      {"an enemy Ostrevik feeds", ostrevik, eActorCategory::Enemy, 5, false, false, false, false, 5, 1},
      {"a partner Drustelle is untouched", drustelle, eActorCategory::Friend, 5, false, false, false, false, 5, 0},
  };
  for (const Case& c : cases) {
    for (bool seen : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (seen ? ", seen" : ", unseen"));
      freshFloor();
      if (!seen) hideEverything();
      CActor& t = cast(kTulveth, eActorCategory::Player, 2, 6, 2, 1000);
      t.facing_ = static_cast<int>(eDirectionType::West);
      CActor& target = cast(c.type, c.category, 1, 3, 2, 1000);
      target.power_ = static_cast<uint8_t>(c.power);
      // A maximum of 8 lies above all the starting powers, so it doesn't cap them.
      target.maxPower_ = 8;
      target.level_ = 5;
      // Fills the gauge beforehand, so that the 0 expected after a gained level is a change and
      // not the starting state.
      target.AddActionPoints(300);
      if (c.antibody) wearWithOrb(target, eEquipSlot::Amulet, eOrbType::Antibody);
      // stableFlags_ holds one bit per eStableState value, so the enum value is the shift and not
      // the mask.
      if (c.guarded) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidPowerDown);
      if (c.slowProof) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidCondition);
      const size_t before = lines().size();
      use(t, kPlayerPoison, &target);
      EXPECT_EQ(target.HasCondition(eConditionType::Slow), c.slowed);
      if (c.levelsGained == 0) {
        EXPECT_EQ(target.power_, c.powerAfter);  // a level gained sets the power anew
      }
      EXPECT_EQ(target.level_, 5 + c.levelsGained);
      if (c.levelsGained > 0) { EXPECT_EQ(target.GetActionGauge(), 0); }
      // Compares with the number of lines before the shot, since the log need not be empty at that
      // point.
      if (c.category == eActorCategory::Boss) { EXPECT_EQ(lines().size(), before + 1) << "the shot's line alone"; }
    }
  }
}

TEST_F(TulvethTest, SleepReachesABossTheBlastNeedsATargetAndTheDefaultsHold) {
  // The sleeping drug on a boss, for the drug's own five turns.
  CActor& t = cast(kTulveth, eActorCategory::Player, 2, 6, 2, 1000);
  t.facing_ = static_cast<int>(eDirectionType::West);
  CActor& boss = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Boss, 1, 3, 2, 1000);
  use(t, kPlayerSleep, &boss);
  // An ASSERT, because GetSlot's result is dereferenced on the next line.
  ASSERT_TRUE(boss.HasCondition(eConditionType::Sleep));
  EXPECT_EQ(boss.conditions_.GetSlot(static_cast<int>(eConditionType::Sleep))->duration, 5);

  // Slow by default: ten turns on the player's side, none on the others.
  struct Slowed {
    eActorCategory category;
    int duration;
  };
  // The archer is an enemy in both rounds and only the target's side changes. The -1 stands for no
  // expiry: then the NoExpiry flag is checked and the duration is not.
  for (const Slowed& s : {Slowed{eActorCategory::Friend, 10}, Slowed{eActorCategory::Enemy, -1}}) {
    freshFloor();
    CActor& archer = cast(kTulveth, eActorCategory::Enemy, 2, 6, 2, 1000);
    archer.facing_ = static_cast<int>(eDirectionType::West);
    CActor& target = cast(ActorTypeOf(eActorType::Mornstel), s.category, 1, 3, 2, 1000);
    use(archer, 1, &target);
    ASSERT_TRUE(target.HasCondition(eConditionType::Slow)) << static_cast<int>(s.category);
    const ConditionSlot& slot = *target.conditions_.GetSlot(static_cast<int>(eConditionType::Slow));
    EXPECT_EQ((slot.flags & ConditionSlotFlag::NoExpiry) != 0, s.duration < 0);
    if (s.duration >= 0) {
      EXPECT_EQ(slot.duration, s.duration);
    }
  }

  // The blast goes off on the target's cell, her own square spared; an empty line sets off nothing.
  for (bool aimed : {true, false}) {
    SCOPED_TRACE(aimed ? "a target" : "nobody on the line");
    freshFloor();
    CActor& p = cast(kTulveth, eActorCategory::Player, 2, 4, 2, 1000);
    p.facing_ = static_cast<int>(aimed ? eDirectionType::West : eDirectionType::East);
    CActor* foe = aimed ? &cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Enemy, 3, 3, 2, 1000) : nullptr;
    // This foe is in row 3, off the arrow's line but next to the target at (3,2), so only the
    // blast can hurt it. She herself is next to the target too, at (4,2), and is spared because
    // the blast is hers.
    CActor& beside = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Enemy, 1, 2, 3, 1000);
    use(p, kPlayerDetonating, foe);
    EXPECT_EQ(p.hp_, 1000) << "her own blast";
    EXPECT_EQ(beside.hp_ < 1000, aimed);
    if (foe != nullptr) { EXPECT_LT(foe->hp_, 1000); }
  }
}

TEST_F(TulvethTest, HerShotsEndAlikeSeenAndUnseen) {
  for (uint32_t seed : {3u, 8u, 21u}) {
    // The scene is built inside the lambda, so that the seen and the unseen run each start from
    // actors of their own and no state passes between them.
    const auto both = SkillRun(seed, [this, seed] {
      player_->hp_ = player_->maxHp_ = 1000;
      CActor& t = archerWest(3, 6);
      wearWithOrb(t, eEquipSlot::Weapon, eOrbType::MultipleAttack, 2);
      CActor& b = cast(kTulveth, eActorCategory::Boss, 4, 4, 4, 1000);
      b.facing_ = static_cast<int>(eDirectionType::West);
      CActor& foe = cast(ActorTypeOf(eActorType::Mornstel), eActorCategory::Friend, 1, 2, 4, 1000);
      // The seen form's cries draw from the generator: each shot from its own state.
      const auto shoot = [&](CActor& archer, int index, CActor* at, uint32_t state) {
        // Each shot gets a seed of its own: with seed 3 the five shots use 31 to 35. A form that
        // draws more often in one shot thus can't shift the rolls of the next.
        GameRandom::Instance().setSeed(seed * 10 + state);
        use(archer, index, at);
      };
      shoot(t, kArrow, player_, 1);
      shoot(t, kPenetration, player_, 2);
      shoot(t, 2, player_, 3);  // the sleeping drug
      shoot(b, 2, &foe, 4);     // the boss's poison
      shoot(b, 4, &foe, 5);     // and her blast
      // These are the actors whose end state is compared between the two runs, so anyone the shots
      // can change belongs in the list.
      return std::vector<CActor*>{&t, &b, &foe, player_};
    });
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace orrin::test
