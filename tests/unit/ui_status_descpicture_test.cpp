// The status screen's item description window and actor picture: the
// window parks off the right edge, slides in and out in 0.1 s, turns back
// from where it is on a change of mind, hands keys to its panel only while
// fully in and forgets its item when hidden; the picture loads on the next
// update, empties at once for -1, shows nothing without a texture and lets
// its texture go while inactive.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/art/characterportraits.h"
#include "game/menu/orbdescpopup.h"
#include "game/ui/status/actorimage.h"
#include "game/ui/status/itemdescwindow.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/log_capture.h"
#include "support/menu_services.h"

namespace status_descpicture_test {

using namespace Orrin::UI;
using Cat = eItemCategory;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRestX = 804.0f;
constexpr float kRestY = 105.0f;
constexpr int kTalvo = 45;    // has a portrait (entry 54 in its first costume)
constexpr int kPartner = 46;  // has none

class ItemDescWindowTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load());
    menu_.install();
    knife_ = weapon(typeOf(Cat::Weapon, "Knife"));
    knife_->AppendOrb(orb(eOrbType::Sweets));
    lid_ = shield(typeOf(Cat::Shield, "LidOfPot"));
    auto* top = new UIObject(0, true);
    window_ = new ItemDescWindow(0);
    top->AddChild(window_);
    tree_.SetRoot(top);
    tree_.Update(0.0f);
  }
  void TearDown() override {
    tree_.Destroy();
    menu_.remove();
    knife_.reset();
    lid_.reset();
    EquipTest::TearDown();
  }
  float x() { return window_->GetWorldPosition().first; }
  // Steps until the slide stops (at most a second); the x after each frame.
  std::vector<float> settle() {
    std::vector<float> xs;
    for (int i = 0; i < 60 && window_->PositionTween().playing; ++i) {
      tree_.Update(kFrame);
      xs.push_back(x());
    }
    return xs;
  }
  void slideIn(const IItemImpl* item) {
    window_->Open(item);
    window_->Slide(true);
  }

  orrin::test::MenuTestServices menu_;
  std::unique_ptr<CEquipImpl> knife_;
  std::unique_ptr<CEquipImpl> lid_;
  UITree tree_;
  ItemDescWindow* window_ = nullptr;
};

TEST_F(ItemDescWindowTest, ItRestsAtThePanelsAnchorAndParksOffTheRightEdge) {
  EXPECT_EQ(window_->GetRestPosition(), (std::pair<float, float>{kRestX, kRestY}));
  EXPECT_FLOAT_EQ(x(), 1280.0f) << "parked when activated";
  EXPECT_FLOAT_EQ(window_->GetWorldPosition().second, kRestY);
  EXPECT_FALSE(window_->PositionTween().playing);
  EXPECT_FLOAT_EQ(window_->GetSlideProgress(), 0.0f);
  window_->Slide(false);
  EXPECT_FALSE(window_->PositionTween().playing) << "already out";
}

TEST_F(ItemDescWindowTest, ASlideTakesATenthOfASecondEitherWay) {
  slideIn(knife_.get());
  const std::vector<float> in = settle();
  // 0.1 s is six frames at 60 a second, a seventh when rounding leaves the
  // end a hair away.
  EXPECT_GE(in.size(), 6u);
  EXPECT_LE(in.size(), 7u);
  EXPECT_FLOAT_EQ(x(), kRestX);
  EXPECT_FLOAT_EQ(window_->GetSlideProgress(), 1.0f);
  tree_.Draw();
  EXPECT_FLOAT_EQ(window_->GetPopup()->GetPosition().x, kRestX) << "the panel is drawn where the window stands";
  EXPECT_FALSE(menu_.sprites.calls.empty());
  window_->Slide(true);
  EXPECT_FALSE(window_->PositionTween().playing) << "already in";
  window_->Slide(false);
  const std::vector<float> out = settle();
  EXPECT_GE(out.size(), 6u);
  EXPECT_LE(out.size(), 7u);
  EXPECT_FLOAT_EQ(x(), 1280.0f);
  EXPECT_FLOAT_EQ(window_->GetSlideProgress(), 0.0f);
  tree_.Draw();
  EXPECT_FLOAT_EQ(window_->GetPopup()->GetPosition().x, 1280.0f);
}

// From one filled bar to another the window stays; only the item changes.
TEST_F(ItemDescWindowTest, AnotherFilledBarKeepsTheWindowInPlace) {
  slideIn(knife_.get());
  settle();
  slideIn(lid_.get());
  EXPECT_FALSE(window_->PositionTween().playing);
  tree_.Update(kFrame);
  EXPECT_FLOAT_EQ(x(), kRestX);
  EXPECT_EQ(window_->GetPopup()->GetItem(), lid_.get());
}

// Filled, empty and filled again inside 0.1 s: the slide turns back from
// where it stands, never jumping to either end.
TEST_F(ItemDescWindowTest, AChangeOfMindTurnsTheSlideRoundWithoutAJump) {
  slideIn(knife_.get());
  tree_.Update(kFrame);
  tree_.Update(kFrame);
  tree_.Update(kFrame);
  const float turnedAt = x();
  ASSERT_LT(turnedAt, 1280.0f);
  ASSERT_GT(turnedAt, kRestX);
  window_->Slide(false);
  tree_.Update(kFrame);
  const float backOut = x();
  EXPECT_GT(backOut, turnedAt) << "heading out from where it was";
  EXPECT_LT(backOut, 1280.0f);
  slideIn(knife_.get());
  float last = backOut;
  for (const float now : settle()) {
    EXPECT_LE(now, last);
    EXPECT_LT(last - now, 1280.0f - kRestX) << "no jump";
    last = now;
  }
  EXPECT_FLOAT_EQ(x(), kRestX);
  // Turning round in the very frame the slide started still heads out.
  window_->Slide(false);
  window_->Slide(true);
  window_->Slide(false);
  settle();
  EXPECT_FLOAT_EQ(x(), 1280.0f);
}

TEST_F(ItemDescWindowTest, OnlyAWindowFullyInHandsKeysToItsPanel) {
  slideIn(knife_.get());
  tree_.Update(kFrame);
  menu_.keys.frame({MenuFunction3});
  tree_.Update(kFrame);
  EXPECT_FALSE(window_->IsOrbWindowOpen()) << "still sliding";
  menu_.keys.frame({});
  settle();
  tree_.Update(kFrame);
  menu_.keys.frame({MenuFunction3});
  tree_.Update(kFrame);
  EXPECT_TRUE(window_->IsOrbWindowOpen());
}

TEST_F(ItemDescWindowTest, HidingJumpsToTheEndItHeadsForAndForgetsTheItem) {
  slideIn(knife_.get());
  tree_.Update(kFrame);
  window_->Hide();
  EXPECT_FLOAT_EQ(x(), kRestX) << "it was heading in";
  EXPECT_FALSE(window_->PositionTween().playing);
  EXPECT_EQ(window_->GetPopup()->GetItem(), nullptr);
  window_->Show();
  EXPECT_FLOAT_EQ(x(), 1280.0f) << "parked again";
}

class ActorImageTest : public orrin::test::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    store_.addresses[{kMenuTextureGroup, FindCharacterPictures(kTalvo, 0).portraitTexture}] = store_.entry(1);
    auto* top = new UIObject(0, true);
    image_ = new ActorImage(1);
    top->AddChild(image_);
    tree_.SetRoot(top);
    image_->SetWorldPosition(640.0f, 0.0f);
    tree_.Update(kFrame);
  }
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  UISprite* sprite() const { return image_->GetSprite(); }

  UITree tree_;
  ActorImage* image_ = nullptr;
};

TEST_F(ActorImageTest, APictureShowsAfterTheNextUpdateStandingOnTheBottomEdge) {
  image_->SetImageIndex(kTalvo);
  EXPECT_TRUE(image_->IsPending());
  EXPECT_TRUE(sprite()->frames_.empty()) << "nothing before the update";
  tree_.Update(kFrame);
  EXPECT_FALSE(image_->IsPending());
  ASSERT_EQ(sprite()->frames_.size(), 1u);
  const UvRect rect = GetCharacterIconFrame(kTalvo);
  EXPECT_FLOAT_EQ(sprite()->frames_[0].right, rect.right);
  EXPECT_FLOAT_EQ(sprite()->frames_[0].bottom, rect.bottom);
  EXPECT_EQ(sprite()->GetHeldTexture(), store_.entry(1));
  EXPECT_EQ(store_.requests.back(), "13," + std::to_string(FindCharacterPictures(kTalvo, 0).portraitTexture) + ",1")
      << "asked with the image's load value";
  const UIRect& bounds = sprite()->GetWorldBounds();
  EXPECT_FLOAT_EQ(bounds.minX, 640.0f);
  EXPECT_FLOAT_EQ(bounds.maxY, 720.0f);
}

TEST_F(ActorImageTest, ThePictureStandsOnTheNodesXByItsLeftEdgeOrByItsCentre) {
  const float width = GetCharacterIconFrame(kTalvo).right - GetCharacterIconFrame(kTalvo).left;
  ASSERT_GT(width, 2.0f);
  const struct {
    ActorImage::Placement placement;
    float minX;
  } cases[] = {{ActorImage::Placement::LeftEdge, 300.0f}, {ActorImage::Placement::Centre, 300.0f - std::floor(width / 2.0f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    UITree tree;
    auto* image = new ActorImage(1, c.placement);
    tree.SetRoot(image);
    image->SetWorldPosition(300.0f, -30.0f);
    image->SetImageIndex(kTalvo);
    tree.Update(kFrame);
    const UIRect& bounds = image->GetSprite()->GetWorldBounds();
    EXPECT_FLOAT_EQ(bounds.minX, c.minX);
    EXPECT_FLOAT_EQ(bounds.maxX, c.minX + width);
    EXPECT_FLOAT_EQ(bounds.maxY, 690.0f) << "the bottom edge follows the node's y";
  }
}

TEST_F(ActorImageTest, MinusOneEmptiesAtOnce) {
  orrin::test::LogCapture log;
  image_->SetImageIndex(kTalvo);
  tree_.Update(kFrame);
  ASSERT_FALSE(sprite()->frames_.empty());
  image_->SetImageIndex(ActorImage::kNoPicture);
  EXPECT_TRUE(sprite()->frames_.empty());
  EXPECT_EQ(sprite()->GetHeldTexture(), nullptr);
  EXPECT_EQ(store_.references[store_.entry(1)], 0);
  // Asked for a picture and then for none before the update: none.
  image_->SetImageIndex(kTalvo);
  image_->SetImageIndex(ActorImage::kNoPicture);
  tree_.Update(kFrame);
  EXPECT_TRUE(sprite()->frames_.empty());
  image_->Deactivate();
  image_->Activate();
  tree_.Update(kFrame);
  EXPECT_TRUE(sprite()->frames_.empty());
  EXPECT_EQ(log.text(), "") << "no picture is not a failure";
}

// No portrait row, or a row whose texture cannot be had: no picture, and no
// log line for a character that simply has none.
TEST_F(ActorImageTest, WithoutATextureThereIsNoPicture) {
  orrin::test::LogCapture log;
  store_.addresses.clear();
  for (int type : {kPartner, kTalvo}) {
    image_->SetImageIndex(type);
    tree_.Update(kFrame);
    EXPECT_TRUE(sprite()->frames_.empty()) << type;
    EXPECT_EQ(sprite()->GetHeldTexture(), nullptr) << type;
  }
  EXPECT_EQ(log.text(), "");
}

TEST_F(ActorImageTest, ATypeOutsideTheTablesShowsNothingAndIsLoggedOnce) {
  orrin::test::LogCapture log;
  for (int type : {9999, -7}) {
    image_->SetImageIndex(type);
    tree_.Update(kFrame);
    EXPECT_TRUE(sprite()->frames_.empty()) << type;
    EXPECT_EQ(log.count("actor type " + std::to_string(type) + " "), 1) << log.text();
  }
}

TEST_F(ActorImageTest, InactiveItLetsItsTextureGoAndLoadsItAgainWhenUpdated) {
  image_->SetImageIndex(kTalvo);
  tree_.Update(kFrame);
  const int held = store_.references[store_.entry(1)];
  ASSERT_GT(held, 0);
  image_->Deactivate();
  EXPECT_EQ(store_.references[store_.entry(1)], 0);
  EXPECT_TRUE(sprite()->frames_.empty());
  EXPECT_TRUE(image_->IsPending());
  image_->Activate();
  tree_.Update(kFrame);
  EXPECT_EQ(store_.references[store_.entry(1)], held);
  EXPECT_EQ(sprite()->frames_.size(), 1u);
}

}  // namespace status_descpicture_test
