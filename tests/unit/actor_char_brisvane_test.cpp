// Brisvane: each category's methods and the teleport's reach by rank, the
// partner's condition filter, the stances, the time stop (its switch, free
// turns, drain, the conditions that end it, the slot's cost and name, what
// stands still while it lasts), the partner's flurry, the teleports, the
// knives (counts, walls, lines, hanging knives) and every skill ending alike
// seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/brisvane.h"
#include "game/actor/damagerecords.h"
#include "game/attack/fixedafflictioncards.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/item/trapkinds.h"
#include "game/state/gamedata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// One actor type is cast as player, partner, enemy and boss, since its methods and hooks depend on
// the category. SetUp hands game_ to ActorServices, so power and the floor rule flags, the time
// stop among them, live outside the actor, and tests that repeat a case must reset them. Tests
// that count hits install everyHitLands, and TearDown takes both services out again. The log mixes
// lines shown on screen with backlog lines, which start with '~'; the helpers count them apart.
// Most tests run a skill by its index through use(), while others call the hooks with results made
// by hand.
constexpr int kBrisvane = Brisvane::kActorType;
constexpr int kBrisvaneFoe = 0;  // a plain fighter
// Method 0 is the plain attack, so a barrage slot's method sits one place further on: slot 3 is
// method 4.
constexpr int kBrisvaneTimeStopIndex = 4;  // the player's method for barrage slot 3

class BrisvaneTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    std::map<std::string, std::string> texts = DrugTexts();
    // Each later set overwrites equal keys of the earlier ones, so the texts assigned one by one
    // below have the last word.
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    texts["const_g_pszTimeStoperMessage"] = "{0} stops the clocks";
    texts["const_g_pszAttackActionMessage_1"] = "{0} cuts {1} for {2}";
    texts["const_g_pszThrowKnivesMessage_0"] = "{0} throws knives";
    texts["const_g_pszTeleportaionMessage_0"] = "{0} appears behind {1}";
    // One slot goes by two names: this one while time stands still, the next while it runs.
    texts["const_g_pszBarrageName_404"] = "Stopped World";
    texts["const_g_pszBarrageName_203"] = "Time Stop";
    texts["const_g_pszConditionMessages_59"] = "no power comes back to {0}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    ActorServices::getInstance().gameData = &game_;
  }
  void TearDown() override {
    // The pointer leads to a member of this fixture, so it must not outlive the test. The hit
    // override is cleared here too, so that it goes even when an assertion cuts a test short.
    ActorServices::getInstance().gameData = nullptr;
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }

  CActor& foe(int col, int row, int32_t hp = 500) { return cast(kBrisvaneFoe, eActorCategory::Enemy, 0, col, row, hp); }
  static Brisvane& brisvane(CActor& actor) { return behaviourOf<Brisvane>(actor); }
  bool stopped() const { return (game_.run.floorState.floorRuleFlags & FloorFlagTimeStopped) != 0; }
  static void clearLines() { MessageLog::getInstance().Clear(); }
  // Builds the result of a condition that has landed, for tests that call the filter or OnDamaged
  // without an attack. A duration of -1 stands for none given. A test changes hit or formula
  // afterwards to make the counterexamples.
  static DamageResult conditionResult(CActor& target, eConditionType condition, int16_t duration = -1) {
    DamageResult result;
    result.target = &target;
    result.hit = 1;
    result.request.target = &target;
    result.request.formula = eDamageFormula::ConditionOnly;
    result.condition = static_cast<int>(condition);
    result.duration = duration;
    return result;
  }
  static int backlogLines(const std::vector<std::string>& lines) {
    // Reading l[0] is allowed on an empty string too: it yields the null character, so an empty
    // line does not count as backlog.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '~'; }));
  }
  static bool has(const std::string& line, const char* part) { return line.find(part) != std::string::npos; }
  static int linesWith(const std::vector<std::string>& lines, const char* part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [part](const std::string& l) { return has(l, part); }));
  }
  // The counterpart of backlogLines. It keeps the order, so the first entry is the opening line of
  // a skill if the log was cleared just before.
  static std::vector<std::string> shownLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      if (l.empty() || l[0] != '~') out.push_back(l);
    }
    return out;
  }
};


TEST_F(BrisvaneTest, EachCategoryHoldsItsMethodsAndTheWarpReachesByRank) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    std::vector<std::type_index> methods;
    eReachShape warpReach;
    int warpRange;
  };
  const auto hostile = SkillClasses<CStrikeAttack, Teleportaion>();
  const auto knifer = SkillClasses<CStrikeAttack, Teleportaion, ThrowKnives>();
  // A warp range of 0 marks a category without the warp; its empty reach is never compared. The
  // reach is shape and range together: ranks 2 and 3 give 10 and 15, but rank 4 changes to
  // Anywhere with a range of 1.
  const Case cases[] = {
      {"player", eActorCategory::Player, 0,
       SkillClasses<CGeneralAttack, ThrowingKnife, EternalMeek, TeleportaionPlayer, TimeStoper>(), eReachShape::Line, 5},
      {"partner", eActorCategory::Friend, 2,
       SkillClasses<CGeneralAttack, ThrowingKnifePartner, CSilverBoundMethod, TimeStoperPartner>(), {}, 0},
      {"bystander", eActorCategory::NonPlayer, 0, SkillClasses<CStrikeAttack>(), {}, 0},
      {"enemy rank 0", eActorCategory::Enemy, 0, hostile, eReachShape::Diamond, 5},
      {"enemy rank 1", eActorCategory::Enemy, 1, hostile, eReachShape::Diamond, 5},
      {"enemy rank 2", eActorCategory::Enemy, 2, knifer, eReachShape::Diamond, 10},
      {"enemy rank 3", eActorCategory::Enemy, 3, knifer, eReachShape::Diamond, 15},
      {"enemy rank 4", eActorCategory::Enemy, 4, knifer, eReachShape::Anywhere, 1},
      {"boss", eActorCategory::Boss, 1, hostile, eReachShape::Diamond, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& b = cast(kBrisvane, c.category, c.rank, 5, 4);
    const IActorImpl& behaviour = *b.GetBehaviour();
    EXPECT_EQ(SkillClassesOf(behaviour), c.methods);
    if (c.warpRange == 0) continue;
    // The warp is fourth in the player's list and second in the hostile ones.
    const int warp = c.category == eActorCategory::Player ? 3 : 1;
    EXPECT_EQ(behaviour.GetAttackMethod(warp)->reachShape_, c.warpReach);
    EXPECT_EQ(behaviour.GetAttackMethod(warp)->range_, c.warpRange);
    EXPECT_EQ(behaviour.GetAttackMethod(warp)->GetSkillId(), 100);
  }
  freshFloor();
  CActor& partner = cast(kBrisvane, eActorCategory::Friend, 2, 5, 4);
  EXPECT_FLOAT_EQ(partner.GetBehaviour()->GetAttackMethod(2)->power_, 1.25f) << "the card";
  EXPECT_EQ(partner.GetBehaviour()->GetAttackMethod(1)->sightRange_, 3);
  EXPECT_EQ(partner.GetBehaviour()->GetAttackMethod(3)->reachShape_, eReachShape::SameRoom);
  CActor& enemy = cast(kBrisvane, eActorCategory::Enemy, 3, 6, 4);
  EXPECT_EQ(enemy.GetBehaviour()->GetAttackMethod(1)->sightRange_, 15) << "the warp sees as far as it reaches";
}

TEST_F(BrisvaneTest, ThePartnerRefusesSlowAndFreezeAndHoldsQuickLonger) {
  CActor& partner = cast(kBrisvane, eActorCategory::Friend, 2, 4, 3);
  CActor& player = cast(kBrisvane, eActorCategory::Player, 0, 5, 3);
  Brisvane& filter = brisvane(partner);
  struct Case {
    const char* name;
    eConditionType condition;
    int16_t duration;
    // The mark for refused is -2 because -1 already means a duration not given.
    int low, high;  // the duration's bounds; -2 refused
  };
  // A given duration grows by 1 to 3: 5 becomes 6 to 8, and 0 becomes 1 to 3. Without one, the
  // result is 11 to 13, as if 10 had been given. Conditions the filter does not know keep theirs.
  const Case cases[] = {
      {"quick without a duration", eConditionType::Quick, -1, 11, 13},
      {"quick for 5", eConditionType::Quick, 5, 6, 8},
      {"second quick for 0", eConditionType::Quick2, 0, 1, 3},
      {"slow", eConditionType::Slow, -1, -2, -2},
      {"freeze", eConditionType::Freeze, 4, -2, -2},
      {"poison unchanged", eConditionType::Poisoning, 7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> seen;
    for (int draw = 0; draw < 40; ++draw) {
      // A new result for each draw, because the filter rewrites the duration in place; used again,
      // 5 would climb from draw to draw.
      DamageResult result = conditionResult(partner, c.condition, c.duration);
      filter.FilterIncomingDamage(result, result.request);
      if (c.low == -2) {
        EXPECT_EQ(result.hit, 0);
        continue;
      }
      EXPECT_EQ(result.hit, 1);
      EXPECT_GE(result.duration, c.low);
      EXPECT_LE(result.duration, c.high);
      seen.push_back(result.duration);
    }
    // Both ends of the spread must have come up in the forty draws. Refused cases leave the list
    // empty, and reading the smallest entry of an empty list is undefined, so they are kept out.
    if (c.low != c.high && c.low != -2) {
      EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.low);
      EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.high);
    }
  }
  // Off while action-restricted, for damage, and for anyone but the partner.
  partner.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, false);
  DamageResult confused = conditionResult(partner, eConditionType::Slow);
  filter.FilterIncomingDamage(confused, confused.request);
  EXPECT_EQ(confused.hit, 1) << "confused, she takes Slow";
  // Without this she would still be confused, and the blow below would pass for that reason
  // instead of for its formula.
  partner.conditions_.RemoveAll();
  DamageResult blow = conditionResult(partner, eConditionType::Slow);
  blow.request.formula = eDamageFormula::Normal;
  filter.FilterIncomingDamage(blow, blow.request);
  EXPECT_EQ(blow.hit, 1);
  DamageResult onPlayer = conditionResult(player, eConditionType::Freeze);
  brisvane(player).FilterIncomingDamage(onPlayer, onPlayer.request);
  EXPECT_EQ(onPlayer.hit, 1);
}

TEST_F(BrisvaneTest, TheStanceFollowsWhatSheHoldsAndComesBackUnarmed) {
  CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 4, 3);
  // A copy, since each refresh rewrites the table that the later comparisons need in its first
  // state.
  const std::vector<AnimDef> bare = b.GetAnimTable();
  const auto same = [](const AnimDef& x, const AnimDef& y) {
    return x.fps == y.fps && x.frameCount == y.frameCount && x.frames == y.frames;
  };
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  // Writes the slot only. The table changes at RefreshEquipOverlays, so a test fills both slots
  // first and then refreshes once.
  const auto hold = [&](eEquipSlot slot, IItemImpl* item) { b.equipment_[static_cast<size_t>(slot)] = item; };
  // A second weapon takes the dual stance even beside a two-handed main weapon.
  hold(eEquipSlot::Weapon, keptItem(eItemCategory::Weapon, kTwoHanded));
  hold(eEquipSlot::Shield, keptItem(eItemCategory::Weapon, kPlainWeapon));
  b.RefreshEquipOverlays();
  const AnimDef dualAttack = b.GetAnimTable()[AnimIndex::Attack];
  EXPECT_FALSE(same(dualAttack, bare[AnimIndex::Attack]));
  EXPECT_NE(b.GetEquipOverlay(1), nullptr) << "the second weapon's overlay";
  // A two-handed thrust weapon alone: its own attack set.
  hold(eEquipSlot::Shield, nullptr);
  hold(eEquipSlot::Weapon, keptItem(eItemCategory::Weapon, kTwoHandedThrust));
  b.RefreshEquipOverlays();
  const AnimDef swung = b.GetAnimTable()[AnimIndex::Attack];
  EXPECT_FALSE(same(swung, bare[AnimIndex::Attack]));
  EXPECT_FALSE(same(swung, dualAttack));
  // Unarmed: 0..15 and 33..40 as set up.
  b.equipment_ = {};
  b.RefreshEquipOverlays();
  for (int i = 0; i < AnimIndex::Damage; ++i) EXPECT_TRUE(same(b.GetAnimTable()[i], bare[i])) << i;
  for (int d = 0; d < DirectionCount; ++d) {
    EXPECT_TRUE(same(b.GetAnimTable()[AnimIndex::Idle + d], bare[AnimIndex::Idle + d])) << d;
  }
}

TEST_F(BrisvaneTest, TheTimeStopRunsFourFreeTurnsThenDrainsUntilPowerRunsOut) {
  struct Case {
    const char* name;
    uint32_t power;
    eFloorType floor;
    std::vector<uint32_t> after;  // the power after each turn end
    int endsAfter;                // the turn end that lets time run again; 0 none
  };
  // The first four turn ends are free. After them each takes 2, or 4 on a boss floor: 30, 28, 26
  // against 30, 26, 22. With 3 left, the fifth leaves 1 and the sixth takes that last point,
  // stopping at 0 instead of going below, and lets time run again.
  const Case cases[] = {
      {"ample power", 30, eFloorType::Normal, {30, 30, 30, 30, 28, 26}, 0},
      {"boss floor", 30, eFloorType::Boss, {30, 30, 30, 30, 26, 22}, 0},
      {"three left", 3, eFloorType::Normal, {3, 3, 3, 3, 1, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    // The first two cases end with time still stopped. The skill is a switch, so a stop carried
    // over would be ended by the next use instead of begun.
    game_.run.ResetFloorState();  // a new floor starts with time running
    map_.floorType_ = c.floor;
    CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 3, 3);
    game_.SetPower(c.power);
    use(b, kBrisvaneTimeStopIndex);
    ASSERT_TRUE(stopped());
    // One report to the display when the stop begins; where it runs out, a second one follows,
    // checked below.
    EXPECT_EQ(hudActorChanges(), std::vector<int32_t>{kBrisvane});
    for (size_t turn = 0; turn < c.after.size(); ++turn) {
      b.GetBehaviour()->OnTurnEndHook();
      EXPECT_EQ(game_.BarrageStock(), c.after[turn]) << "turn " << turn + 1;
      EXPECT_EQ(stopped(), c.endsAfter == 0 || static_cast<int>(turn) + 1 < c.endsAfter) << "turn " << turn + 1;
    }
    if (c.endsAfter != 0) {
      EXPECT_EQ(brisvane(b).TimeStopTurns(), 0);
      EXPECT_EQ(hudActorChanges(), (std::vector<int32_t>{kBrisvane, kBrisvane}));
    }
  }
  // Ended by the switch within four turns: nothing drained.
  freshFloor();
  CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 3, 3);
  game_.SetPower(20);
  use(b, kBrisvaneTimeStopIndex);
  for (int turn = 0; turn < 3; ++turn) b.GetBehaviour()->OnTurnEndHook();
  use(b, kBrisvaneTimeStopIndex);
  EXPECT_FALSE(stopped());
  // Three turn ends before the switch and three after make six, more than the four free ones, so a
  // count that went on after the end would show as lost power.
  for (int turn = 0; turn < 3; ++turn) b.GetBehaviour()->OnTurnEndHook();
  EXPECT_EQ(game_.BarrageStock(), 20u);
  // Only the player counts; a partner's turn ends drain nothing.
  CActor& partner = cast(kBrisvane, eActorCategory::Friend, 2, 4, 3);
  use(b, kBrisvaneTimeStopIndex);
  // Eight turn ends are well past the free ones. The partner is of the same actor type, so it is
  // the category that must keep the drain away.
  for (int turn = 0; turn < 8; ++turn) partner.GetBehaviour()->OnTurnEndHook();
  EXPECT_EQ(game_.BarrageStock(), 20u);
}

TEST_F(BrisvaneTest, DisablingConditionsLetTimeRunAgainOthersDoNot) {
  struct Case {
    eConditionType condition;
    bool ends;
  };
  const Case cases[] = {
      {eConditionType::Sleep, true},       {eConditionType::Freeze, true},  {eConditionType::Scapegoat, true},
      {eConditionType::Berserk, true},     {eConditionType::Dozing, true},  {eConditionType::Slumber, true},
      {eConditionType::Hibernation, true}, {eConditionType::Sealed, true},  {eConditionType::Poisoning, false},
      {eConditionType::Confusion, false},
  };
  CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 3, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.condition));
    brisvane(b).StartTimeStop();
    // The result goes straight to the hook and no condition slot is filled by the test, so the
    // condition named in the result is what ends the stop.
    b.GetBehaviour()->OnDamaged(conditionResult(b, c.condition));
    EXPECT_EQ(stopped(), !c.ends);
    // Every case must start with time running. For the conditions that already ended the stop this
    // is a second end, which has to be harmless.
    brisvane(b).EndTimeStop();
  }
  // A missed condition and plain damage leave it running.
  brisvane(b).StartTimeStop();
  // Sleep would end the stop if it landed as a condition. Here one result misses and the other is
  // plain damage, so one check after both is enough.
  DamageResult missed = conditionResult(b, eConditionType::Sleep);
  missed.hit = 0;
  b.GetBehaviour()->OnDamaged(missed);
  DamageResult blow = conditionResult(b, eConditionType::Sleep);
  blow.request.formula = eDamageFormula::Normal;
  b.GetBehaviour()->OnDamaged(blow);
  EXPECT_TRUE(stopped());
}

TEST_F(BrisvaneTest, WhileTimeStandsTheSlotIsFreeAndRenamedAndTheFloorStandsStill) {
  CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 3, 3);
  const IActorImpl& behaviour = *b.GetBehaviour();
  EXPECT_EQ(behaviour.GetBarrageCost(Brisvane::kTimeStopSlot), 10);
  EXPECT_EQ(behaviour.GetBarrageName(Brisvane::kTimeStopSlot), "Time Stop");
  use(b, kBrisvaneTimeStopIndex);
  ASSERT_TRUE(stopped());
  // The same slot also ends the stop, so at no cost it stays usable when the drain has left less
  // than its usual 10.
  EXPECT_EQ(behaviour.GetBarrageCost(Brisvane::kTimeStopSlot), 0);
  EXPECT_EQ(behaviour.GetBarrageCost(0), 1) << "the other slots keep their cost";
  EXPECT_EQ(behaviour.GetBarrageName(Brisvane::kTimeStopSlot), "Stopped World");
  EXPECT_TRUE(b.HasCondition(eConditionType::PIrreversible)) << "no power comes back meanwhile";
  // The floor's readers see the stop: no turn for anyone else, no trap.
  EXPECT_TRUE(TurnManager::getInstance()->IsTimeStopped());
  CTrapImpl& trap = lay(eTrapType::LandMine, 4, 3);
  // The mine does not go off even for the actor who stopped time.
  EXPECT_FALSE(trap.RollActivation(&b));
  use(b, kBrisvaneTimeStopIndex);
  EXPECT_FALSE(stopped());
  EXPECT_FALSE(TurnManager::getInstance()->IsTimeStopped());
  EXPECT_EQ(behaviour.GetBarrageName(Brisvane::kTimeStopSlot), "Time Stop");
  // Another actor using the switch only shows it.
  CActor& other = cast(kBrisvaneFoe, eActorCategory::Player, 0, 5, 3);
  TimeStoper& stoper = *methodAt<TimeStoper>(b, kBrisvaneTimeStopIndex);
  stoper.Prepare(&other, nullptr, nullptr);
  EXPECT_TRUE(stoper.CanExecute());
  EXPECT_FALSE(stopped());
}

TEST_F(BrisvaneTest, TheFlurrySharesTenHitsOverTheRoomsFoes) {
  struct Case {
    int targets;
    std::vector<int> counts;  // hits per target, sorted high first
  };
  // Ten hits are dealt out as evenly as they go: three targets get 4, 3 and 3, and of twelve, two
  // get none. No target at all must give an empty order.
  const Case cases[] = {{0, {}}, {1, {10}}, {3, {4, 3, 3}}, {4, {3, 3, 2, 2}}, {10, std::vector<int>(10, 1)},
                        {12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targets);
    std::vector<int> counts(static_cast<size_t>(c.targets), 0);
    // With at(), an index outside the targets throws and fails the test instead of writing past
    // the counts.
    for (int hit : TimeStoperPartner::HitOrder(c.targets)) ++counts.at(static_cast<size_t>(hit));
    std::sort(counts.rbegin(), counts.rend());
    EXPECT_EQ(counts, c.counts);
  }
  // On the floor: the room's foes only, one line per struck foe after the opening.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& partner = cast(kBrisvane, eActorCategory::Friend, 2, 3, 3);
  CActor& a = foe(5, 2);
  CActor& bFoe = foe(6, 4);
  CActor& c = foe(4, 5);
  CActor& outside = foe(11, 3);
  clearLines();
  use(partner, 3, &a);
  EXPECT_LT(a.hp_, 500);
  EXPECT_LT(bFoe.hp_, 500);
  EXPECT_LT(c.hp_, 500);
  EXPECT_EQ(outside.hp_, 500);
  const std::vector<std::string> shown = shownLines(lines());
  // One opening line and three foes. This assertion is fatal because the next line reads the first
  // entry. The ten hits themselves are counted in the backlog.
  ASSERT_EQ(shown.size(), 4u) << "the opening and a line per struck foe";
  EXPECT_TRUE(has(shown[0], "stops the clocks"));
  EXPECT_EQ(linesWith(shown, " cuts "), 3);
  EXPECT_EQ(backlogLines(lines()), 10) << "each hit in the backlog";
  // Nobody in the room: the opening line alone.
  freshFloor();
  CActor& alone = cast(kBrisvane, eActorCategory::Friend, 2, 3, 3);
  foe(11, 3);
  clearLines();
  use(alone, 3);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_TRUE(has(lines()[0], "stops the clocks"));
}

TEST_F(BrisvaneTest, TheBlinkJumpsOverActorsAndStopsAtWallsAndCorners) {
  struct Case {
    const char* name;
    int facing;
    std::vector<std::pair<int, int>> walls, foes;
    std::pair<int, int> lands;
  };
  // Facing 2 is east, so from (2, 3) the five cells reach to (7, 3). She lands on the farthest
  // free cell: foes on columns 5 to 7 leave (4, 3). Facing 3 leads to (3, 4), and with walls on
  // both cells beside that diagonal she stays.
  const Case cases[] = {
      {"facing a wall", 2, {{4, 3}}, {}, {3, 3}},
      {"over three foes", 2, {}, {{4, 3}, {5, 3}, {6, 3}}, {7, 3}},
      {"foes to the wall", 2, {}, {{5, 3}, {6, 3}, {7, 3}}, {4, 3}},
      {"five cells at most", 2, {}, {}, {7, 3}},
      {"a corner not cut", 3, {{3, 3}, {2, 4}}, {}, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    for (auto [x, y] : c.walls) wall(x, y);
    for (auto [x, y] : c.foes) foe(x, y);
    CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 2, 3);
    b.facing_ = c.facing;
    use(b, 3);
    EXPECT_EQ(b.GetPoints().x, c.lands.first);
    EXPECT_EQ(b.GetPoints().y, c.lands.second);
  }
}

TEST_F(BrisvaneTest, TheWarpGoesBehindATargetWithAnAllyBesideIt) {
  CActor& enemy = cast(kBrisvane, eActorCategory::Enemy, 3, 6, 2);
  Teleportaion& warp = *methodAt<Teleportaion>(enemy, 1);
  player_->facing_ = 2;  // east: her back to (1,2)
  EXPECT_FALSE(warp.CanTarget(&enemy, player_)) << "alone";
  CActor& ally = cast(kBrisvaneFoe, eActorCategory::Enemy, 0, 3, 2);
  EXPECT_TRUE(warp.CanTarget(&enemy, player_));
  wall(1, 2);
  EXPECT_FALSE(warp.CanTarget(&enemy, player_)) << "her back to a wall";
  // Opens the cell again, because the warp below must land on it.
  map_.GetCell(1, 2)->SetCellType(eCellType::Floor);
  // Warped behind, facing the player, and struck at once.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  const int32_t hp = player_->hp_;
  use(enemy, 1, player_);
  EXPECT_EQ(enemy.GetPoints().x, 1);
  EXPECT_EQ(enemy.GetPoints().y, 2);
  // The player at (2, 2) looks east, so from (1, 2) the enemy faces her by looking the same way.
  EXPECT_EQ(enemy.facing_, 2);
  EXPECT_LT(player_->hp_, hp) << "the strike after the warp";
  (void)ally;
}

TEST_F(BrisvaneTest, TheVolleyThrowsByTheOrbAndWritesOneLinePerTarget) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  struct Case {
    const char* name;
    uint16_t cannon;
    bool wallBetween;
    int knives;  // hits on the foe
  };
  // The orb raises the count and lets the knives through: level 1 still throws three but passes
  // the wall that stops the plain volley, and level 4 throws five. A level of 0 means no orb is
  // worn.
  const Case cases[] = {
      {"plain", 0, false, 3}, {"plain behind a wall", 0, true, 0}, {"orb 1", 1, true, 3}, {"orb 4", 4, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 2, 3);
    b.facing_ = 2;
    if (c.cannon > 0) wearWithOrb(b, eEquipSlot::Amulet, eOrbType::CannonShot, c.cannon);
    if (c.wallBetween) wall(4, 3);
    CActor& target = foe(6, 3);
    clearLines();
    // No target is passed: the volley flies along the facing, from (2, 3) to the foe at (6, 3),
    // with the wall of some cases halfway at (4, 3).
    use(b, 1);
    EXPECT_EQ(backlogLines(lines()), c.knives) << "each knife's hit in the backlog";
    const std::vector<std::string> shown = shownLines(lines());
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(has(shown[0], "throws knives"));
    EXPECT_EQ(linesWith(shown, " cuts "), c.knives > 0 ? 1 : 0) << "one damage line after the last knife";
    EXPECT_EQ(target.hp_ < 500, c.knives > 0);
  }
}

TEST_F(BrisvaneTest, TheFanAveragesOnlyOverSeveralStruckLines) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  CActor& b = cast(kBrisvane, eActorCategory::Player, 0, 3, 3);
  b.facing_ = 2;
  foe(4, 2);  // on the north-east line
  foe(5, 3);  // on the east line
  clearLines();
  use(b, 2);
  std::vector<std::string> shown = shownLines(lines());
  EXPECT_EQ(linesWith(shown, "on average"), 1);
  EXPECT_EQ(linesWith(shown, " cuts "), 0) << "two struck lines: their damage in the backlog";
  // With two lines struck, the screen gets the average alone and the damage of each line moves to
  // the backlog, next to the knives' own entries.
  EXPECT_EQ(linesWith(lines(), "~"), 4 + 2) << "four knives and the two lines' damage";
  freshFloor();
  CActor& single = cast(kBrisvane, eActorCategory::Player, 0, 3, 3);
  single.facing_ = 2;
  foe(5, 3);
  clearLines();
  use(single, 2);
  shown = shownLines(lines());
  EXPECT_EQ(linesWith(shown, " cuts "), 1) << "one struck line: its damage on screen";
  EXPECT_EQ(linesWith(shown, "on average"), 0);
}

TEST_F(BrisvaneTest, ThePartnerThrowsOnlyAtFoesBesideThePlayerAndNeverWhenPressed) {
  CActor& partner = cast(kBrisvane, eActorCategory::Friend, 2, 5, 4);
  ThrowingKnifePartner& knives = *methodAt<ThrowingKnifePartner>(partner, 1);
  CActor& byPlayer = foe(3, 2);
  // Both foes are two cells from the partner, so distance does not tell them apart; only the first
  // stands beside the player at (2, 2).
  CActor& far = foe(6, 2);
  EXPECT_TRUE(knives.CanUse(&partner));
  EXPECT_TRUE(knives.CanTarget(&partner, &byPlayer));
  EXPECT_FALSE(knives.CanTarget(&partner, &far));
  foe(6, 5);
  EXPECT_FALSE(knives.CanUse(&partner)) << "a foe beside her";
}

TEST_F(BrisvaneTest, HangingKnivesFallTurnsLaterEachUseItsOwn) {
  struct Case {
    int rank, damage, span;
  };
  // The three cases fit 20 times one less than the rank, for the damage and the span alike: rank 5
  // gives 80.
  for (const Case& c : {Case{2, 20, 20}, Case{3, 40, 40}, Case{5, 80, 80}}) {
    EXPECT_EQ(ThrowKnives::HangingDamage(c.rank), c.damage) << c.rank;
    EXPECT_EQ(ThrowKnives::HangingSpan(c.rank), c.span) << c.rank;
  }
  TurnManager& turns = *TurnManager::getInstance();
  turns.SetTurnCounter(10);
  CActor& enemy = cast(kBrisvane, eActorCategory::Enemy, 2, 4, 2);
  CActor& partner = cast(kBrisvane, eActorCategory::Friend, 2, 11, 4, 300);
  use(enemy, 2, &partner);
  use(enemy, 2, &partner);
  EXPECT_EQ(turns.GetMessages().GetCallCount(), 2u) << "each use hangs its own knives";
  EXPECT_EQ(partner.hp_, 300) << "nothing falls at once";
  // The counter jumps to the full span of rank 2, by which both uses are due. DeliverDue starts
  // the fall, and settle() must run before the hit points are read.
  turns.SetTurnCounter(10 + 20);
  turns.GetMessages().DeliverDue();
  settle();
  EXPECT_EQ(turns.GetMessages().GetCallCount(), 0u);
  EXPECT_LT(partner.hp_, 300) << "both fell, out of sight without a show";
  // Knives over a target that died fall on nothing.
  CActor& doomed = cast(kBrisvane, eActorCategory::Friend, 2, 12, 4, 300);
  use(enemy, 2, &doomed);
  // Dies after the knives are hung and before they are due. The call must still be used up, and
  // the hit points must stay at 0.
  doomed.hp_ = 0;
  // Hung at turn 30 with a span of 20, the knives are due by turn 50, so turn 70 is past it.
  turns.SetTurnCounter(10 + 60);
  turns.GetMessages().DeliverDue();
  settle();
  EXPECT_EQ(doomed.hp_, 0);
  EXPECT_EQ(turns.GetMessages().GetCallCount(), 0u);
}

TEST_F(BrisvaneTest, EverySkillLeavesTheFloorAlikeSeenOrUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int index;
  };
  for (const Case& c : {Case{"volley", eActorCategory::Player, 0, 1}, Case{"fan", eActorCategory::Player, 0, 2},
                        Case{"blink", eActorCategory::Player, 0, 3}, Case{"time stop", eActorCategory::Player, 0, 4},
                        Case{"partner's knives", eActorCategory::Friend, 2, 1},
                        Case{"flurry", eActorCategory::Friend, 2, 3}, Case{"warp", eActorCategory::Enemy, 3, 1},
                        Case{"hanging knives", eActorCategory::Enemy, 3, 2}}) {
    SCOPED_TRACE(c.name);
    const auto both = SkillRun(41, [&] {
      // Belongs inside the run: the time stop leaves its flag set, and the second pass would
      // otherwise switch it off instead of on.
      game_.run.ResetFloorState();
      const bool hostile = c.category == eActorCategory::Enemy;
      CActor& user = cast(kBrisvane, c.category, c.rank, 4, 3);
      user.facing_ = 2;
      CActor& a = cast(kBrisvaneFoe, hostile ? eActorCategory::Friend : eActorCategory::Enemy, 0, 5, 3);
      // For the warp this is the ally that has to stand beside the target, or the target could not
      // be chosen.
      CActor& d = cast(kBrisvaneFoe, hostile ? eActorCategory::Enemy : eActorCategory::Enemy, 0, 5, 4);
      use(user, c.index, &a);
      return std::vector<CActor*>{&user, &a, &d};
    });
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test
