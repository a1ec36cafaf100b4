// The face icon grid: one or two centred rows by candidate count, the links
// the cursor keys follow (clamped to the shorter row, wrapping round rows and
// across them), a single icon that no key moves, icons left from a longer
// list hidden and out of reach (of the keys and of the owner), faces loaded
// only for shown icons, and the character announced on selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/select/faceicongrid.h"
#include "game/ui/select/selectart.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"
#include "support/select_screen.h"

namespace {

using namespace Orrin::UI;
using orrin::test::SelectScreenTest;

class FaceGridTest : public SelectScreenTest {
 protected:
  FaceIconGrid* grid(int32_t icons = FaceIconGrid::kPartnerIcons) { return build(new FaceIconGrid(icons)); }
  // Lays the grid out and runs the frame, after which the shown icons take keys.
  void layout(FaceIconGrid& g, const std::vector<int32_t>& list) {
    g.Layout(list);
    tree_.Update(kFrame);
  }
  // Candidates 1..n (all actor types).
  static std::vector<int32_t> candidates(int n) {
    std::vector<int32_t> list(static_cast<size_t>(n));
    std::iota(list.begin(), list.end(), 1);
    return list;
  }
  // The index of the selected icon, -1 for none (more than one fails).
  static int selected(const FaceIconGrid& g) {
    int found = -1;
    for (size_t i = 0; i < g.GetIcons().size(); ++i) {
      if (!g.GetIcons()[i]->IsSelected()) continue;
      EXPECT_EQ(found, -1) << "two icons selected";
      found = static_cast<int>(i);
    }
    return found;
  }
  static std::pair<float, float> at(CharacterSelectIcon* icon) { return {icon->GetLocalX(), icon->GetLocalY()}; }
};

TEST_F(FaceGridTest, RowsAreCentredAtTheBottomOneRowUpToEight) {
  FaceIconGrid* g = grid();
  const struct {
    int n;
    std::vector<std::pair<float, float>> firstAndLastOfRows;  // per row: first icon, last icon
  } cases[] = {
      {1, {{640, 630}, {640, 630}}},
      {8, {{220, 630}, {1060, 630}}},
      {9, {{400, 510}, {880, 510}, {460, 630}, {820, 630}}},
      {20, {{100, 510}, {1180, 510}, {100, 630}, {1180, 630}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    layout(*g, candidates(c.n));
    const auto& icons = g->GetIcons();
    const int rows = c.n <= 8 ? 1 : 2;
    const int perRow = rows == 1 ? c.n : (c.n + 1) / 2;
    for (int r = 0; r < rows; ++r) {
      const int first = r * perRow;
      const int last = std::min(c.n, first + perRow) - 1;
      EXPECT_EQ(at(icons[size_t(first)]), c.firstAndLastOfRows[size_t(2 * r)]);
      EXPECT_EQ(at(icons[size_t(last)]), c.firstAndLastOfRows[size_t(2 * r + 1)]);
    }
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(icons[size_t(i)]->IsVisible(), i < c.n) << i;
      if (i < c.n) {
        EXPECT_EQ(icons[size_t(i)]->GetCharacter(), i + 1);
      }
    }
    EXPECT_EQ(g->GetShownCount(), c.n);
  }
}

TEST_F(FaceGridTest, TheCursorKeysFollowClampedWrappingLinks) {
  FaceIconGrid* g = grid();
  layout(*g, candidates(9));  // rows of five (0..4) and four (5..8)
  const struct {
    int from;
    int key;
    int to;
  } cases[] = {
      {4, MenuCursorDown, 8},   // the top row's fifth goes to the bottom row's last
      {8, MenuCursorUp, 3},     // and up from there to the top row's fourth
      {1, MenuCursorUp, 6},     // up from the top row wraps to the bottom
      {6, MenuCursorDown, 1},   // and down from the bottom to the top
      {0, MenuCursorLeft, 4},   // left on a row's first selects its last
      {5, MenuCursorLeft, 8},
      {8, MenuCursorRight, 5},
      {2, MenuCursorRight, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    g->SelectIndex(c.from);
    sounds_.played.clear();
    keyRepeat({c.key});
    EXPECT_EQ(selected(*g), c.to);
    EXPECT_EQ(sounds_.played, std::vector<int32_t>{SoundCursor});
  }
  // OK and the key-down of a cursor key move nothing.
  g->SelectIndex(2);
  keyDown({MenuCursorRight, MenuOk});
  EXPECT_EQ(selected(*g), 2);
}

TEST_F(FaceGridTest, ASingleIconLinksToItselfSoNoKeyMovesItOrSounds) {
  FaceIconGrid* g = grid();
  layout(*g, {45});
  g->SelectIndex(0);
  CharacterSelectIcon* only = g->GetIcons()[0];
  for (NavDirection d : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right}) {
    EXPECT_EQ(only->GetNeighbour(d), only);
  }
  sounds_.played.clear();
  keyRepeat({MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight});
  EXPECT_EQ(selected(*g), 0);
  EXPECT_TRUE(sounds_.played.empty());
}

TEST_F(FaceGridTest, IconsLeftFromALongerListAreHiddenAndOutOfReach) {
  FaceIconGrid* g = grid();
  layout(*g, candidates(12));
  g->SelectIndex(11);
  layout(*g, candidates(3));
  // The hidden icons left the group: a selection reaches only the three.
  EXPECT_EQ(g->GetToggleGroup().size(), 3u);
  g->SelectIndex(2);
  for (int step = 0; step < 4; ++step) {
    keyRepeat({MenuCursorRight});
    EXPECT_LT(selected(*g), 3);
  }
  keyRepeat({MenuCursorDown});
  EXPECT_LT(selected(*g), 3);
  // Nor can the owner select them: a hidden icon still holds its old character.
  const int before = selected(*g);
  probe_->changes.clear();
  g->SelectIndex(5);
  g->SelectCharacter(12);
  EXPECT_EQ(selected(*g), before);
  EXPECT_TRUE(probe_->changes.empty());
  layout(*g, {});
  g->SelectIndex(0);
  EXPECT_TRUE(probe_->changes.empty());
  // A longer list than the grid shows its first icons only.
  layout(*g, candidates(25));
  EXPECT_EQ(g->GetShownCount(), 20);
}

TEST_F(FaceGridTest, OnlyTheIconsALayoutShowsLoadAFace) {
  const std::string atlas = std::to_string(kMenuTextureGroup) + "," + std::to_string(selectart::kSelectTexture);
  const auto faceLoads = [&] {
    return std::count_if(store_.requests.begin(), store_.requests.end(),
                         [&](const std::string& r) { return r.rfind(atlas + ",", 0) != 0; });
  };
  FaceIconGrid* g = grid();
  EXPECT_EQ(faceLoads(), 0) << "the icons' first characters are replaced before they show";
  layout(*g, {52, 45, 68});
  EXPECT_EQ(faceLoads(), 3);
}

TEST_F(FaceGridTest, SelectingAnIconAnnouncesItsCharacterAndShowsItsFace) {
  FaceIconGrid* g = grid(FaceIconGrid::kPlayerIcons);
  EXPECT_EQ(g->GetIcons().size(), 19u);
  store_.addresses[{kMenuTextureGroup, 76}] = store_.entry(5);  // the main character's face sheet
  layout(*g, {52, 45, 68});
  probe_->changes.clear();
  g->SelectCharacter(45);
  EXPECT_EQ(probe_->changes, std::vector<int32_t>{45});
  EXPECT_EQ(selected(*g), 1);
  // Frame 5 of the face sheet, at 0.7.
  UISprite* face = g->GetIcons()[1]->GetFace();
  EXPECT_EQ(face->GetHeldTexture(), store_.entry(5));
  ASSERT_EQ(face->frames_.size(), 1u);
  EXPECT_EQ(face->frames_[0].left, 154.0f);
  EXPECT_EQ(face->frames_[0].top, 154.0f);
  EXPECT_FLOAT_EQ(face->GetLocalScaleX(), 0.7f);
  g->SelectCharacter(99);  // shown by no icon
  EXPECT_EQ(selected(*g), 1);
  keyRepeat({MenuCursorRight});
  EXPECT_EQ(probe_->changes, (std::vector<int32_t>{45, 68}));
  tree_.Destroy();
  expectNoTextureHeld();
}

}  // namespace
