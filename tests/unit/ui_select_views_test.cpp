// The player, partner and confirmation views: OK reporting once after the
// chosen-animation, the lone candidate reported without a key, the partner
// view without a partner, the characters' lines, cancel and the status page
// request, the chosen-animation's end, and the confirmation's two layouts
// with the names and the "none" text of empty slots.
#include <gtest/gtest.h>

#include <vector>

#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/select/actorimageswicher.h"
#include "game/ui/select/actornamebar.h"
#include "game/ui/select/characterconfirmmenu.h"
#include "game/ui/select/choiceviews.h"
#include "game/ui/select/faceicongrid.h"
#include "game/ui/select/titlebar.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "support/select_screen.h"

namespace {

using namespace Orrin::UI;
using orrin::test::SelectScreenTest;

class ChoiceViewTest : public SelectScreenTest {
 protected:
  // A view built under the probe, given the candidates and shown.
  template <class View>
  View* open(const std::vector<int32_t>& candidates) {
    auto* view = new View();
    build(view);
    // Hidden while the candidates are set, so that Show is a real change from hidden to shown. The
    // frame after it is part of the opening: a lone player candidate is already reported in it.
    view->Hide();
    view->SetCandidates(candidates);
    view->Show();
    tree_.Update(kFrame);
    return view;
  }
};

TEST_F(ChoiceViewTest, OkTwiceReportsOnceAfterHalfASecond) {
  auto* view = open<PlayerSelectMenu>({52, 45});
  // The first of the list is current without a key, by list order and not by number.
  EXPECT_EQ(view->GetSwitcher()->GetCurrent(), 52);
  keyRepeat({MenuCursorRight});
  EXPECT_EQ(view->GetSwitcher()->GetCurrent(), 45);
  keyDown({MenuOk});
  // Comes while the first OK's wait is running; it must neither speak the line again nor add a
  // second request.
  keyDown({MenuOk});
  EXPECT_TRUE(view->IsLocked());
  EXPECT_FALSE(view->GetGrid()->IsActive());
  EXPECT_EQ(sounds_.voices, std::vector<int32_t>{3011});
  // With the frames of the two keys this stays under 0.5 s; the next 0.2 s go past it.
  run(0.4f);
  EXPECT_TRUE(probe_->requests.empty()) << "not before half a second";
  run(0.2f);
  // Left shown (no parent hides it here), the view still reports once.
  run(1.0f);
  EXPECT_EQ(probe_->requests, std::vector<uint32_t>{kPartnerSelectRequest});
  // Locked, cancel does nothing either.
  keyDown({MenuCancel});
  EXPECT_TRUE(probe_->closes.empty());
}

TEST_F(ChoiceViewTest, TheOnlyPlayerCandidateIsReportedAtTheFirstUpdate) {
  // Built by hand, since the frame in open would already send the report and the state between
  // Show and the first update could not be seen.
  auto* view = new PlayerSelectMenu();
  build(view);
  view->Hide();
  view->SetCandidates({68});
  view->Show();
  // Locked from Show on, so no key can choose a second time before the report goes out.
  EXPECT_TRUE(view->IsLocked());
  EXPECT_FALSE(view->GetSwitcher()->IsActive());
  tree_.Update(kFrame);
  EXPECT_EQ(probe_->requests, std::vector<uint32_t>{kPartnerSelectRequest});
  EXPECT_TRUE(sounds_.voices.empty());
}

TEST_F(ChoiceViewTest, WithNoPartnerShownOkRefusesAndReportsAtOnceAndF2DoesNothing) {
  auto* view = open<PartnerSelectMenu>({});
  EXPECT_EQ(view->GetSwitcher()->GetCurrent(), -1);
  EXPECT_FALSE(view->GetNameBar()->IsVisible());
  keyDown({MenuFunction2});
  EXPECT_TRUE(probe_->requests.empty());
  // With nobody to animate there is no half second to wait: the refusal sounds, the grid stops
  // taking keys and the confirmation is requested within the next frame.
  keyDown({MenuOk});
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundRefused});
  EXPECT_TRUE(sounds_.voices.empty());
  EXPECT_FALSE(view->GetGrid()->IsActive());
  tree_.Update(kFrame);
  EXPECT_EQ(probe_->requests, std::vector<uint32_t>{kConfirmRequest});
}

TEST_F(ChoiceViewTest, ThePartnerViewOpensTheStatusPageAndCancelsWithItsId) {
  auto* view = open<PartnerSelectMenu>({68, 52});
  EXPECT_TRUE(view->GetNameBar()->IsVisible());
  EXPECT_FALSE(view->GetNameBar()->GetEquipPanel()->IsVisible());
  keyDown({MenuFunction2});
  EXPECT_EQ(probe_->requests, std::vector<uint32_t>{kStatusRequest});
  // The status request did not lock the view, so cancel still works. The sounds checked below hold
  // the cancel alone, as the status key makes none.
  keyDown({MenuCancel});
  // The -1 is the close message's result; the confirmation view sends 1 or 0 in its place.
  EXPECT_EQ(probe_->closes, (std::vector<std::pair<int32_t, int32_t>>{{PartnerSelectMenu::kClassId, -1}}));
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
}

TEST_F(ChoiceViewTest, ACharacterIsChosenWithItsLineOrSilently) {
  const struct {
    int32_t type;
    std::vector<int32_t> voices;
  } cases[] = {{45, {3011}}, {52, {3911}}, {68, {6511}}, {161, {1368}}, {46, {}}, {12, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The sounds outlive the tree destroyed at the end of each round.
    sounds_.voices.clear();
    // A lone partner waits for OK, unlike a lone player, who is reported by himself.
    auto* view = open<PartnerSelectMenu>({c.type});
    keyDown({MenuOk});
    EXPECT_EQ(sounds_.voices, c.voices);
    // The timer counts down from 0.5 and started with the OK, not with Show.
    EXPECT_FLOAT_EQ(view->GetTimer(), 0.5f - kFrame);  // the key's frame has run
    tree_.Destroy();
  }
}

TEST_F(ChoiceViewTest, TheChosenCharacterGrowsRisesAndFadesInAThirdOfASecond) {
  auto* view = open<PlayerSelectMenu>({45, 52});
  // Lets the entrance slide end, so that the scale and place measured below come from the
  // chosen-animation alone.
  run(0.2f);
  keyDown({MenuOk});
  ActorImage& picture = *view->GetSwitcher()->GetIncoming();
  // Not yet half of the third of a second, so the scale must lie strictly between its ends.
  run(0.15f);
  EXPECT_GT(picture.GetLocalScaleX(), 1.0f);
  EXPECT_LT(picture.GetLocalScaleX(), 1.1f);
  // 0.35 s in all: past the animation's 0.33 s but short of the report at 0.5 s.
  run(0.2f);
  EXPECT_FLOAT_EQ(picture.GetLocalScaleX(), 1.1f);
  EXPECT_FLOAT_EQ(picture.GetLocalScaleY(), 1.1f);
  EXPECT_EQ(picture.GetAlpha(), 0.0f);
  EXPECT_EQ(picture.GetWorldPosition(), (std::pair<float, float>{640.0f, -30.0f}));
}

TEST_F(ChoiceViewTest, TheTitleIsCentredAcrossTheCanvas) {
  // The canvas is 1280 wide: (1280 - 136) / 2 = 572.
  auto* view = open<PlayerSelectMenu>({45, 52});
  // "Player": 50 wide, so a plate of 136.
  EXPECT_EQ(view->GetTitle()->GetWorldPosition(), (std::pair<float, float>{572.0f, 30.0f}));
}

class ConfirmViewTest : public SelectScreenTest {
 protected:
  void SetUp() override {
    SelectScreenTest::SetUp();
    GameServices::getInstance().gameData = &game_;
  }
  void TearDown() override {
    // The base tears down first, while the game data can still be reached. The pointer is cleared
    // after it, since game_ ends with the fixture and the services would keep a dangling pointer.
    SelectScreenTest::TearDown();
    GameServices::getInstance().gameData = nullptr;
  }
  CharacterConfirmMenu* open() {
    auto* view = build(new CharacterConfirmMenu());
    return view;
  }
  // Must stay declared before game_, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
};

TEST_F(ConfirmViewTest, WithoutAPartnerThePlayerStandsInTheMiddle) {
  const struct {
    int32_t partner;
    float playerX, playerBackdropX, barX, barY;
    bool partnerShown;
  } cases[] = {{-1, 540, 310, 720, 380, false}, {52, 230, 76, 350, 220, true}};
  // One view serves both cases, so the second must move everything from the lone layout to the
  // pair's and bring the partner's parts back.
  CharacterConfirmMenu* view = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partner);
    view->ShowSelection(45, c.partner);
    // Read before a frame runs: the slide starts 30 to the left of the resting place, so from 510
    // for a lone player and from 200 in a pair.
    EXPECT_EQ(view->GetPlayerPicture()->PositionTween().fromX, c.playerX - 30.0f);
    run(0.2f);
    EXPECT_EQ(view->GetPlayerPicture()->GetWorldPosition().first, c.playerX);
    EXPECT_EQ(view->GetPlayerPicture()->GetAlpha(), 1.0f);
    EXPECT_EQ(view->GetPlayerBackdrop()->GetLocalX(), c.playerBackdropX);
    EXPECT_EQ(view->GetPlayerNameBar()->GetLocalX(), c.barX);
    EXPECT_EQ(view->GetPlayerNameBar()->GetLocalY(), c.barY);
    EXPECT_EQ(view->GetPartnerPicture()->IsVisible(), c.partnerShown);
    EXPECT_EQ(view->GetPartnerBackdrop()->IsVisible(), c.partnerShown);
    EXPECT_EQ(view->GetPartnerNameBar()->IsVisible(), c.partnerShown);
    if (c.partnerShown) {
      EXPECT_EQ(view->GetPartnerPicture()->GetWorldPosition().first, 1050.0f);
    }
  }
}

TEST_F(ConfirmViewTest, EmptySlotsReadNoneAndAPartnerWithNothingStoredAddsNoRecord) {
  CharacterConfirmMenu* view = open();
  // The precondition: 68 has no record yet. Showing the pair must only look it up, as a record
  // added here would change the game data just by viewing it. The count of 0 below covers the
  // player as well.
  ASSERT_EQ(game_.FindCharacterEquipment(68), nullptr);
  view->ShowSelection(45, 68);
  EXPECT_EQ(game_.FindCharacterEquipment(68), nullptr);
  EXPECT_EQ(game_.CharacterEquipmentCount(), 0u);
  for (ActorNameBar* bar : {view->GetPlayerNameBar(), view->GetPartnerNameBar()}) {
    // "none" is a text and not null, so the panel stays shown although the slots are empty.
    EXPECT_TRUE(bar->GetEquipPanel()->IsVisible());
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(bar->GetEquipLabel(slot)->GetLines(), std::vector<std::string>{"none"}) << slot;
    }
  }
}

TEST_F(ConfirmViewTest, OkConfirmsCancelGoesBackAndOtherKeysAreHeld) {
  CharacterConfirmMenu* view = open();
  view->ShowSelection(45, -1);
  keyDown({MenuCursorLeft});
  EXPECT_TRUE(probe_->closes.empty());
  keyDown({MenuOk});
  // The view does not lock after OK, unlike the choice views, so both keys report: 1 for
  // confirmed, then 0 for going back.
  keyDown({MenuCancel});
  EXPECT_EQ(probe_->closes, (std::vector<std::pair<int32_t, int32_t>>{{CharacterConfirmMenu::kClassId, 1},
                                                                     {CharacterConfirmMenu::kClassId, 0}}));
  view->Hide();
  EXPECT_FALSE(view->GetPlayerPicture()->IsVisible());
}

}  // namespace
