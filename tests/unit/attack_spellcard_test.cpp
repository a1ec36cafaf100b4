// The spell-card base: the table's entry values and which entries exist,
// target collection by the user's side, visibility, the cast motion, the
// shared flow shown and unseen (blows only above 0, the per-target steps,
// the average line over the damaged targets), the Bagua bonus on positive
// values only, and the cast through a card item.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/attack/spellcardmethod.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "support/card_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Lines = std::vector<std::string>;

class SpellCardTest : public CardFloorTest {
 protected:
  // Runs the card for the user in the given form from 0.5 s on; the steps
  // are played when shown.
  void cast(RecordingSpellCard& method, CActor& user, bool shown, CActor* target = nullptr) {
    CCommandController sequence;
    method.Prepare(&user, target, &sequence);
    // A fatal failure here leaves only this helper, not the calling test, which then goes on with
    // the queue names of an earlier cast.
    ASSERT_TRUE(method.CanExecute());
    method.shown_ = shown;
    method.ExecuteFrom(0.5f);
    // The step names are taken before playing, so they show what the flow queued.
    queued_ = steps(sequence);
    play(sequence);
  }
  std::vector<CActor*> targetsOf(RecordingSpellCard& method, CActor& user) {
    // Without a target or a sequence the card can still work out whom it reaches; nothing is
    // executed here.
    method.Prepare(&user, nullptr, nullptr);
    EXPECT_TRUE(method.CanExecute());
    std::vector<CActor*> out;
    for (IGameObj* obj : method.targets_) out.push_back(AsActor(obj));
    return out;
  }
};

TEST_F(SpellCardTest, TheTableKeepsEachEntrysValuesAndListsTheEntriesThatExist) {
  // A card with no table row applied shows the base's own values, which the rows do not set.
  RecordingSpellCard base;
  EXPECT_EQ(base.attackKind_, 4);
  EXPECT_EQ(base.damageFormula_, 2);
  EXPECT_EQ(base.accuracy_, 100);
  EXPECT_EQ(base.hitDelay_, 0.0f);

  struct Case {
    int id;
    const char* className;
    eReachShape shape;
    int range, sight;
    float power;
    int weight;
  };
  const Case cases[] = {
      {0, "CFantasticSealingMethod", eReachShape::SameRoom, 1, 1, 0.3f, 10},
      {1, "CDragonKillerMethod", eReachShape::Diamond, 3, 1, 0.75f, 5},
      {4, "CGodOfGruelMethod", eReachShape::SameRoom, 1, 1, 1.0f, 1},
      {15, "CDivineSpiritOrbsMethod", eReachShape::Diamond, 4, 4, 0.5f, 10},
      {17, "CDarkSparkMethod", eReachShape::Line, 127, 127, 1.5f, 5},
      {19, "CLaevatainnMethod", eReachShape::Square, 3, 3, 0.75f, 5},
      {26, "CTwoBowsTwoClapsOneBowMethod", eReachShape::Square, 4, 1, 0.6f, 10},
      {30, "CDragonsGrowlMethod", eReachShape::Line, 5, 1, 1.25f, 5},
      {33, "CCameraShyroseMethod", eReachShape::SameRoom, 1, 1, 0.175f, 10},
      {37, "CSevereEarthQuakePlayerMethod", eReachShape::SameRoom, 1, 1, 0.2f, 3},
      {38, "CEssentialStonesMethod", eReachShape::Diamond, 4, 1, 0.3f, 10},
      {43, "CDesignatedAllMethod", eReachShape::SameRoom, 1, 1, 0.2f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The id is the index into the rows, so the class name confirms that the row at that position
    // is the intended one.
    EXPECT_STREQ(SpellCardRows()[static_cast<size_t>(c.id)].className, c.className);
    RecordingSpellCard method;
    ApplySpellCardRow(method, c.id);
    EXPECT_EQ(method.reachShape_, c.shape);
    EXPECT_EQ(method.range_, c.range);
    EXPECT_EQ(method.sightRange_, c.sight);
    EXPECT_FLOAT_EQ(method.power_, c.power);
    EXPECT_EQ(method.weight_, c.weight);
  }
  RecordingSpellCard untouched;
  ApplySpellCardRow(untouched, 44);
  EXPECT_EQ(untouched.weight_, 10) << "an id past the table changes nothing";

  // Every entry has its card.
  SpellCardTable table;
  table.CreateSpellCardTable();
  // Collecting the ids found, rather than checking each in turn, makes a failure print the whole
  // list and so show which entries are absent.
  std::vector<int> built;
  for (int id = 0; id < kSpellCardCount; ++id) {
    if (table.Get(id) != nullptr) built.push_back(id);
  }
  std::vector<int> every(kSpellCardCount);
  for (int id = 0; id < kSpellCardCount; ++id) every[static_cast<size_t>(id)] = id;
  EXPECT_EQ(built, every);
  EXPECT_EQ(table.Get(-1), nullptr);
  EXPECT_EQ(table.Get(kSpellCardCount), nullptr);
  // Past the end Set refuses and answers false, whereas a slot that already holds a card, such as
  // 3, accepts a replacement.
  EXPECT_FALSE(table.Set(kSpellCardCount, std::make_unique<RecordingSpellCard>()));
  EXPECT_TRUE(table.Set(3, std::make_unique<RecordingSpellCard>()));
  // Destroying empties the slots, including the one just replaced, but the table can still be
  // asked and answers null.
  table.DestroySpellCardTable();
  EXPECT_EQ(table.Get(3), nullptr);
}

TEST_F(SpellCardTest, EachEntryMakesItsCardWithItsSkillIdAndRow) {
  // The skill ids of the cards whose flow, targets or hooks are their own.
  const std::pair<int, int16_t> skills[] = {
      {3, 119},  {5, 1},    {6, 1},    {8, 209},  {9, 210},  {10, 272}, {11, 273}, {15, 313},
      {16, 331}, {19, 27},  {20, 348}, {21, 349}, {25, 259}, {26, 358}, {27, 265}, {29, 365},
      {31, 247}, {32, 371}, {34, 231}, {35, 240}, {37, 119}, {39, 18},  {41, 386},
  };
  for (const auto& [entry, skill] : skills) {
    SCOPED_TRACE(entry);
    // The entry number finds the maker, not the skill id: entries 5 and 6 share skill 1, and 3 and
    // 37 share 119, so a skill id does not identify a card.
    std::unique_ptr<CAttackSpellMethod> card = FindSpellCardMaker(entry)();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetSkillId(), skill);
    // The card is compared with its row directly, so a changed row needs no change here; the
    // previous test holds the literal values for a sample of rows.
    const SpellCardRow& row = SpellCardRows()[static_cast<size_t>(entry)];
    EXPECT_EQ(card->reachShape_, row.reachShape);
    EXPECT_EQ(card->range_, row.range);
    EXPECT_EQ(card->sightRange_, row.sightRange);
    EXPECT_FLOAT_EQ(card->power_, row.power);
    EXPECT_EQ(card->weight_, row.weight);
    // These two come from the base and must be unchanged in a card built by its maker.
    EXPECT_EQ(card->attackKind_, 4);
    EXPECT_EQ(card->damageFormula_, 2);
  }
}

TEST_F(SpellCardTest, TargetsAreTheUsersFoesInReach) {
  RecordingSpellCard& method = install();
  CActor& partner = Put(C::Friend, 3, 2);
  CActor& enemy = Put(C::Enemy, 5, 3);
  CActor& boss = Put(C::Boss, 6, 4);
  CActor& bystander = Put(C::NonPlayer, 4, 4);
  CActor& fallen = Put(C::Enemy, 7, 5);
  // Inside the room but with no hit points left, so it may appear in none of the lists below.
  fallen.hp_ = 0;
  Put(C::Enemy, 11, 3);  // outside the room
  // One card object serves all five users, so each use has to rebuild its target list rather than
  // add to the last one.
  EXPECT_EQ(targetsOf(method, *player_), (std::vector<CActor*>{&enemy, &boss}));
  EXPECT_EQ(targetsOf(method, partner), (std::vector<CActor*>{&enemy, &boss}));
  EXPECT_EQ(targetsOf(method, enemy), (std::vector<CActor*>{player_, &partner}));
  EXPECT_EQ(targetsOf(method, boss), (std::vector<CActor*>{player_, &partner}));
  // A non-player's foes are both sides at once, yet it is itself a target for none of the four
  // users above.
  EXPECT_EQ(targetsOf(method, bystander), (std::vector<CActor*>{player_, &partner, &enemy, &boss}));
}

TEST_F(SpellCardTest, ItIsSeenFromTheUsersCellTheViewerBesideItOrATargetsCell) {
  RecordingSpellCard& method = install();
  struct Case {
    const char* what;
    int userCol, userRow;
    int targetCol, targetRow;  // an enemy of the user; -1: none
    bool viewerInDarkness;     // the viewer sees only its neighbours
    bool seen;
  };
  const Case cases[] = {
      {"user in the seen room", 4, 3, -1, -1, false, true},
      {"user out of sight, no target", 12, 3, -1, -1, false, false},
      {"user out of sight, target in the room's edge", 9, 3, 8, 3, false, true},
      {"user and target out of sight", 12, 3, 12, 4, false, false},
      {"user unseen in the viewer's room", 4, 3, -1, -1, true, true},
      {"user unseen outside the viewer's room", 12, 3, -1, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_->inDarkness_ = c.viewerInDarkness;
    CActor& user = Put(C::Enemy, c.userCol, c.userRow);
    method.Prepare(&user, nullptr, nullptr);
    // The answer is ignored because some cases have nobody to hit. Whatever was collected is then
    // dropped and replaced by the case's own target, so that visibility depends only on the cells
    // listed.
    method.CanExecute();
    method.targets_.clear();
    CActor* target = c.targetCol >= 0 ? &Put(C::Friend, c.targetCol, c.targetRow) : nullptr;
    if (target != nullptr) method.targets_.push_back(target);
    // Confirms the premise of the dark cases: the user's own cell does not count as visible, so an
    // answer of true must come from another rule.
    if (c.viewerInDarkness) {
      EXPECT_FALSE(map_.IsVisible(user.GetPoints(), nullptr)) << "the user's cell is unseen";
    }
    EXPECT_EQ(method.IsVisible(), c.seen);
    player_->inDarkness_ = false;
    // Several cases use the same cells, (12, 3) in three of them, so both actors are released and
    // destroyed before the next case places its own.
    objects_->Release(&user);
    if (target != nullptr) objects_->Release(target);
    objects_->DestroyReleased(nullptr);
  }
}

TEST_F(SpellCardTest, OnlyAnEnemyWithATargetPlaysTheCastFlareBeforeThePresentation) {
  const float flare = CEffect::GetDuration(static_cast<int>(eEffectType::hatsudoR));
  // With a length of 0 the cases with and without the flare would expect the same time and the
  // test would prove nothing.
  ASSERT_GT(flare, 0.0f);
  struct Case {
    const char* what;
    C category;
    bool withTarget;
    float presentedAt;
  };
  const Case cases[] = {
      {"an enemy with a target", C::Enemy, true, 0.5f + flare},
      {"an enemy used by a card item", C::Enemy, false, 0.5f},
      {"a boss with a target: motion, no flare", C::Boss, true, 0.5f},
      {"the player", C::Player, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSpellCard& method = install();
    CActor& user = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    // The user is passed as its own target; for the enemy, the two cases differ only in whether
    // Prepare was given one.
    cast(method, user, true, c.withTarget ? &user : nullptr);
    ASSERT_EQ(method.presentedAt.size(), 1u);
    EXPECT_FLOAT_EQ(method.presentedAt[0], c.presentedAt);
  }
}

TEST_F(SpellCardTest, TheShownFlowStrikesOnlyValuesAboveZeroAndAveragesTheDamaged) {
  RecordingSpellCard& method = install();
  CActor& struck = Put(C::Enemy, 4, 3);
  CActor& alsoStruck = Put(C::Enemy, 5, 3);
  CActor& spared = Put(C::Enemy, 6, 3);
  CActor& untouchable = Put(C::Enemy, 7, 3);
  untouchable.conditions_.Add(static_cast<int>(eConditionType::Invincible), 5, true);
  // The recording card takes its damage from this map, so each target's outcome is chosen here:
  // two hits, a value of 0, and a blow of 30 that invincibility cancels.
  method.values = {{&struck, 10}, {&alsoStruck, 20}, {&spared, 0}, {&untouchable, 30}};
  cast(method, *player_, true);
  EXPECT_EQ(struck.hp_, 90);
  EXPECT_EQ(alsoStruck.hp_, 80);
  EXPECT_EQ(spared.hp_, 100);
  EXPECT_EQ(untouchable.hp_, 100);
  // The presentation starts at 0.5 and answers 1.5; the end is 2.0, the hits 2.05.
  ASSERT_EQ(method.casts.size(), 1u);
  EXPECT_FLOAT_EQ(method.casts[0].time, 2.05f);
  EXPECT_TRUE(method.casts[0].animated);
  EXPECT_TRUE(method.casts[0].several);
  // A value of 0 still gets the hook, the hurt motion and voice and the
  // flash; a blow that deals nothing gets none of them.
  EXPECT_EQ(method.applied, (std::vector<CActor*>{&struck, &alsoStruck, &spared}));
  // Three means the two damaged targets and the one with value 0; the invincible one adds nothing
  // to any of these counts.
  EXPECT_EQ(std::count(queued_.begin(), queued_.end(), "hurt"), 3);
  EXPECT_EQ(std::count(queued_.begin(), queued_.end(), "voice"), 3);
  EXPECT_EQ(std::count(queued_.begin(), queued_.end(), "effect"), 3);
  // (10 + 20) / 2 = 15; counting the spared target as well would give 10.
  EXPECT_EQ(lines().back(), "average 15") << "over the two damaged targets";
}

TEST_F(SpellCardTest, TheCameraFollowsTheUserOnceTheFlowPlaysAndReturnsToTheViewer) {
  RecordingSpellCard& method = install();
  CActor& user = Put(C::Enemy, 4, 3);
  CDungeonCamera camera;
  map_.SetCamera(&camera);
  // The sequence is stepped by hand, because the cast helper plays it to the end and would show
  // only the camera's final state.
  CCommandController sequence;
  // An enemy prepared without a target plays no flare, so the presentation starts at exactly 0.5.
  method.Prepare(&user, nullptr, &sequence);
  method.CanExecute();
  method.shown_ = true;
  method.ExecuteFrom(0.5f);
  EXPECT_EQ(camera.followed_, nullptr) << "queued, the flow leaves the camera alone";
  sequence.Start();
  // The updates bring the clock to 0.2, 0.6, 1.6 and 2.1, on either side of the start at 0.5 and
  // the end at 2.0.
  sequence.Update(0.2f);
  EXPECT_EQ(camera.followed_, nullptr);
  sequence.Update(0.4f);
  EXPECT_EQ(camera.followed_, &user) << "from the flow's start the camera follows the user";
  // The presentation ends at 0.5 + 1.5.
  sequence.Update(1.0f);
  EXPECT_EQ(camera.followed_, &user) << "through the presentation";
  sequence.Update(0.5f);
  EXPECT_EQ(camera.followed_, player_) << "and returns to the viewer at its end";
  // The map was given a pointer to a local camera, so it is cleared before that camera goes out of
  // scope.
  map_.SetCamera(nullptr);
}

TEST_F(SpellCardTest, OneTargetOrNoneGivesNoAverageLine) {
  // The empty case has to run first, because the enemy placed for the second one is not removed
  // again.
  for (int targets : {0, 1}) {
    SCOPED_TRACE(targets);
    MessageLog::getInstance().Clear();
    RecordingSpellCard& method = install();
    if (targets == 1) Put(C::Enemy, 4, 3);
    cast(method, *player_, true);
    ASSERT_EQ(method.casts.size(), 1u) << "the cast hook runs without targets too";
    EXPECT_FALSE(method.casts[0].several);
    for (const std::string& line : lines()) EXPECT_EQ(line.find("average"), std::string::npos) << line;
  }
}

TEST_F(SpellCardTest, TheUnseenFlowEndsAsTheShownOne) {
  struct Outcome {
    std::vector<int> hp;
    Lines lines;
    size_t applied;
  };
  auto run = [&](bool shown) {
    MessageLog::getInstance().Clear();
    // Both runs start from the same random state and an empty log, so any difference between them
    // comes from the form alone.
    GameRandom::Instance().setSeed(77);
    RecordingSpellCard& method = install();
    std::vector<CActor*> foes = {&Put(C::Enemy, 4, 3), &Put(C::Enemy, 5, 4), &Put(C::Boss, 6, 2)};
    // From 100 hit points the foes end at 88, 100 and 60. The negative value deals no damage and
    // stays out of the average, which is (12 + 40) / 2 = 26.
    method.values = {{foes[0], 12}, {foes[1], -3}, {foes[2], 40}};
    cast(method, *player_, shown);
    Outcome out{{}, lines(), method.applied.size()};
    for (CActor* foe : foes) {
      // Hit points are read before the foe is released, since the second run places new foes on
      // the same cells.
      out.hp.push_back(foe->hp_);
      objects_->Release(foe);
    }
    objects_->DestroyReleased(nullptr);
    return out;
  };
  const Outcome shown = run(true);
  const Outcome unseen = run(false);
  EXPECT_EQ(shown.hp, (std::vector<int>{88, 100, 60}));
  // The shown run is held to literal numbers and the unseen one to the shown, so both cannot drift
  // together unnoticed.
  EXPECT_EQ(unseen.hp, shown.hp);
  EXPECT_EQ(unseen.lines, shown.lines);
  EXPECT_EQ(unseen.applied, shown.applied);
  EXPECT_EQ(shown.lines.back(), "average 26");
}

TEST_F(SpellCardTest, TheBaguaOrbRaisesOnlyPositiveValues) {
  RecordingSpellCard& method = install();
  // The rate belongs to the derived orb type, so the orb just fitted is cast to reach it.
  auto* bagua = dynamic_cast<RateOrb*>(&orb(wear(*player_, eEquipSlot::Amulet), eOrbType::Bagua));
  ASSERT_NE(bagua, nullptr);
  bagua->rate = 50;
  CActor& foe = Put(C::Enemy, 4, 3);
  // Prepare tells the card who its user is, and the bonus comes from that user's amulet, so it
  // must come before BoostedValue.
  method.Prepare(player_, nullptr, nullptr);
  struct Case {
    int value, boosted;
  };
  // At a rate of 50, 100 becomes 150, while 1 becomes 1.5 and is cut back to 1. Had the bonus
  // applied to negatives, -40 would turn into -60.
  for (const Case& c : {Case{100, 150}, Case{1, 1}, Case{0, 0}, Case{-40, -40}}) {
    SCOPED_TRACE(c.value);
    method.values[&foe] = c.value;
    EXPECT_EQ(method.BoostedValue(&foe), c.boosted);
  }
}

}  // namespace
}  // namespace orrin::test
