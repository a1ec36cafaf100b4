// The winged boss and its casters: their lists, the summons' chances and
// counts, the fall's trophy and long look, the attacks' targets, heals and
// landforms, and the casters' black fire and charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/bossbramvelle.h"
#include "game/actor/chars/darkmatter.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/state/gamerandom.h"
#include "support/screen_body_floor.h"

namespace orrin::test {
namespace {

// The tests build a floor with the boss, its casters and the player, run one skill or turn, and
// compare HP, conditions, landforms, log lines and animation sets with the expected results. Rule
// tests go through use() or OnTurnAI(), while the timing tests queue a CAttackAction themselves
// and step the action manager in small fixed steps. Random outcomes are checked by counting over
// many draws or seeds, with bands wide enough for chance. The action manager, message log,
// generator and animation container are shared singletons, so state left by one round is cleared
// or reseeded where the next round depends on it.
constexpr int kBoss = BossBramvelle::kActorType;
constexpr int kCaster = Darkmatter::kActorType;

class BossBramvelleTest : public ScreenBodyFloorTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenBodyFloorTest::SetUp());
    // The callback captures this fixture while the services object is a singleton, so TearDown has
    // to unset it before trophies_ is gone.
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
    addTexts({{"const_g_pszBossBramvelleMessage_0", "{0} sheds feathers"},
              {"const_g_pszBossBramvelleMessage_1", "{0} melts"},
              {"const_g_pszBossBramvelleMessage_2", "{0} calls"},
              {"const_g_pszBossBramvelleMessage_3", "{0} swings"},
              {"const_g_pszChargeInfernoMessage_0", "{0} charges"},
              {"const_g_pszHealMessage_7", "{0} is cured"},
              {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"}});
  }
  void TearDown() override {
    ActorServices::getInstance().unlockTrophy = nullptr;
    ScreenBodyFloorTest::TearDown();
  }
  // Every set of ours, the body looping and the skills' sets half a second.
  void loadSkillSets() {
    // The last enum value plus one turns an animation id into a count, so the set of
    // DarkmatterAura itself is included.
    ASSERT_NO_FATAL_FAILURE(loadScreenSets(static_cast<size_t>(eAnim::DarkmatterAura) + 1,
                                           static_cast<int>(eAnim::BossBramvelleWait)));
  }
  CActor& boss(int col, int row) { return cast(kBoss, eActorCategory::Boss, 0, col, row, 1000); }
  CActor& caster(int col, int row) { return cast(kCaster, eActorCategory::Enemy, 0, col, row); }
  // Counts the living alone. Tests retire a caster by setting its HP to 0, and such an actor may
  // still stand in the object list.
  int casters() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      const auto* actor = static_cast<CActor*>(obj);
      n += actor->actorType_ == kCaster && actor->IsAlive() ? 1 : 0;
    }
    return n;
  }
  // Serves as the stop condition of the stepped loops. The queue size by itself would not do,
  // because an action running beside the queue, such as the boss's fall, would be cut off while
  // still playing.
  static bool anythingQueued() {
    // Queued, batched or running beside the queue.
    const CActionManager* actions = CActionManager::GetInstance();
    return actions->GetQueueSize() + actions->GetBatchSize() + actions->GetConcurrentCount() +
               actions->GetPendingConcurrentCount() >
           0;
  }

  std::vector<int> trophies_;
};

TEST_F(BossBramvelleTest, BothGetTheirListsAndNeverStep) {
  CActor& b = boss(6, 3);
  EXPECT_EQ(SkillClassesOf(*b.GetBehaviour()),
            (SkillClasses<Kafrizz, CaloricFeather, MeltRay, CreateDarkmatter, WingSwing, BossBramvelleDeath>()));
  // The ids stand in list order, so the position is the attack index that the other tests pass to
  // use(). The death entry comes last with id 0.
  const std::vector<int> bossIds = {1, 233, 234, 235, 236, 0};
  for (int i = 0; i < b.GetBehaviour()->GetAttackMethodCount(); ++i) {
    EXPECT_EQ(b.GetBehaviour()->GetAttackMethod(i)->GetSkillId(), bossIds[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(b.GetBehaviour()->GetAttackMethod(BossBramvelle::kMeltRayIndex)->power_, 0.5f);
  EXPECT_EQ(b.GetBehaviour()->GetAttackMethod(BossBramvelle::kWingSwingIndex)->power_, 2.0f);
  // Setup has already run once when the boss was created. A version that appended without clearing
  // would give twelve entries here.
  b.GetBehaviour()->Setup();
  EXPECT_EQ(b.GetBehaviour()->GetAttackMethodCount(), 6) << "a second set-up keeps one list";
  EXPECT_FALSE(b.GetBehaviour()->MoveStep());

  CActor& d = caster(2, 2);
  EXPECT_EQ(SkillClassesOf(*d.GetBehaviour()), (SkillClasses<BlackFireBall, ChargeInferno>()));
  EXPECT_EQ(d.GetBehaviour()->GetAttackMethod(0)->GetSkillId(), 0);
  EXPECT_EQ(d.GetBehaviour()->GetAttackMethod(1)->GetSkillId(), 237);
  EXPECT_EQ(d.GetBehaviour()->GetAttackMethod(0)->range_, 5);
  EXPECT_FALSE(d.GetBehaviour()->MoveStep());
}

TEST_F(BossBramvelleTest, SummonsOnAboutThirtyPercentAloneAndFivePercentAttended) {
  CActor& b = boss(6, 3);
  // The bands allow for chance. At 30 % the mean is 300 with a standard deviation near 14.5, so
  // 250 to 350 is more than three deviations either way; at 5 % the mean is 50 with a deviation
  // near 7, which 25 to 80 covers likewise.
  struct Case {
    const char* name;
    bool attended;
    int low, high;  // of 1000 turns
  };
  const Case cases[] = {{"alone", false, 250, 350}, {"attended", true, 25, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The attended caster is created after the first case has run, so the boss really is alone
    // during that case.
    CActor* kept = c.attended ? &caster(2, 2) : nullptr;
    int summons = 0;
    for (int turn = 0; turn < 1000; ++turn) {
      // Clearing the log before each turn keeps a summon line from being counted again on later
      // turns.
      MessageLog::getInstance().Clear();
      b.GetBehaviour()->OnTurnAI();
      settle();
      for (const MessageLog::Line& line : MessageLog::getInstance().GetLines()) {
        // The word comes from the text registered in SetUp for message 2. None of the other texts
        // registered there contains it.
        summons += line.text.find("calls") != std::string::npos ? 1 : 0;
      }
      // The callers do not stay; the kept one does.
      for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
        auto* actor = static_cast<CActor*>(obj);
        // Without this, a caster called on one turn would still be alive on the next, and the
        // "alone" case would drift to the lower attended chance.
        if (actor->actorType_ == kCaster && actor != kept) actor->hp_ = 0;
      }
    }
    EXPECT_GE(summons, c.low);
    EXPECT_LE(summons, c.high);
    if (kept != nullptr) kept->hp_ = 0;
  }
}

TEST_F(BossBramvelleTest, ASummonCallsOneToThreeCastersAtItsLevelNearTheTarget) {
  CActor& b = boss(6, 3);
  // The casters are expected to take over the summoner's level, so the boss gets a definite value
  // to compare with.
  b.level_ = 12;
  std::set<int> counts;
  // Each round uses its own seed, so the number called varies between rounds but the whole run
  // repeats exactly.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    GameRandom::Instance().setSeed(seed);
    const int before = casters();
    use(b, BossBramvelle::kCreateDarkmatterIndex, player_);
    const int called = casters() - before;
    EXPECT_GE(called, 1);
    EXPECT_LE(called, 3);
    counts.insert(called);
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor->actorType_ != kCaster || !actor->IsAlive()) continue;
      EXPECT_EQ(actor->category_, eActorCategory::Enemy);
      EXPECT_EQ(actor->level_, 12);
      const auto& p = actor->GetPoints();
      const auto& t = player_->GetPoints();
      // Distance is counted in steps along the axes: two columns and one row away from the player
      // make 3.
      EXPECT_LE(std::abs(p.x - t.x) + std::abs(p.y - t.y), CreateDarkmatter::kRadius);
      // Retiring the caster here lets the next seed's loop look at its own casters alone and
      // brings the starting count back to 0.
      actor->hp_ = 0;
    }
  }
  EXPECT_EQ(counts.size(), 3u) << "one, two and three all come";
}

TEST_F(BossBramvelleTest, ItsFallUnlocksTrophyFiveAndHoldsTheCameraOnIt) {
  ASSERT_NO_FATAL_FAILURE(loadSkillSets());
  CActor& b = boss(6, 3);
  CAnimContainer& anims = CAnimContainer::getInstance();
  // This must hold before the fall. Otherwise the later check that the waiting set has stopped
  // would pass without proving anything.
  ASSERT_TRUE(anims.IsPlaying(static_cast<unsigned>(eAnim::BossBramvelleWait)));
  DeadInfo info;
  info.victim = &b;
  EXPECT_TRUE(b.GetBehaviour()->ConfirmDeath(info));
  EXPECT_EQ(trophies_, std::vector<int>{BossBramvelle::kTrophy});
  // The fall plays beside the turn: at least its 5.8 s watch.
  CActionManager* actions = CActionManager::GetInstance();
  float t = 0.0f;
  // The 20 s cap keeps an action that never finishes from hanging the test. The last check, t
  // below 20, tells a finished queue from one stopped by the cap.
  while (anythingQueued() && t < 20.0f) {
    actions->Update(0.05f);
    t += 0.05f;
    // The window leaves out the first second, while the fall is starting, and ends well before the
    // 5.8 s watch is over.
    if (t > 1.0f && t < 5.0f) {
      EXPECT_FALSE(anims.IsPlaying(static_cast<unsigned>(eAnim::BossBramvelleWait))) << "the body is down";
    }
  }
  EXPECT_GE(t, BossBramvelleDeath::kWatch - 0.1f) << "a frame's give";
  EXPECT_LT(t, 20.0f);
}

TEST_F(BossBramvelleTest, TheWingSwingNeedsAFoeWithinThreeSteps) {
  CActor& b = boss(6, 3);
  auto* wing = methodAt<WingSwing>(b, BossBramvelle::kWingSwingIndex);
  ASSERT_NE(wing, nullptr);
  struct Case {
    int col, row;
    bool usable;
  };
  // Steps are |dx| + |dy| from the boss at (6, 3). (8, 4) gives 2 + 1 = 3 and is in reach, while
  // (9, 4) gives 3 + 1 = 4 and is not. Taking the larger of the two differences would wrongly
  // admit (9, 4), so that case pins the metric.
  const Case cases[] = {{7, 3, true}, {8, 4, true}, {9, 3, true}, {9, 4, false}, {6, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    ASSERT_TRUE(map_.SetGameObjCell(c.col, c.row, player_));
    EXPECT_EQ(wing->CanUse(&b), c.usable);
  }
  // An ally of the boss in reach is no reason to swing.
  ASSERT_TRUE(map_.SetGameObjCell(12, 7, player_));
  caster(7, 3);
  EXPECT_FALSE(wing->CanUse(&b));
}

TEST_F(BossBramvelleTest, TheMeltRayHealsTheFamilyAndStripsTheFoesGoodConditions) {
  CActor& b = boss(6, 3);
  CActor& d = caster(7, 4);
  ASSERT_TRUE(map_.SetGameObjCell(6, 5, player_));
  // Both start low so that the heal has room. With at least 50 + 20 = 70 gained, the boss must
  // reach 170 and the caster 80; the caster's maximum is raised to 1000 so that a cap cannot hide
  // the gain.
  b.hp_ = 100;
  d.hp_ = 10;
  d.maxHp_ = 1000;
  // HP and maximum are set together, so the player starts full and any damage shows as a value
  // below 5000.
  player_->hp_ = player_->maxHp_ = 5000;
  player_->conditions_.Add(static_cast<int>(eConditionType::Strong), 10, false);
  use(b, BossBramvelle::kMeltRayIndex, player_);
  // Each family member gains at least the flat part: 50 and 20 for the one caster.
  EXPECT_GE(b.hp_, 100 + MeltRay::kBase + MeltRay::kPerDarkmatter);
  EXPECT_GE(d.hp_, 10 + MeltRay::kBase + MeltRay::kPerDarkmatter);
  EXPECT_LT(player_->hp_, 5000);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Strong));
}

TEST_F(BossBramvelleTest, TheFeathersLandOnUpToEightCellsThreeNearTheTarget) {
  CActor& b = boss(6, 3);
  ASSERT_TRUE(map_.SetGameObjCell(8, 5, player_));
  FreshFloorPopulation(true);
  auto* feathers = methodAt<CaloricFeather>(b, BossBramvelle::kCaloricFeatherIndex);
  ASSERT_NE(feathers, nullptr);
  use(b, BossBramvelle::kCaloricFeatherIndex, player_);
  // The method keeps the cells it chose, so they can still be read after the skill has run and
  // compared with the landforms on the floor.
  const auto& cells = feathers->Cells();
  EXPECT_LE(cells.size(), 8u);
  // Near means at most kNearRadius steps from the target at (8, 5). A cell chosen twice counts
  // twice here, as it does in cells.size().
  int near = 0;
  for (const CCell* cell : cells) {
    EXPECT_NE(cell->GetPoint(), b.GetPoints());
    const auto p = cell->GetPoint();
    near += std::abs(p.x - 8) + std::abs(p.y - 5) <= CaloricFeather::kNearRadius ? 1 : 0;
  }
  EXPECT_GE(near, 3);
  // One feather landform for each chosen cell (a repeated cell's lands beside it).
  size_t landed = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
    landed += static_cast<CLandform*>(obj)->IsType(eLandformType::CaloricFeather) ? 1 : 0;
  }
  EXPECT_EQ(landed, cells.size());
}

TEST_F(BossBramvelleTest, BlackFireLeavesOneOfSixConditionsOnFiveUsesInAHundred) {
  GameRandom::Instance().setSeed(5);
  std::map<int, int> drawn;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++drawn[BlackFireBall::DrawCondition()];
  // -1 is the draw that leaves no condition. The bracket access also creates that key if it was
  // never drawn, so it is sure to be one of the seven entries counted at the end.
  const int none = drawn[-1];
  // Of 20000 draws about 1000 should leave a condition. The limits are 800 and 1200, more than six
  // standard deviations (about 31 each) from that mean.
  EXPECT_GT(kDraws - none, kDraws * 4 / 100);
  EXPECT_LT(kDraws - none, kDraws * 6 / 100);
  for (eConditionType c : kBlackFireConditions) EXPECT_GT(drawn[static_cast<int>(c)], 0);
  // Seven keys are the six conditions and -1. An unexpected condition would add an eighth.
  EXPECT_EQ(drawn.size(), 7u) << "nothing else is drawn";
}

TEST_F(BossBramvelleTest, ChargeInfernoHealsGiftsOrCuresTheBossInTheRoom) {
  // 5 to 8 % of 1,000, both ends reached.
  std::set<int> heals;
  GameRandom::Instance().setSeed(3);
  // The set is sorted, so its first and last elements are the smallest and largest heal drawn.
  // Both ends must come up within the 400 draws: 5 % of 1000 is 50 and 8 % is 80.
  for (int i = 0; i < 400; ++i) heals.insert(ChargeInferno::DrawHeal(1000));
  EXPECT_EQ(*heals.begin(), 50);
  EXPECT_EQ(*heals.rbegin(), 80);

  CActor& b = boss(6, 3);
  CActor& d = caster(4, 3);
  int healed = 0, gifted = 0, cured = 0;
  const int poison = static_cast<int>(eConditionType::Poisoning);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // HP and conditions are reset for each charge. A gift or a cure left from the previous seed
    // would otherwise be counted again.
    b.hp_ = 500;
    b.conditions_.RemoveAll();
    b.conditions_.Add(poison, 10, false);
    use(d, 1, &b);
    healed += b.hp_ > 500 ? 1 : 0;
    cured += !b.conditions_.IsActive(poison) ? 1 : 0;
    // Adds one for each gift condition the boss holds, so a charge that gave two gifts would count
    // twice and break the total below.
    for (eConditionType c : kChargeInfernoGifts) gifted += b.HasCondition(c) ? 1 : 0;
  }
  EXPECT_GT(healed, 0);
  EXPECT_GT(gifted, 0);
  EXPECT_GT(cured, 0);
  // A charge without effect would lower the sum and one with two outcomes would raise it. The
  // three checks above make sure that each kind occurred at all.
  EXPECT_EQ(healed + gifted + cured, 60) << "one outcome per charge";
}

// Every skill of both ends alike seen and unseen from one seed: the same
// HP, conditions, cells, callers and lines.
TEST_F(BossBramvelleTest, EverySkillEndsAlikeSeenAndUnseen) {
  struct Case {
    const char* name;
    bool byCaster;
    int index;
  };
  const Case cases[] = {
      {"fireball", false, BossBramvelle::kKafrizzIndex},   {"feathers", false, BossBramvelle::kCaloricFeatherIndex},
      {"melt ray", false, BossBramvelle::kMeltRayIndex},   {"summons", false, BossBramvelle::kCreateDarkmatterIndex},
      {"wing swing", false, BossBramvelle::kWingSwingIndex}, {"black fire", true, 0},
      {"charge", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole scene is built inside the closure, so each run starts from its own floor and the
    // two share no actors. The returned actors are the ones whose end states are compared.
    const auto both = SkillRun(41, [&] {
      EXPECT_NO_FATAL_FAILURE(loadSkillSets());
      FreshFloorPopulation(true);
      CActor& b = boss(6, 3);
      CActor& d = caster(6, 4);
      EXPECT_TRUE(map_.SetGameObjCell(4, 3, player_));
      player_->hp_ = player_->maxHp_ = 5000;
      player_->conditions_.Add(static_cast<int>(eConditionType::Strong), 10, false);
      b.hp_ = 400;
      // The scene gives each kind of effect something to act on: Strong on the player for the melt
      // ray to strip, poison on the boss for the charge to cure, and lost HP on the boss for heals
      // to fill.
      b.conditions_.Add(static_cast<int>(eConditionType::Poisoning), 10, false);
      d.facing_ = static_cast<int>(eDirectionType::West);
      // The caster's index 0 is black fire, aimed at the player, and index 1 is the charge, aimed
      // at the boss. The cast gives both branches one pointer type.
      if (c.byCaster) use(d, c.index, c.index == 0 ? static_cast<IGameObj*>(player_) : &b);
      else use(b, c.index, player_);
      return std::vector<CActor*>{&b, &d, player_};
    });
    ExpectSeenAndUnseenAlike(both, c.name);
  }
}

// Where black fire is seen on its way: from the cell before the first seen
// cell it leaves to the cell after the last, never onto the target.
TEST_F(BossBramvelleTest, BlackFireFliesTheSeenStretchOfItsWay) {
  struct Case {
    const char* name;
    int col, row, facing;
    int targetCol;  // on the caster's row; -1: no target
    bool found;
    int fromCol, toCol;
  };
  constexpr int kEast = static_cast<int>(eDirectionType::East);
  constexpr int kWest = static_cast<int>(eDirectionType::West);
  // In the first case the caster at column 3 aims at column 6, and the flight ends at 5, one short
  // of the target. In the second, 1 + 4 = 5 is the limit of four steps. In the third the shot
  // heads west from 10, is first seen at 8, so it starts at 9 and ends at 10 - 4 = 6.
  const Case cases[] = {
      {"seen from its own cell, stopping before the target", 3, 4, kEast, 6, true, 3, 5},
      {"four steps at most", 1, 4, kEast, -1, true, 1, 5},
      {"entering sight: the cell before the first seen one", 10, 4, kWest, 1, true, 9, 6},
      {"the target next to it: no way at all", 3, 4, kEast, 4, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& d = caster(c.col, c.row);
    d.facing_ = c.facing;
    CActor* target = nullptr;
    if (c.targetCol >= 0) {
      target = player_;
      ASSERT_TRUE(map_.SetGameObjCell(c.targetCol, c.row, player_));
    }
    auto* fire = methodAt<BlackFireBall>(d, 0);
    ASSERT_NE(fire, nullptr);
    // Prepare works out the flight without playing anything, so the path can be read directly from
    // the method.
    fire->Prepare(&d, target, nullptr);
    const BlackFireFlight flight = fire->Flight();
    EXPECT_EQ(flight.found, c.found);
    // Without a flight the end points carry no meaning, so the hit time is the one thing checked
    // before moving on.
    if (!c.found) {
      EXPECT_EQ(BlackFireBall::HitTime(flight), 0.0f) << "the hit comes at once";
      continue;
    }
    EXPECT_EQ(flight.from, (Orrin::Primitive::QzPoint{c.fromCol, c.row}));
    EXPECT_EQ(flight.to, (Orrin::Primitive::QzPoint{c.toCol, c.row}));
    // A cell is 100 pixels wide. The flight from column 9 to column 6 covers 300 pixels, and that
    // travel time is added to the launch time.
    EXPECT_FLOAT_EQ(BlackFireBall::HitTime(flight),
                    BlackFireBall::kLaunch + BlackFireBall::kFlightPerPixel * 100.0f * std::abs(c.toCol - c.fromCol));
  }
}

TEST_F(BossBramvelleTest, AFeatherPointsAlongItsFlight) {
  constexpr float kPi = std::numbers::pi_v<float>;
  struct Case {
    float dx, dy, turn;
  };
  // Screen y grows downward. Flying right is 1.5 pi, down and right 1.75 pi, straight down 2 pi.
  // Straight down yields the full turn rather than 0, and so does a flight of no length, which
  // needs a defined result because it has no direction.
  const Case cases[] = {{100, 0, 1.5f * kPi},        {-100, 0, 0.5f * kPi},  {100, 100, 1.75f * kPi},
                        {-100, 100, 0.25f * kPi},     {0, 100, 2.0f * kPi},   {0, -100, kPi},
                        {0, 0, 2.0f * kPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_NEAR(CaloricFeather::FeatherRotation(c.dx, c.dy), c.turn, 1e-5f);
  }
}

// The seen fireball rises over the boss, flies to the target and lands at
// 0.833 s plus 0.5 ms per pixel of the way between the two.
TEST_F(BossBramvelleTest, TheFireballFliesFromOverTheBossToTheTarget) {
  ASSERT_NO_FATAL_FAILURE(loadSkillSets());
  CActor& b = boss(6, 3);
  ASSERT_TRUE(map_.SetGameObjCell(2, 3, player_));
  b.facing_ = static_cast<int>(eDirectionType::West);
  const FloatPoint from = ScreenOffsetOf(b);
  const FloatPoint to = ScreenOffsetOf(*player_);
  // The first argument tells whether the flight is seen. With the two 400 pixels apart, the seen
  // ball lands at 0.833 + 400 * 0.0005 = 1.033 s, while the unseen one takes the throw time alone.
  const float arrival = Kafrizz::ArrivalTime(true, from, to);
  EXPECT_FLOAT_EQ(arrival, Kafrizz::kThrow + Kafrizz::kFlightPerPixel * std::hypot(from.x - to.x, from.y - to.y));
  EXPECT_FLOAT_EQ(Kafrizz::ArrivalTime(false, from, to), Kafrizz::kThrow);

  CActionManager* actions = CActionManager::GetInstance();
  // The action is queued by hand so that the loop below can sample the ball's position every 0.01
  // s.
  actions->Add(std::make_unique<CAttackAction>(&b, player_, b.GetBehaviour()->GetAttackMethod(0)));
  CAnimContainer& anims = CAnimContainer::getInstance();
  const unsigned ball = static_cast<unsigned>(eAnim::BramvelleFireBoll);
  float t = 0.0f;
  float landed = -1.0f;
  bool rose = false, midway = false;
  constexpr float kStep = 0.01f;
  while (t < 5.0f && anythingQueued()) {
    actions->Update(kStep);
    t += kStep;
    const bool playing = anims.IsPlaying(ball);
    const float x = anims.GetSet(ball)->GetX();
    const float y = anims.GetSet(ball)->GetY();
    // The ball must stand exactly 210 pixels above the boss at some moment before the throw. The
    // 0.05 s margins here and below keep the samples clear of the change from waiting to flying.
    if (playing && t < Kafrizz::kThrow - 0.05f) rose = rose || (x == from.x && y == from.y - 210.0f);
    // Boss and player share a row, so an x strictly between the two is enough to show that the
    // ball is on its way.
    if (playing && t > Kafrizz::kThrow + 0.05f && x > std::min(from.x, to.x) && x < std::max(from.x, to.x)) {
      midway = true;
    }
    // Records the first step at which the ball has stopped after having risen. Without the check
    // on rose, the steps before it first appears would count as the landing.
    if (!playing && rose && landed < 0.0f) landed = t;
  }
  EXPECT_TRUE(rose) << "the ball waits over the boss";
  EXPECT_TRUE(midway) << "the ball flies toward the target";
  EXPECT_NEAR(landed, arrival, 0.05f);
  EXPECT_LT(player_->hp_, player_->maxHp_);
}

// While the beam's camera pans from the boss to the target, the boss's own
// set is carried back by as much, ending at boss minus target.
TEST_F(BossBramvelleTest, TheMeltRayKeepsTheBossSetOverTheBossWhileTheCameraPans) {
  ASSERT_NO_FATAL_FAILURE(loadSkillSets());
  CActor& b = boss(6, 3);
  ASSERT_TRUE(map_.SetGameObjCell(2, 3, player_));
  // The boss stands four columns to the right of the player in the same row, so this comes to
  // (400, 0) at 100 pixels a cell.
  const FloatPoint behind{b.pixelPos_.x - player_->pixelPos_.x, b.pixelPos_.y - player_->pixelPos_.y};
  CActionManager* actions = CActionManager::GetInstance();
  actions->Add(std::make_unique<CAttackAction>(&b, player_, b.GetBehaviour()->GetAttackMethod(2)));
  CAnimContainer& anims = CAnimContainer::getInstance();
  const unsigned attack = static_cast<unsigned>(eAnim::BossBramvelleAttack);
  // Without a cut-in the pan runs from 0.8 + 0.18 + 1.97 s for 0.8 s.
  const float panEnd = 0.8f + 0.18181819f + 1.9666667f + 0.8f;
  float t = 0.0f;
  constexpr float kStep = 0.01f;
  bool sawStart = false, sawEnd = false;
  while (t < 20.0f && anythingQueued()) {
    actions->Update(kStep);
    t += kStep;
    // The set's position is judged solely while it plays, so values left from before or after the
    // attack do not count.
    if (!anims.IsPlaying(attack)) continue;
    const float x = anims.GetSet(attack)->GetX();
    const float y = anims.GetSet(attack)->GetY();
    // panEnd is about 3.75 s and the pan starts at about 2.95 s. Samples before 2.90 s are
    // therefore taken while the camera is still on the boss, where the set has no offset.
    if (t < panEnd - 0.85f) sawStart = sawStart || (x == 0.0f && y == 0.0f);
    if (t > panEnd + 0.02f && t < panEnd + 0.12f) {
      // Records that the window was really sampled; otherwise the two position checks could be
      // skipped unnoticed. With the end point at x = 400 and a give of 81, a set that was not
      // carried back and stayed at 0 would still fail.
      sawEnd = true;
      // The shake has begun; it stays within its amplitude of the end point.
      EXPECT_NEAR(x, behind.x, 81.0f);
      EXPECT_NEAR(y, behind.y, 81.0f);
    }
  }
  EXPECT_TRUE(sawStart);
  EXPECT_TRUE(sawEnd);
  EXPECT_LT(player_->hp_, player_->maxHp_);
}

}  // namespace
}  // namespace orrin::test
