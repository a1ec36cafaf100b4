// The key-help bar: its plate follows the text's width and grows to the
// left with the right edges of plate and text fixed; it shows the text it is
// given without looking it up; the option window puts its bar at the lower
// right.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/configurationselectwindow.h"
#include "game/ui/helpbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/ui_fixture.h"
#include "support/ui_font.h"

namespace {

using namespace Orrin::UI;
using orrin::test::ScopedConstTexts;
using orrin::test::UITest;
using orrin::test::UITestFont;

class HelpBarTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    UIServices::getInstance().fonts[0] = &font_.font;
    UIServices::getInstance().fonts[1] = &font_.font;
    store_.addresses[{kMenuTextureGroup, HelpBar::kTextureIndex}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(1);
  }
  void TearDown() override {
    tree_.Destroy();
    UITest::TearDown();
  }
  HelpBar* build(const std::string& text) {
    auto* root = new UIObject(0, true);
    bar_ = new HelpBar(0, text);
    root->AddChild(bar_);
    tree_.SetRoot(root);
    return bar_;
  }
  // Right and left edges of a node's drawn box.
  static float right(UIObject& node) { return node.GetWorldBounds().maxX; }
  static float left(UIObject& node) { return node.GetWorldBounds().minX; }

  UITestFont font_;
  UITree tree_;
  HelpBar* bar_ = nullptr;
};

TEST_F(HelpBarTest, AnEmptyTextGivesABorderOnlyPlateAtTheRightEdge) {
  HelpBar* bar = build("");
  SlicedSprite* plate = bar->GetPlate();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetWidth(), 50.0f);
  EXPECT_EQ(plate->GetHeight(), 25.0f);
  const UIRect& box = plate->GetWorldBounds();
  EXPECT_EQ(box.maxX, 1280.0f);
  EXPECT_EQ(box.minX, 1230.0f);
  EXPECT_EQ(box.minY, 695.0f);
  EXPECT_EQ(box.maxY, 720.0f);
  EXPECT_TRUE(bar->GetLabel()->GetLines().empty());
  // The plate is the icon sheet's piece, its ends kept whole.
  EXPECT_EQ(plate->GetSourceRect().left, 691.0f);
  EXPECT_EQ(plate->GetSourceRect().bottom, 389.0f);
  EXPECT_EQ(plate->GetBorders().left, 25.0f);
  EXPECT_EQ(plate->GetBorders().top, 0.0f);
  EXPECT_EQ(plate->GetTexture(), store_.entry(2));
  // The plate holds the sheet (its own reference and its material's); the
  // build's request is given back.
  EXPECT_EQ(store_.references[store_.entry(2)], 2);
}

TEST_F(HelpBarTest, ALongerTextWidensThePlateToTheLeft) {
  HelpBar* bar = build("OK");
  const float textWidth = static_cast<float>(font_.font.getTextWidth("OK", 0));
  EXPECT_EQ(bar->GetPlate()->GetWidth(), textWidth + 50.0f);
  EXPECT_EQ(right(*bar->GetLabel()), 1255.0f);
  const float plateLeft = left(*bar->GetPlate());
  const float textLeft = left(*bar->GetLabel());

  bar->SetText("OK Back Cancel");
  const float wider = static_cast<float>(font_.font.getTextWidth("OK Back Cancel", 0));
  EXPECT_EQ(bar->GetText(), "OK Back Cancel");
  EXPECT_EQ(bar->GetPlate()->GetWidth(), wider + 50.0f);
  EXPECT_EQ(right(*bar->GetPlate()), 1280.0f);
  EXPECT_EQ(right(*bar->GetLabel()), 1255.0f);
  EXPECT_EQ(left(*bar->GetPlate()), plateLeft - (wider - textWidth));
  EXPECT_LT(left(*bar->GetLabel()), textLeft);
  EXPECT_EQ(bar->GetLabel()->GetWorldBounds().minY, 691.0f);

  // Back to nothing: the plate shrinks to its borders.
  bar->SetText("");
  EXPECT_EQ(bar->GetPlate()->GetWidth(), 50.0f);
}

TEST_F(HelpBarTest, TheTextIsShownAsGivenNeverLookedUp) {
  ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"HelpBar_OPhelpButton", "Resolved"}}));
  HelpBar* bar = build("HelpBar_OPhelpButton");
  EXPECT_EQ(bar->GetLabel()->GetLines(), std::vector<std::string>{"HelpBar_OPhelpButton"});
}

TEST_F(HelpBarTest, TheOptionWindowShowsItsBarAtTheLowerRight) {
  ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"HelpBar_OPhelpButton", "OK Choose"}}));
  auto* root = new UIObject(0, true);
  auto* window = new ConfigurationSelectWindow(2);
  root->AddChild(window);
  tree_.SetRoot(root);
  HelpBar* bar = window->GetHelpBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetParent(), window);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetLabel()->GetLines(), std::vector<std::string>{"OK Choose"});
  EXPECT_EQ(right(*bar->GetPlate()), 1280.0f);
  EXPECT_EQ(bar->GetPlate()->GetWorldBounds().maxY, 720.0f);
  tree_.Draw();
  bool drawn = false;
  for (UIObject* node : tree_.GetDrawList()) drawn = drawn || node == bar->GetPlate();
  EXPECT_TRUE(drawn);
}

}  // namespace
