#pragma once
// CNameInput: the full-screen entry in which the player types a short name,
// either on an on-screen grid of characters (pages of hiragana, katakana and
// Latin characters) with the menu keys, or, after pressing Escape on the
// keyboard, with the keyboard itself.
//
// The text lives in the program's one text-input editor (vx::TextInput): the
// entry switches its keyboard mode (the editor's active flag) on and off and
// edits it on the player's behalf. Every edit here moves and deletes whole
// characters, so a surrogate pair is never split; what the keyboard types is
// read back through GetText, which leaves out a surrogate without its partner.
// The text holds at most kItemNameUnits UTF-16 units.
//
// The hooks FillCandidates, Commit and DrawHeader belong to the owner of the
// entry (CItemNameInput binds it to an item). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {
class TextInput;
}

class CNameInput {
 public:
  static constexpr int kColumns = 15;
  static constexpr int kRows = 6;
  static constexpr int kCells = kColumns * kRows;
  enum ePage : int32_t { Hiragana = 0, Katakana = 1, Latin = 2, PageCount = 3 };
  // The game font the grid's characters are drawn with: the second, which
  // holds the kana and the full-width signs.
  static constexpr int kGridFont = 1;

  CNameInput();
  virtual ~CNameInput() = default;
  CNameInput(const CNameInput&) = delete;
  CNameInput& operator=(const CNameInput&) = delete;

  // A fresh entry: every page in Japanese, else the Latin page alone; the
  // first page and cell; no candidates. `alpha` multiplies what Draw shows.
  void Setup(float alpha);
  // Cursor to the first cell, the editor emptied (keyboard mode off) and held
  // to the name's length.
  void Begin();
  // One frame of keys; false once the player has committed.
  bool Update();
  void Draw();
  void SetAlpha(float alpha) { alpha_ = alpha; }

  // Replaces the text, keeping the keyboard mode: what is valid UTF-8 of it,
  // cut to the length on a whole character.
  void SetText(std::string_view utf8);
  // The editor's text as valid UTF-8.
  std::string GetText() const;
  // The editor deletes the character at the caret and puts `text` there (as
  // much as fits, whole characters), the caret resting on its first character.
  void TypeOver(vx::WStringView text);

  bool IsKeyboardMode() const;
  int32_t GetCursor() const { return cursor_; }
  void SetCursor(int32_t cell) { cursor_ = static_cast<int8_t>(cell); }
  int32_t GetPageId() const { return pages_.empty() ? Latin : pages_[page_]; }
  const std::vector<int32_t>& GetPages() const { return pages_; }
  const std::vector<std::string>& GetCandidates() const { return candidates_; }
  int32_t GetCandidateIndex() const { return candidateIndex_; }
  // The character a cell of a page types (one UTF-16 unit); 0 outside the grid.
  static char16_t CellCharacter(int32_t page, int32_t cell);
  // The next member of the character's kana variant group; the character
  // itself outside the groups.
  static char16_t NextVariant(char16_t c);
  // Where Escape on the keyboard is read; by default the input system's free
  // keyboard.
  void SetEscapeSource(std::function<bool()> escapePressed) { escapePressed_ = std::move(escapePressed); }

 protected:
  virtual void FillCandidates() {}
  virtual void Commit() {}
  virtual void DrawHeader() {}

  std::vector<std::string> candidates_;
  int32_t candidateIndex_ = 0;
  float alpha_ = 1.0f;

 private:
  void ToggleKeyboardMode();
  void MoveCursor(int key);
  void NextCandidate();
  void CycleVariant();
  void TypeCell();
  void Backspace();
  // The caret one whole character left or right.
  void StepCaret(int direction);
  void DrawTextField(float alpha) const;
  void DrawGrid(float alpha) const;

  uint8_t page_ = 0;
  int8_t cursor_ = 0;
  std::vector<int32_t> pages_;
  std::function<bool()> escapePressed_;
};
