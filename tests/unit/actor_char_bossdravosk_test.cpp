// BossDravosk: the lists by category, the frenzy's rhythm counting moves,
// who takes the frenzy and its boosts, the half-HP stars once, the stars'
// even shares and alternating formulas, the berserk immunity and the trophy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/bossdravosk.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kDravosk = BossDravosk::kActorType;
constexpr int kDravoskFoe = ActorTypeOf(eActorType::Mornstel);

class BossDravoskTest : public CharFloorTest {
 protected:
  // The base fixture comes first. The trophy hook lives in the ActorServices singleton and
  // captures this, so it must not outlive the test; TearDown empties it before the base fixture
  // goes.
  void SetUp() override {
    CharFloorTest::SetUp();
    std::map<std::string, std::string> texts = charTexts();
    texts["const_g_pszCreatingBerserk"] = "{0} frenzies";
    texts["const_g_pszStarAndStripeMessage"] = "{0} drops stars";
    texts["const_g_pszAttackActionMessage_1"] = "{0} gave {1} {2}";
    texts["const_g_pszConditionMessages_14"] = "berserk {0}";
    texts["const_g_pszConditionMessagesForArea_14"] = "all berserk";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    trophies_.clear();
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
  }
  void TearDown() override {
    ActorServices::getInstance().unlockTrophy = nullptr;
    CharFloorTest::TearDown();
  }
  CActor& boss(int col = 4, int row = 3) { return cast(kDravosk, eActorCategory::Boss, 0, col, row); }
  static BossDravosk& dravosk(CActor& actor) { return behaviourOf<BossDravosk>(actor); }

  std::vector<int> trophies_;
};

template <class... M>
std::vector<std::type_index> DravoskTypes() {
  return {std::type_index(typeid(M))...};
}

TEST_F(BossDravoskTest, EachCategoryHoldsItsList) {
  struct Case {
    const char* name;
    eActorCategory category;
    std::vector<std::type_index> methods;
  };
  const Case cases[] = {
      {"boss", eActorCategory::Boss, DravoskTypes<CStrikeAttack, CreatingBerserkBoss, StarAndStripe>()},
      {"partner", eActorCategory::Friend, DravoskTypes<CStrikeAttack, CreatingBerserkBoss, StarAndStripe>()},
      {"player", eActorCategory::Player,
       DravoskTypes<CGeneralAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, CreatingBerserkBoss>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& d = cast(kDravosk, c.category, 0, 5, 4);
    std::vector<std::type_index> got;
    for (int i = 0; i < d.GetBehaviour()->GetAttackMethodCount(); ++i) {
      // typeid on the dereferenced pointer gives the object's dynamic class, so a method swapped
      // for a subclass fails the comparison.
      got.emplace_back(typeid(*d.GetBehaviour()->GetAttackMethod(i)));
    }
    EXPECT_EQ(got, c.methods);
  }
  freshFloor();
  CActor& d = boss();
  const CAttackMethod* frenzy = d.GetBehaviour()->GetAttackMethod(BossDravosk::kFrenzyIndex);
  const CAttackMethod* stars = d.GetBehaviour()->GetAttackMethod(BossDravosk::kStarsIndex);
  EXPECT_EQ(frenzy->GetSkillId(), 306);
  EXPECT_EQ(frenzy->weight_, 0);
  EXPECT_EQ(stars->GetSkillId(), 345);
  EXPECT_EQ(stars->weight_, 10);
  EXPECT_FLOAT_EQ(stars->power_, 0.3f);
}

TEST_F(BossDravoskTest, TheFrenzyComesFirstAndEveryTenthActionMovesCounted) {
  CActor& d = boss(6, 4);
  d.hp_ = d.maxHp_ = 1000;
  BossDravosk& b = dravosk(d);
  // The answer is a yes, not a place in the list: the half-HP stars, third in the list, also
  // answer 1, while -1 is a no.
  EXPECT_EQ(b.DecideAttack(), 1) << "the first action";
  // Every third action a move; the frenzy shows as the player's berserk.
  std::vector<int> frenzies;
  // The frenzy is due when the count before the action is 0, 10 and so on. Action 21 would be the
  // third, but it is a move, as are 3, 6, 9 and the rest, so only 1 and 11 show. Were moves left
  // out of the count, the second frenzy would be the eleventh attack, at action 16.
  for (int action = 1; action <= 21; ++action) {
    if (action % 3 == 0) {
      b.MoveStep();
      continue;
    }
    b.PerformAttack();
    settle();
    if (player_->HasCondition(eConditionType::Berserk)) frenzies.push_back(action);
    // Berserk is taken off so the next frenzy can be told from the last. Both sides are healed so
    // that nobody dies and the boss does not sink to half HP, where the stars would break the
    // rhythm.
    player_->conditions_.Remove(static_cast<int>(eConditionType::Berserk));
    player_->hp_ = player_->maxHp_;
    d.hp_ = d.maxHp_;
  }
  EXPECT_EQ(frenzies, (std::vector<int>{1, 11}));
  EXPECT_EQ(b.actionCount_, 21);
}

TEST_F(BossDravoskTest, TheFrenzyStrengthensOnlyThoseItTook) {
  CActor& d = boss(4, 3);
  CActor& ally = cast(kDravoskFoe, eActorCategory::Enemy, 0, 5, 3);
  CActor& far = cast(kDravoskFoe, eActorCategory::Friend, 0, 12, 5);
  CActor& kin = cast(kDravosk, eActorCategory::Enemy, 0, 3, 4);
  // The frenzy takes foes and allies alike, the far one at column 12 included. The boosts depend
  // on the berserk landing: kin refuses it and so gets no Quick either.
  use(d, BossDravosk::kFrenzyIndex);
  for (CActor* took : {player_, &ally, &far}) {
    EXPECT_TRUE(took->HasCondition(eConditionType::Berserk));
    EXPECT_TRUE(took->HasCondition(eConditionType::Quick));
    EXPECT_TRUE(took->HasCondition(eConditionType::Strengthening));
    EXPECT_TRUE(took->HasCondition(eConditionType::Strong));
  }
  EXPECT_FALSE(d.HasCondition(eConditionType::Berserk));
  EXPECT_FALSE(kin.HasCondition(eConditionType::Berserk)) << "a BossDravosk refuses it";
  EXPECT_FALSE(kin.HasCondition(eConditionType::Quick));
}

TEST_F(BossDravoskTest, AtHalfHpTheStarsComeOnceEvenWithNoFoeInTheRoom) {
  CActor& d = boss(12, 3);  // out on the open ground, nobody near
  d.hp_ = d.maxHp_ = 100;
  BossDravosk& b = dravosk(d);
  // A count of 4 lies between two frenzies. At 0 or 10 the frenzy itself would make DecideAttack
  // answer 1 and hide what HP decides.
  b.actionCount_ = 4;
  EXPECT_EQ(b.DecideAttack(), -1);
  d.hp_ = 40;
  EXPECT_EQ(b.DecideAttack(), 1);
  EXPECT_TRUE(b.PerformAttack());
  EXPECT_TRUE(b.halfHpUsed_);
  settle();
  const std::vector<std::string> got = lines();
  EXPECT_NE(std::find(got.begin(), got.end(), d.GetLogName() + " drops stars"), got.end());
  // HP is still 40 of 100, so halfHpUsed_ is what holds the stars back now.
  EXPECT_EQ(b.DecideAttack(), -1) << "only once";
  // Exactly half counts.
  freshFloor();
  CActor& e = boss(12, 3);
  e.hp_ = 50;
  dravosk(e).actionCount_ = 4;
  EXPECT_EQ(dravosk(e).DecideAttack(), 1);
}

TEST_F(BossDravoskTest, TheStarsShareOutEvenlyAndAlternateFormulas) {
  struct Case {
    const char* name;
    int foes;
  };
  for (const Case& c : {Case{"three", 3}, Case{"twelve", 12}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    hideEverything();
    CActor& d = boss(4, 3);
    d.hp_ = d.maxHp_ = 100000;
    std::vector<CActor*> foes{player_};
    player_->hp_ = player_->maxHp_ = 1000000;
    // Eleven cells around the boss at (4, 3), enough for twelve foes with the player, who is
    // already in the list; hence i + 1 in the loop.
    const int cells[][2] = {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 5}, {2, 5}, {3, 5}, {5, 5}, {6, 5}};
    for (int i = 0; i + 1 < c.foes; ++i) {
      foes.push_back(&cast(kDravoskFoe, eActorCategory::Friend, 0, cells[i][0], cells[i][1], 1000000));
    }
    auto* stars = methodAt<StarAndStripe>(d, BossDravosk::kStarsIndex);
    use(d, BossDravosk::kStarsIndex);
    std::vector<int> struck;
    // Ten stars are shared out: three foes are all struck, twelve leave two unharmed, which gives
    // min(foes, 10). The huge HP keeps everyone alive, so a loss of HP is the mark of a hit.
    for (CActor* f : foes) struck.push_back(f->hp_ < f->maxHp_ ? 1 : 0);
    const int hitFoes = static_cast<int>(std::count(struck.begin(), struck.end(), 1));
    EXPECT_EQ(hitFoes, std::min(c.foes, 10));
    int backlog = 0;
    for (const std::string& line : lines()) backlog += line[0] == '~' ? 1 : 0;
    EXPECT_EQ(backlog, 10) << "every star's own line in the backlog";
    // The method keeps the formula it set last. With ten stars taking turns, the tenth ends on
    // Normal, so the even-numbered stars use it.
    EXPECT_EQ(stars->damageFormula_, static_cast<int8_t>(eDamageFormula::Normal)) << "the last star's formula";
  }
}

TEST_F(BossDravoskTest, ABerserkRequestMissesHerAndOtherConditionsLand) {
  CActor& d = boss(3, 2);
  for (const eConditionType type : {eConditionType::Berserk, eConditionType::Blind}) {
    DamageRequest request;
    request.formula = eDamageFormula::ConditionOnly;
    request.condition = static_cast<int>(type);
    DamageResult result;
    result.hit = 1;
    // The filter may rewrite the result: a hit of 1 comes back as 0 for Berserk, and Blind passes
    // through unchanged.
    d.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.hit, type == eConditionType::Berserk ? 0 : 1);
  }
}

TEST_F(BossDravoskTest, HerDeathUnlocksHerTrophyAtOnce) {
  CActor& d = boss(3, 2);
  // ConfirmDeath is called directly, with no killing blow and no settle, so the trophy has to come
  // from this call itself; the one-element vector also rules out a double unlock.
  EXPECT_TRUE(d.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(trophies_, (std::vector<int>{19}));
}

TEST_F(BossDravoskTest, SeenAndUnseenEndAlike) {
  for (const int index : {BossDravosk::kFrenzyIndex, BossDravosk::kStarsIndex}) {
    SCOPED_TRACE(index);
    // The scene is built inside the lambda because the skill is run once seen and once unseen,
    // each needing fresh actors; those returned are the ones compared.
    const auto both = SkillRun(31, [&] {
      CActor& d = boss(3, 3);
      CActor& partner = cast(kDravoskFoe, eActorCategory::Friend, 0, 5, 4);
      CActor& ally = cast(kDravoskFoe, eActorCategory::Enemy, 0, 6, 2);
      use(d, index);
      return std::vector<CActor*>{&d, player_, &partner, &ally};
    });
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test
