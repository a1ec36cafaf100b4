// Wobb and the shared slash: her lists and the lightning weights by rank,
// the parry by category, rank, kind of attack and Sealed, the slash's look
// armed and unarmed, and the lightning's targets, damage, lines and kills,
// seen and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/chars/slashattack.h"
#include "game/actor/chars/wobb.h"
#include "game/attack/generalbarrage.h"
#include "game/battle/battleservices.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kWobbType = Wobb::kActorType;
// The plain fighter used for everybody who is not the Wobb, her allies included; the category
// passed to cast decides the side.
constexpr int kWobbFoe = 0;

// Adds the lightning, parry and condition texts to the floor and makes every hit land. With misses
// ruled out, a blow that leaves her HP unchanged can be read as a parry.
class WobbTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszThunderboltMessage_0", "{0} calls the lightning"},
                                      {"const_g_pszParryMessage_0", "parried {0}"},
                                      {"const_g_pszConditionMessages_4", "slow {0}"},
                                      {"const_g_pszConditionMessagesForArea_4", "all slow"},
                                      {"const_g_pszConditionMessages_0", "confused {0}"}}));
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    // Clears the hook on the shared services, so that later tests roll their hits as usual.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // How many of `tries` landed normal attacks (or of the formula) the Wobb parries.
  static int parries(CActor& wobb, CActor& attacker, eDamageFormula formula, int tries) {
    int count = 0;
    for (int i = 0; i < tries; ++i) {
      // The filter rewrites the result it is given, so each try starts from a new landed blow of
      // 10 damage. Calling the filter directly costs her no HP, which lets hundreds of tries run
      // on one actor.
      DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
      result.damage = 10;
      DamageRequest request;
      request.attacker = &attacker;
      request.target = &wobb;
      request.formula = formula;
      wobb.GetBehaviour()->FilterIncomingDamage(result, request);
      // A parry is a landed hit turned into a miss. The damage has to be cleared with it, or 10
      // would remain in a result that says nothing struck.
      if (result.hit == 0) {
        EXPECT_EQ(result.damage, 0);
        ++count;
      }
    }
    return count;
  }
};

TEST_F(WobbTest, HerListsAndTheLightningWeightsByRank) {
  CActor& player = cast(kWobbType, eActorCategory::Player, 3, 5, 3);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<SlashAttack, CGeneralBarrage, SlowingThunderbolt, ConfusingThunderbolt,
                          FreezingThunderbolt>()));
  for (int i = Wobb::kPlayerFirstThunderbolt; i < 5; ++i) EXPECT_EQ(player.GetBehaviour()->GetAttackMethod(i)->weight_, 0);
  // Rows are ranks 0 to 5, columns the slowing, confusing and freezing lightning. Ranks 2, 3 and 4
  // each favour a single one; at the other ranks all three stay in the list with weight 0.
  const std::vector<std::vector<int>> weights = {{0, 0, 0}, {0, 0, 0}, {30, 0, 0},
                                                 {0, 15, 0}, {0, 0, 15}, {0, 0, 0}};
  for (int rank = 0; rank < 6; ++rank) {
    freshFloor();
    CActor& w = cast(kWobbType, eActorCategory::Enemy, rank, 5, 3);
    ASSERT_EQ(SkillClassesOf(*w.GetBehaviour()),
              (SkillClasses<SlashAttack, SlowingThunderbolt, ConfusingThunderbolt, FreezingThunderbolt>()));
    for (int v = 0; v < 3; ++v) {
      const CAttackMethod& bolt = *w.GetBehaviour()->GetAttackMethod(Wobb::kFirstThunderbolt + v);
      EXPECT_EQ(bolt.weight_, weights[static_cast<size_t>(rank)][static_cast<size_t>(v)]) << rank << " " << v;
      EXPECT_EQ(bolt.GetSkillId(), 35);
      // The slowing one reaches only the cells around her, the other two the whole room. The later
      // tests place their foes accordingly: next to her for the first, two cells off for the
      // second.
      EXPECT_EQ(bolt.reachShape_, v == 0 ? eReachShape::Square : eReachShape::SameRoom);
    }
  }
}

TEST_F(WobbTest, SheParriesNormalAttacksByHerRank) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    eDamageFormula formula;
    bool sealed;
    int least;
    int most;
  };
  constexpr int kTries = 400;
  // The bounds leave room for chance around the expected count of 400 tries: 200 for a half, 360
  // for nine in ten, 120 for three in ten. The player is cast at rank 0, where an enemy never
  // parries, so her chance comes from the category and not from the rank.
  const std::vector<Case> cases = {
      {"rank 0 never", eActorCategory::Enemy, 0, eDamageFormula::Normal, false, 0, 0},
      {"rank 1 half", eActorCategory::Enemy, 1, eDamageFormula::Normal, false, 160, 240},
      {"rank 4 nine in ten", eActorCategory::Enemy, 4, eDamageFormula::Normal, false, 340, 390},
      {"the player three in ten", eActorCategory::Player, 0, eDamageFormula::Normal, false, 90, 150},
      {"a skill never", eActorCategory::Enemy, 4, eDamageFormula::Skill, false, 0, 0},
      {"fixed damage never", eActorCategory::Enemy, 4, eDamageFormula::Fixed, false, 0, 0},
      {"a thrown item never", eActorCategory::Enemy, 4, eDamageFormula::Item, false, 0, 0},
      {"sealed never", eActorCategory::Enemy, 4, eDamageFormula::Normal, true, 0, 0},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& w = cast(kWobbType, c.category, c.rank, 5, 3);
    if (c.sealed) w.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
    CActor& attacker = cast(kWobbFoe, eActorCategory::Friend, 0, 4, 3);
    const int count = parries(w, attacker, c.formula, kTries);
    EXPECT_GE(count, c.least) << c.name;
    EXPECT_LE(count, c.most) << c.name;
  }
  // A parried blow leaves her HP and says so.
  freshFloor();
  CActor& w = cast(kWobbType, eActorCategory::Enemy, 4, 5, 3, 300);
  CActor& attacker = cast(kWobbFoe, eActorCategory::Friend, 0, 4, 3, 300);
  int parried = 0;
  for (int i = 0; i < 20; ++i) {
    // HP is read anew before each blow, since an earlier one may have got through. At nine in ten
    // about 18 of the 20 are parried, so asking for more than 10 leaves a wide margin.
    const int32_t before = w.hp_;
    use(attacker, 0, &w);
    if (w.hp_ == before) ++parried;
  }
  EXPECT_GT(parried, 10);
  const std::vector<std::string> logged = lines();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "parried " + attacker.GetLogName()), logged.end());
}

TEST_F(WobbTest, TheSlashShowsItsOwnHitUnarmedAndTheWeaponsArmed) {
  CActor& w = cast(kWobbType, eActorCategory::Enemy, 1, 5, 3);
  CActor& foe = cast(kWobbFoe, eActorCategory::Friend, 0, 4, 3);
  auto& slash = *methodAt<SlashAttack>(w, 0);
  CCommandController sequence;
  slash.Prepare(&w, &foe, &sequence);
  EXPECT_EQ(slash.hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::hit_rotationB));
  EXPECT_EQ(slash.hitEffects_[0].seId, SETypeOf(eSEType::SE0141));
  wear(w, eEquipSlot::Weapon);
  // The same skill object is prepared a second time, so the look must be chosen afresh on each
  // Prepare from what she wears at that moment; one kept from the first call would still show the
  // unarmed hit.
  slash.Prepare(&w, &foe, &sequence);
  EXPECT_EQ(slash.hitEffects_[0].look.effectId, CStrikeAttack::kNormalHit.look.effectId) << "the weapon's";
  EXPECT_EQ(slash.hitEffects_[0].seId, CStrikeAttack::kNormalHit.seId);
}

// The ring strikes everybody on the eight cells around her: three struck
// for 20 give three backlog lines and one average of 20.
TEST_F(WobbTest, TheRingStrikesEveryNeighbourAliveSeenOrUnseen) {
  const auto both = SkillRun(4, [this] {
    CActor& w = cast(kWobbType, eActorCategory::Enemy, 2, 5, 3);
    CActor& foe = cast(kWobbFoe, eActorCategory::Friend, 0, 4, 3, 100);
    CActor& second = cast(kWobbFoe, eActorCategory::Friend, 0, 6, 4, 100);
    CActor& third = cast(kWobbFoe, eActorCategory::Friend, 0, 5, 2, 100);
    // At (7,3) this one is two columns from her at (5,3), just outside the ring, while the other
    // three stand on cells that touch hers, one of them diagonally.
    CActor& far = cast(kWobbFoe, eActorCategory::Friend, 0, 7, 3, 100);
    use(w, Wobb::kFirstThunderbolt, &foe);
    for (CActor* struck : {&foe, &second, &third}) {
      EXPECT_EQ(struck->hp_, 80);
      EXPECT_TRUE(struck->HasCondition(eConditionType::Slow));
    }
    EXPECT_EQ(far.hp_, 100) << "two cells off";
    const std::vector<std::string> logged = lines();
    // rfind with position 0 matches only at the start, so this counts the lines beginning with the
    // backlog mark. Three struck with a hit line and a condition line each make 6.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [](const std::string& l) { return l.rfind("~", 0) == 0; }),
              6) << "three hit lines and three condition lines to the backlog";
    EXPECT_NE(std::find(logged.begin(), logged.end(), "20 on average"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "all slow"), logged.end());
    return std::vector<CActor*>{&w, &foe, &second, &third, &far};
  });
  ExpectSeenAndUnseenAlike(both, "ring");
  // Her allies are struck too.
  freshFloor();
  CActor& w = cast(kWobbType, eActorCategory::Enemy, 2, 5, 3);
  CActor& ally = cast(kWobbFoe, eActorCategory::Enemy, 0, 6, 4, 100);
  // No target is given: the ring strikes by position, not by whom she aimed at.
  use(w, Wobb::kFirstThunderbolt, nullptr);
  EXPECT_EQ(ally.hp_, 80);
  // An empty ring: her presentation and its line only.
  freshFloor();
  CActor& alone = cast(kWobbType, eActorCategory::Enemy, 2, 5, 3);
  use(alone, Wobb::kFirstThunderbolt, nullptr);
  // The whole log is compared, so with nobody struck there may be neither an average, which would
  // divide by 0 targets, nor an area line for the condition.
  EXPECT_EQ(lines(), std::vector<std::string>{alone.GetLogName() + " calls the lightning"});
}

// The player adds her level / 2 to the damage for that use only.
TEST_F(WobbTest, ThePlayersLightningAddsHalfHerLevel) {
  CActor& w = cast(kWobbType, eActorCategory::Player, 1, 5, 3);
  // An odd level shows the rounding: 9 / 2 gives 4, so the damage is 20 + 4 = 24 and the foe drops
  // from 100 to 76.
  w.level_ = 9;
  CActor& foe = cast(kWobbFoe, eActorCategory::Enemy, 0, 4, 3, 100);
  use(w, Wobb::kPlayerFirstThunderbolt, &foe);
  EXPECT_EQ(foe.hp_, 76);
  // The bonus must not stay in the skill. If 24 were kept, the next use would add another 4 on top
  // of it.
  EXPECT_EQ(w.GetBehaviour()->GetAttackMethod(Wobb::kPlayerFirstThunderbolt)->fixedDamage_, 20);
}

TEST_F(WobbTest, ALightningThatMatchesTheHpKillsSeenOrUnseen) {
  // 30 HP is the boundary, where damage equal to the HP must kill; 50 is the control that survives
  // the same lightning.
  for (int32_t hp : {30, 50}) {
    const auto both = SkillRun(6, [this, hp] {
      CActor& w = cast(kWobbType, eActorCategory::Enemy, 3, 5, 3);
      // Two cells away, out of the ring's reach but within that of the confusing lightning, which
      // covers the room.
      CActor& foe = cast(kWobbFoe, eActorCategory::Friend, 0, 3, 3, hp);
      use(w, Wobb::kFirstThunderbolt + 1, &foe);
      EXPECT_EQ(foe.IsAlive(), hp > 30) << hp;
      return std::vector<CActor*>{&w, &foe};
    });
    ExpectSeenAndUnseenAlike(both, "HP " + std::to_string(hp));
    // The death list of the first run is checked as well as the actor's own state: it has an entry
    // at 30 HP and is empty at 50.
    EXPECT_EQ(both.first.deaths.empty(), hp > 30) << hp;
  }
}

}  // namespace
}  // namespace orrin::test
