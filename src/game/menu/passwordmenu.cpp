#include "game/menu/passwordmenu.h"

#include "engine/graphics/ispritedraw.h"
#include "game/menu/passwordscript.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"

void PasswordDialogScreens::ShowConfirmation(const std::string& password) {
  const std::string question = std::string(GetConstText("QuelsworthPasswordInput_01")) + "\n" + password + "\n" +
                               GetConstText("QuelsworthPasswordInput_03");
  // Sounds on, the cursor on No, cancel declines.
  dialog_.Show(question.c_str(), DialogWindow::YesNo, true, true, false, false);
  shown_ = Confirmation;
  answer_ = DialogWindow::NoAnswer;
}

void PasswordDialogScreens::ShowBadPassword() {
  dialog_.Show(GetConstText("QuelsworthPasswordInput_06"), DialogWindow::Ok, true, false, false, false);
  shown_ = Notice;
  answer_ = DialogWindow::NoAnswer;
}

void PasswordDialogScreens::HideAll() {
  dialog_.Hide();
  shown_ = None;
}

void PasswordDialogScreens::Update(float dt) {
  if (shown_ == None) return;
  dialog_.Update(dt);
  const int32_t answer = dialog_.Poll();
  if (answer >= 0) answer_ = answer;
}

void PasswordDialogScreens::Draw() {
  if (shown_ != None) dialog_.Draw();
}

QuelsworthPasswordMenu::QuelsworthPasswordMenu(DungeonMenuHost host, std::unique_ptr<IPasswordAnswerScreens> screens)
    : host_(std::move(host)),
      input_(screens ? std::move(screens) : std::make_unique<PasswordDialogScreens>(),
             [this](const std::string& text) { return PasswordExists(Scripts(), text); }) {}

void QuelsworthPasswordMenu::Open(int32_t parameter) {
  input_.Reset({}, 1.0f);
  Menu::Open(parameter);
  // The key that opened the entry types nothing.
  LockKeysUntilReleased();
}

void QuelsworthPasswordMenu::Close() {
  LockKeysUntilReleased();
  Menu::Close();
}

int32_t QuelsworthPasswordMenu::Update(float dt) {
  if (input_.Update(dt)) return MenuCode::Stay;
  if (!input_.IsConfirmed()) return MenuCode::CloseAll;
  if (RunPassword(Scripts(), input_.BuildText())) return MenuCode::CloseAll;
  input_.ShowBadPassword();
  return MenuCode::Stay;
}

void QuelsworthPasswordMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::Get().sprites;
  if (sprites == nullptr || !IsOpen()) return;
  sprites->setColor(1.0f, 1.0f, 1.0f, GetFade());
  input_.Draw();
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
