// The key configuration over fake input devices: the list's rows, scrolling
// and columns; the binding texts; the capture (inputs in code order whatever
// the release order, the keyboard's two lowest codes, Escape and a missing
// device cancelling, Return never taken); a conflict swapping within the
// category only; leaving with and without changes, the tabs and the
// category's defaults; the settings written only on Yes, then applied; a
// property run over random held codes; and the configuration menu's key
// page leaving its keys to the open window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/input/heldcodes.h"
#include "engine/input/inputdevice.h"
#include "game/menu/keyconfigwindow.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/keyconfig/keyconfiglist.h"
#include "game/ui/keyconfig/keyconfigscreen.h"
#include "game/ui/scrollbar.h"
#include "game/ui/textlabel.h"
#include "game/ui/uitree.h"
#include "support/const_texts.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using namespace Orrin::UI;
using Orrin::InputSystem::DeviceKind;
using Orrin::UI::KeyConfigUIObject::AdventureKeys;
using Orrin::UI::KeyConfigUIObject::DungeonKeys;
using Orrin::UI::KeyConfigUIObject::KeyConfigCategoryCount;
using Orrin::UI::KeyConfigUIObject::KeyConfigListItem;
using Orrin::UI::KeyConfigUIObject::KeyConfigListView;
using Orrin::UI::KeyConfigUIObject::KeyConfigRange;
using Orrin::UI::KeyConfigUIObject::KeyConfigRoot;
using Orrin::UI::KeyConfigUIObject::KeyConfigWindow;
using Orrin::UI::KeyConfigUIObject::KeysOfCategory;
using Orrin::UI::KeyConfigUIObject::MenuKeys;
using KeyBinding = GameKeyConfigSetting::Binding;

// Time step of one simulated frame, passed both to the tree's Update and to the menu page's Update
// in the last test.
constexpr float kKeyFrameTime = 1.0f / 60.0f;
constexpr int16_t kKeyNone = GameKeyConfigSetting::kNoCode;
// Keyboard codes: Escape, Return, A, S, Z, X.
constexpr int16_t kKeyEsc = 0;
constexpr int16_t kKeyReturn = 27;
constexpr int16_t kKeyA = 29;
constexpr int16_t kKeyS = 30;
constexpr int16_t kKeyZ = 43;
constexpr int16_t kKeyX = 44;

// Answers from public members that a test edits between frames. The screen gets a pointer to this
// object, so assigning a fresh value in place resets the flags and held codes without a rebuilt
// screen seeing another address.
class KeyConfigFakeDevices final : public Orrin::InputSystem::IHeldCodes {
 public:
  // Connected for a kind other than Keyboard needs both the GamePad kind and the pad flag, so an
  // unlisted kind reads as missing.
  bool isConnected(DeviceKind kind) const override {
    return kind == DeviceKind::Keyboard ? keyboardConnected : kind == DeviceKind::GamePad && padConnected;
  }
  // Every kind but Keyboard reads the pad set. The connection flags are not consulted, so a
  // disconnected device can still report codes here, and the missing-device cases depend on the
  // window asking isConnected.
  bool isHeld(DeviceKind kind, int code) const override {
    const std::set<int>& held = kind == DeviceKind::Keyboard ? keyboard : pad;
    return held.count(code) != 0;
  }
  bool keyboardConnected = true;
  bool padConnected = true;
  std::set<int> keyboard;
  std::set<int> pad;
};

// Drives the screen through two separate inputs: keys_ supplies the menu keys that move the cursor
// and open things, devices_ supplies the raw codes a capture reads. Play changes the first and
// leaves the second as it was; Hold replaces the second and releases the first.
class KeyConfigScreenTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The services are singletons that receive raw pointers into this fixture, so what is
    // installed here must not be used after the fixture is gone.
    UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().keyConfig = &settings_;
    // Stands in for the real apply step: it logs the kind and reports success, so a test can count
    // the applies and see their order.
    GameServices::getInstance().applyGameSetting = [this](int32_t kind) {
      applied_.push_back(kind);
      return true;
    };
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"KeyConfigRoot_Dungeon", "Dungeon"},
        {"KeyConfigRoot_ADV", "Story"},
        {"KeyConfigRoot_Menu", "Menu"},
        {"KeyConfigWindow_Dungeon", "Dungeon keys"},
        {"KeyConfigWindow_ADV", "Story keys"},
        {"KeyConfigWindow_Menu", "Menu keys"},
        {"GameKeyLabel_DUNGEON_ATTACK", "Attack"},
    }));
  }
  // The tree goes first, while the services still point at live objects, and the pointers are
  // cleared before the fixture's members die. Tests that destroy the tree at the end of each case
  // reach this call with nothing left in it.
  void TearDown() override {
    tree_.Destroy();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().keyConfig = nullptr;
    GameServices::getInstance().applyGameSetting = nullptr;
    UITest::TearDown();
  }

  // Builds the screen and opens a category (0 dungeon, 1 story, 2 menu).
  void Open(int category) {
    // The fixture never deletes the root; it is handed to tree_. root_ is a plain pointer to it,
    // so Window() and List() may be used only between Open and tree_.Destroy().
    root_ = new KeyConfigRoot(&devices_);
    tree_.SetRoot(root_);
    // A dash is a frame with no key, and each "down down" pair moves the cursor one entry.
    // Category 2 therefore plays "- down down - down down - ok -".
    std::string script = "-";
    for (int i = 0; i < category; ++i) script += " down down -";
    Play(script + " ok -");
    // A fatal assertion leaves only this helper, not the test that called it, which is why callers
    // wrap Open and StartCapture in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Window().IsActive());
    ASSERT_EQ(Window().GetCategory(), category);
  }
  void Play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) Frame(held);
  }
  // Keys are set before Update so that this frame already sees them, and Draw follows so that the
  // draw list matches the updated state. Without an argument all menu keys are released.
  void Frame(const std::set<int>& menuKeys = {}) {
    keys_.frame(menuKeys);
    tree_.Update(kKeyFrameTime);
    tree_.Draw();
  }
  // Frames with the given codes held on the fake devices and no menu key.
  void Hold(std::set<int> keyboard, std::set<int> pad = {}) {
    // Both sets are replaced, so leaving out the pad lets go of its buttons. The codes then stay
    // held through later Play calls until the next Hold, so a test finishes its captures with an
    // empty one.
    devices_.keyboard = std::move(keyboard);
    devices_.pad = std::move(pad);
    Frame();
  }
  // Starts a capture of the cell under the cursor (OK acts on its repeat).
  void StartCapture() {
    Play("ok ok -");
    ASSERT_EQ(Window().GetState(), KeyConfigWindow::Capturing);
  }
  // Dereferences root_ unchecked, so Open must have run first.
  KeyConfigWindow& Window() { return *root_->GetWindow(); }
  KeyConfigListView& List() { return *Window().GetList(); }
  // Reads the window's working copy, not settings_, and returns by value, so a result kept by a
  // test does not follow later edits.
  KeyBinding Working(int column, int key) { return Window().GetWorking(column)[static_cast<size_t>(key)]; }
  // A label without text has no lines, and front() on an empty container is undefined, so that
  // case yields an empty string.
  static std::string RowName(KeyConfigListItem& row) {
    const auto& lines = row.GetName()->GetLines();
    return lines.empty() ? "" : lines.front();
  }

  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  ScopedConstTexts texts_;
  KeyConfigFakeDevices devices_;
  GameKeyConfigSetting settings_;
  std::vector<int32_t> applied_;
  // Members are destroyed in reverse order, so the tree, declared after the devices, keys and
  // settings, is gone before the objects its nodes may point to.
  UITree tree_;
  KeyConfigRoot* root_ = nullptr;
};

// Needs no fixture, since the text depends on the column and codes alone.
TEST(KeyBindingTextTest, CodesReadAsKeyNamesOrButtonGlyphs) {
  struct Case {
    const char* what;
    int column;
    std::vector<int16_t> codes;
    const char* text;
  };
  // The list may hold fewer than two codes. The first slot decides whether there is a binding:
  // {none, 4} reads "---" although 4 alone has a glyph. A nameless code in the second slot
  // replaces only its own part, giving "Z,---". The order given is kept: {5, 4} shows 5's glyph
  // first, without sorting.
  const Case cases[] = {
      {"nothing", KeyConfigPadColumn, {}, "---"},
      {"no code", KeyConfigKeyboardColumn, {kKeyNone, kKeyNone}, "---"},
      {"a second code without a first", KeyConfigPadColumn, {kKeyNone, 4}, "---"},
      {"one button", KeyConfigPadColumn, {4, kKeyNone}, "\u24B6"},
      {"two buttons", KeyConfigPadColumn, {5, 4}, "\u24B7,\u24B6"},
      {"the right stick", KeyConfigPadColumn, {20}, "\u21D1"},
      {"a stick direction without a glyph", KeyConfigPadColumn, {16}, "---"},
      {"two keys", KeyConfigKeyboardColumn, {kKeyZ, kKeyX}, "Z,X"},
      {"a keyboard code without a key name", KeyConfigKeyboardColumn, {200, kKeyNone}, "---"},
      {"a named key beside a nameless one", KeyConfigKeyboardColumn, {kKeyZ, 999}, "Z,---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeyBindingText(c.column, c.codes), c.text);
  }
}

TEST_F(KeyConfigScreenTest, TheListShowsElevenRowsScrollsAndWraps) {
  // top is the first entry shown and cursor an index into the whole list, so the row on screen is
  // cursor - top. Both scrolled cases land on the last of the eleven rows: 11 - 1 = 10 and 14 - 4
  // = 10.
  struct Case {
    const char* what;
    int category;
    const char* keys;
    int top;
    int cursor;
    int shown;
  };
  const Case cases[] = {
      {"nine story keys all fit", AdventureKeys, "", 0, 0, 9},
      {"down past the last shown row", DungeonKeys, "- down down - down down - down down - down down - down down - "
                                                    "down down - down down - down down - down down - down down - "
                                                    "down down -", 1, 11, 11},
      {"up from the first wraps to the last page", DungeonKeys, "up up -", 4, 14, 11},
      {"down from the last wraps to the first", DungeonKeys, "up up - down down -", 0, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Open(c.category));
    Play(c.keys);
    EXPECT_EQ(List().top, c.top);
    EXPECT_EQ(List().cursor, c.cursor);
    // The rows are a fixed set of widgets, and k counts them on screen, not entries. With nine
    // story keys, rows 9 and 10 stay hidden.
    for (int k = 0; k < KeyConfigListView::kRows; ++k) {
      EXPECT_EQ(List().GetRow(k)->IsVisible(), k < c.shown) << "row " << k;
    }
    // Fifteen dungeon keys in eleven rows leave 4 as the largest top, so top 1 gives 0.25 and the
    // last page 1.0. The shorter story list stays at 0.
    EXPECT_FLOAT_EQ(List().ScrollPosition(), c.top / 4.0f);
    // The row under the cursor has its pad cell selected.
    KeyConfigListItem* row = List().GetRow(c.cursor - c.top);
    EXPECT_TRUE(row->GetCell(KeyConfigPadColumn)->IsSelected());
    EXPECT_FALSE(row->GetCell(KeyConfigKeyboardColumn)->IsSelected());
    tree_.Destroy();
  }
}

TEST_F(KeyConfigScreenTest, RowsNameTheKeysAndShowBothBindings) {
  ASSERT_NO_FATAL_FAILURE(Open(DungeonKeys));
  // A key id serves as row and entry index here only because the dungeon ids start at 0 and the
  // list is not scrolled. In another category the index must be taken relative to the first key,
  // or the id read from the entry's keyId.
  KeyConfigListItem& attack = *List().GetRow(GameKey::DUNGEON_ATTACK);
  EXPECT_EQ(RowName(attack), "Attack");
  EXPECT_EQ(List().GetEntries()[GameKey::DUNGEON_ATTACK].padText, "\u24B7");
  EXPECT_EQ(List().GetEntries()[GameKey::DUNGEON_ATTACK].keyboardText, "Z");
  EXPECT_EQ(List().GetEntries()[GameKey::DUNGEON_FOOT_STEPPING].padText, "\u24B7,\u24B6");
  // Left and right both go to the other column; a tab puts the cursor back.
  Play("down down - right right -");
  EXPECT_EQ(List().GetColumn(), KeyConfigKeyboardColumn);
  EXPECT_TRUE(List().GetRow(1)->GetCell(KeyConfigKeyboardColumn)->IsSelected());
  Play("left left -");
  EXPECT_EQ(List().GetColumn(), KeyConfigPadColumn);
  Play("right right - tableft -");
  EXPECT_EQ(Window().GetCategory(), AdventureKeys);
  EXPECT_EQ(List().cursor, 0);
  EXPECT_EQ(List().GetColumn(), KeyConfigPadColumn);
  EXPECT_EQ(List().count, 9);
  // From story (1) the first press goes back to dungeon (0), and the second wraps round to menu
  // (2).
  Play("tabright - tabright -");
  EXPECT_EQ(Window().GetCategory(), MenuKeys) << "right goes back a category";
}

TEST_F(KeyConfigScreenTest, ACaptureStoresWhatWasHeldTogetherInCodeOrder) {
  struct Case {
    const char* what;
    int column;
    std::vector<std::set<int>> frames;  // held on the column's device, one a frame
    KeyBinding stored;
  };
  // The codes seen during the press are gathered and stored when all are let go, lowest first. X
  // (44) then A (29) gives {29, 44} whichever is released first. X, A and Z (43) together give
  // {29, 43}, dropping the highest. Return (27) held along with S (30) leaves just {30, none}.
  const Case cases[] = {
      {"one key", KeyConfigKeyboardColumn, {{kKeyS}, {}}, {kKeyS, kKeyNone}},
      {"a second key added, released first", KeyConfigKeyboardColumn, {{kKeyX}, {kKeyX, kKeyA}, {kKeyX}, {}}, {kKeyA, kKeyX}},
      {"a second key added, released last", KeyConfigKeyboardColumn, {{kKeyX}, {kKeyX, kKeyA}, {kKeyA}, {}}, {kKeyA, kKeyX}},
      {"three keys keep the two lowest", KeyConfigKeyboardColumn, {{kKeyX, kKeyA, kKeyZ}, {}}, {kKeyA, kKeyZ}},
      {"Return is never taken", KeyConfigKeyboardColumn, {{kKeyReturn}, {kKeyReturn, kKeyS}, {}}, {kKeyS, kKeyNone}},
      {"two buttons", KeyConfigPadColumn, {{9}, {9, 3}, {}}, {3, 9}},
      {"three buttons keep the first two", KeyConfigPadColumn, {{12, 2, 7}, {}}, {2, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Open(DungeonKeys));
    Play("down down -");  // DUNGEON_MOVE_DOWN
    // A newly opened list starts on the pad column, so only the keyboard cases have to move
    // across.
    if (c.column == KeyConfigKeyboardColumn) Play("right right -");
    ASSERT_NO_FATAL_FAILURE(StartCapture());
    EXPECT_TRUE(List().GetRow(1)->GetCell(c.column)->IsCapturing());
    EXPECT_EQ(c.column == KeyConfigPadColumn ? List().GetEntries()[1].padText : List().GetEntries()[1].keyboardText,
              "---")
        << "nothing pressed yet";
    // The list is still while capturing: a cursor key moves nothing.
    Play("down down -");
    EXPECT_EQ(List().cursor, 1);
    for (const std::set<int>& held : c.frames) {
      if (c.column == KeyConfigKeyboardColumn) {
        Hold(held);
      } else {
        // The keyboard stays empty for pad cases, because Escape there cancels a pad capture as
        // well.
        Hold({}, held);
      }
    }
    // Each case already ends with an empty frame; this adds a second one before the state is read,
    // as the conflict and leaving tests also do.
    Hold({});
    EXPECT_EQ(Window().GetState(), KeyConfigWindow::Browsing);
    EXPECT_EQ(Working(c.column, GameKey::DUNGEON_MOVE_DOWN), c.stored);
    EXPECT_FALSE(List().GetRow(1)->GetCell(c.column)->IsCapturing());
    const std::string shown =
        c.column == KeyConfigPadColumn ? List().GetEntries()[1].padText : List().GetEntries()[1].keyboardText;
    EXPECT_EQ(shown, KeyBindingText(c.column, c.stored));
    // settings_ was never edited here, so a newly constructed setting, which holds the defaults,
    // serves as the reference.
    EXPECT_EQ(settings_.GetBinding(c.column, GameKey::DUNGEON_MOVE_DOWN),
              GameKeyConfigSetting().GetBinding(c.column, GameKey::DUNGEON_MOVE_DOWN))
        << "only the working copy changed";
    tree_.Destroy();
  }
}

TEST_F(KeyConfigScreenTest, EscapeOrAMissingDeviceCancelsACapture) {
  struct Case {
    const char* what;
    int column;
    bool keyboardConnected;
    bool padConnected;
    std::set<int> keyboard;
  };
  const Case cases[] = {
      {"Escape on the keyboard column", KeyConfigKeyboardColumn, true, true, {kKeyEsc}},
      {"Escape on the pad column", KeyConfigPadColumn, true, true, {kKeyEsc}},
      {"no keyboard", KeyConfigKeyboardColumn, false, true, {}},
      {"no pad", KeyConfigPadColumn, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have unplugged a device. Assigning in place restores the defaults and
    // keeps the address handed to each new root.
    devices_ = KeyConfigFakeDevices{};
    ASSERT_NO_FATAL_FAILURE(Open(DungeonKeys));
    if (c.column == KeyConfigKeyboardColumn) Play("right right -");
    ASSERT_NO_FATAL_FAILURE(StartCapture());
    Hold({});
    Hold({}, {3});  // a press is being collected
    devices_.keyboardConnected = c.keyboardConnected;
    devices_.padConnected = c.padConnected;
    // Button 3 stays down in this frame, so the capture cannot end by release; only Escape or the
    // missing device can bring the window back to browsing.
    Hold(c.keyboard, {3});
    EXPECT_EQ(Window().GetState(), KeyConfigWindow::Browsing);
    EXPECT_EQ(Working(c.column, GameKey::DUNGEON_MOVE_UP), settings_.GetBinding(c.column, GameKey::DUNGEON_MOVE_UP));
    const std::string shown =
        c.column == KeyConfigPadColumn ? List().GetEntries()[0].padText : List().GetEntries()[0].keyboardText;
    EXPECT_EQ(shown, KeyBindingText(c.column, settings_.GetBinding(c.column, GameKey::DUNGEON_MOVE_UP)))
        << "the old binding shows again";
    EXPECT_FALSE(Window().HasChanges());
    tree_.Destroy();
  }
}

TEST_F(KeyConfigScreenTest, AConflictSwapsWithinTheCategoryOnly) {
  ASSERT_NO_FATAL_FAILURE(Open(DungeonKeys));
  Play("down down - down down - down down - down down -");  // DUNGEON_ATTACK, pad B
  ASSERT_NO_FATAL_FAILURE(StartCapture());
  // Before this, attack holds {5, none} and dash {4, none}. Taking 4 for attack hands attack's old
  // 5 to dash, so neither key loses its binding. Bindings are compared as whole pairs, which is
  // why foot stepping, {5, 4}, stays unchanged although it contains both codes.
  Hold({}, {4});  // A: the dash's button
  Hold({});
  Hold({});
  EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::DUNGEON_ATTACK), (KeyBinding{4, kKeyNone}));
  EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::DUNGEON_DASH), (KeyBinding{5, kKeyNone}));
  // The dash row was not the one edited, so the swap has to refresh its text as well.
  EXPECT_EQ(List().GetEntries()[GameKey::DUNGEON_DASH].padText, "\u24B7");
  EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::ADV_HIDE), (KeyBinding{4, kKeyNone})) << "another category keeps it";
  EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::MENU_CANCEL), (KeyBinding{4, kKeyNone}));
  EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::DUNGEON_FOOT_STEPPING), (KeyBinding{5, 4}))
      << "a combination is not the same binding";
}

TEST_F(KeyConfigScreenTest, LeavingAsksOnlyAfterAChangeAndOnlyYesKeepsIt) {
  struct Case {
    const char* what;
    const char* answer;  // "" no question expected
    bool kept;
  };
  const Case cases[] = {{"no change", "", false}, {"No", "cancel", false}, {"Yes", "ok", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // settings_ and applied_ outlive the screen built for each case, so what an earlier answer
    // stored or logged must be cleared first.
    settings_.ResetToDefaults();
    applied_.clear();
    ASSERT_NO_FATAL_FAILURE(Open(MenuKeys));
    // An empty answer marks the case without an edit, where cancel has to leave at once.
    if (*c.answer != '\0') {
      ASSERT_NO_FATAL_FAILURE(StartCapture());  // MENU_CURSOR_UP on the pad
      Hold({}, {15});
      Hold({});
      Hold({});
      // Tab away and back: the edit stays.
      Play("tableft - tabright -");
      EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::MENU_CURSOR_UP), (KeyBinding{15, kKeyNone}));
    }
    // Drops the sounds made while opening and editing, so that those checked below come from
    // leaving.
    sounds_.played.clear();
    Play("cancel -");
    if (*c.answer == '\0') {
      EXPECT_EQ(sounds_.played, (std::vector<int32_t>{SoundCancel}));
      EXPECT_FALSE(Window().IsActive());
      EXPECT_TRUE(root_->GetOptions()->IsActive());
      tree_.Destroy();
      continue;
    }
    EXPECT_TRUE(Window().GetConfirm()->IsVisible());
    EXPECT_EQ(Window().GetState(), KeyConfigWindow::Asking);
    // The question is drawn over the list.
    const std::vector<UIObject*>& drawn = tree_.GetDrawList();
    // A node's position in the draw list is its drawing order, and a later node covers an earlier
    // one.
    const auto at = [&drawn](const UIObject* node) { return std::find(drawn.begin(), drawn.end(), node) - drawn.begin(); };
    EXPECT_GT(at(Window().GetConfirm()->GetBody()), at(List().GetRow(0)->GetName()));
    EXPECT_TRUE(root_->IsDone());
    // The answer is played without its release frame, so the key is still down when the suspension
    // is checked. The dash that follows lets it go.
    Play(c.answer);
    EXPECT_EQ(keys_.keys().isSuspended(), c.kept) << "Yes locks the keys until they are let go";
    Play("-");
    EXPECT_FALSE(Window().IsActive());
    EXPECT_TRUE(root_->GetOptions()->IsActive());
    EXPECT_EQ(sounds_.played.back(), c.kept ? SoundDecide : SoundCancel);
    const KeyBinding expected = c.kept ? KeyBinding{15, kKeyNone} : KeyBinding{0, kKeyNone};
    EXPECT_EQ(settings_.GetBinding(GameKeyConfigSetting::GamePad, GameKey::MENU_CURSOR_UP), expected);
    // Yes applies the settings once; No must not trigger an apply at all.
    EXPECT_EQ(applied_, c.kept ? std::vector<int32_t>{2} : std::vector<int32_t>{});
    if (c.kept) {
      // What the next settings save writes.
      EXPECT_NE(settings_.WriteJson().find("\"MENU_CURSOR_UP\": [\"eLK_L3\""), std::string::npos)
          << settings_.WriteJson();
    }
    tree_.Destroy();
  }
}

TEST_F(KeyConfigScreenTest, FunctionTwoRestoresTheCategorysDefaultsOnly) {
  // The changes go into settings_ before Open because the window works on a copy of them. Both
  // categories get S, which is allowed since a conflict counts only within one category.
  settings_.SetBinding(GameKeyConfigSetting::Keyboard, GameKey::DUNGEON_DASH, {kKeyS, kKeyNone});
  settings_.SetBinding(GameKeyConfigSetting::GamePad, GameKey::DUNGEON_DASH, {9, kKeyNone});
  settings_.SetBinding(GameKeyConfigSetting::Keyboard, GameKey::MENU_OK, {kKeyS, kKeyNone});
  ASSERT_NO_FATAL_FAILURE(Open(DungeonKeys));
  // The cursor first leaves row 0, otherwise its return there would prove nothing.
  Play("down down - f2 -");
  EXPECT_EQ(List().cursor, 0) << "the list is filled again";
  EXPECT_EQ(Working(KeyConfigKeyboardColumn, GameKey::DUNGEON_DASH), (KeyBinding{kKeyX, kKeyNone}));
  EXPECT_EQ(Working(KeyConfigPadColumn, GameKey::DUNGEON_DASH), (KeyBinding{4, kKeyNone}));
  EXPECT_EQ(Working(KeyConfigKeyboardColumn, GameKey::MENU_OK), (KeyBinding{kKeyS, kKeyNone}));
  EXPECT_EQ(List().GetEntries()[GameKey::DUNGEON_DASH].keyboardText, "X");
  sounds_.played.clear();
  Play("cancel -");
  // The stored dash bindings still hold S and 9 while the working copy is back at X and 4, so
  // leaving has something to ask about.
  EXPECT_EQ(Window().GetState(), KeyConfigWindow::Asking) << "the restore changed something";
  // Opening the question is silent, unlike leaving directly, which plays the cancel sound.
  EXPECT_TRUE(sounds_.played.empty());
}

// Random held codes on both devices, frame after frame, over every category:
// a committed binding holds at most two codes of its device's range, in code
// order, and the bindings of a category stay distinct.
TEST_F(KeyConfigScreenTest, RandomCapturesKeepEveryBindingValidAndEachCategoryDistinct) {
  // The fixed seed and the plain modulo below give the same rounds with every standard library;
  // the output of the library's own distributions may differ between implementations.
  std::mt19937 random(20261220u);
  // Yields 0 to below - 1, so below must be positive.
  const auto pick = [&random](int below) { return static_cast<int>(random() % static_cast<uint32_t>(below)); };
  ASSERT_NO_FATAL_FAILURE(Open(DungeonKeys));
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int moves = pick(20);
    for (int i = 0; i < moves; ++i) Play(pick(4) == 0 ? "right right -" : "down down -");
    if (pick(10) == 0) Play("tableft -");
    // Column and key are noted before the capture, to look up the edited binding afterwards. The
    // id comes from the entry because outside the dungeon category it differs from the cursor
    // index.
    const int column = List().GetColumn();
    const int edited = List().GetEntries()[static_cast<size_t>(List().cursor)].keyId;
    ASSERT_NO_FATAL_FAILURE(StartCapture());
    const int frames = 1 + pick(8);
    for (int f = 0; f < frames; ++f) {
      std::set<int> keyboard;
      std::set<int> pad;
      const int count = pick(4);
      for (int n = 0; n < count; ++n) {
        // Codes reach up to 9 past the end of each range, so the capture also meets values it must
        // ignore, along with Escape and Return. Repeated draws collapse in the set, so a frame
        // holds at most three codes per device.
        keyboard.insert(pick(KeyConfigWindow::kKeyboardCodeCount + 10));
        pad.insert(pick(KeyConfigWindow::kPadCodeCount + 10));
      }
      // A frame with no codes can end the capture early. The remaining frames are then harmless,
      // since raw codes do not move the list and Hold sends no menu key.
      Hold(keyboard, pad);
    }
    // Allows a few empty frames for the release to be noticed and stops as soon as the window is
    // browsing.
    for (int f = 0; f < 4 && Window().GetState() != KeyConfigWindow::Browsing; ++f) Hold({});
    // Nothing the capture takes was pressed: it still waits, and Escape ends it.
    if (Window().GetState() == KeyConfigWindow::Capturing) Hold({kKeyEsc});
    // Lets go of Escape, so the next round starts its capture with nothing held.
    Hold({});
    ASSERT_EQ(Window().GetState(), KeyConfigWindow::Browsing);
    const KeyBinding b = Working(column, edited);
    if (b[0] != kKeyNone) {
      const int limit =
          column == KeyConfigPadColumn ? KeyConfigWindow::kPadCodeCount : KeyConfigWindow::kKeyboardCodeCount;
      EXPECT_GE(b[0], 0);
      EXPECT_LT(b[0], limit);
      EXPECT_LT(b[1], limit);
      if (b[1] != kKeyNone) {
        EXPECT_LT(b[0], b[1]) << "key " << edited;
      }
      if (column == KeyConfigKeyboardColumn) {
        EXPECT_TRUE(b[0] != kKeyEsc && b[0] != kKeyReturn && b[1] != kKeyEsc && b[1] != kKeyReturn) << "key " << edited;
      }
    }
    // Every category is checked, not just the edited one, because a swap that reached outside its
    // category would show up there.
    for (int category = 0; category < KeyConfigCategoryCount; ++category) {
      const KeyConfigRange range = KeysOfCategory(category);
      for (int kind = 0; kind < KeyConfigColumnCount; ++kind) {
        // A new set for each category and column, since the same codes may recur across either.
        std::set<KeyBinding> seen;
        for (int key = range.first; key < range.end; ++key) {
          // insert reports false when an equal pair is already present. {4, none} and {5, 4} count
          // as different, while two keys without any code would collide.
          EXPECT_TRUE(seen.insert(Working(kind, key)).second) << "key " << key << " shares its binding";
        }
      }
    }
  }
}

TEST_F(KeyConfigScreenTest, TheMenusKeyPageIsBusyWhileTheKeyWindowIsOpen) {
  // The leading :: on the next line selects the menu's page class in the global namespace, not the
  // UI window of the same name imported above. The page gets the root, and this test leaves tree_
  // unused and keeps root only to look inside.
  auto* root = new KeyConfigRoot(&devices_);
  ::KeyConfigWindow page(root);
  ASSERT_TRUE(page.Open());
  // Runs one frame of the page in the order keys, update, draw, and polls last, so the result
  // reflects that frame.
  const auto step = [&](const std::set<int>& held) {
    keys_.frame(held);
    page.Update(kKeyFrameTime);
    page.Draw();
    return page.Poll();
  };
  EXPECT_EQ(step({}), -1) << "the category window leaves the menu its keys";
  // The press frame's own result is ignored; the busy value 1 is expected on the following frame,
  // once OK is released.
  step({MenuOk});
  EXPECT_EQ(step({}), 1);
  EXPECT_TRUE(root->GetWindow()->IsActive());
  // Nothing was edited, so cancel closes the key window without a question and the poll returns to
  // -1.
  step({MenuCancel});
  EXPECT_EQ(step({}), -1);
  EXPECT_TRUE(root->GetOptions()->IsActive());
}

}  // namespace
}  // namespace orrin::test
