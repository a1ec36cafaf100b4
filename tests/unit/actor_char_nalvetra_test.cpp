// Nalvetra (types 46 and 112): each category's methods by rank, the nails'
// hit look, the blood's drain by side and rank (immune targets, the cap of
// 15, the party's heal), the spear through walls and actors, the hostile
// forms' hunger, and every skill ending alike seen or unseen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/nalvetra.h"
#include "game/attack/generalbarrage.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kNalvetra = Nalvetra::kActorType;
constexpr int kNalvetraFoe = 0;  // a plain fighter
constexpr int kNalvetraBlood = 1;    // the method index of the blood, all but the player
constexpr int kNalvetraSpear = 2;
// The player's list puts three barrages between the nails and the blood, so the blood sits at 4
// there. Index 1 on the player's form would pick a barrage instead.
constexpr int kNalvetraPlayerBlood = 4;

// Each test casts actors onto the base fixture's floor, sets their HP and power by hand, uses one
// skill by its index in the method list and reads back the fields and the log. Worn items are
// owned here while the actors hold bare pointers to them, which is what TearDown has to undo.
class NalvetraTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The wording matters, since the tests search the log for parts of it. "loses 1 power" is not
    // found inside "loses 1 max power", so a drain of current power and a drain of the maximum can
    // be told apart.
    addTexts({
        {"const_g_pszBloodSuckingMessage_0", "{0} bites"},
        {"const_g_pszBloodSuckingMessage_1", "{0} loses {1} max power"},
        {"const_g_pszBloodSuckingMessage_2", "{0} gains {1} max power"},
        {"const_g_pszBloodSuckingMessage_3", "{0} loses {1} power"},
        {"const_g_pszHealMessage_6", "{0} is strong again"},
        {"const_g_pszSpearTheGungnirMessage", "{0} hurls the spear"},
    });
  }
  // The hit override lives in a singleton and would carry over into the next test if it were left
  // set. The equipment slots are emptied before gear_ frees the items they point to, and the base
  // fixture is torn down last because wearers_ points to actors on its floor.
  void TearDown() override {
    BattleServices::getInstance().everyHitLands = nullptr;
    for (CActor* wearer : wearers_) wearer->equipment_ = {};
    wearers_.clear();
    gear_.clear();
    CharFloorTest::TearDown();
  }

  // The 500 HP leave a struck foe standing, and the tests use that number as the mark for "not
  // hit".
  CActor& foe(int col, int row, eActorCategory category = eActorCategory::Enemy, int32_t hp = 500) {
    return cast(kNalvetraFoe, category, 0, col, row, hp);
  }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  // Both values are narrowed to eight bits, so they must lie within 0 to 255. RecalcPower comes
  // last, once the new pair is in place.
  static void power(CActor& actor, int now, int most) {
    actor.maxPower_ = static_cast<uint8_t>(most);
    actor.power_ = static_cast<uint8_t>(now);
    actor.RecalcPower();
  }
  // A stand-in amulet with a GuardVampire orb.
  void guard(CActor& wearer) {
    // The item is made on the heap, so its address stays good when gear_ grows. The slot keeps
    // that address until TearDown clears it.
    gear_.push_back(std::make_unique<IItemImpl>());
    IItemImpl& item = *gear_.back();
    EXPECT_TRUE(item.Init(static_cast<int>(eItemCategory::Amulet), 0));
    item.AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::GuardVampire)));
    wearer.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = &item;
    wearers_.push_back(&wearer);
  }
  // Counts lines, not finds: a line holding the part twice still counts once.
  static int linesWith(const std::vector<std::string>& lines, const char* part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  // Owns the items that worn slots point to, so it must outlive their use by the actors in
  // wearers_.
  std::vector<std::unique_ptr<IItemImpl>> gear_;
  std::vector<CActor*> wearers_;
};

TEST_F(NalvetraTest, EachCategoryHoldsItsMethodsAndTheSpearReachesByRank) {
  struct Case {
    const char* name;
    int type;
    eActorCategory category;
    int rank;
    std::vector<std::type_index> methods;
    int bloodWeight;
    int spearRange;  // 0: no spear
  };
  // The expected lists give the classes in index order, so the comparison below also fails when
  // two methods swap places. The index constants at the top rest on that order.
  const auto biter = SkillClasses<NailAttack, BloodSucking>();
  const auto spearer = SkillClasses<NailAttack, BloodSucking, SpearTheGungnir>();
  const int red = Nalvetra::kRedActorType;
  // Where there is a spear, its reach is twice the rank: rank 3 gives 6 and rank 5 gives 10. The
  // two rank 1 rows and the bystander have none. The blood weighs 7 for the player and partners
  // and 10 for the other categories.
  const Case cases[] = {
      {"player", kNalvetra, eActorCategory::Player, 3,
       SkillClasses<NailAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage, BloodSucking>(), 7, 0},
      {"partner rank 1", kNalvetra, eActorCategory::Friend, 1, biter, 7, 0},
      {"partner rank 2", kNalvetra, eActorCategory::Friend, 2, spearer, 7, 4},
      {"bystander", kNalvetra, eActorCategory::NonPlayer, 0, biter, 10, 0},
      {"enemy rank 1", kNalvetra, eActorCategory::Enemy, 1, biter, 10, 0},
      {"enemy rank 3", kNalvetra, eActorCategory::Enemy, 3, spearer, 10, 6},
      {"enemy rank 5", kNalvetra, eActorCategory::Enemy, 5, spearer, 10, 10},
      {"boss rank 2", kNalvetra, eActorCategory::Boss, 2, spearer, 10, 4},
      {"red smabbit rank 4", red, eActorCategory::Enemy, 4, spearer, 10, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& n = cast(c.type, c.category, c.rank, 5, 4);
    const IActorImpl& behaviour = *n.GetBehaviour();
    // Both actor types have to be served by the same class; the last row checks this for the red
    // one.
    EXPECT_NE(dynamic_cast<const Nalvetra*>(&behaviour), nullptr);
    EXPECT_EQ(SkillClassesOf(behaviour), c.methods);
    const bool player = c.category == eActorCategory::Player;
    const CAttackMethod& blood = *behaviour.GetAttackMethod(player ? kNalvetraPlayerBlood : kNalvetraBlood);
    EXPECT_EQ(blood.weight_, c.bloodWeight);
    EXPECT_EQ(blood.GetSkillId(), 96);
    EXPECT_EQ(blood.attackKind_, static_cast<int8_t>(eAttackType::Skill));
    // Index 2 must not be read in these rows: it is a barrage in the player's list and lies past
    // the end of the two-method lists.
    if (c.spearRange == 0) continue;
    const CAttackMethod& spear = *behaviour.GetAttackMethod(kNalvetraSpear);
    EXPECT_EQ(spear.range_, c.spearRange);
    EXPECT_EQ(spear.reachShape_, eReachShape::Line);
    EXPECT_EQ(spear.weight_, 15);
    EXPECT_FLOAT_EQ(spear.power_, 1.5f);
    EXPECT_EQ(spear.GetSkillId(), 337);
    EXPECT_EQ(spear.attackKind_, static_cast<int8_t>(eAttackType::RangedSkill));
  }
  // The spear's look by rank.
  EXPECT_EQ(SpearTheGungnir::ShotEffect(2), EffectTypeOf(eEffectType::NalvetraShot_1));
  // Ranks 2, 3 and 5 each give a different look.
  EXPECT_EQ(SpearTheGungnir::ShotEffect(3), EffectTypeOf(eEffectType::NalvetraShot_2));
  EXPECT_EQ(SpearTheGungnir::ShotEffect(5), EffectTypeOf(eEffectType::NalvetraShot_3));
  // The player's spell pose stands at the card pose and at her own index 50.
  freshFloor();
  CActor& player = cast(kNalvetra, eActorCategory::Player, 0, 5, 4);
  // This comes first because two records without any length would both give 0 and pass the
  // comparison that follows.
  EXPECT_GT(player.GetAnimDuration(AnimIndex::SpellCardBrandish), 0.0f);
  EXPECT_FLOAT_EQ(player.GetAnimDuration(Nalvetra::kPlayerSpellAnim),
                  player.GetAnimDuration(AnimIndex::SpellCardBrandish));
}

// The same skill object is prepared twice, bare-handed and then armed, so the test also shows that
// the look is chosen at each Prepare and not kept from the first one.
TEST_F(NalvetraTest, TheNailsHitWithTheirOwnLookOnlyBareHanded) {
  CActor& n = cast(kNalvetra, eActorCategory::Enemy, 1, 3, 2);
  NailAttack& nails = *methodAt<NailAttack>(n, 0);
  // Nothing is executed here, so no command sequence is passed; the hit effects can be read
  // straight after Prepare.
  nails.Prepare(&n, player_, nullptr);
  EXPECT_EQ(nails.hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::hit_nail));
  EXPECT_EQ(nails.hitEffects_[0].seId, SETypeOf(eSEType::SE0141));
  EXPECT_FLOAT_EQ(nails.hitEffects_[0].look.scale, 1.3f);
  gear_.push_back(std::make_unique<IItemImpl>());
  ASSERT_TRUE(gear_.back()->Init(static_cast<int>(eItemCategory::Weapon), 0));
  n.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = gear_.back().get();
  // Registered so that TearDown empties the slot before the weapon is freed.
  wearers_.push_back(&n);
  nails.Prepare(&n, player_, nullptr);
  EXPECT_NE(nails.hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::hit_nail)) << "a weapon keeps its own";
}

TEST_F(NalvetraTest, BloodDrainsPowerBySideAndRank) {
  // With every hit landing, the expected numbers are exact and a row cannot fail because of a
  // miss.
  BattleServices::getInstance().everyHitLands = [] { return true; };
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    // Power is given as a current value and a maximum, because the drain may move either one: the
    // target of the rank 1 row loses current power and keeps its maximum, while the rank 5 rows
    // lower both.
    int userPower, userMax;
    int targetPower, targetMax;
    bool immuneByStable, immuneByOrb;
    int wantUserPower, wantUserMax, wantTargetPower, wantTargetMax;
    std::vector<const char*> lines;  // beyond the opening and the damage
  };
  // A target keeps at least 1 max power: at rank 5 a maximum of 8 loses 4, but a maximum of 3
  // loses 2 and ends at 1. The hostile user's maximum grows by what was taken, up to 15, and
  // current power is filled to match. So 14 plus 4 stops at 15 and the log reports a gain of 1.
  // The party's side gains no maximum; it refills its own power, here from 3 to 8.
  const Case cases[] = {
      {"party side takes one max", eActorCategory::Friend, 2, 3, 8, 6, 8, false, false, 8, 8, 6, 7,
       {"loses 1 max power", "is strong again"}},
      {"party side at full power", eActorCategory::Friend, 2, 8, 8, 6, 8, false, false, 8, 8, 6, 7,
       {"loses 1 max power"}},
      {"party side on max 1", eActorCategory::Friend, 2, 3, 8, 1, 1, false, false, 3, 8, 1, 1, {}},
      {"rank 5 takes two of three", eActorCategory::Enemy, 5, 4, 8, 3, 3, false, false, 10, 10, 1, 1,
       {"loses 2 max power", "gains 2 max power"}},
      {"rank 5 caps at 15", eActorCategory::Enemy, 5, 4, 14, 8, 8, false, false, 15, 15, 4, 4,
       {"loses 4 max power", "gains 1 max power"}},
      {"rank 1 takes current power", eActorCategory::Enemy, 1, 2, 8, 5, 8, false, false, 9, 9, 4, 8,
       {"loses 1 power", "gains 1 max power"}},
      {"innate guard", eActorCategory::Enemy, 5, 4, 8, 6, 8, true, false, 4, 8, 6, 8, {}},
      {"guarding orb", eActorCategory::Friend, 2, 3, 8, 6, 8, false, true, 3, 8, 6, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& n = cast(kNalvetra, c.category, c.rank, 4, 3);
    const eActorCategory foeSide = c.category == eActorCategory::Enemy ? eActorCategory::Friend : eActorCategory::Enemy;
    CActor& t = foe(5, 3, foeSide);
    power(n, c.userPower, c.userMax);
    power(t, c.targetPower, c.targetMax);
    // The enum value is a bit position and not a mask, hence the shift.
    if (c.immuneByStable) t.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidPowerDown);
    if (c.immuneByOrb) guard(t);
    n.hp_ = 40;  // of 100
    // Cleared after the setup, so the counts below see just the lines of this one use.
    MessageLog::getInstance().Clear();
    use(n, kNalvetraBlood, &t);
    EXPECT_LT(t.hp_, 500) << "the bite hurts, guarded or not";
    EXPECT_EQ(n.power_, c.wantUserPower);
    EXPECT_EQ(n.maxPower_, c.wantUserMax);
    EXPECT_EQ(t.power_, c.wantTargetPower);
    EXPECT_EQ(t.maxPower_, c.wantTargetMax);
    // A quarter of 100 is 25, so 40 becomes 65. The heal does not hang on the drain: the max 1 row
    // and the orb row take no power and still expect it.
    EXPECT_EQ(n.hp_, c.category == eActorCategory::Friend ? 65 : 40) << "the party's side heals a quarter";
    const std::vector<std::string> all = lines();
    EXPECT_EQ(linesWith(all, " bites"), 1);
    // The total catches a power line that the row does not list, and the loop after it catches a
    // listed line that is missing or doubled. The "strong again" text holds no " power", so no
    // line is counted twice.
    EXPECT_EQ(linesWith(all, " power") + linesWith(all, "strong again"), static_cast<int>(c.lines.size()));
    for (const char* line : c.lines) EXPECT_EQ(linesWith(all, line), 1) << line;
  }
}

TEST_F(NalvetraTest, TheSpearFliesThroughWallsAndActorsUpToItsTarget) {
  BattleServices::getInstance().everyHitLands = [] { return true; };
  // Rank 3: six cells east of (2,4), a wall and a bystander before the target.
  CActor& n = cast(kNalvetra, eActorCategory::Enemy, 3, 2, 4);
  n.facing_ = 2;
  wall(4, 4);
  // This one shares the thrower's own category, so being hurt shows that the spear does not spare
  // its own side on the way.
  CActor& before = foe(5, 4, eActorCategory::Enemy);
  CActor& target = foe(7, 4, eActorCategory::Friend);
  // Column 8 is six cells from column 2 and still within the rank 3 reach. That this actor stays
  // unhurt is therefore due to the target and not to the range.
  CActor& past = foe(8, 4, eActorCategory::Friend);
  MessageLog::getInstance().Clear();
  use(n, kNalvetraSpear, &target);
  EXPECT_LT(before.hp_, 500) << "through the actor before the target";
  EXPECT_LT(target.hp_, 500);
  EXPECT_EQ(past.hp_, 500) << "the spear stops at its target";
  EXPECT_EQ(linesWith(lines(), "on average"), 1) << "two struck";
  // Untargeted, it flies its whole range: six cells, not seven.
  freshFloor();
  // From column 1 a reach of 6 ends at column 7, so the actor there is struck and the one at
  // column 8 is not.
  CActor& thrower = cast(kNalvetra, eActorCategory::Enemy, 3, 1, 4);
  thrower.facing_ = 2;
  CActor& sixth = foe(7, 4, eActorCategory::Friend);
  CActor& seventh = foe(8, 4, eActorCategory::Friend);
  MessageLog::getInstance().Clear();
  use(thrower, kNalvetraSpear);
  EXPECT_LT(sixth.hp_, 500);
  EXPECT_EQ(seventh.hp_, 500);
  EXPECT_EQ(linesWith(lines(), "on average"), 0) << "one struck: no average";
  EXPECT_EQ(linesWith(lines(), "hurls the spear"), 1);
}

TEST_F(NalvetraTest, TheHostileFormsHungerOnTheirTurns) {
  const int fed = static_cast<int>(eConditionType::BloodFeeding);
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    bool confused;
    int low, high;  // turns fed of 200
  };
  // One in five of 200 turns is 40. The bounds of 20 and 60 lie about three and a half standard
  // deviations away, wide enough for chance but far from both never and always.
  const Case cases[] = {
      {"rank 4 always", eActorCategory::Enemy, 4, false, 200, 200},
      {"boss rank 5 always", eActorCategory::Boss, 5, false, 200, 200},
      {"rank 2 about one in five", eActorCategory::Enemy, 2, false, 20, 60},
      {"partner never", eActorCategory::Friend, 5, false, 0, 0},
      {"confused never", eActorCategory::Enemy, 4, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& n = cast(kNalvetra, c.category, c.rank, 5, 4);
    int turnsFed = 0;
    for (int turn = 0; turn < 200; ++turn) {
      // Taken off before each turn, so that a condition still running from an earlier turn is not
      // counted again.
      n.conditions_.Remove(fed);
      // Added anew each turn, so the confusion cannot run out during the 200 turns.
      if (c.confused) n.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, true);
      n.GetBehaviour()->OnTurnAI();
      turnsFed += n.conditions_.IsActive(fed) ? 1 : 0;
    }
    EXPECT_GE(turnsFed, c.low);
    EXPECT_LE(turnsFed, c.high);
    // The confused row is rank 4 too and expects no mark, so the rank alone does not leave the bit
    // set.
    EXPECT_EQ((n.objFlags_ & Nalvetra::kFedStateBit) != 0, c.low == 200) << "the always-fed forms' mark";
  }
  // A running BloodFeeding keeps its turns.
  freshFloor();
  CActor& n = cast(kNalvetra, eActorCategory::Enemy, 4, 5, 4);
  n.conditions_.Add(fed, 3, false);
  n.GetBehaviour()->OnTurnAI();
  // A second feeding on top would have changed the 3 turns set above, and so would a countdown
  // inside OnTurnAI.
  EXPECT_EQ(n.conditions_.GetSlot(fed)->duration, 3);
}

TEST_F(NalvetraTest, EverySkillLeavesTheFloorAlikeSeenOrUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int index;
  };
  for (const Case& c : {Case{"player's blood", eActorCategory::Player, 0, kNalvetraPlayerBlood},
                        Case{"partner's blood", eActorCategory::Friend, 2, kNalvetraBlood},
                        Case{"rank 1 blood", eActorCategory::Enemy, 1, kNalvetraBlood},
                        Case{"rank 5 blood", eActorCategory::Enemy, 5, kNalvetraBlood},
                        Case{"spear", eActorCategory::Enemy, 3, kNalvetraSpear},
                        Case{"partner's spear", eActorCategory::Friend, 4, kNalvetraSpear}}) {
    SCOPED_TRACE(c.name);
    // The scene is built inside the lambda, so each run gets its own actors. The returned pointers
    // name the ones whose end state is compared.
    const auto [seen, unseen] = SkillRun(43, [&] {
      const bool hostile = c.category == eActorCategory::Enemy;
      const eActorCategory foeSide = hostile ? eActorCategory::Friend : eActorCategory::Enemy;
      CActor& user = cast(kNalvetra, c.category, c.rank, 4, 3);
      user.facing_ = 2;
      CActor& a = foe(5, 3, foeSide);
      // The blood is used on the neighbour a, and the spear is aimed at b with a standing in its
      // path, so the spear rows cover two struck actors.
      CActor& b = foe(7, 3, foeSide);
      // Power and HP start where a change can show: the target has power to lose and the user is
      // hurt, which leaves room for the heal.
      power(a, 5, 6);
      user.hp_ = 50;
      use(user, c.index, c.index == kNalvetraSpear ? &b : &a);
      return std::vector<CActor*>{&user, &a, &b};
    });
    EXPECT_EQ(seen.actors, unseen.actors);
    EXPECT_EQ(seen.deaths, unseen.deaths);
    // Sorted because the two runs may log in a different order; the set of lines has to agree.
    EXPECT_EQ(SortedLines(seen.lines), SortedLines(unseen.lines));
  }
}

}  // namespace
}  // namespace orrin::test
