// The encyclopedia: the root's category list and page switch (a page
// opened and cancelled in the next frame, the list's leaving keys, a
// category without a page, a missing option text), both hosts' reports,
// and the condition page over generated records (paging and its wrap, the
// grid's moves over hidden cells, the description's scroll, the picture's
// actor, reopening, names and icons outside their tables).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/menu/dictionarymenu.h"
#include "game/menu/dictionarywindow.h"
#include "game/script/scriptmanager.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/actorrenderer.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/dictionary/characterdictionary.h"
#include "game/ui/dictionary/conditiondictionary.h"
#include "game/ui/dictionary/danmakudictionary.h"
#include "game/ui/dictionary/enemydictionary.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/helpbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/menu_services.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;
using namespace Orrin::UI::DictionaryUIObject;

constexpr float kDictFrame = 1.0f / 60.0f;

// Each line is closed with a bar, so the line breaks of a label show in the expected string: one
// line "1/3" reads as "1/3|", two lines as "a|b|", and a label without lines as "".
std::string DictText(const TextLabel* label) {
  std::string text;
  for (const std::string& line : label->GetLines()) text += line + "|";
  return text;
}

// A condition record of the generated table (a Lua table constructor).
std::string DictConditionRow(int no, int type, const std::string& caption, int icon = -1, int actorType = -1) {
  // The row ends in a comma, which Lua allows before the closing brace, so rows can be joined as
  // they are. The caption goes in unescaped: a C++ "\\n" reaches the Lua source as an escape and
  // becomes a line break there. Danger and orb texts follow the number, so record 1 carries "D1"
  // and "O1".
  return "{ no = " + std::to_string(no) + ", type = " + std::to_string(type) + ", caption = \"" + caption +
         "\", denger = \"D" + std::to_string(no) + "\", orb = \"O" + std::to_string(no) +
         "\", icon = " + std::to_string(icon) + ", actor_type = " + std::to_string(actorType) + " },";
}

// Fixture for the page tests. A test loads its tables, builds the tree and then drives it by key
// scripts, reading the result back from the pages' labels and entries. The accessors below go
// through root_, so they need Build() first; tests that make their own host do without them.
class DictionaryTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    menu_.install();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    // The pages read flags, beaten ranks and the player's character through this pointer, so the
    // tests change game_ directly and see the effect on the page.
    GameServices::getInstance().gameData = &game_;
    // A fatal failure inside a helper only leaves that helper; the macro makes it end SetUp as
    // well. A key left out of this list gives an option with an empty text, which one of the root
    // tests relies on.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"DictionaryRoot_Enemy", "Enemies"},
        {"DictionaryRoot_Charactor", "Characters"},
        {"DictionaryRoot_Trap", "Traps"},
        {"DictionaryRoot_Landform", "Landforms"},
        {"DictionaryRoot_Condition", "Conditions"},
        {"DictionaryRoot_Item", "Items"},
        {"DictionaryRoot_Orb", "Orbs"},
        {"DictionaryRoot_565", "{0}/{1}"},
        {"const_g_pszConditionName_2", "Drowsy"},
        {"const_g_pszConditionName_5", "Dazzled"},
        {"DictionaryRoot_724", "{0}%"},
        {"DictionaryRoot_409", "{0}%"},
        {"DictionaryRoot_788", "{0}/{1}"},
        {"DictionaryRoot_808", "CV {0}"},
    }));
    // The sink holds a pointer to this fixture, so it has to be taken away again in TearDown,
    // before trophies_ is destroyed.
    SetDictTrophySink([this](int32_t trophy) { trophies_.push_back(trophy); });
  }
  void TearDown() override {
    // The tree goes first, while the records, the game data and the menu services its pages work
    // with are still in place.
    tree_.Destroy();
    SetDictTrophySink(nullptr);
    // The description tables live in a singleton and would otherwise carry this test's records
    // over into the next one.
    DictionaryDesc::GetInstance().Clear();
    GameServices::getInstance().gameData = nullptr;
    menu_.remove();
    UITest::TearDown();
  }

  // The condition records: `count` of them, numbered from 1, of types 2 and 5 by turns.
  void LoadConditions(int count, const std::string& extraRows = "") {
    // Odd records get type 2 and even ones type 5, with icon i % 3: a count of 4 gives types 2, 5,
    // 2, 5 and icons 1, 2, 0, 1. A count of 0 still defines the table, as an empty one. Extra rows
    // must bring their own trailing commas.
    std::string table = "condition_dictionary = {";
    for (int i = 1; i <= count; ++i) table += DictConditionRow(i, i % 2 == 0 ? 5 : 2, "line", i % 3);
    table += extraRows + "}";
    std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
    chunks[4] = table;
    // A failed ASSERT returns from this helper only: the test is marked as failed, but the lines
    // after the call still run.
    ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  }
  // One table chunk (the tables are read by name from any entry).
  void LoadTables(const std::string& tables) {
    // The vector has one chunk per entry even though a single one is filled; the others stay empty
    // strings.
    std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
    chunks[0] = tables;
    ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  }
  // Makes a fresh root and gives it one frame with no key held, so that the first key of a script
  // is seen as newly pressed. Tests that loop over cases destroy the tree and call this again,
  // which replaces root_; pages fetched from the former root must not be used after that.
  void Build() {
    root_ = new DictionaryRoot();
    tree_.SetRoot(root_);
    Frame();
  }
  void Frame(const std::set<int>& held = {}) {
    // The keys are set before the update because that is where the pages read them. The set is the
    // whole state of the frame, not an addition to the last one: Frame({MenuOk}) followed by
    // Frame({MenuCancel}) releases OK and presses cancel at once.
    menu_.keys.frame(held);
    tree_.Update(kDictFrame);
    tree_.Draw();
  }
  // Each held word of the script lasts two frames: a repeat key fires on
  // the second frame of holding, a down key on the first.
  void Play(const std::string& script) {
    // A "-" is one frame with no key held, and keys joined by "+" are held together. "down -"
    // therefore runs three frames: two with the key down, one released. The release matters
    // between two presses of the same key, which would otherwise be one long hold.
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      Frame(held);
      if (!held.empty()) Frame(held);
    }
  }
  // From the list's first option, down to the condition category and OK.
  void OpenConditions() {
    // Four steps down reach the condition category from the first option, so the list must still
    // stand there when this is called.
    Play("- down - down - down - down - ok -");
    ASSERT_TRUE(root_->IsPageOpen());
    ASSERT_TRUE(Page().IsActive());
  }
  // The cast is unchecked and depends on the root keeping a ConditionDictionary under this
  // category; the same holds for the other page accessors.
  ConditionDictionary& Page() { return *static_cast<ConditionDictionary*>(root_->GetPage(ConditionCategory)); }
  ConditionInfo& Info() { return *Page().GetInfo(); }
  int Selected() {
    // Gives the grid index of the selected entry, or -1 when none is selected. Hidden entries are
    // skipped, so a selection mark left on one does not count, and a second visible selected entry
    // fails the test.
    int selected = -1;
    for (int k = 0; k < ConditionDictionary::kEntryCount; ++k) {
      if (Page().GetEntry(k)->IsVisible() && Page().GetEntry(k)->IsSelected()) {
        EXPECT_EQ(selected, -1) << "one entry selected";
        selected = k;
      }
    }
    return selected;
  }
  int VisibleEntries() {
    int visible = 0;
    for (int k = 0; k < ConditionDictionary::kEntryCount; ++k) visible += Page().GetEntry(k)->IsVisible() ? 1 : 0;
    return visible;
  }
  int ShownRecordNo() {
    // The page hands out a reference that does not keep the record alive, so it is locked for the
    // read; -1 means that no record is shown.
    const auto record = Page().GetCurrent().lock();
    return record ? record->no : -1;
  }
  int SelectedOption() {
    for (int i = 0; i < DictionaryCategoryCount; ++i) {
      if (root_->GetOptionList()->GetOption(i)->IsSelected()) return i;
    }
    return -1;
  }

  // The list's category: from the first option, down `category` times and OK.
  void OpenCategory(int category) {
    // Category 1 makes "- down - ok -". The steps are counted from the first option, so a test
    // that opens a second page has to bring the list back up before calling this again.
    std::string script = "-";
    for (int i = 0; i < category; ++i) script += " down -";
    Play(script + " ok -");
    ASSERT_TRUE(root_->IsPageOpen());
  }
  // Cancel to the list and OK on the same category.
  void Reopen() {
    // Works for whichever page is open, because the list comes back on the category it was left on
    // and OK alone opens it again.
    Play("cancel -");
    ASSERT_FALSE(root_->IsPageOpen());
    Play("ok -");
    ASSERT_TRUE(root_->IsPageOpen());
  }
  CharacterDictionary& Characters() {
    return *static_cast<CharacterDictionary*>(root_->GetPage(CharactorCategory));
  }
  DanmakuDictionary& Barrages() { return *static_cast<DanmakuDictionary*>(root_->GetPage(ShotCategory)); }
  int SelectedRow() {
    // Returns the last visible selected row, or -1 for none. Unlike Selected() it does not check
    // that there is only one.
    int selected = -1;
    for (int i = 0; i < DanmakuDictionary::kRowCount; ++i) {
      if (Barrages().GetRow(i)->IsVisible() && Barrages().GetRow(i)->IsSelected()) selected = i;
    }
    return selected;
  }
  int VisibleRows() {
    int visible = 0;
    for (int i = 0; i < DanmakuDictionary::kRowCount; ++i) visible += Barrages().GetRow(i)->IsVisible() ? 1 : 0;
    return visible;
  }
  EnemyDictionary& Enemies() { return *static_cast<EnemyDictionary*>(root_->GetPage(EnemyCategory)); }

  MenuTestServices menu_;
  ScopedConstTexts texts_;
  std::vector<int32_t> trophies_;
  ScriptManager scripts_;
  PlayRecord play_;
  // Members are initialised in the order they are declared, so play_ has to stand above this line.
  // The function passed in returns 1 on every call, which keeps whatever depends on it the same
  // from run to run.
  GameData game_{play_, [] { return 1u; }};
  UITree tree_;
  DictionaryRoot* root_ = nullptr;
};

// ---- root ------------------------------------------------------------------

TEST_F(DictionaryTest, APageChosenAndCancelledInTheNextFrameBringsTheListBackOnItsCategory) {
  LoadConditions(3);
  Build();
  EXPECT_FALSE(root_->IsPageOpen());
  // The root holds a page for every category right after it is built, before one is opened.
  for (int category = 0; category < DictionaryCategoryCount; ++category) {
    EXPECT_NE(root_->GetPage(category), nullptr) << category;
  }
  Play("- down - down - down - down -");
  // Moving down the list has made its own cursor sounds; they are dropped so that the checks below
  // see only the choice and the cancel.
  menu_.sounds.played.clear();
  // Single frames are used here instead of Play(), which would hold OK for a second frame and hide
  // whether the page opens in the frame of the press.
  Frame({MenuOk});
  EXPECT_TRUE(root_->IsPageOpen()) << "the page opens in the frame of the choice";
  EXPECT_FALSE(root_->GetOptionList()->IsActive());
  EXPECT_EQ(menu_.sounds.played, std::vector<int32_t>{SoundCursor});
  // Cancel goes down in the frame right after OK, with no empty frame between them. The page must
  // take it and the root must not, or one press would close the page and leave the encyclopedia
  // too.
  Frame({MenuCancel});
  EXPECT_FALSE(root_->IsPageOpen());
  EXPECT_FALSE(Page().IsActive());
  EXPECT_FALSE(root_->HasLeft()) << "the cancel that closed the page does not leave";
  EXPECT_EQ(SelectedOption(), ConditionCategory);
  EXPECT_EQ(menu_.sounds.played, (std::vector<int32_t>{SoundCursor, SoundCancel}));
  // The list gets keys again from the next frame: cancel there leaves.
  Frame({});
  Frame({MenuCancel});
  EXPECT_TRUE(root_->HasLeft());
}

TEST_F(DictionaryTest, OnAPageTheTabAndLeavingKeysAreThePagesAndOnTheListTheyLeave) {
  LoadConditions(20);
  Build();
  OpenConditions();
  // Twenty records fill more than one page of nine, so the tab key has a page to go to. Function 3
  // comes first, to show that the page stays open and still takes keys after it.
  Play("f3 - tabright -");
  EXPECT_FALSE(root_->HasLeft()) << "function 3 on a page";
  EXPECT_EQ(Page().GetCurrentPage(), 1) << "the tab key pages";
  Play("cancel - f3 -");
  EXPECT_TRUE(root_->HasLeft());
  // HasLeft() stays set until it is cleared here; it is a state for the host to collect, not an
  // event of one frame.
  root_->ClearLeft();
  EXPECT_FALSE(root_->HasLeft());
}

TEST_F(DictionaryTest, AMissingTextIsAnEmptySelectableOption) {
  LoadConditions(3);
  Build();
  // "DictionaryRoot_Shot" is not in the pool.
  EXPECT_EQ(root_->GetOptionList()->GetOption(ShotCategory)->GetText(), "");
  EXPECT_EQ(root_->GetOptionList()->GetOption(ConditionCategory)->GetText(), "Conditions");
  // One step up from the first option wraps round to the last one, which is the barrage category.
  Play("up -");
  EXPECT_EQ(SelectedOption(), ShotCategory) << "the empty option is selectable";
  Play("ok -");
  EXPECT_TRUE(root_->IsPageOpen());
}

TEST_F(DictionaryTest, TheHostsReportAPageFromBeforeOrAfterTheirUpdate) {
  LoadConditions(3);
  // The root is driven by the window here and not by tree_, so root_ stays null and the fixture's
  // page helpers cannot be used in this test.
  auto* root = new DictionaryRoot();
  DictionaryWindow window(root);
  ASSERT_TRUE(window.Open());
  // One frame as the host's caller runs it: keys, update, then the poll, so each expected value is
  // the report after that frame's update.
  const auto frame = [&](std::set<int> held) {
    menu_.keys.frame(std::move(held));
    window.Update(kDictFrame);
    return window.Poll();
  };
  // Four presses of down, two frames each with a released frame between them, bring the list to
  // the condition category. Moving in the list reports -1 throughout.
  for (const char* step : {"-", "down", "down", "-", "down", "down", "-", "down", "down", "-", "down", "down", "-"}) {
    EXPECT_EQ(frame(std::string(step) == "down" ? std::set<int>{MenuCursorDown} : std::set<int>{}), -1);
  }
  EXPECT_EQ(frame({MenuOk}), 1) << "the page opened in this update";
  EXPECT_EQ(frame({}), 1);
  // The report is still 1 although the page is closed by now, and turns to -1 in the next frame. A
  // caller that polls after the update thus sees this cancel as taken by the page and does not act
  // on it a second time.
  EXPECT_EQ(frame({MenuCancel}), 1) << "the frame that closes the page is still busy";
  EXPECT_EQ(frame({}), -1);
  EXPECT_FALSE(root->HasLeft());
}

// Every visit makes both hosts with its menus; the encyclopedia's tree, and
// the pictures its pages ask for as they are made, wait for the first opening.
TEST_F(DictionaryTest, BothHostsMakeTheEncyclopediaWhenFirstOpenedAndKeepIt) {
  LoadConditions(3);
  DictionaryWindow window;
  DictionaryMenu menu;
  EXPECT_EQ(window.GetRoot(), nullptr);
  EXPECT_EQ(menu.GetRoot(), nullptr);
  EXPECT_TRUE(store_.requests.empty());
  // Unopened, they show nothing and hold no keys.
  window.Update(kDictFrame);
  window.Draw();
  EXPECT_EQ(window.Poll(), -1);
  EXPECT_EQ(menu.Update(kDictFrame), MenuCode::Stay);
  menu.Draw();
  EXPECT_TRUE(store_.requests.empty());

  ASSERT_TRUE(window.Open());
  DictionaryRootBase* const windowRoot = window.GetRoot();
  ASSERT_NE(windowRoot, nullptr);
  // The count is kept so that the menu's opening can be told apart from the window's: a higher
  // number afterwards means the menu asked for pictures of its own for its own tree.
  const size_t requested = store_.requests.size();
  EXPECT_GT(requested, 0u);
  menu.Open(0);
  DictionaryRootBase* const menuRoot = menu.GetRoot();
  ASSERT_NE(menuRoot, nullptr);
  EXPECT_NE(menuRoot, windowRoot);
  EXPECT_GT(store_.requests.size(), requested);

  // Closing hides the tree without destroying it, so a reopened host gives back the same root
  // pointer.
  window.Close();
  menu.Close();
  ASSERT_TRUE(window.Open());
  menu.Open(0);
  EXPECT_EQ(window.GetRoot(), windowRoot) << "opened again, the same tree";
  EXPECT_EQ(menu.GetRoot(), menuRoot);
}

TEST_F(DictionaryTest, TheDictionaryMenuEndsOnCancelAtTheListOnly) {
  LoadConditions(3);
  DictionaryMenu menu;
  menu.Open(0);
  // The menu's fade is stepped before its update in every frame, and the code returned by that
  // update is what the test compares.
  const auto frame = [&](std::set<int> held) {
    menu_.keys.frame(std::move(held));
    menu.StepFade(kDictFrame);
    return menu.Update(kDictFrame);
  };
  // Each key gets a released frame and two held ones, as in Play(). All fifteen frames must return
  // Stay, including the one in which OK opens the page.
  for (int k : {MenuCursorDown, MenuCursorDown, MenuCursorDown, MenuCursorDown, MenuOk}) {
    EXPECT_EQ(frame({}), MenuCode::Stay);
    EXPECT_EQ(frame({k}), MenuCode::Stay);
    EXPECT_EQ(frame({k}), MenuCode::Stay);
  }
  ASSERT_TRUE(menu.GetRoot()->IsPageOpen());
  EXPECT_EQ(frame({}), MenuCode::Stay);
  EXPECT_EQ(frame({MenuCancel}), MenuCode::Stay) << "the cancel closes the page only";
  EXPECT_EQ(frame({}), MenuCode::Stay);
  // The same key that only closed the page two frames earlier now ends the menu, because the list
  // has the keys again.
  EXPECT_EQ(frame({MenuCancel}), MenuCode::CloseAll);
  menu.Close();
  // The leaving from before must be forgotten on opening, or the first update would return
  // CloseAll again.
  menu.Open(0);
  EXPECT_EQ(frame({}), MenuCode::Stay) << "opening again starts afresh";
}

// ---- condition page ---------------------------------------------------------

TEST_F(DictionaryTest, NineteenConditionsMakeThreePagesAndTheTabsWrap) {
  // Nine entries go on a page, so 19 records split into 9, 9 and 1.
  LoadConditions(19);
  Build();
  OpenConditions();
  EXPECT_EQ(Page().GetPageCount(), 3);
  EXPECT_EQ(DictText(Page().GetPageLabel()), "1/3|");
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(ShownRecordNo(), 1);
  struct Step {
    const char* keys;
    int page;
    int shown;  // the record in the pane: the page's first
    int visible;
  };
  // The record shown is 9 * page + 1, which gives 1, 10 and 19. The first step moves right before
  // it pages, so that the selection returning to entry 0 is a real change; tab left from page 0
  // then wraps to page 2.
  const Step steps[] = {
      {"right - tableft", 2, 19, 1}, {"tabright", 0, 1, 9}, {"tabright", 1, 10, 9},
      {"tabright", 2, 19, 1},         {"tabright", 0, 1, 9},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    menu_.sounds.played.clear();
    Play(std::string(step.keys) + " -");
    EXPECT_EQ(Page().GetCurrentPage(), step.page);
    EXPECT_EQ(Selected(), 0) << "each page change selects the first entry";
    EXPECT_EQ(ShownRecordNo(), step.shown);
    EXPECT_EQ(VisibleEntries(), step.visible);
    // Only the last sound is compared, since the first step's move to the right makes a sound as
    // well.
    EXPECT_EQ(menu_.sounds.played.back(), SoundCursor);
  }
  // The last page's single entry: every direction comes back to it, silently.
  Play("tableft -");
  for (const char* key : {"up", "down", "left", "right"}) {
    menu_.sounds.played.clear();
    Play(std::string(key) + " -");
    EXPECT_EQ(Selected(), 0) << key;
    EXPECT_TRUE(menu_.sounds.played.empty()) << key;
  }
}

TEST_F(DictionaryTest, WithOnePageOrNoneTheTabsAreSilent) {
  for (int count : {4, 0}) {
    SCOPED_TRACE(count);
    LoadConditions(count);
    // With no records the page still opens: it has zero pages, its current page stays 0 and no
    // entry is visible.
    Build();
    OpenConditions();
    EXPECT_EQ(Page().GetPageCount(), count == 0 ? 0 : 1);
    menu_.sounds.played.clear();
    Play("tableft - tabright -");
    EXPECT_EQ(Page().GetCurrentPage(), 0);
    EXPECT_TRUE(menu_.sounds.played.empty());
    EXPECT_EQ(VisibleEntries(), count);
    // The tree is taken down before the next round loads other records and builds its own root.
    tree_.Destroy();
  }
}

TEST_F(DictionaryTest, TheGridMovesPastHiddenEntriesAndWrapsRound) {
  LoadConditions(5);  // row 0 full, row 1 with columns 0 and 1
  Build();
  OpenConditions();
  struct Move {
    const char* script;
    int to;
  };
  // Each move starts where the last one ended, on a grid three wide with entries 0 1 2 over 3 4.
  // From 3, down finds 6 hidden and wraps to 0; from 0, up passes hidden 6 and lands on 3; from 3,
  // left passes hidden 5 and lands on 4. With up and left held on 3, up alone would give 0, so 4
  // shows that left was taken.
  const Move moves[] = {
      {"right - right", 2}, {"down", 2},  // column 2 of row 1 is hidden: down comes back to row 0
      {"left - left", 0},   {"down", 3},   {"down", 0}, {"up", 3}, {"left", 4}, {"right", 3},
      {"up+left", 4},  // the last direction held wins
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.script);
    Play(std::string(move.script) + " -");
    EXPECT_EQ(Selected(), move.to);
    EXPECT_EQ(ShownRecordNo(), move.to + 1) << "the pane follows the selection";
  }
}

TEST_F(DictionaryTest, ADescriptionScrollsEightLinesAtATime) {
  // The doubled backslashes leave the escape for Lua to turn into line breaks. The text ends in a
  // break on purpose, to show that this does not count as a thirteenth line.
  const std::string twelve = "1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10\\n11\\n12\\n";
  std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
  chunks[4] = "condition_dictionary = {" + DictConditionRow(1, 2, "a\\nb\\n\\nd") + DictConditionRow(2, 5, twelve) + "}";
  ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  Build();
  OpenConditions();
  // The two breaks in a row keep their empty line between "b" and "d". Four lines fit into the
  // eight shown, so there are no arrows and no help bar, and scrolling has no effect.
  EXPECT_EQ(Info().GetLines(), (std::vector<std::string>{"a", "b", "", "d"}));
  EXPECT_FALSE(Info().GetUpArrow()->IsVisible());
  EXPECT_FALSE(Info().GetDownArrow()->IsVisible());
  EXPECT_FALSE(Info().GetHelpBar()->IsVisible());
  Play("scrolldown -");
  EXPECT_EQ(Info().GetTop(), 0);
  Play("right -");
  ASSERT_EQ(Info().GetLines().size(), 12u) << "a trailing line break adds no line";
  EXPECT_TRUE(Info().GetHelpBar()->IsVisible());
  EXPECT_TRUE(Info().GetDownArrow()->IsVisible());
  EXPECT_EQ(DictText(Info().GetTextLabel()), "1|2|3|4|5|6|7|8|");
  menu_.sounds.played.clear();
  // Scroll down and function 1 both move one line, so six presses ask for six. The top stops at 12
  // - 8 = 4, and the last two presses do nothing.
  for (int i = 0; i < 6; ++i) Play(i % 2 == 0 ? "scrolldown -" : "f1 -");
  EXPECT_EQ(Info().GetTop(), 4) << "at most four lines down";
  EXPECT_FALSE(Info().GetDownArrow()->IsVisible());
  EXPECT_TRUE(Info().GetUpArrow()->IsVisible());
  EXPECT_EQ(DictText(Info().GetTextLabel()), "5|6|7|8|9|10|11|12|");
  EXPECT_TRUE(menu_.sounds.played.empty()) << "scrolling is silent";
  // Scroll up and function 2 each go back one line, from 4 to 2.
  Play("scrollup - f2 -");
  EXPECT_EQ(Info().GetTop(), 2);
  // Reopening starts over: page 1, first entry, the top of its description.
  Play("tabright - cancel - ok -");
  ASSERT_TRUE(Page().IsActive());
  EXPECT_EQ(Page().GetCurrentPage(), 0);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Info().GetTop(), 0);
}

TEST_F(DictionaryTest, ThePictureWearsTheConditionOnTheRecordsActorOrThePlayersCharacter) {
  std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
  // The first record has actor type -1 and falls back to the player's character; the second names
  // actor 13 itself. Their condition types, 2 and 5, pick the names "Drowsy" and "Dazzled" from
  // the text pool.
  chunks[4] = "condition_dictionary = {" + DictConditionRow(1, 2, "x", 0, -1) + DictConditionRow(2, 5, "y", 1, 13) + "}";
  ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  game_.SelectCharacter(46);
  Build();
  OpenConditions();
  // The pointer is kept for the whole test: the pane has one renderer, which changes its actor
  // with the selection and outlives the closing of the page.
  ActorRenderer* picture = Info().GetPicture();
  EXPECT_TRUE(picture->IsActive());
  EXPECT_EQ(picture->GetActorType(), 46) << "the player's character";
  EXPECT_EQ(picture->GetCategory(), 0);
  EXPECT_EQ(DictText(Info().GetNameLabel()), "Drowsy|");
  EXPECT_EQ(DictText(Info().GetDangerLabel()), "D1|");
  EXPECT_EQ(DictText(Info().GetOrbLabel()), "O1|");
  Play("right -");
  EXPECT_EQ(picture->GetActorType(), 13);
  EXPECT_EQ(DictText(Info().GetNameLabel()), "Dazzled|");
  // Closing the page releases the picture with the pane.
  Play("cancel -");
  EXPECT_FALSE(Info().IsActive());
  EXPECT_EQ(picture->GetActor(), nullptr);
}

TEST_F(DictionaryTest, NamesAndIconsOutsideTheirTablesKeepToTheTables) {
  std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
  // Types 60 and -7 have no name, and icons 56, -1 and 1000000 lie outside the icon table. The
  // first row's 5 and 3 are both valid, so it shows that good values pass through unchanged.
  chunks[4] = "condition_dictionary = {" + DictConditionRow(1, 5, "a", 3) + DictConditionRow(2, 60, "b", 56) +
              DictConditionRow(3, -7, "c", -1) + DictConditionRow(4, 2, "d", 1000000) + "}";
  ASSERT_TRUE(DictionaryDesc::GetInstance().LoadChunks(scripts_, chunks));
  Build();
  OpenConditions();
  struct Case {
    int entry;
    const char* name;
    int icon;  // the icon table's entry shown
  };
  // An unknown name is expected as "" and not "|", so the label holds no line at all. An icon
  // outside the table shows entry 0.
  const Case cases[] = {{0, "Dazzled|", 3}, {1, "", 0}, {2, "", 0}, {3, "Drowsy|", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ConditionSelect* entry = Page().GetEntry(c.entry);
    EXPECT_EQ(DictText(entry->GetNameLabel()), c.name);
    // This has to be fatal, because the next line reads the first frame.
    ASSERT_EQ(entry->GetIcon()->frames_.size(), 1u);
    EXPECT_EQ(entry->GetIcon()->frames_[0].left, dictionaryart::kConditionIcons[static_cast<size_t>(c.icon)].left);
    EXPECT_FALSE(entry->GetCorner()->IsVisible());
  }
}

// ---- character page ---------------------------------------------------------

// `count` characters numbered from 1; character n opens with flag 1000 + n,
// except those given an empty list (always open) or only -1 (never).
std::string DictCharacters(int count, const std::string& extraRows = "") {
  std::string table = "actor_dictionary = {";
  for (int n = 1; n <= count; ++n) {
    // Character n gets the voices 10n + 1 and 10n + 2, so character 1 has 11 and 12. The -1 put
    // before the real flag shows that it neither opens the character nor blocks the flag behind
    // it.
    table += "{ no = " + std::to_string(n) + ", sprite = " + std::to_string(n % 5) + ", name = \"C" +
             std::to_string(n) + "\", cast = \"K" + std::to_string(n) + "\", text = \"t\", voice = {" +
             std::to_string(10 * n + 1) + ", " + std::to_string(10 * n + 2) + "}, open_flag = {-1, " +
             std::to_string(1000 + n) + "} },";
  }
  return table + extraRows + "}";
}

TEST_F(DictionaryTest, CharactersAreListedByTheirFlagsWithTheirPercentage) {
  // Ten records in all: eight with flags, one that is open without a flag and one that cannot
  // open. Flags 1002 and 1005 open two more, so 3 * 100 / 10 gives 30%, while the page label
  // counts only the three listed.
  LoadTables(DictCharacters(8, "{ no = 20, name = \"Always\", open_flag = {} },"
                               "{ no = 21, name = \"Never\", open_flag = {-1} },"));
  game_.vars.SetFlag(1002, true);
  game_.vars.SetFlag(1005, true);
  Build();
  OpenCategory(CharactorCategory);
  EXPECT_EQ(Characters().GetListed(), (std::vector<int32_t>{2, 5, 20}));
  EXPECT_EQ(DictText(Characters().GetCompletionLabel()), "30%|") << "3 of 10, the never-opened one counted";
  EXPECT_EQ(DictText(Characters().GetNameLabel()), "C2|");
  EXPECT_EQ(DictText(Characters().GetCastLabel()), "CV K2|");
  EXPECT_EQ(DictText(Characters().GetPageLabel()), "1/3|");
  EXPECT_TRUE(Characters().GetPortrait()->IsVisible());
  EXPECT_FALSE(Characters().GetSetMark()->IsVisible()) << "every record is the base set";
  // The tabs wrap: left from the first shows the last.
  Play("tableft -");
  EXPECT_EQ(Characters().GetCurrentNo(), 20);
  EXPECT_FALSE(Characters().GetVoiceHint()->IsVisible()) << "no voices";
  Play("tabright -");
  EXPECT_EQ(Characters().GetCurrentNo(), 2);
  EXPECT_TRUE(trophies_.empty());
}

TEST_F(DictionaryTest, ThePercentageTruncatesAndNoRecordsShowNothingOpened) {
  struct Case {
    int records;
    int opened;
    const char* text;
  };
  // Two of three is 66.67 and must read 66%, not 67%. The last case has no records at all and must
  // give 0% rather than divide by zero.
  const Case cases[] = {{10, 7, "70%|"}, {3, 2, "66%|"}, {3, 3, "100%|"}, {0, 0, "0%|"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    LoadTables(DictCharacters(c.records));
    // Flags are written as false too, since game_ keeps them between cases: the first case sets
    // 1003, which has to be off again for the second one's two of three.
    for (int n = 1; n <= c.records; ++n) game_.vars.SetFlag(1000 + n, n <= c.opened);
    Build();
    OpenCategory(CharactorCategory);
    EXPECT_EQ(DictText(Characters().GetCompletionLabel()), c.text);
    EXPECT_EQ(static_cast<int>(Characters().GetListed().size()), c.opened);
    menu_.sounds.played.clear();
    Play("tabright - tableft -");
    if (c.opened <= 1) {
      EXPECT_TRUE(menu_.sounds.played.empty()) << "one character or none: the tabs are silent";
    }
    tree_.Destroy();
  }
}

TEST_F(DictionaryTest, TheThirtiethOpenedCharacterUnlocksItsTrophyOnTheNextShowing) {
  LoadTables(DictCharacters(40));
  for (int n = 1; n <= 29; ++n) game_.vars.SetFlag(1000 + n, true);
  Build();
  OpenCategory(CharactorCategory);
  EXPECT_TRUE(trophies_.empty()) << "29 opened";
  // The count is taken when the page is shown, so the flag that makes it thirty has no effect
  // while the page is already open.
  game_.vars.SetFlag(1030, true);
  EXPECT_TRUE(trophies_.empty()) << "not when the flag is set";
  Reopen();
  EXPECT_EQ(trophies_, std::vector<int32_t>{CharacterDictionary::kTrophy});
  Reopen();
  // The page does not remember that it has asked before, so a sink must cope with the same trophy
  // coming again.
  EXPECT_EQ(trophies_.size(), 2u) << "every showing asks again";
}

TEST_F(DictionaryTest, FunctionTwoPlaysTheVoicesInTurnAndStartsOverForEachCharacter) {
  LoadTables(DictCharacters(2));
  game_.vars.SetFlag(1001, true);
  game_.vars.SetFlag(1002, true);
  Build();
  OpenCategory(CharactorCategory);
  // Character 1 has the voices 11 and 12, which reach the sound service as 10 and 11; the third
  // press starts again at 10.
  Play("f2 - f2 - f2 -");
  // The script's voice numbers count from 1.
  EXPECT_EQ(menu_.sounds.voices, (std::vector<int32_t>{10, 11, 10}));
  EXPECT_EQ(menu_.sounds.stoppedVoices, (std::vector<int32_t>{-1, -1, -1})) << "each stops every voice first";
  // The last voice played was the first one, so without a fresh start on each character the next
  // would be 11.
  Play("tabright - tableft - f2 -");
  EXPECT_EQ(menu_.sounds.voices.back(), 10) << "back on the first character: its first voice";
}

TEST_F(DictionaryTest, TheCharacterPageKeepsItsCharacterBetweenVisitsAndAnEmptyTableShowsNothing) {
  LoadTables(DictCharacters(3));
  for (int n = 1; n <= 3; ++n) game_.vars.SetFlag(1000 + n, true);
  Build();
  OpenCategory(CharactorCategory);
  // Moves on to character 2, so that the reopened page showing character 1 proves the return to
  // the start of the list.
  Play("tabright -");
  Reopen();
  EXPECT_EQ(Characters().GetCurrentNo(), 1) << "index 0 asked again: the first character";
  tree_.Destroy();
  LoadTables("actor_dictionary = {}");
  Build();
  OpenCategory(CharactorCategory);
  EXPECT_TRUE(Characters().GetListed().empty());
  EXPECT_EQ(Characters().GetCurrentNo(), -1);
  EXPECT_FALSE(Characters().GetPortrait()->IsVisible());
  // With nobody listed, the tab, voice and scroll keys have no character to act on. They must pass
  // without effect and leave the page able to close.
  Play("tabright - f2 - scrolldown -");
  EXPECT_TRUE(menu_.sounds.voices.empty());
  Play("cancel -");
  EXPECT_FALSE(root_->IsPageOpen());
}

// ---- enemy page -----------------------------------------------------------------

std::string DictEnemy(int no, int type, int origin, int count, int icon = 0) {
  // Every family uses actor category 3, the same value the tests pass to MarkActorDefeated(); a
  // mark under another category would not count for it. The ranks of a family run from origin for
  // count numbers: origin 1 and count 3 mean ranks 1, 2 and 3.
  return "{ no = " + std::to_string(no) + ", actor_type = " + std::to_string(type) +
         ", actor_category = 3, origin_rank = " + std::to_string(origin) + ", count_rank = " + std::to_string(count) +
         ", icon = " + std::to_string(icon) + ", name = \"E" + std::to_string(no) + "\", classname = \"K" +
         std::to_string(no) + "\", text = \"x\" },";
}

TEST_F(DictionaryTest, EnemyFamiliesAreListedOnceARankIsBeatenAndAllRanksCount) {
  // The families have 2, 3, 1 and 0 ranks, so the total is 6 even though only the first two are
  // listed. Two beaten ranks give 2 * 100 / 6 = 33%.
  LoadTables("enemy_catalogue = {" + DictEnemy(1, 12, 0, 2) + DictEnemy(2, 13, 1, 3, 5) + DictEnemy(3, 15, 1, 1) +
             DictEnemy(4, 16, 1, 0) + "}");
  game_.MarkActorDefeated(12, 3, 0);
  game_.MarkActorDefeated(13, 3, 3);
  Build();
  OpenCategory(EnemyCategory);
  ASSERT_EQ(Enemies().GetRecords().size(), 2u) << "the never-met family is left out";
  EXPECT_EQ(DictText(Enemies().GetCompletionLabel()), "33%|") << "2 of 6 ranks";
  EXPECT_EQ(DictText(Enemies().GetTitleLabel()), "K1|");
  EXPECT_EQ(Enemies().GetPicture()->GetActorType(), 12);
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 0) << "the rank met, rank 0";
  // The hint depends on how many ranks the family has, not on how many are beaten: this one has
  // two ranks and one mark, and still shows it.
  EXPECT_TRUE(Enemies().GetRankHint()->IsVisible());
  // Only the third rank of three met: slots 1 to 3, the third marked, the picture at rank 3.
  Play("right -");
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 3);
  // Slot i stands for rank origin + i, so with origin 1 the beaten rank 3 is slot index 2.
  for (int i = 0; i < EnemyDictionary::kRankSlots; ++i) {
    EXPECT_EQ(Enemies().GetRankSlot(i)->IsVisible(), i < 3) << i;
    EXPECT_EQ(Enemies().GetRankMark(i)->IsVisible(), i == 2) << i;
  }
  EXPECT_EQ(Enemies().GetEntry(1)->GetIcon()->frames_[0].left, dictionaryart::kEnemyIcons[5].left);
  menu_.sounds.played.clear();
  Play("f2 -");
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 3);
  EXPECT_TRUE(menu_.sounds.played.empty()) << "no other rank to switch to";
}

TEST_F(DictionaryTest, FunctionTwoAlternatesTheBeatenRanks) {
  LoadTables("enemy_catalogue = {" + DictEnemy(1, 12, 1, 3) + DictEnemy(2, 15, 1, 1) + "}");
  game_.MarkActorDefeated(12, 3, 1);
  game_.MarkActorDefeated(12, 3, 3);
  game_.MarkActorDefeated(15, 3, 1);
  Build();
  OpenCategory(EnemyCategory);
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 1);
  // Rank 2 is not beaten, so switching goes from 1 straight to 3 and then wraps back to 1.
  for (int want : {3, 1, 3}) {
    menu_.sounds.played.clear();
    Play("f2 -");
    EXPECT_EQ(Enemies().GetPicture()->GetRank(), want);
    EXPECT_EQ(menu_.sounds.played, std::vector<int32_t>{SoundCursor});
  }
  // A single-rank family shows no slots, and function 2 does nothing there.
  Play("right -");
  EXPECT_FALSE(Enemies().GetRankHint()->IsVisible());
  for (int i = 0; i < EnemyDictionary::kRankSlots; ++i) EXPECT_FALSE(Enemies().GetRankSlot(i)->IsVisible()) << i;
  Play("f2 -");
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 1);
  // Hiding the page releases the picture.
  Play("cancel -");
  EXPECT_EQ(Enemies().GetPicture()->GetActor(), nullptr);
}

// Found by fuzzing: ranks past the last number overflowed, and a huge count
// walked every one of its ranks.
TEST_F(DictionaryTest, FamiliesOfAnyOriginAndCountKeepToTheRanksTheGameMarks) {
  // The first family's last rank is 45 + 2147483603 - 1 = 2147483647, the largest 32-bit number,
  // and the third family's second rank would lie beyond it. The second family covers -5 to 2, with
  // ranks 0 and 2 beaten.
  LoadTables("enemy_catalogue = {" + DictEnemy(1, 12, 45, 2147483603) + DictEnemy(2, 13, -5, 8) +
             DictEnemy(3, 14, 2147483647, 2) + "}");
  game_.MarkActorDefeated(13, 3, 0);
  game_.MarkActorDefeated(13, 3, 2);
  Build();
  OpenCategory(EnemyCategory);
  ASSERT_EQ(Enemies().GetRecords().size(), 1u);
  // The total is 2147483603 + 8 + 2, so two beaten ranks truncate to 0%.
  EXPECT_EQ(DictText(Enemies().GetCompletionLabel()), "0%|") << "2 of more than two thousand million";
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 0);
  EXPECT_FALSE(Enemies().GetRankMark(0)->IsVisible()) << "slot 1 is rank -5";
  // Function 2 moves between the two beaten ranks of the family that starts below zero, skipping
  // rank 1.
  Play("f2 -");
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 2);
  Play("f2 -");
  EXPECT_EQ(Enemies().GetPicture()->GetRank(), 0);
}

TEST_F(DictionaryTest, AHundredBeatenRanksUnlockTheEnemyTrophy) {
  std::string table = "enemy_catalogue = {";
  // Twenty families of six ranks make 120. Five beaten in each reach exactly the hundred for the
  // trophy, and 100 * 100 / 120 truncates to 83%.
  for (int type = 0; type < 20; ++type) table += DictEnemy(type + 1, type, 0, 6);
  LoadTables(table + "}");
  for (int type = 0; type < 20; ++type) {
    for (int rank = 0; rank < 5; ++rank) game_.MarkActorDefeated(type, 3, rank);
  }
  Build();
  OpenCategory(EnemyCategory);
  EXPECT_EQ(trophies_, std::vector<int32_t>{EnemyDictionary::kTrophy});
  EXPECT_EQ(DictText(Enemies().GetCompletionLabel()), "83%|");
  EXPECT_EQ(Enemies().GetPageCount(), 3);
}

// ---- barrage page ---------------------------------------------------------------

std::string DictShotCharacter(int no, const std::string& name) {
  // The number is what a barrage's charactor field refers to; the actor type follows from it, 45
  // for character 1.
  return "{ no = " + std::to_string(no) + ", actor_type = " + std::to_string(44 + no) + ", name = \"" + name +
         "\" },";
}
std::string DictShot(int no, int character, const std::string& caption = "c", const std::string& figure = "",
                     int icon = 0) {
  // Caption and figure go into the Lua source as they are, so their line breaks are written "\\n".
  // An icon of -1 makes a barrage whose figure is not drawn.
  return "{ no = " + std::to_string(no) + ", charactor = " + std::to_string(character) + ", name = \"S" +
         std::to_string(no) + "\", yomi = \"reading\", caption = \"" + caption + "\", point = \"P\", range = \"R\"," +
         " hit = \"H\", icon = " + std::to_string(icon) + ", figure = \"" + figure + "\" },";
}

TEST_F(DictionaryTest, ACharacterShowsItsFirstEightBarragesAndTheCursorWrapsOverHiddenRows) {
  std::string shots;
  for (int no = 12; no >= 1; --no) shots += DictShot(no, 1);  // listed out of order
  shots += DictShot(20, 2) + DictShot(21, 2) + DictShot(22, 2);
  // The characters are listed as 2, 1, 3 but paged by number, so "First" comes up first. Each
  // character is one page, including the one without barrages.
  LoadTables("shot_dictionary_charactor = {" + DictShotCharacter(2, "Second") + DictShotCharacter(1, "First") +
             DictShotCharacter(3, "Nobody") + "} shot_dictionary = {" + shots + "}");
  Build();
  OpenCategory(ShotCategory);
  EXPECT_EQ(Barrages().GetPageCount(), 3);
  EXPECT_EQ(DictText(Barrages().GetNameLabel()), "First|");
  EXPECT_EQ(VisibleRows(), 8);
  for (int i = 0; i < DanmakuDictionary::kRowCount; ++i) {
    // Rows are ordered by number even though the table runs from 12 down to 1; numbers 9 to 12 get
    // no row.
    EXPECT_EQ(DictText(Barrages().GetRow(i)->GetNameLabel()), "S" + std::to_string(i + 1) + "|") << i;
  }
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_FALSE(Barrages().GetBadge()->IsVisible());
  Play("up -");
  EXPECT_EQ(SelectedRow(), 7);
  EXPECT_EQ(DictText(Barrages().GetInfo()->GetNameLabel()), "S8|");
  // Three rows: down from the last lands on the first; left and right stay.
  Play("tabright -");
  EXPECT_EQ(VisibleRows(), 3);
  Play("down - down - right - left -");
  EXPECT_EQ(SelectedRow(), 2);
  // From row 2 the cursor passes the five hidden rows and comes out at the top.
  Play("down -");
  EXPECT_EQ(SelectedRow(), 0);
  // No barrage: every row hidden, the pane keeps its barrage, the label moves on.
  Play("tabright -");
  EXPECT_EQ(VisibleRows(), 0);
  EXPECT_EQ(SelectedRow(), -1);
  // Barrage 20 was selected when the page was turned. An empty character selects nothing new, so
  // the pane is not refilled.
  EXPECT_EQ(DictText(Barrages().GetInfo()->GetNameLabel()), "S20|");
  EXPECT_EQ(DictText(Barrages().GetPageLabel()), "3/3|");
  Play("tabright -");
  EXPECT_EQ(DictText(Barrages().GetNameLabel()), "First|") << "the tabs wrap";
}

TEST_F(DictionaryTest, WithOneCharacterTheTabsFallThroughToScrolling) {
  // The pane shows nine lines, so nine are the most that fit and ten can scroll by exactly one.
  const std::string ten = "1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10";
  const std::string nine = "1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9";
  LoadTables("shot_dictionary_charactor = {" + DictShotCharacter(1, "Only") + "} shot_dictionary = {" +
             DictShot(1, 1, nine) + DictShot(2, 1, ten) + "}");
  Build();
  OpenCategory(ShotCategory);
  DanmakuInfo& info = *Barrages().GetInfo();
  EXPECT_EQ(info.GetText().GetLines().size(), 9u);
  EXPECT_FALSE(info.GetHelpBar()->IsVisible());
  EXPECT_FALSE(info.GetDownArrow()->IsVisible());
  EXPECT_FALSE(info.GetUpArrow()->IsVisible());
  Play("down -");
  EXPECT_TRUE(info.GetHelpBar()->IsVisible());
  EXPECT_TRUE(info.GetDownArrow()->IsVisible());
  menu_.sounds.played.clear();
  // The tab key has no other character to go to, so its event is left for scrolling. The second
  // press finds the top already at 10 - 9 = 1 and changes nothing.
  Play("tabright+scrolldown - scrolldown -");
  EXPECT_EQ(Barrages().GetCurrentPage(), 0);
  EXPECT_EQ(info.GetText().GetTop(), 1) << "one step, and the tab key's event scrolled";
  EXPECT_FALSE(info.GetDownArrow()->IsVisible());
  EXPECT_TRUE(info.GetUpArrow()->IsVisible());
  EXPECT_TRUE(menu_.sounds.played.empty());
}

TEST_F(DictionaryTest, TheReachFigureDrawsItsCellsAndTheReadingComesFirstInJapanese) {
  // The first figure is two rows of "010", so six cells: 0 is drawn blue and 1 red.
  LoadTables("shot_dictionary_charactor = {" + DictShotCharacter(1, "A") + "} shot_dictionary = {" +
             DictShot(1, 1, "text", "010\\n010\\n") + DictShot(2, 1, "text", "") +
             DictShot(3, 1, "text", "22\\n", -1) + "}");
  for (int32_t language : {GameLanguage::English, GameLanguage::Japanese}) {
    SCOPED_TRACE(language);
    // The language is set before the page is built and opened, so the pane makes its text in it.
    // It is global, which is why the test puts the default back at the end.
    GameServices::getInstance().language = language;
    Build();
    OpenCategory(ShotCategory);
    DanmakuInfo& info = *Barrages().GetInfo();
    const std::vector<std::string> english{"text"};
    const std::vector<std::string> japanese{"reading", "text"};
    EXPECT_EQ(info.GetText().GetLines(), language == GameLanguage::Japanese ? japanese : english);
    const auto& cells = info.GetFigure()->frames_;
    ASSERT_EQ(cells.size(), 6u);
    const int want[] = {dictionaryart::kShotCellBlue, dictionaryart::kShotCellRed, dictionaryart::kShotCellBlue};
    // Both rows are alike, so the column i % 3 picks the expected frame. Cells lie 12 units apart,
    // the row being i / 3.
    for (size_t i = 0; i < cells.size(); ++i) {
      const UvRect& rect = dictionaryart::kShotFrames[static_cast<size_t>(want[i % 3])];
      EXPECT_EQ(cells[i].left, rect.left) << i;
      EXPECT_EQ(cells[i].x, 12.0f * static_cast<float>(i % 3)) << i;
      EXPECT_EQ(cells[i].y, 12.0f * static_cast<float>(i / 3)) << i;
    }
    EXPECT_FLOAT_EQ(info.GetFigure()->GetLocalScaleX(), 25.0f / 3.0f);
    Play("down -");
    EXPECT_TRUE(info.GetFigure()->frames_.empty()) << "an empty figure clears it";
    // The barrage before has already emptied the figure, so the empty result here shows that the
    // "22" of a barrage without an icon adds no cells.
    Play("down -");
    EXPECT_TRUE(info.GetFigure()->frames_.empty()) << "a figure without an icon leaves it";
    tree_.Destroy();
  }
  GameServices::getInstance().language = GameLanguage::Default;
}

// Tests the figure's reader on its own, with no page or Lua involved; the strings therefore hold
// real line breaks.
TEST(ShotFigureTest, RaggedFiguresKeepToTheirText) {
  struct Case {
    const char* figure;
    int columns;
    std::vector<int> frames;  // the cells' frames, row by row
  };
  const int b = dictionaryart::kShotCellBlue;
  const int r = dictionaryart::kShotCellRed;
  const int g = dictionaryart::kShotCellGreen;
  // The first line break gives the columns and the number of breaks gives the rows. In "012\n0\n"
  // the second row starts after the first break: it reads "0", then its own break as frame 0, and
  // then the text ends, so there are five cells and not six. A character that is not a known
  // digit, such as "x", also becomes frame 0.
  const Case cases[] = {
      {"01\n01\n", 2, {b, r, b, r}},
      {"012\n0\n", 3, {b, r, g, b, 0}},  // the second row short: its break, and no cell past the text
      {"012\n0", 3, {b, r, g}},               // one line break: one row
      {"\n01\n", 0, {}},                     // starting with a line break: no columns
      {"0101", 0, {}},                         // no line break at all
      {"0\n0\n0\n0\n", 1, {b, b, b, b}},
      {"3x\n", 2, {dictionaryart::kShotCellYellow, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    // Starts at -1 so that the cases with no columns prove the function writes 0 itself.
    int32_t columns = -1;
    const std::vector<ShotFigureCell> cells = ReadShotFigure(c.figure, columns);
    EXPECT_EQ(columns, c.columns);
    std::vector<int> frames;
    for (const ShotFigureCell& cell : cells) frames.push_back(cell.frame);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(DictionaryTest, EveryPageOpensOverEmptyTables) {
  // Defines no table at all, which goes further than a table without rows.
  LoadTables("");
  Build();
  for (int category : {EnemyCategory, CharactorCategory, ConditionCategory, ShotCategory}) {
    SCOPED_TRACE(category);
    OpenCategory(category);
    Play("tabright - down - f2 - scrolldown - cancel -");
    EXPECT_FALSE(root_->IsPageOpen());
    // The list comes back on the category just closed. Going up that many times returns it to the
    // first option, from where OpenCategory() counts.
    for (int i = 0; i < category; ++i) Play("up -");
  }
}

TEST(DictionaryArtTest, TheSheetTablesDoNotOverlapAndStayOnTheirSheets) {
  struct Sheet {
    const char* what;
    std::vector<UvRect> rects;
    dictionaryart::SheetSize size;
  };
  namespace art = dictionaryart;
  const Sheet sheets[] = {
      {"condition icons", {art::kConditionIcons.begin(), art::kConditionIcons.end()}, art::kConditionIconSheetSize},
      {"portraits", {art::kPortraits.begin(), art::kPortraits.end()}, art::kPortraitSheetSize},
      {"enemy icons", {art::kEnemyIcons.begin(), art::kEnemyIcons.end()}, art::kEnemyIconSheetSize},
      {"barrage sheet", {art::kShotFrames.begin(), art::kShotFrames.end()}, art::kShotSheetSize},
  };
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.what);
    const auto& r = sheet.rects;
    for (size_t a = 0; a < r.size(); ++a) {
      // Only the right and bottom edges are compared with the sheet; a rectangle may end exactly
      // on the border.
      EXPECT_LE(r[a].right, static_cast<float>(sheet.size.width)) << a;
      EXPECT_LE(r[a].bottom, static_cast<float>(sheet.size.height)) << a;
      for (size_t b = a + 1; b < r.size(); ++b) {
        // Two rectangles are apart when one ends at or before the start of the other on either
        // axis. Shared edges are allowed: one ending at 32 and one starting at 32 do not overlap.
        const bool apart = r[a].right <= r[b].left || r[b].right <= r[a].left || r[a].bottom <= r[b].top ||
                           r[b].bottom <= r[a].top;
        EXPECT_TRUE(apart) << a << " and " << b;
      }
    }
  }
}

}  // namespace
}  // namespace orrin::test
