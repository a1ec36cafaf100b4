#pragma once
// QuelsworthPasswordMenu: menu 24, the bonus-password entry (a stone or a
// script opens it). The typing screen is CQuelsworthPasswordInput; a
// submitted text is a password when the dungeon's scripts say so, and a
// confirmed one is carried out by them (passwordscript.h). The menu ends
// through the quit button (nothing granted) or after a confirmed password;
// a password the scripts fail to carry out is shown as a bad one instead.
//
// The answer screens are handed in; without them the menu asks through two
// plain dialogs (PasswordDialogScreens). Every opening starts from an empty
// text. Made once with the other menus; main thread only.
#include <memory>
#include <string>

#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/menu/passwordinput.h"

// The answer screens as two of the menus' dialogs: a yes-or-no question
// naming the password, and an OK notice.
class PasswordDialogScreens final : public IPasswordAnswerScreens {
 public:
  void ShowConfirmation(const std::string& password) override;
  void ShowBadPassword() override;
  void HideAll() override;
  bool IsConfirmationDone() const override { return shown_ == Confirmation && answer_ != DialogWindow::NoAnswer; }
  int32_t GetConfirmationAnswer() const override { return answer_ == DialogWindow::First ? 1 : 0; }
  bool IsBadPasswordDone() const override { return shown_ == Notice && answer_ != DialogWindow::NoAnswer; }
  void Update(float dt) override;
  void Draw() override;

 private:
  enum Shown { None, Confirmation, Notice };
  DialogWindow dialog_;
  Shown shown_ = None;
  int32_t answer_ = DialogWindow::NoAnswer;
};

class QuelsworthPasswordMenu final : public Menu {
 public:
  explicit QuelsworthPasswordMenu(DungeonMenuHost host, std::unique_ptr<IPasswordAnswerScreens> screens = nullptr);

  eMenuType GetMenuType() const override { return eMenuType::QuelsworthPasswordMenu; }
  int32_t GetParameter() const override { return 0; }
  void Draw() override;
  // The parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  CQuelsworthPasswordInput& GetInput() { return input_; }
  const CQuelsworthPasswordInput& GetInput() const { return input_; }

 private:
  lua_State* Scripts() const { return host_.script ? host_.script() : nullptr; }

  DungeonMenuHost host_;
  CQuelsworthPasswordInput input_;
};
