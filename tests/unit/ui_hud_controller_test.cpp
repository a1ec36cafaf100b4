// The HUD controller and its root over a played floor of the sample dungeon,
// and the easy status layout: the time-limit text, hiding and the next
// floor's set-up, the arrows and mode icon while the camera follows someone
// else, the hidden standard barrage wheel turning at once, the actor change
// reaching the hidden layout, the floating HP bar following the player's
// sprite, the easy barrage icon following the slot, and the easy skins of
// the form-changing character.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/save/gamesetting.h"
#include "game/ui/hud/bullethellframe.h"
#include "game/ui/hud/directionarrows.h"
#include "game/ui/hud/ezstatusframes.h"
#include "game/ui/hud/floorframe.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudroot.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/modeicon.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/ui/hud/playerstatusframe.h"
#include "game/ui/numberlabel.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "support/dungeon_visit.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::kFrame;

// What is left is limit * 60 - elapsed. For 4 minutes after 61 s that is 179 s, shown as 2:59;
// being below 180 and odd, it gives the warning colour. Past the end the text stays at 0:00 and
// the colour goes on changing with odd and even seconds. The huge elapsed value does not fit a
// signed 32-bit number, so the sum has to be done in 64 bits.
TEST(HudTimeLimit, CountsDownAndBlinksInTheLastThreeMinutesAndAfterTheEnd) {
  struct Case {
    int32_t limit;
    int64_t elapsed;
    bool shown;
    int64_t minutes, seconds;
    bool warning;
  } cases[] = {
      {0, 0, false, 0, 0, false},     // no limit: no text
      {0, 500, false, 0, 0, false},
      {1, 0, true, 1, 0, false},      // 1:00 at the start, white
      {1, 59, true, 0, 1, true},      // one second left, an odd second
      {1, 60, true, 0, 0, false},     // time is up: 0:00, blinking
      {1, 61, true, 0, 0, true},
      {1, 3153599999, true, 0, 0, true},
      {4, 60, true, 3, 0, false},     // 180 s left: still white
      {4, 61, true, 2, 59, true},     // 179 s left on an odd second
      {4, 62, true, 2, 58, false},    // and the next second white again
      {4, 59, true, 3, 1, false},     // 181 s left on an odd second: white
  };
  for (const Case& c : cases) {
    const HudTimeLimitView view = HUDController::ComputeTimeLimit(c.limit, c.elapsed);
    EXPECT_EQ(view.shown, c.shown) << c.limit << " min after " << c.elapsed << " s";
    // Without a limit only the shown flag matters; the other fields are not compared.
    if (!c.shown) continue;
    EXPECT_EQ(view.minutes, c.minutes) << c.limit << " min after " << c.elapsed << " s";
    EXPECT_EQ(view.seconds, c.seconds) << c.limit << " min after " << c.elapsed << " s";
    EXPECT_EQ(view.warning, c.warning) << c.limit << " min after " << c.elapsed << " s";
  }
}

TEST(HudEasySkins, TheFormChangingCharacterKeepsItsFirstFormOnlyInTheEasyPlayerPanel) {
  struct Case {
    int32_t form;
    int32_t player, partner, barrage;
  } cases[] = {{0, 35, 35, 35}, {1, 35, 36, 36}};
  for (const Case& c : cases) {
    // The first field is the costume and the second the form. The costume stays 0 here, so any
    // difference between the two passes comes from the form: in form 1 the player's panel keeps 35
    // while partner and barrage move to 36.
    const HudSkinQuery query{0, c.form};
    const HudFrameTableSkin* player = FindEzPlayerSkin(HudCharacter::Bramvelle, query);
    const HudFrameTableSkin* partner = FindEzPartnerSkin(HudCharacter::Bramvelle, query);
    const HudBulletSkin* barrage = BulletHellSkins().Find(HudCharacter::Bramvelle, query);
    // A fatal check, because the lines below read through all three pointers.
    ASSERT_TRUE(player != nullptr && partner != nullptr && barrage != nullptr) << "form " << c.form;
    EXPECT_EQ(player->texture, c.player) << "form " << c.form;
    EXPECT_EQ(partner->texture, c.partner) << "form " << c.form;
    EXPECT_EQ(barrage->texture, c.barrage) << "form " << c.form;
  }
  // The main character's easy panels follow the stored costume.
  EXPECT_EQ(FindEzPlayerSkin(HudCharacter::Talvo, {2, 0})->texture, 25);
  EXPECT_EQ(FindEzPartnerSkin(HudCharacter::Talvo, {3, 0})->texture, 28);
  // A lookup can fail, and it says so with null, so callers have to test the result before using
  // it.
  EXPECT_EQ(FindEzPlayerSkin(0, {}), nullptr) << "a character without a skin";
}

// The first node of type T in the subtree, in pre-order.
template <class T>
T* FindHudNode(UIObject* top) {
  // GetNext walks in pre-order and would run on into the rest of the tree; the first node after
  // the subtree, given by GetNextSkipChildren, ends the walk. If nothing follows the subtree, that
  // node is null and the null check ends it. A null top finds nothing.
  for (UIObject* node = top; node != nullptr && node != top->GetNextSkipChildren(); node = node->GetNext()) {
    // The cast also accepts classes derived from T, so the first match need not be exactly a T.
    if (auto* found = dynamic_cast<T*>(node)) return found;
  }
  return nullptr;
}

// The dungeon fixture plays a real floor, and the HUD is made over it by Make in the test body.
// This leaves each test free to choose the layout, and the barrage test free to build two HUDs in
// a row.
class HudControllerTest : public orrin::test::DungeonVisitFixture {
 protected:
  // The sheet that the frames have to hold after the change to Kelvane; SetUp registers it as
  // entry 5, which that test compares against.
  static constexpr int32_t kKelvaneTexture = 19;

  void SetUp() override {
    DungeonVisitFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The map and its viewer are read only once the floor is in play, which the next check makes
    // sure of.
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    map_ = dungeon_->GetMap();
    player_ = map_->GetViewer();
    ASSERT_NE(player_, nullptr);
    // Kept as a whole copy, so TearDown can put back each service at once, whichever of them a
    // test replaced.
    savedUi_ = UIServices::getInstance();
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, HudArt::kUntrimTexture}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(3);
    store_.addresses[{kMenuTextureGroup, 18}] = store_.entry(4);
    store_.addresses[{kMenuTextureGroup, kKelvaneTexture}] = store_.entry(5);
    savedSetting_ = GameServices::getInstance().setting;
    GameServices::getInstance().setting = &setting_;
  }
  void TearDown() override {
    // The HUD goes first, while the renderer, the texture store and the setting it was made with
    // are still installed and the dungeon's map still exists. The base TearDown comes last for the
    // same reason.
    hud_.reset();
    GameServices::getInstance().setting = savedSetting_;
    UIServices::getInstance() = savedUi_;
    DungeonVisitFixture::TearDown();
  }
  // A HUD over the floor in the layout (0 easy, 1 standard), made as the
  // dungeon makes it: created, the first actor change, then updates.
  void Make(uint8_t layout) {
    // Written before the controller is made, so that the HUD starts in this layout instead of
    // switching to it.
    setting_.standardStatusLayout = layout;
    HudHost host;
    host.state.map = map_;
    host.state.game = &game_;
    host.state.route = [this] { return dungeon_->GetCurrentDungeonRecord(); };
    host.state.floorDescriptions = [this]() -> const DungeonDescSet* { return dungeon_->GetDescriptions(); };
    // The lambda reads limit_ at each call, so a later change of the member would reach the HUD.
    // Its start value 0 means no time limit, and thus no text.
    host.timeLimitMinutes = [this] { return limit_; };
    hud_ = std::make_unique<HUDController>(std::move(host));
    // A fatal check in a helper leaves only the helper, not the test. Callers therefore wrap Make
    // in ASSERT_NO_FATAL_FAILURE, or they would go on with a null root_.
    ASSERT_TRUE(hud_->Create());
    // Fetched again on each Make, because assigning hud_ destroys the HUD before it, and a root
    // kept from that one must not be used any more.
    root_ = hud_->GetRoot();
  }
  UISprite* EasyPlayerPicture() const { return FindHudNode<EzPlayerStatusFrame>(root_)->GetFramePicture(); }

  CDungeonMap* map_ = nullptr;
  CActor* player_ = nullptr;
  UIServices savedUi_;
  GameSetting* savedSetting_ = nullptr;
  GameSetting setting_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  std::unique_ptr<HUDController> hud_;
  HUDRoot* root_ = nullptr;
  int32_t limit_ = 0;
};

TEST_F(HudControllerTest, TheSettingPicksTheLayoutAndTheControllerSwitchesIt) {
  ASSERT_NO_FATAL_FAILURE(Make(1));
  hud_->Update(kFrame);
  EXPECT_TRUE(root_->GetStandardGroup()->IsActive());
  EXPECT_FALSE(root_->GetEasyGroup()->IsActive());
  // No update follows before the checks: the switch has to change both groups by itself.
  hud_->SelectStatusLayout(0);
  EXPECT_FALSE(root_->GetStandardGroup()->IsActive());
  EXPECT_TRUE(root_->GetEasyGroup()->IsVisible());
  hud_->SelectStatusLayout(1);
  EXPECT_TRUE(root_->GetStandardGroup()->IsVisible());
  EXPECT_FALSE(root_->GetEasyGroup()->IsActive());
}

TEST_F(HudControllerTest, AnEasyStartStillTakesTheFirstActorChange) {
  ASSERT_NO_FATAL_FAILURE(Make(0));
  // Sent while the nodes have not had their first update, and in a layout where the standard group
  // is not showing. An event dropped at either point would leave old textures in the frames
  // checked below.
  hud_->ChangeActor(HudCharacter::Kelvane);  // as the dungeon's Create does, before any update
  hud_->Update(kFrame);
  EXPECT_TRUE(root_->GetEasyGroup()->IsVisible());
  EXPECT_FALSE(root_->GetStandardGroup()->IsVisible());
  EXPECT_EQ(EasyPlayerPicture()->GetTexture(), store_.entry(5));
  EXPECT_EQ(FindHudNode<EzPartnerStatusFrame>(root_)->GetFramePicture()->GetTexture(), store_.entry(5));
  // The hidden standard frames changed too: the event reaches every node.
  EXPECT_EQ(FindHudNode<PlayerStatusFrame>(root_)->GetFramePicture()->GetTexture(), store_.entry(5));
}

TEST_F(HudControllerTest, HidingHidesEverythingUntilTheNextFloorsSetUp) {
  ASSERT_NO_FATAL_FAILURE(Make(1));
  hud_->Update(kFrame);
  renderer_.calls.clear();
  hud_->Draw();
  // Shows that this HUD does draw something; without it the empty list after hiding would prove
  // nothing.
  EXPECT_FALSE(renderer_.calls.empty());
  hud_->SetHidden(true);
  renderer_.calls.clear();
  hud_->Draw();
  EXPECT_TRUE(renderer_.calls.empty());
  // Setting up the floor frame also clears the hidden state, with no SetHidden(false). The call
  // list is still empty from the check above, so whatever is in it next comes from the following
  // Draw.
  hud_->ShowFloorFrame(player_);
  EXPECT_FALSE(hud_->IsHidden());
  hud_->Draw();
  EXPECT_FALSE(renderer_.calls.empty());
}

// A menu or a story scene over the floor: the floor frame alone is left out
// of the drawing while covered, and comes back once uncovered.
TEST_F(HudControllerTest, ACoveredFloorFrameIsLeftOutAndTheRestStillDraws) {
  ASSERT_NO_FATAL_FAILURE(Make(1));
  hud_->ShowFloorFrame(player_);
  hud_->Update(kFrame);
  FloorFrame* frame = root_->GetFloorFrame();
  ASSERT_NE(frame, nullptr);
  // The frame has to be showing beforehand, or its absence under the cover would say nothing about
  // the cover.
  ASSERT_TRUE(frame->IsVisible());
  hud_->SetFloorFrameCovered(true);
  EXPECT_FALSE(frame->IsVisible());
  renderer_.calls.clear();
  hud_->Draw();
  EXPECT_FALSE(renderer_.calls.empty()) << "the status frames still draw";
  hud_->SetFloorFrameCovered(false);
  EXPECT_TRUE(frame->IsVisible());
}

TEST_F(HudControllerTest, ArrowsAndModeIconWaitWhileTheCameraFollowsSomeoneElse) {
  ASSERT_NO_FATAL_FAILURE(Make(1));
  CDungeonCamera* camera = map_->GetCamera();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->followed_, player_);
  // These calls only record what is wanted. The update then combines the wish with the camera's
  // target to decide what is visible.
  hud_->ShowDirectionArrows(true);
  hud_->SetModeIconVisible(true);
  hud_->Update(kFrame);
  EXPECT_TRUE(root_->GetArrows()->IsVisible());
  EXPECT_TRUE(root_->GetModeIcon()->IsVisible());

  // The nodes disappear but the wishes stay recorded, which is why following the player again
  // brings both back without a new Show call.
  camera->followed_ = nullptr;  // a scripted camera move
  hud_->Update(kFrame);
  EXPECT_FALSE(root_->GetArrows()->IsVisible());
  EXPECT_FALSE(root_->GetModeIcon()->IsVisible());
  EXPECT_TRUE(hud_->AreArrowsWanted());
  EXPECT_TRUE(hud_->IsModeIconWanted());

  camera->followed_ = player_;
  hud_->Update(kFrame);
  EXPECT_TRUE(root_->GetArrows()->IsVisible());
  EXPECT_TRUE(root_->GetModeIcon()->IsVisible());
}

TEST_F(HudControllerTest, ArrowsOffAfterTheDiagonalModeResetTheModeToAllDirections) {
  ASSERT_NO_FATAL_FAILURE(Make(1));
  hud_->ShowDirectionArrowsMode1(true);
  hud_->Update(kFrame);
  EXPECT_TRUE(root_->GetArrows()->IsVisible());
  EXPECT_EQ(root_->GetArrows()->GetMode(), DirectionArrows::DiagonalsOnly);
  // The controller drops the wish and its own mode at once, as the two checks before the update
  // show; the node is looked at only after the next update.
  hud_->ShowDirectionArrows(false);
  EXPECT_FALSE(hud_->AreArrowsWanted());
  EXPECT_EQ(hud_->GetArrowsMode(), DirectionArrows::AllDirections);
  hud_->Update(kFrame);
  EXPECT_FALSE(root_->GetArrows()->IsVisible());
  // The arrows' own mode stays until they are shown again.
  hud_->ShowDirectionArrows(true);
  hud_->Update(kFrame);
  EXPECT_EQ(root_->GetArrows()->GetMode(), DirectionArrows::AllDirections);
}

// In the standard layout the wheel turns by an animation. In the easy layout its group is hidden,
// so the wheel is set straight to its new angle and is already right if the player switches
// layouts.
TEST_F(HudControllerTest, ABarrageStepTurnsTheStandardWheelAtOnceOnlyWhileItIsHidden) {
  constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
  for (uint8_t layout : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(layout == 0 ? "easy" : "standard");
    // Put back before each Make, because the first pass leaves the slot at 1 and the second HUD
    // would then start there, with no step left to make.
    game_.barrageKind = 0;
    ASSERT_NO_FATAL_FAILURE(Make(layout));
    hud_->Update(kFrame);
    UISprite* wheel = root_->GetBulletHellFrame()->GetWheel();
    game_.barrageKind = 1;  // the player controller stores the slot, then tells the HUD
    hud_->SetBulletHellValue(1);
    EXPECT_EQ(wheel->RotationTween().playing, layout == 1);
    if (layout == 0) {
      // One slot is a quarter turn, so going from slot 0 to slot 1 ends at pi / 2.
      EXPECT_NEAR(wheel->GetLocalRotation(), kQuarter, 1e-5f);
    }
  }
}

TEST_F(HudControllerTest, TheEasyBarrageIconFollowsTheSlotInTheNextUpdate) {
  ASSERT_NO_FATAL_FAILURE(Make(0));
  game_.barrageKind = 0;
  hud_->Update(kFrame);
  EzBulletHellFrame* gauge = FindHudNode<EzBulletHellFrame>(root_);
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->GetShownSlot(), 0);
  // Only the stored slot changes and the HUD is not told. The easy gauge has to notice it in its
  // own update, unlike the standard wheel, which is turned by SetBulletHellValue.
  game_.barrageKind = 2;
  hud_->Update(kFrame);
  EXPECT_EQ(gauge->GetShownSlot(), 2);
  EXPECT_EQ(gauge->GetShownType(), player_->actorType_);
  // The expected piece comes from the same skin table and query as the player's present character,
  // so the test does not depend on who leads the sample dungeon.
  const HudBulletSkin* skin = BulletHellSkins().Find(player_->actorType_, CurrentHudSkinQuery(player_));
  ASSERT_NE(skin, nullptr);
  // Checked before the first frame is read, as indexing an empty list would be undefined.
  ASSERT_EQ(gauge->GetIcon()->frames_.size(), 1u);
  EXPECT_EQ(gauge->GetIcon()->frames_[0].left, skin->IconRect(2, -1).left);
  EXPECT_EQ(gauge->GetIcon()->frames_[0].top, skin->IconRect(2, -1).top);
  EXPECT_FALSE(gauge->GetIcon()->RotationTween().playing) << "no animation";
}

TEST_F(HudControllerTest, TheEasyHpBarFollowsThePlayersSpriteAlsoWhileTheCameraScrolls) {
  ASSERT_NO_FATAL_FAILURE(Make(0));
  hud_->Update(kFrame);
  EzPlayerStatusBar* bar = FindHudNode<EzPlayerStatusBar>(root_);
  ASSERT_NE(bar, nullptr);
  CDungeonCamera* camera = map_->GetCamera();
  struct Step {
    float playerX, playerY, cameraX, cameraY;
  } steps[] = {{800, 600, 700, 500}, {848, 600, 700, 500}, {896, 648, 760, 530}};
  for (const Step& s : steps) {
    player_->pixelPos_ = {s.playerX, s.playerY};
    camera->SetPosition(s.cameraX, s.cameraY);
    // There is no update between moving and checking, so the bar has to take its place during
    // Draw. A position worked out only in Update would trail behind the sprite.
    hud_->Draw();
    const auto [x, y] = bar->GetWorldPosition();
    // World position minus the camera's corner gives the screen position, then the bar's fixed
    // offset is added. The corner is read back from the camera because the position handed to
    // SetPosition need not be the corner.
    EXPECT_FLOAT_EQ(x, s.playerX - camera->GetCorner().x + EzPlayerStatusBar::kOffsetX);
    EXPECT_FLOAT_EQ(y, s.playerY - camera->GetCorner().y + EzPlayerStatusBar::kOffsetY);
  }
}

TEST_F(HudControllerTest, TheEasyPanelsShowThePlayersAndThePartnersValues) {
  ASSERT_NO_FATAL_FAILURE(Make(0));
  // Three different values, so a number wired to the wrong field is noticed.
  player_->hp_ = 37;
  player_->maxHp_ = 120;
  player_->satiety_ = 55;
  hud_->Update(kFrame);
  EzPlayerStatusBar* bar = FindHudNode<EzPlayerStatusBar>(root_);
  EXPECT_EQ(bar->GetHpNumber()->GetValue(), 37u);
  EXPECT_EQ(bar->GetMaxHpNumber()->GetValue(), 120u);
  EXPECT_EQ(bar->GetSatietyNumber()->GetValue(), 55u);
  EzPartnerStatusFrame* partner = FindHudNode<EzPartnerStatusFrame>(root_);
  // The sample floor may or may not give the player a partner. The picture must be visible exactly
  // when there is one, and the number is compared only then.
  CActor* first = map_->GetFriends().empty() ? nullptr : map_->GetFriends().front();
  EXPECT_EQ(partner->GetFramePicture()->IsVisible(), first != nullptr);
  if (first != nullptr) {
    EXPECT_EQ(partner->GetHpNumber()->GetValue(), static_cast<uint64_t>(first->hp_));
  }
}

}  // namespace
