// The star ritual, on the death tests' floor (the player at (1, 1) sees the
// room (0,0)-(5,5); columns from 7 on are out of sight). The ritual's area is
// the 9 x 7 cells around it; a camera on it shows the strike, none hides it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformritual.h"
#include "game/dungeon/messagelog.h"
#include "support/const_texts.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// The 9 x 7 area around (4, 3) covers columns 0 to 8 and rows 0 to 6, so its last row lies below
// the six-row floor. The tests place actors by offset from this cell: up to 4 columns or 3 rows
// away is inside.
constexpr LandformCell kRitualCell{4, 3};

// A blessing is expected to give one of these. Which one is left open, so the tests look for any
// member of the list through HasAny.
constexpr eConditionType kBlessings[] = {eConditionType::Strong, eConditionType::Quick, eConditionType::Regenerate,
                                         eConditionType::Strengthening, eConditionType::Hardening};
constexpr eConditionType kCurses[] = {eConditionType::Weaken, eConditionType::Soften, eConditionType::Poisoning,
                                      eConditionType::Flaccid, eConditionType::Blind,  eConditionType::Bind,
                                      eConditionType::Freeze};

class RitualTest : public LandformFloorTest {
 protected:
  // The floor is built after the life-action set-up. The texts replace the messages with short
  // patterns, so that a test can find a line by a fixed part such as "count " or " struck ".
  void SetUp() override {
    LifeActionTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(EmptyItemDescChunks(), 17));
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszStarRitual_1", "{0} calls the stars"},
        {"const_g_pszStarRitual_2", "count {0}"},
        {"const_g_pszAttackActionMessage_1", "{0} struck {1} for {2}"},
        {"const_g_pszAttackActionMessage_2", "average {0}"},
        {"const_g_pszDamageMessage_4", "{0} lost {1} power"},
        {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"},
    }));
    // The floor has six rows: the player stands on it, east of the area.
    map.SetGameObjCell(kRitualCell.x + 6, kRitualCell.y + 2, player);
  }
  // The map is given the address of camera_, a member of this fixture, so it is taken back before
  // the floor is torn down and the camera destroyed.
  void TearDown() override {
    map.SetCamera(nullptr);
    LandformFloorTest::TearDown();
  }

  // Makes the landform, keeps it in ritual_ for the turn ends and clean-up, and arms the kind
  // behind it. A null caster is allowed. The checks are EXPECT with an early return, because
  // ASSERT cannot be used in a function that returns a value.
  CStarRitualImpl* Lay(CActor* caster, int32_t countdown = CStarRitualImpl::kStartCountdown,
                       LandformCell at = kRitualCell) {
    CLandform* landform = Make(eLandformType::StarRitual, at);
    ritual_ = landform;
    auto* ritual = KindOf<CStarRitualImpl>(landform);
    EXPECT_NE(ritual, nullptr);
    if (ritual == nullptr) return nullptr;
    ritual->SetCaster(caster);
    ritual->SetCountdown(countdown);
    return ritual;
  }
  // Must follow Lay, because the camera is centred on the pixel position of the ritual it stored.
  void ShowRitual() {
    camera_.centre_ = ritual_->pixelPos_;
    map.SetCamera(&camera_);
  }
  // The remaining turns must match exactly: a condition that is active with another duration does
  // not count, which keeps one that the ritual did not give from passing for its own.
  static bool HasAny(const CActor& actor, const auto& conditions, int16_t turns) {
    for (const eConditionType c : conditions) {
      const ConditionSlot* slot = actor.conditions_.GetSlot(static_cast<int>(c));
      if (slot != nullptr && slot->IsActive() && slot->duration == turns) return true;
    }
    return false;
  }
  static std::vector<std::string> LinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : LogLines()) {
      if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
  }

  CLandform* ritual_ = nullptr;
  CDungeonCamera camera_;
  ScopedConstTexts texts_;
};

TEST_F(RitualTest, TheCountRunsDownToTheStrike) {
  struct Case {
    int32_t countdown;
    int strikeAt;  // the turn end that strikes
  };
  // A countdown of 11 gives ten counted turn ends, 10 down to 1, and strikes at the eleventh.
  // Countdowns of 1 and 0 both strike at the first turn end, with no count logged.
  for (const Case c : {Case{11, 11}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.countdown);
    MessageLog::getInstance().Clear();
    CActor& enemy = Place(eActorCategory::Enemy, kRitualCell.x + 1, kRitualCell.y);
    Lay(player, c.countdown);
    for (int turn = 1; turn < c.strikeAt; ++turn) {
      TurnEnd(ritual_);
      ASSERT_TRUE(Standing(ritual_)) << turn;
    }
    // Taken just before the last turn end, since the curses of the earlier ones may already have
    // hurt the enemy.
    const int before = enemy.hp_;
    TurnEnd(ritual_);
    EXPECT_FALSE(Standing(ritual_));
    EXPECT_LT(enemy.hp_, before) << "struck";
    std::vector<std::string> counts = LinesWith("count ");
    ASSERT_EQ(counts.size(), static_cast<size_t>(c.strikeAt - 1));
    // The first line says 10, whatever the case: the cases starting at 1 and 0 log no count, so
    // this loop has work only for the countdown of 11.
    for (size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(counts[i], "count " + std::to_string(10 - i));
    Leave(enemy);
  }
}

TEST_F(RitualTest, AlliesAreBlessedAndHealedOthersCursedAndHurt) {
  // The partner at (0, 0) and the enemy at (8, 0) stand on the area's two upper corners, while the
  // outsider at (9, 3) is one column past its edge. Together they pin the width down.
  CActor& partner = Place(eActorCategory::Friend, kRitualCell.x - 4, kRitualCell.y - 3);
  // Below the maximum, so that healing has room to show: 50 plus 3 % of 100 makes 53.
  partner.hp_ = 50;
  CActor& enemy = Place(eActorCategory::Enemy, kRitualCell.x + 4, kRitualCell.y - 3);
  CActor& outside = Place(eActorCategory::Enemy, kRitualCell.x + 5, kRitualCell.y);
  CActor& bystander = Place(eActorCategory::NonPlayer, kRitualCell.x, kRitualCell.y - 1);
  Lay(player);
  TurnEnd(ritual_);
  EXPECT_EQ(partner.hp_, 53) << "3 % of the maximum back";
  EXPECT_TRUE(HasAny(partner, kBlessings, 2));
  EXPECT_FALSE(HasAny(partner, kCurses, 2));
  EXPECT_LT(enemy.hp_, 100);
  EXPECT_TRUE(HasAny(enemy, kCurses, 2));
  EXPECT_EQ(outside.hp_, 100) << "outside the area";
  EXPECT_EQ(bystander.hp_, 100) << "kind 2 is left out";
  EXPECT_EQ(bystander.conditions_.GetLiveCount(), 0u);
}

TEST_F(RitualTest, TheCursedLoseAGoodConditionAndSometimesPowerButNeverTheLastBossesNeither) {
  // A condition and a point of power are lost separately. Power 1 is the lowest an enemy may be
  // cursed to, and a boss keeps both.
  struct Case {
    eActorCategory category;
    uint8_t power;
    bool losesCondition;
    bool mayLosePower;
  };
  const Case cases[] = {
      {eActorCategory::Enemy, 8, true, true},
      {eActorCategory::Enemy, 1, true, false},
      {eActorCategory::Boss, 8, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    SCOPED_TRACE(static_cast<int>(c.power));
    CActor& enemy = Place(c.category, kRitualCell.x + 1, kRitualCell.y);
    // A countdown of 100 outlasts the 40 turns, so no strike mixes with the curses.
    Lay(player, 100);
    int kept = 0;
    int powerLost = 0;
    constexpr int kTurns = 40;
    for (int turn = 0; turn < kTurns; ++turn) {
      // Whole again each turn, so that forty curses do not end it.
      enemy.hp_ = enemy.maxHp_ = 100000;
      enemy.power_ = enemy.maxPower_ = c.power;
      // Given afresh with ten turns before each turn end, so it cannot run out by itself: if it is
      // gone afterwards, the curse took it.
      enemy.conditions_.Add(static_cast<int>(eConditionType::Quick), 10, true);
      ASSERT_TRUE(enemy.HasCondition(eConditionType::Quick));
      TurnEnd(ritual_);
      kept += enemy.HasCondition(eConditionType::Quick) ? 1 : 0;
      // Power is restored each turn, so this counts the turns with a loss and not the points lost.
      powerLost += enemy.power_ < c.power ? 1 : 0;
    }
    EXPECT_EQ(kept, c.losesCondition ? 0 : kTurns);
    if (c.mayLosePower) {
      // The loss is a matter of chance, so the bounds are wide: 5 to 19 of the 40 turns pass.
      EXPECT_GT(powerLost, kTurns / 10);
      EXPECT_LT(powerLost, kTurns / 2);
    } else {
      EXPECT_EQ(powerLost, 0);
    }
    // The ritual still has 60 turns to count, so it has to be cleared from the cell before the
    // next case lays its own.
    DestroyLandform(ritual_);
    Leave(enemy);
  }
}

TEST_F(RitualTest, TheStrikeHitsTheCastersEnemies) {
  struct Case {
    const char* name;
    eActorCategory caster;
    eActorCategory target;
    bool scapegoat;
    bool struck;
  };
  // Friends strike enemies and bosses. Enemies strike the party's side and, among their own, a
  // scapegoat. A bystander's ritual strikes both sides, yet bystanders are spared by either.
  const Case cases[] = {
      {"player side on an enemy", eActorCategory::Friend, eActorCategory::Enemy, false, true},
      {"player side on a boss", eActorCategory::Friend, eActorCategory::Boss, false, true},
      {"player side on a partner", eActorCategory::Friend, eActorCategory::Friend, false, false},
      {"player side on a bystander", eActorCategory::Friend, eActorCategory::NonPlayer, false, false},
      {"enemy on a scapegoat enemy", eActorCategory::Enemy, eActorCategory::Enemy, true, true},
      {"enemy on a partner", eActorCategory::Enemy, eActorCategory::Friend, false, true},
      {"enemy on an enemy", eActorCategory::Enemy, eActorCategory::Enemy, false, false},
      {"enemy on a bystander", eActorCategory::Enemy, eActorCategory::NonPlayer, false, false},
      {"bystander on an enemy", eActorCategory::NonPlayer, eActorCategory::Enemy, false, true},
      {"bystander on a partner", eActorCategory::NonPlayer, eActorCategory::Friend, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& caster = Place(c.caster, kRitualCell.x + 6, kRitualCell.y);
    CActor& target = Place(c.target, kRitualCell.x - 1, kRitualCell.y + 1);
    // Enough HP to live through the whole strike, so the full damage can be read from the
    // difference.
    target.hp_ = target.maxHp_ = 100000;
    if (c.scapegoat) target.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), -1, true);
    ASSERT_EQ(target.HasCondition(eConditionType::Scapegoat), c.scapegoat);
    CStarRitualImpl* ritual = Lay(&caster, 1);
    ASSERT_NE(ritual, nullptr);
    CCommandController commands;
    // The commands are not started here, so the damage checked below has to be applied by Activate
    // itself.
    ASSERT_TRUE(ritual->Activate(commands));
    EXPECT_EQ(target.hp_ < target.maxHp_, c.struck) << target.hp_;
    if (c.struck) {
      EXPECT_GE(target.maxHp_ - target.hp_, CStarRitualImpl::kStrikeHits) << "at least 1 a hit";
    }
    DestroyLandform(ritual_);
    Leave(caster);
    Leave(target);
  }
}

TEST_F(RitualTest, TheAverageOfSeveralStruckComesLast) {
  // The log has to come out the same whether or not the strike is shown.
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    MessageLog::getInstance().Clear();
    CActor& first = Place(eActorCategory::Enemy, kRitualCell.x - 2, kRitualCell.y);
    CActor& second = Place(eActorCategory::Enemy, kRitualCell.x + 2, kRitualCell.y);
    Lay(player, 1);
    if (seen) ShowRitual();
    TurnEnd(ritual_);
    EXPECT_FALSE(Standing(ritual_)) << "vanished after the strike";
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 matches at the start of the line or not at all, so this tests that the
    // last line begins with "average ".
    EXPECT_EQ(lines.back().rfind("average ", 0), 0u) << lines.back();
    EXPECT_EQ(LinesWith(" struck ").size(), 2u);
    // The caster's call is logged once for the strike, however many are hit.
    EXPECT_EQ(LinesWith(" calls the stars").size(), 1u);
    EXPECT_LT(first.hp_, 100);
    EXPECT_LT(second.hp_, 100);
    map.SetCamera(nullptr);
    Leave(first);
    Leave(second);
  }
}

TEST_F(RitualTest, ACasterGoneOrNeverSetCursesAndStrikesEveryoneWithoutItsLines) {
  for (const bool laidByScript : {true, false}) {
    SCOPED_TRACE(laidByScript ? "no caster" : "the caster left the floor");
    MessageLog::getInstance().Clear();
    CActor& caster = Place(eActorCategory::Friend, kRitualCell.x + 6, kRitualCell.y);
    CActor& partner = Place(eActorCategory::Friend, kRitualCell.x - 1, kRitualCell.y);
    Lay(laidByScript ? nullptr : &caster, 2);
    // The caster leaves after the ritual is laid, so the ritual must cope with a caster that has
    // gone since. In the other case it never had one.
    Leave(caster);
    TurnEnd(ritual_);
    EXPECT_TRUE(HasAny(partner, kCurses, 2)) << "no ally without a caster";
    // With a countdown of 2 the first turn end curses and the second strikes. HP is noted in
    // between so that the curse's damage is not taken for the strike's.
    const int afterCurse = partner.hp_;
    TurnEnd(ritual_);
    EXPECT_FALSE(Standing(ritual_));
    EXPECT_LT(partner.hp_, afterCurse) << "struck";
    EXPECT_TRUE(LinesWith(" calls the stars").empty());
    EXPECT_TRUE(LinesWith(" struck ").empty());
    Leave(partner);
  }
}

TEST_F(RitualTest, TheRitualStandsOnItsBoxAndDrawsNoSprite) {
  CStarRitualImpl* ritual = Lay(nullptr);
  ASSERT_NE(ritual, nullptr);
  BoundsRect box;
  // The box is not centred on the position: from (1000, 800) it reaches 500 left, 600 right, 375
  // up and 525 down.
  ASSERT_TRUE(ritual->GetCustomBounds(box, {1000.0f, 800.0f}));
  EXPECT_FLOAT_EQ(box.x0, 500.0f);
  EXPECT_FLOAT_EQ(box.x1, 1600.0f);
  EXPECT_FLOAT_EQ(box.y0, 425.0f);
  EXPECT_FLOAT_EQ(box.y1, 1325.0f);
  // True although there is nothing to draw with: the ritual answers for its own drawing, so no
  // sprite is drawn for it.
  EXPECT_TRUE(ritual->DrawCustom(nullptr, {}));
  const auto cells = ritual->AreaCells();
  EXPECT_EQ(cells.front().x, kRitualCell.x - 4);
  EXPECT_EQ(cells.front().y, kRitualCell.y - 3);
  EXPECT_EQ(cells[1].x, kRitualCell.x - 3) << "row by row";
  EXPECT_EQ(cells.back().x, kRitualCell.x + 4);
  // Row 6 is listed although the floor ends at row 5, so whoever walks these cells must expect
  // some off the floor.
  EXPECT_EQ(cells.back().y, kRitualCell.y + 3);
  map.RemoveLandform(ritual_);
  EXPECT_FALSE(Standing(ritual_));
}

}  // namespace
}  // namespace orrin::test
