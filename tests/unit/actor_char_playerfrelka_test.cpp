// PlayerFrelka: both forms' method lists, the Freeze Touch Me state (its
// cost, its slowing by room, the types it spares, its counter, the renamed
// free slot, the HUD), the partner's last stand, the rays' sides and reach,
// the volley's share of shots, and the seen and unseen forms ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/characters.h"
#include "game/actor/chars/playerfrelka.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kFrelka = PlayerFrelka::kActorType;
constexpr int kFoe = ActorTypeOf(eActorType::Mornstel);
// The switch given to an actor of another type (a skill keeps its row).
constexpr SkillRow kSwitchRow = SkillRowOf<FreezeTouchMePlayer>(eSkillId::FreezeTouchMe, eAttackType::Skill,
                                                                eDamageFormula::Normal, eReachShape::Adjacent, 1, 0);

class PlayerFrelkaTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszFreezeTouchMeMessage", "frost around {0}"},
        {"const_g_pszFreezeTouchMeReleaseMessage", "thaw around {0}"},
        {"const_g_pszFrozenRayMessage", "{0} beams"},
        {"const_g_pszIcicleAttackMessage", "{0} throws an icicle"},
        {"const_g_pszIcicleMachineGunMessage", "{0} fires icicles"},
        {"const_g_pszIceTornadoMessage", "{0} whirls"},
        {"const_g_pszFinalFreezeMessage", "{0} freezes all"},
        {"const_g_pszAttackActionMessage_1", "{0} struck {1} for {2}"},
        {"const_g_pszBarrageName_405", "Thaw"},
        {"const_g_pszBarrageName_650", "Freeze Touch Me"},
    }));
    // The pointer makes the fixture's own game data the one in use, so the tests can set the power
    // with SetPower and read it back after an action.
    ActorServices::getInstance().gameData = &game_;
  }
  void TearDown() override {
    // The services object is a singleton and outlives the test. The pointer is taken back before
    // the base fixture tears down, so nothing later reaches this test's data through it.
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }
  static PlayerFrelka& frelka(CActor& actor) { return behaviourOf<PlayerFrelka>(actor); }
  CActor& foe(int col, int row, int32_t hp = 500, int type = kFoe) {
    return cast(type, eActorCategory::Enemy, 0, col, row, hp);
  }
  // The number of Slow touches queued by one turn end of the state.
  static int slowed(const CActor& actor) { return actor.HasCondition(eConditionType::Slow) ? 1 : 0; }
};

TEST_F(PlayerFrelkaTest, EachFormHoldsItsMethodsWithTheirIdsAndWeights) {
  struct Case {
    eActorCategory category;
    std::vector<int16_t> ids;
    std::vector<int> weights;
  };
  // The first entry of each list only fills the place of method 0, which is checked by its class
  // instead. The comparing loop starts at 1.
  const Case cases[] = {
      {eActorCategory::Player, {0, 1, 17, 355, 356, 355, 355}, {0, 10, 10, 0, 5, 0, 0}},
      {eActorCategory::Friend, {0, 1, 17, 381, 18}, {0, 15, 3, 10, 0}},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& f = cast(kFrelka, c.category, 2, 3, 3);
    const IActorImpl& b = *f.GetBehaviour();
    // The loop indexes the expected lists by the method count, so a count that differs must end
    // the test first.
    ASSERT_EQ(b.GetAttackMethodCount(), static_cast<int>(c.ids.size())) << static_cast<int>(c.category);
    for (int i = 1; i < b.GetAttackMethodCount(); ++i) {
      EXPECT_EQ(b.GetAttackMethod(i)->GetSkillId(), c.ids[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(b.GetAttackMethod(i)->weight_, c.weights[static_cast<size_t>(i)]) << i;
    }
    EXPECT_NE(dynamic_cast<CGeneralAttack*>(b.GetAttackMethod(0)), nullptr);
  }
  // Outside the player and friend categories she has none of her skills, only a plain strike.
  for (eActorCategory other : {eActorCategory::NonPlayer, eActorCategory::Enemy, eActorCategory::Boss}) {
    freshFloor();
    CActor& f = cast(kFrelka, other, 2, 3, 3);
    ASSERT_EQ(f.GetBehaviour()->GetAttackMethodCount(), 1);
    EXPECT_NE(dynamic_cast<CStrikeAttack*>(f.GetBehaviour()->GetAttackMethod(0)), nullptr);
  }
  // The fidget counts as standing.
  freshFloor();
  CActor& p = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
  // The animation is set by hand, as no frames run here. The two forms have different fidget
  // animations, and each must be accepted by its own form.
  p.curAnim_ = PlayerFrelka::kPlayerFidgetAnim;
  EXPECT_TRUE(p.GetBehaviour()->IsStandingAnim());
  CActor& partner = cast(kFrelka, eActorCategory::Friend, 0, 4, 3);
  partner.curAnim_ = PlayerFrelka::kPartnerFidgetAnim;
  EXPECT_TRUE(partner.GetBehaviour()->IsStandingAnim());
}

TEST_F(PlayerFrelkaTest, TheStateIsFreeForFourActionsThenCostsPowerUntilNoneIsLeft) {
  struct Case {
    const char* name;
    uint32_t power;
    std::vector<uint32_t> after;  // power after each action
    int endsAfter;                // 0: the state lasts
  };
  // With one power left, four actions are free and the fifth takes the last point, which ends the
  // state at once. With 10, the fifth and sixth actions leave 9 and 8 and the state goes on.
  const Case cases[] = {
      {"ample power", 10, {10, 10, 10, 10, 9, 8}, 0},
      {"one left", 1, {1, 1, 1, 1, 0}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
    game_.SetPower(c.power);
    use(f, PlayerFrelka::kSwitchIndex);
    ASSERT_TRUE(frelka(f).IsFreezeTouchActive());
    // The comparison is with a list of one entry, so switching on must report exactly one change
    // to the HUD.
    EXPECT_EQ(hudActorChanges(), std::vector<int32_t>{kFrelka});
    // While the state is on, the slot serves to end it and costs nothing. Once it is off, the same
    // slot costs 5 again, as checked further down.
    EXPECT_EQ(f.GetBehaviour()->GetBarrageCost(PlayerFrelka::kSwitchSlot), 0);
    EXPECT_EQ(f.GetBarrageName(PlayerFrelka::kSwitchSlot), "Thaw");
    EXPECT_EQ(f.QueryBehaviourFlag(0, 0, 0), 1) << "the HUD reads the state as her form";
    for (size_t turn = 0; turn < c.after.size(); ++turn) {
      f.GetBehaviour()->OnTurnEndHook();
      EXPECT_EQ(game_.BarrageStock(), c.after[turn]) << "action " << turn + 1;
      // The turn counts from 0 and endsAfter from 1. With endsAfter 5, turn 3 gives 4 < 5 and the
      // state is still on, while turn 4 gives 5 < 5 and it must be over.
      EXPECT_EQ(frelka(f).IsFreezeTouchActive(), c.endsAfter == 0 || static_cast<int>(turn) + 1 < c.endsAfter);
    }
  }
  // Switched off again: the slot costs and reads as usual.
  freshFloor();
  CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
  use(f, PlayerFrelka::kSwitchIndex);
  // The same method switches both ways, so its second use ends the state.
  use(f, PlayerFrelka::kSwitchIndex);
  EXPECT_FALSE(frelka(f).IsFreezeTouchActive());
  EXPECT_EQ(f.GetBehaviour()->GetBarrageCost(PlayerFrelka::kSwitchSlot), 5);
  EXPECT_EQ(f.GetBarrageName(PlayerFrelka::kSwitchSlot), "Freeze Touch Me");
  EXPECT_EQ(f.QueryBehaviourFlag(0, 0, 0), 0);
  // A user of another type only turns.
  freshFloor();
  CActor& other = cast(kFoe, eActorCategory::Player, 0, 3, 3);
  other.GetBehaviour()->AddAttackMethod(MakeSkill<FreezeTouchMePlayer>(kSwitchRow));
  // The index is taken after the switch was added, so it names the last method of the list.
  const int index = other.GetBehaviour()->GetAttackMethodCount() - 1;
  CActor& beside = foe(4, 3);
  use(other, index, &beside);
  EXPECT_EQ(other.facing_, static_cast<int>(eDirectionType::East));
  // The log must stay empty: turning towards the target is the whole effect, with neither the
  // frost nor the thaw message.
  EXPECT_TRUE(lines().empty());
}

TEST_F(PlayerFrelkaTest, TheStateSlowsEnemiesCloseByInTheRoomButSparesSomeAndCorridorsKeepItAdjacent) {
  struct Case {
    const char* name;
    int col, row;
    int type;
    bool sheltered;
    bool slowed;
  };
  // She stands at (3, 3). The places two columns ahead and one step diagonal each add up to two
  // steps by column and row and are slowed. The place at (5, 5) adds up to four and is not. The
  // spared types stand adjacent, so distance cannot be what saves them.
  const Case cases[] = {
      {"two ahead", 5, 3, kFoe, false, true},
      {"two diagonal", 5, 5, kFoe, false, false},
      {"adjacent", 4, 4, kFoe, false, true},
      {"a Jarvessa", 4, 3, ActorTypeOf(eActorType::Jarvessa), false, false},
      {"a Frelka", 4, 3, ActorTypeOf(eActorType::Frelka), false, false},
      {"a BossFrelka", 4, 3, ActorTypeOf(eActorType::BossFrelka), false, false},
      {"a Mivrosa", 4, 3, ActorTypeOf(eActorType::Mivrosa), false, false},
      {"sheltered", 4, 3, kFoe, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
    CActor& e = foe(c.col, c.row, 500, c.type);
    if (c.sheltered) e.conditions_.Add(static_cast<int>(eConditionType::Sheltered), -1, false);
    use(f, PlayerFrelka::kSwitchIndex);
    f.GetBehaviour()->OnTurnAI();
    // The effects of the turn are read only after settle, so that whatever OnTurnAI has queued is
    // carried out first.
    settle();
    EXPECT_EQ(e.HasCondition(eConditionType::Slow), c.slowed);
    // She gains Regenerate in each case, including those where nobody near her is slowed.
    EXPECT_TRUE(f.HasCondition(eConditionType::Regenerate));
  }
  // Off, nothing is slowed.
  freshFloor();
  CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
  CActor& e = foe(4, 3);
  f.GetBehaviour()->OnTurnAI();
  settle();
  EXPECT_FALSE(e.HasCondition(eConditionType::Slow));
}

TEST_F(PlayerFrelkaTest, TheCounterAnswersAdjacentHurtButNeverAReaction) {
  struct Case {
    const char* name;
    int col;
    bool reaction;
    bool conditionOnly;
    bool countered;
  };
  // The cases differ from the first in one thing each: the distance, the mark of a counter's blow,
  // or a condition in place of damage. A failure thus points at one rule.
  const Case cases[] = {
      {"an adjacent blow", 4, false, false, true},
      {"a blow from afar", 6, false, false, false},
      {"a counter's blow", 4, true, false, false},
      {"a bad condition alone", 4, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
    CActor& e = foe(c.col, 3, 5000);
    // The counter depends on the state, so it has to be switched on before the damage is reported.
    use(f, PlayerFrelka::kSwitchIndex);
    // The damage report is filled in by hand and no attack is run. The attacker therefore has its
    // full 5000 HP until a counter strikes it.
    DamageResult result;
    result.attacker = &e;
    result.target = &f;
    result.hit = 1;
    result.request.attacker = &e;
    result.request.target = &f;
    // This mark keeps two actors with counters from answering each other without end.
    result.request.noCounter = c.reaction ? 1 : 0;
    if (c.conditionOnly) {
      result.request.formula = eDamageFormula::ConditionOnly;
      result.condition = static_cast<int>(eConditionType::Slow);
    } else {
      result.damage = 5;
    }
    f.GetBehaviour()->OnDamaged(result);
    // The queue is counted before settle, which works it off. The attacker's HP afterwards shows
    // that the queued counter also landed.
    EXPECT_EQ(queuedReactions().size(), c.countered ? 1u : 0u);
    settle();
    EXPECT_EQ(e.hp_ < 5000, c.countered);
  }
  // A counter whose target has died does not run.
  freshFloor();
  CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
  CActor& e = foe(4, 3);
  auto* counter = methodAt<FreezeTouchMePlayerCounter>(f, PlayerFrelka::kCounterIndex);
  ASSERT_NE(counter, nullptr);
  // The foe dies after the counter was looked up but before Prepare, so the target given to
  // Prepare is already dead.
  e.hp_ = 0;
  counter->Prepare(&f, &e, nullptr);
  EXPECT_FALSE(counter->CanExecute());
}

TEST_F(PlayerFrelkaTest, ThePartnersLastStandComesOnceAndEndsTheDeathItPutOff) {
  // Killed outright from full HP: the death is put off, the freeze runs and
  // she dies after it with the stored killer.
  CActor& partner = cast(kFrelka, eActorCategory::Friend, 2, 3, 3, 100);
  CActor& killer = foe(4, 3, 5000);
  CActor& far = foe(12, 5, 5000);
  partner.hp_ = 0;
  DeadInfo death;
  death.victim = &partner;
  death.killer = &killer;
  death.attackType = static_cast<int32_t>(eAttackType::Melee);
  // A false result means that the death was refused. HP must then be 1, or she would count as dead
  // while her freeze is still waiting.
  EXPECT_FALSE(partner.TryDie(death));
  EXPECT_EQ(partner.hp_, 1);
  // The stand is marked as used when the death is put off, before the freeze has run. That mark is
  // what lets the next death through.
  EXPECT_TRUE(frelka(partner).FinalFreezeUsed());
  settle();
  EXPECT_LT(far.hp_, 5000) << "the freeze reaches the whole floor";
  EXPECT_LT(killer.hp_, 5000);
  // Settling runs the freeze and then the death that was put off, so the 1 HP from the refusal is
  // gone again.
  EXPECT_EQ(partner.hp_, 0);
  // The record must name the original killer, so the death information has to be kept from the
  // refusal until the freeze is over.
  EXPECT_NE(deathsNow(true).find(std::to_string(kFrelka) + ":0:0 killer"), std::string::npos) << deathsNow(true);
  // A second death is final.
  EXPECT_TRUE(partner.TryDie(death));

  struct Case {
    const char* name;
    int32_t maxHp;
    eConditionType restriction;  // Regenerate: none
    bool lastStand;
    int32_t hpAfterVeto;
  };
  // Max HP 1 is the lowest case, and the stand still leaves 1 HP. Confusion and Berserk block it,
  // so TryDie lets the death through and the last column is not read for them.
  const Case cases[] = {
      {"max HP 1", 1, eConditionType::Regenerate, true, 1},
      {"confused", 100, eConditionType::Confusion, false, 0},
      {"berserk", 100, eConditionType::Berserk, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& p = cast(kFrelka, eActorCategory::Friend, 2, 3, 3, c.maxHp);
    if (c.restriction != eConditionType::Regenerate) {
      p.conditions_.Add(static_cast<int>(c.restriction), -1, false);
    }
    p.hp_ = 0;
    DeadInfo d;
    d.victim = &p;
    EXPECT_EQ(!p.TryDie(d), c.lastStand);
    if (c.lastStand) {
      EXPECT_EQ(p.hp_, c.hpAfterVeto);
    }
  }
  // A stand from low HP leaves her alive after the freeze.
  freshFloor();
  CActor& low = cast(kFrelka, eActorCategory::Friend, 2, 3, 3, 100);
  CActor& hitter = foe(4, 3, 5000);
  low.hp_ = 20;
  DamageResult hurt;
  hurt.attacker = &hitter;
  hurt.target = &low;
  hurt.hit = 1;
  hurt.damage = 10;
  hurt.request.attacker = &hitter;
  // The report speaks of 10 damage, but nothing here takes it off her HP. She therefore still has
  // 20 after the freeze, and the stand itself must cost her nothing.
  low.GetBehaviour()->OnDamaged(hurt);
  // One reaction is waiting, the freeze. Counting it before settle shows that low HP is enough to
  // start it without a death.
  ASSERT_EQ(queuedReactions().size(), 1u);
  settle();
  EXPECT_EQ(low.hp_, 20);
  EXPECT_LT(hitter.hp_, 5000);
  EXPECT_EQ(deathsNow(), "");
}

TEST_F(PlayerFrelkaTest, RaysHitTheirSidesAndReachByTheOrb) {
  // The player's ray hits an ally on its lines; the partner's spares it.
  CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
  f.facing_ = static_cast<int>(eDirectionType::East);
  CActor& ally = cast(kFoe, eActorCategory::Friend, 0, 5, 3, 5000);
  CActor& enemy = foe(5, 1, 5000);  // two steps along the north-east line
  // She faces east, yet the enemy stands to the north-east, so the ray has to strike along more
  // than the line she faces.
  use(f, 2);
  EXPECT_LT(ally.hp_, 5000);
  EXPECT_LT(enemy.hp_, 5000);
  freshFloor();
  CActor& partner = cast(kFrelka, eActorCategory::Friend, 0, 3, 3);
  partner.facing_ = static_cast<int>(eDirectionType::East);
  CActor& other = cast(kFoe, eActorCategory::Friend, 0, 5, 3, 5000);
  CActor& target = foe(7, 3, 5000);
  use(partner, 2, &target);
  EXPECT_EQ(other.hp_, 5000);
  // The ally at (5, 3) stands between the partner and this target at (7, 3). The ray must pass it
  // unharmed and still hit behind it.
  EXPECT_LT(target.hp_, 5000);
  // CannonShot 6: seven cells through walls.
  freshFloor();
  CActor& armed = cast(kFrelka, eActorCategory::Player, 0, 1, 3);
  wearWithOrb(armed, eEquipSlot::Weapon, eOrbType::CannonShot, 6);
  // The same orb gives the two skills different reaches, 7 for the ray and 16 for the icicle, so
  // each has its own ReachOf.
  EXPECT_EQ(FrozenRayPlayer::ReachOf(armed), 7);
  EXPECT_EQ(IcicleAttack::ReachOf(armed), 16);
}

TEST_F(PlayerFrelkaTest, TheVolleySharesItsShotsEvenly) {
  struct Case {
    int foes;
    int shots;
    std::vector<int> counts;  // sorted shot counts per target
  };
  // Nine shots at two targets split into 4 and 5. With twelve targets, nine get one shot and three
  // get none, so no target has two while another has none.
  const Case cases[] = {
      {2, 9, {4, 5}},
      {12, 9, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
    auto* volley = methodAt<IcicleMachineGunPlayer>(f, 4);
    ASSERT_NE(volley, nullptr);
    volley->targets_.clear();
    // Only the length of the list matters for the order of shots, so the same actor can fill each
    // place.
    for (int i = 0; i < c.foes; ++i) volley->targets_.push_back(&f);
    std::vector<int> counts(static_cast<size_t>(c.foes), 0);
    // ShotOrder returns indexes into targets_, which serve here as positions in counts. An index
    // outside the list would write past the vector.
    for (int shot : volley->ShotOrder(c.shots)) ++counts[static_cast<size_t>(shot)];
    // Sorting leaves open which target receives the spare shot. Only the evenness of the split is
    // fixed.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, c.counts) << c.foes;
  }
}

TEST_F(PlayerFrelkaTest, EverySkillEndsAliveSeenAndUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int index;
    bool state;
  };
  // The indexes cover each form's list apart from method 0. The icicle appears twice for the
  // player because it is tried with the state off and on.
  const Case cases[] = {
      {"icicle", eActorCategory::Player, 1, false},        {"icicle in the state", eActorCategory::Player, 1, true},
      {"frozen ray", eActorCategory::Player, 2, false},    {"switch", eActorCategory::Player, 3, false},
      {"volley", eActorCategory::Player, 4, true},         {"touch", eActorCategory::Player, 5, false},
      {"counter", eActorCategory::Player, 6, false},       {"partner icicle", eActorCategory::Friend, 1, false},
      {"partner ray", eActorCategory::Friend, 2, false},   {"ice tornado", eActorCategory::Friend, 3, false},
      {"final freeze", eActorCategory::Friend, 4, false},
  };
  for (const Case& c : cases) {
    const auto both = SkillRun(41, [&] {
      CActor& f = cast(kFrelka, c.category, 2, 3, 3);
      f.facing_ = static_cast<int>(eDirectionType::East);
      // The state is started directly and not through the switch, so the skill under test is the
      // only one used in the run.
      if (c.state) frelka(f).StartFreezeTouchMe();
      CActor& near = foe(4, 3, 800);
      CActor& far = foe(6, 4, 800);
      use(f, c.index, &near);
      // The returned actors are the ones compared between the two forms, so the bystander at (6,
      // 4) is checked as well as the target.
      return std::vector<CActor*>{&f, &near, &far};
    });
    ExpectSeenAndUnseenAlike(both, c.name);
  }
}

TEST_F(PlayerFrelkaTest, TheCardsFollowTheFormFlag) {
  CActor& f = cast(kFrelka, eActorCategory::Player, 0, 3, 3);
  EXPECT_EQ(f.QueryBehaviourFlag(0, 0, 0), 0);
  // Started without the switch, which shows that the flag follows the state itself and not the use
  // of the skill.
  frelka(f).StartFreezeTouchMe();
  EXPECT_EQ(f.QueryBehaviourFlag(0, 0, 0), 1);
  f.GetBehaviour()->ResetAI();
  EXPECT_EQ(f.QueryBehaviourFlag(0, 0, 0), 0) << "a reset ends the state";
  EXPECT_TRUE(HasTrait(f, Trait::IceCardsFollowForm));
}

}  // namespace
}  // namespace orrin::test
