// The password menu on the null device: the typing grid's cursor, caret and
// cells, what a submitted text asks of the scripts (and every way a script
// can answer badly), the answer screens (a fake pair here) and how the menu
// ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/menu/passwordmenu.h"
#include "game/menu/passwordscript.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/ui/uiroot.h"
#include "support/log_capture.h"
#include "support/menu_services.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;
using Input = CQuelsworthPasswordInput;

// U+3000 written as its three UTF-8 bytes. In the input it takes one cell like any letter, so
// expected texts are built by joining strings, not by counting bytes.
const std::string kIdeographicSpace = "\xE3\x80\x80";

// Records what the input shows; a test answers for the player.
struct FakeAnswers {
  // The state lives outside the screens because the menu takes ownership of them through a
  // unique_ptr. The fixture keeps this struct and sets the done flags and the answer the way a
  // player would.
  std::string confirmationText;
  int confirmations = 0;
  int notices = 0;
  bool confirmationDone = false;
  int32_t answer = 0;
  bool noticeDone = false;
  // Raised by either Show call and lowered by HideAll alone, so a test can tell that the input
  // really took the screen down.
  bool shown = false;
};

class FakeAnswerScreens final : public IPasswordAnswerScreens {
 public:
  explicit FakeAnswerScreens(FakeAnswers& state) : state_(state) {}
  void ShowConfirmation(const std::string& password) override {
    state_.confirmationText = password;
    ++state_.confirmations;
    state_.shown = true;
  }
  void ShowBadPassword() override {
    ++state_.notices;
    state_.shown = true;
  }
  // Clears both done flags, so an answer given to one screen cannot finish the next one. The
  // answer value itself stays, which is why tests set it again before they raise confirmationDone.
  void HideAll() override {
    state_.shown = false;
    state_.confirmationDone = state_.noticeDone = false;
  }
  bool IsConfirmationDone() const override { return state_.confirmationDone; }
  int32_t GetConfirmationAnswer() const override { return state_.answer; }
  bool IsBadPasswordDone() const override { return state_.noticeDone; }
  // Nothing advances with time here: a screen is done only when a test says so.
  void Update(float) override {}
  void Draw() override {}

 private:
  FakeAnswers& state_;
};

class PasswordMenuTest : public ::testing::Test {
 protected:
  // The services go in before the menu is built and opened. StepFade(1.0f) advances the fade by a
  // whole second at once, and the key-free frame after it means no test starts with a key down.
  void SetUp() override {
    services_.install();
    ASSERT_TRUE(scripts_.Initialize());
    DungeonMenuHost host;
    host.script = [this] { return scripts_.GetState(); };
    menu_ = std::make_unique<QuelsworthPasswordMenu>(host, std::make_unique<FakeAnswerScreens>(answers_));
    menu_->Open(0);
    menu_->StepFade(1.0f);
    frame({});
  }
  void TearDown() override { services_.remove(); }

  // Runs a chunk in the state the menu asks through the host. Globals persist from one call to the
  // next within a test, so a later chunk must redefine or clear what an earlier one set. A failed
  // assertion leaves only this helper, not the calling test.
  void lua(const std::string& code) { ASSERT_TRUE(scripts_.RunChunk(code.data(), code.size(), "=test")); }
  // One frame in a fixed order: keys first, then the fade, then Update, so Update already sees the
  // keys given here. The result is the menu's own answer for that single frame.
  int32_t frame(std::set<int> held) {
    services_.keys.frame(std::move(held));
    menu_->StepFade(1.0f / 60.0f);
    return menu_->Update(1.0f / 60.0f);
  }
  // A key held two frames (a cursor key acts on its first repeat), then let
  // go; the first answer that is not Stay.
  int32_t tap(int key) {
    int32_t code = MenuCode::Stay;
    for (const std::set<int>& held : {std::set<int>{key}, std::set<int>{key}, std::set<int>{}}) {
      const int32_t answer = frame(held);
      // Keeps the first real answer but still runs the remaining frames, so the key is always up
      // again when tap returns.
      if (code == MenuCode::Stay) code = answer;
    }
    return code;
  }
  // Every key is tapped even after one has answered something other than Stay; the first such
  // answer is the one returned.
  int32_t taps(const std::vector<int>& keys) {
    int32_t code = MenuCode::Stay;
    for (int key : keys) {
      const int32_t answer = tap(key);
      if (code == MenuCode::Stay) code = answer;
    }
    return code;
  }
  // Types grid letters of the first block (A..Z and a..z) and digits by
  // walking the cursor there from cell 0 and back.
  void type(const std::string& letters) {
    for (char c : letters) {
      // The step counts below are measured from cell 0, so a cursor left elsewhere would type the
      // wrong letter.
      ASSERT_EQ(input().GetCursor(), 0);
      const int cell = GridCellOf(c);
      ASSERT_GE(cell, 0) << c;
      const int row = cell / Input::kGridColumns;
      const int column = cell % Input::kGridColumns;
      for (int i = 0; i < row; ++i) tap(MenuCursorDown);
      for (int i = 0; i < column; ++i) tap(MenuCursorRight);
      ASSERT_EQ(input().GetCursor(), cell) << c;
      tap(MenuOk);
      // The way back retraces the way out, left along the row and then up the first column. Cursor
      // moves can skip cells, so another route might not end on cell 0.
      for (int i = 0; i < column; ++i) tap(MenuCursorLeft);
      for (int i = 0; i < row; ++i) tap(MenuCursorUp);
    }
  }
  static int GridCellOf(char c) {
    for (int cell = 0; cell < Input::kGridCells; ++cell) {
      // Only one-byte labels can match: comparing label[1] with the terminator rules out longer
      // labels that merely begin with the same character. Cells without a label are skipped, the
      // first match wins, and -1 means the character is not on the grid.
      const char* label = Input::GridCell(cell);
      if (label != nullptr && label[0] == c && label[1] == '\0') return cell;
    }
    return -1;
  }
  const Input& input() const { return menu_->GetInput(); }

  // The order of these members matters: menu_ is destroyed first, while answers_ and scripts_,
  // which it reaches through the fake screens and the host's lambda, still exist.
  MenuTestServices services_;
  ScriptManager scripts_;
  FakeAnswers answers_;
  std::unique_ptr<QuelsworthPasswordMenu> menu_;
};

TEST_F(PasswordMenuTest, TheTextHoldsSixteenCellsAndTheLastIsOverwritten) {
  type("A");
  // Fifteen more letters fill cells 1 to 15. After the last of them the caret has no further cell
  // to move to.
  for (int i = 1; i < Input::kTextCells; ++i) type("B");
  EXPECT_EQ(input().GetCaret(), 15) << "the caret stays on the last cell";
  type("C");
  EXPECT_EQ(input().GetCaret(), 15);
  EXPECT_EQ(input().BuildText(), "A" + std::string(14, 'B') + "C") << "typing on cell 15 overwrites it";
}

TEST_F(PasswordMenuTest, TypingPastTheEndFillsTheGapWithIdeographicSpaces) {
  type("a");
  // The letter leaves the caret on 1, and three steps right bring it to 4. Cells 1 to 3 were never
  // typed in, and they become the three wide spaces once cell 4 is filled.
  taps({MenuTabRight, MenuTabRight, MenuTabRight});
  EXPECT_EQ(input().GetCaret(), 4);
  type("9");
  EXPECT_EQ(input().BuildText(), "a" + kIdeographicSpace + kIdeographicSpace + kIdeographicSpace + "9");
  EXPECT_EQ(input().GetCaret(), 5);
  // The caret keeps within the text's cells both ways.
  for (int i = 0; i < 20; ++i) tap(MenuTabLeft);
  // Twenty steps are more than the sixteen cells, so both loops run into the end and would show a
  // caret that wraps or leaves the range.
  EXPECT_EQ(input().GetCaret(), 0);
  for (int i = 0; i < 20; ++i) tap(MenuTabRight);
  EXPECT_EQ(input().GetCaret(), 15);
}

TEST_F(PasswordMenuTest, DeleteRemovesTheCaretCellOrTheOneBeforeAnEmptyCaret) {
  type("ABC");
  ASSERT_EQ(input().GetCaret(), 3);
  tap(MenuCancel);
  EXPECT_EQ(input().BuildText(), "AB") << "an empty caret cell deletes the character before it";
  EXPECT_EQ(input().GetCaret(), 2);
  // Moves the caret from 2 to 0, onto the "A". Deleting a filled cell removes that very character
  // and leaves the caret in place, so "B" slides into cell 0.
  taps({MenuTabLeft, MenuTabLeft});
  tap(MenuCancel);
  EXPECT_EQ(input().BuildText(), "B") << "the cells after the caret move left";
  EXPECT_EQ(input().GetCaret(), 0);
  // The first press removes the "B"; the second finds an empty text and must change nothing.
  tap(MenuCancel);
  tap(MenuCancel);
  EXPECT_EQ(input().BuildText(), "");
  EXPECT_EQ(input().GetCaret(), 0) << "never below the first cell";
}

TEST_F(PasswordMenuTest, TheCursorNeverRestsOnAtSlashOrEmptyCells) {
  // Every cell the cursor can reach from cell 0, and each move from there.
  const auto resting = [](int cell) {
    const char* label = Input::GridCell(cell);
    return label != nullptr && std::string(label) != "@" && std::string(label) != "/";
  };
  const int directions[] = {MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight};
  // Maps each reached cell to the keys that lead there from cell 0. It also serves as the visited
  // set, which is what ends the search.
  std::map<int, std::vector<int>> pathTo{{0, {}}};
  std::vector<int> frontier{0};
  while (!frontier.empty()) {
    // Taken from the back, so the search goes depth first and a stored path need not be the
    // shortest, only one that works.
    const int from = frontier.back();
    frontier.pop_back();
    for (int key : directions) {
      // Every move is tried from a freshly opened menu by replaying the stored path, because the
      // previous key has already moved the cursor away from this cell.
      menu_->Open(0);
      frame({});
      taps(pathTo[from]);
      ASSERT_EQ(input().GetCursor(), from);
      tap(key);
      const int to = input().GetCursor();
      EXPECT_TRUE(resting(to)) << "from " << from << " by key " << key << " to " << to;
      // A move that stays put or returns to a known cell adds nothing; only a new cell is queued,
      // with its path being the old one plus this key.
      if (pathTo.count(to) == 0) {
        pathTo[to] = pathTo[from];
        pathTo[to].push_back(key);
        frontier.push_back(to);
      }
    }
  }
  int restingCells = 0;
  for (int cell = 0; cell < Input::kGridCells; ++cell) restingCells += resting(cell) ? 1 : 0;
  // Each cell reached was checked above to be one the cursor may rest on, so equal counts mean the
  // two sets are the same.
  EXPECT_EQ(static_cast<int>(pathTo.size()), restingCells) << "every button and character is reached";

  // The jumps: left of "K" (through an "@") lands on quit, right of submit on "Z", left of "Z"
  // on submit, up from "2" on submit (through a "/").
  struct Jump {
    std::vector<int> path;
    int to;
  };
  const Jump jumps[] = {
      {{MenuCursorDown, MenuCursorDown, MenuCursorLeft}, Input::kQuitCell},
      {{MenuCursorUp, MenuCursorLeft}, Input::kSubmitCell},
      {{MenuCursorUp, MenuCursorLeft, MenuCursorRight}, Input::kSubmitRowStart},
      {[] {
         // Parentheses are needed here: they give eleven copies of the key, where braces would
         // give a vector of two elements. With the final up the path has twelve keys.
         std::vector<int> toTwo(11, MenuCursorRight);
         toTwo.push_back(MenuCursorUp);
         return toTwo;
       }(),
       Input::kSubmitCell},
      {{MenuCursorUp, MenuCursorUp, MenuCursorLeft, MenuCursorDown}, Input::kSubmitCell},
  };
  for (const Jump& jump : jumps) {
    // Opening again puts the cursor back on cell 0, where every path in the table starts.
    menu_->Open(0);
    frame({});
    taps(jump.path);
    EXPECT_EQ(input().GetCursor(), jump.to);
  }
}

TEST_F(PasswordMenuTest, AKnownPasswordIsConfirmedThenCarriedOutOnce) {
  // The global ran stays nil until the password is carried out and then counts the calls, so the
  // checks below can tell never, once and twice apart.
  lua("function exists_password(t) asked = t return t == 'Ab' end\n"
      "function exec_function_from_password(t) ran = (ran or 0) + 1 ran_with = t return 1 end");
  type("Ab");
  EXPECT_EQ(tap(MenuFunction3), MenuCode::Stay);
  EXPECT_EQ(input().GetMode(), Input::Confirming);
  EXPECT_EQ(answers_.confirmationText, "Ab");
  // Declined: back to typing with the text kept, nothing carried out.
  answers_.answer = 0;
  // The input polls this flag during Update, so the answer must be in place before the next frame.
  // Hiding the screen clears the flag, and the second submission therefore waits for its own
  // answer.
  answers_.confirmationDone = true;
  EXPECT_EQ(frame({}), MenuCode::Stay);
  EXPECT_EQ(input().GetMode(), Input::Typing);
  EXPECT_FALSE(answers_.shown);
  EXPECT_EQ(input().BuildText(), "Ab");
  EXPECT_EQ(LuaEvalString(scripts_.GetState(), "return ran").tag, ScriptValue::Nil);
  // Confirmed: carried out once with the text, and every menu closes.
  tap(MenuFunction3);
  // Only a nonzero answer together with the done flag leads to the script call. Here both the call
  // and CloseAll come within the one frame that follows.
  answers_.answer = 1;
  answers_.confirmationDone = true;
  EXPECT_EQ(frame({}), MenuCode::CloseAll);
  EXPECT_EQ(LuaEvalString(scripts_.GetState(), "return ran").value.d, 1.0);
  EXPECT_EQ(LuaEvalString(scripts_.GetState(), "return ran_with").text, "Ab");
  EXPECT_TRUE(input().IsConfirmed());
}

TEST_F(PasswordMenuTest, AnEmptyTextIsAskedLikeAnyOtherAndABadOneShowsTheNotice) {
  lua("function exists_password(t) asked = t return false end function exec_function_from_password() end");
  EXPECT_EQ(tap(MenuFunction3), MenuCode::Stay);
  EXPECT_EQ(LuaEvalString(scripts_.GetState(), "return asked").text, "");
  EXPECT_EQ(input().GetMode(), Input::BadPassword);
  EXPECT_EQ(answers_.notices, 1);
  // Keys wait while the notice is up; once it is done, typing goes on.
  tap(MenuCursorDown);
  // The same key would leave cell 0 while typing, so an unmoved cursor shows that the grid gets no
  // keys under the notice.
  EXPECT_EQ(input().GetCursor(), 0);
  answers_.noticeDone = true;
  frame({});
  EXPECT_EQ(input().GetMode(), Input::Typing);
  EXPECT_FALSE(answers_.shown);
  // The submit button submits too (decide on "^").
  taps({MenuCursorUp, MenuCursorLeft});
  ASSERT_EQ(input().GetCursor(), Input::kSubmitCell);
  tap(MenuOk);
  EXPECT_EQ(answers_.notices, 2);
}

TEST_F(PasswordMenuTest, EveryBadScriptAnswerIsABadPasswordNamedOnceInTheLog) {
  struct Case {
    const char* name;
    const char* script;
    const char* named;
  };
  // All cases share one script state, so each chunk sets both globals and assigns nil where a
  // function is to be absent; otherwise the function of the case before would still answer.
  const Case cases[] = {
      {"no exists_password", "exists_password = nil function exec_function_from_password() end", "exists_password"},
      {"exists_password not a function", "exists_password = true function exec_function_from_password() end",
       "exists_password"},
      {"an error", "function exists_password() error('broken') end function exec_function_from_password() end",
       "exists_password"},
      {"a number", "function exists_password() return 1 end function exec_function_from_password() end",
       "exists_password"},
      {"two booleans", "function exists_password() return true, true end function exec_function_from_password() end",
       "exists_password"},
      {"nothing", "function exists_password() end function exec_function_from_password() end", "exists_password"},
      {"a string", "function exists_password() return 'true' end function exec_function_from_password() end",
       "exists_password"},
      {"a loop past the limit", "function exists_password() while true do end end "
       "function exec_function_from_password() end", "exists_password"},
      {"no exec_function_from_password", "function exists_password() return true end "
       "exec_function_from_password = nil", "exec_function_from_password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lua(c.script);
    // The notice count runs on through the loop, so each case compares with its own starting
    // value. Confirmations must stay at zero throughout, even in the last case, where
    // exists_password returns true but there is nothing to carry the password out.
    const int notices = answers_.notices;
    // Taken before the submission so that error paths are held to the same rule as good ones:
    // whatever is pushed on the Lua stack is popped again.
    const int top = lua_gettop(scripts_.GetState());
    // Starts after the chunk has been loaded, so only messages from the submission itself are
    // counted.
    LogCapture log;
    tap(MenuFunction3);
    EXPECT_EQ(input().GetMode(), Input::BadPassword);
    EXPECT_EQ(answers_.notices, notices + 1);
    EXPECT_EQ(answers_.confirmations, 0);
    EXPECT_EQ(log.count(c.named), 1) << log.text();
    EXPECT_EQ(lua_gettop(scripts_.GetState()), top) << "the stack is left as it was";
    // Dismisses the notice, because the next case can submit only once the input is back to
    // typing.
    answers_.noticeDone = true;
    frame({});
  }
  // Without a script state at all.
  LogCapture log;
  EXPECT_FALSE(PasswordExists(nullptr, "x"));
  EXPECT_EQ(log.count("no script state"), 1);
}

TEST_F(PasswordMenuTest, APasswordTheScriptsFailToCarryOutIsShownAsABadOne) {
  lua("function exists_password() return true end function exec_function_from_password() error('no gift') end");
  tap(MenuFunction3);
  answers_.answer = 1;
  // The confirmation is accepted and the script call fails within the next frame, so the input
  // goes straight from the confirmation to the notice without closing the menu.
  answers_.confirmationDone = true;
  LogCapture log;
  EXPECT_EQ(frame({}), MenuCode::Stay) << "the menu stays for another try";
  EXPECT_EQ(input().GetMode(), Input::BadPassword);
  EXPECT_FALSE(input().IsConfirmed());
  EXPECT_EQ(log.count("exec_function_from_password"), 1) << log.text();
}

TEST_F(PasswordMenuTest, QuitClosesWithNothingGrantedAndHeldKeysWaitForTheirRelease) {
  lua("function exists_password() return true end function exec_function_from_password() ran = true end");
  // Leaves a text in the input and the cursor back on cell 0, so the quit below happens with
  // something typed and the reopening has something to clear.
  type("Z");
  taps({MenuCursorDown, MenuCursorDown, MenuCursorDown, MenuCursorDown, MenuCursorLeft});
  ASSERT_EQ(input().GetCursor(), Input::kQuitCell);
  const size_t sounds = services_.sounds.played.size();
  // A single frame instead of a tap: OK acts as soon as it goes down, and it has to be still held
  // when the menu closes for the checks that follow.
  EXPECT_EQ(frame({MenuOk}), MenuCode::CloseAll);
  // The count taken before the press is the index of the first sound played after it; at() fails
  // the test cleanly if there was none.
  EXPECT_EQ(services_.sounds.played.at(sounds), SoundCancel);
  EXPECT_EQ(LuaEvalString(scripts_.GetState(), "return ran").tag, ScriptValue::Nil);
  menu_->Close();
  // OK still held after the close does not count; let go and pressed again, it does.
  services_.keys.frame({MenuOk});
  EXPECT_FALSE(MenuKeyHeld(MenuOk));
  services_.keys.frame({});
  services_.keys.frame({MenuOk});
  EXPECT_TRUE(MenuKeyPressed(MenuOk));
  // Opening again starts from an empty text on cell 0.
  menu_->Open(0);
  EXPECT_EQ(input().BuildText(), "");
  EXPECT_EQ(input().GetCursor(), 0);
  EXPECT_EQ(input().GetMode(), Input::Typing);
}

TEST(PasswordInput, AnInitialTextTakesOneCharacterPerCellUpToSixteen) {
  FakeAnswers answers;
  // The input is used on its own, without menu, services or scripts. Nothing is submitted here, so
  // the null second argument is enough.
  Input input(std::make_unique<FakeAnswerScreens>(answers), nullptr);
  struct Case {
    std::string text;
    std::string kept;
    int32_t count;
  };
  // One character of four bytes. Seventeen of them are 68 bytes and sixteen kept are 64, which
  // shows that the limit counts characters and not bytes.
  const std::string star = "\xF0\x9F\x8C\x9F";
  // The count stops at 15, the last cell's index, though sixteen characters are kept. Malformed
  // UTF-8 ends the text at the bad byte: what came before stays and the rest is dropped, even a
  // valid "b" after it. That literal is split in two because a hex escape would otherwise swallow
  // the "b" as another digit.
  const Case cases[] = {
      {"abc", "abc", 3},
      {std::string(20, 'x'), std::string(16, 'x'), 15},
      {[&] { std::string s; for (int i = 0; i < 17; ++i) s += star; return s; }(),
       [&] { std::string s; for (int i = 0; i < 16; ++i) s += star; return s; }(), 15},
      {"ab\xE3\x80", "ab", 2},          // cut short in a character
      {"a\x80" "b", "a", 1},            // a continuation byte where a character starts
      {"a\xF8\x88\x80\x80\x80", "a", 1},  // a five-byte lead
  };
  for (const Case& c : cases) {
    // The same input is reused, so each Reset must replace the whole text of the case before; the
    // caret starts on cell 0 and not after the text.
    input.Reset(c.text, 0.5f);
    EXPECT_EQ(input.BuildText(), c.kept);
    EXPECT_EQ(input.GetInitialCount(), c.count);
    EXPECT_EQ(input.GetCaret(), 0);
  }
}

}  // namespace
}  // namespace orrin::test
