#pragma once
// DialogWindow: the dungeon's modal question, a message with Yes and No or
// a single OK, over the UI toolkit's choice dialog (CommonSelectRoot) in a
// tree of its own. The caller shows it, reads GetResult every frame until it
// is not NoAnswer, acts on it and hides the dialog; until then the result
// stays. The keys are the root's: cursor up and down, decide and cancel.
// Cancel answers No, or Cancelled when the dialog was shown with a cancel
// answer of its own; a kind outside 0..2 shows no option and is left only
// by cancel. Main thread only.
#include <cstdint>

#include "game/menu/menu.h"
#include "game/ui/uitree.h"

namespace Orrin::UI {
class CommonSelectRoot;
}

class DialogWindow final : public MenuWindow {
 public:
  enum Kind : int32_t { YesNo = 0, Ok = 1, YesNoAlso = 2 };
  enum Result : int32_t { NoAnswer = 0, First = 1, Second = 2, Cancelled = 3 };
  // The option ids of the root.
  static constexpr int32_t kYesOption = 0;
  static constexpr int32_t kNoOption = 1;

  DialogWindow();
  ~DialogWindow() override;

  // Shows the question from the start: result NoAnswer, the options of the
  // kind, the cursor on No when asked (Yes otherwise).
  void Show(const char* message, int32_t kind, bool sounds, bool cursorOnNo, bool ownCancel, bool dim);
  // Hidden; the result keeps its value until the next Show.
  void Hide();

  // Lets the root read the keys.
  void Update(float dt) override;
  // Nothing before the first update after Show (the options are not placed yet).
  void Draw() override;
  // Once the root has been decided: keeps the answer as the result (see
  // GetResult) and returns it; -1 before.
  int32_t Poll() override;

  bool IsShown() const { return shown_; }
  int32_t GetResult() const { return result_; }
  int32_t GetKind() const { return kind_; }
  Orrin::UI::CommonSelectRoot* GetRoot() const { return root_; }

 private:
  bool shown_ = false;
  bool ownCancel_ = false;
  int32_t kind_ = YesNo;
  int32_t result_ = NoAnswer;
  Orrin::UI::UITree tree_;
  Orrin::UI::CommonSelectRoot* root_ = nullptr;
};
