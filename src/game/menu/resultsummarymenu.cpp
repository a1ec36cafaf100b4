/*
 * Runs the end-of-run screen as a state machine. Open picks the first state from the stored
 * result, then Update calls the handler of the current state, which returns the next state or -1
 * to stay. Every change of state puts step_ back to 0, so step 0 is where a handler does its
 * one-time work. The retry answer comes in by another way: StepFade reads the dialog and moves
 * step_, and AskRetry turns that step into a state on a later Update.
 */
#include "game/menu/resultsummarymenu.h"

#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/render/screenfade.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/rankingtable.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kRetryQuestion = "const_g_pszRetryMessage_0";
constexpr const char* kPuzzleRetryQuestion = "const_g_pszRetryMessage_1";
// Every jingle.
constexpr int kAllJingles = -1;

void StopSummaryJingles() {
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->stopJingle(kAllJingles);
}

// The fade has ended: off after a fade-in, covered after a fade-out (or no fade).
bool SummaryFadeSettled(const ScreenFade* fade) { return fade == nullptr || fade->IsOff() || fade->IsCovered(); }

}  // namespace

CResultSummaryMenu::CResultSummaryMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : controller_(controller), host_(std::move(host)) {
  // The lambda reads routes_ when it is called, not now, so the table source may be set after
  // construction. It holds this, so the menu must stay at its address while the root can call it.
  root_ = new Orrin::UI::ResultRoot([this] { return routes_ ? routes_() : nullptr; });
  tree_.SetRoot(root_);
}

CResultSummaryMenu::~CResultSummaryMenu() { tree_.Destroy(); }

void CResultSummaryMenu::SetHudHidden(bool hidden) const {
  if (HUDController* hud = host_.hud ? host_.hud() : nullptr) hud->SetHidden(hidden);
}

// Needs SetResultRecord first. The fields of the last visit are reset before any early return,
// because Update acts on state_ and step_ whichever way this ends.
void CResultSummaryMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  finished_ = false;
  step_ = 0;
  retryFlags_ = 0;
  const RouteDesc* current = CurrentRoute();
  puzzle_ = current != nullptr && current->puzzle;
  if (record_ == nullptr) {
    VX_LOG_WARNING << "ResultSummaryMenu: opened without a run result; it closes at once";
    state_ = FinishState;
    return;
  }
  const RunOutcome outcome = record_->Outcome();
  // A puzzle leaves before the screen, the jingle and the HUD are touched. Its retryFlags_ stay 0,
  // and AskRetry does not look at them.
  if (puzzle_) {
    state_ = outcome == RunOutcome::Defeated || outcome == RunOutcome::GaveUp ? AskRetryState : FinishState;
    return;
  }
  state_ = FadeInState;
  root_->SetResult(record_);
  root_->Show();
  root_->GetMenu()->Reset();
  if (CSoundManager* sounds = CSoundManager::getInstance()) {
    switch (outcome) {
      case RunOutcome::Cleared: sounds->playJingle(kClearJingle); break;
      case RunOutcome::Defeated: sounds->playJingle(kDefeatJingle); break;
      case RunOutcome::GaveUp:
      case RunOutcome::ReturnedHome: sounds->playJingle(kLeaveJingle); break;
      default: break;
    }
  }
  retryFlags_ = RetryChecked;
  // A route the table does not hold (a damaged record) offers no retry.
  const RouteDescSet* routes = routes_ ? routes_() : nullptr;
  const RouteDesc* played = routes != nullptr ? routes->GetRoute(record_->dungeon) : nullptr;
  // The route looked up here is the one in the record, not the one from CurrentRoute. A defeat on
  // a route that allows retries ends with both flags, 1 | 2 = 3; a clear keeps just RetryChecked,
  // 1.
  if (played != nullptr && !played->retryDisabled && outcome != RunOutcome::Cleared &&
      outcome != RunOutcome::ReturnedHome) {
    retryFlags_ |= RetryAllowed;
  }
  SetHudHidden(true);
}

// Shows the HUD again on every path, even after an opening that never hid it. record_ is kept.
void CResultSummaryMenu::Close() {
  SetHudHidden(false);
  root_->Hide();
  step_ = 0;
  finished_ = false;
  Menu::Close();
}

int32_t CResultSummaryMenu::Update(float) {
  int32_t next = -1;
  switch (state_) {
    case FadeInState: next = FadeIn(); break;
    case WaitForDecideState: next = WaitForDecide(); break;
    case AskRetryState: next = AskRetry(); break;
    case FadeOutState: next = FadeOut(); break;
    case FinishState: next = Finish(); break;
  }
  // The step is cleared after the handler has run, so a step set by a handler lasts only while its
  // state does.
  if (next >= 0) {
    state_ = static_cast<State>(next);
    step_ = 0;
  }
  return finished_ ? MenuCode::CloseAll : MenuCode::Stay;
}

int32_t CResultSummaryMenu::FadeIn() {
  ScreenFade* fade = GameServices::getInstance().screenFade;
  if (step_ == 0) {
    // The fade is started only from a covered screen. The first call always waits, so the settled
    // test never runs before the start.
    if (fade != nullptr && fade->IsCovered()) fade->FadeIn(kScreenFadeSeconds, ScreenFade::Colour{});
    step_ = 1;
    return -1;
  }
  return SummaryFadeSettled(fade) ? WaitForDecideState : -1;
}

int32_t CResultSummaryMenu::WaitForDecide() {
  if (!MenuKeyPressed(Orrin::UI::MenuOk)) return -1;
  // OK is ignored, without a sound, until the result screen reports Ready.
  if (root_->GetMenu()->GetState() != Orrin::UI::ResultMenu::Ready) return -1;
  Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundDecide);
  const RouteDesc* current = CurrentRoute();
  const bool stronghold = current != nullptr && current->stronghold;
  const bool clearStands = outcome_ && (outcome_() & eGameFlags::GameClear) != 0;
  // The retry flags come from the finished run, while stronghold and GameClear are read at the key
  // press. When the question is asked the jingle plays on; AskRetry stops it once there is an
  // answer.
  if ((retryFlags_ & RetryAllowed) != 0 && !stronghold && !clearStands) return AskRetryState;
  StopSummaryJingles();
  return FadeOutState;
}

void CResultSummaryMenu::ShowRetryQuestion() {
  controller_.ShowDialog(GetConstText(puzzle_ ? kPuzzleRetryQuestion : kRetryQuestion), DialogWindow::YesNoAlso, true,
                         true, true, !puzzle_);
}

// Step 0 asks, step 1 waits, and step 2 means answered. Yes and No both lead to the fade-out; they
// differ only in the next route that TakeRetryAnswer may set.
int32_t CResultSummaryMenu::AskRetry() {
  if (step_ == 0) {
    ShowRetryQuestion();
    step_ = 1;
    return -1;
  }
  if (step_ == 2) {
    StopSummaryJingles();
    return FadeOutState;
  }
  if (step_ == kBackToScreenStep) return WaitForDecideState;
  return -1;
}

int32_t CResultSummaryMenu::FadeOut() {
  ScreenFade* fade = GameServices::getInstance().screenFade;
  if (step_ == 0) {
    if (fade != nullptr) fade->FadeOut(kScreenFadeSeconds, ScreenFade::Colour{});
    step_ = 1;
    return -1;
  }
  return SummaryFadeSettled(fade) ? FinishState : -1;
}

int32_t CResultSummaryMenu::Finish() {
  if (step_ == 0) {
    // finished_ makes this same Update return CloseAll. The state does not change again until the
    // next Open.
    finished_ = true;
    step_ = 1;
  }
  return -1;
}

void CResultSummaryMenu::TakeRetryAnswer() {
  switch (controller_.GetDialogResult()) {
    case DialogWindow::First:
      controller_.CloseDialog();
      // The floor exit enters the route just played again.
      if (const GameData* game = GameServices::getInstance().gameData) {
        DungeonRelay::getInstance().nextDungeon = static_cast<int16_t>(game->run.dungeon);
      }
      // Moves step 1 to step 2, which AskRetry waits for. Without game data a Yes still gets here,
      // with the next route left as it was.
      ++step_;
      break;
    case DialogWindow::Second:
      controller_.CloseDialog();
      ++step_;
      break;
    case DialogWindow::Cancelled:
      if (!puzzle_) {
        controller_.CloseDialog();
        step_ = kBackToScreenStep;
      } else {
        // A puzzle route takes no cancel: the question stays (asked afresh,
        // as the answered dialog would take no further key).
        ShowRetryQuestion();
      }
      break;
    default: break;
  }
}

bool CResultSummaryMenu::StepFade(float dt) {
  // The result screen stands still while the dialog is up, so the two never advance in the same
  // call.
  if (!controller_.GetDialog().IsShown()) {
    tree_.Update(dt);
  } else if (state_ == AskRetryState) {
    TakeRetryAnswer();
  }
  return Menu::StepFade(dt);
}

void CResultSummaryMenu::Draw() {
  root_->SetAlpha(GetFade());
  tree_.Draw();
}
