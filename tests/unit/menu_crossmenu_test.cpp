// The cross menu inside the menu controller, held open with the cross-menu
// key: each arm's menu and parameter by what lies underfoot, the route and a
// Sealed player; letting go beating an arm in the same frame; the crafting
// shop's arm by route, story and floor; the full-warehouse warning on a
// stronghold before the crafting shop; the menu's timings and its dim and
// arm curves as drawn; the information panel coming and going with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/item/stairimpl.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/crossmenu.h"
#include "game/art/crossmenuart.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/placeholdermenu.h"
#include "game/menu/stairmenu.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/crossmenuexpframe.h"
#include "game/ui/hud/crossmenuinfo.h"
#include "game/ui/uisprite.h"
#include "support/dungeon_floor.h"
#include "support/equip_fixture.h"
#include "support/frame_step.h"
#include "support/menu_visit_frame.h"
#include "support/recording_sprite_draw.h"
#include "support/storage_fill.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI;

constexpr int kCrossKey = GameKey::DUNGEON_CROSS_MENU;
constexpr int kPlayerX = 2;
constexpr int kPlayerY = 2;

// Packs arm numbers into one bit each, arm n at bit n, so that a whole set of shut arms compares
// as a single number: arms 0 and 2 give 1 | 4 = 5. The cast is there because | works in int.
uint8_t Mask(std::initializer_list<int> arms) {
  uint8_t mask = 0;
  for (int arm : arms) mask = static_cast<uint8_t>(mask | (1u << arm));
  return mask;
}

// Runs a real DungeonMenuController frame by frame with scripted keys and reads the outcome from
// recorders for sprites, sounds and textures. The services and the controller's callbacks point at
// members of this fixture, so TearDown has to unhook them before the members are destroyed.
class CrossMenuTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    // A fatal assertion inside load() would end just that function; the wrapper makes it end SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    UIServices::getInstance().sounds = &sounds_;
    ASSERT_TRUE(keys_.keys().bindKey(kCrossKey, 0, kCrossKey));
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().sprites = &sprites_;
    GameServices::getInstance().gameData = &game_;
    // The game data and the player actor below are given the same character. They are separate
    // settings: the panel test later changes the one in the game data alone.
    game_.SelectCharacter(45);
    game_.run.dungeon = 3;
    // The crafting shop counts as unlocked by default, so the right arm is open unless a test
    // shuts it.
    game_.vars.SetFlag(eGF::Unlock_Combine, true);
    BuildFloor(map_, {".....", ".....", ".....", ".....", "....."});
    player_.actorType_ = 45;
    player_.SetPoints({kPlayerX, kPlayerY});
    map_.SetViewer(&player_);
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map_; };
    controller_->SetHost(host);
    // The menus must exist before the lines below look one up, replace one or give the cross menu
    // its sources.
    ASSERT_TRUE(controller_->CreateMenus(nullptr));
    // Cross() uses an unchecked static_cast, so the real type is established once here.
    ASSERT_NE(dynamic_cast<CCrossMenu*>(controller_->GetMenu(eMenuType::Cross)), nullptr);
    // A stand-in for the crafting shop counts how the right arm opens it.
    controller_->ReplaceMenu(std::make_unique<PlaceholderMenu>(eMenuType::ObbertFusion));
    // Both sources read fixture members through a callback. A test can therefore change route_ or
    // floorCrafting_ between two openings without setting the source again.
    Cross().SetRouteSource([this] { return &route_; });
    Cross().SetFloorCraftingSource([this] { return floorCrafting_; });
    controller_->SetContext(&player_);
  }
  void TearDown() override {
    // The item goes first, while the map cell that points at it is still there to be cleared.
    Lift();
    // The controller and its menus are destroyed while the services they were given are still in
    // place; the pointers are cleared after that.
    controller_.reset();
    DestroyStorageItemManagers();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().sprites = nullptr;
    GameServices::getInstance().gameData = nullptr;
    // Assigning a fresh record drops the renderer, texture and sound pointers together, before the
    // recorders they point at are destroyed.
    UIServices::getInstance() = {};
    EquipTest::TearDown();
  }

  CCrossMenu& Cross() { return *static_cast<CCrossMenu*>(controller_->GetMenu(eMenuType::Cross)); }
  // The cast is unchecked, so the type must be one whose menu really is a PlaceholderMenu. The
  // tests ask for ObbertFusion, which SetUp put in place itself.
  PlaceholderMenu& Placeholder(eMenuType type) { return *static_cast<PlaceholderMenu*>(controller_->GetMenu(type)); }

  // An item of the kind lying under the player.
  void Lay(eItemCategory category, int16_t type) {
    // Takes away an item laid earlier, so the cell never keeps a pointer to an item that the
    // assignments below destroy.
    Lift();
    lyingImpl_ = std::make_unique<IItemImpl>();
    lyingImpl_->category_ = static_cast<int8_t>(category);
    lyingImpl_->type_ = type;
    lying_ = std::make_unique<CItem>(lyingImpl_.get());
    map_.GetCell(kPlayerX, kPlayerY)->SetObj(eGameObjType::Item, lying_.get());
  }
  // Undoes Lay() in the order the pointers need: the cell forgets the item, the item gives up its
  // impl, and then both are freed. The impl belongs to lyingImpl_, so the item must not still hold
  // it when it is destroyed. With nothing laid this does nothing, so it can be called at any time.
  void Lift() {
    if (!lying_) return;
    map_.GetCell(kPlayerX, kPlayerY)->SetObj(eGameObjType::Item, nullptr);
    lying_->ExchangeImpl(nullptr);
    lying_.reset();
    lyingImpl_.reset();
  }

  // One frame of the visit with exactly these keys held; true once everything has closed.
  bool Frame(std::set<int> held) { return orrin::test::MenuVisitFrame(keys_, *controller_, std::move(held)); }
  // The player's controller opens the menu while the key is held.
  void OpenCross() {
    // The key has to be down before Open(), since a cross menu without its key held closes again.
    // The Frame() after it keeps the key down and runs the first frame of the opening, so the menu
    // is still opening when this returns.
    keys_.frame({kCrossKey});
    controller_->Open(eMenuType::Cross, 0);
    Frame({kCrossKey});
  }
  // Frames with the cross key let go until everything has closed (cancel
  // pressed every other frame for a menu that waits for a choice); the
  // count, or -1.
  int CloseAll(int limit = 60) {
    // Counting starts at 1, so a success is always above 0 and a test can check
    // EXPECT_GT(CloseAll(), 0). Cancel is held in frames 3, 7, 11 and so on; the empty frames
    // between them make each one a new press.
    for (int i = 1; i <= limit; ++i) {
      if (Frame(i % 4 == 3 ? std::set<int>{MenuCancel} : std::set<int>{})) return i;
    }
    return -1;
  }
  // Looks through everything recorded since the list was last cleared, so a test clears it first
  // when it cares about one step.
  bool Played(int32_t id) const {
    return std::find(sounds_.played.begin(), sounds_.played.end(), id) != sounds_.played.end();
  }

  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  orrin::test::RecordingSoundPlayer sounds_;
  orrin::test::ScriptedMenuKeys keys_;
  orrin::test::RecordingSpriteDraw sprites_;
  // Must stay above game_, which is built from it: members are initialised in the order they are
  // declared.
  PlayRecord play_;
  // The function handed in gives 1 on each call, so whatever the game data takes from it is the
  // same in each run.
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  bool floorCrafting_ = false;
  CDungeonMap map_;
  CActor player_;
  std::unique_ptr<IItemImpl> lyingImpl_;
  std::unique_ptr<CItem> lying_;
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(CrossMenuTest, EachArmOpensItsMenuByWhatLiesUnderfootTheRouteAndASeal) {
  constexpr int kNothing = -1;
  constexpr int kStairs = static_cast<int>(eItemCategory::Stair);
  constexpr int kPower = static_cast<int>(eItemCategory::Power);
  constexpr int kDrug = static_cast<int>(eItemCategory::Drug);
  const int kReturn = static_cast<int>(eStairType::Return);
  struct Case {
    const char* what;
    int lying;  // an item category, or kNothing
    int route;
    bool sealed;
    int key;
    // The arms expected to be shut as the menu opens, in the bits of Mask().
    uint8_t shut;
    int opened;  // an eMenuType, or -1: the cross menu stays
    // What the opened menu was handed. Up and down both open menu 1 and differ just here: 0 from
    // up, 1 from down.
    int parameter;
  };
  using C = CCrossMenu;
  // The sealed rows lay an ordinary item, on which down is open without the seal. A shut down arm
  // there is therefore the seal's doing and not that of an empty cell.
  const Case cases[] = {
      {"up: the inventory", kNothing, 3, false, MenuCursorUp, Mask({C::ArmDown}), 1, 0},
      {"left: the partner menu", kNothing, 3, false, MenuCursorLeft, Mask({C::ArmDown}), 9, 0},
      {"right: the crafting shop", kNothing, 3, false, MenuCursorRight, Mask({C::ArmDown}), 17, -1},
      {"down on an ordinary item: the inventory on it", kDrug, 3, false, MenuCursorDown, 0, 1, 1},
      {"down on an empty cell is shut", kNothing, 3, false, MenuCursorDown, Mask({C::ArmDown}), -1, 0},
      {"down on power is shut", kPower, 3, false, MenuCursorDown, Mask({C::ArmDown}), -1, 0},
      {"down on stairs of route 0 is shut", kStairs, 0, false, MenuCursorDown, Mask({C::ArmDown}), -1, 0},
      {"down on stairs elsewhere: the stair menu with their kind", kStairs, 3, false, MenuCursorDown, 0, 4, kReturn},
      {"sealed: up is shut", kDrug, 3, true, MenuCursorUp, Mask({C::ArmUp, C::ArmDown, C::ArmRight}), -1, 0},
      {"sealed: down is shut", kDrug, 3, true, MenuCursorDown, Mask({C::ArmUp, C::ArmDown, C::ArmRight}), -1, 0},
      {"sealed: right is shut", kDrug, 3, true, MenuCursorRight, Mask({C::ArmUp, C::ArmDown, C::ArmRight}), -1, 0},
      {"sealed: left still opens", kDrug, 3, true, MenuCursorLeft, Mask({C::ArmUp, C::ArmDown, C::ArmRight}), 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows with nothing underfoot skip Lay(), so the item of the row before has to be taken away
    // here.
    Lift();
    // Stairs are laid with the kind the stair menu is later expected to report; other items have
    // type 0.
    if (c.lying != kNothing) Lay(static_cast<eItemCategory>(c.lying), c.lying == kStairs ? kReturn : 0);
    game_.run.dungeon = static_cast<uint16_t>(c.route);
    // Conditions stay on the player from row to row, so a seal is removed before the next row
    // decides about its own.
    player_.conditions_.RemoveAll();
    if (c.sealed) player_.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, true);
    sounds_.played.clear();

    OpenCross();
    EXPECT_TRUE(Played(CCrossMenu::kOpenSound));
    uint8_t shut = 0;
    for (int arm = 0; arm < CCrossMenu::kArmCount; ++arm) {
      if (Cross().IsArmDisabled(arm)) shut = static_cast<uint8_t>(shut | (1u << arm));
    }
    EXPECT_EQ(shut, c.shut);
    // The cross key stays down with the arm's key; without it the menu would close instead of
    // opening the arm.
    Frame({kCrossKey, c.key});
    const Menu* current = controller_->GetCurrent();
    ASSERT_NE(current, nullptr);
    if (c.opened < 0) {
      EXPECT_EQ(current, &Cross()) << "a shut arm does nothing";
      EXPECT_EQ(Cross().GetChosenArm(), CCrossMenu::NoArm);
    } else {
      EXPECT_EQ(MenuIndex(current->GetMenuType()), c.opened);
      EXPECT_TRUE(Played(SoundDecide));
      // A PlaceholderMenu records the parameter it was opened with. A menu of another class has no
      // such record here, so its result is compared instead.
      if (const auto* placeholder = dynamic_cast<const PlaceholderMenu*>(current)) {
        EXPECT_EQ(placeholder->GetOpenParameter(), c.parameter);
      } else {
        EXPECT_EQ(current->GetResult(), c.parameter) << "the staircase's kind";
      }
    }
    // The rows share one controller, so the next one may start only when nothing is left open.
    EXPECT_GT(CloseAll(), 0);
  }
}

TEST_F(CrossMenuTest, LettingGoInTheFrameAnArmIsPressedOpensNothing) {
  // With an ordinary item underfoot, no seal and the shop unlocked, none of the four arms is shut.
  // That leaves letting go as the one reason that nothing opens.
  Lay(eItemCategory::Drug, 0);
  for (int key : {MenuCursorUp, MenuCursorLeft, MenuCursorDown, MenuCursorRight}) {
    SCOPED_TRACE(key);
    OpenCross();
    // Drops the opening sound, because the list is compared whole below.
    sounds_.played.clear();
    // The arm's key goes down in the very frame in which the cross key is missing from the set.
    const bool closed = Frame({key});
    EXPECT_EQ(controller_->GetCurrent(), nullptr) << "everything closes";
    EXPECT_EQ(Cross().GetChosenArm(), CCrossMenu::NoArm);
    // One cancel and no decide: the arm was not chosen and then called off, it was never taken.
    EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCancel});
    if (!closed) {
      EXPECT_GT(CloseAll(), 0);
    }
  }
  // The count runs on over all four keys, so zero here speaks for each of them.
  EXPECT_EQ(Placeholder(eMenuType::ObbertFusion).GetOpenings(), 0);
  for (eMenuType type : {eMenuType::Inventory, eMenuType::PartnerMenu, eMenuType::Stair}) {
    EXPECT_EQ(controller_->GetMenu(type)->GetState(), MenuState::Closed);
  }
}

TEST_F(CrossMenuTest, TheCraftingShopArmFollowsTheRouteTheStoryAndTheFloor) {
  struct Case {
    const char* what;
    bool routeDisables;
    bool unlocked;
    uint32_t workshop;
    bool floorEnables;
    bool shut;
  };
  // The floor outranks both the route and the missing unlock, as the last two rows show. Without
  // it, any one of the three other conditions is enough to shut the arm.
  const Case cases[] = {
      {"unlocked, the route allows it", false, true, 0, false, false},
      {"the route shuts it", true, true, 0, false, true},
      {"not yet unlocked in the story", false, false, 0, false, true},
      {"a story without the shop", false, true, 2, false, true},
      {"the floor opens it against the route", true, true, 0, true, false},
      {"the floor opens it before the unlock", false, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row writes all four settings, since they keep their values from the row before.
    route_.craftingDisabled = c.routeDisables;
    game_.vars.SetFlag(eGF::Unlock_Combine, c.unlocked);
    game_.SetWorkshop(c.workshop);
    floorCrafting_ = c.floorEnables;
    OpenCross();
    EXPECT_EQ(Cross().IsArmDisabled(CCrossMenu::ArmRight), c.shut);
    // Opening takes about six frames, so eight more bring the arms to their full look before the
    // colours are read.
    for (int k = 0; k < 8; ++k) Frame({kCrossKey});  // open
    // After this a single frame is drawn, so the list holds that frame's four arms, and the arm
    // number is the index.
    sprites_.calls.clear();
    Frame({kCrossKey});
    ASSERT_EQ(sprites_.calls.size(), 4u) << "the four arms";
    // The right arm goes black when shut; the others stay white here.
    const vx::Color right = sprites_.calls[CCrossMenu::ArmRight].color;
    EXPECT_EQ(right.r, c.shut ? 0.0f : 1.0f);
    EXPECT_EQ(right.b, c.shut ? 0.0f : 1.0f);
    EXPECT_EQ(sprites_.calls[CCrossMenu::ArmUp].color.r, 1.0f);
    // No item is laid in this test, so the down arm is shut in each row. It turns grey at 0.5,
    // while a shut crafting arm goes down to 0.
    EXPECT_EQ(sprites_.calls[CCrossMenu::ArmDown].color.r, 0.5f) << "nothing underfoot: grey";
    EXPECT_GT(CloseAll(), 0);
  }
}

TEST_F(CrossMenuTest, AFullWarehouseOnAStrongholdRouteWarnsBeforeTheCraftingShop) {
  CreateStorageItemManagers();
  StorageItemManager& storage = *StorageItemManager::GetCurrent();
  std::unique_ptr<IItemImpl> model = makeItem(eItemCategory::Drug, 0);
  struct Case {
    const char* what;
    bool stronghold;
    size_t entries;
    int answer;  // the key that answers the warning
    bool warns;
  };
  // The warning starts at exactly 2500 entries and just on a stronghold: 2499 passes, and so does
  // 2500 on another route. OK and cancel both lead on to the shop, so the warning informs and does
  // not ask for leave.
  const Case cases[] = {
      {"a stronghold, 2499 entries", true, 2499, MenuOk, false},
      {"another route, 2500 entries", false, 2500, MenuOk, false},
      {"a stronghold, 2500 entries, OK", true, 2500, MenuOk, true},
      {"a stronghold, 2501 entries, cancel", true, 2501, MenuCancel, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    route_.stronghold = c.stronghold;
    orrin::test::FillStorageWithDistinct(storage, *model, c.entries);
    ASSERT_EQ(storage.GetEntryCount(), c.entries);
    // The placeholder's count runs on from row to row, so the check is for one more than before
    // and not for 1.
    const int openings = Placeholder(eMenuType::ObbertFusion).GetOpenings();
    OpenCross();
    Frame({kCrossKey, MenuCursorRight});
    // The arm counts as chosen at once, even while the warning still holds the shop back.
    EXPECT_EQ(Cross().GetChosenArm(), CCrossMenu::ArmRight);
    if (c.warns) {
      ASSERT_TRUE(controller_->GetDialog().IsShown());
      EXPECT_EQ(controller_->GetCurrent(), &Cross()) << "stays current";
      EXPECT_EQ(Placeholder(eMenuType::ObbertFusion).GetOpenings(), openings);
      sprites_.fills.clear();
      sprites_.calls.clear();
      Frame({});  // the keys let go, the cross key too: the warning waits
      EXPECT_TRUE(sprites_.fills.empty()) << "the cross menu is not drawn under the warning";
      EXPECT_TRUE(sprites_.calls.empty());
      EXPECT_EQ(controller_->GetCurrent(), &Cross());
      Frame({c.answer});
      // Leaves the shop up to five frames to open after the answer and stops at the first frame
      // that shows it.
      for (int k = 0; k < 5 && Placeholder(eMenuType::ObbertFusion).GetOpenings() == openings; ++k) Frame({});
      EXPECT_FALSE(controller_->GetDialog().IsShown());
    }
    EXPECT_EQ(Placeholder(eMenuType::ObbertFusion).GetOpenings(), openings + 1);
    EXPECT_EQ(Placeholder(eMenuType::ObbertFusion).GetOpenParameter(), CCrossMenu::kCraftingShopParameter);
    EXPECT_GT(CloseAll(), 0);
    storage.Clear();
  }
}

TEST_F(CrossMenuTest, OpensInATenthClosesInAFiftiethAndPlaysAChoiceForAFifth) {
  // Opens directly and not through OpenCross(), which would already run a frame; the look read
  // next is the one at time zero.
  controller_->Open(eMenuType::Cross, 0);
  const CCrossMenu::ArmLook start = Cross().GetArmLook(CCrossMenu::ArmUp);
  EXPECT_FLOAT_EQ(start.scale, 0.8f);
  EXPECT_EQ(start.alpha, 0.0f);
  float biggest = 0.0f;
  int frames = 0;
  // The limit of 20 ends the loop if the menu never finishes opening; the frame count then fails
  // below.
  while (Cross().GetState() == MenuState::Opening && frames < 20) {
    Frame({kCrossKey});
    ++frames;
    biggest = std::max(biggest, Cross().GetArmLook(CCrossMenu::ArmUp).scale);
    // Asked again after the frame, because the frame that completes the opening leaves the curve
    // and takes the final values.
    if (Cross().GetState() == MenuState::Opening) {
      const float t = Cross().GetElapsed() / CCrossMenu::kOpenSeconds;
      // The curve starts fast and slows to a stop: halfway, t = 0.5 gives 0.5 * 1.5 = 0.75. The
      // dim behind the menu follows the same curve, scaled by kDim.
      EXPECT_FLOAT_EQ(Cross().FadeValue(), t * (2.0f - t));
      ASSERT_FALSE(sprites_.fills.empty());
      EXPECT_FLOAT_EQ(sprites_.fills.back().color.a, CCrossMenu::kDim * t * (2.0f - t)) << "the dim";
    }
  }
  EXPECT_NEAR(frames, 6, 1) << "0.1 s";
  EXPECT_GT(biggest, 1.0f) << "the arms overshoot";
  EXPECT_EQ(Cross().GetArmLook(CCrossMenu::ArmUp).scale, 1.0f);
  EXPECT_EQ(Cross().FadeValue(), 1.0f);

  // Let go: gone after 0.05 s.
  EXPECT_NEAR(CloseAll(), 3, 1);

  // An arm chosen: the others shrink away in 0.05 s, the chosen one swells for 0.2 s.
  OpenCross();
  for (int k = 0; k < 8; ++k) Frame({kCrossKey});
  Frame({kCrossKey, MenuCursorLeft});
  int visible = 0;
  float shownChosen = 0.0f;
  while (Cross().GetState() == MenuState::Closing && visible < 30) {
    ++visible;
    Frame({});
    // The last frame has already closed the menu, so its look no longer belongs to the curve.
    if (Cross().GetState() != MenuState::Closing) break;
    const CCrossMenu::ArmLook chosen = Cross().GetArmLook(CCrossMenu::ArmLeft);
    const float s = Cross().GetSelectionTime() / CCrossMenu::kSelectionSeconds;
    EXPECT_FLOAT_EQ(chosen.alpha, 1.0f - s);
    // While the chosen arm fades from 1 to 0 it grows from 1 to 1.2; halfway it is at alpha 0.5
    // and scale 1.1.
    EXPECT_FLOAT_EQ(chosen.scale, 1.0f + 0.2f * s);
    shownChosen = chosen.scale;
    if (visible >= 3) {
      EXPECT_EQ(Cross().GetArmLook(CCrossMenu::ArmUp).alpha, 0.0f) << "the others are gone";
    }
  }
  EXPECT_NEAR(visible, 12, 1) << "0.2 s";
  // The last look seen before closing: after 11 of 12 frames the scale is 1 + 0.2 * 11 / 12, about
  // 1.18.
  EXPECT_GT(shownChosen, 1.15f);
  EXPECT_EQ(Cross().GetState(), MenuState::Closed);
}

TEST_F(CrossMenuTest, ThePanelComesWithTheMenuInThePlayersThemeAndGoesWithIt) {
  OpenCross();
  // Long enough for the panel's frames to have slid in and come to rest, which the exact
  // comparison of positions needs.
  for (int k = 0; k < 12; ++k) Frame({kCrossKey});
  CrossMenuInfo& info = *Cross().GetInfo();
  for (int32_t i = 0; i < CrossMenuInfo::kFrameCount; ++i) {
    EXPECT_EQ(info.GetFrame(i)->GetWorldPosition(), CrossMenuInfo::RestingPlace(i)) << i;
    EXPECT_EQ(info.GetFrame(i)->GetFramePicture()->frames_.size(), 1u) << "the main character's theme";
  }
  EXPECT_NE(std::find(store_.requests.begin(), store_.requests.end(), "13,18,2"), store_.requests.end());

  // Another player character is told to the panel at once.
  game_.SelectCharacter(51);
  // One frame is enough for the new character to reach the panel, and its picture must be the
  // latest request.
  Frame({kCrossKey});
  EXPECT_EQ(store_.requests.back(), "13,20,2");

  EXPECT_GT(CloseAll(), 0);
  for (int32_t i = 0; i < CrossMenuInfo::kFrameCount; ++i) {
    // Asks just that each frame has left its resting place, not how far it has got.
    const auto place = info.GetFrame(i)->GetWorldPosition();
    EXPECT_NE(place, CrossMenuInfo::RestingPlace(i)) << "sliding out: " << i;
  }
}

}  // namespace
