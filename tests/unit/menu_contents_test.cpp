// The container contents panel on gap bags of the run's item manager: what
// it keeps of the item handed over, when function key 3 opens its orb window
// and that it never reopens it while open, and the rows and hint it draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/menu/containercontentspanel.h"
#include "support/menu_services.h"
#include "support/sukima_fixture.h"

namespace orrin::test {
namespace {

class ContentsPanelTest : public SukimaTest {
 protected:
  void SetUp() override {
    SukimaTest::SetUp();
    menu_.install();
  }
  void TearDown() override {
    menu_.remove();
    SukimaTest::TearDown();
  }
  // One update with the keys held (after a frame with none, so a key is a fresh press).
  void press(ContainerContentsPanel& panel, std::set<int> held) {
    keys_.frame({});
    keys_.frame(std::move(held));
    panel.Update(0.2f);
  }
  // The white bands behind the rows drawn by the last Draw.
  int bands() const {
    int n = 0;
    for (const auto& fill : sprites_.fills) n += fill.destination.left == 825.0f && fill.destination.right == 1364.0f;
    return n;
  }

  MenuTestServices menu_;
  ScriptedMenuKeys& keys_ = menu_.keys;
  RecordingSoundPlayer& sounds_ = menu_.sounds;
  RecordingSpriteDraw& sprites_ = menu_.sprites;
  CActor owner_;
};

TEST_F(ContentsPanelTest, ListsABagsContentsAndOffersItsWindowOnlyWhenIdentifiedAndFull) {
  CSukimaImpl* full = bag(4);
  ASSERT_TRUE(full->Insert(goods()));
  ASSERT_TRUE(full->Insert(goods()));
  CSukimaImpl* hidden = bag(4);
  ASSERT_TRUE(hidden->Insert(goods()));
  hidden->SetUnidentified();
  CSukimaImpl* empty = bag(4);
  IItemImpl* notBag = goods();
  struct Case {
    const char* name;
    const IItemImpl* item;
    bool kept;
    int rows;
    bool opens;
  };
  const Case cases[] = {
      {"identified bag", full, true, 2, true},
      {"unidentified bag", hidden, true, 1, false},
      {"empty bag", empty, true, 0, false},
      {"not a bag", notBag, false, 0, false},
      {"nothing", nullptr, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContainerContentsPanel panel;
    panel.SetItem(c.item, &owner_);
    EXPECT_EQ(panel.GetItem(), c.kept ? c.item : nullptr);
    sprites_.fills.clear();
    sprites_.calls.clear();
    panel.Draw(vx::Color{1, 1, 1, 1});
    EXPECT_EQ(bands(), c.rows);
    EXPECT_FALSE(sprites_.calls.empty()) << "the frame is always drawn";
    sounds_.played.clear();
    press(panel, {Orrin::UI::MenuFunction3});
    EXPECT_EQ(panel.IsWindowOpen(), c.opens);
    EXPECT_EQ(sounds_.played.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(ContentsPanelTest, FunctionThreeNeverReopensTheOpenWindowWhichClosesItself) {
  CSukimaImpl* full = bag(4);
  ASSERT_TRUE(full->Insert(goods()));
  ContainerContentsPanel panel;
  panel.SetItem(full, &owner_);
  press(panel, {Orrin::UI::MenuFunction3});
  ASSERT_TRUE(panel.IsWindowOpen());
  keys_.frame({});
  panel.Update(0.2f);
  ASSERT_EQ(panel.GetWindow().GetState(), MenuState::Open);
  sounds_.played.clear();
  // In the window function key 3 hands back: the panel closes it, not reopens it.
  press(panel, {Orrin::UI::MenuFunction3});
  EXPECT_EQ(panel.GetWindow().GetState(), MenuState::Closing);
  EXPECT_EQ(sounds_.played, std::vector<int32_t>{Orrin::UI::SoundCancel});
  keys_.frame({});
  panel.Update(0.2f);
  EXPECT_FALSE(panel.IsWindowOpen());
  // Without an actor the rows are not drawn.
  panel.SetItem(full, nullptr);
  sprites_.fills.clear();
  panel.Draw(vx::Color{1, 1, 1, 1});
  EXPECT_EQ(bands(), 0);
}

}  // namespace
}  // namespace orrin::test
