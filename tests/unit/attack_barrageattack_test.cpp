// The barrage attacks: every outcome settled when the shot is fired, hit
// times taken to the view's edge, the burst's splash, the transmitted hit's
// decay and who carries it, a partner refusing a line that meets the player
// first, a boss's weight and power, and a seeded shot ending the same shown
// and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/action/attackaction.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actorflags.h"
#include "game/attack/barrageattack.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

// Places actors on a small test floor, fires barrage attacks and compares the records, hit points,
// log lines and deaths they leave. Settling a method fills its hit records without touching the
// targets, and Execute then applies those records. Tests that need the whole course go through an
// attack action, which is stepped frame by frame until it finishes. The camera set on the map
// before the shot is settled decides what counts as seen, and with it the hit times. Expected
// damage comes from the battle formula at a given power, so the tests check the power used and not
// fixed damage figures.
constexpr int kLormiEast = 2;

class BarrageAttackTest : public WeaponFloorTest {
 protected:
  // The map holds the camera by address, so it is detached before the base class takes the floor
  // down.
  void TearDown() override {
    map.SetCamera(nullptr);
    WeaponFloorTest::TearDown();
  }
  // The method's shot settled, nothing presented or applied yet.
  static void Settle(CActor& user, CBarrageAttack& method) {
    // The null sequence leaves nothing to queue steps into; a test that wants the queued steps
    // sets sequence_ itself afterwards.
    method.Prepare(&user, nullptr, nullptr);
    EXPECT_TRUE(method.CanExecute());
  }
  // The shot through an attack action, played out; true when it was shown.
  bool Fire(CActor& user, CAttackMethod& method) {
    // The action gets the address of the method and not the method itself, so the caller's method
    // has to live until the loop below is done.
    const bool shown =
        CActionManager::GetInstance()->AddAction(std::make_unique<CAttackAction>(&user, nullptr, &method));
    bool finished = false;
    // The bound turns an action that never ends into a failed expectation instead of a hung test.
    // Sounds, objects and actions advance by the same frame time.
    for (int frame = 0; frame < 20000 && !finished; ++frame) {
      CSoundManager::getInstance()->update(kFrame);
      objects->Update(kFrame);
      finished = CActionManager::GetInstance()->Update(kFrame);
    }
    EXPECT_TRUE(finished);
    return shown;
  }
  // A camera pointed far off the floor: the player sees none of it.
  void LookAway() {
    // A cell is 100 units wide here, so the view's centre lies about 1000 cells away. Call this
    // after StartFreshCase and before the shot is settled, because the settled times already
    // depend on the view.
    camera_.centre_ = {100000.0f, 100000.0f};
    map.SetCamera(&camera_);
  }
  CDungeonCamera camera_;
  // The skill damage the method would deal the target at the power (the
  // draws answer one value, so it is the same each time).
  static int32_t DamageAt(CActor& user, CActor& target, CBarrageAttack& method, float power) {
    // The power is swapped just for this calculation and put back afterwards, so a test can ask
    // about several powers without changing the method it is checking.
    const float kept = method.power_;
    method.power_ = power;
    const BattleAttack attack = method.GetBattleAttack();
    BattleContext context;
    context.Init(&user, &target, &attack);
    const int32_t damage = context.CalcDamage(eDamageFormula::Skill);
    method.power_ = kept;
    return damage;
  }
  // Gives the hit time of the first record for the target, or -1 when there is none. Real hit
  // times are not negative, so callers can test for a missing record with a comparison to 0.
  static float RecordOf(const std::vector<DamageResult>& records, const IGameObj* target) {
    for (const DamageResult& r : records) {
      if (r.target == target) return r.delay;
    }
    return -1.0f;
  }
  // Facing east, the user fires along its own row, so tests put the first target in the same row
  // at a higher column.
  CActor& Shooter(int x, int y) {
    CActor& user = Place(eActorCategory::Player, x, y);
    user.facing_ = kLormiEast;
    user.attack_ = 30;
    user.level_ = 10;
    return user;
  }
};

TEST_F(BarrageAttackTest, TheShotIsSettledWhenFiredAndAppliedOnlyByExecute) {
  CActor& user = Shooter(1, 2);
  CActor& enemy = Place(eActorCategory::Enemy, 4, 2);
  CActor& behind = Place(eActorCategory::Enemy, 5, 2);
  CBarrageAttack method(&user);
  Settle(user, method);
  ASSERT_EQ(method.GetHitResults().size(), 1u) << "the shot stops at the first actor";
  EXPECT_EQ(method.GetHitCount(), 1u);
  // A copy is kept, so the record as settled can be compared with what Execute does later.
  const DamageResult record = method.GetHitResults()[0];
  EXPECT_EQ(record.target, &enemy);
  EXPECT_GT(record.damage, 0);
  EXPECT_EQ(enemy.hp_, 100) << "nothing applied yet";
  // Origin half a cell east of the user; the enemy three cells away.
  const float origin = 100.0f * 1 + user.pixelOffset_.x + 50.0f;
  // With zero pixel offsets the origin is 150 and the enemy stands at 400, so the shot flies 250
  // units; the start time is added to that flight time.
  const float expected =
      std::hypot(100.0f * 4 + enemy.pixelOffset_.x - origin, enemy.pixelOffset_.y) * CBarrageAttack::kSecondsPerUnit +
      CBarrageAttack::kShotStart;
  EXPECT_NEAR(record.delay, expected, 1e-4f);
  // Settled without a sequence, the method is run unseen, and the damage is on the enemy as soon
  // as Execute returns.
  method.shown_ = false;
  method.Execute();
  EXPECT_EQ(enemy.hp_, 100 - record.damage) << "the settled damage, no new roll";
  EXPECT_EQ(behind.hp_, 100);
  EXPECT_EQ(MessageLog::getInstance().GetLines().size(), 2u) << "the opening and one damage line";

  // A lethal record registers the death when the shot is settled, at its hit time.
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  CActor& shooter = Shooter(1, 2);
  CActor& frail = Place(eActorCategory::Enemy, 4, 2);
  // One hit point makes the hit lethal. The health is lowered before settling because the death is
  // registered there, and Execute is not called for this shot at all.
  frail.hp_ = 1;
  CBarrageAttack lethal(&shooter);
  Settle(shooter, lethal);
  const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, &frail);
  EXPECT_EQ(deaths[0].killer, &shooter);
  EXPECT_FLOAT_EQ(deaths[0].time, lethal.GetHitResults()[0].delay);
  EXPECT_EQ(deaths[0].skillId, 1);
}

// The view is 400 units wide around x = 200, while the enemy in column 9 stands at 900. It is
// still hit, but its time is that of 400 - 150 = 250 units of flight, not of the 750 units to its
// cell.
TEST_F(BarrageAttackTest, AFarTargetIsHitWhereTheShotLeavesTheView) {
  CDungeonCamera camera;
  camera.viewWidth_ = 400;
  camera.viewHeight_ = 400;
  camera.centre_ = {200.0f, 200.0f};  // the view ends at x = 400
  map.SetCamera(&camera);
  CActor& user = Shooter(1, 2);
  CActor& far = Place(eActorCategory::Enemy, 9, 2);
  CBarrageAttack method(&user);
  Settle(user, method);
  ASSERT_EQ(method.GetHitResults().size(), 1u);
  const float origin = 100.0f + user.pixelOffset_.x + 50.0f;
  const float atEdge =
      std::hypot(400.0f - origin, far.pixelOffset_.y) * CBarrageAttack::kSecondsPerUnit + CBarrageAttack::kShotStart;
  EXPECT_NEAR(RecordOf(method.GetHitResults(), &far), atEdge, 1e-4f);
}

// The shot stops at the enemy in (3, 2), and the other actors stand in cells around it. The one at
// (4, 2) is directly behind the target, so it can be reached by the splash but not by the shot.
TEST_F(BarrageAttackTest, TheBurstSplashesEachNeighbourOnceWithoutAHitRoll) {
  CActor& user = Shooter(0, 2);
  CActor& target = Place(eActorCategory::Enemy, 3, 2);
  CActor& beside = Place(eActorCategory::Enemy, 4, 2);
  CActor& below = Place(eActorCategory::Enemy, 3, 3);
  CActor& ally = Place(eActorCategory::Friend, 2, 3);
  CActor& guarded = Place(eActorCategory::Enemy, 4, 1);
  // Stable states are kept as one bit each, numbered by the enum, so the guard is set by shifting
  // 1 to its place.
  guarded.stableFlags_ |= 1u << static_cast<int>(eStableState::BarrageGuard);
  CActor& sealedGuard = Place(eActorCategory::Enemy, 2, 1);
  sealedGuard.stableFlags_ |= 1u << static_cast<int>(eStableState::BarrageGuard);
  // Sealed takes the guard's effect away: this actor has the same bit as the one at (4, 1), yet it
  // is expected among the splashed.
  sealedGuard.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, false);
  CBurstBarrageAttack method(&user);
  Settle(user, method);
  ASSERT_EQ(method.GetHitCount(), 1u);
  const float hitTime = method.GetHitResults()[0].delay;
  std::vector<const IGameObj*> splashed;
  for (const DamageResult& r : method.GetSplashResults()) {
    splashed.push_back(r.target);
    EXPECT_EQ(r.hit, 1) << "no hit roll";
    EXPECT_FLOAT_EQ(r.delay, hitTime + CBurstBarrageAttack::kSplashDelay);
  }
  // Direction order 0..7 around the target: north-west last.
  EXPECT_EQ(splashed, (std::vector<const IGameObj*>{&beside, &below, &sealedGuard}));
  // Settling the burst leaves power_ at the splash power, not at the power of the direct hit. Code
  // that reads power_ after this point gets the splash value.
  EXPECT_FLOAT_EQ(method.power_, CBurstBarrageAttack::kSplashPower);
  EXPECT_EQ(method.GetSplashResults()[0].damage, DamageAt(user, beside, method, CBurstBarrageAttack::kSplashPower));
  (void)target;
  (void)ally;
}

// The shot hits the enemy at (3, 2), and the chain then runs diagonally through (4, 3), (5, 4) and
// (6, 5). The first two links lose 0.1 each, giving 0.9 and 0.8; the third stays at 0.8 and does
// not fall to 0.7.
TEST_F(BarrageAttackTest, TheTransmittedHitDecaysAndOnlyFoesCarryIt) {
  struct Case {
    const char* name;
    uint32_t cannon;
    // Category of the first link alone; the two behind it are enemies in every case. When the
    // first does not carry the chain, they are out of reach too, which is why all three powers are
    // 0.
    eActorCategory middle;
    std::vector<float> powers;  // of the links at columns 4, 5 and 6; 0: not hit
  };
  const Case cases[] = {
      {"decay 0.1: 0.9, then 0.8", 0, eActorCategory::Enemy, {0.9f, 0.8f, 0.8f}},
      {"CannonShot 10: every link at full power", 10, eActorCategory::Enemy, {1.0f, 1.0f, 1.0f}},
      {"a non-player does not carry the chain", 0, eActorCategory::NonPlayer, {0.0f, 0.0f, 0.0f}},
      {"an ally of the user does not carry it", 0, eActorCategory::Friend, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fatal assertion inside a helper returns from that helper alone. The wrapper ends the test
    // as well, so no case runs on a floor that was not set up.
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& user = Shooter(1, 2);
    // CannonShot lowers the decay: level 10 brings it to 0 here, and level 4 leaves 0.06 in the
    // orb's own test, which fits 0.1 less 0.01 per level. A value of 0 means no weapon is worn.
    if (c.cannon != 0) PutWeaponOrb(Wear(user, eEquipSlot::Weapon), eOrbType::CannonShot, c.cannon);
    Place(eActorCategory::Enemy, 3, 2);
    std::vector<CActor*> links = {&Place(c.middle, 4, 3), &Place(eActorCategory::Enemy, 5, 4),
                                  &Place(eActorCategory::Enemy, 6, 5)};
    CTransmitBarrageAttack method(&user);
    Settle(user, method);
    for (size_t i = 0; i < links.size(); ++i) {
      SCOPED_TRACE(i);
      const auto found = std::find_if(method.GetHitResults().begin(), method.GetHitResults().end(),
                                      [&](const DamageResult& r) { return r.target == links[i]; });
      if (c.powers[i] == 0.0f) {
        EXPECT_EQ(found, method.GetHitResults().end());
        continue;
      }
      ASSERT_NE(found, method.GetHitResults().end());
      // Both sides use the same formula, user and target, so a difference points to the power the
      // link was given.
      EXPECT_EQ(found->damage, DamageAt(user, *links[i], method, c.powers[i]));
    }
  }
}

TEST_F(BarrageAttackTest, ALinkIsLaterOnlyWhenItsCellIsSeen) {
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // The camera is turned away before settling, since the link's delay is fixed at that time.
    if (!seen) LookAway();
    CActor& user = Shooter(1, 2);
    CActor& first = Place(eActorCategory::Enemy, 3, 2);
    CActor& link = Place(eActorCategory::Enemy, 4, 3);
    CTransmitBarrageAttack method(&user);
    Settle(user, method);
    const float hit = RecordOf(method.GetHitResults(), &first);
    const float passed = RecordOf(method.GetHitResults(), &link);
    // Both records must exist before they are compared. Two missing ones would give -1 - (-1) = 0
    // and pass the unseen case by accident.
    ASSERT_GE(hit, 0.0f);
    ASSERT_GE(passed, 0.0f);
    EXPECT_NEAR(passed - hit, seen ? CTransmitBarrageAttack::kLinkDelay : 0.0f, 1e-5f);
  }
}

TEST_F(BarrageAttackTest, TheSpreadFiresAheadThenTheSidesThenTheRearDiagonals) {
  struct Case {
    int facing;
    std::array<int, 5> directions;
  };
  // The directions are the facing plus 0, 2, -2, 3 and -3, wrapped into 0 to 7. For facing 7 that
  // is 7, 9, 5, 10 and 4, which wraps to 7, 1, 5, 2 and 4.
  for (const Case& c : {Case{0, {0, 2, 6, 3, 5}}, Case{2, {2, 4, 0, 5, 7}}, Case{7, {7, 1, 5, 2, 4}}}) {
    SCOPED_TRACE(c.facing);
    EXPECT_EQ(CSpreadBarrageAttack::Directions(c.facing), c.directions);
  }
}

TEST_F(BarrageAttackTest, OneHitsLineGoesOnScreen) {
  CActor& user = Shooter(1, 2);
  CActor& enemy = Place(eActorCategory::Enemy, 4, 2);
  // Plenty of health keeps the enemy alive, so its loss equals the damage in the log line.
  enemy.hp_ = enemy.maxHp_ = 10000;
  CBarrageAttack method(&user);
  EXPECT_TRUE(Fire(user, method));
  ASSERT_EQ(method.GetHitCount(), 1u);
  const auto& lines = MessageLog::getInstance().GetLines();
  ASSERT_EQ(lines.size(), 2u) << "the opening and the damage line, no average";
  EXPECT_FALSE(lines[1].backlogOnly);
  EXPECT_NE(lines[1].text.find(std::to_string(10000 - enemy.hp_)), std::string::npos) << lines[1].text;
}

TEST_F(BarrageAttackTest, ACannonShotOrbLengthensEachShotAndPassesWalls) {
  CActor& user = Shooter(1, 2);
  PutWeaponOrb(Wear(user, eEquipSlot::Weapon), eOrbType::CannonShot, 4);
  CBarrageAttack plain(&user);
  CSpreadBarrageAttack spread(&user);
  CTransmitBarrageAttack transmit(&user);
  struct Case {
    const char* name;
    // Held as a pointer to the base class, so one loop settles all three kinds on the same floor.
    // Nothing is executed, so one shot does not disturb the next.
    CBarrageAttack* method;
    int range;
  };
  for (const Case& c : {Case{"plain", &plain, 14}, Case{"spread", &spread, 7}, Case{"transmit", &transmit, 4}}) {
    SCOPED_TRACE(c.name);
    Settle(user, *c.method);
    EXPECT_EQ(c.method->range_, c.range);
    // Masking first checks this one bit and lets the method carry other flags.
    EXPECT_EQ(c.method->flags_ & MethodFlags::IgnoreWalls, MethodFlags::IgnoreWalls);
  }
  // Read after settling, with the level 4 orb worn: 0.1 - 0.04 = 0.06.
  EXPECT_NEAR(transmit.GetDecay(), 0.06f, 1e-6f);
}

// Facing east from (2, 2), the spread fires along directions 2, 4, 0, 5 and 7. Direction 2 meets
// the enemy at (4, 2) and direction 0 the one at (2, 0), so two lines hit.
TEST_F(BarrageAttackTest, SeveralHitsGoToTheBacklogWithOneAverageLine) {
  CActor& user = Shooter(2, 2);
  CActor& ahead = Place(eActorCategory::Enemy, 4, 2);
  CActor& side = Place(eActorCategory::Enemy, 2, 0);  // the spread's left side line (north)
  for (CActor* a : {&ahead, &side}) a->hp_ = a->maxHp_ = 10000;
  CSpreadBarrageAttack method(&user);
  EXPECT_TRUE(Fire(user, method));
  ASSERT_EQ(method.GetHitCount(), 2u);
  EXPECT_LT(ahead.hp_, 10000);
  EXPECT_LT(side.hp_, 10000);
  std::vector<std::string> backlog;
  std::vector<std::string> screen;
  // The conditional picks one of the two lists by reference, so the line lands in the list itself
  // and the order within each list is kept.
  for (const auto& line : MessageLog::getInstance().GetLines()) (line.backlogOnly ? backlog : screen).push_back(line.text);
  EXPECT_EQ(backlog.size(), 2u) << "each damage line to the backlog only";
  ASSERT_EQ(screen.size(), 2u) << "the opening and the average";
  const int64_t total = int64_t{10000 - ahead.hp_} + (10000 - side.hp_);
  // The average is a whole number with the remainder dropped: a total of 25 over two hits would
  // read 12.
  EXPECT_EQ(screen[1], std::to_string(total / 2) + " each on average");
}

// The enemy ahead is three cells away and the one to the north is one cell away, so the two hits
// come at different times. With neither in view, the line is expected at the shot's start and not
// at time 0.
TEST_F(BarrageAttackTest, TheAverageLineComesAtTheLatestSeenHitAndNeverBeforeTheShot) {
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen targets" : "unseen targets");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    if (!seen) LookAway();
    CActor& user = Shooter(2, 2);
    CActor& ahead = Place(eActorCategory::Enemy, 5, 2);
    CActor& side = Place(eActorCategory::Enemy, 2, 1);
    for (CActor* a : {&ahead, &side}) a->hp_ = a->maxHp_ = 10000;
    CSpreadBarrageAttack method(&user);
    Settle(user, method);
    ASSERT_EQ(method.GetHitCount(), 2u);
    CCommandController sequence;
    // Shown is forced on even for unseen targets, so that the steps are queued and the delay of
    // the average line can be read from them. The sequence is not started.
    method.shown_ = true;
    method.sequence_ = &sequence;
    method.Execute();
    // Stays at -1 if no step holds the average line, which then fails the comparison below.
    float average = -1.0f;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      const auto* line = dynamic_cast<const CCmdLogMessage*>(sequence.GetStep(i));
      if (line != nullptr && line->GetText().find("on average") != std::string::npos) average = line->GetDelay();
    }
    const float latest = std::max(RecordOf(method.GetHitResults(), &ahead), RecordOf(method.GetHitResults(), &side));
    EXPECT_NEAR(average, seen ? latest : CBarrageAttack::kShotStart, 1e-5f);
    // The sequence is declared after the method and so destroyed before it; the pointer is cleared
    // while both still exist.
    method.sequence_ = nullptr;
    sequence.Clear();
  }
}

TEST_F(BarrageAttackTest, APartnerRefusesALineThatMeetsThePlayerFirst) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& partner = Place(eActorCategory::Friend, 1, 2);
  CActor& enemy = Place(eActorCategory::Enemy, 4, 2);
  CBarrageAttack byPartner(&partner);
  // The line east from (1, 2) meets the player in column 2 before the enemy in column 4. CanTarget
  // is asked directly, without preparing the method.
  EXPECT_FALSE(byPartner.CanTarget(&partner, &enemy));
  CActor& clear = Place(eActorCategory::Enemy, 1, 4);
  EXPECT_TRUE(byPartner.CanTarget(&partner, &clear)) << "a foe first";
  CBarrageAttack byPlayer(&player);
  EXPECT_TRUE(byPlayer.CanTarget(&player, &partner)) << "anyone but a partner always may";
}

// The weight depends on being a boss, whatever the rank, while the higher power needs a boss of
// rank 2. An enemy of rank 2 keeps 0.75.
TEST_F(BarrageAttackTest, ABossWeighsTwoAndItsPlainShotHitsHarder) {
  struct Case {
    eActorCategory category;
    int rank;
    int weight;
    float power;
  };
  const Case cases[] = {
      {eActorCategory::Enemy, 2, 10, 0.75f},
      {eActorCategory::Boss, 1, 2, 0.75f},
      {eActorCategory::Boss, 2, 2, 3.0f},
  };
  for (const Case& c : cases) {
    CActor owner;
    // Category and rank are set before the methods are built, because weight and power are read
    // right after construction, with no Prepare in between.
    owner.category_ = c.category;
    owner.rank_ = static_cast<uint8_t>(c.rank);
    CBarrageAttack plain(&owner);
    EXPECT_EQ(plain.weight_, c.weight);
    EXPECT_FLOAT_EQ(plain.power_, c.power);
    CBurstBarrageAttack burst(&owner);
    CSpreadBarrageAttack spread(&owner);
    CTransmitBarrageAttack transmit(&owner);
    for (const CAttackMethod* m : {static_cast<const CAttackMethod*>(&burst), static_cast<const CAttackMethod*>(&spread),
                                   static_cast<const CAttackMethod*>(&transmit)}) {
      EXPECT_EQ(m->weight_, c.category == eActorCategory::Boss ? 2 : 5);
    }
  }
}

TEST_F(BarrageAttackTest, ASeededBurstEndsTheSameShownAndUnseen) {
  struct Outcome {
    std::vector<int> hp;
    std::vector<std::string> lines;
    size_t deaths = 0;
    int draws = 0;
  };
  Outcome outcome[2];
  for (int run = 0; run < 2; ++run) {
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // Both random sources are seeded again in each run; otherwise the second run would go on from
    // where the first left off.
    draws_.Seed(33);
    GameRandom::Instance().setSeed(4);
    const bool unseen = run == 1;
    if (unseen) LookAway();
    Place(eActorCategory::Player, 0, 0);
    CActor& user = Place(eActorCategory::Enemy, 0, 2);
    user.facing_ = kLormiEast;
    // The first friend stops the shot; the other two stand east and south of it, within the
    // splash.
    std::vector<CActor*> hurt = {&Place(eActorCategory::Friend, 2, 2), &Place(eActorCategory::Friend, 3, 2),
                                 &Place(eActorCategory::Friend, 2, 3)};
    // Low health makes a death possible, so the recorded deaths have something to differ in.
    hurt[2]->hp_ = 5;
    CBurstBarrageAttack method(&user);
    // Confirms that the two runs really took different forms; without it, two shown runs would
    // agree and prove nothing.
    EXPECT_EQ(Fire(user, method), !unseen);
    for (CActor* a : hurt) outcome[run].hp.push_back(a->hp_);
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      // The mark makes a line that moves between screen and backlog count as a difference, even
      // when its text is the same.
      outcome[run].lines.push_back(line.text + (line.backlogOnly ? " (backlog)" : ""));
    }
    // Both forms write the lines in one order: the shot's hits, the splash, the average.
    outcome[run].deaths = turns->GetRunner().GetDeaths().size();
    // The number of draws must match too, or later random results would drift apart after a shown
    // and an unseen shot.
    outcome[run].draws = draws_.count;
  }
  EXPECT_EQ(outcome[0].hp, outcome[1].hp);
  EXPECT_EQ(outcome[0].lines, outcome[1].lines);
  EXPECT_EQ(outcome[0].deaths, outcome[1].deaths);
  EXPECT_EQ(outcome[0].draws, outcome[1].draws);
}

}  // namespace
}  // namespace orrin::test
