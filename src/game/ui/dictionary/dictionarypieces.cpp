/*
 * Supplies the small building blocks of the encyclopedia pages: functions that make sprites,
 * labels and highlights, functions that turn held keys into a page or scroll step, and the text
 * window for descriptions. The key helpers keep no state: they take the current page or the event
 * and return the result, which the caller stores. DictScrollWindow does hold state, its lines and
 * its top line, and needs SetText before a Scroll call draws the text. Trophies go through one
 * process-wide sink, with the game's trophy manager as the fallback.
 */
#include "game/ui/dictionary/dictionarypieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/services/gameservices.h"
#include "game/store/trophymanager.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/tweener.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI::DictionaryUIObject {

namespace {

// The glyphs the second font draws as the tab keys' pictures.
constexpr const char* kDictTabLeftGlyph = "\xF0\x9F\x8C\x9E";   // U+1F31E
constexpr const char* kDictTabRightGlyph = "\xF0\x9F\x8C\x9F";  // U+1F31F
// Anchors: centre top, right top, left top.
constexpr int32_t kDictAnchorCentreTop = 3;
constexpr int32_t kDictAnchorRightTop = 2;
constexpr int32_t kDictAnchorLeftTop = 1;

// A static inside the function is built on the first call, so a sink can be set at any point in
// the program's start without depending on initialisation order.
std::function<void(int32_t)>& DictTrophySink() {
  static std::function<void(int32_t)> sink;
  return sink;
}

}  // namespace

// The sprite comes back without a parent; the caller has to add it to the tree.
UISprite* MakeDictSprite(const ScopedUITexture& texture, const UvRect& rect, float x, float y, uint32_t flags) {
  UITextureHandle handle = texture.Share();
  auto* sprite = new UISprite(0, handle, SpriteFrameDef{&rect, 0.0f, 0.0f, flags});
  sprite->SetPosition(x, y);
  return sprite;
}

TextLabel* MakeDictLabel(int32_t font, int32_t spacing, int32_t alignment, bool shrink) {
  return new TextLabel(0, UIServices::getInstance().Font(font), 1, spacing, alignment, shrink, false);
}

// The arrows are children of the label and the glyphs children of the arrows, so the whole group
// follows the label. The label itself is returned without text for the caller to fill in.
TextLabel* AddDictPageLabel(UIObject& parent, const ScopedUITexture& sheet, float x, float y) {
  TextLabel* label = MakeDictLabel(kDictMainFont, 0, 0, false);
  label->SetAnchor(kDictAnchorCentreTop);
  label->SetPosition(x, y);
  parent.AddChild(label);
  UISprite* left = MakeDictSprite(sheet, dictionaryart::kButtonL, -111.0f, 8.0f);
  left->SetAnchor(kDictAnchorRightTop);
  label->AddChild(left);
  TextLabel* leftGlyph = MakeDictLabel(kDictSecondFont, 0, 0, false);
  leftGlyph->SetPosition(-44.0f, 2.0f);
  left->AddChild(leftGlyph);
  leftGlyph->SetText(kDictTabLeftGlyph);
  UISprite* right = MakeDictSprite(sheet, dictionaryart::kButtonR, 112.0f, 8.0f);
  right->SetAnchor(kDictAnchorLeftTop);
  label->AddChild(right);
  TextLabel* rightGlyph = MakeDictLabel(kDictSecondFont, 0, 0, false);
  rightGlyph->SetPosition(4.0f, 2.0f);
  right->AddChild(rightGlyph);
  rightGlyph->SetText(kDictTabRightGlyph);
  return label;
}

bool DictKeyDown(const UIEvent& event, int32_t key) {
  // The type is tested first because the static cast does no check of its own; && keeps it from
  // running on another kind of event.
  return event.GetTypeId() == EvtVKeyDown::kTypeId && static_cast<const EvtVirtualKeyMsg&>(event).HasKey(key);
}

TiledSprite* AddDictHighlight(UIObject& entry, float width, float height) {
  const ScopedUITexture common(kMenuTextureGroup, dictionaryart::kHighlightTexture, kAtlasLoadFlags);
  UITextureHandle strip = common.Share();
  auto* highlight = new TiledSprite(0, strip, width, height, SpriteFrameDef{&dictionaryart::kHighlightStrip, 0, 0, 0});
  highlight->SetPosition(-4.0f, -4.0f);
  entry.AddChild(highlight);
  // From (255, 235, 4) to (220, 220, 120) and back, whether shown or not.
  TweenColor& glow = highlight->ColorTween();
  glow.fromR = 1.0f;
  glow.fromG = 235.0f / 255.0f;
  glow.fromB = 4.0f / 255.0f;
  glow.toR = glow.toG = 220.0f / 255.0f;
  glow.toB = 120.0f / 255.0f;
  glow.duration = 0.6f;
  glow.easing = EaseSmoothstep;
  glow.loopMode = LoopPingPong;
  glow.delay = 0.0f;
  glow.Play();
  return highlight;
}

int32_t DictTabStep(const EvtVirtualKeyMsg& keys, int32_t current, int32_t count) {
  // Without this test a left step with no pages would give page -1.
  if (count <= 0) return current;
  int32_t page = current;
  // With 5 pages, left from 0 gives 4 and right from 4 gives 0. Both keys are tested, so holding
  // both steps left and then right and ends on the starting page.
  if (keys.HasKey(MenuTabLeft) && --page < 0) page = count - 1;
  if (keys.HasKey(MenuTabRight) && ++page >= count) page = 0;
  return page;
}

int32_t DictTabStepAlways(const EvtVirtualKeyMsg& keys, int32_t current, int32_t count) {
  int32_t page = current;
  // With a count of 0, left from page 0 gives -1, so callers must not use the result as an index
  // unchecked.
  if (keys.HasKey(MenuTabLeft) && --page < 0) page = count - 1;
  if (keys.HasKey(MenuTabRight) && ++page >= count) page = 0;
  return page;
}

int32_t DictScrollKind(const EvtVirtualKeyMsg& keys) {
  // Down is tested first and wins when keys for both directions are held.
  if (keys.HasKey(MenuScrollDown) || keys.HasKey(MenuFunction1)) return DictScrollWindow::Down;
  if (keys.HasKey(MenuFunction2) || keys.HasKey(MenuScrollUp)) return DictScrollWindow::Up;
  return DictScrollWindow::Redraw;
}

int32_t DictPageCount(size_t count) {
  // Rounds up so that a part-filled page counts: 0 entries give 0 pages, 9 give 1 and 10 give 2.
  return static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(kDictGridEntries)));
}

std::vector<std::string> SplitDescriptionLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // After a trailing line break this equals the text's size and the loop ends, so no empty line
    // is added. A blank line in the middle is kept as an empty string.
    start = end + 1;
  }
  return lines;
}

void DictScrollWindow::SetText(const std::string& text) {
  // Going back to the top keeps top_ valid when the new text is shorter than the old one. The
  // label and arrows change only at the next Scroll, for which Redraw is enough.
  top_ = 0;
  lines_ = SplitDescriptionLines(text);
}

void DictScrollWindow::Scroll(int32_t kind, TextLabel& label, UIObject& upArrow, UIObject& downArrow) {
  const auto n = static_cast<int32_t>(lines_.size());
  // The last valid top is n - window_: 8 lines in a window of 5 stop at top 3. When all lines fit,
  // the difference is zero or negative and the top stays at 0.
  if (kind == Down && top_ < n - window_) ++top_;
  if (kind == Up && top_ > 0) --top_;
  // The arrows are set after the move, so they show whether more text lies above or below the new
  // position.
  if (top_ > 0) {
    upArrow.SetVisible();
  } else {
    upArrow.SetInvisible();
  }
  if (n > window_ && top_ < n - window_) {
    downArrow.SetVisible();
  } else {
    downArrow.SetInvisible();
  }
  std::string shown;
  // Caps the end at the number of lines, so a text shorter than the window is not read past its
  // last line.
  const int32_t end = std::min(n, top_ + window_);
  for (int32_t i = top_; i < end; ++i) {
    shown += lines_[static_cast<size_t>(i)];
    shown += '\n';
  }
  label.SetText(shown);
}

int32_t DictPercent(int64_t part, int64_t whole) {
  if (whole <= 0 || part <= 0) return 0;
  // The part is capped at the whole, so the result cannot pass 100. The cast drops the fraction: 2
  // of 3 gives 66.
  return static_cast<int32_t>(static_cast<float>(std::min(part, whole)) / static_cast<float>(whole) * 100.0f);
}

void SetDictTrophySink(std::function<void(int32_t trophy)> sink) { DictTrophySink() = std::move(sink); }

void UnlockDictTrophy(int32_t trophy) {
  // A set sink replaces the trophy manager entirely. An empty std::function tests false here,
  // which is how setting null brings the manager back; with no manager either, the call does
  // nothing.
  if (DictTrophySink()) {
    DictTrophySink()(trophy);
    return;
  }
  if (CTrophyManager* trophies = GameServices::getInstance().trophies) trophies->unlock(trophy, 0.0f);
}

}  // namespace Orrin::UI::DictionaryUIObject
