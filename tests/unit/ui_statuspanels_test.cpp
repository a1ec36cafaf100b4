// The status screen's equipment bars and status panel, over the sample item
// data: an empty slot shows its text and nothing else; a worn item its name,
// its level in the maximum-level colour only at the maximum, the blessed mark
// over the cursed one, the frozen icon whatever its kind and no icon for the
// kinds without one; the status panel's numbers from a live actor (the
// equipment's attack and defence summed, a negative sum shown as 0) and the
// same numbers from a run's record of it, the player-only rows shown for the
// player alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/experience.h"
#include "game/dungeon/runparty.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/numberlabel.h"
#include "game/ui/status/statusart.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/status/statuspanels.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using statusart::StatusFrameId;

// Drives the status screen's nodes against real item data and checks them through their getters,
// with a recording renderer and a counting texture store in place of a real display. SetUp loads
// the items, points the global UI and actor services at the fixture's members and makes three
// pieces of equipment. A test then creates its nodes, hands them to build(), changes item or actor
// fields directly and sets them on the node again before reading it. The services are shared
// global state, so TearDown clears them for the next test.
class StatusPanelsTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    // A fatal failure inside a helper returns only from that helper, so the wrapper is what stops
    // SetUp here instead of going on without item data.
    ASSERT_NO_FATAL_FAILURE(load());
    ActorServices::getInstance() = ActorServices{};
    ActorServices::getInstance().gameData = &game_;
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    ASSERT_NO_FATAL_FAILURE(font_.load());
    // Every font slot gets the same font, so a label finds one whichever index it uses.
    for (int i = 0; i < UIServices::kFontCount; ++i) UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    store_.addresses[{kMenuTextureGroup, statusart::kTrimTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, statusart::kUntrimTexture}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(3);
    staff_ = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
    lid_ = shield(typeOf(eItemCategory::Shield, "LidOfPot"));
    cord_ = amulet(typeOf(eItemCategory::Amulet, "CalmingTalisman"));
  }
  // Order matters. The tree goes first, while the services and items its nodes may refer to still
  // exist. The actor's equipment holds raw pointers to the three items, so it is emptied before
  // they are freed, and the base fixture is torn down last.
  void TearDown() override {
    tree_.Destroy();
    UIServices::getInstance() = {};
    ActorServices::getInstance() = ActorServices{};
    record_.Reset();
    actor_.equipment_ = {};
    staff_.reset();
    lid_.reset();
    cord_.reset();
    EquipTest::TearDown();
  }
  // Puts the nodes under a new root and runs one update of zero time, so tests start from an
  // updated tree. Nodes are added from last to first; the iterator is decremented before it is
  // read, so end() is never dereferenced and an empty list adds nothing. Tests create nodes with
  // new and never delete them: the tree is released in TearDown.
  void build(std::initializer_list<UIObject*> nodes) {
    auto* root = new UIObject(0, true);
    for (auto it = nodes.end(); it != nodes.begin();) root->AddChild(*--it);
    tree_.SetRoot(root);
    tree_.Update(0.0f);
  }
  static std::vector<std::string> text(const TextLabel& label) { return label.GetLines(); }
  // The frame a sprite shows, by its atlas rectangle.
  static bool shows(const UISprite& sprite, StatusFrameId frame) {
    // The size check comes before frames_[0] is read, so a sprite with no frames gives false. Only
    // the left and top corner are compared, which is enough while no two frames share a corner.
    return sprite.IsVisible() && sprite.frames_.size() == 1 &&
           sprite.frames_[0].left == statusart::Frame(frame).rect.left &&
           sprite.frames_[0].top == statusart::Frame(frame).rect.top;
  }
  // Reads every row in index order, hidden ones included, so a whole panel can be compared in one
  // go.
  std::vector<uint64_t> values(const StatusInfo& panel) const {
    std::vector<uint64_t> out;
    for (int32_t i = 0; i < StatusInfo::ValueCount; ++i) out.push_back(panel.GetLabel(i)->GetValue());
    return out;
  }

  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::UITestFont font_;
  PlayRecord play_;
  // Built from play_, so it must stay declared after it: members are initialised in declaration
  // order. The callable always returns 1, which keeps whatever draws on it the same from run to
  // run.
  GameData game_{play_, [] { return 1u; }};
  std::unique_ptr<CEquipImpl> staff_, lid_, cord_;
  CActor actor_;
  RunResult record_;
  UITree tree_;
};

TEST_F(StatusPanelsTest, AnEmptySlotShowsItsTextOnlyAndAWornItemItsNameAndLevel) {
  auto* bar = new EquipBar(EquipBar::kClassId, 0);
  build({bar});
  EXPECT_EQ(bar->GetLevelNumber()->GetValue(), 99u) << "until the first item";

  // Set to something other than the initial 99, so a label that SetItem never wrote would fail.
  staff_->level_ = 3;
  bar->SetItem(staff_.get());
  EXPECT_EQ(bar->GetItem(), staff_.get());
  EXPECT_EQ(text(*bar->GetNameLabel()), std::vector<std::string>{staff_->GetName()});
  EXPECT_TRUE(bar->GetLevelNumber()->IsVisible());
  EXPECT_EQ(bar->GetLevelNumber()->GetValue(), 3u);
  EXPECT_TRUE(shows(*bar->GetIcon(), statusart::IconWeapon));

  // Clearing after a worn item proves that the icon and level are taken away, not merely hidden
  // from the start.
  bar->SetItem(nullptr);
  EXPECT_EQ(bar->GetItem(), nullptr);
  EXPECT_EQ(text(*bar->GetNameLabel()), std::vector<std::string>{"Nothing equipped"});
  EXPECT_FALSE(bar->GetIcon()->IsVisible());
  EXPECT_FALSE(bar->GetLevelNumber()->IsVisible());
  EXPECT_FALSE(bar->GetMark()->IsVisible());
}

TEST_F(StatusPanelsTest, TheLevelTakesTheMaximumLevelColourOnlyAtTheMaximum) {
  auto* bar = new EquipBar(EquipBar::kClassId, 1);
  build({bar});
  const auto max = static_cast<int32_t>(lid_->GetMaxLevel());
  // Keeps the "one below" case at level 1 or higher.
  ASSERT_GT(max, 1);
  // The order of the cases counts: white comes straight after the maximum colour, so the colour
  // must be set back and not just left alone. With a maximum of 10 the levels would be 10, 9 and
  // 11, and both 10 and 11 take the maximum colour.
  struct Case {
    const char* what;
    int32_t level;
    float r, g, b;
  } cases[] = {
      {"at the maximum", max, 0xF5 / 255.0f, 0x8E / 255.0f, 0x8D / 255.0f},
      {"one below", max - 1, 1.0f, 1.0f, 1.0f},
      {"above it (grown past the table)", max + 1, 0xF5 / 255.0f, 0x8E / 255.0f, 0x8D / 255.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lid_->level_ = c.level;
    // The same item is set each time with a new level, so SetItem has to read the level again even
    // when the pointer has not changed.
    bar->SetItem(lid_.get());
    const NumberLabel* level = bar->GetLevelNumber();
    EXPECT_EQ(level->GetValue(), static_cast<uint64_t>(c.level));
    EXPECT_FLOAT_EQ(level->GetColorR(), c.r);
    EXPECT_FLOAT_EQ(level->GetColorG(), c.g);
    EXPECT_FLOAT_EQ(level->GetColorB(), c.b);
  }
}

TEST_F(StatusPanelsTest, TheMarkAndTheIconFollowTheStateFlagsAndTheCategory) {
  auto* bar = new EquipBar(EquipBar::kClassId, 2);
  build({bar});
  // The frame count serves as "expect a hidden sprite". It is not a frame, so the loop tests for
  // it before calling shows().
  const StatusFrameId none = statusart::StatusFrameCount;
  // Tag appears twice, frozen and not: the frozen flag gives an icon even to a category that has
  // none of its own, so it must be looked at before the category.
  struct Case {
    const char* what;
    eItemCategory category;
    uint16_t flags;
    StatusFrameId icon;
    StatusFrameId mark;
  } cases[] = {
      {"blessed and cursed: the blessed mark", eItemCategory::Amulet,
       ItemStateFlags::Blessed | ItemStateFlags::Cursed, statusart::IconAccessory, statusart::MarkBlessed},
      {"cursed", eItemCategory::Shield, ItemStateFlags::Cursed, statusart::IconArmor, statusart::MarkCursed},
      {"neither", eItemCategory::Weapon, 0, statusart::IconWeapon, none},
      {"frozen food: the frozen icon", eItemCategory::Food, ItemStateFlags::Frozen, statusart::IconFrozen, none},
      {"a frozen kind without an icon", eItemCategory::Tag, ItemStateFlags::Frozen, statusart::IconFrozen, none},
      {"drug", eItemCategory::Drug, 0, statusart::IconMedicine, none},
      {"card", eItemCategory::Card, 0, statusart::IconSpell, none},
      {"sukima", eItemCategory::Sukima, 0, statusart::IconSukima, none},
      {"orb", eItemCategory::Orb, 0, statusart::IconSeal, none},
      {"other", eItemCategory::Other, 0, statusart::IconMisc, none},
      {"material", eItemCategory::Material, 0, statusart::IconMaterial, none},
      {"tag: no icon", eItemCategory::Tag, 0, none, none},
      {"trap: no icon", eItemCategory::Trap, 0, none, none},
      {"power: no icon", eItemCategory::Power, 0, none, none},
      {"newspaper: no icon", eItemCategory::Newspaper, 0, none, none},
      {"stair: no icon", eItemCategory::Stair, 0, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IItemImpl item;
    item.category_ = static_cast<int8_t>(c.category);
    item.flags_ = c.flags;
    bar->SetItem(&item);
    if (c.icon == none) {
      EXPECT_FALSE(bar->GetIcon()->IsVisible());
    } else {
      EXPECT_TRUE(shows(*bar->GetIcon(), c.icon));
    }
    if (c.mark == none) {
      EXPECT_FALSE(bar->GetMark()->IsVisible());
    } else {
      EXPECT_TRUE(shows(*bar->GetMark(), c.mark));
    }
    // Holds for the Weapon row too, though staff_ in the same category shows its level: what
    // counts is the item object, not its category.
    EXPECT_FALSE(bar->GetLevelNumber()->IsVisible()) << "an item without a level shows none";
    // The bar keeps the pointer it was given, and item dies at the end of each pass, so it is let
    // go here.
    bar->SetItem(nullptr);
  }
}

TEST_F(StatusPanelsTest, TheStatusPanelSumsTheEquipmentAndShowsTheBarrageRowsForThePlayerOnly) {
  auto* panel = new StatusInfo();
  build({panel});
  actor_.level_ = 7;
  actor_.exp_ = 1234;
  actor_.hp_ = 31;
  actor_.maxHp_ = 40;
  // The effective and the plain power pairs get equal numbers, so 6 and 9 are expected whichever
  // pair is read.
  actor_.effPower_ = 6;
  actor_.effMaxPower_ = 9;
  actor_.power_ = 6;
  actor_.maxPower_ = 9;
  actor_.satiety_ = 55;
  actor_.maxSatiety_ = 120;
  // The barrage row's 12 comes from the game data, not from a field of the actor.
  game_.SetPower(12);
  // Attack 4 - 9 = -5 shows 0; defence 6 + 5 / 2 = 8.5 shows 8.
  staff_->attack_ = 4;
  staff_->aug_ = 0;
  cord_->attack_ = -9;
  lid_->defense_ = 6;
  lid_->aug_ = 5;
  actor_.equipment_ = {staff_.get(), lid_.get(), cord_.get()};
  // These checks guard the setup: the attack sum must really be negative for the expected 0 to
  // mean anything, and defence must lie strictly between 8 and 9 for the 8 to show a dropped
  // fraction.
  ASSERT_LT(staff_->GetAttackFactor() + lid_->GetAttackFactor() + cord_->GetAttackFactor(), 0.0f);
  const float defense = staff_->GetDefenseFactor() + lid_->GetDefenseFactor() + cord_->GetDefenseFactor();
  ASSERT_GT(defense, 8.0f);
  ASSERT_LT(defense, 9.0f);

  panel->SetActor(actor_, true);
  // Listed in the panel's row order. The third number is the experience for level 8, one above the
  // actor's 7.
  const std::vector<uint64_t> expected = {7, 1234, ExpForLevel(8), 31, 40, 6, 9, 0, 8, 55, 120, 12,
                                          static_cast<uint64_t>(kBaseMaxBarrage)};
  EXPECT_EQ(values(*panel), expected);
  EXPECT_TRUE(panel->GetPlayerSprite()->IsVisible());
  for (int32_t i = StatusInfo::Satiety; i < StatusInfo::ValueCount; ++i) EXPECT_TRUE(panel->GetLabel(i)->IsVisible());

  // A partner: the same values set, the satiety and barrage rows hidden.
  actor_.hp_ = 5;
  // The changed hit points show that a second call rewrites the rows. Satiety still reads 55
  // although its row is now hidden.
  panel->SetActor(actor_, false);
  EXPECT_EQ(panel->GetLabel(StatusInfo::Hp)->GetValue(), 5u);
  EXPECT_EQ(panel->GetLabel(StatusInfo::Satiety)->GetValue(), 55u);
  EXPECT_FALSE(panel->GetPlayerSprite()->IsVisible());
  for (int32_t i = StatusInfo::Satiety; i < StatusInfo::ValueCount; ++i) EXPECT_FALSE(panel->GetLabel(i)->IsVisible());
  for (int32_t i = StatusInfo::Level; i < StatusInfo::Satiety; ++i) EXPECT_TRUE(panel->GetLabel(i)->IsVisible());
}

TEST_F(StatusPanelsTest, ARunsRecordOfAMemberFillsTheSameNumbers) {
  auto* live = new StatusInfo();
  auto* recorded = new StatusInfo();
  build({live, recorded});
  actor_.level_ = 12;
  actor_.exp_ = 98765;
  actor_.hp_ = 44;
  actor_.maxHp_ = 52;
  actor_.effPower_ = actor_.power_ = 7;
  actor_.effMaxPower_ = actor_.maxPower_ = 8;
  actor_.satiety_ = 90;
  actor_.maxSatiety_ = 100;
  staff_->attack_ = -20;  // a negative sum again
  lid_->defense_ = 3;
  // The empty third slot makes the sums cope with a null entry.
  actor_.equipment_ = {staff_.get(), lid_.get(), nullptr};
  game_.SetPower(21);
  // The stock and its maximum sit on the record itself, not in a member's snapshot, so they are
  // filled by hand to match what the live panel reads.
  record_.barrageStock = 21;
  record_.maxBarrage = static_cast<uint16_t>(actor_.GetMaxBarrage());
  // Taken only after the actor's fields and equipment are set, since the snapshot has to match the
  // live actor.
  CaptureSnapshot(record_.player, actor_);
  record_.partners.resize(1);
  CaptureSnapshot(record_.partners[0], actor_);
  // Sets the partner apart from the player, 3 against 44, so the check below can tell whose entry
  // was read.
  record_.partners[0].hp = 3;

  live->SetActor(actor_, true);
  // Index -1 picks the player; 0 and up pick from the partners list.
  recorded->SetResultMember(record_, -1);
  EXPECT_EQ(values(*recorded), values(*live));
  // Equal panels could share the same wrong number, so the attack of -20 is also checked against a
  // fixed 0.
  EXPECT_EQ(recorded->GetLabel(StatusInfo::Attack)->GetValue(), 0u);
  EXPECT_TRUE(recorded->GetPlayerSprite()->IsVisible());

  recorded->SetResultMember(record_, 0);
  EXPECT_EQ(recorded->GetLabel(StatusInfo::Hp)->GetValue(), 3u) << "partner 0's own record";
  EXPECT_FALSE(recorded->GetPlayerSprite()->IsVisible());
  EXPECT_FALSE(recorded->GetLabel(StatusInfo::MaxBarrage)->IsVisible());

  // A partner past the record's list changes nothing, with one log line.
  orrin::test::LogCapture log;
  const std::vector<uint64_t> before = values(*recorded);
  // The list has one partner, so 1 is the first index past its end. The panel keeps partner 0's
  // numbers.
  recorded->SetResultMember(record_, 1);
  EXPECT_EQ(values(*recorded), before);
  EXPECT_EQ(log.count("has no partner 1"), 1);
}

}  // namespace
