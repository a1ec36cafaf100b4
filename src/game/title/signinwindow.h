#pragma once
// The sign-in window of an online save service: a user-name field, a masked
// password field and a sign-in choice in a vertical ring. OK on a field asks
// for its text to be edited (result 0 or 1; the window stays open), OK on
// the choice signs in (2), cancel backs out (3). No text-entry service is
// attached: a field's BeginEdit hands its caption to no one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/title/bandwindow.h"
#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {
class GradientSprite;
class SlicedSprite;
class TextLabel;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

class BarLabel;
class Option;

// A one-line text field. A text too wide for it is cut by whole characters
// and ends in "..".
class InputBox : public Orrin::UI::UIObject,
                 public Orrin::UI::Toggle,
                 public Orrin::UI::KeyNavigation<InputBox> {
 public:
  static constexpr int32_t kMaxLength = 64;
  // The shown text stays this much narrower than the field.
  static constexpr float kTextInset = 8.0f;

  InputBox(int32_t id, std::vector<Orrin::UI::Toggle*>* group, float width, float height);

  void Build() override;
  void Update(float frameTime) override;
  void OnActivate() override { JoinGroup(); }
  void OnDeactivate() override { LeaveGroup(); }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;
  void OnToggle(bool selected) override;

  void SetText(const std::string& text);
  void SetMasked(bool masked) { masked_ = masked; }
  // Asks for the text to be edited under the caption; no editor is attached.
  void BeginEdit(const char* caption);

  bool IsSelected() const;
  const std::string& GetText() const { return text_; }
  const std::string& GetShownText() const { return shownText_; }
  bool IsEditRequested() const { return editRequested_; }
  Orrin::UI::TextLabel* GetLabel() const { return label_; }

 private:
  Orrin::UI::GradientSprite* highlight_ = nullptr;
  Orrin::UI::SlicedSprite* frame_ = nullptr;
  Orrin::UI::TextLabel* label_ = nullptr;
  float width_;
  float height_;
  bool masked_ = false;
  bool editRequested_ = false;
  std::string text_;
  std::string shownText_;
};

class SinginWindow : public BandWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SinginWindow");
  enum Result : int32_t { UserNameChosen = 0, PasswordChosen = 1, SignIn = 2, Cancelled = 3 };

  SinginWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;
  void OnActivate() override { OpenBand(); }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  InputBox* GetUserName() const { return userName_; }
  InputBox* GetPassword() const { return password_; }
  Option* GetOption() const { return option_; }

 private:
  // The ring user name, password, sign-in: up and down move round it.
  bool navigate(const Orrin::UI::UIEvent& event);

  Orrin::UI::UISprite* header_ = nullptr;
  InputBox* userName_ = nullptr;
  InputBox* password_ = nullptr;
  Option* option_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
};

}  // namespace TitleUIObject
