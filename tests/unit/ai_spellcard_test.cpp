// Spell cards in computer-controlled actors' skill lists: an enemy and a
// partner choose a card by its weight when its foes are in reach and cast it;
// a partner passes over the sealing until three foes stand in its room.
#include <gtest/gtest.h>

#include <memory>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/attack/playercards.h"
#include "game/attack/roomstrikecards.h"
#include "support/ai_floor.h"

namespace {

using orrin::test::PlainTestMethod;

class AiSpellCardTest : public orrin::test::AiFloorTest {
 protected:
  // The card joins the actor's list after its basic attack, on this floor.
  template <typename Card>
  Card& give(CActor& actor) {
    auto* card = new Card();
    card->map_ = &map_;
    actor.GetBehaviour()->AddAttackMethod(card);
    return *card;
  }
  // The use the attack action makes of the chosen method, unseen.
  static void castChosen(CActor& user) {
    IActorImpl& behaviour = *user.GetBehaviour();
    CAttackMethod* method = behaviour.GetChosenMethod();
    ASSERT_NE(method, nullptr);
    ASSERT_NE(behaviour.GetChosenTarget(), nullptr);
    CCommandController sequence;
    method->Prepare(&user, behaviour.GetChosenTarget()->target, &sequence);
    ASSERT_TRUE(method->CanExecute());
    method->shown_ = false;
    method->Execute();
  }
};

TEST_F(AiSpellCardTest, AnEnemyChoosesAndCastsItsCard) {
  CActor& enemy = aiActor(eActorCategory::Enemy, 1, 1);
  CActor& partner = aiActor(eActorCategory::Friend, 5, 4);  // not beside it: no basic attack
  CForbiddenGamesMethod& card = give<CForbiddenGamesMethod>(enemy);
  script({5, 5});  // below the card's weight of 10, both for attacking and for the card
  ASSERT_TRUE(enemy.GetBehaviour()->FindTargetAndDecide());
  enemy.GetBehaviour()->ChooseSkill(false);
  EXPECT_EQ(enemy.GetBehaviour()->GetChosenMethod(), &card);
  castChosen(enemy);
  EXPECT_LT(partner.hp_, 100);
}

TEST_F(AiSpellCardTest, APartnerCastsTheSealingOnlyWithThreeFoesInItsRoom) {
  CActor& partner = aiActor(eActorCategory::Friend, 1, 1);
  partner.level_ = 50;  // a bonus of 20 on the skill damage
  CFantasticSealingMethod& card = give<CFantasticSealingMethod>(partner);
  CActor& first = aiActor(eActorCategory::Enemy, 5, 4);
  CActor& second = aiActor(eActorCategory::Enemy, 6, 4);
  script({5, 5});
  EXPECT_FALSE(partner.GetBehaviour()->FindTargetAndDecide()) << "two foes: the card is kept";
  CActor& third = aiActor(eActorCategory::Enemy, 6, 5);
  script({5, 5});
  ASSERT_TRUE(partner.GetBehaviour()->FindTargetAndDecide());
  partner.GetBehaviour()->ChooseSkill(false);
  EXPECT_EQ(partner.GetBehaviour()->GetChosenMethod(), &card);
  castChosen(partner);
  for (CActor* foe : {&first, &second, &third}) EXPECT_LT(foe->hp_, 100);
}

}  // namespace
