// Sorvelle: each role's skills and motion, what each aura gives and which
// attack it makes the roll pick, the blue aura's parry, SuperSorvelle's
// change, the player side's five turns, what ends an aura, her record, the
// red flurry's rolls, bursts and bound, the yellow kick's cells, hits and
// kills, and every skill ending alike seen and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/sorvelle.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlerandom.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/effecttypes.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

constexpr int kSorvelleActor = Sorvelle::kActorType;

// The battle draws from a script: raw draws from the list, then `after`;
// ranges at their low end.
class SorvelleScriptedDraws final : public IBattleRandom {
 public:
  // Installing itself is the last step, once the list and the fallback are ready. The default of
  // 99 misses a roll at any accuracy up to 99, so a list that runs out ends a flurry instead of
  // prolonging it.
  explicit SorvelleScriptedDraws(std::vector<uint32_t> raws, uint32_t after = 99)
      : raws_(raws.begin(), raws.end()), after_(after) {
    previous_ = ReplaceBattleRandom(this);
  }
  // Puts back the source that was in place before, so a script lasts exactly as long as its scope
  // and must not outlive the scene it was made for.
  ~SorvelleScriptedDraws() override { ReplaceBattleRandom(previous_); }
  // A copy would restore the earlier source when it died, while the original was still meant to be
  // installed.
  SorvelleScriptedDraws(const SorvelleScriptedDraws&) = delete;
  SorvelleScriptedDraws& operator=(const SorvelleScriptedDraws&) = delete;
  uint32_t Raw() override {
    if (raws_.empty()) return after_;
    const uint32_t next = raws_.front();
    raws_.pop_front();
    return next;
  }
  // Taking the smaller of the two gives the low end even when the bounds arrive the wrong way
  // round.
  int32_t Range(int32_t lo, int32_t hi) override { return std::min(lo, hi); }
  float RangeFloat(float lo, float hi) override { return std::min(lo, hi); }

 private:
  std::deque<uint32_t> raws_;
  uint32_t after_;
  IBattleRandom* previous_ = nullptr;
};

class SorvelleTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszParryMessage_0", "{0} parried"},
        {"const_g_pszSuperSorvelleMessage_0", "{0} gathers"},
        {"const_g_pszSuperSorvelleMessage_1", "{0} flares"},
        {"const_g_pszYellowAuraTeleportMessage_0", "{0} blinks"},
    }));
  }
  // The fourth argument fixes her at rank 1. The 1000 HP leave room for a blow to show as lost HP
  // without killing her.
  CActor& sorvelle(eActorCategory category, int col, int row, int32_t hp = 1000) {
    return cast(kSorvelleActor, category, 1, col, row, hp);
  }
  static Sorvelle& self(CActor& actor) { return behaviourOf<Sorvelle>(actor); }
  // Changes the aura until it is the one asked for (none: cleared).
  static void wear(CActor& actor, int32_t aura) {
    Sorvelle& s = self(actor);
    // None has to be cleared by its own call, since a change lands on 1, 2 or 3 and the loop below
    // would never reach 0.
    if (aura == 0) {
      s.ClearAura();
      return;
    }
    for (int i = 0; i < 50 && s.GetAura() != aura; ++i) s.ChangeAura();
    ASSERT_EQ(s.GetAura(), aura);
  }
  // Counts the log lines that contain the text; a line holding it twice still counts once.
  static int count(const std::string& needle) {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
  // A hit of the formula from the player on the actor, worked out by it.
  DamageResult strikeOn(CActor& target, eDamageFormula formula) {
    DamageRequest request;
    request.attacker = player_;
    request.target = &target;
    // A thrown item differs in both fields, formula and attack type, so that the request agrees
    // with itself.
    request.attackType = formula == eDamageFormula::Item ? eAttackType::Throw : eAttackType::Melee;
    request.formula = formula;
    request.stat = eDamageStat::Hp;
    request.singleHit = 1;
    request.damage = 30;
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    target.OnAttacked(result, request);
    return result;
  }
};

TEST_F(SorvelleTest, EachRoleHasItsSkillsAndItsMotion) {
  // A skillId of -1 marks an entry of which just the class is checked; its id, reach, range and
  // weight are passed over.
  struct Expect {
    const std::type_info* type;
    int16_t skillId;
    eReachShape reach;
  };
  const std::vector<Expect> player = {{&typeid(CStrikeAttack), 0, eReachShape::Adjacent},
                                      {&typeid(CGeneralBarrage), -1, eReachShape::Adjacent},
                                      {&typeid(YellowAuraTeleport), 11, eReachShape::SameRoom},
                                      {&typeid(RedAuraSmash), 10, eReachShape::Adjacent},
                                      {&typeid(SuperSorvelle), 9, eReachShape::SameRoom}};
  // The player's list holds the same three aura skills at other indexes, which is why the tests
  // use separate index constants for the two sides.
  const std::vector<Expect> others = {{&typeid(InvisibleKick), 0, eReachShape::Adjacent},
                                      {&typeid(SuperSorvelle), 9, eReachShape::SameRoom},
                                      {&typeid(RedAuraSmash), 10, eReachShape::Adjacent},
                                      {&typeid(YellowAuraTeleport), 11, eReachShape::SameRoom}};
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                  eActorCategory::Enemy, eActorCategory::Boss}) {
    SCOPED_TRACE(static_cast<int>(category));
    freshFloor();
    CActor& s = sorvelle(category, 4, 3);
    const std::vector<Expect>& expected = category == eActorCategory::Player ? player : others;
    IActorImpl* b = s.GetBehaviour();
    ASSERT_EQ(b->GetAttackMethodCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const CAttackMethod* m = b->GetAttackMethod(static_cast<int>(i));
      // typeid of the dereferenced pointer gives the class of the object itself, so a class
      // derived from the expected one would fail here.
      EXPECT_EQ(typeid(*m), *expected[i].type) << i;
      if (expected[i].skillId < 0) continue;
      EXPECT_EQ(m->GetSkillId(), expected[i].skillId) << i;
      EXPECT_EQ(m->reachShape_, expected[i].reach) << i;
      EXPECT_EQ(m->range_, 1) << i;
      EXPECT_EQ(m->weight_, 0) << i;
    }
    const int row = category == eActorCategory::Player ? Sorvelle::kPlayerSkillRow : Sorvelle::kSkillRow;
    const AnimDef& motion = s.GetAnimTable().at(static_cast<size_t>(row));
    EXPECT_EQ(motion.frameCount, 16);
    EXPECT_EQ(motion.pages.front(), 4);
    // Sixteen frames in 0.8 seconds come to 20 frames a second.
    EXPECT_FLOAT_EQ(s.GetAnimDuration(row), 0.8f);
    EXPECT_EQ(s.GetAnimTable().at(AnimIndex::Walk + 3).fps, 12);
    if (category == eActorCategory::Player) {
      EXPECT_EQ(s.GetAnimTable().at(AnimIndex::Idle + 3).fps, 12);
    }
    EXPECT_EQ(self(s).GetAura(), 0);
  }
  // The strike without the rush.
  CActor& s = sorvelle(eActorCategory::Enemy, 3, 3);
  auto* kick = methodAt<InvisibleKick>(s, 0);
  ASSERT_NE(kick, nullptr);
  kick->Prepare(&s, player_, nullptr);
  EXPECT_TRUE(kick->noRush_);
}

TEST_F(SorvelleTest, EachAuraGivesItsOwn) {
  struct Case {
    int32_t aura;
    bool parry;
    eSpeedType speed;
    int smashWeight, teleportWeight;
    int32_t defense;
    bool playerStrong;
  };
  // Blue halves the defense and drops the fraction: 41 / 2 = 20. The smash gets its weight from
  // red and the teleport from yellow; otherwise both stay at 0.
  const std::vector<Case> cases = {
      {0, false, eSpeedType::Normal, 0, 0, 41, false},
      {1, false, eSpeedType::Normal, 100, 0, 41, true},
      {2, true, eSpeedType::Normal, 0, 0, 20, false},
      {3, false, eSpeedType::Quick, 0, 20, 41, false},
  };
  CActor& enemy = sorvelle(eActorCategory::Enemy, 5, 3);
  enemy.baseDefense_ = 41;
  self(enemy).Setup();  // saves the base defense again
  CActor& player = sorvelle(eActorCategory::Player, 6, 3);
  // The two actors are kept through all the cases, so each change also has to undo the aura before
  // it: going from blue to yellow must bring the defense back from 20 to 41 and take the parry
  // away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aura);
    wear(enemy, c.aura);
    wear(player, c.aura);
    EXPECT_EQ(enemy.HasStable(static_cast<int>(eStableState::Parry)), c.parry);
    EXPECT_EQ(player.HasStable(static_cast<int>(eStableState::Parry)), c.parry);
    EXPECT_EQ(enemy.speedType_, c.speed);
    EXPECT_EQ(player.speedType_, c.speed);
    EXPECT_EQ(enemy.GetBehaviour()->GetAttackMethod(Sorvelle::kSmashIndex)->weight_, c.smashWeight);
    EXPECT_EQ(enemy.GetBehaviour()->GetAttackMethod(Sorvelle::kTeleportIndex)->weight_, c.teleportWeight);
    EXPECT_EQ(enemy.baseDefense_, c.defense);
    EXPECT_EQ(enemy.defense_, c.defense);
    EXPECT_FALSE(enemy.HasCondition(eConditionType::Strong)) << "only the player grows strong";
    EXPECT_EQ(player.HasCondition(eConditionType::Strong), c.playerStrong);
  }
  // A new status read while she is blue (a level change sets her up again)
  // keeps its defense, which she saves anew.
  wear(enemy, 2);
  // The value is written while blue has the defense halved. Setup must drop the aura without
  // writing the old 41 back, or the new 60 would be lost.
  enemy.baseDefense_ = 60;
  self(enemy).Setup();
  EXPECT_EQ(self(enemy).GetAura(), 0);
  EXPECT_EQ(enemy.baseDefense_, 60);
  EXPECT_EQ(self(enemy).GetSavedDefense(), 60);
  // A base defense below 0 is written as 0.
  enemy.baseDefense_ = -8;
  // Half of -8 is still below 0, which is what makes this case reach the lower bound.
  self(enemy).Setup();
  wear(enemy, 2);
  EXPECT_EQ(enemy.baseDefense_, 0);
}

TEST_F(SorvelleTest, TheAuraDecidesWhichAttackTheRollPicks) {
  CActor& s = sorvelle(eActorCategory::Enemy, 3, 2);
  CAttackMethod* smash = s.GetBehaviour()->GetAttackMethod(Sorvelle::kSmashIndex);
  CAttackMethod* teleport = s.GetBehaviour()->GetAttackMethod(Sorvelle::kTeleportIndex);
  constexpr int kRolls = 300;
  // The same actor goes through the auras in turn, so a weight left over from red or yellow would
  // show up in the counts of the next one.
  for (int32_t aura : {0, 1, 2, 3}) {
    SCOPED_TRACE(aura);
    wear(s, aura);
    int smashes = 0;
    int teleports = 0;
    for (int i = 0; i < kRolls; ++i) {
      s.GetBehaviour()->ChooseSkill(false);
      smashes += s.GetBehaviour()->GetChosenMethod() == smash ? 1 : 0;
      teleports += s.GetBehaviour()->GetChosenMethod() == teleport ? 1 : 0;
    }
    // Red's weight of 100 takes the whole roll and leaves nothing for the ordinary strike; a
    // weight of 0 is never picked.
    EXPECT_EQ(smashes, aura == 1 ? kRolls : 0);
    if (aura == 3) {
      // Of 300 rolls 60 are expected. The standard deviation is about 6.9, the square root of 300
      // * 0.2 * 0.8, so the band of 30 is a little over four of them.
      EXPECT_NEAR(teleports, kRolls / 5, 30);  // weight 20, well inside 4 standard deviations
    } else {
      EXPECT_EQ(teleports, 0);
    }
  }
}

TEST_F(SorvelleTest, TheBlueAuraParriesNormalAttacksAndNothingElse) {
  struct Case {
    const char* what;
    eDamageFormula formula;
    bool sealed;
    bool hurts;
  };
  for (const Case& c : {Case{"a normal blow", eDamageFormula::Normal, false, false},
                        Case{"a skill", eDamageFormula::Skill, false, true},
                        Case{"fixed damage", eDamageFormula::Fixed, false, true},
                        Case{"a thrown item", eDamageFormula::Item, false, true},
                        Case{"a normal blow on her sealed", eDamageFormula::Normal, true, true}}) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& s = sorvelle(eActorCategory::Enemy, 3, 2);
    wear(s, 2);
    // Sealed goes on after the aura, so the change itself happens before she is sealed and the
    // blow alone meets both.
    if (c.sealed) s.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
    const DamageResult result = strikeOn(s, c.formula);
    EXPECT_EQ(result.hit != 0, c.hurts);
    EXPECT_EQ(result.damage > 0, c.hurts);
    // A parry writes its line exactly once, and a blow that hurts writes none, so a case cannot
    // both parry and do damage.
    EXPECT_EQ(count("parried"), c.hurts ? 0 : 1);
  }
  // Through the player's own strike: no HP lost, the line names him.
  freshFloor();
  CActor& s = sorvelle(eActorCategory::Enemy, 3, 2);
  wear(s, 2);
  // Draws of 0 make the accuracy rolls hit. The HP kept in blue is therefore due to the parry and
  // not to a miss, and the second strike, under the same script, differs by the aura alone.
  SorvelleScriptedDraws hits({}, 0);
  use(*player_, 0, &s);
  EXPECT_EQ(s.hp_, 1000);
  EXPECT_EQ(count(player_->GetLogName() + " parried"), 1);
  // In another aura the blow lands.
  wear(s, 1);
  use(*player_, 0, &s);
  EXPECT_LT(s.hp_, 1000);
}

TEST_F(SorvelleTest, SuperSorvelleNeverPicksTheSameAuraTwiceInARow) {
  std::map<int32_t, int> fromNone;
  for (int i = 0; i < 300; ++i) ++fromNone[Sorvelle::PickAuraAfter(0)];
  // The size is checked before the loop below because operator[] on a map adds missing keys. Three
  // entries, each near 100, also rule out a 0 among the picks.
  EXPECT_EQ(fromNone.size(), 3u);
  // The standard deviation here is about 8.2, so a band of 35 is more than four of them.
  for (int32_t aura : {1, 2, 3}) EXPECT_NEAR(fromNone[aura], 100, 35) << aura;
  for (int32_t from : {1, 2, 3}) {
    for (int i = 0; i < 100; ++i) {
      const int32_t next = Sorvelle::PickAuraAfter(from);
      EXPECT_NE(next, from);
      EXPECT_GE(next, 1);
      EXPECT_LE(next, 3);
    }
  }
  // Cast after cast, seen and unseen alike.
  for (bool seen : {true, false}) {
    SCOPED_TRACE(seen);
    freshFloor();
    if (!seen) hideEverything();
    CActor& s = sorvelle(eActorCategory::Enemy, 4, 3);
    // A new actor wears nothing, so the first cast is held against 0 and the later ones against
    // the aura the cast before left.
    int32_t before = self(s).GetAura();
    for (int i = 0; i < 30; ++i) {
      use(s, Sorvelle::kSuperIndex, player_);
      EXPECT_NE(self(s).GetAura(), before);
      // The picked aura and the worn one agree once use() returns, so the change has landed by
      // then, also where it is shown.
      EXPECT_EQ(self(s).GetNextAura(), self(s).GetAura());
      before = self(s).GetAura();
    }
    EXPECT_EQ(count("gathers"), 30);
    EXPECT_EQ(count("flares"), 30);
  }
}

TEST_F(SorvelleTest, APlayerSideAuraEndsOnItsSixthTurnEndAndAnEnemysStays) {
  // No foe on the floor: the partner does not change again by herself.
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend}) {
    SCOPED_TRACE(static_cast<int>(category));
    CActor& s = sorvelle(category, 4, 3);
    wear(s, 1);
    // OnTurnAI counts first and compares after: the fifth turn end still leaves the aura on with a
    // count of 5, and the sixth clears aura and count together.
    for (int turn = 1; turn <= 5; ++turn) {
      self(s).OnTurnAI();
      EXPECT_EQ(self(s).GetAura(), 1) << turn;
      EXPECT_EQ(self(s).GetAuraTurns(), turn);
    }
    self(s).OnTurnAI();
    EXPECT_EQ(self(s).GetAura(), 0);
    EXPECT_EQ(self(s).GetAuraTurns(), 0);
    EXPECT_FALSE(s.HasCondition(eConditionType::Strong));
    // Removes this actor before the next category takes the same cell, and before the enemy does.
    freshFloor();
  }
  CActor& enemy = sorvelle(eActorCategory::Enemy, 4, 3);
  wear(enemy, 3);
  // Twelve turn ends are twice what ends a player-side aura. The check is for some aura rather
  // than 3, because an enemy may change to another one on the way; her count stays at 0.
  for (int turn = 0; turn < 12; ++turn) self(enemy).OnTurnAI();
  EXPECT_NE(self(enemy).GetAura(), 0);
  EXPECT_EQ(self(enemy).GetAuraTurns(), 0);
}

// A partner that changes aura on a turn end: shown, the change lands after that pass; unseen, within it. Either way the
// aura counts from the next turn end and ends on the sixth.
TEST_F(SorvelleTest, APartnersChangeOnATurnEndLastsAlikeSeenAndUnseen) {
  std::vector<int> lasted;
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    freshFloor();
    if (!seen) hideEverything();
    CActor& s = sorvelle(eActorCategory::Friend, 4, 3);
    CActor& foe = cast(0, eActorCategory::Enemy, 1, 5, 3, 3000);
    // The turn end's roll asks for a change.
    SeedGameDraws({[](uint32_t draw) { return draw % 100 < Sorvelle::kChangeChance; }});
    self(s).OnTurnAI();
    settle();
    // Without an aura here the loop below would not run at all, and a count of 0 would hide the
    // real cause.
    ASSERT_NE(self(s).GetAura(), 0) << "the change was made";
    // Nobody left in her room to aim a change at: the aura runs out.
    map_.PutGameObj(12, 5, &foe);
    int turnEnds = 0;
    // The bound of 20 keeps an aura that fails to end from hanging the test; it would show as 20
    // instead of 6.
    while (self(s).GetAura() != 0 && turnEnds < 20) {
      self(s).OnTurnAI();
      settle();
      ++turnEnds;
    }
    lasted.push_back(turnEnds);
  }
  EXPECT_EQ(lasted, (std::vector<int>{6, 6}));
}

// Goes straight from red to yellow without clearing, so Strong has to be taken off by the change
// itself and not by the end of an aura.
TEST_F(SorvelleTest, APlayerInRedIsStrongAndInYellowQuickInstead) {
  CActor& s = sorvelle(eActorCategory::Player, 4, 3);
  wear(s, 1);
  EXPECT_TRUE(s.HasCondition(eConditionType::Strong));
  EXPECT_EQ(s.speedType_, eSpeedType::Normal);
  wear(s, 3);
  EXPECT_FALSE(s.HasCondition(eConditionType::Strong));
  EXPECT_EQ(s.speedType_, eSpeedType::Quick);
}

TEST_F(SorvelleTest, DeathResetAndSealingEndTheAuraAndItsDrawing) {
  // Lambdas without captures convert to a plain function pointer, so what an ending needs reaches
  // it through the two parameters.
  struct Case {
    const char* what;
    void (*end)(CActor& s, SorvelleTest& test);
  };
  const std::vector<Case> cases = {
      {"death", [](CActor& s, SorvelleTest&) { EXPECT_TRUE(self(s).ConfirmDeath(DeadInfo{})); }},
      {"reset", [](CActor& s, SorvelleTest&) { self(s).ResetAI(); }},
      {"a sealing request",
       [](CActor& s, SorvelleTest&) {
         DamageRequest request;
         request.target = &s;
         // A request that carries a condition and no damage: the aura has to end because of the
         // sealing, with no lost HP that could account for it.
         request.formula = eDamageFormula::ConditionOnly;
         request.condition = static_cast<int>(eConditionType::Sealed);
         DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
         s.OnAttacked(result, request);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& s = sorvelle(eActorCategory::Enemy, 4, 3);
    wear(s, 2);
    s.pixelPos_ = {300.0f, 200.0f};
    // Drawing moves the aura's effect to her position, so the effect's stored coordinates show
    // whether a draw took place, with no picture needed.
    self(s).DrawInFront(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(self(s).AuraEffect(2).pixelPos_.y, 200.0f) << "drawn over her";
    c.end(s, *this);
    EXPECT_EQ(self(s).GetAura(), 0);
    EXPECT_FALSE(s.HasStable(static_cast<int>(eStableState::Parry)));
    // She is moved to another place before the second draw. An aura still drawn would follow her
    // to 400; a coordinate that stays at 200 means it was skipped.
    s.pixelPos_ = {500.0f, 400.0f};
    self(s).DrawInFront(nullptr, {0.0f, 0.0f});
    EXPECT_EQ(self(s).AuraEffect(2).pixelPos_.y, 200.0f) << "no longer drawn";
  }
  // Afloat, the aura rises with her.
  CActor& s = sorvelle(eActorCategory::Enemy, 5, 3);
  wear(s, 1);
  s.pixelPos_ = {300.0f, 200.0f};
  s.conditions_.Add(static_cast<int>(eConditionType::Float), -1, false);
  ASSERT_TRUE(s.HasCondition(eConditionType::Float));
  self(s).DrawInFront(nullptr, {0.0f, 0.0f});
  // Screen coordinates grow downward, so a smaller y is higher up. The x must stay the same:
  // floating lifts the aura and does not shift it.
  EXPECT_LT(self(s).AuraEffect(1).pixelPos_.y, 200.0f);
  EXPECT_EQ(self(s).AuraEffect(1).pixelPos_.x, 300.0f);
}

TEST_F(SorvelleTest, TheRecordKeepsAuraAndTurnsAndPutsNothingOnHer) {
  CActor& from = sorvelle(eActorCategory::Player, 4, 3);
  wear(from, 1);
  self(from).OnTurnAI();
  self(from).OnTurnAI();
  BinaryWriter writer;
  self(from).Save(writer);
  // Pins the length of the record, the common part followed by her own. The tails below are cut
  // and filled by that layout, so the ASSERT stops the test if it moves.
  ASSERT_EQ(writer.Data().size(), IActorImpl::kRecordSize + Sorvelle::kSorvelleRecordSize);

  CActor& to = sorvelle(eActorCategory::Player, 5, 3);
  BinaryReader reader(writer.Data(), 0);
  self(to).Load(reader);
  // The target actor wore nothing, so the 1 and the 2 can come only from the record: red, with two
  // turn ends counted.
  EXPECT_EQ(self(to).GetAura(), 1);
  EXPECT_EQ(self(to).GetAuraTurns(), 2);
  EXPECT_FALSE(to.HasCondition(eConditionType::Strong)) << "a load re-applies nothing";

  struct Case {
    const char* what;
    // The bytes that stand in for her part of the record: four for the aura, then four for the
    // turns, lowest byte first. {3, 0, 0, 0} is aura 3 with the turns cut off, and four times 0xFF
    // is -1.
    std::vector<uint8_t> tail;
    int32_t aura, turns;
    int lines;
  };
  // A refused aura becomes 0 and leaves one line in the log, yet the turns after it are still read
  // as 1. Bytes that are missing count as 0 and are not logged.
  for (const Case& c : {Case{"cut short", {}, 0, 0, 0}, Case{"without the turns", {3, 0, 0, 0}, 3, 0, 0},
                        Case{"an aura past the table", {7, 0, 0, 0, 1, 0, 0, 0}, 0, 1, 1},
                        Case{"a negative aura", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 0, 1, 1}}) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes(writer.Data().begin(), writer.Data().begin() + IActorImpl::kRecordSize);
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    LogCapture log;
    BinaryReader shortReader(bytes, 0);
    // Loads into the same actor each time, which still holds the values of the load before. The
    // first case thus shows that missing bytes set aura and turns to 0 rather than keeping the
    // earlier 1 and 2.
    self(to).Load(shortReader);
    EXPECT_EQ(self(to).GetAura(), c.aura);
    EXPECT_EQ(self(to).GetAuraTurns(), c.turns);
    EXPECT_EQ(log.count("Sorvelle " + std::to_string(to.GetHandle()) + ": aura"), c.lines);
  }
}

TEST_F(SorvelleTest, TheChangeAimsAtTheNearestFoeInHerRoom) {
  CActor& friendly = sorvelle(eActorCategory::Friend, 4, 3);
  EXPECT_EQ(self(friendly).FindChangeTarget(), nullptr) << "no foe";
  // Cast before the nearer foe, so that taking the first one found would give the wrong answer.
  CActor& far = cast(0, eActorCategory::Enemy, 1, 7, 5);
  CActor& near = cast(0, eActorCategory::Enemy, 1, 6, 3);
  cast(0, eActorCategory::Enemy, 1, 10, 3);  // outside the room
  EXPECT_EQ(self(friendly).FindChangeTarget(), &near);
  // Sheltered takes the nearer foe out of the choice, and the farther one in the same room comes
  // next.
  near.conditions_.Add(static_cast<int>(eConditionType::Sheltered), -1, false);
  EXPECT_EQ(self(friendly).FindChangeTarget(), &far);

  // An enemy aims at the player's side; a scapegoat within range (her room)
  // draws her before anyone, one outside it not at all.
  freshFloor();
  CActor& enemy = sorvelle(eActorCategory::Enemy, 4, 4);
  CActor& partner = cast(0, eActorCategory::Friend, 1, 3, 3);
  EXPECT_EQ(self(enemy).FindChangeTarget(), &partner);
  CActor& outside = cast(0, eActorCategory::Enemy, 1, 10, 4);
  outside.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), -1, false);
  EXPECT_EQ(self(enemy).FindChangeTarget(), &partner);
  // The goat stands three columns away and the partner one, and it is of her own category. It is
  // still chosen, so the scapegoat goes before both distance and side.
  CActor& goat = cast(0, eActorCategory::Enemy, 1, 7, 1);
  goat.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), -1, false);
  EXPECT_EQ(self(enemy).FindChangeTarget(), &goat);

  // Unhinged she always tries; asleep never.
  CActor& unhinged = sorvelle(eActorCategory::Enemy, 2, 4);
  unhinged.conditions_.Add(static_cast<int>(eConditionType::Unhinged), -1, false);
  self(unhinged).TryChangeAura();
  settle();
  EXPECT_NE(self(unhinged).GetAura(), 0);
  CActor& asleep = sorvelle(eActorCategory::Enemy, 2, 5);
  // She carries Unhinged as well, which on its own would make the change certain, so the missing
  // aura shows that Sleep outweighs it.
  asleep.conditions_.Add(static_cast<int>(eConditionType::Unhinged), -1, false);
  asleep.conditions_.Add(static_cast<int>(eConditionType::Sleep), -1, false);
  self(asleep).TryChangeAura();
  settle();
  EXPECT_EQ(self(asleep).GetAura(), 0);
}

TEST_F(SorvelleTest, TheFlurryRollsDownToThirtyAndItsLastBurstMisses) {
  struct Case {
    const char* what;
    std::vector<uint32_t> rolls;
    int bursts;
  };
  // A roll hits when its draw is below the accuracy: 89 hits at 90, 30 misses at 30.
  for (const Case& c : {Case{"the first roll fails", {90}, 1},
                        Case{"seven hits, then at 30 until a miss", {89, 79, 69, 59, 49, 39, 29, 29, 29, 30}, 10}}) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& s = sorvelle(eActorCategory::Friend, 3, 3);
    // The large HP keeps the foe alive through ten bursts, so the flurry ends by its rolls and not
    // by a death.
    CActor& foe = cast(0, eActorCategory::Enemy, 1, 4, 3, 100000);
    auto* smash = methodAt<RedAuraSmash>(s, Sorvelle::kSmashIndex);
    ASSERT_NE(smash, nullptr);
    // Installed right before the use, so that casting the actors cannot take draws from the list.
    SorvelleScriptedDraws draws(c.rolls);
    use(s, Sorvelle::kSmashIndex, &foe);
    ASSERT_EQ(smash->GetBurstCount(), c.bursts);
    const auto& bursts = smash->GetSwingRecords();
    for (int i = 0; i < c.bursts; ++i) EXPECT_EQ(bursts[static_cast<size_t>(i)].anyHit, i + 1 < c.bursts) << i;
    // The missing burst is counted as a burst but not as a hit, hence one less: 0 for a flurry
    // whose first roll fails.
    EXPECT_EQ(smash->GetTargetRecords().front().hitCount, c.bursts - 1);
    EXPECT_EQ(foe.hp_ < 100000, c.bursts > 1);
  }
}

TEST_F(SorvelleTest, TheFlurryLaysItsBurstsOutInTime) {
  CActor& s = sorvelle(eActorCategory::Friend, 3, 3);
  CActor& foe = cast(0, eActorCategory::Enemy, 1, 4, 3, 100000);
  auto* smash = methodAt<RedAuraSmash>(s, Sorvelle::kSmashIndex);
  // Two hits and a miss, hence three bursts: enough to show that the spacing repeats, with the
  // third starting at twice the distance of the second.
  SorvelleScriptedDraws draws({0, 0, 99});
  use(s, Sorvelle::kSmashIndex, &foe);
  ASSERT_EQ(smash->GetBurstCount(), 3);
  // One swing a burst: the next starts 0.25 + h - 0.3 after it; its swing lands at +0.25.
  const float h = CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike));
  const auto& bursts = smash->GetSwingRecords();
  EXPECT_FLOAT_EQ(bursts[0].startTime, 0.0f);
  EXPECT_NEAR(bursts[1].startTime, 0.25f + h - 0.3f, 1e-5f);
  EXPECT_NEAR(bursts[2].startTime, 2.0f * (0.25f + h - 0.3f), 1e-5f);
  EXPECT_NEAR(bursts[0].endTime, 0.33f, 1e-5f);
  const auto& results = smash->GetTargetRecords().front().results;
  // The miss has a result of its own as well, so the list has one entry a burst and results[1]
  // belongs to bursts[1].
  ASSERT_EQ(results.size(), 3u);
  EXPECT_NEAR(results[1].delay, bursts[1].startTime + 0.25f, 1e-5f);
  EXPECT_EQ(results[1].skillId, 10);
}

TEST_F(SorvelleTest, AParryingTargetTakesOneBurstUnlessSealedAndForcedHitsStopAtTheBound) {
  struct Case {
    const char* what;
    bool parry, sealed, berserk;
    int bursts;  // -1: any, the last one missing
  };
  for (const Case& c : {Case{"parry", true, false, false, 1}, Case{"parry, sealed", true, true, false, -1},
                        Case{"berserk", false, false, true, RedAuraSmash::kMaxBursts}}) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& s = sorvelle(eActorCategory::Friend, 3, 3);
    CActor& foe = cast(0, eActorCategory::Enemy, 1, 4, 3, 100000);
    // Sets the stable state's bit directly, so an ordinary fighter parries without an aura or
    // anything else that comes with one.
    if (c.parry) foe.stableFlags_ |= 1u << static_cast<int>(eStableState::Parry);
    if (c.sealed) foe.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
    if (c.berserk) foe.conditions_.Add(static_cast<int>(eConditionType::Berserk), -1, false);
    auto* smash = methodAt<RedAuraSmash>(s, Sorvelle::kSmashIndex);
    // Taken as they come, these draws give three hits and a miss, so four bursts. The parry case
    // must stop after the first although the next draw would hit, and the berserk case must run on
    // although the fourth would miss.
    SorvelleScriptedDraws draws({0, 0, 0, 99});
    use(s, Sorvelle::kSmashIndex, &foe);
    const auto& bursts = smash->GetSwingRecords();
    if (c.bursts < 0) {
      EXPECT_EQ(smash->GetBurstCount(), 4);
      EXPECT_FALSE(bursts.back().anyHit);
      // This case ends on a miss, so it must not reach the check below that every burst hit.
      continue;
    }
    ASSERT_EQ(smash->GetBurstCount(), c.bursts);
    // Holds for the parry case too: its single burst is recorded as a hit, and what cuts the
    // flurry short is the parry, not a failed roll.
    for (const auto& burst : bursts) EXPECT_TRUE(burst.anyHit);
  }
}

TEST_F(SorvelleTest, TheYellowKickIsRefusedWithoutCellsAndUntargetedButForThePlayer) {
  CActor& enemy = sorvelle(eActorCategory::Enemy, 4, 3);
  auto* teleport = methodAt<YellowAuraTeleport>(enemy, Sorvelle::kTeleportIndex);
  // Created through the object store and not put on the map, which is what leaves this actor
  // without a cell.
  CActor* loose = objects_->CreateActor(static_cast<int>(eActorCategory::Friend), 0, 1, 1, 0);
  CCommandController sequence;
  teleport->Prepare(&enemy, loose, &sequence);
  EXPECT_FALSE(teleport->CanExecute()) << "a target without a cell";
  teleport->Prepare(&enemy, nullptr, &sequence);
  EXPECT_FALSE(teleport->CanExecute()) << "an enemy without a target";
  // One method object is prepared three times over, so each call has to settle CanExecute anew and
  // not keep an earlier answer.
  teleport->Prepare(loose, player_, &sequence);
  EXPECT_FALSE(teleport->CanExecute()) << "a user without a cell";

  CActor& player = sorvelle(eActorCategory::Player, 5, 4);
  auto* own = methodAt<YellowAuraTeleport>(player, Sorvelle::kPlayerTeleportIndex);
  // For the player a missing target is allowed: the destination is then the player's own cell, and
  // a retreat within the same room is still chosen.
  own->Prepare(&player, nullptr, &sequence);
  ASSERT_TRUE(own->CanExecute());
  ASSERT_TRUE(own->HasRetreat());
  EXPECT_EQ(map_.GetRoomIndex(own->GetRetreat().x, own->GetRetreat().y), map_.GetRoomIndex(5, 4));
  EXPECT_EQ(own->GetDestination(), player.GetPoints());
}

TEST_F(SorvelleTest, TheRetreatLiesInTheRoomAsFarFromTheTargetAsThreeStepsAllow) {
  for (int i = 0; i < 12; ++i) {
    freshFloor();
    CActor& s = sorvelle(eActorCategory::Enemy, 6, 4);
    CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 3, 100000);
    auto* teleport = methodAt<YellowAuraTeleport>(s, Sorvelle::kTeleportIndex);
    // The choice of cells is random, so twelve seeds from 100 to 111 are tried. The script below
    // governs the battle's draws and leaves this generator alone.
    GameRandom::Instance().setSeed(100 + static_cast<uint32_t>(i));
    SorvelleScriptedDraws draws({}, 0);  // every roll hits
    CCommandController sequence;
    // Prepare alone is enough here: destination, kick and retreat are settled before anything is
    // played, so they can be read without her moving.
    teleport->Prepare(&s, &foe, &sequence);
    ASSERT_TRUE(teleport->CanExecute());
    const auto dest = teleport->GetDestination();
    EXPECT_TRUE(CDungeonMap::IsAdjacent(dest, foe.GetPoints())) << "beside the target";
    ASSERT_TRUE(teleport->HasRetreat());
    const auto retreat = teleport->GetRetreat();
    EXPECT_EQ(map_.GetRoomIndex(retreat.x, retreat.y), map_.GetRoomIndex(dest.x, dest.y));
    // The distance is columns plus rows from the target at (4, 3). The retreat has to use up the
    // full number of steps, not merely stay within it.
    EXPECT_EQ(std::abs(retreat.x - 4) + std::abs(retreat.y - 3), YellowAuraTeleport::kRetreatSteps);
  }
}

TEST_F(SorvelleTest, WithNoFreeCellBesideTheTargetSheKicksOnlyFromBesideIt) {
  struct Case {
    const char* what;
    int col, row;
    bool kicks;
  };
  for (const Case& c : {Case{"beside", 5, 3, true}, Case{"two cells off", 6, 3, false}}) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 3, 100000);
    CActor& s = sorvelle(eActorCategory::Enemy, c.col, c.row);
    // Everything else around the target is taken.
    for (int d = 0; d < DirectionCount; ++d) {
      const CCell* next = map_.GetCellAt(foe.GetPoints())->GetNeighbour(d);
      // Null means there is no neighbour on that side. Cells that hold an actor are passed over,
      // among them her own when she already stands beside the target.
      if (next != nullptr && next->GetObj(eGameObjType::Actor) == nullptr) {
        cast(0, eActorCategory::Friend, 1, next->GetColumn(), next->GetRow());
      }
    }
    auto* teleport = methodAt<YellowAuraTeleport>(s, Sorvelle::kTeleportIndex);
    // With each roll a hit, the kick that is absent from two cells off can only come from the
    // distance.
    SorvelleScriptedDraws draws({}, 0);
    use(s, Sorvelle::kTeleportIndex, &foe);
    EXPECT_EQ(teleport->GetDestination(), (Orrin::Primitive::QzPoint{c.col, c.row})) << "she blinks on her own cell";
    EXPECT_EQ(foe.hp_ < 100000, c.kicks);
    // Her cell is compared in this case alone, because a kick that lands may be followed by a
    // retreat.
    if (!c.kicks) {
      EXPECT_EQ(s.GetPoints(), (Orrin::Primitive::QzPoint{c.col, c.row}));
    }
    EXPECT_EQ(count("blinks"), 1);
  }
}

TEST_F(SorvelleTest, AMissedKickBringsNoDamageLineOrRetreat) {
  CActor& s = sorvelle(eActorCategory::Enemy, 6, 4);
  CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 3, 1000);
  auto* teleport = methodAt<YellowAuraTeleport>(s, Sorvelle::kTeleportIndex);
  SorvelleScriptedDraws draws({}, 99);  // every roll misses
  use(s, Sorvelle::kTeleportIndex, &foe);
  // The retreat hangs on the hit: after a miss she stays on the cell beside the target that the
  // blink took her to, as the position checks below confirm.
  EXPECT_FALSE(teleport->HasRetreat());
  EXPECT_EQ(foe.hp_, 1000);
  EXPECT_EQ(count(" hits "), 0);
  EXPECT_EQ(s.GetPoints(), teleport->GetDestination());
  EXPECT_TRUE(CDungeonMap::IsAdjacent(s.GetPoints(), foe.GetPoints()));
}

TEST_F(SorvelleTest, InACorridorBesideHerTargetSheKicksWithoutMoving) {
  for (bool seen : {true, false}) {
    SCOPED_TRACE(seen);
    freshFloor();
    if (!seen) hideEverything();
    CActor& s = sorvelle(eActorCategory::Enemy, 9, 3);
    CActor& foe = cast(0, eActorCategory::Friend, 1, 10, 3, 100000);
    auto* teleport = methodAt<YellowAuraTeleport>(s, Sorvelle::kTeleportIndex);
    SorvelleScriptedDraws draws({}, 0);
    use(s, Sorvelle::kTeleportIndex, &foe);
    // Destination and retreat are both the cell she is standing on, yet the kick still has to
    // land. Staying put must not be taken for a refusal.
    EXPECT_EQ(teleport->GetDestination(), (Orrin::Primitive::QzPoint{9, 3}));
    EXPECT_EQ(teleport->GetRetreat(), (Orrin::Primitive::QzPoint{9, 3}));
    EXPECT_EQ(s.GetPoints(), (Orrin::Primitive::QzPoint{9, 3}));
    EXPECT_LT(foe.hp_, 100000);
  }
}

TEST_F(SorvelleTest, AKickLeavingOneHpSparesAndOneEqualToTheHpKillsSeenAndUnseen) {
  // The kick's damage under the script, learnt on a target that keeps its HP.
  int32_t damage = 0;
  {
    CActor& s = sorvelle(eActorCategory::Enemy, 6, 4);
    CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 3, 100000);
    auto* teleport = methodAt<YellowAuraTeleport>(s, Sorvelle::kTeleportIndex);
    SorvelleScriptedDraws draws({}, 0);
    CCommandController sequence;
    // Prepared and never played, so the damage is read from the plan while the foe's HP stays as
    // it was.
    teleport->Prepare(&s, &foe, &sequence);
    ASSERT_TRUE(teleport->CanExecute());
    damage = teleport->GetKick().damage;
    ASSERT_GT(damage, 0);
  }
  for (int32_t spare : {1, 0}) {
    SCOPED_TRACE(spare);
    const auto both = SkillRun(23, [&] {
      CActor& s = sorvelle(eActorCategory::Enemy, 6, 4);
      CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 3, 100000);
      // With spare 1 the foe keeps exactly one point; with spare 0 the damage equals the HP, which
      // has to kill.
      foe.hp_ = damage + spare;
      SorvelleScriptedDraws draws({}, 0);
      use(s, Sorvelle::kTeleportIndex, &foe);
      return std::vector<CActor*>{&s, &foe};
    });
    for (const CharFloorReport* r : {&both.first, &both.second}) {
      EXPECT_EQ(r->deaths.empty(), spare == 1) << r->deaths;
      if (spare == 1) {
        // The slash matters: without it the text would also match 10 or 100 HP.
        EXPECT_NE(r->actors.find("hp 1/"), std::string::npos) << r->actors;
      }
    }
    EXPECT_EQ(both.first.actors, both.second.actors);
    EXPECT_EQ(both.first.deaths, both.second.deaths);
    // The lines are sorted first, so the seen and the unseen run need to write the same lines but
    // not in the same order.
    EXPECT_EQ(SortedLines(both.first.lines), SortedLines(both.second.lines));
  }
}

TEST_F(SorvelleTest, EverySkillEndsAliveSeenAndUnseen) {
  struct Scene {
    const char* what;
    std::function<std::vector<CActor*>()> play;
  };
  // Declared before the scenes because the first one fills it by reference, adding one entry for
  // each run.
  std::vector<int32_t> auras;
  const std::vector<Scene> scenes = {
      {"super",
       [&] {
         CActor& s = sorvelle(eActorCategory::Enemy, 4, 3);
         use(s, Sorvelle::kSuperIndex, player_);
         // The second cast starts from an aura and not from none, so one scene covers both ways of
         // picking.
         use(s, Sorvelle::kSuperIndex, player_);
         auras.push_back(self(s).GetAura());
         return std::vector<CActor*>{&s, player_};
       }},
      {"smash",
       [&] {
         CActor& s = sorvelle(eActorCategory::Enemy, 5, 3);
         CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 3, 3000);
         wear(s, 1);
         use(s, Sorvelle::kSmashIndex, &foe);
         return std::vector<CActor*>{&s, &foe};
       }},
      {"teleport",
       [&] {
         CActor& s = sorvelle(eActorCategory::Enemy, 6, 4);
         CActor& foe = cast(0, eActorCategory::Friend, 1, 4, 2, 3000);
         use(s, Sorvelle::kTeleportIndex, &foe);
         return std::vector<CActor*>{&s, &foe};
       }},
      {"parried",
       [&] {
         CActor& s = sorvelle(eActorCategory::Enemy, 3, 2);
         wear(s, 2);
         use(*player_, 0, &s);
         return std::vector<CActor*>{&s};
       }},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.what);
    // Emptied for each scene, so just the one that records auras reaches the comparison at the
    // end.
    auras.clear();
    const auto both = SkillRun(41, scene.play);
    EXPECT_EQ(both.first.actors, both.second.actors);
    EXPECT_EQ(SortedLines(both.first.lines), SortedLines(both.second.lines));
    EXPECT_EQ(both.first.deaths, both.second.deaths);
    if (!auras.empty()) {
      // The first entry is from the first run and the last from the second: seen and unseen must
      // arrive at the same aura.
      EXPECT_EQ(auras.front(), auras.back());
    }
  }
}

}  // namespace
}  // namespace orrin::test
