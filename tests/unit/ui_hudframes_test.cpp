// The HUD status frames over a party in memory: the face following HP,
// costume and form; the player panel's alignments, blinking and hidden
// gauges; the shared value routines; the partner panel appearing with its
// partner and its mode icon; the condition bubble's line; the barrage
// wheel's turns and numbers; and the skins each frame takes on an actor
// change.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/experience.h"
#include "game/dungeon/dungeonmap.h"
#include "game/art/characterportraits.h"
#include "game/state/playrecord.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/hud/bullethellframe.h"
#include "game/ui/hud/conditionballoon.h"
#include "game/ui/hud/faceframe.h"
#include "game/ui/hud/hudskin.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/hud/partnerstatusframe.h"
#include "game/ui/hud/playerstatusframe.h"
#include "game/ui/numberlabel.h"
#include "game/ui/skewsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uievent.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;

// Mounts HUD status frames on a small party held in memory, changes the actors or the game data,
// steps the UI tree and reads the frames' getters. The frames reach the party through the map and
// game pointers in state_, so most changes need no notice and show after the next Step(). Two
// things are pushed instead: a skin change through ChangeActor(), which broadcasts from the root
// and so needs a mounted tree, and a wheel turn through StartRotation(). A scripted behaviour on
// the player supplies barrage costs, names, icons and the form, and tests adjust it through a
// borrowed pointer.
constexpr float kHudFrameTime = 1.0f / 60.0f;
// A quarter turn in radians, the wheel's step between two of its four slots.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;

// A behaviour with chosen barrage costs, a form and swapped barrage icons.
class ScriptedBehaviour final : public IActorImpl {
 public:
  explicit ScriptedBehaviour(CActor* actor) : IActorImpl(actor) {}
  void Setup() override {}
  // The mask keeps the index inside the four entries: 5 reads entry 1 and -1 reads entry 3.
  int GetBarrageCost(int index) const override { return costs[index & 3]; }
  int GetAltAnimIndex(int index) const override { return altIcons[index & 3]; }
  // Ignores its arguments and answers the chosen form, whatever is asked.
  int ForwardedQuery(int, int, int) override { return form; }
  std::string GetBarrageName(int index) const override { return "Barrage " + std::to_string(index); }

  // The costs differ, so a wrong slot shows up as a wrong number.
  int costs[4] = {1, 3, 5, 10};
  // With -1 a slot keeps the skin's own icon; another value picks a rectangle of the skin by its
  // index.
  int altIcons[4] = {-1, -1, -1, -1};
  int form = 0;
};

int Type(eConditionType type) { return static_cast<int>(type); }

// The player is the map's viewer from the start, while the partner is prepared but belongs to the
// party only after Join(). This lets a test cover the frames both before and after a partner
// appears.
class HudFrameTest : public orrin::test::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    GameServices::getInstance().gameData = &game_;
    state_.map = &map_;
    state_.game = &game_;
    map_.SetViewer(&player_);
    SetUpActor(player_, 45, 100);
    SetUpActor(partner_, 46, 100);
    auto behaviour = std::make_unique<ScriptedBehaviour>(&player_);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The player
    // owns the behaviour from then on.
    behaviour_ = behaviour.get();
    player_.SetBehaviour(std::move(behaviour));
  }
  void TearDown() override {
    // The frames hold pointers to state_, which points at the map and the game data, so they are
    // destroyed before anything else is undone.
    tree_.Destroy();
    // game_ dies with the fixture, so the shared services must not keep its address for a later
    // test.
    GameServices::getInstance().gameData = nullptr;
    UITest::TearDown();
  }
  static void SetUpActor(CActor& actor, int type, int32_t maxHp) {
    actor.actorType_ = static_cast<uint16_t>(type);
    // HP starts full. With a maximum of 100, as both actors get, an HP value is also its
    // percentage, which keeps the threshold tests readable.
    actor.hp_ = actor.maxHp_ = maxHp;
    actor.level_ = 1;
  }
  // Makes the frame the root of the tree and runs one step, so it has started and updated once
  // when it is returned. The tree owns it from here.
  template <class T>
  T* Mount(T* frame) {
    tree_.SetRoot(frame);
    Step();
    return frame;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) tree_.Update(kHudFrameTime);
  }
  void Join() { map_.GetFriends().push_back(&partner_); }
  // The event is broadcast at once, so skins can be checked without a Step().
  void ChangeActor(int32_t type) { tree_.GetRoot()->BroadcastEvent(std::make_shared<EvtChangeActor>(type)); }
  // The texture requests of the skin textures ("13,<index>,2").
  std::string LastRequest() const { return store_.requests.empty() ? "" : store_.requests.back(); }

  CDungeonMap map_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  CActor player_;
  CActor partner_;
  // Borrowed from player_, which owns the behaviour; valid as long as the player keeps it.
  ScriptedBehaviour* behaviour_ = nullptr;
  HudState state_;
  UITree tree_;
};

// --- face ---

TEST_F(HudFrameTest, FaceFollowsHpCostumeAndFormAndWaitsForItsPartner) {
  auto* root = new UIObject(0, true);
  // The second argument picks the party member, 0 for the player and 1 for the partner, and the
  // third is the picture's scale.
  auto* playerFace = new FaceFrame(0, 0, 1.0f, &state_);
  auto* partnerFace = new FaceFrame(0, 1, 2.0f / 3.0f, &state_);
  root->AddChild(partnerFace);
  root->AddChild(playerFace);
  Mount(root);
  EXPECT_FALSE(partnerFace->GetFaceSprite()->IsActive()) << "no partner yet";
  EXPECT_EQ(partnerFace->GetShownKey(), FaceFrame::kNoKey);
  EXPECT_EQ(partnerFace->GetFaceSprite()->GetLocalScaleX(), 2.0f / 3.0f);
  Join();
  Step();
  EXPECT_TRUE(partnerFace->GetFaceSprite()->IsActive()) << "shown in the next frame";
  // A key packs the actor type above bit 16, the costume in the second byte and the expression in
  // the lowest.
  EXPECT_EQ(partnerFace->GetShownKey() >> 16, 46u);

  const uint64_t healthy = playerFace->GetShownKey();
  EXPECT_EQ(healthy & 0xFF, static_cast<uint64_t>(eFaceExpression::Healthy));
  player_.hp_ = 30;  // 30 %: low health in the same frame
  Step();
  EXPECT_EQ(playerFace->GetShownKey() & 0xFF, static_cast<uint64_t>(eFaceExpression::LowHealth));
  // 31 of 100 is just above the low-health limit of 30 %, so the face goes back one stage, to
  // Hurt.
  player_.hp_ = 31;
  Step();
  EXPECT_EQ(playerFace->GetShownKey() & 0xFF, static_cast<uint64_t>(eFaceExpression::Hurt));

  // Expression changes reload the picture too, so the count is taken after them and later checks
  // are relative to it.
  const int32_t reloads = playerFace->GetReloadCount();
  Step(5);
  EXPECT_EQ(playerFace->GetReloadCount(), reloads) << "no reload without a change";
  game_.SetCharacterVariant(45, 2);
  Step();
  EXPECT_EQ(playerFace->GetReloadCount(), reloads + 1) << "a costume change reloads";
  EXPECT_EQ((playerFace->GetShownKey() >> 8) & 0xFF, 2u);
  EXPECT_EQ(playerFace->GetShownKey() & 0xFF, static_cast<uint64_t>(eFaceExpression::Hurt));
  // The key has no place for the form, so the frame must compare the form separately to notice
  // this change.
  behaviour_->form = 1;
  Step();
  EXPECT_EQ(playerFace->GetReloadCount(), reloads + 2) << "a form change reloads with the same expression";
  EXPECT_EQ(playerFace->GetShownForm(), 1);

  // A type past 32767 keeps its key whole.
  partner_.actorType_ = 40000;
  Step();
  EXPECT_EQ(partnerFace->GetShownKey() >> 16, 40000u);
  // 6 + 768 + 4294901760 = 4294902534, which does not fit a signed 32-bit integer. The ull suffix
  // keeps the expected sum in 64 bits.
  EXPECT_EQ(FaceFrame::PictureKey(6, 3, 65535), 6u + 3u * 256u + 65535ull * 65536u);
}

// --- shared value routines ---

TEST_F(HudFrameTest, ValueRoutinesSetLabelsAndGauges) {
  auto* root = new UIObject(0, true);
  NumberLabel* value = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  NumberLabel* maximum = MakeHudNumber(NumberLabel::kDigitsSmall, 9);
  SkewSprite* bar = MakeHudGauge(100.0f, 10.0f);
  AddHudChildren(*root, {value, maximum, bar});
  Mount(root);
  // Gives the anchor a known start, so the 10000 row proves a switch to the left and the row after
  // it a switch back.
  maximum->SetAnchor(UIObject::AnchorRight);
  struct Case {
    const char* routine;
    int64_t value, maximum;
    bool barShown;
    float scaleX;
    int32_t maxAnchor;
  };
  // The rows run in order on the same nodes, and the order matters. An empty maximum leaves the
  // gauge's scale alone, so 0/0 still shows the 0.5 of the row before, and 5/0 the 0.25 of 30/120.
  const Case cases[] = {
      {"hp", 50, 200, true, 0.25f, UIObject::AnchorRight},
      {"hp", 9999, 9999, true, 1.0f, UIObject::AnchorRight},
      {"hp", 5000, 10000, true, 0.5f, UIObject::AnchorLeft},
      {"hp", 0, 0, false, 0.5f, UIObject::AnchorRight},  // an empty maximum hides the gauge
      {"pair", 30, 120, true, 0.25f, UIObject::AnchorRight},
      {"pair", 5, 0, false, 0.25f, UIObject::AnchorRight},
      {"pair", 7, 7, true, 1.0f, UIObject::AnchorRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.routine << " " << c.value << "/" << c.maximum);
    if (std::string(c.routine) == "hp") {
      UpdateHpDisplay(c.value, c.maximum, *value, *maximum, *bar);
    } else {
      UpdateValuePairWithBar(c.value, c.maximum, *value, *maximum, *bar);
    }
    EXPECT_EQ(value->GetValue(), static_cast<uint64_t>(c.value));
    EXPECT_EQ(maximum->GetValue(), static_cast<uint64_t>(c.maximum));
    EXPECT_EQ(bar->IsActive(), c.barShown);
    // Dividing 0 by 0 would give NaN, and this check names that failure directly.
    EXPECT_FALSE(std::isnan(bar->GetLocalScaleX()));
    EXPECT_FLOAT_EQ(bar->GetLocalScaleX(), c.scaleX);
    EXPECT_EQ(maximum->GetAnchor(), c.maxAnchor);
  }
  UpdateValuePair(-4, 12, *value, *maximum);
  EXPECT_EQ(value->GetValue(), 0u) << "below 0 shows 0";
  // A shift by nothing must leave the node in place. The next call adds to the position, so from
  // 0, 0 it ends at 3, -2.
  MoveNodeBy(*value, 0.0f, 0.0f);
  MoveNodeBy(*value, 3.0f, -2.0f);
  EXPECT_EQ(value->GetLocalX(), 3.0f);
  EXPECT_EQ(value->GetLocalY(), -2.0f);
}

// --- player panel ---

TEST_F(HudFrameTest, PlayerPanelAlignsItsNumbers) {
  PlayerStatusFrame* frame = Mount(new PlayerStatusFrame(&state_));
  NumberLabel* maxHp = frame->GetMaxHpNumber();
  player_.maxHp_ = 9999;
  Step();
  EXPECT_EQ(maxHp->GetAnchor(), UIObject::AnchorRight);
  EXPECT_EQ(maxHp->GetLocalX(), 582.0f);
  // The fifth digit changes the layout: the number is anchored at its left edge and starts 60
  // units further left.
  player_.maxHp_ = 10000;
  Step();
  EXPECT_EQ(maxHp->GetAnchor(), UIObject::AnchorLeft) << "in the same frame";
  EXPECT_EQ(maxHp->GetLocalX(), 522.0f);

  NumberLabel* level = frame->GetLevelNumber();
  // The level switches at its second digit, from x 89 with a right anchor to x 59 with a left one.
  // Going back to 9 must restore both.
  player_.level_ = 9;
  Step();
  EXPECT_EQ(level->GetLocalX(), 89.0f);
  player_.level_ = 10;
  Step();
  EXPECT_EQ(level->GetLocalX(), 59.0f);
  EXPECT_EQ(level->GetAnchor(), UIObject::AnchorLeft);
  player_.level_ = 9;
  Step();
  EXPECT_EQ(level->GetLocalX(), 89.0f);
  EXPECT_EQ(level->GetAnchor(), UIObject::AnchorRight);
}

TEST_F(HudFrameTest, PlayerPanelBlinksAtLowHpAndGreysAtNone) {
  PlayerStatusFrame* frame = Mount(new PlayerStatusFrame(&state_));
  SkewSprite* bar = frame->GetHpBar();
  player_.hp_ = 30;  // exactly 30 %
  Step();
  EXPECT_TRUE(bar->ColorTween().playing);
  EXPECT_TRUE(frame->GetHpNumber()->ColorTween().playing);
  // The step easing switches between the colours without blending, and the repeat mode keeps the
  // blink going.
  EXPECT_EQ(bar->ColorTween().easing, EaseStep);
  EXPECT_EQ(bar->ColorTween().loopMode, LoopRepeat);
  // One point above the limit must stop the blink and also put the colours back, since a stopped
  // tween could leave the sprite in its blink colour.
  player_.hp_ = 31;
  Step();
  EXPECT_FALSE(bar->ColorTween().playing);
  EXPECT_FLOAT_EQ(bar->GetColorG(), 183.0f / 255.0f) << "back in the character's colour";
  EXPECT_FLOAT_EQ(frame->GetHpNumber()->GetColorR(), 1.0f);
  // Blinking is started again first, so the change to 0 HP has a running tween to stop.
  player_.hp_ = 20;
  Step();
  ASSERT_TRUE(bar->ColorTween().playing);
  player_.hp_ = 0;
  Step();
  EXPECT_FALSE(bar->ColorTween().playing);
  for (NumberLabel* label : {frame->GetHpNumber(), frame->GetMaxHpNumber()}) {
    EXPECT_FLOAT_EQ(label->GetColorR(), 135.0f / 255.0f);
  }
}

TEST_F(HudFrameTest, PlayerPanelHidesEmptyGauges) {
  PlayerStatusFrame* frame = Mount(new PlayerStatusFrame(&state_));
  // An empty maximum hides the satiety gauge, but its two numbers stay on screen.
  player_.satiety_ = 0;
  player_.maxSatiety_ = 0;
  player_.level_ = 5;
  player_.exp_ = ExpForLevel(5);  // exactly at the threshold
  Step();
  EXPECT_FALSE(frame->GetSatietyBar()->IsActive());
  EXPECT_TRUE(frame->GetSatietyNumber()->IsActive());
  EXPECT_TRUE(frame->GetMaxSatietyNumber()->IsActive());
  EXPECT_FALSE(frame->GetExpBar()->IsActive());
  player_.maxSatiety_ = 100;
  player_.satiety_ = 50;
  // The gauge shows progress inside the level: 11 of the 33 points between levels 5 and 6, so a
  // third.
  player_.exp_ = ExpForLevel(5) + 11;  // a third of level 5's span of 33
  Step();
  EXPECT_TRUE(frame->GetSatietyBar()->IsActive());
  EXPECT_FLOAT_EQ(frame->GetSatietyBar()->GetLocalScaleX(), 0.5f);
  EXPECT_TRUE(frame->GetExpBar()->IsActive());
  // The expected third rests on this span, so a changed experience table fails here with a clear
  // cause.
  ASSERT_EQ(ExpForLevel(6) - ExpForLevel(5), 33u);
  EXPECT_FLOAT_EQ(frame->GetExpBar()->GetLocalScaleX(), 1.0f / 3.0f);
}

TEST_F(HudFrameTest, GaugesWithAnEmptyMaximumFromTheFirstFrameStayHidden) {
  // Set before mounting, so no earlier update with valid values can hide a mistake in the frames'
  // first one.
  player_.hp_ = player_.maxHp_ = 0;
  player_.satiety_ = player_.maxSatiety_ = 0;
  partner_.hp_ = partner_.maxHp_ = 0;
  Join();
  auto* root = new UIObject(0, true);
  auto* player = new PlayerStatusFrame(&state_);
  auto* partner = new PartnerStatusFrame(0, 0, &state_);
  AddHudChildren(*root, {player, partner});
  Mount(root);
  EXPECT_FALSE(player->GetHpBar()->IsActive()) << "HP 0 / 0";
  EXPECT_FALSE(player->GetSatietyBar()->IsActive()) << "satiety 0 / 0";
  EXPECT_FALSE(partner->GetHpBar()->IsActive()) << "the partner's HP 0 / 0";
  EXPECT_EQ(player->GetHpNumber()->GetValue(), 0u);
  EXPECT_FLOAT_EQ(player->GetHpNumber()->GetColorR(), 135.0f / 255.0f) << "greyed as at no HP";
  // A gauge is hidden for its maximum, not its value: satiety 0 of 100 is active with scale 0,
  // whereas 0 of 0 was hidden.
  player_.maxSatiety_ = 100;
  player_.maxHp_ = 50;
  player_.hp_ = 50;
  Step();
  EXPECT_TRUE(player->GetSatietyBar()->IsActive());
  EXPECT_FLOAT_EQ(player->GetSatietyBar()->GetLocalScaleX(), 0.0f) << "0 of 100";
  EXPECT_TRUE(player->GetHpBar()->IsActive());
  EXPECT_FLOAT_EQ(player->GetHpBar()->GetLocalScaleX(), 1.0f);
}

// --- partner panel ---

TEST_F(HudFrameTest, PartnerPanelWaitsForItsPartnerAndShowsTheMode) {
  // The first two arguments differ so that the next check shows which one GetId() returns: the
  // second.
  PartnerStatusFrame* frame = Mount(new PartnerStatusFrame(7, 0, &state_));
  EXPECT_EQ(frame->GetId(), 0);
  EXPECT_FALSE(frame->GetFramePicture()->IsActive());
  EXPECT_TRUE(frame->GetFace()->IsActive()) << "the face node stays";
  EXPECT_FALSE(frame->GetFace()->GetFaceSprite()->IsActive()) << "and hides its picture";
  partner_.hp_ = 70;
  // Five digits, so the maximum takes its left-anchored place at x 953. It also puts 70 HP far
  // below 30 %, which starts the blink.
  partner_.maxHp_ = 12000;
  partner_.level_ = 12;
  Join();
  Step();
  EXPECT_TRUE(frame->GetFramePicture()->IsActive());
  EXPECT_EQ(frame->GetHpNumber()->GetValue(), 70u) << "values read at once";
  EXPECT_EQ(frame->GetLevelNumber()->GetValue(), 12u);
  EXPECT_EQ(frame->GetMaxHpNumber()->GetLocalX(), 953.0f);
  EXPECT_TRUE(frame->GetHpBar()->ColorTween().playing) << "blinks as the player's";
  EXPECT_EQ(frame->GetShownMode(), 0);
  partner_.partnerTactics_ = 1;
  Step();
  EXPECT_EQ(frame->GetShownMode(), 1) << "attack mode in the next frame";
  ASSERT_NE(frame->GetModeRect(1), nullptr);
  UISprite* icon = frame->GetModeIcon();
  icon->BuildGeometry();  // a rebuild from the frame keeps the mode's rectangle
  EXPECT_FLOAT_EQ(icon->LocalRect().minX, frame->GetModeRect(1)->left);
  EXPECT_FLOAT_EQ(icon->LocalRect().minY, frame->GetModeRect(1)->top);
  // Taking a skin replaces the icon's frames, so the frame has to apply the current mode again
  // afterwards.
  ChangeActor(45);
  Step();
  EXPECT_FLOAT_EQ(icon->frames_.at(0).left, frame->GetModeRect(1)->left) << "a new skin shows the mode again";
  // A mode on either side of the valid range gives null instead of a rectangle.
  EXPECT_EQ(frame->GetModeRect(-1), nullptr);
  EXPECT_EQ(frame->GetModeRect(PartnerStatusFrame::kModeCount), nullptr);

  // The query holds the costume first and the form second, so these look up costume 2 of kind 45
  // and form 1 of kind 72.
  const HudPartnerSkin* costume = PartnerStatusFrame::FindCharacterLayout(45, {2, 0});
  const HudPartnerSkin* form = PartnerStatusFrame::FindCharacterLayout(72, {0, 1});
  ASSERT_NE(costume, nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(costume->texture, 25);
  EXPECT_EQ(form->texture, 36);
  EXPECT_EQ(PartnerStatusFrame::FindCharacterLayout(3, {}), nullptr);
}

// --- condition balloon ---

class HudBalloonTest : public HudFrameTest {
 protected:
  void SetUp() override {
    HudFrameTest::SetUp();
    std::map<std::string, std::string> names;
    // Each name is C plus the condition's number, so a bubble's line spells out which conditions
    // it lists and in what order.
    for (int type = 0; type < 60; ++type) {
      names["const_g_pszConditionName_" + std::to_string(type)] = "C" + std::to_string(type);
    }
    ASSERT_NO_FATAL_FAILURE(texts_.set(names));
  }
  // Joins the text of the active labels. Names sit at even indexes and separators at odd ones, so
  // two conditions read as C2/C50.
  static std::string Line(const ConditionBalloon& balloon) {
    std::string line;
    for (int i = 0; i < ConditionBalloon::kLabelCount; ++i) {
      const TextLabel* label = balloon.GetLabel(i);
      if (label->IsActive() && !label->GetLines().empty()) line += label->GetLines()[0];
    }
    return line;
  }
  orrin::test::ScopedConstTexts texts_;
};

TEST_F(HudBalloonTest, ListsSixConditionsFromEachEnd) {
  auto* root = new UIObject(0, true);
  // The third argument picks the end to list from, false for the lowest numbers first and true for
  // the highest. The fourth picks the larger bubble.
  auto* mine = new ConditionBalloon(0, 0, false, true, &state_);
  auto* theirs = new ConditionBalloon(0, 1, true, true, &state_);
  auto* beyond = new ConditionBalloon(0, 2, true, true, &state_);
  AddHudChildren(*root, {mine, theirs, beyond});
  Join();
  // Added out of numeric order, so the order in the bubble must come from the condition numbers
  // and not from when they began.
  for (eConditionType t : {eConditionType::Confusion, eConditionType::Good, eConditionType::Slow,
                           eConditionType::Blind, eConditionType::Strong, eConditionType::Armor,
                           eConditionType::Poisoning, eConditionType::Dozing}) {
    player_.conditions_.Add(Type(t), 10, true);
    partner_.conditions_.Add(Type(t), 10, true);
  }
  Mount(root);
  // Seven listed (Dozing never is): the player's six lowest, the partner's six highest.
  EXPECT_EQ(Line(*mine), "C0/C4/C5/C11/C15/C17");
  // With room for six of the seven, the partner's line drops C0 where the player's drops C50.
  EXPECT_EQ(Line(*theirs), "C50/C17/C15/C11/C5/C4");
  EXPECT_FALSE(beyond->GetBubble()->IsActive()) << "no second partner";
  const TextLabel* harmful = mine->GetLabel(0);
  const TextLabel* helpful = mine->GetLabel(6);  // Strong
  // Harmful and helpful names have different colours, told apart here by single channels.
  EXPECT_FLOAT_EQ(harmful->GetColorR(), 252.0f / 255.0f);
  EXPECT_FLOAT_EQ(helpful->GetColorB(), 1.0f);
  EXPECT_FLOAT_EQ(helpful->GetColorR(), 175.0f / 255.0f);
}

TEST_F(HudBalloonTest, OneNameSizesTheBubbleAndTheSameSetIsLaidOutAgainOnlyAfterAllConditionsEnd) {
  auto* root = new UIObject(0, true);
  // Both bubbles follow the player and differ only in size, so their widths can be compared for
  // the same name.
  auto* large = new ConditionBalloon(0, 0, false, true, &state_);
  auto* small = new ConditionBalloon(0, 0, false, false, &state_);
  AddHudChildren(*root, {large, small});
  Mount(root);
  EXPECT_FALSE(large->GetBubble()->IsActive()) << "no conditions";
  // These two are not listed but still count as live. They stay on through the next steps, so
  // taking Poisoning away does not end all conditions.
  player_.conditions_.Add(Type(eConditionType::Dozing), 10, true);
  player_.conditions_.Add(Type(eConditionType::Speedrun), 10, true);
  Step();
  EXPECT_FALSE(large->GetBubble()->IsActive()) << "only conditions never listed";

  player_.conditions_.Add(Type(eConditionType::Poisoning), 10, true);
  Step();
  ASSERT_TRUE(large->GetBubble()->IsActive());
  EXPECT_EQ(Line(*large), "C50");
  EXPECT_FALSE(large->GetLabel(1)->IsActive()) << "no separator";
  const UIRect& name = large->GetLabel(0)->LocalRect();
  // A label without bounds has no usable rectangle, so its width counts as 0.
  const float width = large->GetLabel(0)->HasBounds() ? name.maxX - name.minX : 0.0f;
  // A single name makes the bubble as wide as the name plus a fixed margin, 52 for the large form
  // and 42 for the small one.
  EXPECT_FLOAT_EQ(large->GetBubble()->GetWidth(), width + 52.0f);
  EXPECT_FLOAT_EQ(small->GetBubble()->GetWidth(), width + 42.0f);

  const int32_t layouts = large->GetLayoutCount();
  // The bubble hides because nothing listed is left. Dozing and Speedrun are still live, so it
  // keeps its set, and Poisoning coming back needs no new layout.
  player_.conditions_.Remove(Type(eConditionType::Poisoning));
  Step();
  EXPECT_FALSE(large->GetBubble()->IsActive());
  player_.conditions_.Add(Type(eConditionType::Poisoning), 10, true);
  Step();
  EXPECT_TRUE(large->GetBubble()->IsActive());
  EXPECT_EQ(large->GetLayoutCount(), layouts) << "the same set again is not rebuilt";
  // A different set does need one, and the lower number goes in front.
  player_.conditions_.Add(Type(eConditionType::Quick), 10, true);
  Step();
  EXPECT_EQ(large->GetLayoutCount(), layouts + 1);
  EXPECT_EQ(Line(*large), "C2/C50");

  // Every condition ends: the bubble forgets its line, so the same set
  // coming back is laid out again.
  for (eConditionType t : {eConditionType::Dozing, eConditionType::Speedrun, eConditionType::Poisoning,
                           eConditionType::Quick}) {
    player_.conditions_.Remove(Type(t));
  }
  Step();
  // Forgetting the line depends on no condition being live at all, so this is checked before its
  // effect.
  ASSERT_EQ(player_.conditions_.GetLiveCount(), 0);
  EXPECT_FALSE(large->GetBubble()->IsActive());
  EXPECT_EQ(large->GetShownSet(), 0u);
  // The same pair as the last layout. Had the bubble kept its set, the count would stay at layouts
  // + 1.
  player_.conditions_.Add(Type(eConditionType::Poisoning), 10, true);
  player_.conditions_.Add(Type(eConditionType::Quick), 10, true);
  Step();
  EXPECT_TRUE(large->GetBubble()->IsActive());
  EXPECT_EQ(large->GetLayoutCount(), layouts + 2) << "the same set after all ended is laid out again";
  EXPECT_EQ(Line(*large), "C2/C50");
  EXPECT_EQ(large->GetLabel(-1), nullptr);
  EXPECT_EQ(large->GetLabel(ConditionBalloon::kLabelCount), nullptr);
}

// --- barrage wheel ---

TEST_F(HudFrameTest, BarrageWheelTurnsAQuarterPerStep) {
  // Chosen before mounting, so the wheel starts already turned by three quarters, with no turn to
  // play.
  game_.barrageKind = 3;
  BulletHellFrame* frame = Mount(new BulletHellFrame(&state_));
  UISprite* wheel = frame->GetWheel();
  EXPECT_FLOAT_EQ(wheel->GetLocalRotation(), 3 * kQuarter);
  EXPECT_FLOAT_EQ(frame->GetSlotIcon(3)->GetLocalScaleX(), 1.15f);
  game_.barrageKind = 0;  // forward from 3 wraps to 0
  // The first argument turns the wheel forward and false lets it play over time. The angle runs on
  // from 3 to 4 quarters; resetting it to 0 would spin the wheel backwards.
  frame->StartRotation(1, false);
  Step(20);
  EXPECT_FLOAT_EQ(wheel->GetLocalRotation(), 4 * kQuarter);
  EXPECT_FLOAT_EQ(frame->GetSlotIcon(0)->GetLocalScaleX(), 1.15f);
  // The slot that lost the selection shrinks back to 0.7 while the new one grows to 1.15.
  EXPECT_FLOAT_EQ(frame->GetSlotIcon(3)->GetLocalScaleX(), 0.7f);
  EXPECT_FLOAT_EQ(frame->GetSlotIcon(0)->GetLocalRotation(), -4 * kQuarter) << "icons stay upright";

  game_.barrageKind = 1;
  frame->StartRotation(1, false);
  Step(2);  // within 0.1 s
  game_.barrageKind = 2;
  // The second turn starts while the first is still running. The unfinished part must be carried
  // over: 4 + 1 + 1 = 6 quarters, with no drift.
  frame->StartRotation(1, false);
  Step(20);
  EXPECT_FLOAT_EQ(wheel->GetLocalRotation(), 6 * kQuarter) << "exactly two quarter turns on";
  EXPECT_FLOAT_EQ(frame->GetSlotIcon(2)->GetLocalRotation(), -6 * kQuarter);
  EXPECT_EQ(frame->GetNameLabel()->GetLines().at(0), "Barrage 2");

  game_.barrageKind = 1;
  // Here 0 turns back, from 6 quarters to 5, and true finishes the turn inside the call, so no
  // Step() comes before the checks.
  frame->StartRotation(0, true);
  EXPECT_FLOAT_EQ(wheel->GetLocalRotation(), 5 * kQuarter) << "an instant step ends at once";
  EXPECT_FLOAT_EQ(frame->GetSlotIcon(1)->GetLocalScaleX(), 1.15f);
}

TEST_F(HudFrameTest, BarrageNumbersCountUsesFromThePower) {
  // Slot 1 costs 3 in the scripted behaviour, so a power of 7 pays for two uses with 1 left over.
  game_.barrageKind = 1;
  game_.SetPower(7);
  BulletHellFrame* frame = Mount(new BulletHellFrame(&state_));
  EXPECT_EQ(frame->GetCostNumber()->GetValue(), 3u);
  EXPECT_EQ(frame->GetUsesNumber()->GetValue(), 2u) << "power 7 at cost 3";
  EXPECT_EQ(frame->GetPowerNumber()->GetValue(), 7u);
  EXPECT_FLOAT_EQ(frame->GetPowerGauge()->GetLocalScaleX(), 7.0f / static_cast<float>(player_.GetMaxBarrage()));
  // A cost of 0 cannot be divided by, so the frame shows 99 uses instead.
  behaviour_->costs[1] = 0;
  Step();
  EXPECT_EQ(frame->GetUsesNumber()->GetValue(), 99u) << "a free barrage";
  // Without a player the numbers and the gauge keep their last values.
  behaviour_->costs[1] = 2;
  Step();
  const float gaugeScale = frame->GetPowerGauge()->GetLocalScaleX();
  map_.SetViewer(nullptr);
  // With a player this power would give 20 / 2 = 10 uses. The old 7, 2 and 3 show that the update
  // left the numbers alone.
  game_.SetPower(20);
  Step();
  EXPECT_EQ(frame->GetPowerNumber()->GetValue(), 7u);
  EXPECT_EQ(frame->GetCostNumber()->GetValue(), 2u);
  EXPECT_EQ(frame->GetUsesNumber()->GetValue(), 3u);
  EXPECT_FLOAT_EQ(frame->GetPowerGauge()->GetLocalScaleX(), gaugeScale);
  EXPECT_EQ(frame->GetSlotIcon(-1), nullptr);
  EXPECT_EQ(frame->GetSlotIcon(BulletHellFrame::kSlotCount), nullptr);
}

// --- skins on an actor change ---

TEST_F(HudFrameTest, BeforeAnyActorChangeTheFramesShowTheDefaultSkinOnItsOwnAtlas) {
  const HudSkinArt* fallback = FindHudSkinArt(18);
  ASSERT_NE(fallback, nullptr);
  TextureEntry* skinAtlas = store_.entry(1);
  TextureEntry* commonAtlas = store_.entry(2);
  // Both atlases are registered before the frames exist, so the first texture request finds them
  // and the two can be told apart.
  store_.addresses[{13, 18}] = skinAtlas;
  store_.addresses[{13, 6}] = commonAtlas;
  auto* root = new UIObject(0, true);
  auto* player = new PlayerStatusFrame(&state_);
  auto* partner = new PartnerStatusFrame(0, 0, &state_);
  auto* barrage = new BulletHellFrame(&state_);
  AddHudChildren(*root, {player, partner, barrage});
  Join();
  Mount(root);
  struct Case {
    const char* sprite;
    const UISprite* node;
    float left;  // of its first frame
  };
  const Case cases[] = {
      {"player picture", player->GetFramePicture(), fallback->Piece(eHudPiece::PlayerFace).left},
      {"partner picture", partner->GetFramePicture(), fallback->Piece(eHudPiece::PartnerFace).left},
      {"mode icon", partner->GetModeIcon(), fallback->Piece(eHudPiece::CommandAccompany).left},
      {"barrage frame", barrage->GetBackground(), fallback->Piece(eHudPiece::ShotRevolverFrame).left},
      {"barrage icon 2", barrage->GetSlotIcon(2), fallback->rects[fallback->iconBase + 2].left},
  };
  // Texture and rectangle are checked together, because the skin's rectangles would cut out the
  // wrong pictures from the common atlas.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    EXPECT_EQ(c.node->GetHeldTexture(), skinAtlas);
    ASSERT_FALSE(c.node->frames_.empty());
    EXPECT_EQ(c.node->frames_[0].left, c.left);
  }
}

TEST_F(HudFrameTest, EveryFrameTakesItsSkinAndKeepsItForAnUnknownCharacter) {
  auto* root = new UIObject(0, true);
  auto* player = new PlayerStatusFrame(&state_);
  auto* partner = new PartnerStatusFrame(0, 0, &state_);
  auto* barrage = new BulletHellFrame(&state_);
  AddHudChildren(*root, {player, partner, barrage});
  Join();
  Mount(root);
  game_.SetCharacterVariant(45, 1);
  ChangeActor(45);
  EXPECT_EQ(LastRequest(), "13,27,2");
  ASSERT_EQ(player->GetFramePicture()->frames_.size(), 3u);
  // A copy, since the checks after the unknown kind compare against the state before it.
  const std::vector<SpriteFrame> frames = player->GetFramePicture()->frames_;
  const size_t requests = store_.requests.size();
  ChangeActor(3);
  EXPECT_EQ(store_.requests.size(), requests) << "no texture asked for kind 3";
  EXPECT_EQ(player->GetFramePicture()->frames_.size(), frames.size());
  EXPECT_EQ(player->GetFramePicture()->frames_[1].left, frames[1].left);
  // The kind is known this time but the costume is not, and this too must leave skin and requests
  // untouched.
  game_.SetCharacterVariant(45, 7);
  ChangeActor(45);
  EXPECT_EQ(store_.requests.size(), requests) << "a costume outside 0..3 keeps the skin";
  game_.SetCharacterVariant(45, 2);
  ChangeActor(45);
  EXPECT_EQ(LastRequest(), "13,25,2");

  // The 30-piece skin's barrage icons, one of them swapped by the behaviour.
  behaviour_->altIcons[2] = 5;
  ChangeActor(HudCharacter::PlayerNevelisk);
  const HudSkinArt* wide = FindHudSkinArt(33);
  ASSERT_NE(wide, nullptr);
  // This skin's icons start at rectangle 23, so slot 3 uses 26. Slot 2 would use 25, but the swap
  // gives rectangle 5, counted from the start of the list and not from the icons.
  EXPECT_EQ(barrage->GetSlotIcon(0)->frames_.at(0).left, wide->rects[23].left);
  EXPECT_EQ(barrage->GetSlotIcon(3)->frames_.at(0).left, wide->rects[26].left);
  EXPECT_EQ(barrage->GetSlotIcon(2)->frames_.at(0).top, wide->rects[5].top);
  EXPECT_EQ(barrage->GetBackground()->frames_.size(), 2u);
  // The form is part of the skin lookup, so it has to be in place before the event. It leads to
  // texture 36 and to a third piece in the wheel's frame.
  behaviour_->form = 1;
  ChangeActor(HudCharacter::Bramvelle);
  EXPECT_EQ(LastRequest(), "13,36,2");
  EXPECT_EQ(barrage->GetBackground()->frames_.size(), 3u) << "the second form's extended frame";
  EXPECT_EQ(partner->GetFramePicture()->frames_.size(), 3u);
}

}  // namespace
