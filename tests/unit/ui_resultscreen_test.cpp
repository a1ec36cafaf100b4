// The result screen over results in memory: the title and the reward picture
// by the kind of ending, the appear sequence's wait and length, the skip by
// any key (silent, nothing else), OK only once ready, the held function key
// hiding the panel, the members' status view opened by the tab keys and left
// by its return bar or its cancel key, a result without partners (and no
// partner key in the key help), a route outside the
// table, the finished look at once for a gallery, and the route name, the
// members' markers (the glyphs of the keys that open their status) and the
// equipment icons centred both ways on their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/save/keyconfig.h"
#include "game/state/rankingtable.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/helpbar.h"
#include "game/ui/result/resultactorstatus.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/result/resultwindow.h"
#include "game/ui/status/statusmenu.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/log_capture.h"
#include "support/ranking_tables.h"
#include "support/script_state.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;
using orrin::test::MakeRankedResult;

// A frame length that adds up exactly.
constexpr float kScreenFrame = 0.125f;
constexpr uint16_t kSampleRoute = 1;

constexpr const char* kScreenRoutes = R"(
RouteDescTable = {
  { name = "Camp", floor_count = {1, 1}, caution_turn_count = {0, 0, 0} },
  { name = "Caves", floor_count = {4, 4}, caution_turn_count = {0, 0, 0} },
}
)";

// Above the result root, as a hosting screen would be: counts the menu's
// close requests, which the root leaves to its owner.
class ResultCloseProbe final : public UIObject {
 public:
  explicit ResultCloseProbe(UIObject* child) : UIObject(0, true), child_(child) {}
  void Build() override { AddChild(child_); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override {
    if (event->GetTypeId() != EvtCloseRequestMsg::kTypeId) return false;
    if (static_cast<const EvtCloseRequestMsg&>(*event).senderId == ResultMenu::kClassId) ++requests;
    return true;
  }
  bool IsCloseRequested() const { return requests > 0; }

  int requests = 0;

 private:
  UIObject* child_;
};

class ResultScreenTest : public orrin::test::ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(texts_.set({{"HelpBar_resultHelp", "party help"}, {"HelpBar_resultHelpSolo", "solo help"}}));
    ASSERT_TRUE(routes_.LoadChunk(&manager_, kScreenRoutes, std::char_traits<char>::length(kScreenRoutes), "routes"));
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    root_ = new ResultRoot([this] { return &routes_; });
    probe_ = new ResultCloseProbe(root_);
    tree_.SetRoot(probe_);
    root_->Show();
  }
  void TearDown() override {
    tree_.Destroy();
    UIServices::getInstance() = {};
  }

  // Shows a result of the kind and starts the appear sequence.
  void Open(RunOutcome outcome, size_t partners = 1, uint16_t route = kSampleRoute) {
    result_ = MakeRankedResult(route, 1200, outcome, 3661, partners);
    root_->SetResult(result_.get());
    Menu().Reset();
  }
  // One update with exactly these keys held.
  void Step(std::set<int> held = {}, float dt = kScreenFrame) {
    keys_.frame(std::move(held));
    tree_.Update(dt);
  }
  // Plays frames without keys for the time.
  void Wait(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kScreenFrame) Step();
  }
  void ReachReady() {
    Wait(6.0f);
    ASSERT_EQ(Menu().GetState(), ResultMenu::Ready);
  }
  ResultMenu& Menu() { return *root_->GetMenu(); }
  ResultInfomation& Info() { return *Menu().GetInformation(); }
  StatusMenu& Status() { return *Menu().GetStatusMenu(); }
  void SendClose(int32_t sender) {
    Status().SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(sender, EvtCloseRequestMsg::kCancelled));
  }

  orrin::test::ScopedConstTexts texts_;
  RouteDescSet routes_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordingSoundPlayer sounds_;
  orrin::test::ScriptedMenuKeys keys_;
  UITree tree_;
  ResultRoot* root_ = nullptr;
  ResultCloseProbe* probe_ = nullptr;
  std::unique_ptr<RunResult> result_;
};

TEST_F(ResultScreenTest, TheKindOfEndingChoosesTheTitleAndOnlyAClearShowsItsRoutesPictureAfterAWait) {
  struct Case {
    RunOutcome outcome;
    int title;  // -1: none
    bool reward;
  };
  const Case cases[] = {
      {RunOutcome::Defeated, ResultInfomation::TitleDead, false},
      {RunOutcome::GaveUp, ResultInfomation::TitleDead, false},
      {RunOutcome::Cleared, ResultInfomation::TitleClear, true},
      {RunOutcome::ReturnedHome, ResultInfomation::TitleEscape, false},
      {RunOutcome::None, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    store_.requests.clear();
    Open(c.outcome);
    for (int t = 0; t < ResultInfomation::TitleCount; ++t) {
      EXPECT_EQ(Info().GetTitle(static_cast<ResultInfomation::Title>(t))->IsActive(), t == c.title) << t;
    }
    EXPECT_EQ(Menu().GetReward()->IsActive(), c.reward);
    EXPECT_FLOAT_EQ(Menu().GetDelay(), c.reward ? 2.0f : 0.0f);
    const bool asked = std::find(store_.requests.begin(), store_.requests.end(), "15,1,2") != store_.requests.end();
    EXPECT_EQ(asked, c.reward);
    EXPECT_EQ(Menu().GetState(), ResultMenu::Waiting);
    EXPECT_FALSE(Info().IsActive());
  }
}

TEST_F(ResultScreenTest, ThePartsAppearAfterTheWaitAndTheScreenIsReadyTwoPointSevenSecondsLater) {
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared);
    Open(cleared ? RunOutcome::Cleared : RunOutcome::Defeated);
    if (cleared) {
      Wait(2.0f - kScreenFrame);
      EXPECT_FALSE(Info().IsActive());
      EXPECT_EQ(Menu().GetState(), ResultMenu::Waiting);
    }
    Step();  // the wait ends
    EXPECT_EQ(Menu().GetState(), ResultMenu::Appearing);
    EXPECT_TRUE(Info().IsActive());
    EXPECT_LT(Info().GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Info().GetWindow()->GetAlpha(), 0.0f);  // waits 1 s
    Wait(2.5f);
    EXPECT_EQ(Menu().GetState(), ResultMenu::Appearing);
    EXPECT_LT(Menu().GetKeyHelp()->GetEffectiveAlpha(), 1.0f);
    Wait(0.5f);
    EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
    EXPECT_FLOAT_EQ(Info().GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Info().GetPlayerPanel()->GetAlpha(), 1.0f);
  }
}

TEST_F(ResultScreenTest, AnyKeyWhileWaitingOrAppearingShowsTheFinishedScreenSilentlyAndDoesNothingElse) {
  struct Case {
    const char* name;
    float before;  // seconds played before the key
    int key;
  };
  const Case cases[] = {
      {"during the picture's wait", 1.0f, MenuOk},
      {"at the start of the slide", 2.25f, MenuTabLeft},
      {"late in the slide", 4.0f, MenuTabRight},
      {"any other key", 3.0f, MenuCursorDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(RunOutcome::Cleared);
    Step();  // the menu takes keys from its second update on
    Wait(c.before);
    sounds_.played.clear();
    Step({c.key}, 0.0f);
    EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
    EXPECT_TRUE(Info().IsActive());
    EXPECT_FLOAT_EQ(Info().GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Info().GetWindow()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Info().GetPlayerPanel()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Info().GetPartnerPanel()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Menu().GetKeyHelp()->GetAlpha(), 1.0f);
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_FALSE(probe_->IsCloseRequested());
    EXPECT_FALSE(Status().IsActive());
    Step();
    EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
  }
}

TEST_F(ResultScreenTest, OkDuringTheSequenceOnlySkipsAndASecondPressAsksToClose) {
  Open(RunOutcome::Defeated);
  Step();
  Step({MenuOk});
  EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
  EXPECT_FALSE(probe_->IsCloseRequested());
  Step({MenuOk});  // held: no new press
  EXPECT_FALSE(probe_->IsCloseRequested());
  Step();
  Step({MenuOk});
  EXPECT_TRUE(probe_->IsCloseRequested());
  EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
}

TEST_F(ResultScreenTest, HoldingFunctionFourWhenReadyHidesThePanelTheKeyHelpAndTheDimUntilLetGo) {
  Open(RunOutcome::Cleared);
  ASSERT_NO_FATAL_FAILURE(ReachReady());
  Step({MenuFunction4});
  EXPECT_FALSE(Info().IsVisible());
  EXPECT_FALSE(Menu().GetKeyHelp()->IsVisible());
  // They keep updating, and the picture stays.
  EXPECT_TRUE(Info().IsActive());
  EXPECT_TRUE(Menu().GetReward()->IsVisible());
  tree_.Draw();
  for (const UIObject* drawn : tree_.GetDrawList()) EXPECT_NE(drawn, Info().GetDim());
  Step({MenuFunction4});
  EXPECT_FALSE(Info().IsVisible());
  Step();
  EXPECT_TRUE(Info().IsVisible());
  EXPECT_TRUE(Menu().GetKeyHelp()->IsVisible());
  EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
}

TEST_F(ResultScreenTest, TheRewardPictureAndTheDimLieBeneathThePanel) {
  Open(RunOutcome::Cleared);
  ASSERT_NO_FATAL_FAILURE(ReachReady());
  tree_.Draw();
  const auto& drawn = tree_.GetDrawList();
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], Menu().GetReward()->GetSprite());
  EXPECT_EQ(drawn[1], Info().GetDim());
}

TEST_F(ResultScreenTest, TheTabKeysOpenTheMembersStatusAndItsCancelKeyOrReturnBarComesBack) {
  struct Case {
    const char* name;
    std::set<int> keys;
    int32_t kind;
    int32_t who;
    int leaveKey;  // on the return bar, which has the focus: OK; anywhere: cancel
  };
  const Case cases[] = {
      {"player, OK on the return bar", {MenuTabLeft}, StatusMenu::LayoutResultPlayer, StatusMenu::kPlayerIndex, MenuOk},
      {"partner, OK on the return bar", {MenuTabRight}, StatusMenu::LayoutResultPartner, 0, MenuOk},
      {"both: the player", {MenuTabLeft, MenuTabRight}, StatusMenu::LayoutResultPlayer, StatusMenu::kPlayerIndex,
       MenuOk},
      {"player, cancel", {MenuTabLeft}, StatusMenu::LayoutResultPlayer, StatusMenu::kPlayerIndex, MenuCancel},
      {"partner, cancel", {MenuTabRight}, StatusMenu::LayoutResultPartner, 0, MenuCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(RunOutcome::Defeated, 2);
    ASSERT_NO_FATAL_FAILURE(ReachReady());
    sounds_.played.clear();
    Step(c.keys);
    EXPECT_EQ(Menu().GetState(), ResultMenu::StatusShown);
    EXPECT_TRUE(Status().IsActive());
    EXPECT_FALSE(Info().IsActive());
    EXPECT_FALSE(Menu().GetKeyHelp()->IsActive());
    EXPECT_EQ(Status().GetLayoutKind(), c.kind);
    EXPECT_EQ(Status().GetShownIndex(), c.who);
    EXPECT_EQ(Status().GetRecord(), result_.get());
    EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundDecide});
    Step();
    Step({c.leaveKey});
    EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
    EXPECT_FALSE(probe_->IsCloseRequested());
    EXPECT_TRUE(Info().IsActive());
    EXPECT_TRUE(Menu().GetKeyHelp()->IsActive());
    EXPECT_FALSE(Status().IsActive());
    EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundDecide, SoundCancel}));
    // Another close request is no one's.
    SendClose(UIClassId("Elsewhere"));
    EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
  }
}

TEST_F(ResultScreenTest, AResultWithoutPartnersHidesThePartnerPanelAndIgnoresTheNextMemberKey) {
  Open(RunOutcome::Defeated, 0);
  EXPECT_FALSE(Info().GetPartnerPanel()->IsActive());
  // Its key help names no partner status.
  EXPECT_EQ(Menu().GetKeyHelp()->GetHelpBar()->GetText(), "solo help");
  ASSERT_NO_FATAL_FAILURE(ReachReady());
  sounds_.played.clear();
  Step({MenuTabRight});
  EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
  EXPECT_FALSE(Status().IsActive());
  EXPECT_TRUE(sounds_.played.empty());
  // A later result with a partner brings the panel and its key back.
  Open(RunOutcome::Defeated, 1);
  EXPECT_TRUE(Info().GetPartnerPanel()->IsActive());
  EXPECT_EQ(Menu().GetKeyHelp()->GetHelpBar()->GetText(), "party help");
}

TEST_F(ResultScreenTest, AClearedRouteOutsideTheTableShowsNoNameNoPictureAndLogsOnce) {
  orrin::test::LogCapture log;
  Open(RunOutcome::Cleared, 1, 9);
  EXPECT_FALSE(Menu().GetReward()->IsActive());
  EXPECT_FLOAT_EQ(Menu().GetDelay(), 0.0f);
  EXPECT_TRUE(Info().GetTitle(ResultInfomation::TitleClear)->IsActive());
  EXPECT_TRUE(Info().GetWindow()->GetRouteName()->GetLines().empty() ||
              Info().GetWindow()->GetRouteName()->GetLines().front().empty());
  EXPECT_EQ(log.count("route 9"), 1);
}

TEST_F(ResultScreenTest, AGalleryShowsTheFinishedScreenAtOnce) {
  result_ = MakeRankedResult(kSampleRoute, 500, RunOutcome::ReturnedHome, 100000, 1);
  root_->SetResult(result_.get());
  Menu().ShowImmediately();
  EXPECT_EQ(Menu().GetState(), ResultMenu::Ready);
  EXPECT_TRUE(Info().IsActive());
  EXPECT_FLOAT_EQ(Menu().GetKeyHelp()->GetAlpha(), 1.0f);
  EXPECT_TRUE(Info().GetTitle(ResultInfomation::TitleEscape)->IsActive());
  Step();
  Step({MenuOk});
  EXPECT_TRUE(probe_->IsCloseRequested());
}

TEST_F(ResultScreenTest, TheRouteNameTheMarkersAndTheEquipmentIconsAreCentredOnTheirPlacesBothWays) {
  // Labels measure in a font: one for every font of the screen, set before the tree is built.
  orrin::test::UITestFont font;
  ASSERT_NO_FATAL_FAILURE(font.load());
  for (auto& f : UIServices::getInstance().fonts) f = &font.font;
  UITree tree;
  auto* root = new ResultRoot([this] { return &routes_; });
  tree.SetRoot(root);
  root->Show();
  result_ = MakeRankedResult(kSampleRoute, 1200, RunOutcome::Defeated, 3661, 1);
  root->SetResult(result_.get());
  root->GetMenu()->ShowImmediately();
  tree.Update(0.0f);
  ResultInfomation& info = *root->GetMenu()->GetInformation();

  // The route name's whole box, 600 x 40, straddles its place.
  const UIRect name = info.GetWindow()->GetRouteName()->GetWorldBounds();
  EXPECT_EQ(name.minX, 340.0f);
  EXPECT_EQ(name.minY, 145.0f);
  EXPECT_EQ(name.maxX, 940.0f);
  EXPECT_EQ(name.maxY, 185.0f);

  // Each member's marker is the key-guide glyph of the key that opens its status.
  EXPECT_EQ(info.GetPlayerMarker()->GetLines(),
            std::vector<std::string>{GameKeyConfigSetting::GetGameKeyGlyphText(MenuTabLeft)});
  EXPECT_EQ(info.GetPartnerMarker()->GetLines(),
            std::vector<std::string>{GameKeyConfigSetting::GetGameKeyGlyphText(MenuTabRight)});

  struct Case {
    const char* name;
    UIObject* node;
    float x, y;  // screen place
  };
  const Case cases[] = {
      {"player's marker", info.GetPlayerMarker(), 31.0f + 36.0f, 411.0f - 14.0f},
      {"partner's marker", info.GetPartnerMarker(), 631.0f + 36.0f, 411.0f - 14.0f},
      {"row 0 icon", info.GetPlayerPanel()->GetRow(0)->GetIcon(), 31.0f + 125.0f, 411.0f + 120.0f},
      {"row 2 icon", info.GetPartnerPanel()->GetRow(2)->GetIcon(), 631.0f + 165.0f, 411.0f + 240.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.node->IsActive());
    const UIRect r = c.node->GetWorldBounds();
    ASSERT_GT(r.maxX - r.minX, 4.0f);
    ASSERT_GT(r.maxY - r.minY, 4.0f);
    // Within a pixel: an odd size rounds its half down.
    EXPECT_NEAR((r.minX + r.maxX) / 2.0f, c.x, 1.0f);
    EXPECT_NEAR((r.minY + r.maxY) / 2.0f, c.y, 1.0f);
  }
  tree.Destroy();
}

TEST_F(ResultScreenTest, TheRootStartsHiddenAndTheMenuTakesTheKeys) {
  UITree tree;
  auto* root = new ResultRoot([this] { return &routes_; });
  tree.SetRoot(root);
  EXPECT_FALSE(root->IsActive());
  EXPECT_FALSE(root->IsVisible());
  EXPECT_EQ(root->GetId(), static_cast<int32_t>(HashFnv1String("ResultRoot")));
  EXPECT_EQ(root->GetMenu()->GetId(), static_cast<int32_t>(HashFnv1String("ResultMenu")));
  EXPECT_TRUE(root->GetMenu()->HasFlag(UIObject::Focused));
  EXPECT_FALSE(root->GetMenu()->GetStatusMenu()->IsActive());
}

}  // namespace
