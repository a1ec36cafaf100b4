// Damage popups: text, colour and offset by kind, the delay and the one
// second of rise and fade, the order of several, and the actor's popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/damagepopup.h"
#include "game/dungeon/dungeonmap.h"
#include "support/const_texts.h"
#include "support/dungeon_floor.h"
#include "support/ui_font.h"

namespace {

using P = CDamagePopup;

// The popups are drawn through a recording font, so the tests read positions and colours instead
// of pixels. With the owner at (500, 400) and the camera at (100, 50), popups hang from the screen
// point (400, 350).
class DamagePopupTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(font.load());
    ASSERT_NO_FATAL_FAILURE(texts.set({{"DamagePopup_113", "{0}"},
                                       {"DamagePopup_kMissMessage_0", "Missed"},
                                       {"DamagePopup_118", "+{0} power"},
                                       {"DamagePopup_128", "+{0} coins"}}));
    owner.pixelPos_ = {500.0f, 400.0f};
    popups.SetFont(&font.font);
  }
  // Draws once; the first glyph of each popup is where its text starts.
  std::vector<orrin::test::DrawnGlyph> Frame() {
    // The drawer keeps adding to its list, so it is emptied first and the result holds the glyphs
    // of this one draw.
    font.drawer.drawn.clear();
    popups.Draw(camera);
    return font.drawer.drawn;
  }
  static std::string Text(const P::Entry& e) { return e.text.data(); }

  orrin::test::UITestFont font;
  orrin::test::ScopedConstTexts texts;
  // The owner is declared before the popups because they take its address when they are built, and
  // members are built in the order they are declared.
  TestObj owner{eGameObjType::Actor, "owner"};
  P popups{&owner};
  FloatPoint camera{100.0f, 50.0f};
};

TEST_F(DamagePopupTest, TextColourAndOffsetByKind) {
  struct Case {
    int kind;
    int value;
    const char* text;
    float offset;
    float rgb[3];
  };
  // The offset is 10 pixels per character, so the 8 characters of "+5 power" give 80. A miss
  // counts 5 for each, and the 6 of "Missed" give 30.
  const Case cases[] = {
      {P::Damage, 123, "123", 30.0f, {255, 255, 255}},
      {P::Damage, -7, "-7", 20.0f, {255, 255, 255}},
      {P::Heal, 15, "15", 20.0f, {141, 245, 161}},
      {P::Miss, 99, "Missed", 30.0f, {255, 255, 255}},
      {P::Power, 5, "+5 power", 80.0f, {245, 142, 141}},
      {P::Money, 1000, "+1000 coins", 110.0f, {252, 204, 31}},
  };
  for (const Case& c : cases) {
    popups.Clear();
    popups.Add(c.kind, c.value, 0.0f);
    ASSERT_EQ(popups.GetEntries().size(), 1u) << c.text;
    const P::Entry& e = popups.GetEntries().front();
    EXPECT_EQ(Text(e), c.text);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.value, c.value);
    EXPECT_FLOAT_EQ(e.offsetX, c.offset) << c.text;
    const auto glyphs = Frame();
    ASSERT_FALSE(glyphs.empty()) << c.text;
    // The offset moves the text left of the owner's screen position: "123" starts at 500 - 100 -
    // 30 = 370. The height is the same for every kind, 400 - 50 - 170 = 180.
    EXPECT_FLOAT_EQ(glyphs[0].destination.x, 500.0f - 100.0f - c.offset) << c.text;
    EXPECT_FLOAT_EQ(glyphs[0].destination.y, 400.0f - 50.0f - 170.0f) << c.text;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(font.drawer.color[i], c.rgb[i] / 255.0f) << c.text;
    EXPECT_FLOAT_EQ(font.drawer.color[3], 1.0f);
  }
  popups.Clear();
  // The kinds in use end below 5. An unknown kind is dropped when it is added, so no empty entry
  // is left behind.
  popups.Add(5, 1, 0.0f);
  popups.Add(-1, 1, 0.0f);
  EXPECT_TRUE(popups.GetEntries().empty()) << "unknown kinds";
}

TEST_F(DamagePopupTest, ADelayedPopupWaitsThenRisesAndFadesForOneSecond) {
  popups.Add(P::Damage, 10, 0.2f);
  popups.Update(0.1f);
  EXPECT_TRUE(Frame().empty()) << "hidden during its delay";
  // The delay of 0.2 is used up exactly here, so the popup appears at its starting height of 180
  // and none of its second of movement is lost.
  popups.Update(0.1f);
  auto glyphs = Frame();
  ASSERT_FALSE(glyphs.empty()) << "shown once the delay has passed";
  EXPECT_FLOAT_EQ(glyphs[0].destination.y, 180.0f);
  // Half a second in, the rise is 1.5 x 0.5 x 40 = 30 pixels. The alpha is still 0.75, so the fade
  // is slower at first than a straight line, which would be at 0.5.
  popups.Update(0.5f);
  glyphs = Frame();
  ASSERT_FALSE(glyphs.empty());
  EXPECT_NEAR(glyphs[0].destination.y, 180.0f - 30.0f, 1e-3f) << "(2 - t) t 40 at t = 0.5";
  EXPECT_NEAR(font.drawer.color[3], 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(glyphs[0].destination.x, 500.0f - 100.0f - 20.0f) << "no sideways drift";

  // 1.2 s after it was added it is gone.
  popups.Clear();
  popups.Add(P::Heal, 3, 0.2f);
  // The lifetime is the delay plus one second: a popup is kept at 1.19 and gone at exactly 1.2.
  // Each side of the limit uses a fresh popup and a single step, so no rounding from added steps
  // comes in.
  popups.Update(1.19f);
  EXPECT_EQ(popups.GetEntries().size(), 1u);
  popups.Clear();
  popups.Add(P::Heal, 3, 0.2f);
  popups.Update(1.2f);
  EXPECT_TRUE(popups.GetEntries().empty());
}

TEST_F(DamagePopupTest, PopupsKeepTheirOrderAndLeaveInIt) {
  popups.Add(P::Damage, 1, 0.0f);
  popups.Add(P::Miss, 0, 0.0f);
  popups.Add(P::Damage, 333, 0.3f);
  popups.Add(P::Heal, 4, 0.0f);
  // Inside this test the name hides the fixture's member of the same name, so texts() lists the
  // popups and does not touch the message texts.
  auto texts = [this] {
    std::vector<std::string> out;
    for (const P::Entry& e : popups.GetEntries()) out.push_back(Text(e));
    return out;
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "Missed", "333", "4"}));
  const auto glyphs = Frame();
  // Glyph 0 is "1", glyphs 1 to 6 spell "Missed", and glyph 7 is "4", because "333" is still
  // waiting for its delay.
  ASSERT_EQ(glyphs.size(), 1u + 6u + 1u) << "the delayed one is not drawn yet";
  EXPECT_FLOAT_EQ(glyphs[0].destination.x, 390.0f);
  EXPECT_FLOAT_EQ(glyphs[1].destination.x, 370.0f);
  EXPECT_FLOAT_EQ(glyphs[7].destination.x, 390.0f);
  // The three popups without a delay end together at 1.0. The one delayed by 0.3 has then run for
  // 0.7 and needs 0.3 more.
  popups.Update(1.0f);
  EXPECT_EQ(texts(), (std::vector<std::string>{"333"})) << "equal delays go together, the others stay in order";
  popups.Update(0.3f);
  EXPECT_TRUE(texts().empty());
}

TEST_F(DamagePopupTest, LongTextsAreCutAtACharacterBoundary) {
  const std::string thirty(30, 'x');
  // The buffer takes 31 bytes of text. After 30 letters the two-byte character would need 32, so
  // it is left out whole, and the digit behind it does not move up into the free byte.
  ASSERT_NO_FATAL_FAILURE(texts.set({{"DamagePopup_113", thirty + "\xC3\xA9{0}"}}));
  popups.Add(P::Damage, 5, 0.0f);
  EXPECT_EQ(Text(popups.GetEntries().front()), thirty) << "the two-byte character does not fit";
  // The offset is taken from the text as cut, 30 characters at 10 pixels each.
  EXPECT_FLOAT_EQ(popups.GetEntries().front().offsetX, 300.0f);
  ASSERT_NO_FATAL_FAILURE(texts.set({{"DamagePopup_113", thirty + "{0}"}}));
  // Here one byte is left after the 30 letters, so of "57" the 5 stays and the 7 is cut.
  popups.Add(P::Damage, 57, 0.0f);
  EXPECT_EQ(Text(popups.GetEntries().back()), thirty + "5");
  popups.SetFont(nullptr);
  EXPECT_TRUE(Frame().empty()) << "without a font nothing is drawn";
}

TEST_F(DamagePopupTest, AnActorShowsPopupsWhereTheViewerSeesIt) {
  CDungeonMap map;
  BuildFloor(map, std::vector<std::string>(3, std::string(12, '.')));
  AddTestRoom(map, 0, 0, 3, 2);
  CActor player;
  player.SetPoints({0, 0});
  map.SetViewer(&player);
  CActor actor;
  actor.floorMap_ = &map;
  actor.popups_.SetFont(&font.font);
  actor.SetPoints({10, 1});
  actor.ShowDamagePopup(P::Damage, 8, 0.0f);
  EXPECT_EQ(actor.popups_.GetEntries().size(), 1u) << "a lit floor";
  map.SetDark(true);
  // Sight is checked when the popup is asked for and not when it is drawn. One refused here is not
  // stored, so it cannot turn up later when the actor comes into view.
  actor.ShowDamagePopup(P::Damage, 9, 0.0f);
  EXPECT_EQ(actor.popups_.GetEntries().size(), 1u) << "out of the viewer's sight on a dark floor";
  actor.SetPoints({2, 1});
  // The position is read at drawing time, so the popup added before this line moves along too: its
  // text "8" starts at 1000 - 10 = 990.
  actor.pixelPos_ = {1000.0f, 100.0f};
  actor.ShowDamagePopup(P::Heal, 9, 0.0f);
  EXPECT_EQ(actor.popups_.GetEntries().size(), 2u);

  font.drawer.drawn.clear();
  actor.DrawPopups(nullptr, {0.0f, 0.0f});
  ASSERT_EQ(font.drawer.drawn.size(), 2u);
  EXPECT_FLOAT_EQ(font.drawer.drawn[0].destination.x, 990.0f);
  actor.Update(0.5f);
  actor.Update(0.5f);
  EXPECT_TRUE(actor.popups_.GetEntries().empty()) << "the actor ages its popups";
}

}  // namespace
