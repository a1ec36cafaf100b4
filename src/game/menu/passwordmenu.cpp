/*
 * Drives the typing screen and turns its end into a menu code. While the input keeps running the
 * menu stays; once it lets go, Update tells a quit from a confirmed password and runs the latter
 * through the scripts. The script state is asked of the host at every use and not kept.
 */
#include "game/menu/passwordmenu.h"

#include "engine/graphics/ispritedraw.h"
#include "game/menu/passwordscript.h"
#include "game/services/gameservices.h"
#include "game/ui/password/passwordconfirm.h"

// Both callbacks capture this and reach host_ through Scripts(), so host_ must stay declared
// before input_.
QuelsworthPasswordMenu::QuelsworthPasswordMenu(DungeonMenuHost host, std::unique_ptr<IPasswordAnswerScreens> screens)
    : host_(std::move(host)),
      input_(screens ? std::move(screens)
                     : std::make_unique<Orrin::UI::PasswordConfirmScreens>([this] { return Scripts(); }),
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
  // A failed run keeps the menu open, so the player can read the notice.
  if (RunPassword(Scripts(), input_.BuildText())) return MenuCode::CloseAll;
  input_.ShowBadPassword();
  return MenuCode::Stay;
}

void QuelsworthPasswordMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen()) return;
  sprites->setColor(1.0f, 1.0f, 1.0f, GetFade());
  input_.Draw();
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
