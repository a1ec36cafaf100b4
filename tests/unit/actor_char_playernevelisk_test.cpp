// PlayerNevelisk: each category's list and fidget, the held mask on the
// HUD and its reset at a floor change; the thrown and spent masks, the
// wolf's leap and the lion's wedge; each skill seen and unseen alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/chars/playernevelisk.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/binaryio.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Checks PlayerNevelisk's masks: which one she holds, how the HUD learns of it, and what her
// skills do with it. The held mask and the emotion count live in her behaviour object; throwing a
// mask sets the first, spending it returns it to 0 and raises the second, and the wolf's power is
// checked with a raised count. Tests for the wolf and the lion call Prepare alone to read the
// planned cells and targets, while use() runs a skill to its end. HUD checks compare the length of
// a recorded list of changes before and after a step.
constexpr int kPlayerNeveliskType = PlayerNevelisk::kActorType;
constexpr int kNeveliskFoe = 0;  // a plain fighter
// The three facings rise clockwise. North lowers the row and east raises the column, so from (4,
// 4) the next cell north is (4, 3).
constexpr int kNeveliskNorth = 0;
constexpr int kNeveliskNorthEast = 1;
constexpr int kNeveliskEast = 2;

class PlayerNeveliskTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The wrapper ends SetUp if a text cannot be added, and the test body is then skipped.
    // "neutral" and "sorrow" are the names that skill slot 1 shows for mask 0 and mask 3.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszThrowingMask_1", "{0} throws a mask"},
        {"const_g_pszAngryHatedWolfMaskMessage", "{0} leaps"},
        {"const_g_pszDelightedLionMaskMessage", "{0} dances"},
        {"const_g_pszBarrageName_397", "neutral"},
        {"const_g_pszBarrageName_408", "sorrow"},
        {"const_g_pszConditionMessages_12", "invincible {0}"},
        {"const_g_pszConditionMessages_32", "guarded {0}"},
    }));
  }
  CActor& player(int col, int row) {
    CActor& n = cast(kPlayerNeveliskType, eActorCategory::Player, 1, col, row, 400);
    return n;
  }
  // For reaching the mask and the emotion count, which the actor itself does not expose.
  static PlayerNevelisk& holder(CActor& a) { return behaviourOf<PlayerNevelisk>(a); }
};

TEST_F(PlayerNeveliskTest, EachCategoryHasItsListAndThePartnersFidgetIsNoStanding) {
  struct Case {
    eActorCategory category;
    std::vector<std::type_index> classes;
  };
  const Case cases[] = {
      {eActorCategory::Player,
       SkillClasses<CGeneralAttack, ThrowingMaskPlayer, ManipulatingEmotions, AngryHatedWolfMask, DelightedLionMask>()},
      {eActorCategory::Friend, SkillClasses<CGeneralAttack>()},
      {eActorCategory::NonPlayer, SkillClasses<CStrikeAttack>()},
      {eActorCategory::Enemy, SkillClasses<CStrikeAttack>()},
      {eActorCategory::Boss, SkillClasses<CStrikeAttack>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    freshFloor();
    CActor& a = cast(kPlayerNeveliskType, c.category, 1, 5, 3);
    EXPECT_EQ(SkillClassesOf(*a.GetBehaviour()), c.classes);
    a.PlayStandAnim(4);
    a.GetBehaviour()->OnUpdate(300.0f);
    // NonPlayer, Enemy and Boss take neither branch; for them only the skill list is checked.
    if (c.category == eActorCategory::Player) {
      EXPECT_EQ(a.curAnim_, PlayerNevelisk::kPlayerFidget);
      EXPECT_TRUE(a.GetBehaviour()->IsStandingAnim());
    } else if (c.category == eActorCategory::Friend) {
      EXPECT_EQ(a.curAnim_, PlayerNevelisk::kPartnerFidget);
      EXPECT_FALSE(a.GetBehaviour()->IsStandingAnim()) << "her SkillAttack5 row is no standing";
    }
  }
}

TEST_F(PlayerNeveliskTest, TheHeldMaskNamesTheSecondBarrageAndGoesAtAFloorChange) {
  CActor& n = player(3, 3);
  // A new actor holds mask 0. Name and icon of slot 1 follow the held mask: "neutral" with icon 24
  // now, "sorrow" with icon 20 once mask 3 is set.
  EXPECT_EQ(n.GetBarrageName(1), "neutral");
  EXPECT_EQ(n.GetAltAnimIndex(1), 24) << "shot_shot2Large";
  holder(n).SetMaskIndex(3);
  EXPECT_EQ(n.GetBarrageName(1), "sorrow");
  EXPECT_EQ(n.GetAltAnimIndex(1), 20) << "shot__shot2Large_c";
  // The other slots keep their fixed icons whatever mask she holds.
  for (int slot : {0, 2, 3}) EXPECT_EQ(n.GetAltAnimIndex(slot), PlayerNevelisk::kSlotIcons[slot]) << slot;
  EXPECT_EQ(n.GetAltAnimIndex(0), 23);
  EXPECT_EQ(n.GetAltAnimIndex(2), 25);
  EXPECT_EQ(n.GetAltAnimIndex(3), 26);
  ASSERT_FALSE(hudActorChanges().empty());
  EXPECT_EQ(hudActorChanges().back(), kPlayerNeveliskType);
  // Raises the count to 1, so that the 0 after the reset shows a real change.
  holder(n).CountEmotion();
  const size_t before = hudActorChanges().size();
  // One reset clears both the mask and the count, yet tells the HUD exactly once.
  n.GetBehaviour()->ResetAI();
  EXPECT_EQ(holder(n).MaskIndex(), 0);
  EXPECT_EQ(holder(n).EmotionCount(), 0);
  EXPECT_EQ(hudActorChanges().size(), before + 1) << "the HUD shows the neutral mask again";
  EXPECT_EQ(n.GetBarrageName(1), "neutral");
  // The held mask is not saved: the record is the base's, and a loaded one holds the neutral mask.
  holder(n).SetMaskIndex(4);
  BinaryWriter writer;
  n.GetBehaviour()->Save(writer);
  // Mask 4 is held while saving, so a record of just the base size shows that nothing was added
  // for it.
  EXPECT_EQ(writer.Size(), IActorImpl::kRecordSize);
  CActor& loaded = player(6, 4);
  BinaryReader reader(writer.Data(), 0);
  loaded.GetBehaviour()->Load(reader);
  EXPECT_EQ(holder(loaded).MaskIndex(), 0);
  EXPECT_EQ(loaded.GetBarrageName(1), "neutral");
  // A partner never touches the HUD.
  CActor& p = cast(kPlayerNeveliskType, eActorCategory::Friend, 1, 5, 3);
  const size_t partnerBefore = hudActorChanges().size();
  // The same call on a player adds an entry to the HUD list; on a partner the list has to keep its
  // length.
  holder(p).SetMaskIndex(2);
  EXPECT_EQ(hudActorChanges().size(), partnerBefore);
}

TEST_F(PlayerNeveliskTest, TheDrawPicksTheMaskAndAMissStillChangesIt) {
  struct Draw {
    uint32_t draw;
    int mask;
  };
  // The draws mark the edges of bands within 0 to 99: 0 to 34 gives mask 0, 35 to 49 mask 1, 80 to
  // 94 mask 4 and 95 to 99 mask 5. For masks 2 and 3 one value each is checked, 50 and 65.
  for (const Draw& d : {Draw{0, 0}, Draw{34, 0}, Draw{35, 1}, Draw{49, 1}, Draw{50, 2}, Draw{65, 3}, Draw{80, 4},
                        Draw{94, 4}, Draw{95, 5}, Draw{99, 5}}) {
    EXPECT_EQ(ThrowingMaskPlayer::MaskOfDraw(d.draw), d.mask) << d.draw;
  }
  // Thrown at nothing, the mask is still the drawn one, and the HUD hears of it.
  std::set<int> held;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    freshFloor();
    CActor& n = player(3, 3);
    n.facing_ = kNeveliskEast;
    const size_t before = hudActorChanges().size();
    GameRandom::Instance().setSeed(seed);
    use(n, 1);
    held.insert(holder(n).MaskIndex());
    // Holds for every seed, also when the draw is 34 or less and gives the neutral mask she
    // already held, so the HUD is told even if the mask stays the same.
    EXPECT_GT(hudActorChanges().size(), before);
  }
  // Thirty throws must bring at least three different masks, which shows that the draw is really
  // used.
  EXPECT_GE(held.size(), 3u);
}

TEST_F(PlayerNeveliskTest, ASpentHopeMaskBuffsHerAndThePartnerBesideHerAndCountsAnEmotion) {
  CActor& n = player(3, 3);
  // Two columns and one row from her, so the buff has to reach further than the adjacent cells.
  CActor& partner = cast(kNeveliskFoe, eActorCategory::Friend, 0, 5, 4);
  holder(n).SetMaskIndex(5);
  // Index 2 is ManipulatingEmotions, which spends the held mask: the index falls back to 0 and the
  // emotion count rises by one.
  use(n, 2);
  EXPECT_EQ(holder(n).MaskIndex(), 0);
  EXPECT_EQ(holder(n).EmotionCount(), 1);
  for (const CActor* a : {&n, &partner}) {
    EXPECT_TRUE(a->HasCondition(eConditionType::Float)) << a->actorType_;
    EXPECT_TRUE(a->HasCondition(eConditionType::MightyGuard)) << a->actorType_;
    EXPECT_TRUE(a->HasCondition(eConditionType::Invincible)) << a->actorType_;
  }
  // The neutral mask gives nothing but still counts.
  freshFloor();
  CActor& m = player(3, 3);
  use(m, 2);
  EXPECT_EQ(holder(m).EmotionCount(), 1);
  EXPECT_FALSE(m.HasCondition(eConditionType::Float));
}

TEST_F(PlayerNeveliskTest, TheWolfLeapsOverTheLineStrikesFoesOnlyAndGrowsWithEmotion) {
  CActor& n = player(1, 3);
  n.facing_ = kNeveliskEast;
  CActor& onLine = cast(kNeveliskFoe, eActorCategory::Enemy, 0, 3, 3, 500);
  CActor& beside = cast(kNeveliskFoe, eActorCategory::Enemy, 0, 4, 2, 500);
  CActor& partner = cast(kNeveliskFoe, eActorCategory::Friend, 0, 4, 4, 500);
  // Her leap is 5 steps, from column 1 to 6. The wall at 6 cuts it to column 5.
  wall(6, 3);
  // Four emotions are counted before Prepare, which works out the power from them.
  for (int i = 0; i < 4; ++i) holder(n).CountEmotion();
  auto* wolf = methodAt<AngryHatedWolfMask>(n, 3);
  ASSERT_NE(wolf, nullptr);
  // Prepared on its own first, so that power, last cell and targets can be read before use()
  // carries out the leap.
  wolf->Prepare(&n, nullptr, nullptr);
  ASSERT_TRUE(wolf->CanExecute());
  EXPECT_FLOAT_EQ(wolf->power_, 2.25f);
  ASSERT_NE(wolf->LastCell(), nullptr);
  EXPECT_EQ(wolf->LastCell()->GetColumn(), 5) << "the last open cell before the wall";
  // The foe at (4, 2) and the partner at (4, 4) lie equally far from the line, so only their side
  // tells them apart.
  EXPECT_EQ(wolf->targets_.size(), 2u) << "the foes on and beside the line, not the partner";
  use(n, 3);
  EXPECT_LT(onLine.hp_, 500);
  EXPECT_LT(beside.hp_, 500);
  EXPECT_EQ(partner.hp_, 500);
  EXPECT_EQ(n.GetPoints().x, 5);
  // Its last cell taken, she lands around it; CannonShot 10 lengthens the leap to 7 steps.
  freshFloor();
  CActor& m = player(1, 2);
  m.facing_ = kNeveliskEast;
  // Stands on the cell where a leap without the orb would end.
  cast(kNeveliskFoe, eActorCategory::Friend, 0, 6, 2, 500);
  wearWithOrb(m, eEquipSlot::Weapon, eOrbType::CannonShot, 10);
  auto* far = methodAt<AngryHatedWolfMask>(m, 3);
  far->Prepare(&m, nullptr, nullptr);
  ASSERT_TRUE(far->CanExecute());
  ASSERT_NE(far->LastCell(), nullptr);
  // With the orb she leaps 7 steps, 1 + 7 = 8, and passes over the partner at column 6.
  EXPECT_EQ(far->LastCell()->GetColumn(), 8);
  freshFloor();
  CActor& k = player(1, 2);
  k.facing_ = kNeveliskEast;
  cast(kNeveliskFoe, eActorCategory::Friend, 0, 6, 2, 500);
  // Without the orb the leap ends at 1 + 5 = 6, where the partner stands, so she has to land on
  // another cell.
  use(k, 3);
  EXPECT_NE(k.GetPoints().x == 6 && k.GetPoints().y == 2, true) << "not on the partner's cell";
  // A sum of 2 takes in all eight neighbours, since a diagonal one counts 1 + 1.
  EXPECT_LE(std::abs(k.GetPoints().x - 6) + std::abs(k.GetPoints().y - 2), 2) << "around the last cell";
}

TEST_F(PlayerNeveliskTest, TheLionsWedgeSkipsABlockedRowCoversTheQuadrantAndSparesPartners) {
  CActor& n = player(4, 4);
  auto* lion = methodAt<DelightedLionMask>(n, 4);
  ASSERT_NE(lion, nullptr);
  // Blocks the cell directly north of her, in the first row of the wedge.
  wall(4, 3);
  n.facing_ = kNeveliskNorth;
  lion->Prepare(&n, nullptr, nullptr);
  ASSERT_TRUE(lion->CanExecute());
  for (const CCell* cell : lion->Area()) EXPECT_NE(cell->GetRow(), 3) << "the blocked first row is skipped";
  bool beyond = false;
  // (4, 2) lies straight behind the wall, so finding it shows that the wedge goes on past the
  // blocked row.
  for (const CCell* cell : lion->Area()) beyond = beyond || (cell->GetRow() == 2 && cell->GetColumn() == 4);
  EXPECT_TRUE(beyond) << "the rows beyond the wall are struck";
  // Facing north-east from (0, 6): the 7 x 7 block to the north-east, her own cell left out.
  freshFloor();
  CActor& q = player(0, 6);
  q.facing_ = kNeveliskNorthEast;
  auto* quadrant = methodAt<DelightedLionMask>(q, 4);
  quadrant->Prepare(&q, nullptr, nullptr);
  ASSERT_TRUE(quadrant->CanExecute());
  // Columns 0 to 6 and rows 0 to 6 make 49 cells; without her own, 48 remain. From the corner (0,
  // 6) the whole block fits on the map.
  EXPECT_EQ(quadrant->Area().size(), 48u);
  for (const CCell* cell : quadrant->Area()) {
    EXPECT_TRUE(cell->GetColumn() <= 6 && cell->GetRow() <= 6 && cell->GetRow() >= 0);
    EXPECT_FALSE(cell->GetColumn() == 0 && cell->GetRow() == 6);
  }
  // A foe in the wedge is struck, a partner beside it is not. (A partner never
  // carries Scapegoat: the condition rules keep it for the hostile side.)
  freshFloor();
  CActor& s = player(3, 4);
  s.facing_ = kNeveliskNorth;
  CActor& foe = cast(kNeveliskFoe, eActorCategory::Enemy, 0, 3, 3, 500);
  cast(kNeveliskFoe, eActorCategory::Friend, 0, 4, 2, 500);
  auto* wedge = methodAt<DelightedLionMask>(s, 4);
  wedge->Prepare(&s, nullptr, nullptr);
  ASSERT_TRUE(wedge->CanExecute());
  // Has to be an ASSERT: front() on an empty list would be undefined.
  ASSERT_EQ(wedge->targets_.size(), 1u);
  EXPECT_EQ(wedge->targets_.front(), &foe);
  EXPECT_EQ(DelightedLionMask::FireChance(0), 25u);
  // Only a lower bound: by 15 the chance has reached 100, and the value itself may go beyond it.
  EXPECT_GE(DelightedLionMask::FireChance(15), 100u);
}

TEST_F(PlayerNeveliskTest, EverySkillEndsAlikeSeenAndUnseen) {
  struct Case {
    const char* what;
    int index;
    // The mask she holds before the skill runs. The two emotion cases differ in nothing else.
    uint16_t mask;
  };
  const Case cases[] = {
      {"mask throw", 1, 0}, {"emotions, joy", 2, 1}, {"emotions, hope", 2, 5}, {"wolf", 3, 0}, {"lion", 4, 0},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {5u, 9u}) {
      const auto scene = [&]() -> std::vector<CActor*> {
        CActor& n = cast(kPlayerNeveliskType, eActorCategory::Player, 1, 3, 3, 400);
        n.facing_ = kNeveliskEast;
        // Set inside the scene, so that each run starts with the same mask and does not inherit
        // one changed by the run before.
        behaviourOf<PlayerNevelisk>(n).SetMaskIndex(c.mask);
        // One foe on her line to the east and, below, one on either side of it, with the ally
        // diagonally behind her.
        CActor& a = cast(kNeveliskFoe, eActorCategory::Enemy, 0, 5, 3, 60);
        CActor& b = cast(kNeveliskFoe, eActorCategory::Enemy, 0, 4, 2, 60);
        CActor& d = cast(kNeveliskFoe, eActorCategory::Enemy, 0, 5, 4, 60);
        CActor& ally = cast(kNeveliskFoe, eActorCategory::Friend, 0, 2, 4, 60);
        use(n, c.index);
        return {&n, &a, &b, &d, &ally};
      };
      ExpectSeenAndUnseenAlike(SkillRun(seed, scene), std::string(c.what) + " seed " + std::to_string(seed));
    }
  }
}

}  // namespace
}  // namespace orrin::test
