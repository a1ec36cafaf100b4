#pragma once
// The windows around taking a saved game over from elsewhere: the choice of
// the take-over source (SelectInheritWindow: 1 chosen, 0 cancelled) and the
// confirmation with its help key (InheritConfirmWindow: 1 confirm, 2 show
// the help window, 0 cancel). Both close their band on every answer; the
// caller polls closed and reads the result.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/title/bandwindow.h"
#include "game/ui/toggle.h"

namespace Orrin::UI {
class HelpBar;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

class ImageOption;
class Option;

class SelectInheritWindow : public BandWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SelectInheritWindow");

  SelectInheritWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  ImageOption* GetOption() const { return option_; }

 private:
  ImageOption* option_ = nullptr;
  Orrin::UI::UISprite* header_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
};

class InheritConfirmWindow : public BandWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("InheritConfirmWindow");
  enum Result : int32_t { Cancelled = 0, Confirmed = 1, HelpAsked = 2 };

  InheritConfirmWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  Option* GetOption() const { return option_; }

 private:
  Option* option_ = nullptr;
  Orrin::UI::UISprite* header_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
  Orrin::UI::HelpBar* helpBar_ = nullptr;
};

}  // namespace TitleUIObject
