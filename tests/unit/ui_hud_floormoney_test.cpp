// The HUD's floor, money and mode-icon frames: the stronghold picture with
// its own name label until a normal floor's set-up, the zone name or else the
// route's, the secret floor-count mark, the floor number from the run, money
// drawn with a separator every three digits, and the mode icon hidden until
// the controller shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/floorframe.h"
#include "game/ui/hud/hudframeskins.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/hud/modeicon.h"
#include "game/ui/hud/moneyframe.h"
#include "game/ui/uievent.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using orrin::test::ServicesRecord;
using orrin::test::UITest;
using orrin::test::UITestFont;

// Drives the HUD's floor, money and mode-icon frames in a live UI tree and reads the results back
// from their sprites and labels. The fixture registers texture entries, a font and a digit atlas,
// so number labels have real geometry to lay out. The helper build() puts one frame under a fresh
// root and runs a zero-length update, after which tests change game_, route_ or state_. Values
// such as the floor number and the money are picked up by the next tree update, while route and
// floor set-ups go through a direct call on the frame. Skin changes come either from ApplySkin or
// from an actor-change event broadcast at the root.
class HudFloorMoneyTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // load() can fail with a fatal assertion, which by itself leaves only load(). The macro ends
    // SetUp as well, so no test runs with a half-loaded font.
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[1] = &font_.font;
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(2);
    // The size must match the factor 256 in drawn(), which turns texture coordinates back into
    // atlas pixels.
    digits_.setSize(256, 256);
    store_.textures[store_.entry(2)] = &digits_;
    GameServices::getInstance().gameData = &game_;
    route_.name = "Lantern Caves";
    // The two counts differ, so a test can tell which of the pair the frame shows: it expects 12.
    route_.floorCounts = {12, 20};
  }
  // The nodes go first, while the texture store, the route and the game data they point at still
  // exist.
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  // Puts a new frame of the given type under a new root and returns it after its first update. The
  // tree takes the nodes over, so callers must not delete the pointer or use it after
  // tree_.Destroy().
  template <class Frame>
  Frame* build() {
    auto* root = new UIObject(0, true);
    Frame* frame = nullptr;
    // The branch not taken is discarded at compile time, so a frame type needs just one of the two
    // constructors.
    if constexpr (std::is_constructible_v<Frame, const HudState*>) {
      frame = new Frame(nullptr);  // no state: the skin query's form is 0
    } else {
      frame = new Frame();
    }
    root->AddChild(frame);
    tree_.SetRoot(root);
    tree_.Update(0.0f);  // Start, then the first update
    return frame;
  }
  // Quads a number label lays out for its value.
  static int quads(NumberLabel& label) {
    label.PrepareDraw();
    return label.GetVertexCount() / 4;
  }
  // What the label draws, read left to right from its quads' positions and
  // their frames (a separator as ',').
  static std::string drawn(NumberLabel& label) {
    // The vertices are laid out by this call, so it has to come before the count and the positions
    // are read.
    label.PrepareDraw();
    std::vector<std::pair<float, char>> glyphs;
    const auto& v = label.Vertices();
    for (size_t k = 0; k < static_cast<size_t>(label.GetVertexCount() / 4); ++k) {
      // Frames below kSeparatorFrame are taken as the digits 0 to 9 in order, since the glyph is
      // computed as '0' + f. The size check guards a label with fewer frames.
      for (size_t f = 0; f < label.frames_.size() && f <= NumberLabel::kSeparatorFrame; ++f) {
        // Exact float comparison works because scaling by 256, a power of two, does not round: a
        // left edge of 24 becomes 0.09375 and comes back as 24. A quad that matches no frame adds
        // no character, so the text comes out too short.
        if (label.frames_[f].left == v[k * 4].texcoord[0] * 256.0f &&
            label.frames_[f].top == v[k * 4].texcoord[1] * 256.0f) {
          const char glyph = f == NumberLabel::kSeparatorFrame ? ',' : static_cast<char>('0' + f);
          glyphs.emplace_back(v[k * 4].position[0], glyph);
          break;
        }
      }
    }
    // Pairs sort by x first, so the text reads left to right whatever order the label emits its
    // quads in.
    std::sort(glyphs.begin(), glyphs.end());
    std::string out;
    for (const auto& g : glyphs) out += g.second;
    return out;
  }

  ServicesRecord services_;
  PlayRecord play_;
  // Declared after play_, because members are initialised in declaration order and the constructor
  // takes play_.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  HudState state_;  // for a frame that reads its floor from the state
  UITestFont font_;
  vx::null::NullTexture digits_{1};
  UITree tree_;
};

TEST_F(HudFloorMoneyTest, AStrongholdShowsTheOtherPictureUntilANormalFloorsSetUp) {
  FloorFrame* frame = build<FloorFrame>();
  EXPECT_TRUE(frame->GetMainPicture()->IsVisible());
  EXPECT_FALSE(frame->GetAltPicture()->IsVisible()) << "hidden after Build";

  // The route has a name too, so the label check also shows that a given zone name wins over it.
  frame->ApplyFloor(FloorFrame::kStrongholdFloor, "Keep of Thorns", &route_);
  EXPECT_TRUE(frame->GetAltPicture()->IsVisible());
  EXPECT_FALSE(frame->GetMainPicture()->IsVisible());
  ASSERT_EQ(frame->GetAltNameLabel()->GetLines().size(), 1u);
  EXPECT_EQ(frame->GetAltNameLabel()->GetLines()[0], "Keep of Thorns") << "the stronghold's own label";

  // The stronghold was applied to the same frame just before, so this checks that the two pictures
  // swap back.
  frame->ApplyFloor(1, "", &route_);  // a boss floor counts as normal
  EXPECT_TRUE(frame->GetMainPicture()->IsVisible());
  EXPECT_FALSE(frame->GetAltPicture()->IsVisible());
}

TEST_F(HudFloorMoneyTest, TheZoneNameElseTheRoutesElseNothing) {
  FloorFrame* frame = build<FloorFrame>();
  struct Case {
    const char* what;
    const char* zone;
    bool withRoute;
    const char* shown;
  } cases[] = {
      {"a zone name wins", "Mossy Hollow", true, "Mossy Hollow"},
      {"an empty zone name shows the route's", "", true, "Lantern Caves"},
      {"no zone and no route: the empty name", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One frame serves the three cases, so each set-up also has to replace the name left by the
    // one before. The last case must clear "Lantern Caves".
    frame->ApplyFloor(0, c.zone, c.withRoute ? &route_ : nullptr);
    EXPECT_EQ(frame->GetName(), c.shown);
    const auto& lines = frame->GetNameLabel()->GetLines();
    // An empty name may leave the label with no lines or with one empty line, and both pass.
    EXPECT_EQ(lines.empty() ? std::string() : lines[0], c.shown);
    const auto& alt = frame->GetAltNameLabel()->GetLines();
    EXPECT_EQ(alt.empty() ? std::string() : alt[0], c.shown) << "both labels take the name";
  }
}

TEST_F(HudFloorMoneyTest, ASecretFloorCountShowsTheMarkAndStillTheFloorNumber) {
  // Set before the build, so the first update already shows index 4 as floor 5.
  game_.run.floor = 4;
  FloorFrame* frame = build<FloorFrame>();
  EXPECT_EQ(frame->GetFloorNumber()->GetValue(), 5u) << "the run's floor index + 1";
  EXPECT_EQ(frame->GetFloorNumber()->GetLocalX(), 1224.0f);
  EXPECT_EQ(frame->GetFloorNumber()->GetLocalY(), 632.0f);

  frame->ApplyRoute(&route_);
  EXPECT_TRUE(frame->GetFloorCountNumber()->IsVisible());
  EXPECT_FALSE(frame->GetSecretMark()->IsVisible());
  EXPECT_EQ(frame->GetFloorCountNumber()->GetValue(), 12u) << "the first value of the floor_count pair";
  EXPECT_EQ(frame->GetFloorCountNumber()->GetLocalY(), 669.0f);

  route_.secretFloorCount = true;
  // The flag was changed in the route itself, and this second call brings it to the frame. The
  // count then gives way to the mark at nearly the same place.
  frame->ApplyRoute(&route_);
  EXPECT_FALSE(frame->GetFloorCountNumber()->IsVisible());
  EXPECT_TRUE(frame->GetSecretMark()->IsVisible());
  EXPECT_EQ(frame->GetSecretMark()->GetLocalX(), 1224.0f);
  EXPECT_EQ(frame->GetSecretMark()->GetLocalY(), 673.0f);
  EXPECT_TRUE(frame->GetFloorNumber()->IsVisible());

  // No set-up call follows here: the number changes through the tree update alone.
  game_.run.floor = 9;
  tree_.Update(1.0f / 60.0f);
  EXPECT_EQ(frame->GetFloorNumber()->GetValue(), 10u) << "followed every frame";
}

// The frame asks its state for the route at its start and at each floor's
// set-up; a state that answers none is a floor outside any route.
TEST_F(HudFloorMoneyTest, TheFrameTakesTheRouteItsStateAnswers) {
  // The lambda holds a reference to this local, so assigning answer later changes what the state
  // replies without touching state_.
  const RouteDesc* answer = &route_;
  state_.route = [&answer] { return answer; };
  // Built by hand, because build() passes a null state.
  auto* root = new UIObject(0, true);
  auto* frame = new FloorFrame(&state_);
  root->AddChild(frame);
  tree_.SetRoot(root);
  tree_.Update(0.0f);
  EXPECT_EQ(frame->GetFloorCountNumber()->GetValue(), 12u) << "at its start";
  frame->Refresh();
  EXPECT_EQ(frame->GetName(), "Lantern Caves") << "no floor descriptions: no zone, the route's name";

  answer = nullptr;
  frame->Refresh();
  EXPECT_EQ(frame->GetName(), "");
  // Now there is no callable at all, so the frame has to check before it asks. Clearing it also
  // means state_ keeps no reference to the local answer once the test returns.
  state_.route = nullptr;
  frame->Refresh();
  EXPECT_EQ(frame->GetName(), "") << "an unset question is no answer";
}

TEST_F(HudFloorMoneyTest, WithoutADungeonTheFrameShowsNoCountAndNoName) {
  FloorFrame* frame = build<FloorFrame>();
  EXPECT_TRUE(frame->GetFloorCountNumber()->IsVisible());
  EXPECT_EQ(frame->GetFloorCountNumber()->GetValue(), 0u);
  frame->Refresh();
  EXPECT_EQ(frame->GetName(), "");
  EXPECT_TRUE(frame->GetMainPicture()->IsVisible());
}

TEST_F(HudFloorMoneyTest, ASkinReplacesBothPicturesAndAMissingTextureChangesNothing) {
  FloorFrame* frame = build<FloorFrame>();
  store_.addresses[{kMenuTextureGroup, 19}] = store_.entry(3);
  // The texture is null, so the whole call must be dropped. Had it gone through, the null third
  // argument would have emptied the other picture's frame list, which still has one entry.
  frame->ApplySkin(nullptr, &HudArt::kFloorFrame, nullptr);
  EXPECT_EQ(frame->GetMainPicture()->GetHeldTexture(), store_.entry(1));
  ASSERT_EQ(frame->GetAltPicture()->frames_.size(), 1u);

  // The no-level rectangle goes to the main picture on purpose: its x of 901 differs from the
  // default 833, so the replacement can be seen.
  frame->ApplySkin(store_.entry(3), &HudArt::kFloorFrameNoLevel, nullptr);
  EXPECT_EQ(frame->GetMainPicture()->GetHeldTexture(), store_.entry(3));
  EXPECT_EQ(frame->GetAltPicture()->GetHeldTexture(), store_.entry(3));
  ASSERT_EQ(frame->GetMainPicture()->frames_.size(), 1u);
  EXPECT_EQ(frame->GetMainPicture()->frames_[0].x, 901.0f);
  EXPECT_TRUE(frame->GetAltPicture()->frames_.empty()) << "no frame: that picture stays empty";
}

TEST_F(HudFloorMoneyTest, AnActorChangeReskinsTheFramesAndAnUnknownCharacterKeepsTheirSkin) {
  // Both frames hang under one root, so a single broadcast reaches them.
  auto* root = new UIObject(0, true);
  auto* floor = new FloorFrame(nullptr);
  auto* money = new MoneyFrame(nullptr);
  root->AddChild(floor);
  root->AddChild(money);
  tree_.SetRoot(root);
  tree_.Update(0.0f);
  store_.addresses[{kMenuTextureGroup, 19}] = store_.entry(3);
  const HudSkinArt* art = FindHudSkinArt(19);
  ASSERT_NE(art, nullptr);

  root->BroadcastEvent(std::make_shared<EvtChangeActor>(81));
  EXPECT_EQ(store_.requests.back(), "13,19,2") << "the skin texture, loaded at once";
  // Three pictures share entry 3, which gives the reference count of 6 below. A seventh would mean
  // that the request's own reference was kept.
  for (UISprite* picture : {floor->GetMainPicture(), floor->GetAltPicture(), money->GetPicture()}) {
    EXPECT_EQ(picture->GetHeldTexture(), store_.entry(3));
    ASSERT_EQ(picture->frames_.size(), 1u);
  }
  // Two per sprite (its own and its material's); the request's own is dropped.
  EXPECT_EQ(store_.references[store_.entry(3)], 6);
  EXPECT_EQ(floor->GetMainPicture()->frames_[0].top, art->Piece(eHudPiece::FloorFrame).top);
  EXPECT_EQ(floor->GetAltPicture()->frames_[0].top, art->Piece(eHudPiece::FloorFrameNoLevel).top);
  EXPECT_EQ(money->GetPicture()->frames_[0].top, art->Piece(eHudPiece::MoneyFrame).top);

  // The request count is compared as well as the pictures, since an unknown kind must not even ask
  // for a texture.
  const size_t asked = store_.requests.size();
  root->BroadcastEvent(std::make_shared<EvtChangeActor>(3));
  EXPECT_EQ(store_.requests.size(), asked) << "no table holds kind 3";
  EXPECT_EQ(floor->GetMainPicture()->GetHeldTexture(), store_.entry(3));
  EXPECT_EQ(money->GetPicture()->frames_.size(), 1u);
}

TEST_F(HudFloorMoneyTest, EachSkinPlacesItsPicturesWhereItsRecordSays) {
  struct Case {
    const char* what;
    int32_t actorType;
    HudSkinQuery query;
    float floorX, floorY, noLevelX, noLevelY, moneyX, moneyY;
  } cases[] = {
      {"the first costume of the main character", HudCharacter::Talvo, {0, 0}, 833, 578, 901, 670, 3, 668},
      {"a character placed apart", HudCharacter::Kelvane, {0, 0}, 833, 612, 900, 668, 3, 668},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HudFramePairSkin* floor = FloorFrameSkins().Find(c.actorType, c.query);
    const HudSingleFrameSkin* money = MoneyFrameSkins().Find(c.actorType, c.query);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(money, nullptr);
    const HudSkinArt* art = FindHudSkinArt(floor->texture);
    ASSERT_NE(art, nullptr);
    // Compares addresses, so the skin must point at this very piece and not at another one with
    // equal numbers.
    EXPECT_EQ(floor->frameA->rect, &art->Piece(eHudPiece::FloorFrame)) << "the skin's own rectangles";
    EXPECT_EQ(floor->frameA->x, c.floorX);
    EXPECT_EQ(floor->frameA->y, c.floorY);
    EXPECT_EQ(floor->frameB->rect, &art->Piece(eHudPiece::FloorFrameNoLevel));
    EXPECT_EQ(floor->frameB->x, c.noLevelX);
    EXPECT_EQ(floor->frameB->y, c.noLevelY);
    EXPECT_EQ(money->frame->rect, &art->Piece(eHudPiece::MoneyFrame));
    EXPECT_EQ(money->frame->x, c.moneyX);
    EXPECT_EQ(money->frame->y, c.moneyY);
  }
  // The default pictures on the common atlas stand where the first costume's do.
  const HudFramePairSkin* first = FloorFrameSkins().Find(HudCharacter::Talvo, {});
  // The defaults are constants apart from the skin tables, so moving one without the other fails
  // here.
  EXPECT_EQ(HudArt::kFloorFrame.x, first->frameA->x);
  EXPECT_EQ(HudArt::kFloorFrame.y, first->frameA->y);
  EXPECT_EQ(HudArt::kFloorFrameNoLevel.x, first->frameB->x);
  EXPECT_EQ(HudArt::kMoneyFrame.y, MoneyFrameSkins().Find(HudCharacter::Talvo, {})->frame->y);
}

TEST_F(HudFloorMoneyTest, MoneyIsGroupedByThreeDigitsFromTheRight) {
  game_.moneyCarried = 1234567;
  game_.SetFuel(321);
  MoneyFrame* frame = build<MoneyFrame>();
  EXPECT_EQ(frame->GetMoneyNumber()->GetValue(), 1234567u);
  EXPECT_EQ(drawn(*frame->GetMoneyNumber()), "1,234,567");
  EXPECT_EQ(drawn(*frame->GetFuelNumber()), "321");
  EXPECT_EQ(frame->GetFuelNumber()->GetValue(), 321u);
  EXPECT_EQ(frame->GetMoneyNumber()->GetLocalX(), 211.0f);
  EXPECT_EQ(frame->GetFuelNumber()->GetLocalX(), 372.0f);

  // 999 and 1000 lie on either side of the first separator.
  game_.moneyCarried = 999;
  tree_.Update(1.0f / 60.0f);
  EXPECT_EQ(drawn(*frame->GetMoneyNumber()), "999");
  game_.moneyCarried = 1000;
  tree_.Update(1.0f / 60.0f);
  EXPECT_EQ(drawn(*frame->GetMoneyNumber()), "1,000");
  game_.moneyCarried = 123456789;
  tree_.Update(1.0f / 60.0f);
  EXPECT_EQ(drawn(*frame->GetMoneyNumber()), "123,456,789") << "nine digits, the most it holds";

  // The first argument is money and the second fuel. No tree update follows, as it would read
  // game_ again and replace both values.
  frame->SetValues(5, 250000);
  EXPECT_EQ(frame->GetFuelNumber()->GetValue(), GameData::kFuelCarriedLimit) << "fuel held to five digits";
}

TEST_F(HudFloorMoneyTest, TheModeIconIsHiddenFromItsFirstUpdate) {
  IModeIcon* icon = build<IModeIcon>();
  // Hidden does not mean unbuilt: the sprite and its frame are already there for a later show.
  EXPECT_FALSE(icon->IsVisible());
  ASSERT_NE(icon->GetSprite(), nullptr);
  ASSERT_EQ(icon->GetSprite()->frames_.size(), 1u);
  EXPECT_EQ(icon->GetSprite()->frames_[0].left, HudArt::kModeIconRect.left);
}

}  // namespace
