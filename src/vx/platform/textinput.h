#pragma once
// The framework's one text-input editor: a UTF-16 text with a selection, a
// blinking caret and the point where the input method's composition window
// belongs. The window procedure feeds it typed characters and editing keys
// while it is active; the application creates it, advances it once per frame
// and destroys it; the game's name entry resets it, switches it on and off,
// presses keys on the player's behalf and reads the text and caret to draw them.
//
// Editing follows the usual single-caret conventions: Shift extends the
// selection from an anchor, Control moves and deletes by word, Control with
// A, C, V and X selects all, copies, pastes and cuts through the clipboard.
// Positions and columns count UTF-16 code units.
#include <cstdint>
#include <utility>
#include <vector>

#include "vx/platform/windowmessage.h"
#include "vx/text/wstring.h"

namespace vx {

class Clipboard;

// The keyboard's modifier keys at the time of the call.
class KeyState {
 public:
  virtual ~KeyState() = default;
  // True while the key is held; the editor asks for VK_SHIFT and VK_CONTROL.
  virtual bool isKeyDown(uint16_t virtualKey) = 0;
};

// The input method's composition window.
class InputMethod {
 public:
  virtual ~InputMethod() = default;
  // Moves the window's composition window to the point (client coordinates).
  // False when the window has no input context: nothing moved.
  virtual bool setCompositionWindowPosition(NativeWindowHandle window, int16_t x, int16_t y) = 0;
};

// Class of a code unit for word moves: 1 line feed, 0 other blanks (up to 32),
// 2 word (letters, digits, '_', and everything from 128 up), 3 punctuation.
int classifyCharacter(char16_t c);

// The word boundary left (direction -1) or right (any other direction) of a position.
// Left: skip blanks other than line feeds, then the run of the class just left of there.
// Right: skip the run of the class at the position, then blanks.
int32_t findWordBoundary(const char16_t* text, uint32_t length, int32_t position, int direction);

class TextInput {
 public:
  struct Line {
    uint32_t start = 0;
    uint32_t length = 0;  // without the line feed
  };

  static constexpr uint32_t NoLimit = 0xFFFFFFFF;
  // Every edit and caret move restarts the blink here: the caret shows steadily
  // for 0.3 s, then 0.8 s shown and 0.4 s hidden.
  static constexpr float BlinkRestart = -0.3f;
  static constexpr float BlinkPeriod = 1.2f;
  static constexpr float BlinkShown = 0.8f;

  TextInput();

  // Platform seams; all may stay null: no clipboard gives empty pastes and no
  // copies, no key state reads no modifiers, no input method moves nothing.
  void setClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }
  void setKeyState(KeyState* keyState) { keyState_ = keyState; }
  void setInputMethod(InputMethod* inputMethod) { inputMethod_ = inputMethod; }
  InputMethod* getInputMethod() const { return inputMethod_; }

  // Used by the framework.
  // The window whose input method the editor moves (set when the window is created).
  void setWindow(NativeWindowHandle window) { window_ = window; }
  NativeWindowHandle getWindow() const { return window_; }
  // The editing action of a key: the argument is a virtual-key code minus 8 (0..82).
  void handleKey(int key);
  // A typed character: a line feed for 10 or 13 only when multi-line, no other
  // control characters; switches the editor on first when it activates on input;
  // inserted only while active.
  void inputCharacter(char16_t c);
  // Once per frame: moves the composition window when its point changed and
  // advances the caret blink by the frame timer's frame time.
  void update();
  void update(float deltaSeconds);

  // Used by the game.
  // Empties the text and restores every initial value but the window and the seams.
  void reset();
  void setActive(bool active) { active_ = active; }
  void setAutoActivate(bool autoActivate) { autoActivate_ = autoActivate; }
  void setMultiline(bool multiline) { multiline_ = multiline; }
  void setCaretBlink(bool caretBlink) { caretBlink_ = caretBlink; }
  // Most code units the text may hold; NoLimit for none.
  void setMaxLength(uint32_t maxLength) { maxLength_ = maxLength; }
  // Replaces the selection with the text (not filtered: line feeds stay).
  void insertText(WStringView text);
  // Backspace (true) or Delete (false), with the keyboard's modifiers.
  void pressDeleteKey(bool backspace);
  // UpArrow, DownArrow, RightArrow, LeftArrow, Home and End (framework key
  // codes 25..28, 30, 31) with the keyboard's modifiers; other codes do nothing.
  void pressNavigationKey(int32_t keyCode);
  void selectAll();
  // Where the next update puts the composition window.
  void setCompositionPoint(int16_t x, int16_t y);

  // Text primitives.
  // Orders the two positions, clamps them to the text and restarts the blink; the anchor stays.
  void setSelection(int32_t a, int32_t b);
  // Removes the selection and inserts the code units in its place, cut to the
  // length limit (inserted code units beyond it first, then the text's last
  // ones). False when nothing could be inserted.
  bool replaceSelection(const char16_t* chars, uint32_t count);
  void deleteSelection();
  // One code unit, or a word when `word`, before (backward) or after the caret.
  void deleteCharacter(bool backward, bool word);
  // (column, line) of a position: the first line whose range, its end
  // included, holds it; (0, last line) when none does (-1 without lines).
  std::pair<int32_t, int32_t> lineColumnOf(int32_t position) const;
  // Position of a column on a line, both clamped; 0 without lines.
  int32_t positionOf(int32_t column, int32_t line) const;

  // State for drawing and tests.
  WStringView getText() const { return text_; }
  uint32_t getLength() const { return static_cast<uint32_t>(text_.size()); }
  uint32_t getMaxLength() const { return maxLength_; }
  int32_t getSelectionStart() const { return selectionStart_; }
  int32_t getSelectionEnd() const { return selectionEnd_; }
  int32_t getAnchor() const { return anchor_; }
  const std::vector<Line>& getLines() const { return lines_; }
  uint32_t getLineCount() const { return static_cast<uint32_t>(lines_.size()); }
  bool isActive() const { return active_; }
  bool isAutoActivate() const { return autoActivate_; }
  bool isMultiline() const { return multiline_; }
  bool isCaretBlink() const { return caretBlink_; }
  bool isCaretVisible() const { return caretVisible_; }
  float getBlinkTimer() const { return blinkTimer_; }
  std::pair<int16_t, int16_t> getCompositionPoint() const { return {compositionX_, compositionY_}; }
  std::pair<int16_t, int16_t> getLastCompositionPoint() const { return {lastCompositionX_, lastCompositionY_}; }

 private:
  bool shiftDown() const;
  bool controlDown() const;
  void restartBlink() { blinkTimer_ = BlinkRestart; }
  void rebuildLines();
  bool hasSelection() const { return selectionStart_ != selectionEnd_; }
  void eraseRange(int32_t start, int32_t end);
  // Inserts at selectionStart; the number of code units that stayed, or -1 when nothing could be inserted.
  int32_t insertAt(const char16_t* chars, uint32_t count);
  void copySelection();
  // A Shift move: sets the anchor when there is none and moves the end away
  // from it to target(that end); the other end stays.
  template <typename Target>
  void moveSelectionEnd(Target target);
  // A move without Shift: drops the anchor and puts the caret there.
  void moveCaret(int32_t position);

  NativeWindowHandle window_ = nullptr;
  WString text_;
  uint32_t maxLength_ = NoLimit;
  int32_t selectionStart_ = 0;
  int32_t selectionEnd_ = 0;
  int32_t anchor_ = -1;
  std::vector<Line> lines_;
  int16_t compositionX_ = 1;
  int16_t compositionY_ = 1;
  int16_t lastCompositionX_ = 1;
  int16_t lastCompositionY_ = 1;
  bool active_ = false;
  bool autoActivate_ = false;
  bool multiline_ = false;
  bool caretBlink_ = true;
  bool caretVisible_ = false;
  float blinkTimer_ = 0.0f;

  Clipboard* clipboard_ = nullptr;
  KeyState* keyState_ = nullptr;
  InputMethod* inputMethod_ = nullptr;
};

// The process-wide editor: create makes one with the initial values when there
// is none; destroy deletes it and leaves none.
TextInput* createTextInput();
TextInput* getTextInput();
void destroyTextInput();

}  // namespace vx
