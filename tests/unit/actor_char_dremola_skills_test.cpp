// Dremola's throws, follow-up strike and area skills: the doll kinds' hits
// (splash, freeze, power down), the partner's throw rules, the player's
// line and legion, the follow-up's support, the dolls' war spending the
// sprites, the giant doll's reach and cooldown, the volley along the line,
// and each skill ending alike seen and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/action/attackaction.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/dremola.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/condition_floor.h"

namespace orrin::test {
namespace {

constexpr int kPuppeteerActor = Dremola::kActorType;
constexpr int kPlainFoe = 0;  // a plain fighter

// Fixture for both forms of Dremola: a partner cast as a Friend, who holds doll sprites, and the
// player turned into her by SetActorType. The helpers build small scenes on one floor, and the
// tests judge them by hit points, conditions and message lines.
class DremolaSkillsTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The tables are merged into one map before being set, and a later entry replaces an earlier
    // one with the same key. The texts written out below therefore win over the shared ones.
    std::map<std::string, std::string> texts = DrugTexts();
    for (const auto& [key, text] : trapTexts()) texts[key] = text;
    for (const auto& [key, text] : charTexts()) texts[key] = text;
    // count() searches for parts of these wordings, such as "throws a doll" and "no longer".
    // Rewording a text here means changing the searches in the tests too.
    texts["const_g_pszArtfulSacrifice"] = "{0} throws a doll";
    texts["const_g_pszLittleLegionMessage"] = "{0} sends the legion";
    texts["const_g_pszDollsWar"] = "{0} wages the dolls' war";
    texts["const_g_pszGoliathDollMessage"] = "{0} calls the giant";
    texts["const_g_pszShanghaiDollMessage"] = "{0} fires the volley";
    texts["const_g_pszHealMessage_5"] = "stronger {0} {1}";
    texts["const_g_szInactivateConditionMessage_0"] = "{0} no longer {1}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  CActor& partner(int col, int row, std::vector<Dremola::eDollType> kinds = {}) {
    CActor& d = cast(kPuppeteerActor, eActorCategory::Friend, 1, col, row, 200);
    // Sprites are added in the order given. An empty list leaves her without any, which is a case
    // of its own in several tests: the throw still works, the follow-up strike does not.
    for (Dremola::eDollType kind : kinds) behaviourOf<Dremola>(d).AddDollSprite(kind, 3);
    return d;
  }
  CActor& foe(int col, int row, int32_t hp = 500) { return cast(kPlainFoe, eActorCategory::Enemy, 0, col, row, hp); }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  // Compares with the maximum, so an actor has to start at full hit points for this to mean "was
  // hit". A single lost point is enough.
  static bool hurt(const CActor& a) { return a.hp_ < a.maxHp_; }
  static int count(const std::string& part) {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the part twice still adds 1.
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

// --- The throws ---

TEST_F(DremolaSkillsTest, ThePartnersKindTwoDollHitsTheTargetAndItsNeighboursAndFreezesTheFirst) {
  CActor& dremola = partner(3, 3, {Dremola::Doll2});
  CActor& target = foe(5, 3);
  CActor& left = foe(5, 2);
  CActor& right = foe(5, 4);
  use(dremola, dremolaskill::kPartnerThrow, &target);
  EXPECT_TRUE(hurt(target));
  EXPECT_TRUE(hurt(left));
  EXPECT_TRUE(hurt(right));
  EXPECT_TRUE(target.HasCondition(eConditionType::Freeze));
  EXPECT_FALSE(left.HasCondition(eConditionType::Freeze)) << "the splash adds nothing";
  EXPECT_TRUE(behaviourOf<Dremola>(dremola).GetDollSprites().empty()) << "the doll is spent";
  // Three foes were hit, yet the average is reported once for the whole throw. A skill that hits a
  // single foe is expected to report none, as the giant doll and volley tests check.
  EXPECT_EQ(count("on average"), 1);
}

TEST_F(DremolaSkillsTest, ThePartnerThrowsOnlyTheKindsSheHolds) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    CActor& dremola = partner(3, 3, {Dremola::Doll0, Dremola::Doll2});
    CActor& target = foe(5, 3);
    // Seeding comes after the casting, so draws made while the actors are set up cannot shift the
    // throw's own draw. Six seeds give the choice between the two kinds several chances to differ.
    GameRandom::Instance().setSeed(seed);
    use(dremola, dremolaskill::kPartnerThrow, &target);
    const Dremola& self = behaviourOf<Dremola>(dremola);
    ASSERT_EQ(self.GetDollSprites().size(), 1u);
    const auto left = self.GetDollSpriteKind(0);
    EXPECT_TRUE(left == Dremola::Doll0 || left == Dremola::Doll2);
    // A kind-2 doll freezes, a kind-0 one weakens: what was thrown is the other.
    if (left == Dremola::Doll0 && hurt(target)) {
      EXPECT_TRUE(target.HasCondition(eConditionType::Freeze));
    }
    if (left == Dremola::Doll2 && hurt(target)) {
      EXPECT_TRUE(target.HasCondition(eConditionType::Weaken));
    }
    // Each pass casts on the same two cells, so the floor is renewed last. The references dremola,
    // target and self must not be used beyond this point.
    freshFloor();
  }
}

TEST_F(DremolaSkillsTest, WithoutDollsThePartnerStillThrowsButNotWithAFoeBesideHerAndOnlyBesideThePlayer) {
  CActor& dremola = partner(3, 4);
  ArtfulSacrifice& thrower = *methodAt<ArtfulSacrifice>(dremola, dremolaskill::kPartnerThrow);
  EXPECT_TRUE(thrower.CanUse(&dremola));
  // This foe touches the player, who starts at (2, 2), but stands two rows from the partner at (3,
  // 4). It is a valid target that does not count as a foe beside her.
  CActor& besidePlayer = foe(3, 2);
  CActor& away = foe(6, 4);
  EXPECT_TRUE(thrower.CanTarget(&dremola, &besidePlayer));
  EXPECT_FALSE(thrower.CanTarget(&dremola, &away)) << "only at foes beside the player";
  EXPECT_FLOAT_EQ(DollOutcomeOf(0).partnerPower, 1.25f);
  EXPECT_EQ(DollOutcomeOf(0).thrownEffect, 500);
  use(dremola, dremolaskill::kPartnerThrow, &besidePlayer);
  EXPECT_TRUE(hurt(besidePlayer)) << "a plain doll is thrown";
  // The cell (4, 5) touches (3, 4) at a corner, so diagonal neighbours block the throw as well.
  foe(4, 5);
  EXPECT_FALSE(thrower.CanUse(&dremola)) << "a foe beside her";
}

TEST_F(DremolaSkillsTest, AKindZeroHitLowersPowerUnlessItCannotAndAlwaysWeakensAndSlows) {
  // Power 5 drops to 4 with one message. Power 1 is the floor and a guarded target keeps its 5,
  // and in both of those cases no message is given. Weaken and Slow are expected in all three
  // rows.
  struct Case {
    const char* what;
    int power;
    bool guarded;
    int after;
    int lines;
  };
  const Case cases[] = {
      {"power 5", 5, false, 4, 1},
      {"power 1", 1, false, 1, 0},
      {"guarded", 5, true, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& dremola = partner(3, 3, {Dremola::Doll0});
    CActor& target = foe(3, 1);
    target.power_ = target.maxPower_ = static_cast<uint8_t>(std::max(c.power, 1));
    target.maxPower_ = 8;
    // The enumerator is a bit position, not a mask, so it has to be shifted. Or-ing it in keeps
    // whatever other stable flags the actor was cast with.
    if (c.guarded) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidPowerDown);
    use(dremola, dremolaskill::kPartnerThrow, &target);
    // A throw that missed would leave the power at 5 without a message, exactly what the guarded
    // row expects. Asserting the hit first keeps a miss from passing as a guard.
    ASSERT_TRUE(hurt(target)) << "the throw landed";
    EXPECT_EQ(target.power_, c.after);
    EXPECT_EQ(count("weaker"), c.lines);
    EXPECT_TRUE(target.HasCondition(eConditionType::Weaken));
    EXPECT_TRUE(target.HasCondition(eConditionType::Slow));
    freshFloor();
  }
}

TEST_F(DremolaSkillsTest, ThePlayersThrowHitsTheFirstOnHerLineAndAnEmptyLineDealsNothing) {
  struct Outcome {
    uint32_t draw;
    int outcome;
  };
  // The draws sit on both sides of each boundary: 54 and 55, 69 and 70, 74 and 75. Over 0 to 99
  // that gives outcome 0 fifty-five draws, outcome 1 fifteen, outcome 2 five and outcome 3
  // twenty-five.
  for (const Outcome& o : {Outcome{0, 0}, Outcome{54, 0}, Outcome{55, 1}, Outcome{69, 1}, Outcome{70, 2},
                           Outcome{74, 2}, Outcome{75, 3}, Outcome{99, 3}}) {
    EXPECT_EQ(ArtfulSacrificePlayer::OutcomeOfDraw(o.draw), o.outcome) << o.draw;
  }
  player_->SetActorType(kPuppeteerActor, true);
  player_->facing_ = 2;  // east
  CActor& near = foe(5, 2);
  CActor& behind = foe(7, 2);
  use(*player_, dremolaskill::kPlayerThrow);
  EXPECT_TRUE(hurt(near));
  EXPECT_FALSE(hurt(behind)) << "the first on the line stops it";
  EXPECT_EQ(count("throws a doll"), 1);

  freshFloor();
  player_->SetActorType(kPuppeteerActor, true);
  player_->facing_ = 6;  // west: nobody
  CActor& east = foe(5, 2);
  use(*player_, dremolaskill::kPlayerThrow);
  EXPECT_FALSE(hurt(east));
  // The throw is announced even though it meets nobody. The count is 1 again and not 2 because
  // freshFloor has dropped the lines of the first throw.
  EXPECT_EQ(count("throws a doll"), 1);
}

TEST_F(DremolaSkillsTest, ALineOrbLengthensThePlayersThrowAndCarriesItThroughWalls) {
  struct Case {
    const char* what;
    uint32_t orb;  // 0: none
    bool wall;     // a wall on (6, 2)
    std::vector<std::pair<int, bool>> foes;  // column on row 2, hurt
  };
  const std::vector<Case> cases = {
      {"no orb: ten cells", 0, false, {{10, true}}},
      {"no orb: the eleventh is out of reach", 0, false, {{11, false}}},
      {"no orb: a wall stops it", 0, true, {{8, false}}},
      {"value 3: thirteen cells", 3, false, {{13, true}}},
      {"value 3: through the wall", 3, true, {{12, true}}},
      {"value 3: the first occupant is the target", 3, false, {{3, true}, {13, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    player_->SetActorType(kPuppeteerActor, true);
    // From column 0 a foe's column number is also its distance. Ten cells is the plain reach, so
    // column 10 is hit and 11 is not, and an orb of value 3 makes it 10 + 3 = 13.
    Move(map_, *player_, 0, 2);
    player_->facing_ = 2;  // east
    // With value 0 no weapon is worn at all, so the first three rows test a player with no orb,
    // not one whose orb adds nothing.
    if (c.orb > 0) orb<ValueOrb>(wear(*player_, eEquipSlot::Weapon), eOrbType::CannonShot).value = c.orb;
    if (c.wall) wall(6, 2);
    std::vector<CActor*> foes;
    for (const auto& [col, hit] : c.foes) foes.push_back(&foe(col, 2));
    use(*player_, dremolaskill::kPlayerThrow);
    EXPECT_EQ(count("throws a doll"), 1);
    // foes was filled in the order of c.foes, so the same index names the actor and its expected
    // result.
    for (size_t i = 0; i < foes.size(); ++i) {
      EXPECT_EQ(hurt(*foes[i]), c.foes[i].second) << "foe on column " << c.foes[i].first;
    }
  }
}

TEST_F(DremolaSkillsTest, TheLegionFliesAlongFiveDirectionsAroundHerFacingInOrder) {
  // The five directions are the facing itself and two steps to either side of it, wrapping within
  // 0 to 7. Their order is not one fixed pattern turned around: facing 0 starts with its near
  // diagonals, facing 4 with its two sides, so each list has to be compared in full.
  EXPECT_EQ(LittleLegion::Directions(0), (std::vector<int>{7, 1, 0, 2, 6}));
  EXPECT_EQ(LittleLegion::Directions(4), (std::vector<int>{2, 6, 3, 5, 4}));
  EXPECT_EQ(LittleLegion::Reach(0), 3);
  EXPECT_EQ(LittleLegion::Reach(6), 5);
  player_->SetActorType(kPuppeteerActor, true);
  player_->facing_ = 2;  // east: north-east, east, south-east, north, south
  CActor& east = foe(4, 2);
  CActor& north = foe(2, 1);
  CActor& west = foe(1, 2);
  CActor& far = foe(6, 2);
  use(*player_, dremolaskill::kPlayerLegion);
  EXPECT_EQ(count("sends the legion"), 1);
  EXPECT_FALSE(hurt(west)) << "behind her";
  EXPECT_FALSE(hurt(far)) << "the first on the east line stops that doll";
  // Each direction's doll lands (the legion rolls to hit like any skill).
  EXPECT_TRUE(hurt(east) || hurt(north));
}

// --- The follow-up strike ---

TEST_F(DremolaSkillsTest, APartnersPlainAttackIsFollowedByASpritesStrikeOnTheSameTarget) {
  // Each row after the first changes one thing: no sprites, a skill in place of the plain attack,
  // or an enemy in place of a partner. Any one of them is enough to stop the follow-up.
  struct Case {
    const char* what;
    eActorCategory category;
    std::vector<Dremola::eDollType> kinds;
    bool plain;  // the plain attack chosen, else a skill
    bool follows;
  };
  const std::vector<Case> cases = {
      {"a partner with a sprite", eActorCategory::Friend, {Dremola::Doll1}, true, true},
      {"a partner without sprites", eActorCategory::Friend, {}, true, false},
      {"a partner's skill", eActorCategory::Friend, {Dremola::Doll1}, false, false},
      {"an enemy", eActorCategory::Enemy, {Dremola::Doll1}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    CActor& dremola = cast(kPuppeteerActor, c.category, 1, 3, 3, 200);
    for (Dremola::eDollType kind : c.kinds) behaviourOf<Dremola>(dremola).AddDollSprite(kind, 3);
    CActor& target = foe(4, 3);
    // An enemy Dremola does not aim at the foe on (4, 3), which is on her own side. The player is
    // moved next to her so that she has somebody to attack.
    if (c.category == eActorCategory::Enemy) Move(map_, *player_, 4, 4);
    IActorImpl& self = *dremola.GetBehaviour();
    // The choice is drawn: draw until it is the kind this case wants.
    for (int i = 0; i < 200; ++i) {
      self.ChooseSkill(false);
      const CAttackMethod* chosen = self.GetChosenMethod();
      if (chosen != nullptr && (chosen->GetSkillId() == 0) == c.plain) break;
    }
    ASSERT_NE(self.GetChosenMethod(), nullptr);
    ASSERT_EQ(self.GetChosenMethod()->GetSkillId() == 0, c.plain);
    const CAttackMethod* chosen = self.GetChosenMethod();
    // The aim is read before PerformAttack, so the strike's target can be compared with what was
    // chosen and not with whatever the behaviour holds afterwards.
    const IGameObj* aimed = self.GetChosenTarget() != nullptr ? self.GetChosenTarget()->target : nullptr;
    // The queue is emptied first so that the attacks counted below are those that PerformAttack
    // adds.
    CActionManager::GetInstance()->Clear();
    EXPECT_TRUE(self.PerformAttack());
    CActionManager* actions = CActionManager::GetInstance();
    std::vector<const CAttackAction*> attacks;
    for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
      // The queue may hold other kinds of action, so attacks are picked out by type, in queue
      // order. That order matters: her own attack has to be first and the sprite's strike second.
      if (const auto* attack = dynamic_cast<const CAttackAction*>(actions->GetQueued(i))) attacks.push_back(attack);
    }
    ASSERT_EQ(attacks.size(), c.follows ? 2u : 1u);
    EXPECT_EQ(attacks[0]->GetMethod(), chosen);
    if (c.follows) {
      EXPECT_EQ(attacks[1]->GetMethod(), methodAt<DollStrike>(dremola, dremolaskill::kPartnerStrike));
      EXPECT_EQ(attacks[1]->GetTarget(), &target);
      EXPECT_EQ(attacks[1]->GetTarget(), aimed);
    }
    // The queued attacks are inspected but not played. They are dropped here because the next case
    // replaces the floor, and with it the actors they point to.
    CActionManager::GetInstance()->Clear();
  }
}

TEST_F(DremolaSkillsTest, TheFollowUpCuresOneBadConditionButNeverAnInnateOne) {
  CActor& dremola = partner(3, 3, {Dremola::Doll0});
  CActor& target = foe(4, 3);
  dremola.conditions_.Add(static_cast<int>(eConditionType::Confusion), 10, false);
  dremola.conditions_.Add(static_cast<int>(eConditionType::Blind), 10, false);
  ConditionSlot* innate = dremola.conditions_.GetSlot(static_cast<int>(eConditionType::Blind));
  ASSERT_NE(innate, nullptr);
  // Marks the Blind just added as innate by its slot flag, keeping the other flags. Confusion
  // stays ordinary, so one condition may be cured and the other may not.
  innate->flags |= ConditionSlotFlag::Innate;
  DollStrike& strike = *methodAt<DollStrike>(dremola, dremolaskill::kPartnerStrike);
  EXPECT_TRUE(strike.CanUse(&dremola));
  use(dremola, dremolaskill::kPartnerStrike, &target);
  EXPECT_FALSE(dremola.HasCondition(eConditionType::Confusion));
  EXPECT_TRUE(dremola.HasCondition(eConditionType::Blind)) << "innate";
  EXPECT_FALSE(hurt(target)) << "a kind-0 doll supports her instead";
  EXPECT_EQ(count("no longer"), 1);
}

TEST_F(DremolaSkillsTest, TheFollowUpAtFullHealthAndPowerStrengthensAndOtherKindsStrike) {
  CActor& dremola = partner(3, 3, {Dremola::Doll0});
  // With full power and no bad condition on her, the kind-0 doll's support turns to Strong and
  // Quick. Lower power here would no longer be the case the test is named for.
  dremola.effPower_ = dremola.effMaxPower_;
  CActor& target = foe(4, 3);
  use(dremola, dremolaskill::kPartnerStrike, &target);
  EXPECT_TRUE(dremola.HasCondition(eConditionType::Strong));
  EXPECT_TRUE(dremola.HasCondition(eConditionType::Quick));
  EXPECT_EQ(dremola.conditions_.GetSlot(static_cast<int>(eConditionType::Strong))->duration, DollStrike::kStrengthenTurns);

  freshFloor();
  CActor& striker = partner(3, 3, {Dremola::Doll1});
  CActor& struck = foe(4, 3);
  use(striker, dremolaskill::kPartnerStrike, &struck);
  EXPECT_TRUE(hurt(struck));
  // Unlike the throw, which goes on with a plain doll, the follow-up strike cannot be used once
  // the sprites are gone.
  CActor& none = partner(5, 5);
  EXPECT_FALSE(methodAt<DollStrike>(none, dremolaskill::kPartnerStrike)->CanUse(&none)) << "no sprite";
}

// --- The area skills ---

TEST_F(DremolaSkillsTest, TheDollsWarSpendsEverySpriteForPowerNeverMissesAndIsRefusedWhenMute) {
  // Three sprites add 2.25 to the base of 1.25, which fits 0.75 for each sprite. These are the two
  // powers expected of the two uses below.
  EXPECT_FLOAT_EQ(DollsWar::PowerFor(0), 1.25f);
  EXPECT_FLOAT_EQ(DollsWar::PowerFor(3), 3.5f);
  CActor& dremola = partner(3, 3, {Dremola::Doll0, Dremola::Doll1, Dremola::Doll2});
  std::vector<CActor*> foes = {&foe(5, 3), &foe(6, 4), &foe(2, 5)};
  DollsWar& war = *methodAt<DollsWar>(dremola, dremolaskill::kPartnerWar);
  use(dremola, dremolaskill::kPartnerWar, foes[0]);
  EXPECT_FLOAT_EQ(war.power_, 3.5f);
  EXPECT_TRUE(behaviourOf<Dremola>(dremola).GetDollSprites().empty());
  for (CActor* f : foes) {
    EXPECT_TRUE(hurt(*f)) << "never misses";
    EXPECT_TRUE(f->HasCondition(eConditionType::Weaken));
    EXPECT_TRUE(f->HasCondition(eConditionType::Soften));
  }
  EXPECT_FALSE(hurt(*player_)) << "foes only";
  // The second use finds no sprites left, and the power has to fall back from 3.5 to 1.25. It is
  // worked out anew at each use and does not linger in the method.
  use(dremola, dremolaskill::kPartnerWar, foes[0]);
  EXPECT_FLOAT_EQ(war.power_, 1.25f);
  dremola.conditions_.Add(static_cast<int>(eConditionType::Mute), 10, false);
  EXPECT_FALSE(war.CanUse(&dremola));
}

TEST_F(DremolaSkillsTest, TheGiantDollReachesThreeStepsThroughWallsAndWaitsTwentyTurns) {
  CActor& dremola = partner(2, 4);
  Dremola& self = behaviourOf<Dremola>(dremola);
  GoliathDoll& giant = *methodAt<GoliathDoll>(dremola, dremolaskill::kPartnerGoliath);
  CActor& target = foe(6, 3);
  // A corridor: walls around the target; the diamond counts cells, not paths.
  for (int col = 5; col <= 7; ++col) {
    wall(col, 2);
    wall(col, 4);
  }
  // Steps are counted from the target at (6, 3), not from Dremola at (2, 4): (9, 3) is three
  // columns away, (6, 5) two rows, and (10, 3) four columns and so outside.
  CActor& three = foe(9, 3);     // three steps east, behind open ground
  CActor& throughWall = foe(6, 5);  // two steps south, past a wall
  CActor& four = foe(10, 3);     // four steps: out of reach
  EXPECT_TRUE(giant.CanUse(&dremola));
  use(dremola, dremolaskill::kPartnerGoliath, &target);
  EXPECT_TRUE(hurt(target));
  EXPECT_TRUE(hurt(three));
  EXPECT_TRUE(hurt(throughWall));
  EXPECT_FALSE(hurt(four));
  EXPECT_TRUE(target.HasCondition(eConditionType::Slow));
  EXPECT_EQ(self.goliathCooldown_, Dremola::kGoliathCooldownTurns);
  EXPECT_FALSE(giant.CanUse(&dremola));
  // Each OnTurnAI takes one turn off the wait. After 19 calls the skill is still refused and the
  // twentieth frees it, so the wait has to be exactly twenty.
  for (int i = 0; i < 19; ++i) self.OnTurnAI();
  EXPECT_FALSE(giant.CanUse(&dremola));
  self.OnTurnAI();
  EXPECT_TRUE(giant.CanUse(&dremola));

  // Alone, the target still sets the cooldown.
  freshFloor();
  CActor& alone = partner(2, 4);
  CActor& only = foe(4, 4);
  use(alone, dremolaskill::kPartnerGoliath, &only);
  EXPECT_EQ(behaviourOf<Dremola>(alone).goliathCooldown_, Dremola::kGoliathCooldownTurns);
  EXPECT_EQ(count("on average"), 0);
}

TEST_F(DremolaSkillsTest, TheVolleyHitsEveryoneOnHerLineToTheEdgeThroughWalls) {
  struct Set {
    int facing, set;
  };
  // The sets run upward from 355 at facing 2 and wrap after 7: facing 4 gives 357, 7 gives 360,
  // then 0 gives 361 and 1 gives 362.
  for (const Set& s : {Set{0, 361}, Set{1, 362}, Set{2, 355}, Set{4, 357}, Set{7, 360}}) {
    EXPECT_EQ(ShanghaiDoll::ScreenSet(s.facing), s.set) << s.facing;
  }
  player_->SetActorType(kPuppeteerActor, true);
  player_->facing_ = 2;
  // The ally is the first on the line. The volley hits her and flies on to the foes behind, where
  // the player's throw would have stopped.
  CActor& ally = cast(kPlainFoe, eActorCategory::Friend, 0, 4, 2, 500);
  CActor& near = foe(6, 2);
  wall(8, 2);
  CActor& beyond = foe(13, 2);  // at the floor's edge, past a wall
  CActor& aside = foe(6, 3);
  use(*player_, dremolaskill::kPlayerVolley);
  EXPECT_TRUE(hurt(ally)) << "friends as well";
  EXPECT_TRUE(hurt(near));
  EXPECT_TRUE(hurt(beyond));
  EXPECT_FALSE(hurt(aside));
  EXPECT_EQ(count("on average"), 1);

  freshFloor();
  player_->SetActorType(kPuppeteerActor, true);
  player_->facing_ = 2;
  CActor& lone = foe(6, 2);
  use(*player_, dremolaskill::kPlayerVolley);
  EXPECT_TRUE(hurt(lone));
  EXPECT_EQ(count("on average"), 0) << "one target gives no average";
}

// --- Seen and unseen ---

TEST_F(DremolaSkillsTest, EachSkillEndsAlikeSeenAndUnseen) {
  // The play function builds a scene, uses the skill and returns the actors whose end states are
  // compared. The player is in the list when she is the one using the skill.
  struct Scene {
    const char* what;
    std::function<std::vector<CActor*>()> play;
  };
  const std::vector<Scene> scenes = {
      {"partner throw",
       [this] {
         CActor& d = partner(3, 3, {Dremola::Doll1});
         // Braced lists are evaluated left to right, so the foes are cast in written order and
         // w[1] is the foe aimed at. The second foe stands next to it, within the splash.
         std::vector<CActor*> w = {&d, &foe(5, 3), &foe(5, 4)};
         use(d, dremolaskill::kPartnerThrow, w[1]);
         return w;
       }},
      {"player throw",
       [this] {
         player_->SetActorType(kPuppeteerActor, true);
         player_->facing_ = 2;
         std::vector<CActor*> w = {player_, &foe(5, 2), &foe(6, 3)};
         use(*player_, dremolaskill::kPlayerThrow);
         return w;
       }},
      {"follow-up",
       [this] {
         CActor& d = partner(3, 3, {Dremola::Doll2});
         std::vector<CActor*> w = {&d, &foe(4, 3)};
         use(d, dremolaskill::kPartnerStrike, w[1]);
         return w;
       }},
      {"war",
       [this] {
         CActor& d = partner(3, 3, {Dremola::Doll0, Dremola::Doll1});
         std::vector<CActor*> w = {&d, &foe(5, 3), &foe(6, 5)};
         use(d, dremolaskill::kPartnerWar, w[1]);
         return w;
       }},
      {"giant",
       [this] {
         CActor& d = partner(3, 3);
         // The second foe is two steps from the target, inside the giant doll's three, so the
         // comparison covers a foe other than the one aimed at.
         std::vector<CActor*> w = {&d, &foe(5, 3), &foe(6, 4)};
         use(d, dremolaskill::kPartnerGoliath, w[1]);
         return w;
       }},
      {"legion",
       [this] {
         player_->SetActorType(kPuppeteerActor, true);
         player_->facing_ = 2;
         // Packed so that one line's splash reaches another line's target.
         std::vector<CActor*> w = {player_, &foe(3, 2), &foe(3, 3), &foe(4, 3), &foe(2, 3), &foe(4, 2)};
         use(*player_, dremolaskill::kPlayerLegion);
         return w;
       }},
      {"volley",
       [this] {
         player_->SetActorType(kPuppeteerActor, true);
         player_->facing_ = 2;
         std::vector<CActor*> w = {player_, &foe(4, 2), &foe(9, 2)};
         use(*player_, dremolaskill::kPlayerVolley);
         return w;
       }},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.what);
    const auto both = SkillRun(23, scene.play);
    ExpectSeenAndUnseenAlike(both);
  }
}

}  // namespace
}  // namespace orrin::test
