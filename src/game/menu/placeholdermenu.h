#pragma once
// The menus whose screens are not built yet: each draws nothing, closes on
// its first update and asks for nothing, so whoever opened it goes on at
// once. A stand-in for a screen that covers the HUD hides it while open.
// Main thread only.
#include <cstdint>
#include <utility>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"

class PlaceholderMenu : public Menu {
 public:
  explicit PlaceholderMenu(eMenuType type, DungeonMenuHost host = {}, bool hidesHud = false)
      : type_(type), host_(std::move(host)), hidesHud_(hidesHud) {}

  eMenuType GetMenuType() const override { return type_; }
  void Draw() override {}
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  int32_t GetOpenParameter() const { return parameter_; }
  int32_t GetOpenings() const { return openings_; }

 private:
  void SetHudHidden(bool hidden) const;

  eMenuType type_;
  DungeonMenuHost host_;
  // Whether this menu's screen covers the HUD.
  bool hidesHud_;
  int32_t parameter_ = 0;
  int32_t openings_ = 0;
};
