// The gallery's spine in its menu: the slide-in and what keys do during it,
// the top menu's selection and sounds, a screen opened only once the panel
// has left and handed back through Reopen, the slide-out closing every menu,
// and the selection kept between openings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "game/menu/menu.h"
#include "game/menu/screenshellmenu.h"
#include "game/sound/setypes.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/rankingmenu.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "support/menu_services.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::CountingTextureStore;
using orrin::test::MenuTestServices;

// Drives the gallery's root, top menu and recording screens through a menu shell, one 1/60 s frame
// at a time, and checks states, positions and sounds. A frame sets the held keys, steps the fade,
// which also runs the tree and its key handling, and then asks the shell for its menu code. The
// fixture hands three screens to the root and the root to the shell, and keeps raw pointers to
// look at them. Waits are counted in frames, so a changed slide or fade time needs new frame
// counts here.
constexpr float kGalleryTestFrame = 1.0f / 60.0f;
constexpr int32_t kGalleryTestOpenSound = SETypeOf(eSEType::SE0501);
constexpr int32_t kGalleryTestChooseSound = SETypeOf(eSEType::SE1105);

// A gallery screen that records its openings and hands back when told.
class GalleryTestScreen final : public VCGalleryScreen {
 public:
  explicit GalleryTestScreen(int32_t id) : VCGalleryScreen(id) {}
  // The screen is in the tree from the start, so it has to hide itself here; otherwise it would
  // show before its entry is chosen.
  void OnTreeBuilt() override { Hide(); }
  // Only counts. The tests still expect the screen to be visible once opened, so showing it is the
  // opener's part.
  void Open() override { ++opened; }
  // Reaches the top menu through the parent by class id and does not check the result, so it works
  // only in a tree that has a top menu. Reopen comes last, once this screen is hidden and the top
  // menu is visible again.
  void Leave() {
    Hide();
    auto* top = static_cast<VCTopMenu*>(GetParent()->FindById(VCTopMenu::kClassId));
    top->Show();
    top->Reopen();
  }
  int opened = 0;
};

class GalleryRootTest : public ::testing::Test {
 protected:
  // The texture store is set before anything is built, because building the gallery already asks
  // it for pictures. Screen i gets the i-th gallery id, and the tests rely on entry i opening
  // screens_[i].
  void SetUp() override {
    menu_.install();
    UIServices::getInstance().textures = &store_;
    for (int32_t i = 0; i < kGalleryScreenCount; ++i) screens_[static_cast<size_t>(i)] = new GalleryTestScreen(kGalleryScreenIds[i]);
    root_ = new VendalmoorChroniclesRoot({screens_[0], screens_[1], screens_[2]});
    shell_ = std::make_unique<VendalmoorChroniclesMenu>(root_);
  }
  // The shell goes while the services and the texture store are still in place. The screens and
  // the root were handed on in SetUp, so nothing is deleted through the raw pointers.
  void TearDown() override {
    shell_.reset();
    menu_.remove();
    UIServices::getInstance().textures = nullptr;
  }
  // The keys are set before StepFade because that is the call in which the tree reacts to them;
  // Update then supplies the menu code that the slide-out test waits for.
  int32_t frame(std::set<int> held = {}) {
    menu_.keys.frame(std::move(held));
    shell_->StepFade(kGalleryTestFrame);
    return shell_->Update(kGalleryTestFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Opened and slid in (the background takes 1/6 + 2/3 s).
  void openSettled() {
    // 1/6 + 2/3 s is 50 frames, so 60 leave ten to spare. The ASSERT below returns only from this
    // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    shell_->Open(0);
    frames(60);
    ASSERT_EQ(root_->GetState(), VendalmoorChroniclesRoot::Shown);
  }
  // A key held for two frames (a cursor key repeats on the second), then let go.
  void press(int key) {
    frame({key});
    frame({key});
    frame();
  }
  // Counts since the fixture was set up, not since the last press, so tests compare with a running
  // total or with a count taken beforehand.
  int played(int32_t sound) const {
    return static_cast<int>(std::count(menu_.sounds.played.begin(), menu_.sounds.played.end(), sound));
  }
  VCTopMenu& top() { return *root_->GetTopMenu(); }

  MenuTestServices menu_;
  CountingTextureStore store_;
  std::array<GalleryTestScreen*, kGalleryScreenCount> screens_{};
  VendalmoorChroniclesRoot* root_ = nullptr;
  // Declared last, so it is destroyed before the store and the services even if it was not reset.
  std::unique_ptr<VendalmoorChroniclesMenu> shell_;
};

TEST_F(GalleryRootTest, TheFirstFrameShowsBothOffToTheRightAndKeysWaitForTheSlideIn) {
  EXPECT_FALSE(root_->IsVisible()) << "hidden until the menu opens";
  shell_->Open(0);
  EXPECT_EQ(root_->GetState(), VendalmoorChroniclesRoot::SlidingIn);
  EXPECT_EQ(root_->GetScroll()->GetWorldPosition().first, 1280.0f);
  EXPECT_EQ(root_->GetBackground()->GetWorldPosition().first, 1400.0f);
  EXPECT_EQ(top().GetState(), VCTopMenu::Open) << "the top menu is shown at once";
  EXPECT_EQ(played(kGalleryTestOpenSound), 1);
  // Three presses of three frames each take 9 frames, 0.15 s, so all of them fall inside the
  // slide-in.
  press(MenuCursorLeft);
  press(MenuOk);
  press(MenuCancel);
  EXPECT_EQ(top().GetSelected(), 0);
  EXPECT_EQ(top().GetState(), VCTopMenu::Open);
  EXPECT_EQ(played(SoundCursor) + played(kGalleryTestChooseSound), 0);
  // Cancel in the Shown state plays this same sound, so a count still at 1 proves that the cancel
  // did not get through.
  EXPECT_EQ(played(kGalleryTestOpenSound), 1) << "cancel while sliding in does nothing";
  // Makes 99 frames since the opening: about 50 for the slide, the rest for the clouds to fade in.
  frames(90);
  EXPECT_EQ(root_->GetState(), VendalmoorChroniclesRoot::Shown);
  EXPECT_EQ(root_->GetScroll()->GetWorldPosition().first, 1197.0f);
  EXPECT_EQ(root_->GetBackground()->GetWorldPosition().first, 0.0f);
  EXPECT_GT(root_->GetBackground()->GetCloud(0)->GetAlpha(), 0.9f) << "the clouds fade in after the slide";
  EXPECT_TRUE(root_->GetBackground()->GetBranch(0)->RotationTween().playing) << "the branches sway";
}

// With three entries, left adds one to the selection and right takes one away, modulo 3: right
// from 0 gives 2, and left from 2 gives 0.
TEST_F(GalleryRootTest, TheEntriesStandRightToLeftAndWrap) {
  ASSERT_NO_FATAL_FAILURE(openSettled());
  struct Case {
    int key;
    int32_t selected;
  };
  // From 0: right wraps to 2, left back to 0, left again to 1.
  const Case cases[] = {{MenuCursorRight, 2}, {MenuCursorLeft, 0}, {MenuCursorLeft, 1}, {MenuCursorLeft, 2},
                        {MenuCursorLeft, 0}};
  int sounds = 0;
  for (const Case& c : cases) {
    press(c.key);
    EXPECT_EQ(top().GetSelected(), c.selected);
    // The key is held for two frames but must move and sound once, so the total grows by exactly
    // one for each case.
    EXPECT_EQ(played(SoundCursor), ++sounds);
    for (int32_t i = 0; i < kGalleryScreenCount; ++i) {
      VCTopMenuButton* button = top().GetButton(i);
      EXPECT_EQ(button->GetHighlightFrame()->IsVisible(), i == c.selected) << i;
      EXPECT_EQ(button->GetNormalFrame()->IsVisible(), i != c.selected) << i;
      EXPECT_EQ(button->GetPicture()->GetColorG(), i == c.selected ? 0.0f : 127.0f / 255.0f) << "red or grey " << i;
    }
  }
}

TEST_F(GalleryRootTest, OkOpensTheScreenOnlyOnceThePanelHasLeftAndReopenBringsItBack) {
  ASSERT_NO_FATAL_FAILURE(openSettled());
  press(MenuCursorRight);
  frame({MenuOk});
  frame({MenuOk});
  EXPECT_EQ(played(kGalleryTestChooseSound), 1) << "a held key is one press";
  EXPECT_EQ(top().GetState(), VCTopMenu::Closing);
  // With the two OK frames this makes 37 frames, about 0.62 s; the panel needs 40 to leave.
  frames(35);  // under 2/3 s since the press
  EXPECT_EQ(screens_[2]->opened, 0);
  EXPECT_TRUE(top().IsVisible());
  EXPECT_LT(root_->GetBackground()->GetEmblem()->GetAlpha(), 0.5f) << "the pieces dim";
  // Now 45 frames, 0.75 s, so the panel is gone and the screen has been opened once.
  frames(8);
  EXPECT_EQ(screens_[2]->opened, 1);
  EXPECT_TRUE(screens_[2]->IsVisible());
  EXPECT_FALSE(top().IsVisible());
  EXPECT_EQ(top().GetState(), VCTopMenu::Hidden);
  EXPECT_EQ(screens_[0]->opened + screens_[1]->opened, 0);
  press(MenuCursorLeft);
  EXPECT_EQ(top().GetSelected(), 2) << "the hidden top menu takes no keys";
  screens_[2]->Leave();
  EXPECT_EQ(top().GetState(), VCTopMenu::Opening);
  press(MenuCursorLeft);
  EXPECT_EQ(top().GetSelected(), 2) << "nor while it comes back";
  // 48 frames with the press above, 0.8 s, which covers the panel's way back.
  frames(45);
  EXPECT_EQ(top().GetState(), VCTopMenu::Open);
  EXPECT_EQ(top().GetPanel()->GetWorldPosition().second, 460.0f);
  EXPECT_GT(root_->GetBackground()->GetEmblem()->GetAlpha(), 0.99f) << "the pieces brighten";
  press(MenuCursorLeft);
  EXPECT_EQ(top().GetSelected(), 0);
}

TEST_F(GalleryRootTest, CancelSlidesOutClosesEveryMenuAndTheNextOpeningKeepsTheEntry) {
  ASSERT_NO_FATAL_FAILURE(openSettled());
  press(MenuCursorLeft);
  const int opens = played(kGalleryTestOpenSound);
  EXPECT_EQ(frame({MenuCancel}), MenuCode::Stay);
  EXPECT_EQ(played(kGalleryTestOpenSound), opens + 1);
  EXPECT_EQ(root_->GetState(), VendalmoorChroniclesRoot::SlidingOut);
  int closedAfter = 0;
  // Counts the frames after the cancel that do not yet return CloseAll. The slide-out is 50 frames
  // long, hence the bounds of 48 and 54; if CloseAll never came, the count would end at 120 and
  // fail the upper one.
  for (; closedAfter < 120 && frame() != MenuCode::CloseAll; ++closedAfter) {
  }
  // 2/3 s out, then the scroll's 1/6 s.
  EXPECT_GE(closedAfter, 48);
  EXPECT_LT(closedAfter, 55);
  EXPECT_EQ(root_->GetBackground()->GetWorldPosition().first, 1400.0f);
  EXPECT_EQ(root_->GetScroll()->GetWorldPosition().first, 1280.0f);
  EXPECT_TRUE(root_->IsDone());
  shell_->Close();
  EXPECT_FALSE(root_->IsVisible());
  frames(2);

  shell_->Open(0);
  EXPECT_FALSE(root_->IsDone()) << "cleared as the root is shown";
  // Update is called without a StepFade, so a done state left from the last closing would show up
  // here as CloseAll.
  EXPECT_EQ(shell_->Update(kGalleryTestFrame), MenuCode::Stay);
  EXPECT_EQ(top().GetSelected(), 1);
  EXPECT_TRUE(top().GetButton(1)->GetHighlightFrame()->IsVisible());
  EXPECT_EQ(root_->GetBackground()->GetWorldPosition().first, 1400.0f);
}

// Its own tree, and the pictures it holds, are made when it first opens: a
// visit that never opens the gallery asks for none of them.
TEST_F(GalleryRootTest, TheGalleryMenuBuildsItsOwnTreeOnFirstOpeningWithTheRecordsOnItsFirstEntry) {
  store_.requests.clear();  // the fixture's own gallery
  VendalmoorChroniclesMenu menu;
  EXPECT_EQ(menu.GetRoot(), nullptr);
  EXPECT_TRUE(store_.requests.empty());
  // Stepping, drawing and updating a menu that has not been opened must neither build the tree nor
  // ask for pictures.
  menu.StepFade(kGalleryTestFrame);
  menu.Draw();
  EXPECT_FALSE(menu.HasRequest());
  EXPECT_EQ(menu.Update(kGalleryTestFrame), MenuCode::Stay);
  EXPECT_TRUE(store_.requests.empty());

  menu.Open(0);
  auto* root = static_cast<VendalmoorChroniclesRoot*>(menu.GetRoot());
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(store_.requests.empty());
  for (int32_t i = 0; i < kGalleryScreenCount; ++i) ASSERT_NE(root->GetTopMenu()->GetScreen(i), nullptr) << i;
  auto* records = dynamic_cast<VCRankingMenu*>(root->GetTopMenu()->GetScreen(0));
  ASSERT_NE(records, nullptr);
  for (int i = 0; i < 60; ++i) menu.StepFade(kGalleryTestFrame);
  menu_.keys.frame({MenuOk});
  menu.StepFade(kGalleryTestFrame);
  menu_.keys.frame({});
  // 1.5 s covers the panel's leaving and the records screen's own opening.
  for (int i = 0; i < 90; ++i) menu.StepFade(kGalleryTestFrame);
  // Without a route table the records list nothing; cancel still hands back.
  ASSERT_TRUE(records->IsOpen());
  EXPECT_TRUE(records->GetDungeonList()->Entries().empty());
  menu_.keys.frame({MenuCancel});
  menu.StepFade(kGalleryTestFrame);
  menu_.keys.frame({});
  for (int i = 0; i < 90; ++i) menu.StepFade(kGalleryTestFrame);
  EXPECT_TRUE(root->GetTopMenu()->IsVisible());
  EXPECT_EQ(root->GetTopMenu()->GetState(), VCTopMenu::Open);

  // Closed and opened again, it is the same tree.
  menu.Close();
  const size_t requests = store_.requests.size();
  menu.Open(0);
  EXPECT_EQ(menu.GetRoot(), root);
  EXPECT_EQ(store_.requests.size(), requests);
}

}  // namespace
