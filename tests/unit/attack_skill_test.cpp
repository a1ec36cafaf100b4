// The skill base (targets in reach by shape, the presentation record, the
// shared steps, the deferred death), the all-cancel skill (who it may choose,
// what it removes and when) and the item-use skill (the item made, used and
// deleted, the motions by family, the two characters' choices).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/command/cmdobject.h"
#include "game/attack/allcancelskill.h"
#include "game/attack/itemuseskill.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionset.h"
#include "game/item/cardimpl.h"
#include "game/item/drugimpl.h"
#include "game/item/foodimpl.h"
#include "game/item/inventory.h"
#include "support/card_floor.h"
#include "support/frame_step.h"

namespace orrin::test {
namespace {

// Facings are direction numbers: 2 looks toward rising columns, and the user that turns west in a
// later test reads 6.
constexpr int kSkillFaceEast = 2;

// A skill that only records which form ran.
class RecordingSkill : public CSkillAttack {
 public:
  int16_t GetSkillId() const override { return 700; }
  void ExecuteAnimated() override { forms.push_back("animated"); }
  void ExecuteImmediate() override { forms.push_back("immediate"); }
  std::vector<std::string> forms;
};

// Raw draws in the listed order (then 0), counted.
class ListedDraws : public IBattleRandom {
 public:
  explicit ListedDraws(std::vector<uint32_t> values) : values_(std::move(values)) {}
  // The counter runs on past the end of the list, so a chooser that draws too often ends with a
  // count above the list's size instead of hiding behind the zeros.
  uint32_t Raw() override { return taken < values_.size() ? values_[taken++] : (++taken, 0u); }
  // Ranged draws answer the lower bound and leave the counter alone; only raw draws are counted.
  int32_t Range(int32_t lo, int32_t) override { return lo; }
  float RangeFloat(float lo, float) override { return lo; }
  size_t taken = 0;

 private:
  std::vector<uint32_t> values_;
};

// An item-use skill that always makes the one kind.
class FixedUseItemMethod : public CUseItemMethod {
 public:
  // The type is a plain int because each category has its own enum for it, so callers cast before
  // passing it in.
  FixedUseItemMethod(eItemCategory category, int type) : category_(static_cast<int>(category)), type_(type) {}
  void ChooseItem(int& category, int& type) override {
    category = category_;
    type = type_;
  }

 private:
  int category_;
  int type_;
};

class SkillAttackTest : public CardFloorTest {
 protected:
  void SetUp() override {
    CardFloorTest::SetUp();
    // The use and heal messages are added to the card texts, and the whole map is then set at
    // once. Each use message has its own verb, so a log line tells which one was picked: the drug
    // test looks for " drinks ".
    std::map<std::string, std::string> texts = CardTexts();
    texts["const_g_pszUseMessage_0"] = "{0} eats {1}";
    texts["const_g_pszUseMessage_3"] = "{0} drinks {1}";
    texts["const_g_pszUseMessage_6"] = "{0} reads {1}";
    texts["const_g_pszUseMessage_9"] = "{0} uses {1}";
    texts["const_g_pszHealMessage_0"] = "heal {0} {1}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  // Plays the sequence frame by frame; answers the time at which `done`
  // first held (-1: never).
  static float PlayUntil(CCommandController& sequence, const std::function<bool()>& done) {
    // The clock is read after each update, so the answer is the end of the frame in which the
    // condition first held, not the exact moment of the step.
    float clock = 0.0f;
    float at = -1.0f;
    sequence.Start();
    // The cap of 2000 frames keeps a sequence that never finishes from hanging the run; the check
    // after the loop then reports it.
    for (int frame = 0; frame < 2000 && !sequence.IsFinished(); ++frame) {
      sequence.Update(kFrame);
      clock += kFrame;
      // Only the first hit is kept, but playing goes on to the end, because callers look at the
      // final state afterwards.
      if (at < 0.0f && done()) at = clock;
    }
    EXPECT_TRUE(sequence.IsFinished());
    return at;
  }
  static std::vector<int> ActiveConditions(const CActor& actor) {
    std::vector<int> out;
    // Types are visited in rising order, so the result can be compared with a literal list.
    for (int type = 0; type < ConditionTypeCount; ++type) {
      if (actor.conditions_.IsActive(type)) out.push_back(type);
    }
    return out;
  }
  static void Give(CActor& actor, eConditionType type) { actor.conditions_.Add(static_cast<int>(type), 10, false); }

  // Each test gets a new fixture and so an empty sequence; a test that fills it more than once has
  // to clear it in between.
  CCommandController sequence_;
};

// ---- the skill base ----

TEST_F(SkillAttackTest, TargetsInReachByShape) {
  // The user on (4, 3) faces east; the room is (1,1)-(7,5), the player
  // stands on (2, 2).
  CActor& user = Put(eActorCategory::Enemy, 4, 3);
  user.facing_ = kSkillFaceEast;
  CActor& ahead = Put(eActorCategory::Enemy, 5, 3);
  CActor& south = Put(eActorCategory::Friend, 4, 4);
  CActor& northWest = Put(eActorCategory::Enemy, 3, 2);
  // The last cell a line of range 3 can reach from column 4, since 4 + 3 = 7. It is also in the
  // room, but not adjacent.
  CActor& far = Put(eActorCategory::Enemy, 7, 3);
  // A dead actor inside the room, which the same-room case must leave out.
  Put(eActorCategory::Enemy, 5, 4).hp_ = 0;
  Put(eActorCategory::Enemy, 11, 3);  // outside the room
  struct Case {
    const char* name;
    eReachShape shape;
    int8_t range;
    std::vector<IGameObj*> wanted;
  };
  // The lists are compared in order, so the room case also pins the sequence of the targets. Its
  // range of 1 does not limit it: the actor three cells away is still wanted, while the user
  // itself is not.
  const Case cases[] = {
      {"adjacent: only the actor ahead", eReachShape::Adjacent, 1, {&ahead}},
      {"a line: only the facing line", eReachShape::Line, 3, {&ahead, &far}},
      {"the room: every live actor in it, in floor order", eReachShape::SameRoom, 1,
       {player_, &ahead, &south, &northWest, &far}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSkill skill;
    skill.reachShape_ = c.shape;
    skill.range_ = c.range;
    // Collecting needs only the user; it has to work with neither a target nor a sequence.
    skill.Prepare(&user, nullptr, nullptr);
    skill.CollectTargetsInReach();
    EXPECT_EQ(skill.targets_, c.wanted);
  }
}

TEST_F(SkillAttackTest, PrepareResetsTheRecordAndExecuteTakesTheForm) {
  CActor& user = Put(eActorCategory::Enemy, 3, 3);
  user.facing_ = 5;
  RecordingSkill skill;
  // Leftovers of an earlier use. Each differs from the value expected after Prepare, so a field
  // that Prepare failed to reset would be noticed.
  skill.effectId_ = 65;
  skill.soundId_ = 5;
  skill.effectScale_ = 3.0f;
  skill.Prepare(&user, player_, &sequence_);
  EXPECT_EQ(skill.effectId_, CSkillAttack::kNoEffect);
  EXPECT_EQ(skill.soundId_, CSkillAttack::kNoSound);
  EXPECT_FLOAT_EQ(skill.effectScale_, 1.5f);
  EXPECT_EQ(skill.attackAnim_, 13) << "8 plus the facing";
  ASSERT_TRUE(skill.CanExecute());
  EXPECT_EQ(skill.targets_, std::vector<IGameObj*>{player_});
  // The form is decided by the flag at the moment of Execute, so one prepared skill can run both
  // ways without another Prepare.
  for (const bool shown : {true, false}) {
    skill.shown_ = shown;
    skill.Execute();
  }
  EXPECT_EQ(skill.forms, (std::vector<std::string>{"animated", "immediate"}));
}

TEST_F(SkillAttackTest, SharedStepsQueueWhatTheRecordHolds) {
  struct Case {
    const char* name;
    int32_t effect;
    int32_t sound;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"nothing set: nothing queued", CSkillAttack::kNoEffect, CSkillAttack::kNoSound, {}},
      {"an effect and its sound", 65, 5, {"effect", "sound 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCommandController sequence;
    RecordingSkill skill;
    skill.Prepare(player_, player_, &sequence);
    // The record is filled after Prepare, because Prepare sets both ids back to their "none"
    // values and would wipe anything set earlier.
    skill.effectId_ = c.effect;
    skill.soundId_ = c.sound;
    skill.PushSkillEffect(player_, 0.3f);
    EXPECT_EQ(steps(sequence), c.steps);
  }
  CCommandController flourish;
  // The free function takes the effect id directly instead of reading a record, and queues its
  // sound before the effect, the reverse of the order above.
  PlaySkillSeAndEffect(player_, flourish, 65, 0.2f);
  EXPECT_EQ(steps(flourish), (std::vector<std::string>{"sound 13", "effect"}));
}

TEST_F(SkillAttackTest, ADeathIsRegisteredWhenTheSequenceReachesIt) {
  CActor& victim = Put(eActorCategory::Enemy, 4, 3);
  RecordingSkill skill;
  skill.Prepare(player_, &victim, &sequence_);
  DeadInfo info;
  info.victim = &victim;
  info.killer = player_;
  info.skillId = 700;
  skill.PushRegisterDeath(info, 0.5f);
  // Pushing only queues the step; the turn runner must know of no death until the sequence is
  // played.
  EXPECT_TRUE(turns_->GetRunner().GetDeaths().empty());
  const float at = PlayUntil(sequence_, [this] { return !turns_->GetRunner().GetDeaths().empty(); });
  // Only a lower bound is checked, as the time found is rounded up to a frame's end.
  EXPECT_GE(at, 0.5f);
  ASSERT_EQ(turns_->GetRunner().GetDeaths().size(), 1u);
  EXPECT_EQ(turns_->GetRunner().GetDeaths()[0].skillId, 700);
}

// ---- the all-cancel skill ----

TEST_F(SkillAttackTest, AllcancelChoosesOnlyTargetsWithSomethingToRemove) {
  using C = eConditionType;
  struct Case {
    const char* name;
    std::vector<C> conditions;
    bool choosable;
  };
  const Case cases[] = {
      {"no conditions", {}, false},
      {"only bad ones", {C::Sleep, C::Confusion}, false},
      {"Drunk, though bad", {C::Drunk}, true},
      {"a good one among bad", {C::Sleep, C::Quick}, true},
  };
  CActor& user = Put(eActorCategory::Enemy, 4, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same player serves all cases. Without this, Drunk from the third case would still be
    // there in the fourth and make it pass by itself.
    player_->conditions_.RemoveAll();
    for (const C type : c.conditions) Give(*player_, type);
    CAllcancelMethod method;
    EXPECT_EQ(method.CanTarget(&user, player_), c.choosable);
  }
  CAllcancelMethod method;
  // The player still has Sleep and Quick from the last case and would be choosable, so the refusal
  // comes from the missing user alone.
  EXPECT_FALSE(method.CanTarget(nullptr, player_)) << "only actors use it";
}

TEST_F(SkillAttackTest, AllcancelRemovesTheGoodConditionsWhenTheProjectileArrives) {
  using C = eConditionType;
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "seen" : "unseen");
    CActor& user = Put(eActorCategory::Enemy, 5, 2);
    player_->conditions_.RemoveAll();
    for (const C type : {C::Quick, C::Strong, C::Drunk, C::Sleep}) Give(*player_, type);
    // The log outlives a pass, so it is emptied here; otherwise the first line checked below could
    // be the one written by the seen pass.
    MessageLog::getInstance().Clear();
    sequence_.Clear();
    CAllcancelMethod method;
    method.Prepare(&user, player_, &sequence_);
    ASSERT_TRUE(method.CanExecute());
    method.shown_ = shown;
    method.Execute();
    EXPECT_EQ(user.facing_, 6) << "turned west to the target";
    if (shown) {
      // In the seen form Execute only queues steps, so all four conditions are still active until
      // the sequence plays.
      EXPECT_EQ(ActiveConditions(*player_).size(), 4u) << "nothing before the flight";
      // From half a cell west of the user to the target's cell: 250 units.
      const float arrival = 0.15f + 250.0f * CAllcancelMethod::kFlightPerUnit;
      const float at = PlayUntil(sequence_, [this] { return !player_->HasCondition(C::Quick); });
      // The user is three cells east of the target; less the half cell at the start, that is 2.5
      // cells of 100 units. The three frames of slack allow for the clock moving in whole frames.
      EXPECT_GE(at, arrival);
      EXPECT_LT(at, arrival + 3 * kFrame);
    }
    // The unseen form has played no sequence at this point, so its removal must be complete when
    // Execute returns.
    EXPECT_EQ(ActiveConditions(*player_), std::vector<int>{static_cast<int>(C::Sleep)});
    ASSERT_FALSE(lines().empty());
    EXPECT_NE(lines().front().find("uses <icon = 6>"), std::string::npos) << lines().front();
    // The second pass puts its user on (5, 2) again, so this one is released and the cell's actor
    // slot is emptied by hand.
    objects_->Release(&user);
    map_.GetCell(5, 2)->SetObj(eGameObjType::Actor, nullptr);
  }
}

// ---- the item-use skill ----

TEST_F(SkillAttackTest, TheItemIsUsedAndDeletedWithoutEverBeingPlaced) {
  CActor& user = Put(eActorCategory::Friend, 4, 3);
  user.hp_ = 50;
  // A user without an inventory counts as holding 0 items, both before and after.
  const int bagBefore = user.inventory_ != nullptr ? user.inventory_->Size() : 0;
  FixedUseItemMethod method(eItemCategory::Drug, static_cast<int>(eDrugType::GreenTea));
  method.Prepare(&user, nullptr, &sequence_);
  ASSERT_TRUE(method.CanExecute());
  method.shown_ = true;
  method.Execute();
  // The item is deleted while the sequence plays and this pointer then dangles, so its fields are
  // read before PlayUntil.
  const IItemImpl* made = method.GetItem();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->location_, eItemLocation::None);
  EXPECT_EQ(made->holder_, nullptr);
  const float released = PlayUntil(sequence_, [&method] { return method.GetItem() == nullptr; });
  // PlayUntil answers -1 when the item was never released, so a positive time also proves that the
  // release happened.
  EXPECT_GT(released, 0.0f) << "deleted once the use has played";
  EXPECT_EQ(user.hp_, 70) << "the drink's own effect";
  EXPECT_EQ(user.inventory_ != nullptr ? user.inventory_->Size() : 0, bagBefore);
  EXPECT_EQ(map_.GetCellAt(user.GetPoints())->GetObj(eGameObjType::Item), nullptr);
  ASSERT_FALSE(lines().empty());
  EXPECT_NE(lines().front().find(" drinks "), std::string::npos) << lines().front();
}

TEST_F(SkillAttackTest, MotionsByFamily) {
  struct Case {
    const char* name;
    eItemCategory category;
    int type;
    std::vector<int> motions;
  };
  const Case cases[] = {
      {"food: eating", eItemCategory::Food, 0, {CUseItemMethod::kEatAnim}},
      {"a drunk drug", eItemCategory::Drug, static_cast<int>(eDrugType::GreenTea), {CUseItemMethod::kDrinkAnim}},
      {"a swallowed drug", eItemCategory::Drug, static_cast<int>(eDrugType::Antidote), {CUseItemMethod::kSwallowAnim}},
      {"a card: two motions in a row", eItemCategory::Card, static_cast<int>(eCardType::BookOfLight),
       {CUseItemMethod::kCardRaiseAnim, CUseItemMethod::kCardCastAnim}},
  };
  CActor& user = Put(eActorCategory::Friend, 4, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCommandController sequence;
    FixedUseItemMethod method(c.category, c.type);
    method.Prepare(&user, nullptr, &sequence);
    method.shown_ = true;
    method.Execute();
    std::vector<int> motions;
    std::vector<float> delays;
    // The queue is inspected before it is played; the cast picks out the motion steps and skips
    // messages, effects and the like.
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      if (const auto* anim = dynamic_cast<const CCmdPlayAnim*>(sequence.GetStep(i))) {
        motions.push_back(anim->GetAnimation());
        delays.push_back(anim->GetDelay());
      }
    }
    EXPECT_EQ(motions, c.motions);
    // Only the card has two motions. The second one's delay equals the length of the first, so the
    // cast starts as the raise ends.
    if (delays.size() == 2) {
      EXPECT_FLOAT_EQ(delays[0], 0.0f);
      EXPECT_FLOAT_EQ(delays[1], user.GetAnimDuration(CUseItemMethod::kCardRaiseAnim));
    }
    play(sequence);
    EXPECT_EQ(method.GetItem(), nullptr);
  }
}

TEST_F(SkillAttackTest, TheTwoChoosersDraws) {
  struct Case {
    const char* name;
    bool talvo;
    std::vector<uint32_t> draws;
    eItemCategory category;
    int type;
  };
  // The first draw picks the category, modulo 11 for Talvo and 18 for Lormi: 21 % 11 = 10 gives a
  // card, 28 % 18 = 10 a food, 27 % 18 = 9 a drug. The second picks the type within it: 10 % 7 = 3
  // gives drug 17, and 15 & 7 = 7 gives food 30.
  const Case cases[] = {
      {"Talvo 0..6: a drug by the second draw % 7", true, {6, 10}, eItemCategory::Drug, 17},
      {"Talvo 7 or 8: a food by its low bit", true, {7, 3}, eItemCategory::Food, 29},
      {"Talvo 9 or 10: a card by its low bit", true, {21, 2}, eItemCategory::Card, 9},
      {"Lormi above 9 of 18: a food by its low three bits", false, {28, 15}, eItemCategory::Food, 30},
      {"Lormi up to 9: a drug by the second draw % 10", false, {27, 13}, eItemCategory::Drug, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListedDraws draws(c.draws);
    IBattleRandom* previous = ReplaceBattleRandom(&draws);
    CTalvoUseItemMethod talvo;
    CLormiUseItemMethod lormi;
    // Starting from -1 makes an output that the chooser left unset fail the checks.
    int category = -1;
    int type = -1;
    if (c.talvo) {
      talvo.ChooseItem(category, type);
    } else {
      lormi.ChooseItem(category, type);
    }
    // The generator in use is a pointer to the local object, so the previous one must be back
    // before the local goes out of scope.
    ReplaceBattleRandom(previous);
    EXPECT_EQ(category, static_cast<int>(c.category));
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(draws.taken, 2u);
  }
}

// Raw draws of one seeded generator.
class SeededDraws : public IBattleRandom {
 public:
  // The standard fixes the output of mt19937 for a given seed, so the counts tested with it are
  // the same on every run.
  explicit SeededDraws(uint32_t seed) : engine_(seed) {}
  uint32_t Raw() override { return static_cast<uint32_t>(engine_()); }
  int32_t Range(int32_t lo, int32_t) override { return lo; }
  float RangeFloat(float lo, float) override { return lo; }

 private:
  std::mt19937 engine_;
};

TEST_F(SkillAttackTest, TheBossFormsElevenItemsComeAlikeOftenAndNoOthers) {
  using Item = std::pair<int, int>;
  const auto drug = [](eDrugType t) { return Item{static_cast<int>(eItemCategory::Drug), static_cast<int>(t)}; };
  const auto food = [](eFoodType t) { return Item{static_cast<int>(eItemCategory::Food), static_cast<int>(t)}; };
  const auto card = [](eCardType t) { return Item{static_cast<int>(eItemCategory::Card), static_cast<int>(t)}; };
  // Seven drugs, two foods and two cards match the 7, 2 and 2 remainders of Talvo's first draw.
  // Each item therefore has the same share: 7/11 * 1/7 = 1/11 for a drug, 2/11 * 1/2 = 1/11 for a
  // food or card.
  const std::set<Item> eleven = {
      drug(eDrugType::Sake),           drug(eDrugType::StrongDrink),   drug(eDrugType::SpeedUpDrink),
      drug(eDrugType::DetonatingPowder), drug(eDrugType::BrammishRocket), drug(eDrugType::GreenJuice),
      drug(eDrugType::GoodMedicine),   food(eFoodType::BombOhagi),     food(eFoodType::FestrelMochi),
      card(eCardType::ParessoParticle), card(eCardType::UncannyShine),
  };
  SeededDraws draws(20261220u);
  IBattleRandom* previous = ReplaceBattleRandom(&draws);
  CTalvoUseItemMethod talvo;
  std::map<Item, int> counts;
  for (int use = 0; use < 11000; ++use) {
    int category = -1;
    int type = -1;
    talvo.ChooseItem(category, type);
    ++counts[{category, type}];
  }
  ReplaceBattleRandom(previous);
  // An item that never came up has no entry in the map, so the loop below cannot miss it; the
  // equal sizes catch that case.
  EXPECT_EQ(counts.size(), eleven.size());
  for (const auto& [item, count] : counts) {
    SCOPED_TRACE("category " + std::to_string(item.first) + ", type " + std::to_string(item.second));
    EXPECT_TRUE(eleven.contains(item));
    // 11000 uses over 11 items give 1000 each on average, and the bounds allow a tenth either way.
    EXPECT_GE(count, 900);
    EXPECT_LE(count, 1100);
  }
}

}  // namespace
}  // namespace orrin::test
