// The key bindings and their "keyconfig.json" text.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/state/consttext.h"
#include "game/save/keyconfig.h"
#include "support/build_paths.h"
#include "support/log_capture.h"

namespace {

using Kind = GameKeyConfigSetting::Kind;
using Binding = GameKeyConfigSetting::Binding;

// Members come out in alphabetical order at each level, which lets the test compare long stretches
// of text. Pad bindings use button names and keyboard bindings key names, with "None" filling an
// unused second place.
TEST(KeyConfigTest, DefaultTextIsCompactSortedAndSpelledAsTheFileNeeds) {
  GameKeyConfigSetting keys;
  const std::string text = keys.WriteJson();
  // rfind with start position 0 can only match at the very beginning, so this is a prefix test
  // that does not search the rest of the text.
  EXPECT_EQ(text.rfind(R"({"GameKeysMaxCount": 39, "GamePadStickDeadZone": 0.25, "KeyCombinationMax": 2, )"
                       R"("KeyConfig": {"GamePad": {"ADV_AUTO": ["eLK_SELECT", "None"], )",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find(R"("DUNGEON_FOOT_STEPPING": ["eLK_B", "eLK_A"])"), std::string::npos);
  EXPECT_NE(text.find(R"(}, "Keybord": {"ADV_AUTO": ["Space", "None"], )"), std::string::npos);
  EXPECT_NE(text.find(R"("MENU_TAB_RIGHT": ["F", "None"]}}, "KeyConfigType_Max": 2})"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(KeyConfigTest, RoundTripKeepsBindingsAndDeadZone) {
  GameKeyConfigSetting keys;
  keys.SetBinding(Kind::Keyboard, GameKey::MENU_OK, {112, 27});  // "VolumEU" + "Return"
  keys.stickDeadZone = 0.125;
  GameKeyConfigSetting back;
  // Differs from both the default 0.25 and the written 0.125, so the final check passes only if
  // the value really came from the text. 0.125 is exact in binary, which makes plain equality
  // fair.
  back.stickDeadZone = 0.9;
  EXPECT_NE(keys.WriteJson().find(R"("MENU_OK": ["VolumEU", "Return"])"), std::string::npos);
  ASSERT_TRUE(back.ReadJson(keys.WriteJson()));
  for (int kind = 0; kind < GameKeyConfigSetting::KindCount; ++kind) {
    for (int key = 0; key < GameKeyConfigSetting::kGameKeyCount; ++key) {
      EXPECT_EQ(back.GetBinding(kind, key), keys.GetBinding(kind, key)) << kind << " " << key;
    }
  }
  EXPECT_EQ(back.stickDeadZone, 0.125);
}

TEST(KeyConfigTest, ReadingAppliesWhatTheFileGivesAndUnbindsTheRest) {
  // One text and the binding it must leave at `key` of `kind`. A code of -1 means nothing is
  // bound, which is what "None" reads as.
  struct Case {
    const char* name;
    const char* json;
    int kind;
    int key;
    Binding expected;
  };
  // The expected codes mostly differ from the defaults, so that an untouched binding is noticed:
  // MENU_OK on the pad starts as {5, -1} and must become {-1, -1}, and ADV_NEXT on the keyboard
  // starts as 43 ("Z") and must become 29 for "A" or 30 for "S".
  const Case cases[] = {
      {"missing pad member", R"({"KeyConfig": {"GamePad": {}, "Keybord": {"MENU_OK": ["Z", "None"]}}})",
       Kind::GamePad, GameKey::MENU_OK, {-1, -1}},
      {"keyboard kept", R"({"KeyConfig": {"GamePad": {}, "Keybord": {"MENU_OK": ["Z", "None"]}}})",
       Kind::Keyboard, GameKey::MENU_OK, {43, -1}},
      {"the file's spelling", R"({"KeyConfig": {"Keybord": {"ADV_NEXT": ["VolumEU", "Return"]}}})",
       Kind::Keyboard, GameKey::ADV_NEXT, {112, 27}},
      {"pad names by kind", R"({"KeyConfig": {"GamePad": {"ADV_NEXT": ["eLK_R_LEFT", "None"]}}})", Kind::GamePad,
       GameKey::ADV_NEXT, {23, -1}},
      {"last duplicate wins", R"({"KeyConfig": {"Keybord": {"ADV_NEXT": ["A", "None"], "ADV_NEXT": ["S", "None"]}}})",
       Kind::Keyboard, GameKey::ADV_NEXT, {30, -1}},
      {"the counts as written", R"({"GameKeysMaxCount": 39, "KeyCombinationMax": 2, "KeyConfigType_Max": 2, )"
                                R"("KeyConfig": {"Keybord": {"ADV_NEXT": ["A", "None"]}}})",
       Kind::Keyboard, GameKey::ADV_NEXT, {29, -1}},
  };
  for (const Case& c : cases) {
    // A new object for each case, so bindings from one text cannot satisfy the next.
    GameKeyConfigSetting keys;
    EXPECT_TRUE(keys.ReadJson(c.json)) << c.name;
    EXPECT_EQ(keys.GetBinding(c.kind, c.key), c.expected) << c.name;
    EXPECT_EQ(keys.stickDeadZone, 0.25) << c.name;  // absent: unchanged
  }
}

// A value the game never writes is named in one line, and nothing of the
// file is used: the bindings and the dead zone stay as they were.
TEST(KeyConfigTest, AValueTheGameNeverWritesIsNamedAndNothingIsUsed) {
  using namespace std::string_literals;
  // `json` is a std::string because the last case carries 4096 zero bytes, and a plain C string
  // would end at the first of them. `named` is the part of the log line that must point at the bad
  // value.
  struct Case {
    std::string json;
    const char* named;
  };
  // A good record that would bind ADV_NEXT to "A", code 29. Each bad top-level member is placed in
  // front of it, so a reader that applied bindings before finishing its checks would be caught by
  // the 43 expected below.
  const std::string ok = R"("KeyConfig": {"Keybord": {"ADV_NEXT": ["A", "None"]}})";
  const Case cases[] = {
      {"{\"GameKeysMaxCount\": 2147483647, " + ok + "}", "\"GameKeysMaxCount\" is 2147483647, not 39"},
      {"{\"GameKeysMaxCount\": -1, " + ok + "}", "\"GameKeysMaxCount\" is -1, not 39"},
      {"{\"KeyCombinationMax\": 2147483647, " + ok + "}", "\"KeyCombinationMax\" is 2147483647, not 2"},
      {"{\"KeyCombinationMax\": -5, " + ok + "}", "\"KeyCombinationMax\" is -5, not 2"},
      {"{\"KeyConfigType_Max\": 2.5, " + ok + "}", "\"KeyConfigType_Max\" is 2.5, not 2"},
      {"{\"GamePadStickDeadZone\": 1e308, " + ok + "}", "\"GamePadStickDeadZone\" is 1e+308"},
      {"{\"GamePadStickDeadZone\": -0.5, " + ok + "}", "\"GamePadStickDeadZone\" is -0.5, not a number from 0 to 1"},
      {"{\"GamePadStickDeadZone\": \"0.5\", " + ok + "}", "\"GamePadStickDeadZone\" is \"0.5\""},
      {"{\"GamePadStickDeadZone\": null, " + ok + "}", "\"GamePadStickDeadZone\" is null"},
      {"{\"Extra\": 1, " + ok + "}", "\"Extra\" is no member of the file"},
      {R"({"KeyConfig": {"Keyboard": {"ADV_NEXT": ["A", "None"]}}})", "\"KeyConfig\".\"Keyboard\" is no binding kind"},
      {R"({"KeyConfig": {"Keybord": []}})", "\"KeyConfig\".\"Keybord\" is [], not an object"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXTT": ["A", "None"]}}})", "\"ADV_NEXTT\" is no game key"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXT": ["A", "S", "D"]}}})", "\"ADV_NEXT\" is [\"A\", \"S\", \"D\"], not an array of two names"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXT": ["A"]}}})", "\"ADV_NEXT\" is [\"A\"], not an array of two names"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXT": "A"}}})", "\"ADV_NEXT\" is \"A\", not an array of two names"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXT": ["VolumEU", "VolumeUp"]}}})",
       "\"ADV_NEXT\"[1] is \"VolumeUp\", which names no key"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXT": ["z", "None"]}}})", "\"ADV_NEXT\"[0] is \"z\", which names no key"},
      {R"({"KeyConfig": {"Keybord": {"ADV_NEXT": [43, "None"]}}})", "\"ADV_NEXT\"[0] is 43, which names no key"},
      {R"({"KeyConfig": {"GamePad": {"ADV_NEXT": ["eL _LEFT", "None"]}}})",
       "\"KeyConfig\".\"GamePad\".\"ADV_NEXT\"[0] is \"eL _LEFT\", which names no pad button"},
      {R"({"KeyConfig": {"GamePad": {"ADV_NEXT": ["Z", "None"]}}})", "\"ADV_NEXT\"[0] is \"Z\", which names no pad button"},
      {"{" + ok + "}"s + std::string(4096, '\0'), "has 4096 bytes after its record"},
  };
  for (const Case& c : cases) {
    GameKeyConfigSetting keys;
    // Not the default 0.25, so a reader that reset the dead zone on failure would be caught as
    // well as one that took the bad value.
    keys.stickDeadZone = 0.125;
    orrin::test::LogCapture log;
    EXPECT_FALSE(keys.ReadJson(c.json, "/saves/keyconfig.json")) << c.json;
    // Both counts are 1: the file and the offending value appear once each, so one bad value does
    // not set off a chain of messages.
    EXPECT_EQ(log.count("/saves/keyconfig.json"), 1) << log.text();
    EXPECT_EQ(log.count(c.named), 1) << log.text();
    EXPECT_EQ(keys.GetBinding(Kind::Keyboard, GameKey::ADV_NEXT), (Binding{43, -1})) << c.json;
    EXPECT_EQ(keys.stickDeadZone, 0.125) << c.json;
  }
}

// Pad codes 17 and 24 have no name to write, so both places become "None" and read back as -1.
// Such a binding does not survive a save and load.
TEST(KeyConfigTest, UnnamedPadCodeIsWrittenAsNone) {
  GameKeyConfigSetting keys;
  keys.SetBinding(Kind::GamePad, GameKey::MENU_OK, {17, 24});
  EXPECT_NE(keys.WriteJson().find(R"("MENU_OK": ["None", "None"])"), std::string::npos);
  GameKeyConfigSetting back;
  back.ReadJson(keys.WriteJson());
  EXPECT_EQ(back.GetBinding(Kind::GamePad, GameKey::MENU_OK), (Binding{-1, -1}));
}

TEST(KeyConfigTest, DeadZoneValues) {
  // Both ends of the range are allowed. std::to_string writes six decimals, as in "0.500000", and
  // these three values survive that exactly.
  for (const double zone : {0.0, 0.5, 1.0}) {
    GameKeyConfigSetting keys;
    // The empty "KeyConfig" object is needed: a text without that member is refused, and the dead
    // zone would then stay unread.
    ASSERT_TRUE(keys.ReadJson("{\"KeyConfig\": {}, \"GamePadStickDeadZone\": " + std::to_string(zone) + "}"));
    EXPECT_EQ(keys.stickDeadZone, zone);
  }
}

TEST(KeyConfigTest, TextWithoutBindingsLeavesThemAndSaysWhy) {
  // These range from no text at all, through text that is not JSON and JSON of the wrong shape, to
  // a well-formed object that merely lacks "KeyConfig".
  for (const char* text : {"", "not json", "null", "[1, 2]", R"({"KeyConfig": 5})", R"({"GameKeysMaxCount": 39})"}) {
    GameKeyConfigSetting keys;
    // A binding that is not the default tells "left alone" apart from "reset to defaults"; the
    // pad's {5, -1}, which is a default, shows that nothing was unbound either.
    keys.SetBinding(Kind::Keyboard, GameKey::MENU_OK, {1, 2});
    orrin::test::LogCapture log;
    EXPECT_FALSE(keys.ReadJson(text, "/saves/keyconfig.json")) << text;
    EXPECT_EQ(keys.GetBinding(Kind::Keyboard, GameKey::MENU_OK), (Binding{1, 2})) << text;
    EXPECT_EQ(keys.GetBinding(Kind::GamePad, GameKey::MENU_OK), (Binding{5, -1})) << text;
    EXPECT_NE(log.text().find("/saves/keyconfig.json"), std::string::npos) << text;
  }
}

TEST(KeyConfigTest, DefaultsOfEachKind) {
  GameKeyConfigSetting::Bindings out;
  GameKeyConfigSetting::GetDefaultBindings(Kind::GamePad, out);
  EXPECT_EQ(out[GameKey::DUNGEON_FOOT_STEPPING], (Binding{5, 4}));  // the one two-code default
  EXPECT_EQ(out[GameKey::MENU_SCROLL_DOWN], (Binding{21, -1}));
  GameKeyConfigSetting::GetDefaultBindings(Kind::Keyboard, out);
  EXPECT_EQ(out[GameKey::MENU_FUNCTION_5], (Binding{41, -1}));
  // 2 is one past the last kind. `out` still holds the keyboard defaults from the call above, so
  // the loop proves that an unknown kind overwrites each entry with {-1, -1} and does not simply
  // return.
  GameKeyConfigSetting::GetDefaultBindings(2, out);
  for (const Binding& b : out) EXPECT_EQ(b, (Binding{-1, -1}));
}

TEST(KeyConfigTest, NamesGlyphsAndLabels) {
  EXPECT_EQ(GameKeyConfigSetting::GetGameKeyGlyph(GameKey::MENU_FUNCTION_5), U'\U0001F326');
  EXPECT_EQ(GameKeyConfigSetting::GetGameKeyGlyphText(0), "\xF0\x9F\x8C\x80");
  // There are 39 game keys, so 39 is the first number past the end. It gives empty text, whereas a
  // pad code without a name gives "---".
  EXPECT_EQ(GameKeyConfigSetting::GetGameKeyGlyphText(39), "");
  EXPECT_STREQ(GameKeyConfigSetting::GetPadButtonName(20), "eLK_R_UP");
  EXPECT_EQ(GameKeyConfigSetting::GetPadButtonName(17), nullptr);
  EXPECT_EQ(GameKeyConfigSetting::GetPadButtonGlyph(4), "\xE2\x92\xB6");  // U+24B6
  EXPECT_EQ(GameKeyConfigSetting::GetPadButtonGlyph(17), "---");
  EXPECT_EQ(GameKeyConfigSetting::GetPadButtonGlyph(99), "---");
  EXPECT_EQ(GameKeyConfigSetting::FindKeyboardKey("VolumEU"), 112);
  EXPECT_EQ(GameKeyConfigSetting::FindGameKey("MENU_FUNCTION_5"), GameKey::MENU_FUNCTION_5);

  TextPoolLib::TextPool pool;
  const std::string bytes =
      TextPoolLib::packTextPool({{GameKeyConfigSetting::GetGameKeyLabelKey(GameKey::MENU_OK), {"Confirm"}}});
  // The pool is loaded with HashFnv1 as its key hash. ASSERT leaves the test before the pool is
  // installed, so a failed load cannot leave the global pointer set.
  ASSERT_TRUE(pool.load(bytes.data(), bytes.size(), [](std::string_view k) { return HashFnv1(k.data(), k.size()); }));
  SetConstTextPool(&pool);
  // Three outcomes to keep apart: a label found in the pool, empty text for a game key the pool
  // has no entry for, and no value at all for a number that is no game key.
  EXPECT_EQ(GameKeyConfigSetting::GetGameKeyLabel(GameKey::MENU_OK), "Confirm");
  EXPECT_EQ(GameKeyConfigSetting::GetGameKeyLabel(GameKey::MENU_CANCEL), "");
  EXPECT_EQ(GameKeyConfigSetting::GetGameKeyLabel(39), std::nullopt);
  // The pool is local to this test, so the global pointer must be cleared before it is destroyed;
  // otherwise a later label lookup would follow a dangling pointer.
  SetConstTextPool(nullptr);
}

TEST(KeyConfigTest, SampleTextsLabelEveryGameKey) {
  // The path is built from the source folder, so the test finds the file whatever directory it is
  // run from.
  std::ifstream in(std::string(ORRIN_SOURCE_DIR) + "/content/text/keys.tsv");
  ASSERT_TRUE(in);
  std::set<std::string> labelled;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    // A line counts only with a tab and at least one character after it; a key followed by an
    // empty text is treated as unlabelled.
    if (tab != std::string::npos && tab + 1 < line.size()) labelled.insert(line.substr(0, tab));
  }
  for (int key = 0; key < GameKeyConfigSetting::kGameKeyCount; ++key) {
    // EXPECT lets the loop go on, so one run lists each game key that lacks a label.
    EXPECT_TRUE(labelled.count(GameKeyConfigSetting::GetGameKeyLabelKey(key))) << key;
  }
}

}  // namespace
