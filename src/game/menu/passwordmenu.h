#pragma once
// QuelsworthPasswordMenu: menu 24, the bonus-password entry (a stone or a
// script opens it). The typing screen is CQuelsworthPasswordInput; a
// submitted text is a password when the dungeon's scripts say so, and a
// confirmed one is carried out by them (passwordscript.h). The menu ends
// through the quit button (nothing granted) or after a confirmed password;
// a password the scripts fail to carry out is shown as a bad one instead.
//
// The answer screens are handed in; without them the menu shows the
// password confirmation and its notice (PasswordConfirmScreens), whose texts
// come from the same scripts. Every opening starts from an empty text. Made
// once with the other menus; main thread only.
#include <memory>
#include <string>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/menu/passwordinput.h"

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
