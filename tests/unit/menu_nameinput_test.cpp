// The item name entry: its pages per language, the grid cursor's wrap,
// typing over the caret, the kana variants, deleting, the 16-unit limit from
// the grid, the keyboard and completions alike (never half a surrogate pair),
// the keyboard mode holding the menu keys, completions from the item's
// category, and what committing does to identified and unidentified items.
// Then the given name across a save: a round trip of the item record and of
// the run's names for a whole unidentified type, and saved names that are not
// valid UTF-8 (damaged or cut records), shown up to their last whole character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/itemnamechars.h"
#include "game/item/unidentifiedinfo.h"
#include "game/menu/itemnameinput.h"
#include "game/files/binaryio.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/ui/uiservices.h"
#include "support/equip_fixture.h"
#include "support/item_record_roundtrip.h"
#include "support/recording_sprite_draw.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"
#include "vx/platform/textinput.h"

namespace orrin::test {
namespace {

using Cat = eItemCategory;

std::string Utf8(std::u16string_view text) { return WholeUtf16ToUtf8(text); }

// A string's record in a save: its bytes with the little-endian length before them.
std::vector<uint8_t> StringRecord(const std::string& text) {
  BinaryWriter writer;
  writer.WriteString(text);
  return writer.Data();
}

// The record with the first stored copy of `from` (length and bytes) replaced by `to`.
std::vector<uint8_t> WithStringReplaced(std::vector<uint8_t> record, const std::string& from, const std::string& to) {
  const std::vector<uint8_t> old = StringRecord(from);
  const auto at = std::search(record.begin(), record.end(), old.begin(), old.end());
  EXPECT_NE(at, record.end()) << "the record holds no \"" << from << "\"";
  if (at == record.end()) return record;
  const std::vector<uint8_t> replacement = StringRecord(to);
  const auto offset = at - record.begin();
  record.erase(at, at + static_cast<std::ptrdiff_t>(old.size()));
  record.insert(record.begin() + offset, replacement.begin(), replacement.end());
  return record;
}

// The bad byte sequences a damaged save can hold, each behind "Ab" and what is shown of it.
struct BadName {
  const char* what;
  std::string bytes;
  std::string shown;
};
const std::vector<BadName>& BadNames() {
  static const std::vector<BadName> names = {
      {"valid throughout", "Ab\xE3\x81\x82\xF0\x9F\x98\x80", "Ab\xE3\x81\x82\xF0\x9F\x98\x80"},
      {"a three-byte character cut short", "Ab\xE3\x81", "Ab"},
      {"a four-byte character cut short", "Ab\xF0\x9F\x98", "Ab"},
      {"a lead byte followed by a plain one", "Ab\xC3" "Z", "Ab"},
      {"a lone continuation byte", "Ab\x80xyz", "Ab"},
      {"an overlong two-byte slash", "Ab\xC0\xAF", "Ab"},
      {"an overlong three-byte form", "Ab\xE0\x80\xAF", "Ab"},
      {"an overlong four-byte form", "Ab\xF0\x80\x80\xAF", "Ab"},
      {"a high surrogate", "Ab\xED\xA0\x80", "Ab"},
      {"a low surrogate", "Ab\xED\xBF\xBF", "Ab"},
      {"a surrogate pair encoded as two characters", "Ab\xED\xA0\xBD\xED\xB8\x80", "Ab"},
      {"a code point above U+10FFFF", "Ab\xF4\x90\x80\x80", "Ab"},
      {"a five-byte form", "Ab\xF8\x88\x80\x80\x80", "Ab"},
      {"a six-byte form", "Ab\xFC\x84\x80\x80\x80\x80", "Ab"},
      {"a byte never used", "Ab\xFF", "Ab"},
      {"a zero byte inside", std::string("Ab\0cd", 5), "Ab"},
      {"bad from the first byte", "\x80" "Ab", ""},
  };
  return names;
}

TEST(ItemNameChars, ATextIsKeptUpToItsLastWholeCharacter) {
  for (const BadName& name : BadNames()) {
    SCOPED_TRACE(name.what);
    EXPECT_EQ(WholeUtf8Length(name.bytes), name.shown.size());
    std::string kept = name.bytes;
    KeepWholeUtf8(kept);
    EXPECT_EQ(kept, name.shown);
  }
}

TEST(ItemNameChars, CutsOnWholeCharactersAndLeavesOutHalfPairs) {
  const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
  struct Case {
    std::string text;
    size_t units;
    size_t bytes;
  };
  const Case cases[] = {
      {"abc", 2, 2},
      {"a" + smile, 2, 1},  // the pair does not fit after one unit
      {"a" + smile, 3, 5},
      {"\xE3\x81\x82\xE3\x81\x84", 1, 3},
      {"", 16, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8LengthWithinUnits(c.text, c.units), c.bytes) << c.text << " " << c.units;

  EXPECT_EQ(Utf8(u"a\xD83D\xDE00z"), "a" + smile + "z");
  EXPECT_EQ(Utf8(u"a\xD83Dz\xDE00"), "az") << "surrogates without their partners are left out";
  EXPECT_EQ(Utf8(std::u16string(u"ab\0c", 4)), "ab");
  EXPECT_EQ(Utf16LengthWithinUnits(u"ab\xD83D\xDE00", 3), 2u);
  EXPECT_EQ(Utf16LengthWithinUnits(u"ab\xD83D\xDE00", 4), 4u);
  EXPECT_EQ(Utf16LengthWithinUnits(u"abc", 2), 2u);
}

class NameInputTest : public EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    load();
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().sprites = &sprites_;
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    editor_ = vx::createTextInput();
    input_.SetEscapeSource([this] { return escape_; });
    staff_ = weapon(typeOf(Cat::Weapon, "WoodenStick"));
    staff_->reincarnations_ = 1;  // a reborn weapon can be named
    begin(GameLanguage::English, staff_.get());
  }
  void TearDown() override {
    vx::destroyTextInput();
    Orrin::UI::UIServices::getInstance().sounds = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().sprites = nullptr;
    EquipTest::TearDown();
  }

  void begin(int32_t language, IItemImpl* item) {
    GameServices::getInstance().language = language;
    input_.Start(nullptr, item, 1.0f);
    input_.Begin();
  }

  // The key script (ui_keys.h), each frame held for two updates; stops when
  // the entry ends and returns whether it goes on.
  bool play(const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      for (int twice = 0; twice < 2; ++twice) {
        keys_.frame(held);
        if (!input_.Update()) return false;
      }
    }
    return true;
  }
  // One update with Escape pressed on the keyboard.
  void pressEscape() {
    keys_.frame({});
    escape_ = true;
    EXPECT_TRUE(input_.Update());
    escape_ = false;
  }
  // Types the cell of the current page.
  void typeCell(int cell) {
    input_.SetCursor(cell);
    ASSERT_TRUE(play("ok -"));
  }
  int32_t caret() const { return editor_->getSelectionStart(); }

  ServicesRecord services_;
  ScriptedMenuKeys keys_;
  RecordingSoundPlayer sounds_;
  RecordingSpriteDraw sprites_;
  vx::TextInput* editor_ = nullptr;
  bool escape_ = false;
  std::unique_ptr<CEquipImpl> staff_;
  CItemNameInput input_;
};

TEST_F(NameInputTest, OnlyTheLatinPageOutsideJapaneseAndFunctionFourCyclesThePages) {
  struct Case {
    int32_t language;
    std::vector<int32_t> pages;
    std::vector<int32_t> shownAfterEachPress;
  };
  const Case cases[] = {
      {GameLanguage::English, {CNameInput::Latin}, {CNameInput::Latin, CNameInput::Latin}},
      {GameLanguage::SimplifiedChinese, {CNameInput::Latin}, {CNameInput::Latin}},
      {GameLanguage::Japanese,
       {CNameInput::Hiragana, CNameInput::Katakana, CNameInput::Latin},
       {CNameInput::Katakana, CNameInput::Latin, CNameInput::Hiragana}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    begin(c.language, staff_.get());
    EXPECT_EQ(input_.GetPages(), c.pages);
    EXPECT_EQ(input_.GetPageId(), c.pages.front());
    for (int32_t expected : c.shownAfterEachPress) {
      ASSERT_TRUE(play("f4 -"));
      EXPECT_EQ(input_.GetPageId(), expected);
    }
  }
  // The pages type what they show.
  begin(GameLanguage::Japanese, staff_.get());
  typeCell(0);
  ASSERT_TRUE(play("f4 -"));
  typeCell(0);
  ASSERT_TRUE(play("f4 -"));
  typeCell(0);
  EXPECT_EQ(input_.GetText(), "あアA");
}

TEST_F(NameInputTest, TheGridCursorWrapsAtEachEdge) {
  struct Case {
    int32_t from;
    const char* key;
    int32_t to;
  };
  const Case cases[] = {
      {3, "up", 78},    {80, "down", 5},  {14, "right", 0}, {0, "left", 14},  {20, "up", 5},
      {74, "down", 89}, {89, "down", 14}, {15, "left", 29}, {44, "right", 30}, {46, "right", 47},
  };
  for (const Case& c : cases) {
    input_.SetCursor(c.from);
    sounds_.played.clear();
    ASSERT_TRUE(play(std::string(c.key) + " -"));
    EXPECT_EQ(input_.GetCursor(), c.to) << c.from << " " << c.key;
    EXPECT_EQ(sounds_.played, std::vector<int32_t>{Orrin::UI::SoundCursor});
  }
  EXPECT_TRUE(input_.GetText().empty()) << "moving types nothing";
}

TEST_F(NameInputTest, TypingOverwritesUnderTheCaretAppendsAtTheEndAndCancelDeletesBeforeIt) {
  for (int cell : {0, 1, 2}) typeCell(cell);  // A B C
  EXPECT_EQ(input_.GetText(), "ABC");
  EXPECT_EQ(caret(), 3);
  ASSERT_TRUE(play("tableft - tableft -"));
  EXPECT_EQ(caret(), 1);
  typeCell(5);  // a over B
  EXPECT_EQ(input_.GetText(), "AaC");
  EXPECT_EQ(caret(), 2);
  ASSERT_TRUE(play("tabright - tabright -"));
  EXPECT_EQ(caret(), 3) << "the caret stops at the end";
  typeCell(6);
  EXPECT_EQ(input_.GetText(), "AaCb");
  ASSERT_TRUE(play("tableft - cancel -"));
  EXPECT_EQ(input_.GetText(), "Aab");
  EXPECT_EQ(caret(), 2);
  ASSERT_TRUE(play("tableft - tableft - tableft - cancel -"));
  EXPECT_EQ(input_.GetText(), "Aab") << "nothing before the first character";
  EXPECT_EQ(caret(), 0);
  EXPECT_TRUE(play("cancel - cancel -")) << "cancel never leaves the entry";
}

TEST_F(NameInputTest, FunctionOneCyclesTheKanaVariantsUnderTheCaret) {
  struct Case {
    std::u16string cycle;  // each character turns into the next, the last into the first
  };
  const Case cases[] = {{u"つづっ"}, {u"はばぱ"}, {u"あぁ"}, {u"ツヅッ"}, {u"ワヮ"}, {u"ホボポ"}};
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.cycle.size(); ++i) {
      EXPECT_EQ(CNameInput::NextVariant(c.cycle[i]), c.cycle[(i + 1) % c.cycle.size()]) << Utf8(c.cycle);
    }
  }
  for (char16_t plain : {u'A', u'ん', u'ン', u'・', u'\x3000'}) EXPECT_EQ(CNameInput::NextVariant(plain), plain);

  // Through the keys, with the caret on the character (it stays there).
  begin(GameLanguage::Japanese, staff_.get());
  typeCell(47);  // つ
  typeCell(0);   // あ
  ASSERT_TRUE(play("tableft - tableft -"));
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(play("f1 -"));
    seen.push_back(input_.GetText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"づあ", "っあ", "つあ"}));
  EXPECT_EQ(caret(), 0);
  input_.SetText("Aつ");
  ASSERT_TRUE(play("tableft - tableft - f1 -"));
  EXPECT_EQ(input_.GetText(), "Aつ") << "a character outside the groups stays";
}

TEST_F(NameInputTest, SixteenUnitsFromTheGridTheKeyboardAndSetTextAlike) {
  for (int i = 0; i < 20; ++i) typeCell(i % 15);
  EXPECT_EQ(input_.GetText(), "ABCDEabcde12345A");
  EXPECT_EQ(editor_->getLength(), 16u);

  // The keyboard: a character above U+FFFF arrives as two units; when only
  // one fits, the half that got in is never part of the name.
  input_.Begin();
  pressEscape();
  ASSERT_TRUE(input_.IsKeyboardMode());
  for (char16_t c : std::u16string(u"abcdefghijklmno\xD83D\xDE00xyz")) editor_->inputCharacter(c);
  EXPECT_EQ(editor_->getLength(), 16u);
  EXPECT_EQ(input_.GetText(), "abcdefghijklmno");
  EXPECT_EQ(WholeUtf8Length(input_.GetText()), input_.GetText().size());

  // SetText keeps the keyboard mode, cuts at a whole character and drops bad bytes.
  const std::string smile = "\xF0\x9F\x98\x80";
  struct Case {
    std::string text;
    std::string kept;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
      {"abcdefghijklmno" + smile, "abcdefghijklmno"},
      {"abcdefghijklmn" + smile + "z", "abcdefghijklmn" + smile},
      {"ab\xE3\x81", "ab"},
      {"ab\xC0\xAF" "cd", "ab"},
  };
  for (const Case& c : cases) {
    input_.SetText(c.text);
    EXPECT_EQ(input_.GetText(), c.kept);
    EXPECT_TRUE(input_.IsKeyboardMode());
  }
}

TEST_F(NameInputTest, EscapeTogglesTheKeyboardModeWhichHoldsTheMenuKeys) {
  pressEscape();
  EXPECT_TRUE(input_.IsKeyboardMode());
  EXPECT_TRUE(editor_->isActive()) << "the editor takes typed characters itself";
  sounds_.played.clear();
  EXPECT_TRUE(play("ok - f3 - down -")) << "the keyboard's menu keys are off and the grid is not read";
  EXPECT_TRUE(sounds_.played.empty());
  EXPECT_EQ(input_.GetCursor(), 0);
  editor_->inputCharacter(u'Q');
  pressEscape();
  EXPECT_FALSE(input_.IsKeyboardMode());
  EXPECT_FALSE(play("f3 -")) << "the keys work again";
  EXPECT_STREQ(staff_->GetCustomName(), "Q");

  // A new entry starts on the grid, with the keyboard's keys back.
  pressEscape();
  begin(GameLanguage::English, staff_.get());
  EXPECT_FALSE(input_.IsKeyboardMode());
  EXPECT_TRUE(play("- ok -"));
  EXPECT_EQ(input_.GetText(), "A");
}

TEST_F(NameInputTest, FunctionTwoOffersTheCategorysNamesInOrderThenTheTextAgain) {
  input_.SetText("s");
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(play("f2 -"));
    texts.push_back(input_.GetText());
  }
  // "sabre" is the first reading of its list, "staff" the second of its own.
  EXPECT_EQ(texts, (std::vector<std::string>{"Tidewater Sabre", "Driftwood Staff", "Driftwood Staff",
                                               "Tidewater Sabre"}));
  EXPECT_EQ(input_.GetCandidates().size(), 2u);

  // Typing empties the list: the next press asks again for the new text.
  input_.Begin();
  typeCell(36);  // l
  ASSERT_TRUE(play("f2 -"));
  EXPECT_EQ(input_.GetText(), "Lantern Hook") << "the shield's \"lid\" is another category's";

  struct Case {
    const char* text;
  };
  for (const Case& c : {Case{""}, Case{"zz"}, Case{"Z"}}) {
    input_.SetText(c.text);
    sounds_.played.clear();
    ASSERT_TRUE(play("cancel - f2 -"));  // cancel empties the candidates
    EXPECT_TRUE(input_.GetCandidates().empty()) << c.text;
  }
  EXPECT_EQ(sounds_.played.back(), Orrin::UI::SoundDecide);
}

TEST_F(NameInputTest, CommittingRenamesClearsAnIdentifiedNameAndLeavesAnUnknownTypeAlone) {
  // An identified, reborn weapon.
  input_.SetText("Old Faithful");
  EXPECT_FALSE(play("f3 -"));
  EXPECT_STREQ(staff_->GetCustomName(), "Old Faithful");
  begin(GameLanguage::English, staff_.get());
  EXPECT_TRUE(input_.GetText().empty()) << "every entry starts empty";
  EXPECT_EQ(input_.GetCursor(), 0);
  EXPECT_FALSE(play("- f3 -"));
  EXPECT_EQ(staff_->GetCustomName(), nullptr);

  // An unknown amulet type: the name is the run's, for the whole type.
  UnidentifiedInfo info;
  info.Shuffle();
  ItemServices::getInstance().unidentified = &info;
  const int cordType = typeOf(Cat::Amulet, "CalmingTalisman");
  auto cord = amulet(cordType);
  begin(GameLanguage::English, cord.get());
  input_.SetText("greasy string");
  EXPECT_FALSE(play("- f3 -"));
  EXPECT_STREQ(info.GetCustomName(2, cordType), "greasy string");
  begin(GameLanguage::English, cord.get());
  EXPECT_FALSE(play("- f3 -"));
  EXPECT_STREQ(info.GetCustomName(2, cordType), "greasy string") << "an empty text leaves it";
  ItemServices::getInstance().unidentified = nullptr;
}

TEST_F(NameInputTest, DrawsTheCursorsCellAndThePageLitOrTheFieldInKeyboardMode) {
  // The lit fills' left and top corners.
  const auto lit = [this] {
    std::vector<std::pair<float, float>> corners;
    for (const auto& fill : sprites_.fills) {
      const bool isLit = fill.color.r == 0.945f && fill.color.g == 1.0f;
      if (isLit) corners.emplace_back(fill.destination.left, fill.destination.top);
    }
    sprites_.fills.clear();
    return corners;
  };
  using Corners = std::vector<std::pair<float, float>>;
  input_.SetCursor(16);  // row 1, column 1
  input_.Draw();
  EXPECT_EQ(lit(), (Corners{{270.0f, 295.0f}, {272.0f, 407.0f}})) << "the page's tab and the cell";
  input_.SetCursor(89);  // the last column of the last group
  input_.Draw();
  EXPECT_EQ(lit(), (Corners{{270.0f, 295.0f}, {1028.0f, 615.0f}}));
  pressEscape();
  input_.Draw();
  EXPECT_EQ(lit(), (Corners{{245.0f, 195.0f}})) << "the text field; the tabs and grid at half brightness";
}

// ---- The name across a save ----

TEST_F(NameInputTest, ACommittedNameSurvivesTheItemRecordAndTheRunsTypeNames) {
  input_.SetText("\xE3\x81\x82 Ace \xF0\x9F\x98\x80");
  ASSERT_FALSE(play("f3 -"));
  std::unique_ptr<IItemImpl> loaded = ReloadedItem(*staff_);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->GetCustomName(), "\xE3\x81\x82 Ace \xF0\x9F\x98\x80");

  UnidentifiedInfo info;
  info.Shuffle();
  info.SetCustomName(static_cast<int>(Cat::Drug), 1, "bitter");
  BinaryWriter writer;
  info.Save(writer);
  UnidentifiedInfo reloaded;
  BinaryReader reader(writer.Data(), 0);
  reloaded.Load(reader);
  EXPECT_STREQ(reloaded.GetCustomName(static_cast<int>(Cat::Drug), 1), "bitter");
}

TEST_F(NameInputTest, NamesFromTheEntrySurviveTheRunsItemSectionAsASuspendWritesIt) {
  // A manager an earlier test left (a game record read makes one) was made
  // under item services this fixture has reset: start from a fresh one.
  DestroyDungeonItemManager();
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  manager->SetupRunIdentification(1u << static_cast<int>(Cat::Amulet));  // amulet types start unknown
  auto* staff = dynamic_cast<CEquipImpl*>(manager->CreateItem(static_cast<int>(Cat::Weapon), staff_->type_));
  ASSERT_NE(staff, nullptr);
  staff->reincarnations_ = 1;
  const int cordType = typeOf(Cat::Amulet, "CalmingTalisman");
  IItemImpl* cord = manager->CreateItem(static_cast<int>(Cat::Amulet), cordType);
  ASSERT_NE(cord, nullptr);
  for (auto [item, name] : {std::pair<IItemImpl*, const char*>{staff, "Ace"}, {cord, "greasy string"}}) {
    begin(GameLanguage::English, item);
    input_.SetText(name);
    EXPECT_FALSE(play("- f3 -"));
  }

  BinaryWriter writer;
  manager->Save(writer);
  manager->Clear();
  BinaryReader reader(writer.Data(), 0);
  manager->Load(reader);
  ASSERT_EQ(manager->GetItems().Size(), 2u);
  EXPECT_STREQ(manager->GetItems().FindById(0)->GetCustomName(), "Ace");
  EXPECT_EQ(manager->GetItems().FindById(1)->GetName(), "greasy string") << "the whole type's name";
  EXPECT_STREQ(manager->GetUnidentifiedInfo().GetCustomName(static_cast<int>(Cat::Amulet), cordType),
               "greasy string");
  DestroyDungeonItemManager();
}

TEST_F(NameInputTest, ASavedNameThatIsNotValidUtf8ShowsUpToItsLastWholeCharacter) {
  staff_->Rename("MARKER");
  BinaryWriter writer;
  staff_->Save(writer);
  const std::vector<uint8_t> good = writer.Data();
  const int drug = static_cast<int>(Cat::Drug);
  for (const BadName& name : BadNames()) {
    SCOPED_TRACE(name.what);
    auto loaded = weapon(staff_->type_);
    BinaryReader reader(WithStringReplaced(good, "MARKER", name.bytes), 0);
    loaded->Load(reader);
    EXPECT_EQ(std::string(loaded->GetCustomName() != nullptr ? loaded->GetCustomName() : ""), name.shown);
    EXPECT_EQ(WholeUtf8Length(loaded->GetName()), loaded->GetName().size());

    // The run's name of an unknown type, as a damaged save could hold it.
    UnidentifiedInfo info;
    info.Shuffle();
    info.GetEntry(drug, 1)->customName = name.bytes;
    BinaryWriter infoWriter;
    info.Save(infoWriter);
    UnidentifiedInfo types;
    BinaryReader typeReader(infoWriter.Data(), 0);
    types.Load(typeReader);
    const char* shown = types.GetCustomName(drug, 1);
    EXPECT_EQ(std::string(shown != nullptr ? shown : ""), name.shown);
  }

  // A record cut inside the name: what is left of it, up to a whole character.
  staff_->Rename("Ab\xE3\x81\x82\xE3\x81\x84");
  BinaryWriter named;
  staff_->Save(named);
  std::vector<uint8_t> record = named.Data();
  const std::vector<uint8_t> stored = StringRecord("Ab\xE3\x81\x82\xE3\x81\x84");
  const auto at = std::search(record.begin(), record.end(), stored.begin(), stored.end());
  ASSERT_NE(at, record.end());
  struct Cut {
    size_t nameBytes;
    const char* shown;
  };
  for (const Cut& cut : {Cut{0, ""}, Cut{2, "Ab"}, Cut{4, "Ab"}, Cut{5, "Ab\xE3\x81\x82"}, Cut{7, "Ab\xE3\x81\x82"}}) {
    std::vector<uint8_t> shortRecord(record.begin(), at + 4 + static_cast<std::ptrdiff_t>(cut.nameBytes));
    auto loaded = weapon(staff_->type_);
    BinaryReader reader(shortRecord, 0);
    loaded->Load(reader);
    EXPECT_EQ(std::string(loaded->GetCustomName() != nullptr ? loaded->GetCustomName() : ""), cut.shown)
        << cut.nameBytes;
  }
}

}  // namespace
}  // namespace orrin::test
