// The rich-text layout: tags, line breaking in Japanese and English, pages,
// entry lengths and reveal offsets, drawing by reveal count, the ring of
// entries, and the limits of a run's flags (2047 bytes, 4 lines).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/render/richtextlayout.h"
#include "game/render/richtexttags.h"
#include "game/services/gamelanguage.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/log_capture.h"
#include "support/recording_sprite_draw.h"
#include "support/richtext_fonts.h"

namespace {

using orrin::test::RichTextFonts;

constexpr int32_t kJapanese = GameLanguage::Japanese;
constexpr int32_t kEnglish = GameLanguage::English;

// One run as "text@x,y" with its extras: "^" a reading, "#n" icon n, "!" a
// name run, "~p" letter spacing, "fN" font N, "{r,g,b,a}" a colour other
// than white. Empty text runs are left out.
std::string describe(const GlyphRun& run, const Orrin::FontLib::CBmpFont* fonts) {
  std::ostringstream out;
  if (!run.isBody()) out << "!";
  if (run.isIcon()) {
    out << "#" << run.pitchOrIcon;
  } else {
    if (run.isRuby()) out << "^";
    out << run.text;
  }
  out << "@" << run.x << "," << run.y;
  if (!run.isIcon() && run.pitchOrIcon != 0) out << "~" << run.pitchOrIcon;
  if (run.font != nullptr && run.font != &fonts[0]) out << "f" << (run.font - fonts);
  if (run.colour[0] != 1 || run.colour[1] != 1 || run.colour[2] != 1 || run.colour[3] != 1) {
    out << "{" << std::lround(run.colour[0] * 255) << "," << std::lround(run.colour[1] * 255) << ","
        << std::lround(run.colour[2] * 255) << "," << std::lround(run.colour[3] * 255) << "}";
  }
  return out.str();
}

class RichText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(fonts_.load());
    ASSERT_TRUE(layout_.Init(8, fonts_.fonts, RichTextFonts::kCount));
    layout_.SetRubyFont(1);
  }

  // The entries from the oldest to the newest, runs separated by spaces.
  std::vector<std::string> dump() const {
    std::vector<std::string> pages;
    for (int32_t back = layout_.GetUsed() - 1; back >= 0; --back) {
      std::string page;
      for (const GlyphRun& run : layout_.GetEntry(back)->runs) {
        if (!run.isIcon() && run.text.empty()) continue;
        if (!page.empty()) page += " ";
        page += describe(run, fonts_.fonts);
      }
      pages.push_back(page);
    }
    return pages;
  }
  // Every entry's length is the sum of its runs' bytes (readings apart).
  void expectLengthsAreRunSums() const {
    for (int32_t back = 0; back < layout_.GetUsed(); ++back) {
      int32_t sum = 0;
      for (const GlyphRun& run : layout_.GetEntry(back)->runs) {
        if (!run.isRuby()) sum += int32_t(run.text.size());
        EXPECT_LE(run.offset() + int32_t(run.text.size()), RichTextLayout::MaxEntryBytes);
      }
      EXPECT_EQ(layout_.GetEntryLength(back), sum) << "entry " << back;
    }
  }

  RichTextFonts fonts_;
  RichTextLayout layout_;
  Orrin::UI::UvRect icons_[4] = {{0, 0, 12, 20}, {0, 0, 8, 8}, {0, 0, 8, 8}, {0, 0, 16, 16}};
};

struct LayoutCase {
  const char* name;
  int32_t language;
  std::function<void(RichTextLayout&, const Orrin::UI::UvRect*)> setup;  // after bracket style 2, pitch 0
  const char* text;
  std::vector<std::string> pages;
};

const std::vector<LayoutCase>& layoutCases() {
  static const std::vector<LayoutCase> cases = {
      {"corner brackets in Japanese", kJapanese, [](RichTextLayout& l, auto) { l.SetBracket(0); }, "こんにちは",
       {"こんにちは」@0,0 「@-20,0"}},
      {"no corner brackets in English", kEnglish, [](RichTextLayout& l, auto) { l.SetBracket(0); }, "こんにちは",
       {"こんにちは@0,0"}},
      {"parentheses in every language", kEnglish, [](RichTextLayout& l, auto) { l.SetBracket(1); }, "hi",
       {"hi）@0,0 （@-20,0"}},
      {"a closing bracket after a coloured run gets a run of its own", kJapanese,
       [](RichTextLayout& l, auto) { l.SetBracket(0); }, "<color=255,0,0>はい",
       {"はい@0,0{255,0,0,255} 「@-20,0 」@40,0"}},
      {"。 hangs past the limit", kJapanese, [](RichTextLayout& l, auto) { l.SetLineChars(5); }, "あいうえお。か",
       {"あいうえお。@0,0 か@0,50"}},
      {"「 near the limit starts the next line", kJapanese, [](RichTextLayout& l, auto) { l.SetLineChars(5); },
       "あいうえ「か」", {"あいうえ@0,0 「か」@0,50"}},
      {"Japanese breaks inside words", kJapanese, [](RichTextLayout& l, auto) { l.SetLineChars(2); },
       "ab cdefg", {"ab c@0,0 defg@0,50"}},
      {"English wraps at the last space", kEnglish, [](RichTextLayout& l, auto) { l.SetLineChars(5); },
       "aaa bbb ccc", {"aaa bbb @0,0 ccc@0,50"}},
      {"a word longer than the line moves whole and goes on", kEnglish,
       [](RichTextLayout& l, auto) { l.SetLineChars(5); }, "ab cdefghijkl", {"ab @0,0 cdefghijkl@0,50"}},
      {"a word alone on its line breaks at the limit", kEnglish,
       [](RichTextLayout& l, auto) {
         l.SetLineChars(5);
         l.SetMaxLines(4);
       },
       "abcdefghijklmnopqrstuvwxy", {"abcdefghij@0,0 klmnopqrst@0,50 uvwxy@0,100"}},
      {"pages at maxLines carry the colour", kEnglish, nullptr, "<color=255,0,0>one\ntwo\nthree",
       {"one@0,0{255,0,0,255} two@0,50{255,0,0,255}", "three@0,0{255,0,0,255}"}},
      {"a stop at a word wrap begins the next page with the word", kEnglish,
       [](RichTextLayout& l, auto) {
         l.SetLineChars(5);
         l.SetMaxLines(1);
       },
       "aaa bbb ccc", {"aaa bbb @0,0", "ccc@0,0"}},
      {"line spacing and indent carry into the next page", kEnglish, nullptr,
       "ab<indent>c<linespace=10>\nd\ne\nf", {"ab@0,0 c@20,0 d@20,60", "e@20,0 f@20,60"}},
      {"centre", kEnglish, [](RichTextLayout& l, auto) { l.SetLineChars(15); }, "<center>abc</center>",
       {"abc@135,0"}},
      {"right", kEnglish, [](RichTextLayout& l, auto) { l.SetLineChars(15); }, "<align=right>abc</align>",
       {"abc@270,0"}},
      {"an unknown alignment is the default", kEnglish, [](RichTextLayout& l, auto) { l.SetLineChars(15); },
       "<align=nonsense>abc</align>", {"abc@0,0"}},
      {"the default alignment centres every line", kEnglish,
       [](RichTextLayout& l, auto) {
         l.SetLineChars(15);
         l.SetAlign(RichTextLayout::AlignCenter);
       },
       "ab\ncd", {"ab@140,0 cd@140,50"}},
      {"letter spacing", kEnglish, nullptr, "<pitch=5>ab</pitch>c", {"ab@0,0~5 c@30,0"}},
      {"a reading centred over its base", kJapanese, nullptr, "<ruby=かんじ>漢字</ruby>",
       {"漢字@0,0 ^かんじ@7,-14~-2f1"}},
      {"colour tags", kEnglish, nullptr, "<color=255,0,0>red</color>x<color=0,0,255>b<color=0,0,0,128>k",
       {"red@0,0{255,0,0,255} x@30,0 b@40,0{0,0,255,255} k@50,0{0,0,0,128}"}},
      {"font tags lower a smaller font", kEnglish, nullptr, "a<font=1>b</font>c<font=7>d",
       {"a@0,0 b@10,6f1 c@15,0 d@25,0"}},
      {"unknown tags are dropped", kEnglish, nullptr, "ab<xyz>cd", {"abcd@0,0"}},
      {"an icon without a table leaves no trace", kEnglish, nullptr, "a<icon=3>b", {"ab@0,0"}},
      {"an icon with a table", kEnglish,
       [](RichTextLayout& l, const Orrin::UI::UvRect* icons) { l.SetDrawTargets(nullptr, nullptr, {icons, 4}); },
       "a<icon=3>b", {"a@0,0 #3@10,4 b@26,0"}},
      {"an icon number past the table is ignored", kEnglish,
       [](RichTextLayout& l, const Orrin::UI::UvRect* icons) { l.SetDrawTargets(nullptr, nullptr, {icons, 4}); },
       "a<icon=4>b<icon=-1>c", {"abc@0,0"}},
      {"a text of only tags draws nothing", kEnglish, nullptr, "<color=1,2,3><center><pitch=3>", {""}},
      {"a lone < at the end is a character", kEnglish, nullptr, "ab<", {"ab<@0,0"}},
      {"a tag name with a non-ASCII byte is text", kEnglish, nullptr, "<あ>", {"<あ>@0,0"}},
      {"a tag without > takes the rest", kEnglish, nullptr, "ab<color=255", {"ab@0,0"}},
      {"bytes that start no character are skipped", kEnglish, nullptr, "a\x80\xBF" "b\xE3", {"ab@0,0"}},
  };
  return cases;
}

TEST_F(RichText, LaysOutEveryCaseOfTheTable) {
  for (const LayoutCase& c : layoutCases()) {
    SCOPED_TRACE(c.name);
    layout_.ClearEntries();
    ASSERT_TRUE(layout_.Init(8, fonts_.fonts, RichTextFonts::kCount));
    layout_.SetRubyFont(1);
    layout_.SetLanguage(c.language);
    layout_.SetBracket(2);
    if (c.setup) c.setup(layout_, icons_);
    const int32_t pages = layout_.AddSpeech(c.text, nullptr, -1);
    EXPECT_EQ(pages, int32_t(c.pages.size()));
    EXPECT_EQ(dump(), c.pages);
    expectLengthsAreRunSums();
  }
}

TEST_F(RichText, AFreshLayoutInEnglishShowsNoCornerBrackets) {
  // No style set yet: the starting corner brackets follow the language rule
  // (the English font has no corner bracket glyphs).
  RichTextLayout fresh;
  ASSERT_TRUE(fresh.Init(8, fonts_.fonts, RichTextFonts::kCount));
  EXPECT_EQ(fresh.GetBracket(), RichTextLayout::NoBrackets);
  EXPECT_EQ(fresh.AddSpeech("hi", nullptr, -1), 1);
  ASSERT_NE(fresh.GetEntry(0), nullptr);
  ASSERT_EQ(fresh.GetEntry(0)->runs.size(), 1u);
  EXPECT_EQ(describe(fresh.GetEntry(0)->runs[0], fonts_.fonts), "hi@0,0");
}

TEST_F(RichText, EntryLengthsCountBracketsAlsoWhenAPageStopsAtMaxLines) {
  layout_.SetLanguage(kJapanese);
  layout_.SetBracket(0);
  EXPECT_EQ(layout_.AddSpeech("こんにちは\nせかい\nまた", nullptr, -1), 2);
  EXPECT_EQ(dump(), (std::vector<std::string>{"こんにちは@0,0 「@-20,0 せかい」@0,50", "また」@0,0 「@-20,0"}));
  EXPECT_EQ(layout_.GetEntryLength(1), 3 + 15 + 9 + 3);
  EXPECT_EQ(layout_.GetEntryLength(0), 3 + 6 + 3);
  EXPECT_EQ(layout_.GetEntryLineCount(1), 2);
  EXPECT_EQ(layout_.GetEntryLineCount(0), 1);
  // Reveal offsets follow the bytes before each run.
  const RichTextEntry* first = layout_.GetEntry(1);
  EXPECT_EQ(first->runs[0].offset(), 0);
  EXPECT_EQ(first->runs[2].offset(), 15);
  EXPECT_EQ(first->runs[2].line(), 1);
  // The height: the last run's y and the line spacing.
  EXPECT_EQ(first->height, 100);
  expectLengthsAreRunSums();
}

TEST_F(RichText, ANameLaysOutBeforeTheBodyWithTheVoiceMark) {
  layout_.SetDrawTargets(nullptr, nullptr, {icons_, 4});
  layout_.SetLanguage(kJapanese);
  layout_.SetBracket(0);
  EXPECT_EQ(layout_.AddSpeech("はい", "Kai", 7), 1);
  const RichTextEntry* entry = layout_.GetEntry(0);
  ASSERT_NE(entry, nullptr);
  // The voice mark: icon 0 (12 x 20) left of the name, centred on the line.
  EXPECT_EQ(describe(entry->runs[0], fonts_.fonts), "!#0@-22,2");
  EXPECT_EQ(describe(entry->runs[1], fonts_.fonts), "!Kai@0,0");
  EXPECT_EQ(layout_.GetNameWidth(0), 30);
  EXPECT_TRUE(layout_.IsEntryNamed(0));
  EXPECT_EQ(layout_.GetEntryVoice(0), 7);
  EXPECT_EQ(layout_.GetEntryLineCount(0), 2);  // the name's line counts
  EXPECT_EQ(layout_.GetEntryLength(0), 3 + 3 + 6 + 3);

  // No voice: no mark. An empty name is named and 0 wide.
  layout_.AddSpeech("x", "", -1);
  EXPECT_EQ(layout_.GetEntry(0)->runs[0].isIcon(), false);
  EXPECT_TRUE(layout_.IsEntryNamed(0));
  EXPECT_EQ(layout_.GetNameWidth(0), 0);
  EXPECT_EQ(layout_.GetEntryVoice(0), -1);
  // Without a name nothing is named; a log entry is named when asked.
  layout_.AddSpeech("x", nullptr, 3);
  EXPECT_FALSE(layout_.IsEntryNamed(0));
  EXPECT_EQ(layout_.AddLog("log", true), 1);
  EXPECT_TRUE(layout_.IsEntryNamed(0));
  EXPECT_EQ(dump().back(), "log@0,0");  // a log has no brackets
}

TEST_F(RichText, TheRingOverwritesTheOldestAndLinesAreFoundFromTheNewest) {
  EXPECT_EQ(layout_.GetLineCount(), 0);
  EXPECT_EQ(layout_.GetEntryLength(0), 0);
  EXPECT_EQ(layout_.GetEntry(0), nullptr);
  ASSERT_TRUE(layout_.Init(3, fonts_.fonts, 2));
  layout_.SetBracket(2);
  layout_.AddLog("a\nb", false);  // two lines
  layout_.AddLog("c", false);
  layout_.AddLog("d\ne", false);
  EXPECT_EQ(layout_.GetLineCount(), 5);
  const RichTextLayout::LinePosition last = layout_.FindLine(1);
  EXPECT_EQ(last.back, 0);
  EXPECT_EQ(last.lineInEntry, 1);
  EXPECT_EQ(layout_.FindLine(3).back, 1);
  EXPECT_EQ(layout_.FindLine(3).lineInEntry, 0);
  EXPECT_EQ(layout_.FindLine(4).back, 2);
  EXPECT_EQ(layout_.FindLine(4).lineInEntry, 1);
  // A fourth entry replaces the oldest; a back past the oldest is clamped; a negative one yields nothing.
  layout_.AddLog("f", false);
  EXPECT_EQ(layout_.GetUsed(), 3);
  EXPECT_EQ(dump(), (std::vector<std::string>{"c@0,0", "d@0,0 e@0,50", "f@0,0"}));
  EXPECT_EQ(layout_.GetEntryLength(9), layout_.GetEntryLength(2));
  EXPECT_EQ(layout_.GetEntryLength(-1), 0);
  layout_.ClearEntries();
  EXPECT_EQ(layout_.GetUsed(), 0);
  EXPECT_EQ(layout_.GetLineCount(), 0);
}

TEST_F(RichText, DrawBodyRevealsBytesAndTheReadingAtHalfItsBase) {
  layout_.SetLanguage(kJapanese);
  layout_.SetBracket(2);
  layout_.AddSpeech("<ruby=かんじ>漢字</ruby>です", nullptr, -1);
  const RichTextEntry* entry = layout_.GetEntry(0);
  ASSERT_EQ(entry->runs.size(), 2u);
  EXPECT_EQ(entry->runs[1].offset(), 4);  // one byte after the base starts, moved by half the base
  EXPECT_EQ(layout_.GetEntryLength(0), 12);
  auto& base = fonts_.drawers[0].drawn;
  auto& reading = fonts_.drawers[1].drawn;
  struct Step {
    uint32_t revealed;
    size_t baseGlyphs;
    size_t readingGlyphs;
  };
  for (const Step step : {Step{0, 0, 0}, Step{1, 1, 0}, Step{3, 1, 0}, Step{4, 2, 3}, Step{12, 4, 3}}) {
    SCOPED_TRACE(step.revealed);
    base.clear();
    reading.clear();
    layout_.DrawBody(100, 200, step.revealed, 0);
    EXPECT_EQ(base.size(), step.baseGlyphs);
    EXPECT_EQ(reading.size(), step.readingGlyphs);
  }
  // Drawn at the origin plus the run's position; the reading 14 pixels up.
  EXPECT_FLOAT_EQ(base[0].destination.x, 100);
  EXPECT_FLOAT_EQ(reading[0].destination.x, 107);
  EXPECT_FLOAT_EQ(reading[0].destination.y, 200 - 14);
  // Readings hidden: only the base.
  layout_.SetRubyVisible(false);
  base.clear();
  reading.clear();
  layout_.DrawBody(100, 200, 12, 0);
  EXPECT_EQ(base.size(), 4u);
  EXPECT_TRUE(reading.empty());
}

TEST_F(RichText, DrawBodyStopsAtTheFirstRunNotReachedAndSkipsTheName) {
  layout_.SetBracket(2);
  layout_.AddSpeech("ab<color=255,0,0>cd", "Nm", -1);
  auto& drawn = fonts_.drawers[0].drawn;
  layout_.DrawBody(0, 0, 3, 0);
  ASSERT_EQ(drawn.size(), 3u);  // a, b and c: the name is not body text
  EXPECT_FLOAT_EQ(drawn[2].destination.x, 20);
  EXPECT_FLOAT_EQ(fonts_.drawers[0].color[0], 1);
  EXPECT_FLOAT_EQ(fonts_.drawers[0].color[1], 0);  // the red run
  drawn.clear();
  layout_.DrawName(0, 0, 0);
  EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(RichText, LogAndEntryViewsTintAndDrawIcons) {
  orrin::test::RecordingSpriteDraw sprites;
  sprites.setColor(0.5f, 0.5f, 0.5f, 1.0f);
  vx::null::NullTexture iconTexture(1);
  layout_.SetDrawTargets(&sprites, &iconTexture, {icons_, 4});
  layout_.SetBracket(2);
  layout_.AddLog("old", false);
  layout_.AddLog("a<icon=1>b\nsecond", false);
  auto& drawn = fonts_.drawers[0].drawn;
  // Lines 1 on of the older entry, then the newer: at most two lines.
  layout_.DrawLog(10, 20, 1, 0, 2);
  ASSERT_EQ(drawn.size(), 5u);  // "old" and "ab"; "second" is the third line
  EXPECT_FLOAT_EQ(fonts_.drawers[0].color[0], 0.5f);
  ASSERT_EQ(sprites.calls.size(), 1u);
  EXPECT_FLOAT_EQ(sprites.calls[0].destination.left, 10 + 10);
  EXPECT_FLOAT_EQ(sprites.calls[0].destination.top, 20 + 50 + 8);  // the second entry, icon lowered
  EXPECT_FLOAT_EQ(sprites.getColor().r, 0.5f);                     // the drawer's colour is back
  drawn.clear();
  const float red[4] = {1, 0, 0, 1};
  layout_.DrawEntry(0, 0, 0, red);
  EXPECT_EQ(drawn.size(), 2u + 6u);
  EXPECT_FLOAT_EQ(fonts_.drawers[0].color[1], 0);
}

TEST_F(RichText, ParsesNumbersColoursAndAlignments) {
  using richtext::ParseInt;
  EXPECT_EQ(ParseInt("12"), 12);
  EXPECT_EQ(ParseInt("-3"), -3);
  EXPECT_EQ(ParseInt(""), 0);
  EXPECT_EQ(ParseInt("4-2x9"), -42);
  EXPECT_EQ(ParseInt("99999999999999999999"), 1000000);
  float c[4];
  richtext::ParseColor("255,0,0", c);
  EXPECT_EQ((std::vector<float>(c, c + 4)), (std::vector<float>{1, 0, 0, 1}));
  richtext::ParseColor("0 0 0 128", c);
  EXPECT_FLOAT_EQ(c[3], 128.0f / 255.0f);
  richtext::ParseColor("r = 999 g = 7", c);
  EXPECT_EQ((std::vector<float>(c, c + 4)), (std::vector<float>{1, 7.0f / 255.0f, 0, 1}));
  EXPECT_EQ(richtext::ParseAlign("align", "center", 0), 1);
  EXPECT_EQ(richtext::ParseAlign("right", "", 0), 2);
  EXPECT_EQ(richtext::ParseAlign("align", "nonsense", 1), 1);
  richtext::Tag tag;
  ASSERT_TRUE(richtext::ParseTag("<icon = 12>x", 0, tag));
  EXPECT_EQ(tag.name, "icon");
  EXPECT_EQ(tag.value, "12");
  EXPECT_EQ(tag.end, 11u);
  ASSERT_TRUE(richtext::ParseTag("<ruby=よみ>", 0, tag));
  EXPECT_EQ(tag.value, "よみ");
}

// An entry's run flags hold 2047 bytes and 4 lines: longer pages are cut and
// continue in the next entry, nothing is lost and no offset wraps.
TEST_F(RichText, LongTextIsCutIntoEntriesThatFitTheRunFlags) {
  orrin::test::LogCapture log;
  layout_.SetBracket(2);
  layout_.SetWidthLimit(false);
  layout_.SetMaxLines(9);
  EXPECT_EQ(layout_.GetMaxLines(), 4);
  const std::string text(5000, 'a');
  const int32_t pages = layout_.AddSpeech(text, nullptr, -1);
  EXPECT_EQ(pages, 3);
  size_t total = 0;
  for (int32_t back = 0; back < layout_.GetUsed(); ++back) {
    for (const GlyphRun& run : layout_.GetEntry(back)->runs) total += run.text.size();
  }
  EXPECT_EQ(total, text.size());
  expectLengthsAreRunSums();
  EXPECT_GE(log.count("2047 bytes"), 1);

  // Word wrap with a word far longer than a page; a tag cut by the end of the text.
  layout_.ClearEntries();
  layout_.SetWidthLimit(true);
  layout_.SetLineChars(5);
  layout_.SetMaxLines(2);
  const std::string word(300, 'w');
  EXPECT_EQ(layout_.AddSpeech(word, nullptr, -1), 15);
  expectLengthsAreRunSums();
  // An indent past the limit still places a character per line.
  layout_.ClearEntries();
  EXPECT_GT(layout_.AddSpeech("abcdefghij<indent>klm\nnop\nqrs", nullptr, -1), 0);
  expectLengthsAreRunSums();
}

TEST_F(RichText, ANameTooLongIsCutSoTheBodyStillFits) {
  orrin::test::LogCapture log;
  layout_.SetBracket(2);
  layout_.SetWidthLimit(false);
  const std::string name(3000, 'n');
  EXPECT_EQ(layout_.AddSpeech("body", name.c_str(), -1), 1);
  expectLengthsAreRunSums();
  EXPECT_EQ(layout_.GetEntryLength(0), RichTextLayout::MaxNameBytes + 4);
  EXPECT_EQ(log.count("cut to 1023"), 1);
}

TEST_F(RichText, ATagCutByTheEndOfTheTextReadsNothingPastIt) {
  // Exactly sized buffers: AddressSanitizer catches a read past their end.
  for (const std::string source : {"ab<", "ab<color", "ab<ruby=\xE3\x81", "<", "a<icon = 1"}) {
    SCOPED_TRACE(source);
    std::vector<char> bytes(source.begin(), source.end());
    layout_.ClearEntries();
    layout_.AddSpeech(std::string_view(bytes.data(), bytes.size()), nullptr, -1);
    expectLengthsAreRunSums();
  }
}

}  // namespace
