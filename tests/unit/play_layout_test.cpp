// The play harness's layout check (play/playlayout.h): frames built from
// lines of text and pictures in drawing order, each with the faults the
// check must find, or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/playlayout.h"

// A named namespace: the unity build puts other tests' helpers of the same names beside these.
namespace play_layout_test {

using play_layout::Box;
using play_layout::CheckLayout;
using play_layout::Shape;
using play_layout::TextLine;

// A frame's draws in order: a line's letters sit in its box unless `letters` is given.
struct Draw {
  // Text becomes a TextLine and the other two become Shapes, with Fill setting the shape's last
  // field.
  enum Kind { Text, Picture, Fill } kind = Text;
  Box box{};
  std::u32string text{};
  float alpha = 1.0f;
  // Left at zero width, it means that the letters fill the whole box.
  Box letters{};
  bool hasLetters = true;
};

// Lines and shapes are kept in separate lists, so how they were interleaved survives only in each
// entry's order.
struct Frame {
  std::vector<TextLine> lines;
  std::vector<Shape> shapes;
};

Frame Build(const std::vector<Draw>& draws) {
  Frame frame;
  size_t order = 0;
  for (const Draw& d : draws) {
    // One counter serves both lists, starting at 1, so a higher order means drawn later whichever
    // list the entry is in.
    ++order;
    if (d.kind == Draw::Text) {
      TextLine line;
      line.box = d.box;
      line.text = d.text;
      line.order = order;
      line.hasLetters = d.hasLetters;
      // A given letters box counts only if it has width; otherwise the line's own box is used.
      line.letters = d.letters.Width() > 0 ? d.letters : d.box;
      frame.lines.push_back(line);
    } else {
      frame.shapes.push_back({d.box, d.alpha, order, d.kind == Draw::Fill});
    }
  }
  return frame;
}

// Each fault's first words, in the check's order.
std::vector<std::string> Kinds(const std::vector<std::string>& faults) {
  std::vector<std::string> kinds;
  for (const std::string& fault : faults) {
    for (const char* kind : {"runs past", "overlaps", "is covered by", "stands out of"}) {
      // A fault quotes the text of its lines, so the texts in the cases must not contain one of
      // these phrases, or a kind would be counted that the check never reported.
      if (fault.find(kind) != std::string::npos) kinds.emplace_back(kind);
    }
  }
  return kinds;
}

constexpr Box kScreen{0, 0, 1280, 720};
// A box is left, top, right, bottom, so this plate is 400 wide and 60 high.
constexpr Box kPlate{100, 100, 500, 160};
// Lies wholly inside kPlate and measures 180 by 24.
constexpr Box kInPlate{120, 110, 300, 134};

// An empty faults list means that the check must stay silent.
struct Case {
  const char* what;
  std::vector<Draw> draws;
  std::vector<std::string> faults;
};

TEST(PlayLayout, FindsWhatIsCutOffOrCovered) {
  // Many rows come in pairs that differ in one respect. The same box over "Leave" is a fault as a
  // solid fill, but not as a picture or at alpha 0.3. "Put away" overlaps "Storage" by 100 by 14,
  // while "Back" over "Back", moved by 2, is a shadow. "Weapon" ends at 88, 6 below its plate's
  // 82, and is a fault. The key caps' box starts 6 above its bar, but the letters start at 693,
  // just 2 above the bar's 695, and pass.
  const std::vector<Case> cases = {
      {"a line on its plate", {{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Storage"}}, {}},
      {"a line over the map, on no plate", {{Draw::Text, kInPlate, U"Tallow Camp"}}, {}},
      {"two lines over each other",
       {{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Storage"}, {Draw::Text, {200, 120, 400, 144}, U"Put away"}},
       {"overlaps"}},
      {"a line and its shadow",
       {{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Back"}, {Draw::Text, {122, 112, 302, 136}, U"Back"}},
       {}},
      {"a line past the screen's right edge", {{Draw::Text, {1100, 400, 1400, 424}, U"A long caption"}}, {"runs past"}},
      {"a fill drawn over half a line",
       {{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Leave"}, {Draw::Fill, {100, 122, 500, 160}}},
       {"is covered by"}},
      {"a picture of an atlas drawn over a line (its clear texels may lie there)",
       {{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Leave"}, {Draw::Picture, {100, 122, 500, 160}}},
       {}},
      {"a faint fill drawn over a line (a glow)",
       {{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Leave"}, {Draw::Fill, {100, 122, 500, 160}, U"", 0.3f}},
       {}},
      {"a dimmed screen under a menu: what lies under the dimming is no fault",
       {{Draw::Text, kInPlate, U"Rolling Orb"}, {Draw::Fill, kScreen, U"", 0.5f}, {Draw::Text, kInPlate, U"Storage"}},
       {}},
      {"a window over part of the screen under it",
       {{Draw::Text, {200, 130, 360, 150}, U"Rolling Orb"}, {Draw::Picture, {220, 140, 1060, 650}}},
       {}},
      {"a small opaque piece over part of a line is no window",
       {{Draw::Text, {1010, 570, 1195, 600}, U"TRIED 3 x"}, {Draw::Fill, {1150, 0, 1280, 720}}},
       {"is covered by"}},
      {"a line hanging out of its plate's bottom",
       {{Draw::Picture, {110, 22, 170, 82}}, {Draw::Text, {113, 70, 166, 88}, U"Weapon"}},
       {"stands out of"}},
      {"a line over a frame drawn piece by piece",
       {{Draw::Picture, {100, 100, 136, 160}},
        {Draw::Picture, {136, 100, 464, 160}},
        {Draw::Picture, {464, 100, 500, 160}},
        {Draw::Text, {110, 110, 480, 134}, U"A wide heading"}},
       {}},
      {"a line in a smaller picture, inside a window",
       {{Draw::Picture, {100, 100, 700, 400}}, {Draw::Picture, {120, 120, 200, 150}},
        {Draw::Text, {130, 125, 260, 145}, U"Sells for"}},
       {}},
      {"key caps taller than their bar beside letters that fit it",
       {{Draw::Picture, {730, 695, 1280, 720}},
        {Draw::Text, {755, 689, 1256, 718}, U"\U0001F31C Decide", 1.0f, {790, 693, 1256, 716}}},
       {}},
  };
  for (const Case& c : cases) {
    const Frame frame = Build(c.draws);
    // Whole lists are compared, so a surplus fault or another order fails the case too; the
    // description tells which case it was.
    EXPECT_EQ(Kinds(CheckLayout(frame.lines, frame.shapes)), c.faults) << c.what;
  }
}

TEST(PlayLayout, NamesTheLinesAndThePictureOfAFault) {
  const Frame frame = Build({{Draw::Picture, kPlate}, {Draw::Text, kInPlate, U"Storage"},
                             {Draw::Text, {200, 120, 400, 144}, U"Put away"}});
  const std::vector<std::string> faults = CheckLayout(frame.lines, frame.shapes);
  // Stops before faults[0] is read if the list is empty.
  ASSERT_EQ(faults.size(), 1u);
  // Boxes are printed as corner and size: 120 to 300 and 110 to 134 become 120,110 180x24. The
  // line drawn first is named first.
  EXPECT_EQ(faults[0], "\"Storage\" at 120,110 180x24 overlaps \"Put away\" at 200,120 200x24");
}

}  // namespace play_layout_test
