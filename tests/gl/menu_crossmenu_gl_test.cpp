// The cross menu on software GL over the sample archives: held open over a
// party of two (the player with nothing underfoot, so the down arm is grey),
// its arms from menu texture 9, the dim, and the information panel in the
// main character's theme with the play time and the turn count, compared
// with its golden picture once everything has slid in.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/textpool.h"
#include "game/menu/crossmenu.h"
#include "game/art/crossmenuart.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/resource/textureset.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitextures.h"
#include "support/dungeon_floor.h"
#include "support/frame_step.h"
#include "support/golden_image.h"
#include "support/run_folder_fonts.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;

// Opens the cross menu with its key held, lets it run for a number of frames, draws it once and
// checks the picture twice: against the golden image and by counting lit pixels in the places that
// matter. SetUp builds a small floor with two actors and points the shared UIServices and
// GameServices at members of the fixture. TearDown has to undo that before those members are
// destroyed. The controller reaches the map and the route through callbacks that capture the
// fixture.
constexpr int kCrossKey = GameKey::DUNGEON_CROSS_MENU;

class CrossMenuGL : public orrin::test::RunFolderFontsGLTest {
 protected:
  void SetUp() override {
    // A fatal assertion only leaves the function it stands in, so the wrapper is needed to stop
    // this SetUp as well when the base class fails.
    ASSERT_NO_FATAL_FAILURE(RunFolderFontsGLTest::SetUp());
    store_ = std::make_unique<UIContainerTextureStore>(container_);
    UIServices& ui = UIServices::getInstance();
    ui.renderer = renderer_;
    ui.textures = store_.get();
    for (int i = 0; i < kFontCount; ++i) ui.fonts[static_cast<size_t>(i)] = &fonts_[i];
    ASSERT_TRUE(keys_.keys().bindKey(kCrossKey, 0, kCrossKey));
    keys_.install();
    pool_ = TextPoolLib::createTextPool();
    ASSERT_NE(pool_, nullptr);
    // The text lookup gets a raw pointer while pool_ keeps the ownership, so TearDown sets it back
    // to null before pool_ is destroyed.
    SetConstTextPool(pool_.get());
    ASSERT_TRUE(common_.bindGroup(kMenuTextureGroup));
    for (int32_t slot : {kCommonUiTexture, crossmenuart::kArmTexture}) {
      ASSERT_TRUE(common_.load(slot, kAtlasLoadFlags)) << slot;
      // Checked here so that a texture that does not resolve stops the test with its slot number,
      // not later as a puzzling picture difference.
      ASSERT_NE(common_.resolve(slot), nullptr) << slot;
    }
    GameServices& game = GameServices::getInstance();
    game.commonTextures = &common_;
    game.sprites = &sprites();
    game.keys = &keys_.keys();
    game.gameData = &game_;

    game_.SelectCharacter(45);
    // The panel shows the play time and the turn count, so these values are part of the golden
    // picture: changing one means a new picture.
    game_.run.dungeon = 3;
    game_.run.playTime = 3725;
    game_.run.turns = 42;
    game_.vars.SetFlag(eGF::Unlock_Combine, true);
    BuildFloor(map_, {".....", ".....", ".....", ".....", "....."});
    Member(player_, 45, 7, "Wren");
    Member(partner_, 46, 5, "Moss");
    // The middle cell of the 5 by 5 floor. The partner gets no position; it is known to the map
    // only through the list of friends.
    player_.SetPoints({2, 2});
    map_.SetViewer(&player_);
    map_.GetFriends().push_back(&partner_);
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    // The menu can be fetched only after CreateMenus. The cast is unchecked and relies on the
    // Cross entry being a CCrossMenu.
    static_cast<CCrossMenu*>(controller_->GetMenu(eMenuType::Cross))->SetRouteSource([this] { return &route_; });
    controller_->SetContext(&player_);
    target_ = makeTarget(1280, 720);
  }
  void TearDown() override {
    // The controller goes first, while the map, the actors and the services it was given still
    // exist.
    controller_.reset();
    GameServices& game = GameServices::getInstance();
    game.commonTextures = nullptr;
    game.sprites = nullptr;
    game.keys = nullptr;
    game.gameData = nullptr;
    common_.clear();
    SetConstTextPool(nullptr);
    // Assigning a default value drops the renderer, the texture store and the font pointers in one
    // step; they point into this fixture or its base.
    UIServices::getInstance() = {};
    RunFolderFontsGLTest::TearDown();
  }
  // Fills an actor by writing its fields directly: full health at 50 of 50, and 25 experience
  // points more than ExpForLevel gives for the level.
  static void Member(CActor& actor, int type, int32_t level, const char* name) {
    actor.actorType_ = static_cast<uint16_t>(type);
    actor.hp_ = actor.maxHp_ = 50;
    actor.level_ = level;
    actor.exp_ = ExpForLevel(static_cast<uint32_t>(level)) + 25;
    actor.name_ = name;
  }
  // The key state is set before each update, so the controller sees the key held in every one of
  // these frames without a gap.
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      keys_.frame({kCrossKey});
      controller_->Update(orrin::test::kFrame);
    }
  }
  // How many pixels of the rectangle are lit (any channel above 40).
  int Lit(int x, int y, int w, int h) const {
    int n = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        const orrin::test::Rgba p = at(i, j);
        // The limit is strict: a pixel of (40, 40, 40) is not counted, while (41, 0, 0) is.
        if (p.r > 40 || p.g > 40 || p.b > 40) ++n;
      }
    }
    return n;
  }

  std::unique_ptr<UIContainerTextureStore> store_;
  orrin::test::ScriptedMenuKeys keys_;
  std::shared_ptr<TextPoolLib::TextPool> pool_;
  CTextureSet common_{&container_};
  PlayRecord play_;
  // GameData is built over play_, which is therefore declared before it. The callback returns 1 on
  // every call, so whatever it feeds is the same in each run.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  CDungeonMap map_;
  CActor player_;
  CActor partner_;
  std::unique_ptr<DungeonMenuController> controller_;
  std::shared_ptr<vx::RenderTarget> target_;
};

TEST_F(CrossMenuGL, HeldOpenOverAPartyOfTwo) {
  // The key is already down for one frame when the menu opens, and Hold then keeps it down.
  keys_.frame({kCrossKey});
  controller_->Open(eMenuType::Cross, 0);
  Hold(20);
  ASSERT_EQ(controller_->GetCurrent(), controller_->GetMenu(eMenuType::Cross));
  frame(*target_, [&] { controller_->Draw(); });
  orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, "menu_cross_menu.png");
  // Each arm's box is drawn; the centre plate and both columns' top frames too.
  for (const crossmenuart::ArmArt& arm : crossmenuart::kArms) {
    const auto& d = arm.destination;
    // An arm's box has 117 x 117 = 13689 pixels, so about 15 % must be lit. The low limit also
    // lets a grey arm pass; exact looks are left to the golden picture.
    EXPECT_GT(Lit(static_cast<int>(d.left), static_cast<int>(d.top), 117, 117), 2000);
  }
  EXPECT_GT(Lit(520, 560, 230, 120), 5000) << "the centre plate";
  EXPECT_GT(Lit(20, 380, 400, 60), 5000) << "the player's frame";
  EXPECT_GT(Lit(840, 380, 400, 60), 5000) << "the partner's frame";
}

}  // namespace
