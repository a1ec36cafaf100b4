// The menu bases: the opening and closing fade of a menu, and the window
// set's selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/menu/menu.h"
#include "game/menu/placeholdermenu.h"

namespace {

// A menu of type Cross that stays.
class StillMenu final : public Menu {
 public:
  eMenuType GetMenuType() const override { return eMenuType::Cross; }
  void Draw() override {}
  int32_t Update(float) override { return MenuCode::Stay; }
};

// Each row opens the menu when it has steps or is to be closed, so the first row sees the state
// straight after construction. Half way is 0.05 s of 0.1 s, and the expected 0.75 is 1 - 0.5 *
// 0.5, the same value in both directions.
TEST(MenuFade, OpensAndClosesInATenthOfASecond) {
  struct Case {
    const char* what;
    bool closing;                  // opened fully, then closed
    std::vector<float> steps;      // frame times
    MenuState state;
    float fade;
    bool lastStep;
  };
  // lastStep is what the last StepFade returned, and stays false when no step ran. It is true
  // while something is still shown, so the step that ends the closing already answers false.
  const Case cases[] = {
      {"a new menu is closed", false, {}, MenuState::Closed, 0.0f, false},
      {"opening: a long frame ends it at once", false, {0.25f}, MenuState::Open, 1.0f, true},
      {"opening: half way eases out", false, {0.05f}, MenuState::Opening, 0.75f, true},
      {"open stays open", false, {0.25f, 0.5f}, MenuState::Open, 1.0f, true},
      {"closing: half way", true, {0.05f}, MenuState::Closing, 0.75f, true},
      {"closing: exactly 0.1 s ends closed in that call", true, {0.05f, 0.05f}, MenuState::Closed, 0.0f, false},
      {"closed stays closed", true, {0.25f, 0.25f}, MenuState::Closed, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StillMenu menu;
    bool visible = false;
    // A closing row has to open first, since its steps are meant to start from a full fade.
    if (!c.steps.empty() || c.closing) menu.Open(0);
    if (c.closing) {
      menu.StepFade(0.25f);
      menu.Close();
    }
    for (float dt : c.steps) visible = menu.StepFade(dt);
    EXPECT_EQ(menu.GetState(), c.state);
    EXPECT_FLOAT_EQ(menu.GetFade(), c.fade);
    EXPECT_EQ(visible, c.lastStep);
    // A menu that is still fading out counts as open; IsOpen turns false once the state is Closed.
    EXPECT_EQ(menu.IsOpen(), c.state != MenuState::Closed);
  }
}

TEST(MenuFade, ReopenedWhileClosingStartsAgainFromNothing) {
  StillMenu menu;
  menu.Open(0);
  menu.StepFade(0.25f);
  menu.Close();
  menu.StepFade(0.02f);
  // 0.02 s is a fifth of the closing time. On the curve that gives 0.75 at half way this is 1 -
  // 0.2 * 0.2 = 0.96, while a linear fade would be at 0.8 and fail.
  EXPECT_GT(menu.GetFade(), 0.9f) << "closing keeps the fade it had";
  menu.Open(0);
  EXPECT_EQ(menu.GetState(), MenuState::Opening);
  EXPECT_EQ(menu.GetFade(), 0.0f);
  EXPECT_EQ(menu.GetElapsed(), 0.0f);
  // A closed menu closed again runs a closing phase from fade 0.
  StillMenu closed;
  closed.Close();
  EXPECT_EQ(closed.GetState(), MenuState::Closing);
  EXPECT_TRUE(closed.StepFade(0.05f));
  EXPECT_FALSE(closed.StepFade(0.05f));
}

TEST(MenuBase, AnswersNothingByDefaultAndPlaceholdersCloseAtOnce) {
  StillMenu menu;
  EXPECT_EQ(menu.GetResult(), 0);
  EXPECT_EQ(menu.GetParameter(), 0);
  EXPECT_FALSE(menu.HasRequest());
  PlaceholderMenu placeholder(eMenuType::Storage);
  EXPECT_EQ(placeholder.GetMenuType(), eMenuType::Storage);
  placeholder.Open(5);
  EXPECT_EQ(placeholder.GetOpenParameter(), 5);
  EXPECT_EQ(placeholder.Update(0.0f), MenuCode::CloseAll);
  EXPECT_FALSE(placeholder.HasRequest());
}

// A window that writes its operations to a shared log.
class LoggedWindow final : public MenuWindow {
 public:
  LoggedWindow(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~LoggedWindow() override { log_->push_back(name_ + " deleted"); }
  void Update(float) override { log_->push_back(name_ + " update"); }
  void Draw() override { log_->push_back(name_ + " draw"); }
  bool Open() override {
    log_->push_back(name_ + " open");
    return true;
  }
  void Close() override { log_->push_back(name_ + " close"); }
  // 7 differs from the -1 the set answers with nothing selected, so the test can tell that the
  // window itself was asked. Polling leaves no log entry.
  int32_t Poll() override { return 7; }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// Selecting an index closes the selected window first, even when it is the same one: Select(0)
// twice gives "a open", "a close", "a open". Select(5) closes b and opens nothing.
TEST(MenuWindowSet, SelectsClosesAndReopens) {
  std::vector<std::string> log;
  MenuWindowSet set;
  set.Add(std::make_unique<LoggedWindow>("a", &log));
  set.Add(std::make_unique<LoggedWindow>("b", &log));
  EXPECT_EQ(set.GetSelectedIndex(), -1);
  EXPECT_EQ(set.PollSelected(), -1) << "nothing selected";
  set.UpdateSelected(0.1f);
  set.DrawSelected();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(set.Select(0));
  EXPECT_TRUE(set.Select(0)) << "the same index again";
  EXPECT_TRUE(set.Select(1));
  set.UpdateSelected(0.1f);
  set.DrawSelected();
  EXPECT_EQ(set.PollSelected(), 7);
  EXPECT_FALSE(set.Select(5)) << "outside the set: only closes";
  EXPECT_EQ(set.GetSelected(), nullptr);
  EXPECT_TRUE(set.Select(0));
  set.CloseSelected();
  EXPECT_EQ(set.GetSelectedIndex(), -1);
  // The set owns its windows and deletes them in the order they were added. Nothing is selected by
  // now, so the log gets no further close before the two deletions.
  set.DeleteAll();
  EXPECT_EQ(set.GetCount(), 0u);
  const std::vector<std::string> expected = {"a open",   "a close",  "a open",  "a close", "b open",
                                             "b update", "b draw",   "b close", "a open",  "a close",
                                             "a deleted", "b deleted"};
  EXPECT_EQ(log, expected);
}

}  // namespace
