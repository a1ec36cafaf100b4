// Nevelisk: each role's skill list and records, the emotions (who rolls
// which, the mask wearer's turns, the heal), the emotion counter and its
// reset, the melancholy's and the sweep's average lines, the mask thrown at
// a target with no cell, standing fidgets, and every skill ending alike seen
// and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/nevelisk.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kNeveliskActor = Nevelisk::kActorType;
// Her skill indices in the partner's list and in the enemy's.
constexpr int kPartnerThrow = 1;
constexpr int kPartnerEmotional = 2;
constexpr int kPartnerMelancholy = 3;
// The enemy's list has no mask throw, so the same skill sits one place earlier than in the
// partner's. Her boss form uses the partner's indices.
constexpr int kEnemyEmotional = 1;
constexpr int kEnemyNaginata = 2;

// Most tests put one Nevelisk at (4,3), use a skill by its index and read HP, conditions or log
// lines. Since they share that cell, loops call freshFloor between cases.
class NeveliskTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The maps are merged in order and a later entry replaces an earlier one with the same key, so
    // the three short lines written last win. The whole map is then handed over in one go.
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    texts["const_g_pszEmotional_0"] = "{0} feels";
    texts["const_g_pszMelancholyMask_0"] = "{0} mourns";
    texts["const_g_pszThrowingMask_0"] = "{0} throws at {1}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  CActor& nevelisk(eActorCategory category, int col, int row, int rank = 2) {
    return cast(kNeveliskActor, category, rank, col, row);
  }
  static int count(const std::string& line) {
    const auto all = lines();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }
  // Walks every condition type by number, so a repeated use starts with nothing left over from the
  // one before.
  static void clearConditions(CActor& actor) {
    for (int type = 0; type < ConditionTypeCount; ++type) actor.conditions_.Remove(type);
  }
  // What the skills treat as the mask is an item of the shield category, worn in the shield slot.
  void wearMask(CActor& actor) {
    actor.equipment_[static_cast<size_t>(eEquipSlot::Shield)] = keptItem(eItemCategory::Shield, 7);
  }
};

TEST_F(NeveliskTest, EachRoleHasItsSkillsWithTheirParameters) {
  struct Expect {
    // A pointer is enough here, as type_info objects live until the program ends.
    const std::type_info* type;
    int16_t skillId;
    int kind, formula, reach, range, weight;
  };
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<Expect> methods;
  };
  const Expect general{&typeid(CGeneralAttack), 0, -1, 0, 0, 1, 0};
  const Expect strike{&typeid(CStrikeAttack), 0, -1, 0, 0, 1, 0};
  // A -1 in a row means "not compared". For the enemy, Emotional reaches 3 cells at rank 2, 5 at
  // rank 3 and the whole room at rank 4, where its range falls back to 1. The sweep's range equals
  // the rank in these rows.
  const std::vector<Case> cases = {
      {eActorCategory::Player,
       2,
       {general,
        {&typeid(CGeneralBarrage), -1, -1, -1, -1, -1, -1},
        {&typeid(CGeneralSpreadBarrage), -1, -1, -1, -1, -1, -1},
        {&typeid(CGeneralAroundBarrage), -1, -1, -1, -1, -1, -1},
        {&typeid(CGeneralPenetrateBarrage), -1, -1, -1, -1, -1, -1}}},
      {eActorCategory::Friend,
       2,
       {general,
        {&typeid(ThrowingMask), 238, 2, 1, 3, 3, 20},
        {&typeid(Emotional), 239, 4, 0, 4, 1, 5},
        {&typeid(MelancholyMask), 240, 4, 2, 4, 1, 1}}},
      {eActorCategory::NonPlayer, 2, {strike}},
      {eActorCategory::Enemy,
       2,
       {strike, {&typeid(Emotional), 239, 4, 0, 3, 3, 25}, {&typeid(NaginataAttack), 241, 4, 0, 3, 2, 15}}},
      {eActorCategory::Enemy,
       3,
       {strike, {&typeid(Emotional), 239, 4, 0, 3, 5, 25}, {&typeid(NaginataAttack), 241, 4, 0, 3, 3, 15}}},
      {eActorCategory::Enemy,
       4,
       {strike, {&typeid(Emotional), 239, 4, 0, 4, 1, 25}, {&typeid(NaginataAttack), 241, 4, 0, 3, 4, 15}}},
      // Her own boss: the partner's list, the mask reaching the room.
      {eActorCategory::Boss,
       2,
       {general,
        {&typeid(ThrowingMask), 238, 2, 1, 4, 3, 20},
        {&typeid(Emotional), 239, 4, 0, 4, 1, 5},
        {&typeid(MelancholyMask), 240, 4, 2, 4, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << static_cast<int>(c.category) << " rank " << c.rank);
    CActor& n = nevelisk(c.category, 4, 3, c.rank);
    IActorImpl* b = n.GetBehaviour();
    // An assertion and not an expectation, because the loop reads the list by index and would run
    // past its end if it were shorter.
    ASSERT_EQ(b->GetAttackMethodCount(), static_cast<int>(c.methods.size()));
    for (size_t i = 0; i < c.methods.size(); ++i) {
      const CAttackMethod* m = b->GetAttackMethod(static_cast<int>(i));
      const Expect& e = c.methods[i];
      // This compares the exact dynamic type, so a derived class in that place would fail where a
      // dynamic_cast would let it through.
      EXPECT_EQ(typeid(*m), *e.type) << i;
      // The checks stop early in two steps: a negative skill id ends them after the type, and a
      // negative kind ends them after the id. The zeros and ones that follow -1 in the general and
      // strike rows are therefore never read.
      if (e.skillId < 0) continue;
      EXPECT_EQ(m->GetSkillId(), e.skillId) << i;
      if (e.kind < 0) continue;
      EXPECT_EQ(m->attackKind_, e.kind) << i;
      EXPECT_EQ(m->damageFormula_, e.formula) << i;
      EXPECT_EQ(static_cast<int>(m->reachShape_), e.reach) << i;
      EXPECT_EQ(m->range_, e.range) << i;
      EXPECT_EQ(m->weight_, e.weight) << i;
    }
    freshFloor();
  }
}

TEST_F(NeveliskTest, EachRoleSetsItsOwnRecords) {
  struct Case {
    eActorCategory category;
    int index;
    int fps, frameCount, loops;
    int firstFrame, firstPage;
  };
  // A walk record starts at 8 frames per step of the index, plus 3: Walk + 2 gives 19 on page 0.
  // Walk + 7 gives 59, and with 36 frames to a page that is frame 23 of page 1.
  const std::vector<Case> cases = {
      {eActorCategory::Player, Nevelisk::kPlayerFidget, 10, 39, -1, 32, 0},
      {eActorCategory::Player, Nevelisk::kPlayerCast, 12, 12, 1, 1, 24},
      {eActorCategory::Player, Nevelisk::kPlayerCastHold, 20, 8, -1, 22, 24},
      {eActorCategory::Friend, AnimIndex::Walk + 0, 20, 14, -1, 3, 0},
      {eActorCategory::Friend, AnimIndex::Walk + 7, 20, 14, -1, 23, 1},  // 56 + 3 wraps onto the next page
      {eActorCategory::Friend, AnimIndex::Idle + 4, 20, 14, -1, 32, 6},
      {eActorCategory::Friend, Nevelisk::kPartnerFidget, 10, 38, -1, 28, 7},
      {eActorCategory::Friend, AnimIndex::SkillAttack, 20, 8, 0, 0, 8},
      {eActorCategory::NonPlayer, AnimIndex::SkillAttack + 1, 20, 2, -1, 6, 8},
      {eActorCategory::Enemy, AnimIndex::SkillAttack, 20, 8, 0, 0, 4},
      {eActorCategory::Enemy, AnimIndex::SkillAttack + 2, 15, 2, 1, 8, 4},
      {eActorCategory::Enemy, AnimIndex::SkillAttack + 5, 15, 2, 1, 20, 4},
      {eActorCategory::Boss, AnimIndex::Walk + 2, 20, 14, -1, 19, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << static_cast<int>(c.category) << " record " << c.index);
    CActor& n = nevelisk(c.category, 4, 3);
    // The at() call throws on an index outside the table, so a missing record fails the test
    // instead of reading past the end.
    const AnimDef& def = n.GetAnimTable().at(static_cast<size_t>(c.index));
    EXPECT_EQ(def.fps, c.fps);
    EXPECT_EQ(def.frameCount, c.frameCount);
    EXPECT_EQ(def.loops, c.loops);
    // Stops the test before the first frame of an empty record is read.
    ASSERT_FALSE(def.frames.empty());
    EXPECT_EQ(def.frames[0], c.firstFrame);
    EXPECT_EQ(def.pages[0], c.firstPage);
    freshFloor();
  }
  // Her own boss does not fidget: record 29 stays the shared one.
  CActor& boss = nevelisk(eActorCategory::Boss, 4, 3);
  // Compared with the shared default and not with a fixed number, so the check holds if that
  // default is changed.
  EXPECT_EQ(boss.GetAnimTable().at(Nevelisk::kPartnerFidget).frameCount,
            DefaultAnimDef(Nevelisk::kPartnerFidget).frameCount);
}

TEST_F(NeveliskTest, TheFidgetsCountAsStandingForTheirRoleOnly) {
  struct Case {
    eActorCategory category;
    int anim;
    bool standing;
  };
  // Each fidget is tried on its own role and on the other one, because the record number alone
  // does not decide: the partner's fidget is no standing pose for the player or an enemy.
  for (const Case& c : {Case{eActorCategory::Player, Nevelisk::kPlayerFidget, true},
                        Case{eActorCategory::Friend, Nevelisk::kPartnerFidget, true},
                        Case{eActorCategory::Friend, Nevelisk::kPlayerFidget, false},
                        Case{eActorCategory::Player, Nevelisk::kPartnerFidget, false},
                        Case{eActorCategory::Enemy, Nevelisk::kPartnerFidget, false}}) {
    CActor& n = nevelisk(c.category, 4, 3);
    // Set directly, so the answer depends on the current record and not on how an animation would
    // be started.
    n.curAnim_ = static_cast<int16_t>(c.anim);
    EXPECT_EQ(n.GetBehaviour()->IsStandingAnim(), c.standing)
        << "category " << static_cast<int>(c.category) << " anim " << c.anim;
    freshFloor();
  }
}

TEST_F(NeveliskTest, EmotionalsReachAndWeightFollowTheOwner) {
  struct Case {
    eActorCategory category;
    int type;
    int rank;
    eReachShape reach;
    int range, weight;
  };
  // A different actor type, to tell apart what follows from the category and what from being
  // Nevelisk. For the boss rows the type changes the weight, 5 against 0, while the reach stays
  // the same.
  const int other = static_cast<int>(eActorType::Mornstel);
  // On the hostile and neutral side the reach grows with the rank: rank 0 gives a diamond of 3,
  // rank 3 a diamond of 5 and rank 7 the whole room. The friend gets the room even at rank 0.
  for (const Case& c : {Case{eActorCategory::Boss, kNeveliskActor, 2, eReachShape::SameRoom, 1, 5},
                        Case{eActorCategory::Boss, other, 2, eReachShape::SameRoom, 1, 0},
                        Case{eActorCategory::Friend, other, 0, eReachShape::SameRoom, 1, 5},
                        Case{eActorCategory::Enemy, other, 0, eReachShape::Diamond, 3, 25},
                        Case{eActorCategory::NonPlayer, other, 3, eReachShape::Diamond, 5, 25},
                        Case{eActorCategory::Enemy, other, 7, eReachShape::SameRoom, 1, 25}}) {
    CActor& owner = cast(c.type, c.category, c.rank, 4, 3);
    // The row starts as the whole room with weight 0, so a diamond or another weight seen
    // afterwards must come from FitTo.
    SkillRow row = SkillRowOf<Emotional>(eSkillId::Emotional, eAttackType::Skill, eDamageFormula::Normal,
                                         eReachShape::SameRoom, 1, 0);
    Emotional skill(row);
    skill.FitTo(owner);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " category " << static_cast<int>(c.category));
    EXPECT_EQ(skill.reachShape_, c.reach);
    EXPECT_EQ(skill.range_, c.range);
    EXPECT_EQ(skill.weight_, c.weight);
    freshFloor();
  }
}

// Which emotion a use rolled, read from what it left on the ally.
int EmotionSeen(const CActor& ally, int32_t hpBefore) {
  // The first match decides, so the order counts when a use leaves more than one mark. The ally's
  // conditions must be cleared beforehand, or an older mark would be read. A result of -1 means
  // that none of the five was found.
  if (ally.HasCondition(eConditionType::Melancholic)) return 4;
  if (ally.hp_ > hpBefore) return 3;
  if (ally.HasCondition(eConditionType::Hardening)) return 2;
  if (ally.HasCondition(eConditionType::Strengthening)) return 1;
  if (ally.HasCondition(eConditionType::Quick)) return 0;
  return -1;
}

TEST_F(NeveliskTest, OnlyThePlayersSideFeelsTheFifthEmotion) {
  struct Case {
    eActorCategory user, ally;
    bool fifth;
  };
  for (const Case& c : {Case{eActorCategory::Friend, eActorCategory::Player, true},
                        Case{eActorCategory::Enemy, eActorCategory::Enemy, false}}) {
    SCOPED_TRACE(static_cast<int>(c.user));
    freshFloor();
    hideEverything();
    CActor& n = nevelisk(c.user, 4, 3, 4);
    // The partner's ally is the player, and the enemy's is a plain fighter of its own category
    // standing next to her.
    CActor& ally = c.ally == eActorCategory::Player ? *player_ : cast(0, c.ally, 1, 5, 3);
    std::map<int, int> seen;
    constexpr int kUses = 400;
    for (int i = 0; i < kUses; ++i) {
      clearConditions(ally);
      ally.maxHp_ = 1000;
      // 100 of 1000 HP leaves room for the heal, so the third kind shows as a rise above 100. Both
      // values are set again before each use, because an earlier heal would otherwise carry over.
      ally.hp_ = 100;
      auto* self = dynamic_cast<Nevelisk*>(n.GetBehaviour());
      // A use starts the emotion counter, which blocks the skill for a while; clearing it keeps
      // all the uses alike.
      self->ResetAI();
      use(n, c.user == eActorCategory::Friend ? kPartnerEmotional : kEnemyEmotional, &ally);
      ++seen[EmotionSeen(ally, 100)];
    }
    // No use may go by without a mark that EmotionSeen knows.
    EXPECT_EQ(seen.count(-1), 0u);
    // Asked before the loop below, because reading seen[e] adds a zero entry for a missing key and
    // would make the fifth emotion look rolled.
    EXPECT_EQ(seen.count(4) != 0, c.fifth);
    const int kinds = c.fifth ? 5 : 4;
    // 400 uses give about 80 for each of five emotions or 100 for each of four. The standard
    // deviation is 8 to 9, so a margin of 40 passes an even roll and still catches an emotion that
    // is missing or strongly favoured.
    for (int e = 0; e < kinds; ++e) {
      // Even: each near kUses / kinds (well inside 4 standard deviations).
      EXPECT_NEAR(seen[e], kUses / kinds, 40) << "emotion " << e;
    }
  }
}

TEST_F(NeveliskTest, AMaskWearerTakesBadConditionsForTwoTurnsAndDoublesTheRest) {
  // With a mask a bad condition lasts 2 turns whatever was asked, 5 or 8, and a good one goes from
  // 30 to 60. A duration of -1 is passed through and not doubled to -2. Without a mask the 5 stays
  // as it is.
  EXPECT_EQ(Emotional::DurationFor(static_cast<int>(eConditionType::Melancholic), 5, true), 2);
  EXPECT_EQ(Emotional::DurationFor(static_cast<int>(eConditionType::Soften), 8, true), 2);
  EXPECT_EQ(Emotional::DurationFor(static_cast<int>(eConditionType::Regenerate), 30, true), 60);
  EXPECT_EQ(Emotional::DurationFor(static_cast<int>(eConditionType::Revival), -1, true), -1);
  EXPECT_EQ(Emotional::DurationFor(static_cast<int>(eConditionType::Melancholic), 5, false), 5);

  // Through a use: the fifth emotion on a masked player from a level-20 partner.
  hideEverything();
  CActor& n = nevelisk(eActorCategory::Friend, 4, 3);
  n.level_ = 20;
  wearMask(*player_);
  bool found = false;
  // Which emotion comes is random, so the use is repeated until the fifth turns up. At one in
  // five, 200 misses in a row are practically impossible. The loop ends right after the hit, so
  // the conditions of that use are still there for the checks.
  for (int i = 0; i < 200 && !found; ++i) {
    clearConditions(*player_);
    dynamic_cast<Nevelisk*>(n.GetBehaviour())->ResetAI();
    use(n, kPartnerEmotional, player_);
    found = player_->HasCondition(eConditionType::Melancholic);
  }
  // The slots read below depend on this use having happened, so the test stops here if the emotion
  // never came.
  ASSERT_TRUE(found);
  EXPECT_EQ(player_->conditions_.GetSlot(static_cast<int>(eConditionType::Melancholic))->duration, 2);
  // The unmasked length is the level plus 10, so 30 turns at level 20, and the mask makes it 60.
  EXPECT_EQ(player_->conditions_.GetSlot(static_cast<int>(eConditionType::Regenerate))->duration, 2 * (20 + 10));
  EXPECT_TRUE(player_->HasCondition(eConditionType::Revival));
}

TEST_F(NeveliskTest, TheHealIsHalfAgainForAMaskAndCapped) {
  // The mask adds half of the plain result: 40 becomes 60.
  EXPECT_EQ(Emotional::HealFor(200, 10, 20, false), 40);
  EXPECT_EQ(Emotional::HealFor(200, 10, 20, true), 60);
  // Large HP: the product stays in 64 bits and the heal stops at the cap.
  EXPECT_EQ(Emotional::HealFor(2000000000, 50, 0, false), 999999999);
  // With a third argument of 0 the second one acts as a percentage: 80 percent of 20000000 is
  // 16000000, which is below the cap and comes through unchanged.
  EXPECT_EQ(Emotional::HealFor(20000000, 80, 0, false), 16000000);
}

TEST_F(NeveliskTest, TheCounterCountsOnUntilResetAndGatesEmotional) {
  CActor& partner = nevelisk(eActorCategory::Friend, 4, 3);
  auto& self = behaviourOf<Nevelisk>(partner);
  CAttackMethod* emotional = partner.GetBehaviour()->GetAttackMethod(kPartnerEmotional);
  // Stepping must not start the counter by itself; the use further down is what moves it from 0 to
  // 1.
  EXPECT_EQ(self.StepEmotionCounter(), 0) << "a free counter stays at 0";
  use(partner, kPartnerEmotional, player_);
  EXPECT_EQ(self.emotionCounter_, 1);
  EXPECT_EQ(self.StepEmotionCounter(), 2);
  // At the limit itself the skill is still blocked. It takes one more turn, run through OnTurnAI,
  // to make it usable again.
  self.emotionCounter_ = Nevelisk::kPartnerEmotionTurns;
  EXPECT_FALSE(emotional->CanUse(&partner));
  self.OnTurnAI();
  EXPECT_TRUE(emotional->CanUse(&partner));
  self.idleTimer_ = 3.0f;
  // The number of methods is noted before the reset, to show that ResetAI does not build the list
  // a second time.
  const int methods = self.GetAttackMethodCount();
  self.ResetAI();
  EXPECT_EQ(self.emotionCounter_, 0);
  EXPECT_EQ(self.idleTimer_, 3.0f) << "the reset clears the counter alone";
  EXPECT_EQ(self.GetAttackMethodCount(), methods);

  // An enemy uses it once until reset; a boss of hers whenever.
  CActor& enemy = nevelisk(eActorCategory::Enemy, 5, 4);
  // A high count stands for a long wait: for an enemy, passing turns do not free the skill. The
  // boss below can use it although its counter is running.
  behaviourOf<Nevelisk>(enemy).emotionCounter_ = 500;
  EXPECT_FALSE(enemy.GetBehaviour()->GetAttackMethod(kEnemyEmotional)->CanUse(&enemy));
  CActor& boss = nevelisk(eActorCategory::Boss, 6, 4);
  behaviourOf<Nevelisk>(boss).emotionCounter_ = 2;
  EXPECT_TRUE(boss.GetBehaviour()->GetAttackMethod(kPartnerEmotional)->CanUse(&boss));
}

TEST_F(NeveliskTest, TheAverageLineNeedsTwoTargetsAndTheHitsEachSkillAsks) {
  struct Case {
    const char* what;
    eActorCategory user;
    int index;
    std::vector<std::pair<int, int>> foes;
    int averages;
  };
  // The melancholy needs two hits among two or more; the sweep one hit among two or more.
  const std::vector<Case> cases = {
      {"melancholy, two foes", eActorCategory::Friend, kPartnerMelancholy, {{5, 3}, {6, 4}}, 1},
      {"melancholy, one foe", eActorCategory::Friend, kPartnerMelancholy, {{5, 3}}, 0},
      {"sweep, two foes", eActorCategory::Enemy, kEnemyNaginata, {{4, 4}, {5, 4}}, 1},
      {"sweep, one foe", eActorCategory::Enemy, kEnemyNaginata, {{4, 4}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    // Rank 3 gives the sweep a range of 3, so both of its foes next to her are well within reach.
    CActor& n = nevelisk(c.user, 4, 3, 3);
    std::vector<CActor*> foes;
    for (auto [col, row] : c.foes) {
      const eActorCategory side = c.user == eActorCategory::Friend ? eActorCategory::Enemy : eActorCategory::Friend;
      foes.push_back(&cast(0, side, 1, col, row, 1000));
      // Without defence a blow that lands takes off HP, which the last check of the loop relies
      // on.
      foes.back()->baseDefense_ = 0;
    }
    // The player is a foe to an enemy Nevelisk too, so the extra HP keep a stray blow from
    // bringing the player down in the middle of the test.
    if (c.user == eActorCategory::Enemy) player_->hp_ = player_->maxHp_ = 1000;
    use(n, c.index, foes.front());
    int averages = 0;
    for (const std::string& line : lines()) averages += line.find("on average") != std::string::npos ? 1 : 0;
    EXPECT_EQ(averages, c.averages);
    // Every foe has to be hurt. This shows that a count of zero averages comes from having a
    // single target and not from blows that missed.
    for (CActor* foe : foes) EXPECT_LT(foe->hp_, 1000);
  }
}

TEST_F(NeveliskTest, AMaskAtATargetWithNoCellSkipsItsFlightButStillStrikes) {
  CActor& n = nevelisk(eActorCategory::Enemy, 4, 3);
  // Created in the object list without being put on a cell, which is the state this test is about.
  // The cast helper used elsewhere takes a column and a row.
  CActor* loose = objects_->CreateActor(static_cast<int>(eActorCategory::Friend), 0, 1, 1, 0);
  loose->hp_ = loose->maxHp_ = 1000;
  auto row = SkillRowOf<ThrowingMask>(eSkillId::ThrowingMask, eAttackType::Barrage, eDamageFormula::Skill,
                                      eReachShape::Diamond, 3, 20);
  // Her own list holds no mask as an enemy: the skill alone, used as the action would.
  ThrowingMask mask(row);
  // The sequence is filled and looked through but never run, so the test judges the queued steps
  // and not the target's HP.
  CCommandController sequence;
  mask.Prepare(&n, loose, &sequence);
  // Execute is called by hand below, so its precondition is checked first and the test stops if it
  // does not hold.
  ASSERT_TRUE(mask.CanExecute());
  mask.shown_ = true;
  mask.Execute();
  bool flies = false;
  bool logs = false;
  // Looks at the class of each queued step: a move step would be the mask's flight and a log step
  // its line. The flags gather over the whole sequence, so the position of a step does not matter.
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    flies = flies || dynamic_cast<const CCmdMoveLocation*>(sequence.GetStep(i)) != nullptr;
    logs = logs || dynamic_cast<const CCmdLogMessage*>(sequence.GetStep(i)) != nullptr;
  }
  EXPECT_FALSE(flies);
  EXPECT_TRUE(logs);
  // The blow is still asked for: its queued damage is in the sequence after the line.
  EXPECT_GT(sequence.GetStepCount(), 2u);
}

TEST_F(NeveliskTest, TheMaskIsNotThrownWithAFoeAlongsideAndThePartnerAimsBesideThePlayer) {
  CActor& partner = nevelisk(eActorCategory::Friend, 4, 3);
  CAttackMethod* mask = partner.GetBehaviour()->GetAttackMethod(kPartnerThrow);
  // Two columns and two rows from the partner, so this foe does not count as alongside her and the
  // mask may still be used.
  CActor& far = cast(0, eActorCategory::Enemy, 1, 6, 5);
  EXPECT_TRUE(mask->CanUse(&partner));
  EXPECT_FALSE(mask->CanTarget(&partner, &far)) << "not beside the player";
  // Cast after the first CanUse check on purpose, since (3,2) touches the partner's cell at a
  // corner and blocks the throw from then on.
  CActor& near = cast(0, eActorCategory::Enemy, 1, 3, 2);
  // CanTarget and CanUse answer separate questions: this foe is a fitting target beside the
  // player, yet its nearness to the partner forbids the throw.
  EXPECT_TRUE(mask->CanTarget(&partner, &near));
  EXPECT_FALSE(mask->CanUse(&partner)) << "a foe stands beside her";
}

TEST_F(NeveliskTest, EverySkillEndsAliveSeenAndUnseen) {
  struct Scene {
    const char* what;
    // Stored as a function and not as ready actors, because the scene has to be set up from the
    // start for each run. The user comes first in the returned list and the target second, which
    // is why the scenes aim at w[1].
    std::function<std::vector<CActor*>()> play;
  };
  const std::vector<Scene> scenes = {
      {"emotional",
       [this] {
         CActor& n = nevelisk(eActorCategory::Friend, 4, 3);
         // Low HP, so that a rolled heal has something to restore and shows up in the comparison.
         player_->hp_ = 10;
         std::vector<CActor*> w = {&n, player_};
         use(n, kPartnerEmotional, player_);
         return w;
       }},
      {"melancholy",
       [this] {
         CActor& n = nevelisk(eActorCategory::Friend, 4, 3);
         std::vector<CActor*> w = {&n, &cast(0, eActorCategory::Enemy, 1, 5, 3), &cast(0, eActorCategory::Enemy, 1, 6, 4)};
         use(n, kPartnerMelancholy, w[1]);
         return w;
       }},
      {"sweep",
       [this] {
         CActor& n = nevelisk(eActorCategory::Enemy, 4, 3, 3);
         // Two foes with 300 HP each, so the sweep strikes more than one actor and the average
         // line is part of what gets compared.
         std::vector<CActor*> w = {&n, &cast(0, eActorCategory::Friend, 1, 4, 4, 300),
                                   &cast(0, eActorCategory::Friend, 1, 5, 4, 300)};
         use(n, kEnemyNaginata, w[1]);
         return w;
       }},
      {"mask",
       [this] {
         CActor& n = nevelisk(eActorCategory::Friend, 4, 3);
         std::vector<CActor*> w = {&n, &cast(0, eActorCategory::Enemy, 1, 3, 3, 300)};
         use(n, kPartnerThrow, w[1]);
         return w;
       }},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.what);
    const auto both = SkillRun(31, scene.play);
    // Compares what the two runs left behind, so a step that changes the floor when seen but not
    // when unseen shows up here.
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test
