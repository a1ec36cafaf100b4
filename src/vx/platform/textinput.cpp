/*
 * Edits one UTF-16 string held with a selection, an anchor and a table of line ranges. Typed
 * characters enter through inputCharacter, and keys, real or simulated, meet in handleKey; both
 * end in the same few primitives. Those change the text first, then rebuild the line table, then
 * place the caret, because vertical moves and Home/End read positions from that table. An anchor
 * of -1 means that no Shift selection is in progress. The per-frame update only compares the
 * composition point with the last one and derives the caret's visibility from a timer that edits
 * and caret moves set back.
 */
#include "vx/platform/textinput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "vx/input/keycodes.h"
#include "vx/platform/clipboard.h"
#include "vx/system/frametimer.h"

namespace vx {

namespace {

// Owns the editor, so pointers handed out by createTextInput and getTextInput dangle after
// destroyTextInput. Null until the first create.
std::unique_ptr<TextInput> gTextInput;

}  // namespace

int classifyCharacter(char16_t c) {
  // Tested before the blanks, since 10 is also below 32: a line feed forms a class of its own and
  // word moves stop at it.
  if (c == u'\n') return 1;
  if (c <= 32) return 0;
  if (c >= 128 || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') {
    return 2;
  }
  return 3;
}

// In "ab, cd", going left from 6 gives 4, then 2 (the blank and the comma), then 0; going right
// from 0 gives 2, then 4. An out-of-range position is clamped first, so the text is read only
// inside its length.
int32_t findWordBoundary(const char16_t* text, uint32_t length, int32_t position, int direction) {
  const int32_t end = static_cast<int32_t>(std::min<uint32_t>(length, std::numeric_limits<int32_t>::max()));
  int32_t pos = std::clamp(position, 0, end);
  if (direction == -1) {
    while (pos > 0 && classifyCharacter(text[pos - 1]) == 0) --pos;
    if (pos > 0) {
      const int cls = classifyCharacter(text[pos - 1]);
      while (pos > 0 && classifyCharacter(text[pos - 1]) == cls) --pos;
    }
    return pos;
  }
  if (pos < end) {
    const int cls = classifyCharacter(text[pos]);
    while (pos < end && classifyCharacter(text[pos]) == cls) ++pos;
    while (pos < end && classifyCharacter(text[pos]) == 0) ++pos;
  }
  return pos;
}

TextInput::TextInput() = default;

// The line table ends up empty, not with one empty line, until the next edit rebuilds it;
// lineColumnOf and positionOf both cope with that. The caret stays hidden until the next update
// computes it.
void TextInput::reset() {
  text_.clear();
  text_.shrink_to_fit();
  maxLength_ = NoLimit;
  selectionStart_ = 0;
  selectionEnd_ = 0;
  anchor_ = -1;
  lines_.clear();
  compositionX_ = 1;
  compositionY_ = 1;
  lastCompositionX_ = 1;
  lastCompositionY_ = 1;
  active_ = false;
  autoActivate_ = false;
  multiline_ = false;
  caretBlink_ = true;
  caretVisible_ = false;
  blinkTimer_ = 0.0f;
}

bool TextInput::shiftDown() const { return keyState_ != nullptr && keyState_->isKeyDown(VK_SHIFT); }
bool TextInput::controlDown() const { return keyState_ != nullptr && keyState_->isKeyDown(VK_CONTROL); }

// There is at least one line afterwards, and a final line feed opens an empty one: "ab" plus a
// line feed gives {0, 2} and {3, 0}. Must run after each change of the text, before anything maps
// positions to lines.
void TextInput::rebuildLines() {
  lines_.assign(1, Line{});
  for (uint32_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == u'\n') {
      lines_.push_back(Line{i + 1, 0});
    } else {
      ++lines_.back().length;
    }
  }
}

// The clamping here is what lets callers pass one step too far: Left at position 0 asks for -1 and
// stays at 0.
void TextInput::setSelection(int32_t a, int32_t b) {
  const int32_t length = static_cast<int32_t>(text_.size());
  selectionStart_ = std::clamp(std::min(a, b), 0, length);
  selectionEnd_ = std::clamp(std::max(a, b), 0, length);
  restartBlink();
}

// Leaves the line table and the selection stale; the caller repairs both.
void TextInput::eraseRange(int32_t start, int32_t end) {
  const int32_t length = static_cast<int32_t>(text_.size());
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

int32_t TextInput::insertAt(const char16_t* chars, uint32_t count) {
  // Summed in 64 bits so that a large count cannot wrap before it is compared with the limit.
  const uint64_t wanted = static_cast<uint64_t>(text_.size()) + count;
  const uint64_t newLength = std::min<uint64_t>(maxLength_, wanted);
  const uint64_t at = static_cast<uint64_t>(selectionStart_);
  // An empty result or an insertion point at or past the limit inserts nothing.
  if (newLength == 0 || at >= newLength) return -1;
  // Inserts everything, then cuts the tail. With limit 4, "xyz" put at 1 in "abc" makes "axyzbc",
  // cut to "axyz", and 3 is returned; put at 3 it leaves "abcx" and returns 1.
  text_.insert(static_cast<size_t>(at), chars, count);
  text_.resize(static_cast<size_t>(newLength));
  return static_cast<int32_t>(std::min<uint64_t>(count, newLength - at));
}

bool TextInput::replaceSelection(const char16_t* chars, uint32_t count) {
  // The selection goes first so that the room it frees counts towards the limit: a full "abcde"
  // with limit 5 and 1..3 selected still takes "X" and becomes "aXde". The removal stands even
  // when the insertion then fails.
  if (hasSelection()) {
    eraseRange(selectionStart_, selectionEnd_);
    rebuildLines();
    selectionEnd_ = selectionStart_;
  }
  const int32_t kept = insertAt(chars, count);
  if (kept < 0) return false;
  rebuildLines();
  selectionStart_ += kept;
  selectionEnd_ = selectionStart_;
  anchor_ = -1;
  restartBlink();
  return true;
}

void TextInput::deleteSelection() {
  if (hasSelection()) {
    eraseRange(selectionStart_, selectionEnd_);
    rebuildLines();
    selectionStart_ = std::min(selectionStart_, static_cast<int32_t>(text_.size()));
    selectionEnd_ = selectionStart_;
  }
  anchor_ = -1;
  restartBlink();
}

void TextInput::deleteCharacter(bool backward, bool word) {
  const uint32_t length = static_cast<uint32_t>(text_.size());
  if (backward) {
    const int32_t caret = selectionStart_;
    if (caret > 0) {
      const int32_t from = word ? findWordBoundary(text_.data(), length, caret, -1) : caret - 1;
      eraseRange(from, caret);
      rebuildLines();
      selectionStart_ = from;
      selectionEnd_ = from;
    }
  } else if (selectionEnd_ < static_cast<int32_t>(length)) {
    // Text after the caret disappears, so the selection's positions remain valid and need no
    // change.
    const int32_t caret = selectionEnd_;
    const int32_t to = word ? findWordBoundary(text_.data(), length, caret, 1) : caret + 1;
    eraseRange(caret, to);
    rebuildLines();
  }
  anchor_ = -1;
  restartBlink();
}

std::pair<int32_t, int32_t> TextInput::lineColumnOf(int32_t position) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Widened to a signed 64-bit value so that the comparisons with a signed position are not done
    // in unsigned arithmetic.
    const int64_t start = lines_[i].start;
    if (position >= start && position <= start + lines_[i].length) {
      return {static_cast<int32_t>(position - start), static_cast<int32_t>(i)};
    }
  }
  return {0, static_cast<int32_t>(lines_.size()) - 1};
}

int32_t TextInput::positionOf(int32_t column, int32_t line) const {
  if (lines_.empty()) return 0;
  const Line& l = lines_[static_cast<size_t>(std::clamp(line, 0, static_cast<int32_t>(lines_.size()) - 1))];
  return static_cast<int32_t>(l.start) + std::clamp(column, 0, static_cast<int32_t>(l.length));
}

void TextInput::moveCaret(int32_t position) {
  anchor_ = -1;
  setSelection(position, position);
}

template <typename Target>
void TextInput::moveSelectionEnd(Target target) {
  // The anchor tells which end moves. From a caret at 5, Shift+Left sets anchor 5 and selects
  // 4..5; the start is now below the anchor, so the next Shift+Right moves it back to 5, and
  // another one moves the end to 6.
  if (anchor_ == -1) anchor_ = selectionStart_;
  const bool startMoves = selectionStart_ < anchor_;
  const int32_t moving = startMoves ? selectionStart_ : selectionEnd_;
  const int32_t other = startMoves ? selectionEnd_ : selectionStart_;
  setSelection(other, target(moving));
}

void TextInput::copySelection() {
  const int32_t length = static_cast<int32_t>(text_.size());
  const int32_t start = std::clamp(selectionStart_, 0, length);
  const int32_t end = std::clamp(selectionEnd_, start, length);
  setClipboardText(clipboard_, WStringView(text_).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

void TextInput::handleKey(int key) {
  // Undoes the offset of 8 that callers subtract. Whether the editor is active is not checked
  // here, unlike in inputCharacter.
  const int virtualKey = key + 8;
  const bool shift = shiftDown();
  const bool control = controlDown();
  const uint32_t length = static_cast<uint32_t>(text_.size());
  const auto wordLeft = [&](int32_t p) { return findWordBoundary(text_.data(), length, p, -1); };
  const auto wordRight = [&](int32_t p) { return findWordBoundary(text_.data(), length, p, 1); };
  const auto lineStart = [&](int32_t p) { return positionOf(0, lineColumnOf(p).second); };
  // The huge column relies on positionOf clamping it to the line's length.
  const auto lineEnd = [&](int32_t p) { return positionOf(std::numeric_limits<int32_t>::max(), lineColumnOf(p).second); };
  // On the first line, line - 1 is clamped back to 0, so the caret stays put. The column is not
  // remembered between moves: passing from column 8 through a line of 3 units continues at column
  // 3.
  const auto lineAbove = [&](int32_t p) {
    const auto [column, line] = lineColumnOf(p);
    return positionOf(column, line - 1);
  };
  const auto lineBelow = [&](int32_t p) {
    const auto [column, line] = lineColumnOf(p);
    return positionOf(column, line + 1);
  };

  switch (virtualKey) {
    case VK_BACK:
    case VK_DELETE:
      if (hasSelection()) {
        deleteSelection();
      } else {
        deleteCharacter(virtualKey == VK_BACK, control);
      }
      break;
    case VK_LEFT:
      if (shift) {
        moveSelectionEnd([&](int32_t p) { return control ? wordLeft(p) : p - 1; });
      } else if (anchor_ != -1) {
        moveCaret(selectionStart_);
      } else {
        moveCaret(control ? wordLeft(selectionStart_) : selectionStart_ - 1);
      }
      break;
    case VK_RIGHT:
      if (shift) {
        moveSelectionEnd([&](int32_t p) { return control ? wordRight(p) : p + 1; });
      } else if (anchor_ != -1) {
        moveCaret(selectionEnd_);
      } else {
        moveCaret(control ? wordRight(selectionEnd_) : selectionEnd_ + 1);
      }
      break;
    case VK_UP:
      if (shift) {
        moveSelectionEnd(lineAbove);
      } else {
        moveCaret(lineAbove(selectionStart_));
      }
      break;
    case VK_DOWN:
      if (shift) {
        moveSelectionEnd(lineBelow);
      } else {
        moveCaret(lineBelow(selectionEnd_));
      }
      break;
    case VK_HOME:
      if (shift) {
        moveSelectionEnd(lineStart);
      } else {
        moveCaret(lineStart(selectionStart_));
      }
      break;
    case VK_END:
      if (shift) {
        moveSelectionEnd(lineEnd);
      } else {
        moveCaret(lineEnd(selectionEnd_));
      }
      break;
    case VK_A:
      if (control) {
        setSelection(0, static_cast<int32_t>(length));
        // The start is 0 by now, so a following Shift move shifts the far end.
        anchor_ = selectionStart_;
      }
      break;
    case VK_C:
      // Without the selection test, Control+C would put an empty text on the clipboard.
      if (control && hasSelection()) copySelection();
      break;
    case VK_V:
      if (control) {
        const WString pasted = getClipboardText(clipboard_);
        // An empty paste is dropped here because replaceSelection would already have erased the
        // selection.
        if (!pasted.empty()) replaceSelection(pasted.data(), static_cast<uint32_t>(pasted.size()));
      }
      break;
    case VK_X:
      if (control && hasSelection()) {
        // Copying has to come first, as deleting removes the text it reads.
        copySelection();
        deleteSelection();
      }
      break;
    default:
      break;
  }
}

void TextInput::inputCharacter(char16_t c) {
  char16_t insert = c;
  if (c == 10 || c == 13) {
    if (!multiline_) return;
    insert = u'\n';
  } else if (c < 32 || c == 127) {
    return;
  }
  // Reached only by characters that passed the filter, so a rejected control character does not
  // switch the editor on.
  if (!active_) {
    if (!autoActivate_) return;
    active_ = true;
  }
  replaceSelection(&insert, 1);
}

void TextInput::insertText(WStringView text) { replaceSelection(text.data(), static_cast<uint32_t>(text.size())); }

void TextInput::pressDeleteKey(bool backspace) { handleKey((backspace ? VK_BACK : VK_DELETE) - 8); }

void TextInput::pressNavigationKey(int32_t keyCode) {
  uint16_t virtualKey = 0;
  switch (keyCode) {
    case KeyUpArrow: virtualKey = VK_UP; break;
    case KeyDownArrow: virtualKey = VK_DOWN; break;
    case KeyRightArrow: virtualKey = VK_RIGHT; break;
    case KeyLeftArrow: virtualKey = VK_LEFT; break;
    case KeyHome: virtualKey = VK_HOME; break;
    case KeyEnd: virtualKey = VK_END; break;
    default: return;
  }
  handleKey(virtualKey - 8);
}

void TextInput::selectAll() {
  setSelection(0, static_cast<int32_t>(text_.size()));
  anchor_ = 0;
}

void TextInput::setCompositionPoint(int16_t x, int16_t y) {
  compositionX_ = x;
  compositionY_ = y;
}

void TextInput::update() {
  const FrameTimer* timer = FrameTimer::get();
  // Without a frame timer the blink stands still, but a changed composition point is still passed
  // on.
  update(timer != nullptr ? timer->getDelta() : 0.0f);
}

void TextInput::update(float deltaSeconds) {
  const float dx = static_cast<float>(compositionX_ - lastCompositionX_);
  const float dy = static_cast<float>(compositionY_ - lastCompositionY_);
  // Coordinates are whole numbers, so a change of one unit already exceeds the threshold.
  if (dx * dx + dy * dy > 0.01f) {
    if (inputMethod_ != nullptr && window_ != nullptr) {
      inputMethod_->setCompositionWindowPosition(window_, compositionX_, compositionY_);
    }
    lastCompositionX_ = compositionX_;
    lastCompositionY_ = compositionY_;
  }
  blinkTimer_ += deltaSeconds;
  // Counting up from -0.3 after an edit, the caret shows until 0.8, is hidden at 1.0 and shows
  // again at 1.3, where the remainder is 0.1.
  caretVisible_ = !caretBlink_ || blinkTimer_ <= 0.0f || std::fmod(blinkTimer_, BlinkPeriod) <= BlinkShown;
}

TextInput* createTextInput() {
  if (!gTextInput) gTextInput = std::make_unique<TextInput>();
  return gTextInput.get();
}

TextInput* getTextInput() { return gTextInput.get(); }

void destroyTextInput() { gTextInput.reset(); }

}  // namespace vx
