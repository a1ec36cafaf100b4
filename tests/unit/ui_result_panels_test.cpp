// The result screen's run summary window and status panels: the play time
// laid out leftwards from the fixed seconds unit without leading zeros, the
// version word, the route name (empty, with one log line, for a route outside
// the table), the cause sentence wrapped in English and only shrunk
// otherwise; the face by HP, satiety for the player only, the equipment rows
// (icon by category, the level's colour at the maximum, empty slots), and
// the appear animations with their skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/art/characterportraits.h"
#include "game/art/menuframes.h"
#include "game/services/gamelanguage.h"
#include "game/state/rankingtable.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/numberlabel.h"
#include "game/ui/result/resultactorstatus.h"
#include "game/ui/result/resultart.h"
#include "game/ui/result/resultwindow.h"
#include "game/ui/textlabel.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/log_capture.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using orrin::test::LogCapture;
using orrin::test::ServicesRecord;
using orrin::test::UITestFont;

// Twelve ten-letter words: 1,310 px in the test font.
constexpr const char* kLongClear =
    "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ "
    "ABCDEFGHIJ ABCDEFGHIJ";
// Routes are numbered from 0 in the tests although Lua lists start at 1: dungeon 1 is "Caves", the
// second entry. The first piece is made a std::string so that + can join the literals.
const std::string kRoutes = std::string(R"(
RouteDescTable = {
  { name = "Camp", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "Caves", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },
}
RouteClearResultMessage = { ")") + kLongClear + R"(" }
)";
constexpr int16_t kPlayerType = kVariantCharacter;
constexpr float kPanelStep = 1.0f / 60.0f;
constexpr float kPlayerPanelX = 31.0f, kPanelY = 411.0f, kPartnerPanelX = 631.0f;

// The three node pointers are null until build() runs and dangle once the tree is destroyed, so a
// test calls build() first and again after each Destroy().
class ResultPanelsTest : public orrin::test::EquipTest {
 protected:
  // A fatal failure inside a helper only returns from that helper. The ASSERT_NO_FATAL_FAILURE
  // wrappers carry it up, so that set-up stops there too.
  void SetUp() override {
    EquipTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_NO_FATAL_FAILURE(font_.load());
    ASSERT_TRUE(routes_.LoadChunk(&scripts_, kRoutes.data(), kRoutes.size(), "routes"));
    // The services hold plain pointers to members of this fixture, which is why TearDown clears
    // them before the fixture goes.
    UIServices& ui = UIServices::getInstance();
    ui.renderer = &renderer_;
    ui.textures = &store_;
    for (auto& font : ui.fonts) font = &font_.font;
    // Each sheet gets its own entry, so a test can tell by address which one a sprite holds. Entry
    // 4 is the face sheet whose references are counted later.
    store_.addresses[{kMenuTextureGroup, ResultArt::kResultTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, HudArt::kUntrimTexture}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(3);
    store_.addresses[{kMenuTextureGroup, GetCharacterFaceSheet(kPlayerType, 0, 0)}] = store_.entry(4);
  }
  void TearDown() override {
    // The tree goes first, while the renderer, textures and fonts its nodes may use are still
    // registered.
    tree_.Destroy();
    UIServices::getInstance() = {};
    // The items go before the item data they were made from.
    member_.Reset();
    EquipTest::TearDown();
  }
  // The window at the canvas origin and the two panels at their places.
  void build() {
    // The order of the AddChild calls is partner, player, window. The closing update has a length
    // of zero, so the tree gets its first pass without any animation time going by.
    auto* top = new UIObject(0, true);
    window_ = new ResultWindow();
    player_ = new ActorStatus();
    player_->SetPosition(kPlayerPanelX, kPanelY);
    partner_ = new ActorStatus();
    partner_->SetPosition(kPartnerPanelX, kPanelY);
    top->AddChild(partner_);
    top->AddChild(player_);
    top->AddChild(window_);
    tree_.SetRoot(top);
    tree_.Update(0.0f);
  }
  static UIRect bounds(UIObject* node) { return node->GetWorldBounds(); }
  static float x(UIObject* node) { return node->GetWorldPosition().first; }
  static float y(UIObject* node) { return node->GetWorldPosition().second; }
  // Steps until the summed time reaches the limit, so a run can overshoot by about one step of
  // 1/60 s. Tests therefore stop well clear of the moment a tween starts or ends.
  void run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kPanelStep) tree_.Update(kPanelStep);
  }

  ServicesRecord services_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  UITestFont font_;
  RouteDescSet routes_;
  // Members are destroyed in reverse order, so the tree goes before the routes, font, textures and
  // renderer declared above it.
  UITree tree_;
  ResultWindow* window_ = nullptr;
  ActorStatus* player_ = nullptr;
  ActorStatus* partner_ = nullptr;
  // Owns the equipped items through its slots. Tests refill a panel by changing this snapshot and
  // passing it to SetActor again.
  CharacterSnapshot member_;
};

TEST_F(ResultPanelsTest, ThePlayTimeDropsWholeDaysAndIsLaidOutLeftwardsFromTheSecondsUnit) {
  struct Case {
    int64_t playTime;
    uint64_t hours, minutes, seconds;
  };
  // Worked example: 100000 s less one day of 86400 leaves 13600, which is 3 h (10800), 46 min
  // (2760) and 40 s. A year is 365 whole days, so it drops out the same way. 86399 is the last
  // second before the hours return to 0, and a negative time shows as 0 throughout.
  const Case cases[] = {
      {3661, 1, 1, 1},
      {90061, 1, 1, 1},  // a day more
      {100000, 3, 46, 40},
      {31536000 + 3661, 1, 1, 1},  // a year more
      {86399, 23, 59, 59},
      {59, 0, 0, 59},
      {0, 0, 0, 0},
      {-3661, 0, 0, 0},  // a damaged record
  };
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playTime);
    RunResult record;
    record.dungeon = 1;
    record.playTime = c.playTime;
    // One window takes all the records in turn, so the layout must also close up again when a
    // two-digit number is followed by a one-digit one.
    window_->SetResult(record, &routes_);
    EXPECT_EQ(window_->GetHours()->GetValue(), c.hours);
    EXPECT_EQ(window_->GetMinutes()->GetValue(), c.minutes);
    EXPECT_EQ(window_->GetSeconds()->GetValue(), c.seconds);

    EXPECT_EQ(x(window_->GetSecondsUnit()), ResultWindow::kSecondsUnitX) << "the seconds unit never moves";
    EXPECT_EQ(y(window_->GetSecondsUnit()), 207.0f);
    // Right to left: each number ends 2 px before its unit, each unit 2 px
    // before the next number.
    UIObject* const order[] = {window_->GetHours(),   window_->GetHoursUnit(),   window_->GetMinutes(),
                               window_->GetMinutesUnit(), window_->GetSeconds(), window_->GetSecondsUnit()};
    // Six nodes have five gaps, hence the i + 1 in the bound.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
      EXPECT_EQ(bounds(order[i]).maxX + ResultWindow::kUnitGap, bounds(order[i + 1]).minX) << "gap " << i;
    }
    const float digit = kNumberDigitMetrics[NumberLabel::kDigitsMedium].advance;
    // Two digits are enough here because hours, minutes and seconds stay below 60. Zero still
    // takes one digit: 59 s is laid out as 0, 0 and 59.
    auto digits = [](uint64_t v) { return v >= 10 ? 2.0f : 1.0f; };
    EXPECT_EQ(bounds(window_->GetSeconds()).maxX - bounds(window_->GetSeconds()).minX, digits(c.seconds) * digit)
        << "no leading zero";
    EXPECT_EQ(bounds(window_->GetMinutes()).maxX - bounds(window_->GetMinutes()).minX, digits(c.minutes) * digit);
    EXPECT_EQ(y(window_->GetHours()), ResultWindow::kTimeNumberY);
    EXPECT_EQ(y(window_->GetMinutesUnit()), ResultWindow::kUnitY);
  }
}

TEST_F(ResultPanelsTest, TheWindowShowsTheRecordsFieldsAndTheVersionWithATwoDigitMinor) {
  build();
  RunResult record;
  record.dungeon = 1;
  record.outcome = static_cast<int16_t>(RunOutcome::GaveUp);
  record.floorReached = 2;
  record.loadCount = 3;
  record.barrageStock = 12;
  record.maxBarrage = 30;
  record.dwimbleCarried = 4567;
  record.score = 123456;
  record.turnsTaken = 789;
  record.moneyCarried = 1000000;
  // The major version sits in the upper 16 bits and the minor in the lower 16.
  record.gameVersion = (1u << 16) | 2u;
  window_->SetResult(record, &routes_);
  EXPECT_EQ(window_->GetRouteName()->GetLines(), std::vector<std::string>{"Caves"});
  // The sentence is put together from the outcome, the floor reached and the route's name, so it
  // depends on the route table as well as on the record.
  EXPECT_EQ(window_->GetCause()->GetLines(), std::vector<std::string>{"Gave up the journey on floor 2 of Caves."});
  EXPECT_EQ(window_->GetLoadCount()->GetValue(), 3u);
  EXPECT_EQ(window_->GetPower()->GetValue(), 12u);
  EXPECT_EQ(window_->GetMaxPower()->GetValue(), 30u);
  EXPECT_EQ(window_->GetFuel()->GetValue(), 4567u);
  EXPECT_EQ(window_->GetScore()->GetValue(), 123456u);
  EXPECT_EQ(window_->GetTurns()->GetValue(), 789u);
  EXPECT_EQ(window_->GetMoney()->GetValue(), 1000000u);
  EXPECT_EQ(window_->GetVersion()->GetLines(), std::vector<std::string>{"Ver1.02"});
  // Only the right edge is fixed: a longer version text has to grow to the left.
  EXPECT_EQ(bounds(window_->GetVersion()).maxX, 1166.0f) << "the version ends at its place";

  // The label's value is compared as unsigned. Converted without a clamp, -5 would turn into a
  // number close to the top of the type's range.
  record.score = -5;
  window_->SetResult(record, &routes_);
  EXPECT_EQ(window_->GetScore()->GetValue(), 0u) << "a negative score of a damaged record shows 0";

  // The minor is padded to two digits but never cut: 2 gives "02", 0 gives "00", and 100 keeps all
  // three digits.
  const std::pair<uint32_t, const char*> versions[] = {
      {(1u << 16) | 2u, "Ver1.02"},
      {(2u << 16), "Ver2.00"},
      {(1u << 16) | 12u, "Ver1.12"},
      {(3u << 16) | 100u, "Ver3.100"},
  };
  for (const auto& [word, text] : versions) EXPECT_EQ(FormatResultVersion(word), text);
}

TEST_F(ResultPanelsTest, ARouteOutsideTheTableShowsNoRouteNameWithOneLogLine) {
  build();
  RunResult record;
  record.outcome = static_cast<int16_t>(RunOutcome::ReturnedHome);
  record.dungeon = 1;
  window_->SetResult(record, &routes_);
  // A name has to be there first, otherwise the empty lines below would not prove that the old one
  // was cleared.
  ASSERT_EQ(window_->GetRouteName()->GetLines().size(), 1u);
  {
    // Each block has a capture of its own, so the second count does not include the first block's
    // line.
    LogCapture log;
    record.dungeon = 7;
    window_->SetResult(record, &routes_);
    EXPECT_TRUE(window_->GetRouteName()->GetLines().empty()) << "the last record's name is gone";
    EXPECT_TRUE(window_->GetCause()->GetLines().empty());
    EXPECT_EQ(log.count("ResultWindow: route 7 "), 1);
    // Together with the count above, this means the one line is the one naming the route. The
    // missing cause sentence must not add a second.
    EXPECT_EQ(log.count("ResultWindow"), 1);
  }
  {
    LogCapture log;
    record.dungeon = 1;
    // Route 1 is in the table, so here only the null route set can be the reason for the empty
    // name.
    window_->SetResult(record, nullptr);
    EXPECT_TRUE(window_->GetRouteName()->GetLines().empty()) << "no dungeon running: no table";
    EXPECT_EQ(log.count("ResultWindow: route 1 "), 1);
  }
}

TEST_F(ResultPanelsTest, EnglishCausesWrapInTheBoxOtherLanguagesOnlyShrinkIntoIt) {
  struct Case {
    int32_t language;
    size_t lines;
  };
  // The 131 characters take 1,310 px, so 10 px each. Five words with their spaces make 540 px and
  // a sixth would make 650, past the 600 px box. English thus breaks into 5 + 5 + 2 words, three
  // lines. The other languages keep one line and scale it by about 600 / 1310 = 0.46.
  const Case cases[] = {{GameLanguage::English, 3}, {GameLanguage::Japanese, 1}, {GameLanguage::SimplifiedChinese, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    GameServices::getInstance().language = c.language;
    // The window is built anew for each language, after the language has been set. In the first
    // round there is no tree yet to destroy.
    tree_.Destroy();
    build();
    RunResult record;
    record.dungeon = 1;
    record.outcome = static_cast<int16_t>(RunOutcome::Cleared);
    record.outcomeValue = 0;
    window_->SetResult(record, &routes_);
    TextLabel* cause = window_->GetCause();
    EXPECT_EQ(cause->GetLines().size(), c.lines);
    // LocalRect is the fixed box and keeps its size in each language. GetTextRect is the extent of
    // the text itself, which must stay inside it.
    EXPECT_EQ(cause->LocalRect().maxX, 600.0f);
    EXPECT_EQ(cause->LocalRect().maxY, 88.0f);
    const float width = cause->GetTextRect().maxX;
    EXPECT_LE(width, 600.0f);
    EXPECT_LE(cause->GetTextRect().maxY, 88.0f);
    if (c.language == GameLanguage::English) {
      EXPECT_EQ(cause->GetTextScale(), 1.0f) << "three lines fit the box unshrunk";
    } else {
      EXPECT_LT(cause->GetTextScale(), 0.5f) << "one line of 1,310 px shrunk to 600";
    }
  }
}

TEST_F(ResultPanelsTest, TheWindowSlidesDownAndFadesInAfterItsDelayAndASkipEndsIt) {
  build();
  window_->PlayAppear(1.0f);
  EXPECT_EQ(window_->GetAlpha(), 0.0f) << "invisible during the delay";
  EXPECT_EQ(window_->GetCause()->GetEffectiveAlpha(), 0.0f) << "with its children";
  // Ends at about 0.9 s of the 1 s delay, with room for the extra step run() may take.
  run(0.9f);
  EXPECT_EQ(window_->GetAlpha(), 0.0f);
  EXPECT_EQ(y(window_), 0.0f) << "nothing moves during the delay";
  // Now about 1.2 s in, so 0.2 s into the movement: alpha and height must both lie strictly
  // between their start and end values.
  run(0.3f);
  EXPECT_GT(window_->GetAlpha(), 0.0f);
  EXPECT_LT(window_->GetAlpha(), 1.0f);
  EXPECT_LT(y(window_), 0.0f) << "coming down from above";
  EXPECT_GT(y(window_), -ResultWindow::kAppearRise);

  window_->FinishAppear();
  EXPECT_EQ(y(window_), 0.0f);
  EXPECT_EQ(x(window_), 0.0f);
  EXPECT_EQ(window_->GetAlpha(), 1.0f);
  EXPECT_FALSE(window_->PositionTween().playing);
  EXPECT_FALSE(window_->AlphaTween().playing);

  // 0.25 is a value no finished animation leaves behind, so it shows whether a second skip writes
  // to the node again.
  window_->SetAlpha(0.25f);
  window_->FinishAppear();
  EXPECT_EQ(window_->GetAlpha(), 0.25f) << "a finished tween is left alone";
  window_->SetAlpha(1.0f);

  window_->PlayAppear(0.0f);
  run(1.1f);
  EXPECT_EQ(y(window_), 0.0f) << "in place after a second";
  EXPECT_EQ(window_->GetAlpha(), 1.0f);
}

TEST_F(ResultPanelsTest, TheFaceIsTheGreyLowHealthPictureUnderTheOverlayOnlyAtZeroHp) {
  build();
  struct Case {
    int32_t hp;
    int32_t picture;
    bool overlay;
    float shade;
  };
  // Zero and non-zero HP alternate, so each look has to be undone by the next fill and not just
  // set once. 1 HP of 250 still counts as alive: the switch is at exactly zero, not at a low share
  // of the maximum.
  const Case cases[] = {{0, kResultFaceDefeated, true, 96.0f / 255.0f},
                        {1, kResultFaceAlive, false, 1.0f},
                        {0, kResultFaceDefeated, true, 96.0f / 255.0f},
                        {250, kResultFaceAlive, false, 1.0f}};
  member_.actorType = kPlayerType;
  member_.maxHp = 250;
  // -1 means not sampled yet. The baseline is taken after the first SetActor, when the face
  // already holds its sheet, so the check at the end covers the three refills only.
  int references = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    member_.hp = c.hp;
    player_->SetActor(member_, true);
    if (references < 0) references = store_.references[store_.entry(4)];
    UISprite* face = player_->GetFace();
    const UvRect expected = GetCharacterFaceFrame(kPlayerType, c.picture, 0);
    // Fatal, because the next lines read frame 0.
    ASSERT_EQ(face->frames_.size(), 1u);
    EXPECT_EQ(face->frames_[0].left, expected.left);
    EXPECT_EQ(face->frames_[0].top, expected.top);
    EXPECT_EQ(face->frames_[0].x, 0.0f);
    EXPECT_EQ(face->GetHeldTexture(), store_.entry(4)) << "the character's face sheet";
    EXPECT_EQ(face->GetColorR(), c.shade);
    EXPECT_EQ(face->GetColorB(), c.shade);
    EXPECT_EQ(player_->GetPortraitOverlay()->IsActive(), c.overlay);
    EXPECT_EQ(player_->GetHp()->GetValue(), static_cast<uint64_t>(c.hp));
  }
  EXPECT_EQ(store_.references[store_.entry(4)], references) << "refilling the face takes no further references";
}

TEST_F(ResultPanelsTest, OnlyThePlayersPanelShowsSatiety) {
  build();
  member_.actorType = kPlayerType;
  member_.level = 12;
  member_.hp = 30;
  member_.maxHp = 48;
  member_.power = 3;
  member_.maxPower = 5;
  member_.satiety = 80;
  member_.maxSatiety = 100;
  player_->SetActor(member_, true);
  // Both panels get the same snapshot, so the differences below can only come from the second
  // argument.
  partner_->SetActor(member_, false);
  for (ActorStatus* panel : {player_, partner_}) {
    EXPECT_EQ(panel->GetLevel()->GetValue(), 12u);
    EXPECT_EQ(panel->GetHp()->GetValue(), 30u);
    EXPECT_EQ(panel->GetMaxHp()->GetValue(), 48u);
    EXPECT_EQ(panel->GetPower()->GetValue(), 3u);
    EXPECT_EQ(panel->GetMaxPower()->GetValue(), 5u);
  }
  auto satietyNodes = [](ActorStatus* panel) {
    return std::vector<UIObject*>{panel->GetSatiety(), panel->GetMaxSatiety(), panel->GetSatietyCaption()};
  };
  for (UIObject* node : satietyNodes(player_)) {
    EXPECT_TRUE(node->IsVisible());
  }
  EXPECT_EQ(player_->GetSatiety()->GetValue(), 80u);
  EXPECT_EQ(player_->GetMaxSatiety()->GetValue(), 100u);
  // Being visible and being active are separate states here. The satiety nodes give up only the
  // first, unlike the nodes of an empty equipment slot, which are made inactive.
  for (UIObject* node : satietyNodes(partner_)) {
    EXPECT_FALSE(node->IsVisible());
    EXPECT_TRUE(node->IsActive()) << "invisible, not hidden";
  }
  tree_.Draw();
  // The flag alone would not prove that nothing is painted, so the caption is also looked for in
  // the list of drawn nodes.
  for (UIObject* drawn : tree_.GetDrawList()) EXPECT_NE(drawn, partner_->GetSatietyCaption());

  // The same panel turned player again shows it.
  partner_->SetActor(member_, true);
  EXPECT_TRUE(partner_->GetSatietyCaption()->IsVisible());
}

TEST_F(ResultPanelsTest, EquipmentRowsShowIconLevelAndNameAndAnEmptySlotKeepsItsBackground) {
  build();
  std::unique_ptr<CEquipImpl> staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  std::unique_ptr<CEquipImpl> cord = amulet(typeOf(eItemCategory::Amulet, "CalmingTalisman"));
  // Name and maximum are read now because staff is null once it has been moved into the snapshot.
  const std::string staffName = staff->GetName();
  const uint32_t maxLevel = staff->GetMaxLevel();
  // With a maximum of 1 the staff and the cord would show the same level, and mixed-up rows would
  // go unnoticed.
  ASSERT_GT(maxLevel, 1u);
  staff->level_ = static_cast<int32_t>(maxLevel);
  cord->level_ = 1;
  member_.actorType = kPlayerType;
  member_.hp = 1;
  member_.items[0] = std::move(staff);
  member_.items[2] = std::move(cord);
  // Slots 0 and 2 are filled and slot 1 is left null, so the empty row lies between two full ones
  // and a shift by one would show.
  player_->SetActor(member_, true);

  EquipStatus* row0 = player_->GetRow(0);
  EXPECT_TRUE(row0->GetIcon()->IsActive());
  EXPECT_EQ(row0->GetIcon()->frames_[0].left, ResultEquipIcon(static_cast<int32_t>(eItemCategory::Weapon))->rect->left);
  EXPECT_EQ(row0->GetLevel()->GetValue(), maxLevel);
  EXPECT_EQ(row0->GetName()->GetLines(), std::vector<std::string>{staffName});
  EquipStatus* row2 = player_->GetRow(2);
  EXPECT_EQ(row2->GetIcon()->frames_[0].left, ResultEquipIcon(static_cast<int32_t>(eItemCategory::Amulet))->rect->left);
  EXPECT_EQ(row2->GetLevel()->GetValue(), 1u);

  EquipStatus* empty = player_->GetRow(1);
  EXPECT_FALSE(empty->GetIcon()->IsActive());
  EXPECT_FALSE(empty->GetLevel()->IsActive());
  EXPECT_FALSE(empty->GetName()->IsActive());
  EXPECT_TRUE(empty->GetBackground()->IsActive()) << "the plate and the level caption stay";
  EXPECT_EQ(empty->GetBackground()->frames_.size(), 2u);
  EXPECT_EQ(empty->GetBackground()->frames_[0].x, 115.0f) << "row 1's plate, 20 px right of row 0's";
  EXPECT_EQ(empty->GetBackground()->frames_[0].y, 150.0f);

  // The row's nodes sit 20 px right and 60 px down per row.
  EXPECT_EQ(x(player_->GetRow(2)->GetIcon()) - x(row0->GetIcon()), 40.0f);
  // Row 2 is two steps from row 0: 2 x 20 = 40 px across and 2 x 60 = 120 px down.
  EXPECT_EQ(y(player_->GetRow(2)->GetIcon()) - y(row0->GetIcon()), 120.0f);

  // An item in an empty slot comes back.
  member_.items[1] = std::move(member_.items[0]);
  // Moving the pointer left slot 0 null, so this one refill has to fill row 1 and clear row 0.
  player_->SetActor(member_, true);
  EXPECT_TRUE(empty->GetIcon()->IsActive());
  EXPECT_TRUE(empty->GetName()->IsActive());
  EXPECT_FALSE(row0->GetName()->IsActive());
}

TEST_F(ResultPanelsTest, AnEquipmentLevelAtOrPastItsMaximumIsDrawnInTheMaximumColour) {
  build();
  std::unique_ptr<CEquipImpl> staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  const auto maxLevel = static_cast<int32_t>(staff->GetMaxLevel());
  // Taken before the move. The snapshot then owns the item, and this pointer stays valid as long
  // as slot 0 is not changed.
  CEquipImpl* item = staff.get();
  member_.actorType = kPlayerType;
  member_.items[0] = std::move(staff);
  struct Case {
    int32_t level;
    bool atMaximum;
  };
  // The levels on both sides of the maximum pin the comparison: one below is plain, the maximum
  // and one above are coloured. Plain levels follow coloured ones, so the colour also has to be
  // taken back on a refill.
  const Case cases[] = {{maxLevel, true}, {maxLevel - 1, false}, {maxLevel + 1, true}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    item->level_ = c.level;
    player_->SetActor(member_, true);
    NumberLabel* level = player_->GetRow(0)->GetLevel();
    EXPECT_EQ(level->GetValue(), static_cast<uint64_t>(c.level));
    EXPECT_FLOAT_EQ(level->GetColorR(), c.atMaximum ? 245.0f / 255.0f : 1.0f);
    EXPECT_FLOAT_EQ(level->GetColorG(), c.atMaximum ? 142.0f / 255.0f : 1.0f);
    EXPECT_FLOAT_EQ(level->GetColorB(), c.atMaximum ? 141.0f / 255.0f : 1.0f);
  }
}

TEST_F(ResultPanelsTest, EachCategoryHasTheItemListsIconExceptTagsAndThoseWithout) {
  // Runs from one below the first category up to and including MaxItem, so values outside the
  // icons' range are tried at both ends.
  for (int32_t category = -1; category <= static_cast<int32_t>(eItemCategory::MaxItem); ++category) {
    SCOPED_TRACE(category);
    const SpriteFrameDef* icon = ResultEquipIcon(category);
    // No icon is due for a negative category, for Tag, or for anything after Material.
    const bool none = category < 0 || category == static_cast<int32_t>(eItemCategory::Tag) ||
                      category > static_cast<int32_t>(eItemCategory::Material);
    if (none) {
      EXPECT_EQ(icon, nullptr);
      continue;
    }
    ASSERT_NE(icon, nullptr);
    // The item list's icons are indexed by category from CategoryIconFirst on, so that table and
    // the category enum must keep the same order.
    const auto& expected = menuframes::kRowIcons[static_cast<size_t>(menuframes::CategoryIconFirst + category)];
    EXPECT_EQ(icon->rect->left, expected.left);
    EXPECT_EQ(icon->rect->top, expected.top);
    EXPECT_EQ(icon->rect->right, expected.right);
    EXPECT_EQ(icon->rect->bottom, expected.bottom);
  }
}

TEST_F(ResultPanelsTest, APanelSlidesInFromTheRightWithItsRowsStaggeredAndASkipJumpsEveryTweenToItsEnd) {
  build();
  // With a delay of 1.2 s the rows start at 1.2, 1.4 and 1.6 s.
  player_->PlayAppear(1.2f);
  EXPECT_EQ(player_->GetAlpha(), 0.0f);
  for (int32_t row = 0; row < EquipStatus::kRows; ++row) EXPECT_EQ(player_->GetRow(row)->GetAlpha(), 0.0f);

  // Row r starts 0.2 s after row r - 1: at 1.3 s row 0 moves, row 1 waits.
  run(1.3f);
  EXPECT_GT(x(player_), kPlayerPanelX);
  EXPECT_LT(x(player_), kPlayerPanelX + ActorStatus::kAppearShift);
  EXPECT_GT(player_->GetRow(0)->GetAlpha(), 0.0f);
  EXPECT_EQ(player_->GetRow(1)->GetAlpha(), 0.0f);
  // This is a world position, so the row's own offset adds to that of the panel, which is still
  // sliding.
  EXPECT_GT(x(player_->GetRow(0)), kPlayerPanelX) << "from 40 px to the right";
  // Brings the time to about 1.5 s: row 1 has been moving since 1.4 s and row 2 still has 0.1 s to
  // wait.
  run(0.2f);
  EXPECT_GT(player_->GetRow(1)->GetAlpha(), 0.0f);
  EXPECT_EQ(player_->GetRow(2)->GetAlpha(), 0.0f);

  // At this point row 2 has not even started. The skip must bring waiting tweens to their end as
  // well as running ones.
  player_->FinishAppear();
  EXPECT_EQ(x(player_), kPlayerPanelX);
  EXPECT_EQ(y(player_), kPanelY);
  EXPECT_EQ(player_->GetAlpha(), 1.0f);
  for (int32_t row = 0; row < EquipStatus::kRows; ++row) {
    SCOPED_TRACE(row);
    EquipStatus* r = player_->GetRow(row);
    EXPECT_EQ(x(r), kPlayerPanelX) << "the rows sit at the panel's origin";
    EXPECT_EQ(y(r), kPanelY);
    EXPECT_EQ(r->GetAlpha(), 1.0f);
    // The effective alpha takes the parents into account, so a panel left half faded would show
    // here even with the row itself at 1.
    EXPECT_EQ(r->GetEffectiveAlpha(), 1.0f);
    EXPECT_FALSE(r->PositionTween().playing);
  }

  // Stopped tweens are left alone by a later skip.
  player_->GetRow(1)->SetAlpha(0.5f);
  player_->FinishAppear();
  EXPECT_EQ(player_->GetRow(1)->GetAlpha(), 0.5f);
  player_->GetRow(1)->SetAlpha(1.0f);

  // Played through, everything ends in place.
  partner_->PlayAppear(1.2f);
  // The time is the delay of 1.2 s, the 0.4 s by which row 2 starts later, the 1 s slide, and 0.1
  // s of margin.
  run(1.2f + 0.4f + 1.0f + 0.1f);
  EXPECT_EQ(x(partner_), kPartnerPanelX);
  EXPECT_EQ(partner_->GetAlpha(), 1.0f);
  for (int32_t row = 0; row < EquipStatus::kRows; ++row) {
    EXPECT_EQ(x(partner_->GetRow(row)), kPartnerPanelX);
    EXPECT_EQ(partner_->GetRow(row)->GetAlpha(), 1.0f);
  }
}

TEST_F(ResultPanelsTest, AnAppearPlayedAgainMidSlideStillEndsWhereTheNodesWereBuilt) {
  build();
  window_->PlayAppear(0.0f);
  player_->PlayAppear(0.0f);
  run(0.3f);
  ASSERT_LT(y(window_), 0.0f);
  ASSERT_GT(x(player_), kPlayerPanelX);
  // The nodes are off their places when the second call comes. If it took the current position as
  // the target, the window would end too high and the panel too far right.
  window_->PlayAppear(0.0f);
  player_->PlayAppear(0.0f);
  EXPECT_EQ(window_->GetAlpha(), 0.0f) << "starts over";
  // Without a delay the last row finishes at 0.4 + 1.0 = 1.4 s, so 1.5 s covers everything.
  run(1.5f);
  EXPECT_EQ(y(window_), 0.0f);
  EXPECT_EQ(x(player_), kPlayerPanelX);
  EXPECT_EQ(y(player_), kPanelY);
  for (int32_t row = 0; row < EquipStatus::kRows; ++row) EXPECT_EQ(x(player_->GetRow(row)), kPlayerPanelX);
}

TEST_F(ResultPanelsTest, PlatesAreDrawnBeneathWhatIsWrittenOnThemAndTheOverlayOverTheFace) {
  build();
  std::unique_ptr<CEquipImpl> staff = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
  member_.actorType = kPlayerType;
  // Zero HP switches the overlay on, and the filled slot below does the same for the row's icon
  // and level. Inactive nodes could not be compared by draw order.
  member_.hp = 0;
  member_.items[0] = std::move(staff);
  RunResult record;
  record.dungeon = 1;
  window_->SetResult(record, &routes_);
  player_->SetActor(member_, true);
  tree_.Draw();
  const std::vector<UIObject*>& drawn = tree_.GetDrawList();
  // Position in the draw list; a smaller one means painted earlier and so lying beneath. A node
  // that was not drawn is reported as a failure, and the lambda then returns the list's length so
  // the test can go on.
  auto at = [&](UIObject* node) {
    const auto it = std::find(drawn.begin(), drawn.end(), node);
    EXPECT_NE(it, drawn.end());
    return it - drawn.begin();
  };
  EXPECT_LT(at(window_->GetFrame()), at(window_->GetNamePlate()));
  EXPECT_LT(at(window_->GetNamePlate()), at(window_->GetCaptions()));
  // The casts give the braced list one common element type, which the loop needs because the
  // labels and the unit are of different classes.
  for (UIObject* written : {static_cast<UIObject*>(window_->GetScore()), static_cast<UIObject*>(window_->GetHours()),
                            static_cast<UIObject*>(window_->GetSecondsUnit())}) {
    EXPECT_LT(at(window_->GetFrame()), at(written));
  }
  EquipStatus* row = player_->GetRow(0);
  EXPECT_LT(at(row->GetBackground()), at(row->GetIcon()));
  EXPECT_LT(at(row->GetBackground()), at(row->GetLevel()));
  // The overlay must come after the level number too, not only after the face.
  EXPECT_LT(at(player_->GetLevel()), at(player_->GetPortraitOverlay()));
  EXPECT_LT(at(player_->GetFace()), at(player_->GetPortraitOverlay())) << "the overlay covers the face";
  // The row plates go beneath the face even though they belong to another node of the panel.
  EXPECT_LT(at(row->GetBackground()), at(player_->GetFace()));
}

}  // namespace
