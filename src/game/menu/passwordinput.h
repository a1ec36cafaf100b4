#pragma once
// CQuelsworthPasswordInput: the bonus-password entry's typing screen, owned
// by the password menu. The player types up to 16 characters on a grid of
// 15 x 6 cells (letters, digits, a quit and a submit button); submitting
// asks the scripts whether the text is a password (the checker), then shows
// the answer screens: a confirmation for a known password, a notice for a
// bad one. The menu reads, once the input lets go (Update false), whether a
// password was confirmed, and carries it out.
//
// The text is kept one UTF-8 character per cell (up to four bytes, zero
// padded; an all-zero cell is empty), so a caret moved past the end and
// typed on leaves ideographic spaces before the new character.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/art/layouttables.h"

// The screens that answer a submitted password: a yes-or-no confirmation of
// a known one (its answer 1 when confirmed) and a notice for a bad one. Each
// says when the player has left it; the input then hides them.
class IPasswordAnswerScreens {
 public:
  virtual ~IPasswordAnswerScreens() = default;
  virtual void ShowConfirmation(const std::string& password) = 0;
  virtual void ShowBadPassword() = 0;
  // Hides both and whatever holds them.
  virtual void HideAll() = 0;
  virtual bool IsConfirmationDone() const = 0;
  virtual int32_t GetConfirmationAnswer() const = 0;
  virtual bool IsBadPasswordDone() const = 0;
  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
};

class CQuelsworthPasswordInput {
 public:
  enum Mode : int32_t { Typing = 0, Confirming = 1, BadPassword = 2 };
  static constexpr int32_t kTextCells = 16;
  static constexpr int32_t kGridColumns = Orrin::Tables::kKeyboardColumns;
  static constexpr int32_t kGridCells = Orrin::Tables::kKeyboardPageCells;
  static constexpr int32_t kQuitCell = 70;
  static constexpr int32_t kSubmitCell = 85;
  // Where the cursor lands from a submit-button cell when it came from the button.
  static constexpr int32_t kSubmitRowStart = 75;
  static constexpr float kConfirmed = 1.0f;

  // Whether a text is a known password (the scripts' answer).
  using Checker = std::function<bool(const std::string& text)>;

  CQuelsworthPasswordInput(std::unique_ptr<IPasswordAnswerScreens> screens, Checker checker);
  virtual ~CQuelsworthPasswordInput();
  CQuelsworthPasswordInput(const CQuelsworthPasswordInput&) = delete;
  CQuelsworthPasswordInput& operator=(const CQuelsworthPasswordInput&) = delete;

  // Starts from the text's characters (at most 16) with the dim at `alpha`.
  void Reset(const std::string& text, float alpha);
  // One frame of keys; false once the input lets go: the quit button, or a
  // confirmed password (IsConfirmed).
  bool Update(float dt);
  void Draw();

  // The cells' bytes in order up to the first empty cell.
  std::string BuildText() const;
  bool IsConfirmed() const { return confirmed_ == kConfirmed; }
  // A submitted password that could not be carried out is shown as a bad one.
  void ShowBadPassword();

  Mode GetMode() const { return mode_; }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetCaret() const { return caret_; }
  int32_t GetInitialCount() const { return count_; }
  // The grid cell's label, null for no cell.
  static const char* GridCell(int32_t cell);
  // The text cell's character ("" when empty).
  std::string TextCell(int32_t cell) const;
  IPasswordAnswerScreens& GetScreens() const { return *screens_; }

 private:
  using Cell = std::array<char, 4>;

  bool UpdateTyping();
  void MoveCursor(int32_t step, bool vertical);
  void Type(const char* character);
  void DeleteAtCaret();
  void Submit();
  void DrawTyping(float alpha) const;

  std::array<Cell, kTextCells> cells_{};
  int8_t cursor_ = 0;
  int8_t caret_ = 0;
  int32_t count_ = 0;
  float alpha_ = 1.0f;
  std::unique_ptr<IPasswordAnswerScreens> screens_;
  Checker checker_;
  float confirmed_ = 0.0f;
  Mode drawnMode_ = Typing;
  Mode mode_ = Typing;
};
