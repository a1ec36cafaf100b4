// The adventure's sample content: the sample texts use every tag of message
// text and lay out with no tag left over, and the message window's pieces
// and inline icons are drawn in the built atlases where the code takes them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/adventure/messagewindow.h"
#include "game/render/richtexticons.h"
#include "game/render/richtextlayout.h"
#include "game/render/richtexttags.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/richtext_fonts.h"
#include "textkeys.h"

namespace {

// Reads the sample messages out of the text key table and holds them, and the built art, against
// what the code expects. One test collects the tags each sample parses to, then lays the sample
// out and looks for brackets left in the glyph runs. The other samples the atlases at the rects
// the drawing code uses. A failed parse here does not stop the caller, so the first test
// separately asserts that samples were found.
std::vector<std::pair<std::string, std::string>> adventureSampleLines() {
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  EXPECT_TRUE(parseTextKeys(orrin::test::readText(std::string(ORRIN_SOURCE_DIR) + "/content/text/keys.tsv"), entries,
                            error))
      << error;
  std::vector<std::pair<std::string, std::string>> samples;
  for (const auto& entry : entries) {
    if (entry.key.rfind("AdvSample_", 0) == 0 && !entry.texts.empty()) samples.emplace_back(entry.key, entry.texts[0]);
  }
  return samples;
}

TEST(AdventureSamples, TheSampleTextsUseEveryTagAndLayOutCleanly) {
  orrin::test::RichTextFonts fonts;
  ASSERT_NO_FATAL_FAILURE(fonts.load());
  RichTextLayout layout;
  ASSERT_TRUE(layout.Init(16, fonts.fonts, orrin::test::RichTextFonts::kCount));
  layout.SetDrawTargets(nullptr, nullptr, RichTextIconRects);
  layout.SetBracket(2);

  const auto samples = adventureSampleLines();
  ASSERT_FALSE(samples.empty());
  std::set<std::string> used;
  for (const auto& [key, text] : samples) {
    SCOPED_TRACE(key);
    // The search goes on one character past each bracket, so one that parses to no tag is passed
    // over, not fatal.
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
      richtext::Tag tag;
      if (richtext::ParseTag(text, at, tag)) used.insert(std::string(tag.name));
    }
    // Emptied for each sample, so GetUsed covers only the pages of the sample being traced.
    layout.ClearEntries();
    const int32_t pages = layout.AddSpeech(text, "Sample", -1);
    EXPECT_EQ(pages, key == "AdvSample_twopages" ? 2 : 1);
    for (int32_t back = 0; back < layout.GetUsed(); ++back) {
      for (const GlyphRun& run : layout.GetEntry(back)->runs) {
        EXPECT_EQ(run.text.find_first_of("<>"), std::string::npos) << run.text;
      }
    }
  }
  // Opening and closing names count separately, so a sample that opens a tag but leaves out its
  // closing form still fails; icon has no closing form.
  const std::set<std::string> every = {"color", "/color", "font", "/font", "ruby", "/ruby", "align", "/align",
                                       "left", "/left", "center", "/center", "right", "/right", "linespace",
                                       "/linespace", "pitch", "/pitch", "indent", "/indent", "icon"};
  for (const std::string& tag : every) EXPECT_TRUE(used.count(tag)) << "no sample uses <" << tag << ">";
}

TEST(AdventureSamples, TheWindowsPiecesAndIconsAreDrawnWhereTheCodeTakesThem) {
  namespace art = messagewindowart;
  // These are build products, so the art must have been built before this test runs.
  const std::string obj = std::string(ORRIN_RUN_DIR) + "/../content-obj/art/";
  const orrin::test::AtlasPng ui(obj + "ui_common.png");
  const orrin::test::AtlasPng icons(obj + "common_icons.png");
  for (const Orrin::UI::UvRect& r : {art::FrameLeft, art::FrameMiddle, art::FrameRight, art::PlateLeft,
                                     art::PlateMiddle, art::PlateRight, art::GaugeBack, art::PipUnlit, art::PipLit,
                                     art::AutoMark}) {
    EXPECT_GT(ui.alphaAt(r), 100) << r.left << "," << r.top;
  }
  // The inline icons come from ui_common.png like the window pieces; only the page end mark is
  // read from common_icons.png.
  for (const Orrin::UI::UvRect& r : RichTextIconRects) {
    EXPECT_GT(ui.alphaAt(r), 100) << r.left << "," << r.top;
  }
  EXPECT_GT(icons.alphaAt(art::PageEndMark), 100);
}

}  // namespace
