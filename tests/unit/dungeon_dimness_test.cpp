// The darkness overlay: lit rectangles for rooms and single cells, the sine
// easing and its end, dashing, the floor's switches that drive it, and the
// nine patches and eight fills it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/visualdimness.h"
#include "game/files/filesystem.h"
#include "support/dungeon_floor.h"
#include "support/fake_texture_source.h"
#include "support/recording_sprite_draw.h"

namespace {

using Orrin::Graphics::Rect;
using Orrin::Primitive::QzPoint;

// EXPECT_FLOAT_EQ allows for a few units of rounding. Where the tests below need the exact value,
// they use EXPECT_EQ on the fields instead.
void ExpectPoint(const FloatPoint& p, float x, float y) {
  EXPECT_FLOAT_EQ(p.x, x);
  EXPECT_FLOAT_EQ(p.y, y);
}

// Fixture with a dark floor of 16 x 10 cells, one normal room (2..6, 3..5) and one maze room
// (10..13, 1..4). The other cells belong to no room and stand for corridors.
class DimnessTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildFloor(map, std::vector<std::string>(10, std::string(16, '.')));
    AddTestRoom(map, 2, 3, 6, 5);
    AddTestRoom(map, 10, 1, 13, 4, eRoomType::Maze);
    map.SetViewer(&player);
    // The map takes over the overlay, so the plain pointer is taken before the move. It stays good
    // as long as the map keeps this overlay.
    auto owned = std::make_unique<VisualDimness>(&container);
    dimness = owned.get();
    dimness->Init(&map);
    map.SetVisualDimness(std::move(owned));
    // The floor passes its light calls on to the overlay when it is dark, so most tests need this
    // switched on.
    map.SetDark(true);
  }

  // Members are destroyed in reverse order. The container is declared before the map, so it
  // outlives the overlay that was given its address.
  CTextureContainer container;  // not running: the overlay has no texture here
  CDungeonMap map;
  CActor player;
  VisualDimness* dimness = nullptr;
};

TEST_F(DimnessTest, LitRectangles) {
  dimness->LightRoomAt({3, 4});
  EXPECT_EQ(dimness->GetState(), VisualDimness::EasingToRoom);
  EXPECT_EQ(dimness->GetMode(), VisualDimness::EasingToRoom);
  // The room covers 5 x 3 cells of 100 pixels, hence 500 x 300. Its centre is halfway between 200
  // and 700, and between 300 and 600: (450, 450).
  ExpectPoint(dimness->GetTargetCentre(), 450.0f, 450.0f);
  ExpectPoint(dimness->GetTargetSize(), 500.0f, 300.0f);
  EXPECT_FLOAT_EQ(dimness->GetDuration(), 0.17f);

  dimness->LightRoomAt({11, 2});  // a maze room lights its one cell
  EXPECT_EQ(dimness->GetState(), VisualDimness::EasingToCell);
  // A single cell is centred at x * 100 + 50 and y * 100 + 10, so (11, 2) gives (1150, 210). The
  // light sits 40 pixels above the middle of the cell, unlike a room's.
  ExpectPoint(dimness->GetTargetCentre(), 1150.0f, 210.0f);
  ExpectPoint(dimness->GetTargetSize(), 100.0f, 100.0f);

  dimness->LightAroundPoint({7, 4});
  ExpectPoint(dimness->GetTargetCentre(), 750.0f, 410.0f);
  ExpectPoint(dimness->GetTargetSize(), 100.0f, 100.0f);
}

TEST_F(DimnessTest, EasingFollowsASineAndLandsExactly) {
  dimness->LightRoomAt({3, 4});
  // Reset puts the light on its target at once, which gives the next easing a known start.
  dimness->Reset();
  dimness->LightAroundPoint({9, 8});  // from 500 x 300 at (450, 450) to 100 x 100 at (950, 810)
  ExpectPoint(dimness->GetStartCentre(), 450.0f, 450.0f);
  dimness->Update(0.085f);
  // Half of the 0.17 s has passed, so the factor is sin(pi / 2 * 0.5), about 0.707. The centre's x
  // is then near 450 + 353.6 = 803.6 and the width near 500 - 282.8 = 217.2.
  const float t = std::sin(std::numbers::pi_v<float> / 4.0f);
  ExpectPoint(dimness->GetCentre(), 450.0f + 500.0f * t, 450.0f + 360.0f * t);
  ExpectPoint(dimness->GetSize(), 500.0f - 400.0f * t, 300.0f - 200.0f * t);
  EXPECT_EQ(dimness->GetState(), VisualDimness::EasingToCell);

  dimness->Update(1.0f);  // past the end
  EXPECT_EQ(dimness->GetState(), VisualDimness::Still);
  // The elapsed time is held at the duration, although the step went far past it.
  EXPECT_FLOAT_EQ(dimness->GetElapsed(), 0.17f);
  // These are exact comparisons: at the end the light has the target's own values, with no
  // rounding left from the sine.
  EXPECT_EQ(dimness->GetCentre().x, 950.0f);
  EXPECT_EQ(dimness->GetCentre().y, 810.0f);
  EXPECT_EQ(dimness->GetSize().x, 100.0f);
  // The start moves up to where the light landed, so the next easing begins there and not at the
  // old place.
  ExpectPoint(dimness->GetStartCentre(), 950.0f, 810.0f);

  dimness->Update(0.05f);  // still: nothing moves
  EXPECT_EQ(dimness->GetCentre().x, 950.0f);
}

TEST_F(DimnessTest, DashingMakesEasingImmediateAndResetJumps) {
  player.dashing_ = true;
  dimness->LightRoomAt({3, 4});
  EXPECT_EQ(dimness->GetDuration(), 0.0f);
  // A duration of 0 must finish even with a step of 0, without dividing one by the other.
  dimness->Update(0.0f);
  EXPECT_EQ(dimness->GetState(), VisualDimness::Still);
  ExpectPoint(dimness->GetCentre(), 450.0f, 450.0f);

  // With dashing off the easing takes its usual time again, so 0.01 s leaves the light on its way
  // when Reset makes it jump to the end.
  player.dashing_ = false;
  dimness->LightAroundPoint({0, 0});
  dimness->Update(0.01f);
  dimness->Reset();
  EXPECT_EQ(dimness->GetState(), VisualDimness::Still);
  ExpectPoint(dimness->GetCentre(), 50.0f, 10.0f);
  ExpectPoint(dimness->GetStartCentre(), 50.0f, 10.0f);
  ExpectPoint(dimness->GetSize(), 100.0f, 100.0f);
}

TEST_F(DimnessTest, TheFloorLightsOnlyWhenDark) {
  map.SetDark(false);
  // The overlay is brought to rest first, so a state other than Still below could come from the
  // two light calls alone.
  dimness->Reset();
  const FloatPoint before = dimness->GetTargetCentre();
  map.LightRoomAt({3, 4});
  map.LightAroundPoint({3, 4});
  EXPECT_EQ(dimness->GetState(), VisualDimness::Still);
  EXPECT_EQ(dimness->GetTargetCentre().x, before.x);
  map.SetDark(true);
  map.LightRoomAt({3, 4});
  EXPECT_EQ(dimness->GetState(), VisualDimness::EasingToRoom);
  // Refreshing ends the easing that has just begun: the centre is already the room's, with no
  // Update in between.
  map.RefreshDarkness();
  ExpectPoint(dimness->GetCentre(), 450.0f, 450.0f);
}

TEST_F(DimnessTest, SwitchingDarknessOffOpensTheWholeScreen) {
  map.LightRoomAt({3, 4});
  player.SetPoints({4, 7});
  map.SetDark(false);
  EXPECT_FALSE(map.IsDark());
  // The opening is centred on the viewer's cell: (4, 7) gives (450, 710). It is as large as the
  // 1280 x 720 screen.
  ExpectPoint(dimness->GetCentre(), 450.0f, 710.0f);
  ExpectPoint(dimness->GetStartCentre(), 450.0f, 710.0f);
  ExpectPoint(dimness->GetSize(), 1280.0f, 720.0f);
  ExpectPoint(dimness->GetStartSize(), 1280.0f, 720.0f);
  ExpectPoint(dimness->GetTargetCentre(), 450.0f, 450.0f);  // left as it was

  // This call moves the light even though the floor is not dark now; (1, 1) gives (150, 110).
  map.ResetDimnessAt({1, 1});
  ExpectPoint(dimness->GetCentre(), 150.0f, 110.0f);
}

TEST_F(DimnessTest, UpdateVisualDimnessFollowsTheViewerAtOnce) {
  // In each case the light must already have arrived after one call. In darkness the room is
  // ignored and just the viewer's cell is lit, and a point off the grid still gets a cell light
  // from the same formula: -1 gives -50 and -90.
  struct Case {
    const char* where;
    QzPoint at;
    bool inDarkness;
    FloatPoint centre, size;
  };
  const Case cases[] = {
      {"in a room", {3, 4}, false, {450, 450}, {500, 300}},
      {"in a corridor", {8, 8}, false, {850, 810}, {100, 100}},
      {"in a maze room", {12, 3}, false, {1250, 310}, {100, 100}},
      {"in a room, in darkness", {3, 4}, true, {350, 410}, {100, 100}},
      {"off the grid", {-1, -1}, false, {-50, -90}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    player.SetPoints(c.at);
    player.inDarkness_ = c.inDarkness;
    map.UpdateVisualDimness();
    EXPECT_EQ(dimness->GetState(), VisualDimness::Still);
    ExpectPoint(dimness->GetCentre(), c.centre.x, c.centre.y);
    ExpectPoint(dimness->GetSize(), c.size.x, c.size.y);
  }
  // Not dark: nothing moves.
  map.SetDark(false);
  // The target is compared with its last value, since a viewer in the room would otherwise move it
  // to 450.
  const FloatPoint before = dimness->GetTargetCentre();
  player.SetPoints({3, 4});
  player.inDarkness_ = false;
  map.UpdateVisualDimness();
  EXPECT_EQ(dimness->GetTargetCentre().x, before.x);
}

TEST_F(DimnessTest, SetViewTargetMovesTheCameraAndTheLight) {
  CDungeonCamera camera;
  map.SetCamera(&camera);
  CActor other;
  other.SetPoints({5, 5});
  // The light follows the actor being watched, not the map's viewer: (5, 5) lies in the room and
  // lights all of it, while (8, 1) is outside both rooms and lights one cell.
  map.SetViewTarget(&other);
  EXPECT_EQ(camera.followed_, &other);
  ExpectPoint(dimness->GetCentre(), 450.0f, 450.0f);
  other.SetPoints({8, 1});
  map.SetViewTarget(&other);
  ExpectPoint(dimness->GetCentre(), 850.0f, 110.0f);
}

// The draw with a loaded nine-patch texture.
class DimnessDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    // The group needs more than 327 files, because the test looks up entry 327 as the overlay's
    // texture.
    source.fileCounts[6] = 400;
    container.setSource(&source);
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(VisualDimness::TextureGroup, FileGroup::Effects, false, 0));
    BuildFloor(map, std::vector<std::string>(20, std::string(30, '.')));
    dimness = std::make_unique<VisualDimness>(&container);
    dimness->Init(&map);
  }
  void TearDown() override {
    // The overlay holds a texture from the container, so it has to go before the container is shut
    // down.
    dimness.reset();
    container.finalize();
  }

  orrin::test::FakeTextureSource source;
  CTextureContainer container;
  CDungeonMap map;
  std::unique_ptr<VisualDimness> dimness;
};

TEST_F(DimnessDrawTest, NinePatchesAndEightFills) {
  ASSERT_TRUE(dimness->GetTexture());
  EXPECT_EQ(container.getState(dimness->GetTexture().get()), TextureEntryState::Loaded) << "loaded at once";
  EXPECT_EQ(dimness->GetTexture().get(), container.findEntry(VisualDimness::TextureGroup, 327, 0));

  // Lit 500 x 300 at (450, 450); camera corner (100, 50), view 1280 x 720.
  dimness->LightRoomAt({0, 0});  // no room there: nothing starts
  EXPECT_EQ(dimness->GetState(), VisualDimness::Still);
  // The room is added after the first light call, so that call found no room and the next one
  // does.
  AddTestRoom(map, 2, 3, 6, 5);
  dimness->LightRoomAt({2, 3});
  dimness->Reset();
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  // The corner is the centre less half the view: 740 - 640 = 100 and 410 - 360 = 50.
  camera.SetPosition(740.0f, 410.0f);
  orrin::test::RecordingSpriteDraw drawer;
  dimness->Draw(&drawer, camera);

  // The ninth part, the lit hole in the middle, is not drawn.
  ASSERT_EQ(drawer.calls.size(), 8u);
  ASSERT_EQ(drawer.fills.size(), 8u);
  // Centre on screen (350, 400): the lit hole spans 100..600 x 250..550 and
  // the border patches are 206 wide.
  const Rect patches[8] = {
      {-106, 44, 100, 250},  {100, 44, 600, 250},  {600, 44, 806, 250},  {-106, 250, 100, 550},
      {600, 250, 806, 550}, {-106, 550, 100, 756}, {100, 550, 600, 756}, {600, 550, 806, 756},
  };
  // The 512-pixel texture is cut at 206 and 306 both ways. Corners keep their size of 206 x 206,
  // while the 100-pixel middle strips are stretched to the hole's 500 or 300.
  const Rect sources[8] = {
      {0, 0, 206, 206},     {206, 0, 306, 206},     {306, 0, 512, 206},     {0, 206, 206, 306},
      {306, 206, 512, 306}, {0, 306, 206, 512},     {206, 306, 306, 512},   {306, 306, 512, 512},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const auto& call = drawer.calls[static_cast<size_t>(i)];
    EXPECT_EQ(call.kind, "draw");
    EXPECT_NE(call.texture, nullptr);
    EXPECT_FLOAT_EQ(call.destination.left, patches[i].left);
    EXPECT_FLOAT_EQ(call.destination.top, patches[i].top);
    EXPECT_FLOAT_EQ(call.destination.right, patches[i].right);
    EXPECT_FLOAT_EQ(call.destination.bottom, patches[i].bottom);
    EXPECT_EQ(call.source.left, sources[i].left);
    EXPECT_EQ(call.source.top, sources[i].top);
    EXPECT_EQ(call.source.right, sources[i].right);
    EXPECT_EQ(call.source.bottom, sources[i].bottom);
  }
  // Fills reach the floor's far edge (3000 x 2000 world) past the view, and
  // the view's near edge (world 100, 50 is on screen 0, 0) is within the floor.
  const float x0 = -100, y0 = -50, x1 = 2900, y1 = 1950;
  // The fills form a second ring, outside the patches. They start at the patches' outer edges,
  // -106, 44, 806 and 756, so nothing is darkened twice.
  const Rect fills[8] = {
      {x0, y0, -106, 44},  {-106, y0, 806, 44},  {806, y0, x1, 44},  {x0, 44, -106, 756},
      {806, 44, x1, 756}, {x0, 756, -106, y1}, {-106, 756, 806, y1}, {806, 756, x1, y1},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const auto& call = drawer.fills[static_cast<size_t>(i)];
    EXPECT_EQ(call.kind, "fillRect");
    EXPECT_FLOAT_EQ(call.color.a, 0.667f);
    EXPECT_EQ(call.color.r + call.color.g + call.color.b, 0.0f);
    EXPECT_FLOAT_EQ(call.destination.left, fills[i].left);
    EXPECT_FLOAT_EQ(call.destination.top, fills[i].top);
    EXPECT_FLOAT_EQ(call.destination.right, fills[i].right);
    EXPECT_FLOAT_EQ(call.destination.bottom, fills[i].bottom);
  }

  // A view beyond the floor's top-left: the fills reach the view's edge.
  camera.SetPosition(-1000.0f, -1000.0f);
  drawer.calls.clear();
  drawer.fills.clear();
  // The corner is now (-1640, -1360), which puts the floor's origin at (1640, 1360) on screen,
  // past the view. Starting there would leave the view uncovered, so the fills start at 0.
  dimness->Draw(&drawer, camera);
  ASSERT_EQ(drawer.fills.size(), 8u);
  EXPECT_FLOAT_EQ(drawer.fills[0].destination.left, 0.0f);
  EXPECT_FLOAT_EQ(drawer.fills[0].destination.top, 0.0f);

  dimness->ReleaseTexture();
  EXPECT_FALSE(dimness->GetTexture());
  drawer.calls.clear();
  drawer.fills.clear();
  // The fills are plain rectangles and need no texture, so the surroundings stay dark after the
  // release.
  dimness->Draw(&drawer, camera);
  EXPECT_TRUE(drawer.calls.empty()) << "without a texture only the fills";
  EXPECT_EQ(drawer.fills.size(), 8u);
}

}  // namespace
