#pragma once
// The menus whose screens are not built yet: each draws nothing, closes on
// its first update and asks for nothing, so whoever opened it goes on at
// once. The stair menu's stands for the choice "go down": it sets the visit's
// NextFloor outcome and holds a request (the turn is spent) until cleared.
// Main thread only.
#include <cstdint>
#include <functional>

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

class StairPlaceholderMenu final : public PlaceholderMenu {
 public:
  // Sets outcome flags of the visit (eGameFlags); none: nothing is set.
  using OutcomeSink = std::function<void(uint32_t flags)>;

  explicit StairPlaceholderMenu(OutcomeSink setOutcome);
  int32_t Update(float dt) override;
  bool HasRequest() const override { return request_; }
  void ClearRequest() override { request_ = false; }

 private:
  OutcomeSink setOutcome_;
  bool request_ = false;
};
