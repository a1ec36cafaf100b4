// Pemberlin: her list and Psychography's weight by rank, the flash strike's
// piercing up to rank 2, whom the reading may aim at, what it does to the
// player's pack (an item identified, a mimic unmasked in its place) and to
// anyone else (a line), and the reading ending alike seen or unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/chars/pemberlin.h"
#include "game/app/gamemanager.h"
#include "game/command/commandcontroller.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kPemberlin = Pemberlin::kActorType;
constexpr int kFoe = 0;  // a plain fighter
constexpr int kReading = Pemberlin::kPsychographyIndex;

class PemberlinTest : public CharFloorTest {
 protected:
  // The base SetUp runs first, since addTexts is called on the floor fixture it prepares.
  void SetUp() override {
    CharFloorTest::SetUp();
    // The wrapper turns a fatal failure inside addTexts into one of SetUp, and GoogleTest then
    // skips the test body. The three texts differ in wording, so a line in the log shows which
    // message produced it.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszPsychographyMessage_0", "{0} reads {1} as {2}"},
        {"const_g_pszPsychographyMessage_1", "{0} reads nothing"},
        {"const_g_pszPsychographyMessage_2", "{0} reads {1}"},
    }));
  }
};

TEST_F(PemberlinTest, HerReadingWeighsByRankAndHerFlashPiercesLow) {
  // Indexed by rank: 0 at rank 0, 20 at rank 1 and 15 from rank 2 to 5. The rank loop below runs
  // to 6, the length of this array, so the two must change together.
  const int weights[] = {0, 20, 15, 15, 15, 15};
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Enemy, eActorCategory::Boss}) {
    for (int rank = 0; rank < 6; ++rank) {
      // The eighteen pairs of category and rank share cell (4, 2), so each pair starts on a new
      // floor.
      freshFloor();
      CActor& p = cast(kPemberlin, category, rank, 4, 2);
      const std::string note =
          "category " + std::to_string(static_cast<int>(category)) + " rank " + std::to_string(rank);
      // This must be an ASSERT: the lines below dereference methods 0 and kReading without a null
      // check. The extra parentheses keep the comma in the template arguments from splitting the
      // macro's arguments.
      ASSERT_EQ(SkillClassesOf(*p.GetBehaviour()), (SkillClasses<FlashAttack, Psychography>())) << note;
      const CAttackMethod& reading = *p.GetBehaviour()->GetAttackMethod(kReading);
      EXPECT_EQ(reading.weight_, weights[rank]) << note;
      EXPECT_EQ(reading.GetSkillId(), 31) << note;
      EXPECT_EQ(reading.attackKind_, 4) << note;
      auto& flash = *methodAt<FlashAttack>(p, 0);
      CCommandController sequence;
      flash.Prepare(&p, player_, &sequence);
      // The comparison takes in the whole of flags_, so up to rank 2 PierceDefense must be the
      // only flag. From rank 3 it only demands that flags_ be something else.
      EXPECT_EQ(flash.flags_ == MethodFlags::PierceDefense, rank <= 2) << note;
      EXPECT_TRUE(flash.noRush_) << note;
      EXPECT_EQ(flash.hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::onpa)) << note;
    }
  }
}

TEST_F(PemberlinTest, SheReadsThePlayersPackOrOnlySpeaks) {
  CActor& p = cast(kPemberlin, eActorCategory::Enemy, 2, 3, 2);
  CActor& other = cast(kFoe, eActorCategory::NonPlayer, 0, 4, 3);
  auto& reading = *methodAt<Psychography>(p, kReading);
  // Checked before anything is carried: the player is refused while the pack is empty, whereas the
  // other actor is accepted with no item given to it.
  EXPECT_FALSE(reading.CanTarget(&p, player_)) << "an empty pack";
  EXPECT_TRUE(reading.CanTarget(&p, &other));
  use(p, kReading, &other);
  // This is message 2 with both log names filled in, the plain line kept for a target that is not
  // the player.
  EXPECT_EQ(lines().back(), p.GetLogName() + " reads " + other.GetLogName());

  // An unidentified item is read for what it is.
  IItemImpl* drug = carry(*player_, eItemCategory::Drug, 1);
  ASSERT_NE(drug, nullptr);
  drug->SetUnidentified();
  // The same player who was refused above is accepted now that the pack holds one unidentified
  // item.
  EXPECT_TRUE(reading.CanTarget(&p, player_));
  use(p, kReading, player_);
  EXPECT_FALSE(drug->IsUnidentified());

  // A disguised mimic is unmasked in its place.
  freshFloor();
  CActor& q = cast(kPemberlin, eActorCategory::Enemy, 2, 3, 2);
  IItemImpl* mimic = carry(*player_, eItemCategory::Drug, 1);
  ASSERT_NE(mimic, nullptr);
  mimic->SetMimicInfo(0, 1);
  use(q, kReading, player_);
  // A size of 1 shows that the mimic was exchanged and not joined by a second item, and that the
  // drug from before freshFloor is no longer in the pack.
  ASSERT_EQ(player_->inventory_->Size(), 1);
  // The slot is asked again and the old mimic pointer left alone, because the reading may have put
  // another object there.
  const IItemImpl* now = player_->inventory_->GetAt(0);
  EXPECT_TRUE(now->IsCategory(eItemCategory::Other));
  EXPECT_EQ(now->type_, kMimicItemType);
}

TEST_F(PemberlinTest, HerCutInPlaysOnASwampInSightOnly) {
  struct Case {
    const char* name;
    bool swamp;
    int col;  // columns 9 on are out of sight
    bool seenThisRun;
    bool plays;
  };
  const Case cases[] = {
      {"on a swamp in sight", true, 3, false, true},
      {"on plain ground", false, 3, false, false},
      {"on a swamp out of sight", true, 10, false, false},
      {"on a swamp, already shown this run", true, 3, true, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    // Both records must start without the bit. The first case sets it, and a kept instance would
    // carry it into the next ones. The reference to run is taken after the reset, as an earlier
    // one would point into the destroyed instance.
    CGameManager::DestroyInstance();
    DungeonRunRecord& run = CGameManager::GetInstance()->getGameData().run;  // the records the cut-in marks
    if (c.seenThisRun) run.SetCutInBit(Psychography::kCutIn);
    if (c.swamp) {
      ASSERT_NE(putLandform(eLandformType::Poisonswamp, c.col, 2), nullptr) << c.name;
    }
    CActor& p = cast(kPemberlin, eActorCategory::Enemy, 1, c.col, 2);
    CActor& other = cast(kFoe, eActorCategory::NonPlayer, 0, c.col + 1, 2);
    // A refused reading would leave the bits unset too, so the cases that expect no cut-in count
    // only once the action was accepted.
    ASSERT_NE(use(p, kReading, &other), ActionAdded::Refused) << c.name;
    // The run's bit may come from the cut-in or from the setup, but the play record's bit only
    // from the cut-in. In the last case the first is therefore true and the second false.
    EXPECT_EQ(run.TestCutInBit(Psychography::kCutIn), c.plays || c.seenThisRun) << c.name;
    EXPECT_EQ(CGameManager::GetInstance()->getPlayRecord().TestProgressBit(Psychography::kCutIn), c.plays) << c.name;
  }
  // The instance is global, so the bits of the last case are dropped here before another test can
  // see them.
  CGameManager::DestroyInstance();
}

TEST_F(PemberlinTest, TheReadingEndsAliveSeenOrUnseen) {
  const auto both = SkillRun(13, [this] {
    for (int i = 0; i < 4; ++i) {
      IItemImpl* item = carry(*player_, eItemCategory::Drug, 1);
      // ASSERT cannot be used in a lambda that returns a value, so an item that could not be
      // carried is passed over and the pack is just smaller.
      if (item != nullptr) item->SetUnidentified();
    }
    CActor& p = cast(kPemberlin, eActorCategory::Enemy, 1, 3, 2);
    use(p, kReading, player_);
    return std::vector<CActor*>{player_, &p};
  });
  ExpectSeenAndUnseenAlike(both);
}

}  // namespace
}  // namespace orrin::test
