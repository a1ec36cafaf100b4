// The cross menu's information panel over a party in memory: the themed
// frame pictures by character (none for a character without a theme, until
// one with a theme comes), the right column bare but framed without a
// partner, an empty equipment slot's row bare, the level's span and the
// progress within it, the equipment level's colour at its maximum, the play
// time and turn count texts rebuilt only on a change, and the columns
// sliding in row after row and out together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/dungeon/dungeonmap.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/crossmenuexpframe.h"
#include "game/ui/hud/crossmenuinfo.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudframeskins.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/numberlabel.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;

// One step of the tree at sixty frames a second. The sliding test counts these steps, so another
// value would shift the frame at which a row is due.
constexpr float kPanelFrame = 1.0f / 60.0f;

// Puts one CrossMenuInfo at the root of a tree and feeds it through the HUD state, the map and two
// actors. Tests change those objects in place, call Update and read the labels and sprites back; a
// new character's theme is announced by an event instead. Frames 0 to 3 are the viewer's column
// and 4 to 7 the partner's, in the row order character, weapon, shield, amulet.
class CrossMenuInfoTest : public orrin::test::EquipTest {
 protected:
  // The tables are loaded before the staff and the amulet are made from them, and the services and
  // the state are filled before the panel is built. The closing Update of zero seconds lets the
  // panel start without moving any slide or fade on.
  void SetUp() override {
    EquipTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    GameServices::getInstance().gameData = &game_;
    state_.map = &map_;
    state_.game = &game_;
    map_.SetViewer(&player_);
    player_.actorType_ = 45;
    player_.level_ = 1;
    partner_.actorType_ = 51;
    partner_.level_ = 1;
    staff_ = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
    cord_ = amulet(typeOf(eItemCategory::Amulet, "CalmingTalisman"));
    info_ = new CrossMenuInfo(0, &state_);
    tree_.SetRoot(info_);
    tree_.Update(0.0f);
  }
  // The tree goes first, while the actors, items and services it reads still exist. The equipment
  // slots hold plain pointers into staff_ and cord_, so they are emptied before those items are
  // freed, and the service pointers to fixture members are dropped last.
  void TearDown() override {
    tree_.Destroy();
    player_.equipment_ = {};
    partner_.equipment_ = {};
    staff_.reset();
    cord_.reset();
    GameServices::getInstance().gameData = nullptr;
    UIServices::getInstance() = {};
    EquipTest::TearDown();
  }
  void ChangeActor(int32_t type) { info_->BroadcastEvent(std::make_shared<EvtChangeActor>(type)); }
  CrossMenuExpFrame& Frame(int32_t i) { return *info_->GetFrame(i); }
  // Whether the frame shows its face or icon, name and numbers (all or none).
  static bool ShowsValues(CrossMenuExpFrame& f) {
    // The face stands for the whole row: the other four are compared with it, so a false result
    // also means that name, level, span and progress are hidden. A row shown in part fails here,
    // whichever answer the caller expects.
    const bool face = f.GetFaceOrIcon()->IsVisible();
    EXPECT_EQ(f.GetName()->IsVisible(), face);
    EXPECT_EQ(f.GetLevel()->IsVisible(), face);
    EXPECT_EQ(f.GetSpan()->IsVisible(), face);
    EXPECT_EQ(f.GetProgress()->IsVisible(), face);
    return face;
  }
  static std::string Text(const TextLabel& label) {
    // Gives the first line alone, and an empty string for a label without lines, where front()
    // would have nothing to return.
    return label.GetLines().empty() ? std::string() : label.GetLines().front();
  }

  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  CDungeonMap map_;
  PlayRecord play_;
  // Built from play_, which therefore has to be declared above it.
  GameData game_{play_, [] { return 1u; }};
  CActor player_;
  CActor partner_;
  std::unique_ptr<CEquipImpl> staff_, cord_;
  HudState state_;
  UITree tree_;
  CrossMenuInfo* info_ = nullptr;
};

TEST_F(CrossMenuInfoTest, EachColumnWearsItsPieceOfTheCharactersThemeAndAnUnthemedCharacterLeavesThemEmpty) {
  const HudSkinArt& talvo = *FindHudSkinArt(18);
  const HudSkinArt& lormi = *FindHudSkinArt(20);
  struct Step {
    const char* what;
    int32_t character;
    const HudSkinArt* art;  // null: no theme
  };
  // The steps run on one panel, so each starts from the pictures the last one left. Characters 3
  // and 7 must clear the pictures of 45 and keep them cleared, and 51 must bring new ones.
  const Step steps[] = {
      {"the main character in his first costume", 45, &talvo},
      {"a character no table holds", 3, nullptr},
      {"nothing comes back while none has a theme", 7, nullptr},
      {"a character with a row of its own", 51, &lormi},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ChangeActor(s.character);
    for (int32_t i = 0; i < CrossMenuInfo::kFrameCount; ++i) {
      SCOPED_TRACE(i);
      const UISprite& picture = *Frame(i).GetFramePicture();
      if (s.art == nullptr) {
        EXPECT_TRUE(picture.frames_.empty());
        continue;
      }
      ASSERT_EQ(picture.frames_.size(), 1u);
      // Frames 0 to 3 take the first piece and 4 to 7 the second, both from the same character's
      // art; the partner has no say in the right column's picture.
      const UvRect& piece = s.art->Piece(i < 4 ? eHudPiece::CrossmenuExpFrame1 : eHudPiece::CrossmenuExpFrame2);
      EXPECT_EQ(picture.frames_[0].left, piece.left);
      EXPECT_EQ(picture.frames_[0].top, piece.top);
    }
    if (s.art != nullptr) {
      EXPECT_EQ(store_.requests.back(), "13," + std::to_string(s.art->texture) + ",2");
    }
  }
}

TEST_F(CrossMenuInfoTest, WithoutAPartnerTheRightColumnKeepsItsPicturesButShowsNothingOnThem) {
  // The slots are weapon, shield, amulet; the null in the middle is what leaves row 2 bare.
  player_.equipment_ = {staff_.get(), nullptr, cord_.get()};
  ChangeActor(45);
  tree_.Update(kPanelFrame);
  for (int32_t i = 4; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(ShowsValues(Frame(i)));
    EXPECT_EQ(Frame(i).GetFramePicture()->frames_.size(), 1u);
  }
  EXPECT_TRUE(ShowsValues(Frame(0)));
  EXPECT_TRUE(ShowsValues(Frame(1))) << "the weapon";
  EXPECT_FALSE(ShowsValues(Frame(2))) << "no shield: the row is bare";
  EXPECT_EQ(Frame(2).GetFramePicture()->frames_.size(), 1u) << "but keeps its picture";
  EXPECT_TRUE(ShowsValues(Frame(3))) << "the amulet";
  EXPECT_EQ(Text(*Frame(1).GetName()), staff_->GetName());
  EXPECT_EQ(Frame(1).GetFaceOrIcon()->frames_[0].left, HudArt::kEquipWeaponIconRect.left);
  EXPECT_EQ(Frame(3).GetFaceOrIcon()->frames_[0].left, HudArt::kEquipSealIconRect.left);

  // The partner joins: his column fills; he leaves: it is bare again.
  map_.GetFriends().push_back(&partner_);
  // No event is sent: an Update alone has to notice the change in the map's list of friends.
  tree_.Update(kPanelFrame);
  EXPECT_TRUE(ShowsValues(Frame(4)));
  EXPECT_EQ(Text(*Frame(4).GetName()), partner_.GetName());
  EXPECT_FALSE(ShowsValues(Frame(5))) << "he wears nothing";
  map_.GetFriends().clear();
  tree_.Update(kPanelFrame);
  EXPECT_FALSE(ShowsValues(Frame(4)));
}

TEST_F(CrossMenuInfoTest, TheLevelsSpanAndTheProgressWithinIt) {
  struct Case {
    const char* what;
    int32_t level;
    uint64_t extra;  // experience above the level's threshold
  };
  const Case cases[] = {{"at the threshold", 5, 0}, {"part way", 5, 7}, {"level 1", 1, 3}, {"high", 40, 1234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_.level_ = c.level;
    // At level 5 with 7 extra, the experience is the threshold of level 5 plus 7. The panel should
    // then show progress 7 and, as the span, the threshold of level 6 less that of level 5.
    player_.exp_ = ExpForLevel(static_cast<uint32_t>(c.level)) + c.extra;
    tree_.Update(kPanelFrame);
    const CrossMenuExpFrame& f = Frame(0);
    EXPECT_EQ(f.GetLevel()->GetValue(), static_cast<uint64_t>(c.level));
    EXPECT_EQ(f.GetProgress()->GetValue(), c.extra);
    EXPECT_EQ(f.GetSpan()->GetValue(),
              ExpForLevel(static_cast<uint32_t>(c.level) + 1) - ExpForLevel(static_cast<uint32_t>(c.level)));
  }
}

TEST_F(CrossMenuInfoTest, AnEquipmentLevelShowsItsSpanAndTurnsPinkAtTheMaximum) {
  player_.equipment_ = {staff_.get(), nullptr, nullptr};
  CEquipImpl& staff = *staff_;
  const uint32_t top = staff.GetMaxLevel();
  // Keeps the four levels below meaningful: with a maximum of 3 they are 1, 2, 2 and 3, while a
  // maximum of 1 would give a level 0.
  ASSERT_GT(top, 2u);
  for (const uint32_t level : {1u, 2u, top - 1, top}) {
    SCOPED_TRACE(level);
    staff.level_ = static_cast<int32_t>(level);
    staff.exp_ = staff.GetNecessaryExp(level) + 3;
    tree_.Update(kPanelFrame);
    const NumberLabel& shown = *Frame(1).GetLevel();
    EXPECT_EQ(shown.GetValue(), level);
    EXPECT_EQ(Frame(1).GetProgress()->GetValue(), 3u);
    // At the maximum this asks for the threshold one level above it, so the span goes on being a
    // plain difference there.
    EXPECT_EQ(Frame(1).GetSpan()->GetValue(), staff.GetNecessaryExp(level + 1) - staff.GetNecessaryExp(level));
    if (level < top) {
      EXPECT_EQ(shown.GetColorG(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(shown.GetColorR(), 245.0f / 255.0f);
      EXPECT_FLOAT_EQ(shown.GetColorG(), 142.0f / 255.0f);
      EXPECT_FLOAT_EQ(shown.GetColorB(), 141.0f / 255.0f);
    }
  }
}

TEST_F(CrossMenuInfoTest, PlayTimeAndTurnCountAreRebuiltOnlyWhenTheyChange) {
  // 3661 seconds are 3600 + 60 + 1, which gives 1:01:01 with minutes and seconds padded to two
  // digits.
  game_.run.playTime = 3661;
  game_.run.turns = 12;
  tree_.Update(kPanelFrame);
  TextLabel& time = *info_->GetPlayTimeLabel();
  TextLabel& turns = *info_->GetTurnCountLabel();
  EXPECT_EQ(Text(time), "Play time 1:01:01");
  EXPECT_EQ(Text(turns), "Turn 12");

  // Overwritten behind the panel's back: unchanged values leave the texts alone.
  time.SetText("stale");
  turns.SetText("stale");
  tree_.Update(kPanelFrame);
  EXPECT_EQ(Text(time), "stale");
  EXPECT_EQ(Text(turns), "stale");

  // Changes one value only, which shows that the two texts are compared and rebuilt separately.
  game_.run.turns = 13;
  tree_.Update(kPanelFrame);
  EXPECT_EQ(Text(turns), "Turn 13");
  EXPECT_EQ(Text(time), "stale");
  // The floor being played counts too: the run record holds the floors left behind.
  int32_t floorTurns = 5;
  // The callback refers to a local variable, so it is taken out again before the test ends. The
  // label shows the sum, 13 + 5 = 18, and must follow when the floor's share alone grows.
  state_.floorTurns = [&floorTurns] { return floorTurns; };
  tree_.Update(kPanelFrame);
  EXPECT_EQ(Text(turns), "Turn 18");
  ++floorTurns;
  tree_.Update(kPanelFrame);
  EXPECT_EQ(Text(turns), "Turn 19");
  state_.floorTurns = nullptr;
  // The highest time shown equals 3153599999 seconds. This value is above that and also above 32
  // bits; cut to 32 bits it would be 705032704, below the cap, and the text would differ.
  game_.run.playTime = 5000000000;
  tree_.Update(kPanelFrame);
  EXPECT_EQ(Text(time), "Play time 875999:59:59") << "capped";
}

TEST_F(CrossMenuInfoTest, ColumnsSlideInRowAfterRowAndOutTogether) {
  const auto at = [&](int32_t i) { return Frame(i).GetWorldPosition(); };
  for (int32_t i = 0; i < CrossMenuInfo::kFrameCount; ++i) {
    EXPECT_EQ(at(i), CrossMenuInfo::OutsidePlace(i)) << "placed outside by Start: " << i;
  }
  // Row 3 rests 60 to the right of row 0 and 210 below it, and the right column stands 700 to the
  // right of the left one.
  EXPECT_EQ(CrossMenuInfo::RestingPlace(0), (std::pair<float, float>{11.0f, 371.0f}));
  EXPECT_EQ(CrossMenuInfo::RestingPlace(3), (std::pair<float, float>{71.0f, 581.0f}));
  EXPECT_EQ(CrossMenuInfo::RestingPlace(7), (std::pair<float, float>{771.0f, 581.0f}));
  EXPECT_EQ(CrossMenuInfo::OutsidePlace(4).first, 851.0f) << "the right column slides from the right";

  info_->PlayAppear();
  tree_.Update(kPanelFrame);
  EXPECT_NE(at(0), CrossMenuInfo::OutsidePlace(0)) << "row 0 starts at once";
  EXPECT_NE(at(4), CrossMenuInfo::OutsidePlace(4));
  EXPECT_EQ(at(3), CrossMenuInfo::OutsidePlace(3)) << "row 3 waits three frames";
  EXPECT_GT(info_->GetPanel()->GetAlpha(), 0.0f);
  EXPECT_LT(info_->GetPanel()->GetAlpha(), 1.0f) << "the plate fades in over 0.1 s";
  // With the step above this makes twelve frames, 0.2 s. Row 3 spends three of them waiting, so
  // its slide has to fit in the other nine and end exactly on its place.
  for (int k = 0; k < 11; ++k) tree_.Update(kPanelFrame);
  for (int32_t i = 0; i < CrossMenuInfo::kFrameCount; ++i) EXPECT_EQ(at(i), CrossMenuInfo::RestingPlace(i)) << i;
  EXPECT_EQ(info_->GetPanel()->GetAlpha(), 1.0f);

  info_->PlayDisappear();
  // Six frames, 0.1 s, suffice for all rows because none of them waits on the way out.
  for (int k = 0; k < 6; ++k) tree_.Update(kPanelFrame);
  for (int32_t i = 0; i < CrossMenuInfo::kFrameCount; ++i) EXPECT_EQ(at(i), CrossMenuInfo::OutsidePlace(i)) << i;
}

}  // namespace
