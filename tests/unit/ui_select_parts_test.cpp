// The character-select screens' small parts: the title bar fitting its plate
// to the text, the name plate's equipment panel by which slot texts are
// given, and the picture switcher's slides (the first switch, a switch to
// nobody, quick switches, the entrance replayed on activation).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/select/actorimageswicher.h"
#include "game/ui/select/actornamebar.h"
#include "game/ui/select/titlebar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/textlabel.h"
#include "support/select_screen.h"

namespace {

using namespace Orrin::UI;
using orrin::test::SelectScreenTest;

using SelectPartsTest = SelectScreenTest;

// The 86 is the label's offset of 43 on both sides of the text. "Player" is 10 + 5 * 8 = 50 wide,
// so its plate is 136; an empty title still leaves a plate of 86.
TEST_F(SelectPartsTest, TheTitlePlateIsTheTextWidthPlus86WithTheTextAt43) {
  // The test font: capitals 10 wide, small letters 8.
  const struct {
    const char* text;
    float textWidth;
  } cases[] = {{"Player", 50.0f}, {"CHOOSE", 60.0f}, {"", 0.0f}};
  // One bar takes the titles in turn, so each SetTitle must replace the width the last one left,
  // also when it shrinks from 146 to 86.
  auto* bar = build(new TitleBar());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bar->SetTitle(c.text);
    EXPECT_EQ(bar->GetLabel()->GetLocalX(), 43.0f);
    EXPECT_EQ(bar->GetLabel()->GetLocalY(), 4.0f);
    EXPECT_EQ(bar->GetPlate()->GetWidth(), c.textWidth + 86.0f);
    // Owners centre the bar by its own bounds.
    EXPECT_EQ(bar->GetWidth(), c.textWidth + 86.0f);
  }
}

TEST_F(SelectPartsTest, TheEquipmentPanelShowsUnlessAllThreeSlotTextsAreNull) {
  auto* bar = build(new ActorNameBar(ActorNameBar::StylePartner));
  // Fills the three lines first, so that the cases can tell a line left alone from one written
  // anew.
  bar->SetTexts("Wren", "Knife", "Pot lid", "Charm");
  const struct {
    const char* slots[3];
    bool panel;
    // A null slot keeps the text its line had, even while the panel is hidden. The rows share one
    // bar and build on each other: the second gives only "Buckler", so "Knife" and "Charm" are
    // still those of the setup. The word "none" counts as a text like others and shows the panel.
    std::vector<std::string> lines;  // what the three lines read after
  } cases[] = {
      {{nullptr, nullptr, nullptr}, false, {"Knife", "Pot lid", "Charm"}},
      {{nullptr, "Buckler", nullptr}, true, {"Knife", "Buckler", "Charm"}},
      {{"none", "none", "none"}, true, {"none", "none", "none"}},
  };
  for (const auto& c : cases) {
    bar->SetTexts("Tamsin", c.slots[0], c.slots[1], c.slots[2]);
    EXPECT_EQ(bar->GetNameLabel()->GetLines(), std::vector<std::string>{"Tamsin"});
    EXPECT_EQ(bar->GetEquipPanel()->IsVisible(), c.panel);
    for (int slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      EXPECT_EQ(bar->GetEquipLabel(slot)->GetLines(), std::vector<std::string>{c.lines[size_t(slot)]});
    }
  }
  // A slot past the third gives null, so a caller looping too far gets no label.
  EXPECT_EQ(bar->GetEquipLabel(3), nullptr);
}

// The switcher's two pictures as the slides leave them.
class SwitcherTest : public SelectScreenTest {
 protected:
  ActorImageSwicher* switcher() {
    auto* s = build(new ActorImageSwicher());
    return s;
  }
  // Checks a slide that has just begun: the progress must still be 0, so call it right after the
  // switch or activation, before a frame runs. The x values are world positions, not local ones.
  static void expectSlide(ActorImage& picture, float fromX, float toX, float fromAlpha, float toAlpha) {
    EXPECT_TRUE(picture.IsVisible());
    EXPECT_TRUE(picture.PositionTween().playing);
    EXPECT_EQ(picture.PositionTween().progress, 0.0f);
    EXPECT_EQ(picture.PositionTween().fromX, fromX);
    EXPECT_EQ(picture.PositionTween().toX, toX);
    EXPECT_FALSE(picture.PositionTween().local);
    EXPECT_EQ(picture.AlphaTween().from, fromAlpha);
    EXPECT_EQ(picture.AlphaTween().to, toAlpha);
    EXPECT_FLOAT_EQ(picture.AlphaTween().duration, 0.1f);
    EXPECT_EQ(picture.AlphaTween().easing, EaseSineOut);
  }
};

TEST_F(SwitcherTest, TheFirstSwitchHasNoOutgoingPictureAndNobodySlidesTheOldOneOut) {
  ActorImageSwicher* s = switcher();
  EXPECT_EQ(s->GetCurrent(), -1);
  EXPECT_FALSE(s->GetIncoming()->IsVisible());
  EXPECT_FALSE(s->GetOutgoing()->IsVisible());

  // Nobody was current (-1), so no picture has to leave and the outgoing one stays hidden.
  s->Switch(45);
  EXPECT_FALSE(s->GetOutgoing()->IsVisible());
  expectSlide(*s->GetIncoming(), 610.0f, 640.0f, 0.0f, 1.0f);
  EXPECT_EQ(s->GetIncoming()->GetRequested(), 45);
  // Longer than the 0.1 s fade, so the picture has come to rest.
  run(0.2f);
  EXPECT_EQ(s->GetIncoming()->GetWorldPosition().first, 640.0f);
  EXPECT_EQ(s->GetIncoming()->GetAlpha(), 1.0f);

  // 45 passes from the incoming to the outgoing picture, which takes over at the resting place,
  // 640 and opaque, and leaves to the right.
  s->Switch(-1);
  EXPECT_FALSE(s->GetIncoming()->IsVisible());
  expectSlide(*s->GetOutgoing(), 640.0f, 670.0f, 1.0f, 0.0f);
  EXPECT_EQ(s->GetOutgoing()->GetRequested(), 45);
  EXPECT_EQ(s->GetCurrent(), -1);
}

TEST_F(SwitcherTest, QuickSwitchesRestartBothSlidesFromTheirStart) {
  ActorImageSwicher* s = switcher();
  s->Switch(45);
  // Ends on 45 again, a character that has already been shown and sent out.
  for (int32_t next : {52, 68, 45}) {
    SCOPED_TRACE(next);
    // Shorter than the 0.1 s fade, so the incoming picture is still short of 640. The next switch
    // nevertheless starts its way out from 640 at full alpha, not from where it had got to.
    run(0.04f);  // part way
    EXPECT_GT(s->GetIncoming()->PositionTween().progress, 0.0f);
    // Read before the switch, which replaces the current character.
    const int32_t before = s->GetCurrent();
    s->Switch(next);
    expectSlide(*s->GetIncoming(), 610.0f, 640.0f, 0.0f, 1.0f);
    expectSlide(*s->GetOutgoing(), 640.0f, 670.0f, 1.0f, 0.0f);
    EXPECT_EQ(s->GetOutgoing()->GetRequested(), before);
    EXPECT_EQ(s->GetIncoming()->GetRequested(), next);
  }
}

TEST_F(SwitcherTest, ActivationReplaysTheEntranceAndDeactivationHidesBoth) {
  ActorImageSwicher* s = switcher();
  s->Switch(45);
  // A second switch gives the outgoing picture a character too, so its staying hidden after the
  // activation is not just for want of one.
  s->Switch(52);
  run(0.2f);
  s->Deactivate();
  EXPECT_FALSE(s->GetIncoming()->IsVisible());
  EXPECT_FALSE(s->GetOutgoing()->IsVisible());
  s->Activate();
  // The current character slides in again; nobody leaves.
  EXPECT_EQ(s->GetCurrent(), 52);
  EXPECT_FALSE(s->GetOutgoing()->IsVisible());
  expectSlide(*s->GetIncoming(), 610.0f, 640.0f, 0.0f, 1.0f);
  // The slide checks above read only the tween; this reads the picture itself, which must be
  // transparent before the first frame or it would flash up at full alpha.
  EXPECT_EQ(s->GetIncoming()->GetAlpha(), 0.0f);
  EXPECT_EQ(s->GetIncoming()->GetLocalScaleX(), 1.0f);
  tree_.Destroy();
  expectNoTextureHeld();
}

}  // namespace
