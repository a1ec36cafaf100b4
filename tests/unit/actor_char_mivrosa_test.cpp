// Mivrosa: her lists and the cold spell's weight by side, whom the chill
// slows (and freezes, from a player-side caster's third rank) by the
// caster's side, never an ice kind; the water and air landforms it turns to
// ice and cold air (a puddle under somebody stays, fire goes only for the
// player's side); the sun melting her once, never under InvalidDeath; and
// the spell ending alike seen or unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/actor/chars/mivrosa.h"
#include "game/attack/generalbarrage.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kMivrosa = Mivrosa::kActorType;
constexpr int kFoe = 0;  // a plain fighter
constexpr int kFrelka = ActorTypeOf(eActorType::Frelka);
constexpr int kBossFrelka = ActorTypeOf(eActorType::BossFrelka);
using C = eConditionType;

// Fixture with the spell's and conditions' texts, a helper that makes an actor radiate sun, and
// one that reads the landform on a cell.
class MivrosaTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszColdSpellMessage_0", "{0} breathes cold"},
        {"const_g_pszColdSpellMessage_1", "the room is chilled"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
        {"const_g_pszConditionMessages_8", "frozen {0}"},
    }));
  }
  // The effect comes from an orb on a worn amulet, so the actor is given the amulet first and the
  // rate is then set on the orb itself.
  void sunBathing(CActor& actor, uint32_t rate) {
    orb<RateOrb>(wear(actor, eEquipSlot::Amulet), eOrbType::SunBathing).rate = rate;
  }
  // Gives -1 both for a cell without a landform and for one whose landform is released but still
  // listed in the cell, so a removed landform reads as gone at once. The unchecked cast relies on
  // GetObj having been asked for the Landform kind. The value is an int because -1 is no landform
  // type.
  static int landformAt(CDungeonMap& map, int col, int row) {
    const auto* landform = static_cast<const CLandform*>(map.GetCell(col, row)->GetObj(eGameObjType::Landform));
    return landform != nullptr && !landform->IsReleased() ? landform->GetLandformType() : -1;
  }
};

// The cold spell is the fifth entry in the player's list, after the barrages, but the second in
// the others', which is why there are two index constants. The class lists are compared in order.
TEST_F(MivrosaTest, HerListsAndTheSpellsWeightBySide) {
  CActor& player = cast(kMivrosa, eActorCategory::Player, 0, 5, 2);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<SnowAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, ColdSpell>()));
  EXPECT_EQ(player.GetBehaviour()->GetAttackMethod(Mivrosa::kPlayerColdIndex)->weight_, 5);
  struct Case {
    eActorCategory category;
    int weight;
  };
  for (const Case& c : {Case{eActorCategory::Friend, 5}, Case{eActorCategory::Enemy, 10}, Case{eActorCategory::Boss, 10}}) {
    // The column is offset by the category's number, so the three casts share one floor without
    // sharing a cell.
    CActor& m = cast(kMivrosa, c.category, 3, 2 + static_cast<int>(c.category), 4);
    ASSERT_EQ(SkillClassesOf(*m.GetBehaviour()), (SkillClasses<SnowAttack, ColdSpell>()));
    const CAttackMethod& cold = *m.GetBehaviour()->GetAttackMethod(Mivrosa::kColdIndex);
    EXPECT_EQ(cold.weight_, c.weight);
    EXPECT_EQ(cold.GetSkillId(), 50);
    EXPECT_EQ(cold.reachShape_, eReachShape::SameRoom);
  }
  // Bare-handed her strike throws snow.
  auto& snow = *methodAt<SnowAttack>(player, 0);
  // Prepare is what fills in the hit effect, so the look can be read without carrying the attack
  // out.
  CCommandController sequence;
  snow.Prepare(&player, player_, &sequence);
  EXPECT_EQ(snow.hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::hit_yuki));
}

// An enemy's chill also slows its fellow enemies, while a boss's spares them. A partner's takes
// the enemy side and leaves the player alone; at rank 3 it freezes as well as slows. The rank
// matters for the partner only: the rank-4 boss freezes nobody.
TEST_F(MivrosaTest, HerChillTakesBySideAndSparesTheIceKinds) {
  struct Case {
    const char* name;
    eActorCategory user;
    int rank;
    // The frozen flag speaks of the plain enemy alone; the player is checked just for the slowing.
    bool playerSlowed, enemySlowed, frozen;
  };
  const Case cases[] = {
      {"an enemy chills everyone", eActorCategory::Enemy, 1, true, true, false},
      {"a boss chills the player's side", eActorCategory::Boss, 4, true, false, false},
      {"a rank-2 partner only slows", eActorCategory::Friend, 2, false, true, false},
      {"a rank-3 partner freezes", eActorCategory::Friend, 3, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& m = cast(kMivrosa, c.user, c.rank, 4, 2);
    CActor& enemy = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
    CActor& frelka = cast(kFrelka, eActorCategory::Enemy, 0, 6, 3);
    CActor& boss = cast(kBossFrelka, eActorCategory::Enemy, 0, 6, 4);
    CActor& other = cast(kMivrosa, eActorCategory::Enemy, 0, 3, 4);
    // No target is passed: the spell's reach is the whole room, so everybody cast above is within
    // it.
    use(m, Mivrosa::kColdIndex);
    EXPECT_EQ(player_->HasCondition(C::Slow), c.playerSlowed);
    EXPECT_EQ(enemy.HasCondition(C::Slow), c.enemySlowed);
    EXPECT_EQ(enemy.HasCondition(C::Freeze), c.frozen);
    if (c.frozen) {
      EXPECT_EQ(enemy.conditions_.GetSlot(static_cast<int>(C::Freeze))->duration, 2);
    }
    if (c.user == eActorCategory::Friend) {
      EXPECT_EQ(enemy.conditions_.GetSlot(static_cast<int>(C::Slow))->duration, 4);
    }
    // The enemy and partner cases are the telling ones, since there the plain enemy beside these
    // three is slowed. The last of the three is another Mivrosa, so her own kind is spared too.
    for (CActor* ice : {&frelka, &boss, &other}) EXPECT_FALSE(ice->HasCondition(C::Slow)) << ice->actorType_;
  }
}

TEST_F(MivrosaTest, HerChillTurnsWaterAndAirToIce) {
  // The two sides must differ in the fire alone; the water and air results are the same for both.
  for (eActorCategory user : {eActorCategory::Enemy, eActorCategory::Friend}) {
    SCOPED_TRACE(static_cast<int>(user));
    freshFloor();
    putLandform(eLandformType::Puddle, 5, 4);
    putLandform(eLandformType::Puddle, 6, 4);
    putLandform(eLandformType::TurbulentAir, 3, 4);
    putLandform(eLandformType::Updraft, 6, 2);
    putLandform(eLandformType::Fire, 7, 5);
    putLandform(eLandformType::Puddle, 10, 4);  // outside her room
    // Cast after the puddle is laid, so that the cell is occupied when the spell looks at it and
    // the puddle has to stay as it is.
    cast(kFoe, eActorCategory::Enemy, 0, 6, 4);  // stands in the second puddle
    CActor& m = cast(kMivrosa, user, 1, 4, 2);
    use(m, Mivrosa::kColdIndex);
    EXPECT_EQ(landformAt(map_, 5, 4), static_cast<int>(eLandformType::Icicle));
    EXPECT_EQ(landformAt(map_, 6, 4), static_cast<int>(eLandformType::Puddle));
    EXPECT_EQ(landformAt(map_, 3, 4), static_cast<int>(eLandformType::ColdDraft));
    EXPECT_EQ(landformAt(map_, 6, 2), static_cast<int>(eLandformType::ColdDraft));
    // For the partner the fire is gone, read as -1, and not turned into another landform.
    EXPECT_EQ(landformAt(map_, 7, 5), user == eActorCategory::Friend ? -1 : static_cast<int>(eLandformType::Fire));
    EXPECT_EQ(landformAt(map_, 10, 4), static_cast<int>(eLandformType::Puddle));
  }
}

// The first three variants have the same two neighbours wearing full-rate orbs, so the flag or the
// confusion alone must prevent the melting. The last drops the orbs and shows that neighbours by
// themselves do no harm.
TEST_F(MivrosaTest, TheSunMeltsHerOnceButNotUnderInvalidDeath) {
  for (const char* which : {"two warm neighbours", "death-proof", "confused", "no orb"}) {
    SCOPED_TRACE(which);
    freshFloor();
    const std::string w = which;
    CActor& m = cast(kMivrosa, eActorCategory::Enemy, 0, 4, 3);
    // InvalidDeath is one bit in the stable flags, so it is added with an or and leaves the other
    // flags as they were.
    if (w == "death-proof") m.stableFlags_ |= 1u << static_cast<unsigned>(eStableState::InvalidDeath);
    if (w == "confused") m.conditions_.Add(static_cast<int>(C::Confusion), 5, false);
    CActor& a = cast(kFoe, eActorCategory::Enemy, 0, 4, 2);
    CActor& b = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
    if (w != "no orb") {
      sunBathing(a, 100);
      sunBathing(b, 100);
    }
    // The melting happens in her own turn hook, not when the neighbours arrive. Either neighbour
    // could set it off, yet exactly one death line is expected; a second record would break the
    // equality.
    m.GetBehaviour()->OnTurnAI();
    EXPECT_EQ(deathsNow(), w == "two warm neighbours" ? "25:16:-1\n" : "");
  }
}

TEST_F(MivrosaTest, HerChillEndsAliveSeenOrUnseen) {
  for (eActorCategory user : {eActorCategory::Enemy, eActorCategory::Friend}) {
    // Rank 3 matters for the partner's run, which then covers freezing as well as slowing.
    const auto both = SkillRun(9, [&] {
      putLandform(eLandformType::Puddle, 5, 4);
      CActor& m = cast(kMivrosa, user, 3, 4, 2);
      CActor& enemy = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
      CActor& enemy2 = cast(kFoe, eActorCategory::Enemy, 0, 3, 4);
      use(m, Mivrosa::kColdIndex);
      // The returned actors say nothing about the floor, so the puddle's fate is written to the
      // message log as a word. A run that left water where the other made ice would then differ in
      // its messages.
      const std::string ice = landformAt(map_, 5, 4) == static_cast<int>(eLandformType::Icicle) ? "ice" : "water";
      MessageLog::getInstance().AddMessage(ice);
      return std::vector<CActor*>{player_, &m, &enemy, &enemy2};
    });
    ExpectSeenAndUnseenAlike(both, "category " + std::to_string(static_cast<int>(user)));
  }
}

}  // namespace
}  // namespace orrin::test
