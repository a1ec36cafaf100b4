#pragma once
// What the encyclopedia's pages share: sprites cut from a sheet, labels in
// the game's fonts, the page label with its two tab-key arrows, the torus
// links of a 3 x 3 grid, the tab keys' page step, the description window
// that the scroll keys move, the completion percentage and the trophy
// unlock. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/art/spriteframe.h"
#include "game/ui/toggle.h"

namespace Orrin::UI {

class EvtVirtualKeyMsg;
class ScopedUITexture;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIObject;
class UISprite;

namespace DictionaryUIObject {

inline constexpr int32_t kDictMainFont = 0;
inline constexpr int32_t kDictSecondFont = 1;
inline constexpr int32_t kDictGridEntries = 9;
inline constexpr int32_t kDictGridColumns = 3;

// A sprite of one frame of the texture, placed at (x, y).
UISprite* MakeDictSprite(const ScopedUITexture& texture, const UvRect& rect, float x, float y, uint32_t flags = 0);
// A label in font 0 (main) or 1 (second), no word wrap.
TextLabel* MakeDictLabel(int32_t font, int32_t spacing, int32_t alignment, bool shrink);
// The page label at (x, y) with the tab keys' arrows and glyphs beside it,
// added to the parent.
TextLabel* AddDictPageLabel(UIObject& parent, const ScopedUITexture& sheet, float x, float y);
// An entry's highlight frame with its endless glow, added to the entry;
// by default a grid cell's size.
TiledSprite* AddDictHighlight(UIObject& entry, float width = 158.0f, float height = 186.0f);
// The grid entry k's place.
inline float DictGridX(int32_t k) { return 185.0f + 170.0f * static_cast<float>(k % kDictGridColumns); }
inline float DictGridY(int32_t k) { return 105.0f + 190.0f * static_cast<float>(k / kDictGridColumns); }

// Links a 3 x 3 grid as a torus: each row and column wraps round.
template <class T>
void LinkDictGrid(const std::array<T*, kDictGridEntries>& entries) {
  const auto at = [&entries](int32_t row, int32_t column) {
    return entries[static_cast<size_t>(row * kDictGridColumns + column)];
  };
  for (int32_t k = 0; k < kDictGridEntries; ++k) {
    const int32_t r = k / kDictGridColumns;
    const int32_t c = k % kDictGridColumns;
    T* entry = entries[static_cast<size_t>(k)];
    entry->SetNeighbour(NavDirection::Up, at((r + 2) % 3, c));
    entry->SetNeighbour(NavDirection::Down, at((r + 1) % 3, c));
    entry->SetNeighbour(NavDirection::Left, at(r, (c + 2) % 3));
    entry->SetNeighbour(NavDirection::Right, at(r, (c + 1) % 3));
  }
}

// A key-down event holding the key.
bool DictKeyDown(const UIEvent& event, int32_t key);
// The page the tab keys of a repeat event turn to, wrapping round; the
// current one without pages.
int32_t DictTabStep(const EvtVirtualKeyMsg& keys, int32_t current, int32_t count);
// The same step taken even without pages: with none, left turns to page
// -1 and right from there back to 0.
int32_t DictTabStepAlways(const EvtVirtualKeyMsg& keys, int32_t current, int32_t count);
// The scroll keys of a repeat event: 1 down, 2 up, 0 none.
int32_t DictScrollKind(const EvtVirtualKeyMsg& keys);
// The number of pages of `count` entries, nine to a page.
int32_t DictPageCount(size_t count);

// A description split at each line break; a trailing one adds no line.
std::vector<std::string> SplitDescriptionLines(const std::string& text);

// A description shown a window of lines at a time, with its two arrows.
class DictScrollWindow {
 public:
  enum Kind : int32_t { Redraw = 0, Down = 1, Up = 2 };
  explicit DictScrollWindow(int32_t window) : window_(window) {}

  // A new text, from its top.
  void SetText(const std::string& text);
  // Moves by the kind and redraws the label and the arrows.
  void Scroll(int32_t kind, TextLabel& label, UIObject& upArrow, UIObject& downArrow);
  // More lines than the window holds.
  bool Overflows() const { return static_cast<int32_t>(lines_.size()) > window_; }

  int32_t GetTop() const { return top_; }
  int32_t GetWindow() const { return window_; }
  const std::vector<std::string>& GetLines() const { return lines_; }

 private:
  int32_t window_;
  int32_t top_ = 0;
  std::vector<std::string> lines_;
};

// part / whole x 100 in single precision, truncated; 0 without a whole.
int32_t DictPercent(int64_t part, int64_t whole);

// Where the pages' trophies go: the game's trophy manager unless a sink is
// set (null restores it).
void SetDictTrophySink(std::function<void(int32_t trophy)> sink);
void UnlockDictTrophy(int32_t trophy);

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
