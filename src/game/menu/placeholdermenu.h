#pragma once
// The menus whose screens are not built yet: each draws nothing, closes on
// its first update and asks for nothing, so whoever opened it goes on at
// once. Main thread only.
#include <cstdint>

#include "game/menu/menu.h"

class PlaceholderMenu : public Menu {
 public:
  explicit PlaceholderMenu(eMenuType type) : type_(type) {}

  eMenuType GetMenuType() const override { return type_; }
  void Draw() override {}
  void Open(int32_t parameter) override;
  int32_t Update(float dt) override;

  int32_t GetOpenParameter() const { return parameter_; }
  int32_t GetOpenings() const { return openings_; }

 private:
  eMenuType type_;
  int32_t parameter_ = 0;
  int32_t openings_ = 0;
};
