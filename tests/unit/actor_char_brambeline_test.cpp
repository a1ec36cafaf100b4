// Brambeline: her lists by category and rank, each world skill once per
// list and none while a world state holds (the player's always), the cast
// setting its own floor bit and clearing the others seen or unseen, and
// the turn end then strengthening her and the favoured races only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/actor/chars/brambeline.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/state/floorruleflags.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kBrambeline = Brambeline::kActorType;
constexpr int kFoe = 0;  // a plain fighter
using C = eConditionType;

uint16_t WorldBits() { return GetFloorStatus()->floorState.floorRuleFlags & WorldSkill::kWorldBits; }
void SetFloorFlags(uint16_t flags) { GetFloorStatus()->floorState.floorRuleFlags = flags; }

class BrambelineTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NE(GetFloorStatus(), nullptr);
    SetFloorFlags(0);
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszOmagatoki", "{0} calls dusk"},
        {"const_g_pszImpurityBody", "{0} calls the earth"},
        {"const_g_pszLunaticImpact", "{0} calls the moon"},
    }));
  }
};

TEST_F(BrambelineTest, HerListsByCategoryAndRank) {
  using Strike = CStrikeAttack;
  const std::vector<std::type_index> byRank[] = {
      SkillClasses<Strike>(),
      SkillClasses<Strike, Omagatoki>(),
      SkillClasses<Strike, ImpurityBody>(),
      SkillClasses<Strike, LunaticImpact>(),
      SkillClasses<Strike, Omagatoki, ImpurityBody, LunaticImpact>(),
      SkillClasses<Strike, Omagatoki, ImpurityBody, LunaticImpact>(),
  };
  for (int rank = 0; rank < 6; ++rank) {
    freshFloor();
    CActor& player = cast(kBrambeline, eActorCategory::Player, rank, 5, 2);
    EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
              (SkillClasses<CGeneralAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage>()));
    for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
      CActor& b = cast(kBrambeline, category, rank, 2 + static_cast<int>(category), 4);
      EXPECT_EQ(SkillClassesOf(*b.GetBehaviour()), byRank[rank])
          << "category " << static_cast<int>(category) << " rank " << rank;
    }
  }
}

TEST_F(BrambelineTest, OneWorldStateAtATimeAndEachSkillOnce) {
  CActor& b = cast(kBrambeline, eActorCategory::Boss, 4, 4, 2);
  const IActorImpl& behaviour = *b.GetBehaviour();
  struct Step {
    int index;
    uint16_t flag;
  };
  // Every skill is usable before the first cast; afterwards none while the state holds.
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(behaviour.GetAttackMethod(i)->CanUse(&b)) << i;
  SetFloorFlags(FloorFlagGravity | FloorFlagBuffDivineRaces);
  use(b, 2, player_);
  EXPECT_EQ(WorldBits(), FloorFlagBuffMortalRaces) << "the other bits cleared";
  EXPECT_NE(GetFloorStatus()->floorState.floorRuleFlags & FloorFlagGravity, 0) << "other floor rules kept";
  EXPECT_EQ(lines().back(), b.GetLogName() + " calls the earth");
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(behaviour.GetAttackMethod(i)->CanUse(&b)) << i;
  // A new floor clears the state: the unused ones may be cast again, the used one not.
  SetFloorFlags(0);
  EXPECT_TRUE(behaviour.GetAttackMethod(1)->CanUse(&b));
  EXPECT_FALSE(behaviour.GetAttackMethod(2)->CanUse(&b));
  use(b, 3, player_);
  EXPECT_EQ(WorldBits(), FloorFlagBuffDivineRaces);
  // The player casts whenever she likes.
  auto& playerSkill = *methodAt<WorldSkill>(b, 1);
  CActor& hero = cast(kBrambeline, eActorCategory::Player, 0, 6, 4);
  EXPECT_TRUE(playerSkill.CanUse(&hero));
}

TEST_F(BrambelineTest, HerStateStrengthensHerAndTheFavouredRaces) {
  CActor& b = cast(kBrambeline, eActorCategory::Enemy, 2, 4, 2);
  CActor& human = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
  CActor& god = cast(kFoe, eActorCategory::Enemy, 0, 6, 3);
  human.raceBits_ = 1u << static_cast<int>(eActorRace::Human);
  god.raceBits_ = 1u << static_cast<int>(eActorRace::God);
  b.raceBits_ = 1u << static_cast<int>(eActorRace::God);
  use(b, 1, player_);
  ASSERT_EQ(WorldBits(), FloorFlagBuffMortalRaces);
  for (CActor* a : {&b, &human, &god}) {
    a->dozingRate_ = 0;
    a->OnTurnEnd();
  }
  for (C buff : {C::Quick, C::Strengthening, C::Hardening, C::Regenerate}) {
    EXPECT_TRUE(b.HasCondition(buff)) << static_cast<int>(buff);
    EXPECT_TRUE(human.HasCondition(buff)) << static_cast<int>(buff);
    EXPECT_FALSE(god.HasCondition(buff)) << static_cast<int>(buff);
  }
}

TEST_F(BrambelineTest, HerCastEndsAliveSeenOrUnseen) {
  const uint16_t flagOfRank[] = {0, FloorFlagBuffSpectralRaces, FloorFlagBuffMortalRaces, FloorFlagBuffDivineRaces};
  for (int rank : {1, 2, 3}) {
    const auto both = SkillRun(5, [&] {
      SetFloorFlags(0);
      CActor& b = cast(kBrambeline, eActorCategory::Enemy, rank, 4, 2);
      use(b, 1, player_);
      // The state the cast left, as a line of the report.
      MessageLog::getInstance().AddMessage("world " + std::to_string(WorldBits()));
      return std::vector<CActor*>{player_, &b};
    });
    ExpectSeenAndUnseenAlike(both, "rank " + std::to_string(rank));
    EXPECT_EQ(both.first.lines.back(), "world " + std::to_string(flagOfRank[rank])) << rank;
  }
}

}  // namespace
}  // namespace orrin::test
