// The two plain characters: Mornstel's single strike in every category and
// after rebuilds, the skill choice falling back to it; ArubinoNamako's
// player set (strike and the three general barrages on the default terrain)
// against every other category's swimming strike-only set.
#include <gtest/gtest.h>

#include <typeinfo>

#include "game/actor/actoranim.h"
#include "game/actor/chars/arubinonamako.h"
#include "game/actor/chars/mornstel.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Casts actors of two character types on a test floor and compares what their behaviour holds with
// expected lists, category by category. Each actor comes from the fixture's cast and hands out its
// behaviour, whose attack methods are read by index and compared by dynamic class. Index 0 is the
// strike, and the skill-choice tests rest on that: after ChooseSkill, the chosen method must be
// the same object as the one at index 0. The random generator is shared, so those tests seed it
// before every choice.
constexpr int kMornstel = 0;
constexpr int kArubinoNamako = 55;

constexpr eActorCategory kEveryCategory[] = {eActorCategory::Player, eActorCategory::Friend,
                                             eActorCategory::NonPlayer, eActorCategory::Enemy, eActorCategory::Boss};

class FighterTest : public CharFloorTest {};

// The classes of an actor's methods, in list order.
std::vector<std::string> MethodClasses(const CActor& actor) {
  std::vector<std::string> out;
  const IActorImpl& b = *actor.GetBehaviour();
  // typeid on the dereferenced object gives its dynamic class; on the pointer itself every entry
  // would read as the same pointer type.
  for (int i = 0; i < b.GetAttackMethodCount(); ++i) out.push_back(typeid(*b.GetAttackMethod(i)).name());
  return out;
}

TEST_F(FighterTest, MornstelHasOnePlainStrikeInEveryCategoryAndAfterEveryRebuild) {
  const std::vector<std::string> strikeOnly = {typeid(CStrikeAttack).name()};
  int col = 4;
  for (eActorCategory category : kEveryCategory) {
    // The column advances with the category, so the five actors stand in columns 4 to 8 of row 4
    // and share no cell.
    CActor& m = cast(kMornstel, category, 0, col++, 4);
    ASSERT_NE(dynamic_cast<Mornstel*>(m.GetBehaviour()), nullptr);
    EXPECT_EQ(MethodClasses(m), strikeOnly) << static_cast<int>(category);
    // The detour category always differs from the tested one, so both SetCategory calls below are
    // real changes: Enemy goes by NonPlayer, the other four go by Enemy.
    const eActorCategory other =
        category == eActorCategory::Enemy ? eActorCategory::NonPlayer : eActorCategory::Enemy;
    m.SetCategory(other);
    m.SetCategory(category);
    m.SetActorType(kMornstel, true);
    EXPECT_EQ(MethodClasses(m), strikeOnly) << "rebuilt, " << static_cast<int>(category);
  }
}

TEST_F(FighterTest, MornstelsSkillChoiceAlwaysFallsBackToTheStrike) {
  CActor& m = cast(kMornstel, eActorCategory::Enemy, 0, 3, 2);
  for (bool force : {false, true}) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      GameRandom::Instance().setSeed(seed);
      m.GetBehaviour()->ChooseSkill(force);
      EXPECT_EQ(m.GetBehaviour()->GetChosenMethod(), m.GetBehaviour()->GetAttackMethod(0))
          << "force " << force << " seed " << seed;
    }
  }
}

TEST_F(FighterTest, ArubinoNamakoAsThePlayerStrikesAndFiresTheThreeBarragesOnDryLand) {
  map_.SetCellTypeAt(5, 4, eCellType::Water);
  // An ordinary player of another type supplies the expected terrain entry, so the comparison
  // holds whatever the data sets for players.
  const CActor& plain = cast(1, eActorCategory::Player, 0, 3, 4);
  CActor& a = cast(kArubinoNamako, eActorCategory::Player, 0, 4, 4);
  ASSERT_NE(dynamic_cast<ArubinoNamako*>(a.GetBehaviour()), nullptr);
  EXPECT_EQ(MethodClasses(a),
            (std::vector<std::string>{typeid(CStrikeAttack).name(), typeid(CGeneralBarrage).name(),
                                      typeid(CGeneralSpreadBarrage).name(), typeid(CGeneralPenetrateBarrage).name()}));
  EXPECT_EQ(a.GetTerrainEntry(ArubinoNamako::kWaterTerrainClass),
            plain.GetTerrainEntry(ArubinoNamako::kWaterTerrainClass));
  EXPECT_FALSE(map_.CanEnter(map_.GetCell(5, 4), &a, false)) << "the player keeps out of the water";
  // Indexing a vector past its end is undefined, so the size is asserted before the row is read.
  ASSERT_GT(a.GetAnimTable().size(), static_cast<size_t>(AnimIndex::SpellCardBrandish));
  EXPECT_EQ(a.GetAnimTable()[AnimIndex::SpellCardBrandish].frames,
            DefaultAnimDef(AnimIndex::SpellCardBrandish).frames);
}

TEST_F(FighterTest, ArubinoNamakoInEveryOtherCategorySwimsWithTheStrikeAlone) {
  map_.SetCellTypeAt(5, 4, eCellType::Water);
  const std::vector<std::string> strikeOnly = {typeid(CStrikeAttack).name()};
  for (eActorCategory category : kEveryCategory) {
    if (category == eActorCategory::Player) continue;
    CActor& a = cast(kArubinoNamako, category, 0, 4, 4);
    EXPECT_EQ(MethodClasses(a), strikeOnly) << static_cast<int>(category);
    EXPECT_EQ(a.GetTerrainEntry(ArubinoNamako::kWaterTerrainClass), 1u | TerrainCornerBit);
    EXPECT_TRUE(map_.CanEnter(map_.GetCell(5, 4), &a, false)) << static_cast<int>(category);
    // Frees cell (4, 4) for the actor of the next category.
    map_.DestroyGameObj(&a);
  }
}

TEST_F(FighterTest, AnEnemyArubinoNamakoNeverChoosesASkill) {
  CActor& a = cast(kArubinoNamako, eActorCategory::Enemy, 0, 3, 2);
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    GameRandom::Instance().setSeed(seed);
    a.GetBehaviour()->ChooseSkill(false);
    EXPECT_EQ(a.GetBehaviour()->GetChosenMethod(), a.GetBehaviour()->GetAttackMethod(0)) << seed;
  }
}

}  // namespace
}  // namespace orrin::test
