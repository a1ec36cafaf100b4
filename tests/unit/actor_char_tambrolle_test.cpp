// Tambrolle: the skill list by rank, each skill once until the list is
// rebuilt, Mute taking the strike's target and both skills, the earless
// tale's blinding in its diamond and its curse from rank 3 (blessings lost,
// ResistCurse guarding, an Apotropaic amulet taking it), Wave blocking both
// skills, the joint performance refused without a partner and its
// conditions by the higher rank, the rank table's last row for a rank past
// it, and the seen and unseen forms ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/chars/tambrolle.h"
#include "game/item/dungeonitemmanager.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

// Most cases put a Tambrolle on a small floor, let it act and read the outcome from conditions,
// item flags, target lists or logged lines. A skill is usually driven through use(); cases that
// need its targets, its partner or its queued steps call Prepare first and then CanExecute,
// SelectTargets or Execute by hand. The floor, the map and the player come from CharFloorTest, and
// loops over several ranks or rolls either rebuild the floor or destroy the actor before the next
// round.
constexpr int kTambrolle = Tambrolle::kActorType;
constexpr int kQuornelle = JoururiWorld::kPartnerType;
// Positions in the skill list, the strike being at 0. At ranks 0 and 1 the list holds the strike
// alone, so a test that uses these two has to cast rank 2 or higher.
constexpr int kEarless = 1;
constexpr int kWorld = 2;

// A performance partner of the test's: the flags of the performers, no rules.
class StagePartner final : public PerformerBehaviour {
 public:
  using PerformerBehaviour::PerformerBehaviour;
  void Setup() override {}
};

class TambrolleTest : public CharFloorTest {
 protected:
  // Casts the partner type and then swaps in a StagePartner, because the behaviour cast() gives
  // this type is no performer and the performance would refuse it.
  CActor& partner(int rank, int col, int row, eActorCategory category = eActorCategory::Enemy) {
    CActor& q = cast(kQuornelle, category, rank, col, row);
    q.SetBehaviour(std::make_unique<StagePartner>(&q));
    return q;
  }
  // The flags are or-ed in, so those the item was created with stay. The result is null, with the
  // failure recorded, when the item cannot be created.
  IItemImpl* carry(CActor& actor, eItemCategory category, int type, uint16_t flags = 0) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    // EXPECT and not ASSERT, since gtest's fatal macros need a function returning void; the null
    // test below then stops before the item is touched.
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    item->flags_ |= flags;
    actor.inventory_->Append(item);
    return item;
  }
  static int cursedCount(const CActor& actor) {
    int n = 0;
    for (IItemImpl* item : actor.inventory_->Items()) n += item->HasFlags(ItemStateFlags::Cursed) ? 1 : 0;
    return n;
  }
  static std::vector<int> activeConditions(const CActor& actor) {
    std::vector<int> out;
    // Types come out in ascending order, so an expected list has to be sorted the same way before
    // it is compared.
    for (int type = 0; type < ConditionTypeCount; ++type) {
      if (actor.conditions_.IsActive(type)) out.push_back(type);
    }
    return out;
  }
};

TEST_F(TambrolleTest, TheListGrowsWithTheRank) {
  struct Case {
    int rank;
    int methods;
    int earlessRange;
  };
  // The tale's range equals the rank, 2 at rank 2 and 4 at rank 4, while the performance keeps
  // range 1 at both.
  for (const Case& k : {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 3, 2}, Case{4, 3, 4}}) {
    CActor& t = cast(kTambrolle, eActorCategory::Enemy, k.rank, 5, 4);
    const IActorImpl& b = *t.GetBehaviour();
    ASSERT_EQ(b.GetAttackMethodCount(), k.methods) << "rank " << k.rank;
    EXPECT_NE(dynamic_cast<TambrolleAttack*>(b.GetAttackMethod(0)), nullptr);
    if (k.methods == 3) {
      auto* earless = dynamic_cast<HoichiTheEarless*>(b.GetAttackMethod(kEarless));
      auto* world = dynamic_cast<JoururiWorld*>(b.GetAttackMethod(kWorld));
      ASSERT_NE(earless, nullptr);
      ASSERT_NE(world, nullptr);
      EXPECT_EQ(earless->range_, k.earlessRange);
      EXPECT_EQ(earless->reachShape_, eReachShape::Diamond);
      EXPECT_EQ(earless->weight_, 10);
      EXPECT_EQ(earless->attackKind_, 4);
      EXPECT_EQ(world->reachShape_, eReachShape::SameRoom);
      EXPECT_EQ(world->weight_, 15);
      EXPECT_EQ(world->range_, 1);
    }
    // Empties cell (5, 4) for the next rank's actor.
    map_.DestroyGameObj(&t);
  }
}

TEST_F(TambrolleTest, EachSkillIsUsedOnceUntilTheListIsRebuilt) {
  CActor& t = cast(kTambrolle, eActorCategory::Enemy, 2, 5, 3);
  CActor& q = partner(2, 6, 3);
  // Both pointers belong to the list as first built. SetCategory below rebuilds it, so from there
  // on the skills are fetched anew and these are no longer used.
  CAttackMethod* earless = t.GetBehaviour()->GetAttackMethod(kEarless);
  CAttackMethod* world = t.GetBehaviour()->GetAttackMethod(kWorld);
  EXPECT_TRUE(earless->CanUse(&t));
  EXPECT_TRUE(world->CanUse(&t));
  use(t, kEarless);
  use(t, kWorld);
  EXPECT_FALSE(earless->CanUse(&t));
  EXPECT_FALSE(world->CanUse(&t));
  EXPECT_TRUE(behaviourOf<StagePartner>(q).worldUsed_) << "the partner performed too";
  t.SetCategory(eActorCategory::NonPlayer);
  EXPECT_TRUE(t.GetBehaviour()->GetAttackMethod(kEarless)->CanUse(&t));
  // The rebuild concerns the performer; the partner's own mark is cleared by hand so that it
  // cannot stand in the way. The partner is still an Enemy while the performer is now a NonPlayer,
  // and the performance is offered all the same.
  behaviourOf<StagePartner>(q).worldUsed_ = false;
  EXPECT_TRUE(t.GetBehaviour()->GetAttackMethod(kWorld)->CanUse(&t));
}

TEST_F(TambrolleTest, UnderMuteTheStrikeFindsNoTargetAndNoSkillIsOffered) {
  CActor& t = cast(kTambrolle, eActorCategory::Enemy, 2, 3, 2);  // beside the player
  // Present so that the refusal of the performance below comes from Mute and not from a missing
  // partner.
  partner(2, 4, 2);
  t.conditions_.Add(static_cast<int>(eConditionType::Mute), 20, false);
  ASSERT_TRUE(t.HasCondition(eConditionType::Mute));
  auto* strike = methodAt<TambrolleAttack>(t, 0);
  // One Prepare serves both SelectTargets calls, so the step from 0 targets to 1 is owed to the
  // lifted Mute alone.
  strike->Prepare(&t, player_, nullptr);
  EXPECT_EQ(strike->SelectTargets(&t, player_), 0);
  EXPECT_TRUE(strike->targets_.empty());
  EXPECT_FALSE(t.GetBehaviour()->GetAttackMethod(kEarless)->CanUse(&t));
  EXPECT_FALSE(t.GetBehaviour()->GetAttackMethod(kWorld)->CanUse(&t));
  t.conditions_.RemoveAll();
  EXPECT_EQ(strike->SelectTargets(&t, player_), 1);
}

TEST_F(TambrolleTest, TheEarlessTaleBlindsFoesInItsDiamondAndCursesFromRankThree) {
  struct Case {
    int rank;
    int cursed;  // of the four plain items
  };
  // Rank 2 only blinds. At rank 4 three of the five items carried are struck: a plain one becomes
  // cursed, the blessed one loses its blessing. The sum checked is therefore 2 + 1 when the
  // blessed item is among them and 3 + 0 when it is not.
  for (const Case& k : {Case{2, 0}, Case{4, 3}}) {
    // A fatal failure inside freshFloor returns only from that helper; the wrapper makes it end
    // the test too, so that no case runs on a half-built floor.
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    CActor& t = cast(kTambrolle, eActorCategory::Enemy, k.rank, 4, 2);  // two from the player
    // One cell past the range: at rank 2 it stands in column 7, 3 away with range 2, and at rank 4
    // in column 9, 5 away with range 4.
    CActor& far = cast(1, eActorCategory::Friend, 0, 4 + k.rank + 1, 2);
    CActor& ally = cast(1, eActorCategory::Enemy, 0, 5, 2);
    for (int i = 0; i < 4; ++i) carry(*player_, eItemCategory::Food, 0);
    IItemImpl* blessed = carry(*player_, eItemCategory::Food, 0, ItemStateFlags::Blessed);
    use(t, kEarless);
    EXPECT_TRUE(player_->HasCondition(eConditionType::Blind)) << k.rank;
    EXPECT_FALSE(far.HasCondition(eConditionType::Blind)) << "outside the diamond";
    EXPECT_FALSE(ally.HasCondition(eConditionType::Blind)) << "its own side";
    const int lostBlessing = blessed->HasFlags(ItemStateFlags::Blessed) ? 0 : 1;
    EXPECT_FALSE(blessed->HasFlags(ItemStateFlags::Cursed)) << "a blessed item only loses its blessing";
    EXPECT_EQ(cursedCount(*player_) + lostBlessing, k.cursed) << "rank " << k.rank;
  }
}

TEST_F(TambrolleTest, ResistCurseGuardsTheBagAndWaveBlocksTheTaleWithItsLook) {
  CActor& t = cast(kTambrolle, eActorCategory::Enemy, 4, 4, 2);
  IItemImpl* food = carry(*player_, eItemCategory::Food, 0);
  // This orb protects the items but not the eyes, so the player is still blinded below; Wave on
  // the other target stops both effects.
  orb(wear(*player_, eEquipSlot::Weapon), eOrbType::ResistCurse);
  CActor& waved = cast(1, eActorCategory::Friend, 0, 4, 4);
  orb(wear(waved, eEquipSlot::Shield), eOrbType::Wave);
  IItemImpl* waveFood = carry(waved, eItemCategory::Food, 0);

  // The tale runs by hand with a sequence of the test's own, so that the queued steps can be read
  // before play() carries them out.
  CCommandController sequence;
  auto& earless = *methodAt<HoichiTheEarless>(t, kEarless);
  earless.Prepare(&t, nullptr, &sequence);
  ASSERT_TRUE(earless.CanExecute());
  // Chooses the seen form, whose steps wait in the sequence. Conditions and item flags are
  // therefore checked only after play().
  earless.shown_ = true;
  earless.Execute();
  const std::vector<std::string> kinds = steps(sequence);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "sound 21"), kinds.end()) << "the blocked sound";
  play(sequence);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Blind));
  EXPECT_FALSE(food->HasFlags(ItemStateFlags::Cursed)) << "ResistCurse";
  EXPECT_FALSE(waved.HasCondition(eConditionType::Blind)) << "Wave";
  EXPECT_FALSE(waveFood->HasFlags(ItemStateFlags::Cursed)) << "Wave";
}

TEST_F(TambrolleTest, TheTaleAnswersTrueWithNoTargetAndShowsOnlyItsLine) {
  // Column 10 with a range of 2 leaves the player out of reach. An empty target list is no refusal
  // for the tale, whereas the performance without a partner cannot be executed.
  CActor& t = cast(kTambrolle, eActorCategory::Enemy, 2, 10, 5);
  auto& earless = *methodAt<HoichiTheEarless>(t, kEarless);
  earless.Prepare(&t, nullptr, nullptr);
  EXPECT_TRUE(earless.CanExecute());
  EXPECT_TRUE(earless.targets_.empty());
  earless.Execute();
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_NE(lines()[0].find("plays the earless tale"), std::string::npos);
}

TEST_F(TambrolleTest, AnApotropaicAmuletTakesTheCurseAndTurnsOneTimeInFive) {
  struct Case {
    uint32_t roll;
    bool turned;
  };
  // The amulet turns on rolls 0 to 19 out of 100, so 19 is the last roll that turns it and 20 the
  // first that does not.
  for (const Case& k : {Case{19, true}, Case{20, false}}) {
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    CActor& target = cast(1, eActorCategory::Friend, 0, 4, 4);
    IItemImpl* food = carry(target, eItemCategory::Food, 0);
    IItemImpl* amulet = carry(target, eItemCategory::Amulet, 0);
    ASSERT_NE(amulet, nullptr);
    target.Equip(static_cast<int>(eEquipSlot::Amulet), amulet, true);
    ASSERT_EQ(target.GetEquipment(eEquipSlot::Amulet), amulet);
    orb(*amulet, eOrbType::Apotropaic);
    // Fixes the next percent roll, so it stands directly before the call; a draw in between would
    // use it up.
    SeedGameDraws({PercentDraw(k.roll)});
    HoichiTheEarless::CurseBelongings(&target, 4);
    EXPECT_FALSE(food->HasFlags(ItemStateFlags::Cursed)) << "the amulet took it";
    // The slot is read again because a turned amulet shows there under another type. The old
    // pointer is compared only where nothing turned.
    IItemImpl* worn = target.GetEquipment(eEquipSlot::Amulet);
    ASSERT_NE(worn, nullptr);
    if (k.turned) {
      EXPECT_EQ(worn->type_, HoichiTheEarless::kTurnedAmuletType);
      EXPECT_TRUE(worn->HasFlags(ItemStateFlags::Cursed));
      // The food went into the bag first, at index 0, and the amulet second, at index 1.
      EXPECT_EQ(target.inventory_->IndexOf(worn), 1) << "in the old amulet's place";
    } else {
      EXPECT_EQ(worn, amulet);
      EXPECT_FALSE(amulet->HasFlags(ItemStateFlags::Cursed));
    }
    EXPECT_EQ(static_cast<int>(lines().size()), k.turned ? 2 : 1);
  }
}

TEST_F(TambrolleTest, ThePerformanceIsRefusedWithoutAPartnerOfTheRightKind) {
  CActor& t = cast(kTambrolle, eActorCategory::Enemy, 2, 5, 3);
  // Stays on the floor to the end, so the type number and the right side alone do not make a
  // partner, and GetPartner must later pick the other actor.
  cast(kQuornelle, eActorCategory::Enemy, 2, 6, 3);  // the factory's stand-in: no performer
  auto& world = *methodAt<JoururiWorld>(t, kWorld);
  EXPECT_FALSE(world.CanUse(&t));
  world.Prepare(&t, nullptr, nullptr);
  EXPECT_FALSE(world.CanExecute());
  EXPECT_EQ(world.GetPartner(), nullptr);
  CActor& q = partner(2, 4, 3);
  q.conditions_.Add(static_cast<int>(eConditionType::Confusion), 10, false);
  EXPECT_FALSE(world.CanUse(&t)) << "a partner whose actions are restricted";
  q.conditions_.RemoveAll();
  EXPECT_TRUE(world.CanUse(&t));
  // Prepared anew, since the first attempt ended without a partner.
  world.Prepare(&t, nullptr, nullptr);
  EXPECT_TRUE(world.CanExecute());
  EXPECT_EQ(world.GetPartner(), &q);
}

TEST_F(TambrolleTest, ThePerformanceGivesConditionsByTheHigherRankToEveryoneCloseBy) {
  using C = eConditionType;
  // Has to be in ascending enum order to match activeConditions; the full list below is copied
  // from kConditions and sorted for the same reason.
  const std::vector<int> two = {static_cast<int>(C::Strong), static_cast<int>(C::Activity)};
  std::vector<int> all;
  for (C c : JoururiWorld::kConditions) all.push_back(static_cast<int>(c));
  std::sort(all.begin(), all.end());
  struct Case {
    int userRank, partnerRank;
    const std::vector<int>* given;
  };
  // The higher of the two ranks decides: 2 and 2 give two conditions, while a 4 on either side
  // gives the full set, so a strong partner lifts a weak performer and the other way round.
  for (const Case& k : {Case{2, 2, &two}, Case{2, 4, &all}, Case{4, 2, &all}}) {
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    CActor& t = cast(kTambrolle, eActorCategory::Enemy, k.userRank, 5, 3);
    CActor& q = partner(k.partnerRank, 6, 3);
    Move(map_, *player_, 3, 2);  // Manhattan 3 from the performer
    // Only 2 from the performer, well within reach, so Wave is the one reason it gets nothing.
    CActor& waved = cast(1, eActorCategory::Friend, 0, 5, 5);
    orb(wear(waved, eEquipSlot::Amulet), eOrbType::Wave);
    // The reach is measured from the performer: the player is 3 from it and 4 from the partner and
    // is included, while this actor is 5 from it, also 4 from the partner, and is left out.
    CActor& beyond = cast(1, eActorCategory::Friend, 0, 8, 5);  // Manhattan 5
    use(t, kWorld);
    // The player stands on the opposing side and still gets the conditions.
    for (CActor* given : {&t, &q, player_}) {
      EXPECT_EQ(activeConditions(*given), *k.given) << k.userRank << "/" << k.partnerRank << " type " << given->actorType_;
    }
    EXPECT_TRUE(activeConditions(waved).empty());
    EXPECT_TRUE(activeConditions(beyond).empty());
  }
}

TEST_F(TambrolleTest, ARankPastTheTableTakesItsLastRowWithOneLine) {
  // Opened before the first lookup so that its counts cover all of them.
  LogCapture log;
  EXPECT_EQ(JoururiWorld::ConditionCount(3, kTambrolle), 5);
  EXPECT_EQ(log.count("actor type"), 0);
  // Each lookup past the table uses its own pair of type and rank byte, and the performer below a
  // third one, so every count of 1 belongs to a single pair.
  EXPECT_EQ(JoururiWorld::ConditionCount(9, kQuornelle), 8);
  EXPECT_EQ(JoururiWorld::ConditionCount(255, kTambrolle), 8);
  EXPECT_EQ(log.count("actor type 102 has rank byte 9"), 1);
  EXPECT_EQ(log.count("actor type 101 has rank byte 255"), 1);

  // A performer of rank byte 9 on the floor: all eight conditions, one line.
  CActor& t = cast(kTambrolle, eActorCategory::Enemy, 9, 5, 3);
  CActor& q = partner(2, 6, 3);
  use(t, kWorld);
  std::vector<int> all;
  for (eConditionType c : JoururiWorld::kConditions) all.push_back(static_cast<int>(c));
  std::sort(all.begin(), all.end());
  EXPECT_EQ(activeConditions(t), all);
  EXPECT_EQ(activeConditions(q), all);
  EXPECT_EQ(log.count("actor type 101 has rank byte 9"), 1);
}

TEST_F(TambrolleTest, SeenAndUnseenEndAlike) {
  // SkillRun calls the lambda once for each form, so whatever the skill touches is cast inside it.
  const auto earless = SkillRun(31, [this]() {
    CActor& user = cast(kTambrolle, eActorCategory::Enemy, 4, 4, 3);
    CActor& a = cast(1, eActorCategory::Friend, 0, 4, 5);
    // Rank 4 strikes three of these four, and the draws decide which one is spared, so the two
    // forms agree only if they draw alike.
    for (int i = 0; i < 4; ++i) carry(a, eItemCategory::Food, 0, i == 0 ? ItemStateFlags::Blessed : 0);
    use(user, kEarless);
    return std::vector<CActor*>{&user, &a};
  });
  EXPECT_FALSE(earless.first.lines.empty()) << "the skill says what it did";
  ExpectSeenAndUnseenAlike(earless, "the earless tale", DeathsCompared::No);

  const auto world = SkillRun(32, [this]() {
    // The higher rank, 3, gives five of the eight conditions, a row between the smallest and the
    // full one.
    CActor& user = cast(kTambrolle, eActorCategory::Enemy, 3, 5, 3);
    CActor& q = partner(2, 5, 4);
    CActor& b = cast(1, eActorCategory::Friend, 0, 6, 2);
    use(user, kWorld);
    return std::vector<CActor*>{&user, &q, &b};
  });
  EXPECT_FALSE(world.first.lines.empty()) << "the skill says what it did";
  ExpectSeenAndUnseenAlike(world, "the performed world", DeathsCompared::No);

  // The performer's own strike, with its changed hit look when seen.
  std::vector<ActionAdded> forms;
  const auto strike = SkillRun(33, [this, &forms]() {
    // A friend's cell: a blow on the player is always shown.
    CActor& user = cast(kTambrolle, eActorCategory::Enemy, 1, 5, 3);
    CActor& target = cast(1, eActorCategory::Friend, 0, 4, 3, 60);
    // The vector lives outside the lambda, so the first run's entry is still there when the second
    // is added.
    forms.push_back(use(user, 0, &target));
    return std::vector<CActor*>{&user, &target};
  });
  // Shows that the runs took different paths, the queued one first; otherwise the comparison below
  // would set one form against itself.
  EXPECT_EQ(forms, (std::vector<ActionAdded>{ActionAdded::Queued, ActionAdded::AppliedUnseen}));
  EXPECT_FALSE(strike.first.lines.empty()) << "the strike says what it did";
  ExpectSeenAndUnseenAlike(strike, "the strike");
}

}  // namespace
}  // namespace orrin::test
