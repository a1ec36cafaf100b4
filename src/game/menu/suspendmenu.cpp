#include "game/menu/suspendmenu.h"

#include <utility>

#include "game/dungeon/dungeon.h"
#include "game/state/consttext.h"
#include "game/ui/commonselectroot.h"

namespace {

// The three choices: their options in the order of adding (the last stands
// at the top) and the text keys of question and options.
constexpr int32_t kFirstOptions[] = {SuspendMenu::Leave, SuspendMenu::GiveUp, SuspendMenu::SuspendRun};
constexpr const char* kFirstTexts[] = {"suspend_menu_134", "suspend_menu_135", "suspend_menu_136"};
constexpr int32_t kConfirmOptions[] = {SuspendMenu::No, SuspendMenu::Yes};
constexpr const char* kSuspendTexts[] = {"suspend_menu_89", "suspend_menu_90"};
constexpr const char* kGiveUpTexts[] = {"suspend_menu_77", "suspend_menu_78"};

}  // namespace

SuspendMenu::SuspendMenu(DungeonMenuHost host) : host_(std::move(host)) {
  root_ = new Orrin::UI::CommonSelectRoot(true, false);
  tree_.SetRoot(root_);
}

SuspendMenu::~SuspendMenu() { tree_.Destroy(); }

bool SuspendMenu::StepFade(float dt) {
  tree_.Update(dt);
  return Menu::StepFade(dt);
}

void SuspendMenu::Draw() {
  // The whole choice fades with the menu: each node's alpha is its parent's times its own.
  root_->SetAlpha(GetFade());
  tree_.Draw();
}

void SuspendMenu::Ask(const char* question, const int32_t* options, const char* const* texts, int count) {
  if (root_->IsActive()) root_->Hide();
  root_->SetMessage(GetConstText(question));
  root_->ClearOptions();
  for (int i = 0; i < count; ++i) root_->AddOption(options[i], GetConstText(texts[i]));
  root_->Show();
}

void SuspendMenu::Open(int32_t parameter) {
  stage_ = Choosing;
  Menu::Open(parameter);
  LockKeysUntilReleased();
  Ask("suspend_menu_131", kFirstOptions, kFirstTexts, 3);
}

void SuspendMenu::Close() {
  Menu::Close();
  root_->Hide();
  LockKeysUntilReleased();
}

int32_t SuspendMenu::Update(float) {
  if (root_->decided == 0) return MenuCode::Stay;
  const int32_t option = root_->result;
  root_->Hide();
  if (stage_ == Choosing) {
    if (option == SuspendRun) {
      Ask("suspend_menu_86", kConfirmOptions, kSuspendTexts, 2);
      stage_ = ConfirmingSuspend;
      return MenuCode::Stay;
    }
    if (option == GiveUp) {
      Ask("suspend_menu_74", kConfirmOptions, kGiveUpTexts, 2);
      stage_ = ConfirmingGiveUp;
      return MenuCode::Stay;
    }
    return MenuCode::CloseAll;  // leave, or cancelled
  }
  if (option == Yes && host_.setOutcome) {
    host_.setOutcome(stage_ == ConfirmingSuspend ? eGameFlags::Suspend : eGameFlags::GiveUp);
  }
  return MenuCode::CloseAll;
}
