#pragma once
// The title screen's general question window: a message on a fitted band
// with one or two choices under it (SetQuestion, SetNotice), or a message
// alone while the game works (ShowMessage: keys do nothing until the next
// question). The caller shows it, sets it up, polls closed and reads the
// result: 0 cancelled, 1 the first choice, 2 the second. An optional picture
// (copy or delete) sits on the band's upper edge.
#include <cstdint>
#include <vector>

#include "game/title/bandwindow.h"
#include "game/ui/toggle.h"

namespace Orrin::UI {
class HelpBar;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

class BarLabel;
class Option;

class CommonConfirmWindow : public BandWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("CommonConfirmWindow");
  enum IconMode : int32_t { NoIcon = 0, CopyIcon = 1, DeleteIcon = 2 };
  enum Result : int32_t { Cancelled = 0, FirstOption = 1, SecondOption = 2 };

  CommonConfirmWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override { iconMode_ = NoIcon; }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  void SetQuestion(const char* message, const char* first, const char* second, bool sideBySide, bool wrapAround);
  // withCancel only changes the help text: cancel always works.
  void SetNotice(const char* message, const char* option, bool withCancel);
  void ShowMessage(const char* message);
  // 1 or 2; other values do nothing.
  void SelectOption(int32_t n);
  void SetIcon(int32_t mode);
  void SetBarStyle(int32_t style);
  void Close();

  bool AreOptionsActive() const { return optionsActive_; }
  int32_t GetIconMode() const { return iconMode_; }
  Option* GetOption(int32_t n) const { return n == 1 ? first_ : n == 2 ? second_ : nullptr; }
  Orrin::UI::UISprite* GetHeader() const { return header_; }
  Orrin::UI::HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  void linkOptions();
  // The band's height after fitting, halved.
  float halfBand() const;
  void placeIcon();

  Orrin::UI::UIObject* container_ = nullptr;
  Option* first_ = nullptr;
  Option* second_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
  Orrin::UI::HelpBar* helpBar_ = nullptr;
  bool optionsActive_ = false;
  Orrin::UI::UISprite* header_ = nullptr;
  int32_t iconMode_ = NoIcon;
  bool sideBySide_ = false;
  bool wrapAround_ = true;
};

}  // namespace TitleUIObject
