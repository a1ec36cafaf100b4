// The menus that host other screens, around fake roots: the chronicles menu
// and the crafting shop (no fade, closing on the root's word, the root's
// request), the dictionary menu (its tree updated in the fade step, the
// visit ended by the root's leaving mark) and the configuration menu's world-map page
// (a chosen place closes the configuration menu; its report follows the
// map's option window).
#include <gtest/gtest.h>

#include <memory>

#include "game/menu/configurationmenu.h"
#include "game/menu/dictionarymenu.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/screenshellmenu.h"
#include "game/menu/vendalmapwindow.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/uiroot.h"
#include "support/menu_services.h"
#include "support/richtext_fonts.h"
#include "support/ui_fixture.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;

// Seconds per step at 60 frames a second; frame counts below convert with it, so 60 frames are one
// second.
constexpr float kShellFrame = 1.0f / 60.0f;

// The test sets finished and request directly to play the gallery's part, and slides counts how
// often the menu started the background slide.
class FakeChroniclesRoot final : public ChroniclesRootBase {
 public:
  bool IsDone() const override { return finished; }
  bool HasRequest() const override { return request; }
  void ClearRequest() override { request = false; }
  void PlayBackgroundSlide() override { ++slides; }
  bool finished = false;
  bool request = false;
  int slides = 0;
};

class FakeFusionRoot final : public LeavableRootBase {
 public:
  bool IsDone() const override { return done; }
  bool HasRequest() const override { return request; }
  void ClearRequest() override { request = false; }
  // Showing the shop starts it afresh.
  void OnActivate() override { done = request = false; }
  bool done = false;
  bool request = false;
};

// Left once cancel or function 3 reaches it (its category list holds the keys).
class FakeDictionaryRoot final : public DictionaryRootBase {
 public:
  bool IsPageOpen() const override { return false; }
  bool HasLeft() const override { return done; }
  void ClearLeft() override { done = false; }
  // The mark latches: once a leaving key has been seen, done stays true until ClearLeft, whatever
  // later frames bring.
  void Update(float frameTime) override {
    UIRoot::Update(frameTime);
    ++updates;
    for (int key : PressedKeys()) done = done || key == MenuCancel || key == MenuFunction3;
  }
  bool done = false;
  int updates = 0;
};

// The option window's state can differ before and after Update, which lets a test tell apart a
// page that looks only once from one that looks on both sides of the tree's update.
class FakeMapRoot final : public MapRootBase {
 public:
  bool IsPlaceChosen() const override { return chosen; }
  bool IsDone() const override { return !optionsActive; }
  // The option window goes inactive or comes back during the tree's update.
  void Update(float frameTime) override {
    UIRoot::Update(frameTime);
    optionsActive = optionsAfterUpdate;
  }
  bool chosen = false;
  bool optionsActive = true;
  bool optionsAfterUpdate = true;
};

class HostedShellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion inside load() returns only from load(), so this wrapper is needed to stop
    // the set-up as well.
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    menu_.install();
    GameServices::getInstance().fonts = fonts_.fonts;
    UIServices::getInstance().textures = &store_;
  }
  void TearDown() override {
    menu_.remove();
    // The store is a member of the fixture, so the shared pointer to it must not outlive the test.
    UIServices::getInstance().textures = nullptr;
  }
  // One frame as the controller runs a current menu: the fade step, the update.
  int32_t frame(Menu& menu, std::set<int> held = {}) {
    // The keys are set before the fade step because the dictionary's tree reads them there, not in
    // the menu's Update.
    menu_.keys.frame(std::move(held));
    menu.StepFade(kShellFrame);
    return menu.Update(kShellFrame);
  }

  RichTextFontSet<3> fonts_;
  MenuTestServices menu_;
  CountingTextureStore store_;
};

TEST_F(HostedShellsTest, TheChroniclesShowAtOnceAndCloseWhenTheGalleryIsFinished) {
  auto* root = new FakeChroniclesRoot();
  VendalmoorChroniclesMenu menu(root);
  EXPECT_FALSE(root->IsActive()) << "hidden until opened";
  menu.Open(0);
  EXPECT_TRUE(root->IsActive());
  EXPECT_EQ(root->slides, 1);
  // StepFade returns true while the menu is still showing and false once it is gone; here a single
  // step of 1/60 second already brings the fade to 1.
  EXPECT_TRUE(menu.StepFade(kShellFrame));
  EXPECT_EQ(menu.GetState(), MenuState::Open) << "fully shown the first frame";
  EXPECT_EQ(menu.GetFade(), 1.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(menu), MenuCode::Stay);
  root->finished = true;
  // The menu asks the root anew each frame, so CloseAll repeats until the menu is closed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(menu), MenuCode::CloseAll) << "every frame once finished";
  // The menu keeps no copy of the request: it reports the root's flag, and clearing through the
  // menu clears that flag.
  root->request = true;
  EXPECT_TRUE(menu.HasRequest());
  menu.ClearRequest();
  EXPECT_FALSE(root->request);
  menu.Close();
  EXPECT_FALSE(root->IsActive());
  EXPECT_FALSE(menu.StepFade(kShellFrame));
  EXPECT_EQ(menu.GetState(), MenuState::Closed) << "gone the first frame";
}

TEST_F(HostedShellsTest, TheCraftingShopHasNoFadeAndKeepsItsRequestUntilCleared) {
  auto* root = new FakeFusionRoot();
  ObbertFusionMenu menu(root);
  struct Case {
    const char* name;
    bool operation;
  };
  // Both cases use the same menu, so the second also shows that reopening forgets the first visit:
  // the root's activation clears done, and the first frame answers Stay again.
  for (const Case& c : {Case{"left without an operation", false}, Case{"after an operation", true}}) {
    SCOPED_TRACE(c.name);
    menu.Open(-1);
    EXPECT_TRUE(menu.StepFade(kShellFrame));
    EXPECT_EQ(menu.GetState(), MenuState::Open);
    EXPECT_EQ(frame(menu), MenuCode::Stay);
    // Set only after Open, since activating the root clears both flags.
    root->request = c.operation;
    root->done = true;
    EXPECT_EQ(frame(menu), MenuCode::CloseAll);
    menu.Close();
    EXPECT_FALSE(menu.StepFade(kShellFrame));
    EXPECT_EQ(menu.GetState(), MenuState::Closed);
    // Closing hides the shop but leaves the request standing, so it can still be read after the
    // visit; ClearRequest or the next opening drops it.
    EXPECT_EQ(menu.HasRequest(), c.operation);
  }
  menu.ClearRequest();
  EXPECT_FALSE(menu.HasRequest());
}

TEST_F(HostedShellsTest, TheDictionaryVisitEndsWhenTheEncyclopediaIsLeftAndNotBefore) {
  auto* root = new FakeDictionaryRoot();
  DictionaryMenu menu(root);
  menu.Open(0);
  EXPECT_TRUE(root->IsActive());
  // The count is taken after Open, so an update made while opening does not disturb the check for
  // exactly one per frame.
  const int updates = root->updates;
  EXPECT_EQ(frame(menu), MenuCode::Stay);
  EXPECT_EQ(root->updates, updates + 1) << "the tree updates in the fade step";
  for (int key : {MenuOk, MenuCursorDown, MenuTabRight}) {
    // A frame without keys in between makes each key a fresh press, not one held over from the
    // previous pass.
    frame(menu, {});
    EXPECT_EQ(frame(menu, {key}), MenuCode::Stay) << key;
  }
  menu.Draw();
  EXPECT_FLOAT_EQ(root->GetAlpha(), menu.GetFade()) << "the tree fades with the menu";
  frame(menu, {});
  // Cancel closes within the same frame: the fade step updates the tree, which sets the leaving
  // mark, and the menu's Update then finds it.
  EXPECT_EQ(frame(menu, {MenuCancel}), MenuCode::CloseAll);
  // Opening again clears the mark; function 3 ends the visit as well.
  menu.Close();
  menu.Open(0);
  EXPECT_FALSE(root->done);
  frame(menu, {});
  EXPECT_EQ(frame(menu, {MenuFunction3}), MenuCode::CloseAll);
}

TEST_F(HostedShellsTest, AChosenPlaceClosesTheConfigurationAndTheReportFollowsTheOptions) {
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  auto* configuration = dynamic_cast<ConfigurationMenu*>(controller.GetMenu(eMenuType::Configuration));
  ASSERT_NE(configuration, nullptr);
  EXPECT_NE(dynamic_cast<VendalMapWindow*>(configuration->GetPage(ConfigurationMenu::WorldMapPage)), nullptr);

  struct Case {
    const char* name;
    bool activeBefore;
    bool activeAfter;
    int32_t report;
  };
  // The page reports 1 if the options were inactive on either side of the tree's update, and -1
  // only if they were active on both. In the second row the update has made them active again by
  // the time of Poll, yet the report is still 1.
  const Case cases[] = {
      {"active throughout", true, true, -1},
      {"inactive before the update", false, true, 1},
      {"inactive after the update", true, false, 1},
      {"inactive throughout", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* root = new FakeMapRoot();
    VendalMapWindow page(*configuration, root);
    EXPECT_TRUE(page.Open());
    EXPECT_TRUE(root->IsActive());
    // The state before the update is set by hand; the root's own Update then replaces it with
    // optionsAfterUpdate.
    root->optionsActive = c.activeBefore;
    root->optionsAfterUpdate = c.activeAfter;
    page.Update(kShellFrame);
    EXPECT_EQ(page.Poll(), c.report);
  }

  // A chosen place: the configuration menu closes every menu at its next update.
  configuration->Open(0);
  configuration->StepFade(1.0f);
  EXPECT_EQ(configuration->Update(kShellFrame), MenuCode::Stay);
  auto* root = new FakeMapRoot();
  // This page is separate from the menu's own world-map page but is tied to the same configuration
  // menu, so a choice made in it reaches that menu.
  VendalMapWindow page(*configuration, root);
  page.Open();
  page.Update(kShellFrame);
  // Without a choice the page reports nothing and the configuration menu stays open, so the later
  // CloseAll can come only from the chosen place.
  EXPECT_EQ(page.Poll(), -1);
  EXPECT_EQ(configuration->Update(kShellFrame), MenuCode::Stay);
  root->chosen = true;
  // Poll is called for its effect: it passes the choice on to the configuration menu, which acts
  // on it in its next Update and then holds a request.
  page.Poll();
  EXPECT_EQ(configuration->Update(kShellFrame), MenuCode::CloseAll);
  EXPECT_TRUE(configuration->HasRequest());
}

// The controller's encyclopedia closes on cancel at its category list.
TEST_F(HostedShellsTest, TheControllersEncyclopediaOpensAndClosesOnCancelAtItsList) {
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  for (eMenuType type : {eMenuType::DictionarycMenu}) {
    SCOPED_TRACE(kMenuTypeNames[MenuIndex(type)]);
    controller.Open(type, 0);
    EXPECT_EQ(controller.GetCurrent(), controller.GetMenu(type));
    bool closed = false;
    // Frames 0 to 19 run without keys, cancel is held on frame 20 alone, and up to nine more
    // frames are left for the close.
    for (int i = 0; i < 30 && !closed; ++i) {
      const bool cancel = type == eMenuType::DictionarycMenu && i == 20;
      if (type == eMenuType::DictionarycMenu && i < 20) {
        EXPECT_FALSE(closed);
      }
      menu_.keys.frame(cancel ? std::set<int>{MenuCancel} : std::set<int>{});
      closed = controller.Update(kShellFrame);
      controller.Draw();
    }
    EXPECT_TRUE(closed);
    controller.EndSession();
    EXPECT_FALSE(controller.HasAnyRequest());
  }
}

// The controller's gallery is the gallery's own root: it slides in, and
// cancel at its top menu slides it out and closes every menu.
TEST_F(HostedShellsTest, TheControllersGalleryOpensOnItsTopMenuAndClosesAfterTheSlideOut) {
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  auto* gallery = dynamic_cast<VendalmoorChroniclesMenu*>(controller.GetMenu(eMenuType::VendalmoorChronicles));
  ASSERT_NE(gallery, nullptr);
  controller.Open(eMenuType::VendalmoorChronicles, 0);
  auto* root = dynamic_cast<VendalmoorChroniclesRoot*>(gallery->GetRoot());
  ASSERT_NE(root, nullptr);
  // One second without input is enough for the slide-in to finish, and no frame of it may close
  // the menu.
  for (int i = 0; i < 60; ++i) {
    menu_.keys.frame({});
    EXPECT_FALSE(controller.Update(kShellFrame));
    controller.Draw();
  }
  EXPECT_EQ(root->GetState(), VendalmoorChroniclesRoot::Shown);
  EXPECT_TRUE(root->GetTopMenu()->IsVisible());
  menu_.keys.frame({MenuCancel});
  // The frame with the cancel press must not close anything yet, as the slide-out is still to
  // come.
  EXPECT_FALSE(controller.Update(kShellFrame));
  menu_.keys.frame({});
  // Counts the updates that left the menu open, starting with the cancel frame. More than 40 means
  // the close took over two thirds of a second, and reaching 120 means it never came within two
  // seconds.
  int frames = 1;
  for (; frames < 120 && !controller.Update(kShellFrame); ++frames) controller.Draw();
  EXPECT_GT(frames, 40) << "closed only once the background has slid out";
  EXPECT_LT(frames, 120);
  controller.EndSession();
  EXPECT_FALSE(controller.HasAnyRequest());
}

// The controller's crafting shop is the shop's own root: outside a visit no
// route record offers nothing, and cancel on the bare top menu still leaves.
TEST_F(HostedShellsTest, TheControllersCraftingShopOpensOnItsTopMenuAndClosesOnCancel) {
  DungeonMenuController controller;
  ASSERT_TRUE(controller.CreateMenus(nullptr));
  auto* shop = dynamic_cast<ObbertFusionMenu*>(controller.GetMenu(eMenuType::ObbertFusion));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetRoot(), nullptr) << "the shop's screens are built when it first opens";
  controller.Open(eMenuType::ObbertFusion, -1);
  // The root can be fetched only after Open, since it does not exist before the first visit.
  auto* root = dynamic_cast<ObbertFusionRoot*>(shop->GetRoot());
  ASSERT_NE(root, nullptr);
  for (int i = 0; i < 5; ++i) {
    menu_.keys.frame({});
    EXPECT_FALSE(controller.Update(kShellFrame));
    controller.Draw();
  }
  EXPECT_TRUE(root->GetTopMenu()->IsActive());
  // With nothing on offer there is no entry to select, which shows as -1.
  EXPECT_EQ(root->GetTopMenu()->GetSelection(), -1);
  bool closed = false;
  menu_.keys.frame({MenuCancel});
  // The key set above is seen by the first update alone, because the keys are let go after each
  // pass; the remaining passes only wait for the shop to close.
  for (int i = 0; i < 10 && !closed; ++i) {
    closed = controller.Update(kShellFrame);
    menu_.keys.frame({});
  }
  EXPECT_TRUE(closed);
  controller.EndSession();
  // Leaving without crafting anything must not leave a request behind in any menu.
  EXPECT_FALSE(controller.HasAnyRequest());
}

}  // namespace
}  // namespace orrin::test
