/*
 * Puts a question to the player through the choice root and translates the root's outcome into a
 * Result. Show prepares and opens the root, Update lets it run, and Poll stores the answer that
 * GetResult then reports. Without calls to Poll the result stays NoAnswer, since nothing else
 * records a decision.
 */
#include "game/menu/dialogwindow.h"

#include "game/state/consttext.h"
#include "game/ui/commonselectroot.h"

namespace {

constexpr float kMargin = 40.0f;

}  // namespace

DialogWindow::DialogWindow() {
  root_ = new Orrin::UI::CommonSelectRoot(true, false);
  tree_.SetRoot(root_);
}

DialogWindow::~DialogWindow() { tree_.Destroy(); }

void DialogWindow::Show(const char* message, int32_t kind, bool sounds, bool cursorOnNo, bool ownCancel, bool dim) {
  HoldOverMenuKeys();
  ownCancel_ = ownCancel;
  shown_ = true;
  kind_ = kind;
  result_ = NoAnswer;
  // Shown again while shown: the question starts over.
  if (root_->IsActive()) root_->Hide();
  root_->SetMessage(message != nullptr ? message : "");
  root_->SetSounds(sounds);
  root_->SetShadeWanted(dim);
  root_->Layout(kMargin, kMargin);
  // Options left from an earlier question must go before new ones are added, or they would pile
  // up.
  root_->ClearOptions();
  if (kind == YesNo || kind == YesNoAlso) {
    root_->AddOption(kNoOption, GetConstText("dialog_window_g_strNo"));
    root_->AddOption(kYesOption, GetConstText("dialog_window_g_strYes"));
    if (cursorOnNo) root_->SetCursor(1, true);
  } else if (kind == Ok) {
    root_->AddOption(kYesOption, GetConstText("dialog_window_g_strOK"));
  }
  root_->Show();
}

void DialogWindow::Hide() {
  shown_ = false;
  root_->Hide();
}

void DialogWindow::Update(float dt) { tree_.Update(dt); }

void DialogWindow::Draw() {
  if (root_->IsLayoutPending()) return;
  tree_.Draw();
}

int32_t DialogWindow::Poll() {
  if (root_->decided == 0) return -1;
  switch (root_->result) {
    case -1: result_ = ownCancel_ ? Cancelled : Second; break;
    // OK is added under the Yes id, so it also comes back as First.
    case kYesOption: result_ = First; break;
    case kNoOption: result_ = Second; break;
    // An id outside the known ones is not taken as an answer: result_ stays as it was.
    default: return -1;
  }
  return result_;
}
