// The play harness's key script: one step a line, bad lines named.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/keynames.h"
#include "play/keyscript.h"
#include "support/temp_dir.h"

namespace {

// An accepted line beside the fields it must yield. The key is held by its name, not its code, so
// the rows stay readable and the check has to map the parsed code back.
struct GoodKeyLine {
  const char* line;
  int64_t frame;
  const char* key;
  bool down;
};

TEST(KeyScriptTest, GoodLinesGiveFrameKeyAndState) {
  // The rows mix tabs, runs of spaces, blanks at either end and a trailing \r, none of which may
  // change the fields. 9999999 is the largest frame taken, as 10000000 is refused in
  // BadLinesSayWhy.
  const GoodKeyLine cases[] = {
      {"0 Up down", 0, "Up", true},
      {"12 Z up", 12, "Z", false},
      {"  7\tLeftControl   down  ", 7, "LeftControl", true},
      {"30 Tab down\r", 30, "Tab", true},
      {"9999999 F8 up", 9999999, "F8", false},
  };
  for (const GoodKeyLine& c : cases) {
    // A fresh step for each row, so a field the parser fails to set shows up instead of passing on
    // the value of the row before.
    KeyScriptStep step;
    std::string error;
    // When a line is not read as a step its fields mean nothing, so this stops the test and prints
    // the parser's own error.
    ASSERT_EQ(ParseKeyScriptLine(c.line, step, error), KeyScriptLine::Step) << c.line << ": " << error;
    EXPECT_EQ(step.frame, c.frame) << c.line;
    EXPECT_STREQ(Orrin::InputSystem::getKeyName(step.key), c.key) << c.line;
    EXPECT_EQ(step.down, c.down) << c.line;
  }
}

TEST(KeyScriptTest, BlankAndCommentLinesAreSkipped) {
  // A lone \r is what an empty line of a file with \r\n endings leaves once the text is split at
  // \n. Without its #, "3 Up down" would be a valid step, so that row shows that the mark wins
  // over what follows it.
  for (const char* line : {"", "   ", "\r", "# 3 Up down", "  #comment"}) {
    KeyScriptStep step;
    std::string error;
    EXPECT_EQ(ParseKeyScriptLine(line, step, error), KeyScriptLine::Skipped) << '"' << line << '"';
  }
}

// Used by the refusal checks of the later tests too. The reason is matched anywhere in the error,
// so a row can give just the words that tell its fault from the others.
struct BadKeyLine {
  const char* line;
  const char* reason;  // a part of the error
};

// Each line is refused, with an error that holds its reason.
template <size_t N>
void ExpectRefused(const BadKeyLine (&lines)[N]) {
  // The array comes by reference, which lets N be deduced from the table and keeps the loop over
  // its full length.
  for (const BadKeyLine& c : lines) {
    KeyScriptStep step;
    std::string error;
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    EXPECT_EQ(ParseKeyScriptLine(c.line, step, error), KeyScriptLine::Bad) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
  }
}

TEST(KeyScriptTest, BadLinesSayWhy) {
  // Two frames are too large in different ways: 10000000 is one past the limit, while the
  // twenty-digit number does not fit in 64 bits and must be refused, not wrapped to a small frame.
  // Key names and states are matched by case, so "up" is no key and "DOWN" no state. "Kana" gets
  // another error than "Arrow" because the name is known but has no keyboard key.
  const BadKeyLine cases[] = {
      {"3", "expected <frame> <key> down|up"},
      {"3 Up", "expected <frame> <key> down|up"},
      {"3 Up down now", "more than three fields"},
      {"5 X down # a comment only starts a line", "more than three fields"},
      {"-1 Up down", "the frame is not a number"},
      {"x Up down", "the frame is not a number"},
      {"3x Up down", "the frame is not a number"},
      {"10000000 Up down", "the frame is not a number"},
      {"99999999999999999999 Up down", "the frame is not a number"},
      {"3 up down", "no key is named \"up\""},
      {"3 Arrow down", "no key is named \"Arrow\""},
      {"3 Kana down", "has no keyboard key"},
      {"3 Up pressed", "not down or up"},
      {"3 Up DOWN", "not down or up"},
  };
  ExpectRefused(cases);
}

TEST(KeyScriptTest, ScriptKeepsStepsInOrderAndNamesTheFirstBadLine) {
  std::vector<KeyScriptStep> steps;
  std::string error;
  // Six lines give four steps: the comment and the empty line add none, the \r before a \n is
  // dropped, and the last line needs no \n. Two steps share frame 6, which is allowed; they stay
  // in written order, so Tab's release comes before Up's press.
  ASSERT_TRUE(ParseKeyScript("# wait two turns\n0 Tab down\n6 Tab up\n\n6 Up down\r\n10 Up up", steps, error)) << error;
  // Stops here on a wrong count, since the lines below index up to steps[3].
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[2].frame, 6);
  EXPECT_STREQ(Orrin::InputSystem::getKeyName(steps[2].key), "Up");
  EXPECT_FALSE(steps[3].down);

  EXPECT_FALSE(ParseKeyScript("0 Tab down\n\n4 Tab sideways\n9 Tab up\n", steps, error));
  // Line numbers count empty lines as well: the bad step is the script's second step but its third
  // line. The line's own text closes the message.
  EXPECT_EQ(error, "line 3: the key's state is \"sideways\", not down or up: 4 Tab sideways");

  // Frames may repeat but not go back, so 4 after 5 is refused even though each line is valid
  // alone.
  EXPECT_FALSE(ParseKeyScript("5 Z down\n4 Z up\n", steps, error));
  EXPECT_EQ(error, "line 2: frame 4 comes before the previous line's 5: 4 Z up");

  // An empty script is valid. The vector took four steps in the first call, so finding it empty
  // shows that a call replaces the old contents and does not append to them.
  ASSERT_TRUE(ParseKeyScript("", steps, error));
  EXPECT_TRUE(steps.empty());
}

TEST(KeyScriptTest, FileIsNamedWithItsFault) {
  orrin::test::TempDir dir;
  std::vector<KeyScriptStep> steps;
  std::string error;
  const std::string missing = dir.path() + "/missing.keys";
  EXPECT_FALSE(LoadKeyScript(missing, steps, error));
  // rfind with position 0 can match just at the start, so this tests that the error begins with
  // the path. The words after it are left open.
  EXPECT_EQ(error.rfind(missing + ": ", 0), 0u) << error;

  const std::string bad = dir.path() + "/bad.keys";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before LoadKeyScript opens it.
  std::ofstream(bad) << "0 Up down\n1 Nowhere up\n";
  EXPECT_FALSE(LoadKeyScript(bad, steps, error));
  EXPECT_EQ(error, bad + ": line 2: no key is named \"Nowhere\": 1 Nowhere up");

  const std::string huge = dir.path() + "/huge.keys";
  // One byte over the limit. The content is a single long comment line, which the parser would
  // skip without complaint, so the size alone can cause the refusal.
  std::ofstream(huge) << std::string(kKeyScriptMaxBytes + 1, '#');
  EXPECT_FALSE(LoadKeyScript(huge, steps, error));
  EXPECT_NE(error.find("more than a key script's"), std::string::npos) << error;

  const std::string good = dir.path() + "/good.keys";
  std::ofstream(good) << "0 X down\n2 X up\n";
  ASSERT_TRUE(LoadKeyScript(good, steps, error)) << error;
  EXPECT_EQ(steps.size(), 2u);
}

TEST(KeyScriptTest, ItemStepsQueueAnActionWithABagIndex) {
  // An index of -1 is expected where the action takes none, as with pickup.
  struct Case {
    const char* line;
    int64_t frame;
    KeyScriptItemAction action;
    int index;
  };
  // 0 and 99 are the ends of the index range; the rows below refuse -1 and 100.
  const Case good[] = {
      {"4 item use 0", 4, KeyScriptItemAction::Use, 0},
      {"10 item equip 3\r", 10, KeyScriptItemAction::Equip, 3},
      {" 12\titem  exchange 99", 12, KeyScriptItemAction::Exchange, 99},
      {"13 item throw 1", 13, KeyScriptItemAction::Throw, 1},
      {"14 item put 2", 14, KeyScriptItemAction::Put, 2},
      {"15 item insert 4", 15, KeyScriptItemAction::Insert, 4},
      {"16 item retrieve 5", 16, KeyScriptItemAction::Retrieve, 5},
      {"17 item pickup", 17, KeyScriptItemAction::PickUp, -1},
  };
  for (const Case& c : good) {
    KeyScriptStep step;
    std::string error;
    ASSERT_EQ(ParseKeyScriptLine(c.line, step, error), KeyScriptLine::Step) << c.line << ": " << error;
    EXPECT_EQ(step.frame, c.frame) << c.line;
    EXPECT_EQ(step.item, c.action) << c.line;
    EXPECT_EQ(step.itemIndex, c.index) << c.line;
  }
  // A missing index and a surplus one get the same usage text, while pickup has its own because it
  // takes no index. A written -1 is refused, although -1 is what a pickup step stores.
  const BadKeyLine bad[] = {
      {"4 item", "expected <frame> item use|equip|exchange|throw|put|insert|retrieve <index>"},
      {"4 item use", "expected <frame> item use|equip|exchange|throw|put|insert|retrieve <index>"},
      {"4 item use 1 2", "expected <frame> item use|equip|exchange|throw|put|insert|retrieve <index>"},
      {"4 item drink 1", "not use, equip, exchange, throw, put, insert, retrieve or pickup"},
      {"4 item pickup 0", "expected <frame> item pickup, with no bag index"},
      {"x item pickup", "the frame is not a number"},
      {"4 item use -1", "the bag index is not a number from 0 to 99"},
      {"4 item use 100", "the bag index is not a number from 0 to 99"},
      {"4 item use 1x", "the bag index is not a number"},
      {"x item use 1", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

TEST(KeyScriptTest, PresentationStepsNameTheirKindOrLevel) {
  struct Case {
    const char* line;
    int64_t frame;
    KeyScriptPresentation present;
    int value;
  };
  // The range is -1000 to 1000 with both ends included; 1001 is refused below.
  const Case good[] = {
      {"0 present versus 1", 0, KeyScriptPresentation::Versus, 1},
      {"7 present caution 2\r", 7, KeyScriptPresentation::Caution, 2},
      // Values past the presentations' tables reach them, to be refused there.
      {"8\tpresent  versus -1000", 8, KeyScriptPresentation::Versus, -1000},
      {"9 present versus 1000", 9, KeyScriptPresentation::Versus, 1000},
  };
  for (const Case& c : good) {
    KeyScriptStep step;
    std::string error;
    ASSERT_EQ(ParseKeyScriptLine(c.line, step, error), KeyScriptLine::Step) << c.line << ": " << error;
    EXPECT_EQ(step.frame, c.frame) << c.line;
    EXPECT_EQ(step.present, c.present) << c.line;
    EXPECT_EQ(step.presentValue, c.value) << c.line;
    // A presentation step must leave the item action at None, or it would ask for two things at
    // once.
    EXPECT_EQ(step.item, KeyScriptItemAction::None) << c.line;
  }
  const BadKeyLine bad[] = {
      {"4 present", "expected <frame> present versus|caution <kind or level>"},
      {"4 present versus", "expected <frame> present versus|caution <kind or level>"},
      {"4 present versus 1 2", "expected <frame> present versus|caution <kind or level>"},
      {"4 present cutin 1", "the presentation is \"cutin\", not versus or caution"},
      {"4 present versus 1001", "not a number from -1000 to 1000"},
      {"4 present caution 1x", "not a number from -1000 to 1000"},
      {"x present versus 1", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

TEST(KeyScriptTest, CastStepsNameASpellCardEntry) {
  struct Case {
    const char* line;
    int64_t frame;
    int entry;
  };
  // The two rows take the lowest and highest entry, 0 and 43.
  for (const Case& c : {Case{"0 cast 0", 0, 0}, Case{"15\tcast  43\r", 15, 43}}) {
    KeyScriptStep step;
    std::string error;
    ASSERT_EQ(ParseKeyScriptLine(c.line, step, error), KeyScriptLine::Step) << c.line << ": " << error;
    EXPECT_EQ(step.frame, c.frame) << c.line;
    EXPECT_EQ(step.castEntry, c.entry) << c.line;
    // -1 marks a step that presses no key. The story, waits and dump tests expect the same mark.
    EXPECT_EQ(step.key, -1) << c.line;
  }
  // An entry is given by number, so a word such as "freeze" fails with the same error as 44, one
  // past the end.
  const BadKeyLine bad[] = {
      {"4 cast", "expected <frame> cast <entry>"},
      {"4 cast 1 2", "expected <frame> cast <entry>"},
      {"4 cast 44", "not a number from 0 to 43"},
      {"4 cast -1", "not a number from 0 to 43"},
      {"4 cast freeze", "not a number from 0 to 43"},
  };
  ExpectRefused(bad);
  std::vector<KeyScriptStep> steps;
  std::string error;
  EXPECT_FALSE(ParseKeyScript("0 cast 39\n5 cast 44\n", steps, error));
  // ParseKeyScript wraps the line's own error: the line number goes in front and the line's text
  // behind.
  EXPECT_EQ(error, "line 2: the spell-card entry is not a number from 0 to 43: 5 cast 44");
}

TEST(KeyScriptTest, WindowStepsNameTheirWindowAndBagIndex) {
  struct Case {
    const char* line;
    int64_t frame;
    KeyScriptWindow window;
    int index;
  };
  const Case good[] = {
      {"0 window panel 0", 0, KeyScriptWindow::Panel, 0},
      {"12\twindow  name 99\r", 12, KeyScriptWindow::Name, 99},
  };
  for (const Case& c : good) {
    KeyScriptStep step;
    std::string error;
    ASSERT_EQ(ParseKeyScriptLine(c.line, step, error), KeyScriptLine::Step) << c.line << ": " << error;
    EXPECT_EQ(step.frame, c.frame) << c.line;
    EXPECT_EQ(step.window, c.window) << c.line;
    // Window steps share itemIndex with item steps. The index alone does not tell the two apart,
    // so the checks below also require item and present to stay None.
    EXPECT_EQ(step.itemIndex, c.index) << c.line;
    EXPECT_EQ(step.item, KeyScriptItemAction::None) << c.line;
    EXPECT_EQ(step.present, KeyScriptPresentation::None) << c.line;
  }
  const BadKeyLine bad[] = {
      {"4 window", "expected <frame> window panel|name <index>"},
      {"4 window panel", "expected <frame> window panel|name <index>"},
      {"4 window name 1 2", "expected <frame> window panel|name <index>"},
      {"4 window orbs 1", "the window is \"orbs\", not panel or name"},
      {"4 window panel 100", "not a number from 0 to 99"},
      {"4 window panel -1", "not a number from 0 to 99"},
      {"x window name 1", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

TEST(KeyScriptTest, CloseStepEndsTheScript) {
  std::vector<KeyScriptStep> steps;
  std::string error;
  // A comment may follow the close, since it makes no step.
  ASSERT_TRUE(ParseKeyScript("0 Tab down\n6 Tab up\n9\tclose\r\n# done\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FALSE(steps[1].close);
  EXPECT_TRUE(steps[2].close);
  EXPECT_EQ(steps[2].frame, 9);

  // Nothing can be pressed once the window is closed.
  EXPECT_FALSE(ParseKeyScript("0 close\n0 Z down\n", steps, error));
  // Both steps are on frame 0, so it is the order of the lines that counts here, not a later
  // frame.
  EXPECT_EQ(error, "line 2: a step after the window's close: 0 Z down");
  EXPECT_FALSE(ParseKeyScript("0 close\n1 close\n", steps, error));
  // A second close is a step like any other and is refused as well.
  EXPECT_EQ(error, "line 2: a step after the window's close: 1 close");

  // "4 close down" has the three fields of a key step, yet the error must be the one for close:
  // the word is not looked up as a key name.
  const BadKeyLine bad[] = {
      {"4 close now", "expected <frame> close"},
      {"4 close down", "expected <frame> close"},
      {"x close", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

TEST(KeyScriptTest, StoryKeysStepLeavesTheStoryToTheScript) {
  std::vector<KeyScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("0 story keys\n40 Z down\n42 Z up\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_TRUE(steps[0].storyKeys);
  EXPECT_EQ(steps[0].frame, 0);
  EXPECT_EQ(steps[0].key, -1);
  EXPECT_FALSE(steps[1].storyKeys);
  // The vector held three steps before this call, so a count of 1 again shows that it is refilled
  // from empty.
  ASSERT_TRUE(ParseKeyScript(" 7\tstory   keys\r", steps, error)) << error;
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_TRUE(steps[0].storyKeys);
  EXPECT_EQ(steps[0].frame, 7);

  const BadKeyLine bad[] = {
      {"4 story", "expected <frame> story keys"},
      {"4 story closed", "expected <frame> story keys"},
      {"4 story keys now", "expected <frame> story keys"},
      {"x story keys", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

TEST(KeyScriptTest, WaitsShortStepLetsTheWaitsEndEarly) {
  std::vector<KeyScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("0 story keys\n12 waits short\n40 Z down\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FALSE(steps[0].shortWaits);
  EXPECT_TRUE(steps[1].shortWaits);
  EXPECT_EQ(steps[1].frame, 12);
  EXPECT_EQ(steps[1].key, -1);
  // The step before this one set storyKeys. Each flag belongs to its own step and must not carry
  // over to the next.
  EXPECT_FALSE(steps[1].storyKeys);
  EXPECT_FALSE(steps[2].shortWaits);

  const BadKeyLine bad[] = {
      {"4 waits", "expected <frame> waits short"},
      {"4 waits long", "expected <frame> waits short"},
      {"4 waits short now", "expected <frame> waits short"},
      {"x waits short", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

TEST(KeyScriptTest, DumpStepWritesTheFloorAtItsFrame) {
  std::vector<KeyScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("60 F4 down\n62 F4 up\n300 dump\n", steps, error)) << error;
  ASSERT_EQ(steps.size(), 3u);
  // A press of F4 is an ordinary key step and must not set the dump flag.
  EXPECT_FALSE(steps[0].dump);
  EXPECT_TRUE(steps[2].dump);
  EXPECT_EQ(steps[2].frame, 300);
  EXPECT_EQ(steps[2].key, -1);
  EXPECT_EQ(steps[2].item, KeyScriptItemAction::None);

  // The bare word is the whole step, so an extra field is refused.
  const BadKeyLine bad[] = {
      {"4 dump now", "expected <frame> dump"},
      {"x dump", "the frame is not a number"},
  };
  ExpectRefused(bad);
}

}  // namespace
