#pragma once
// The menus whose screens are not built yet: each draws nothing, closes on
// its first update and asks for nothing, so whoever opened it goes on at
// once. The extra route and restore computer stand-ins hide the HUD while
// open, as their screens will. Main thread only.
#include <cstdint>
#include <utility>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"

class PlaceholderMenu : public Menu {
 public:
  explicit PlaceholderMenu(eMenuType type, DungeonMenuHost host = {}) : type_(type), host_(std::move(host)) {}

  eMenuType GetMenuType() const override { return type_; }
  void Draw() override {}
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  int32_t GetOpenParameter() const { return parameter_; }
  int32_t GetOpenings() const { return openings_; }

 private:
  // Whether this menu's screen covers the HUD.
  bool HidesHud() const;
  void SetHudHidden(bool hidden) const;

  eMenuType type_;
  DungeonMenuHost host_;
  int32_t parameter_ = 0;
  int32_t openings_ = 0;
};
