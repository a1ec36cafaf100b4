#pragma once
// The answers of the bonus-password entry: a known password is shown with
// what it grants (the running dungeon's scripts give the main-story,
// side-story and description texts) and the player is asked whether to use
// it, the cursor on No; a text that is no password gets a short notice. Both
// open and close as bands that unfold from their middle line.
//
// PasswordConfirmScreens is the password entry's side of it: it owns the
// tree (QuelsworthPasswordConfirmRoot, every position relative to the screen
// centre), shows one window per answer and reports when it is done. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/passwordinput.h"
#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"

struct lua_State;

namespace TitleUIObject {
class BarLabel;
class Option;
}  // namespace TitleUIObject

namespace Orrin::UI {

class GradientSprite;
class SlicedSprite;
class TextLabel;

// The three texts a password's confirmation shows; empty ones are left out.
struct PasswordTexts {
  std::string main;
  std::string sub;
  std::string description;
};

class QuelsworthPasswordConfirmBarLabel : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("QuelsworthPasswordConfirmBarLabel");
  static constexpr float kOpenSeconds = 0.1166667f;
  static constexpr float kPlateWidth = 1334.0f;

  QuelsworthPasswordConfirmBarLabel(bool openAtOnce, int32_t plateHeight);

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Update(float frameTime) override;
  // Unfolds the plate from its middle line.
  void OnActivate() override;

  // Lays the texts out and returns the row the answers stand on.
  float Layout(const PasswordTexts& texts);
  // Folds the plate back up from where it is; the body hides itself once flat.
  void Close();
  // 0 folded .. 1 open.
  float GetProgress() const;

  int32_t GetPlateHeight() const { return plateHeight_; }
  SlicedSprite* GetPlate() const { return plate_; }
  TextLabel* GetTitle() const { return title_; }
  TextLabel* GetSecondLine() const { return second_; }
  TextLabel* GetMainCaption() const { return mainCaption_; }
  TextLabel* GetMainText() const { return mainText_; }
  TextLabel* GetSubCaption() const { return subCaption_; }
  TextLabel* GetSubText() const { return subText_; }
  TextLabel* GetDescription() const { return description_; }
  TextLabel* GetQuestion() const { return question_; }
  GradientSprite* GetSeparator() const { return separator_; }

 private:
  SlicedSprite* plate_ = nullptr;
  TextLabel* title_ = nullptr;
  TextLabel* second_ = nullptr;
  TextLabel* mainCaption_ = nullptr;
  TextLabel* mainText_ = nullptr;
  TextLabel* subCaption_ = nullptr;
  TextLabel* subText_ = nullptr;
  TextLabel* description_ = nullptr;
  TextLabel* question_ = nullptr;
  GradientSprite* separator_ = nullptr;
  bool openAtOnce_;
  int32_t plateHeight_;
};

class QuelsworthPasswordConfirmWindow : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("QuelsworthPasswordConfirmWindow");
  static constexpr float kOptionX = 220.0f;
  enum Result : int32_t { Declined = 0, Accepted = 1 };

  QuelsworthPasswordConfirmWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override;
  // The cursor starts on No each time.
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Lays the body out for the password's texts and puts the answers on its row.
  void SetText(const PasswordTexts& texts);

  int32_t result = Declined;
  bool done = false;

  TitleUIObject::Option* GetYes() const { return yes_; }
  TitleUIObject::Option* GetNo() const { return no_; }
  QuelsworthPasswordConfirmBarLabel* GetBody() const { return body_; }
  float GetRowY() const { return rowY_; }

 private:
  TitleUIObject::Option* yes_ = nullptr;
  TitleUIObject::Option* no_ = nullptr;
  std::vector<Toggle*> toggleGroup_;
  QuelsworthPasswordConfirmBarLabel* body_ = nullptr;
  float rowY_ = 0.0f;
};

class QuelsworthPasswordBadPasswordWindow : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("QuelsworthPasswordBadPasswordWindow");
  static constexpr int32_t kNoticeHeight = 300;

  QuelsworthPasswordBadPasswordWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  bool done = false;
  TitleUIObject::BarLabel* GetNotice() const { return notice_; }

 private:
  TitleUIObject::BarLabel* notice_ = nullptr;
};

class QuelsworthPasswordConfirmRoot final : public UIRoot {
 public:
  QuelsworthPasswordConfirmRoot() : UIRoot(0) {}
  void Build() override;

  QuelsworthPasswordConfirmWindow* GetConfirm() const { return confirm_; }
  QuelsworthPasswordBadPasswordWindow* GetNotice() const { return notice_; }

 private:
  QuelsworthPasswordConfirmWindow* confirm_ = nullptr;
  QuelsworthPasswordBadPasswordWindow* notice_ = nullptr;
};

// The texts of a password from the scripts (PasswordText).
PasswordTexts ReadPasswordTexts(lua_State* L, const std::string& password);

class PasswordConfirmScreens final : public IPasswordAnswerScreens {
 public:
  // The scripts the texts come from (none: every text empty).
  explicit PasswordConfirmScreens(std::function<lua_State*()> scripts);
  ~PasswordConfirmScreens() override;

  void ShowConfirmation(const std::string& password) override;
  void ShowBadPassword() override;
  void HideAll() override;
  bool IsConfirmationDone() const override;
  int32_t GetConfirmationAnswer() const override;
  bool IsBadPasswordDone() const override;
  void Update(float dt) override;
  void Draw() override;

  // The screens' tree, made now if it is not made yet.
  QuelsworthPasswordConfirmRoot* GetRoot();

 private:
  // The tree and its plate's atlas are made when first shown: every visit
  // makes the floor's menus, and few enter a password.
  QuelsworthPasswordConfirmRoot* MakeTree();

  std::function<lua_State*()> scripts_;
  UITree tree_;
  QuelsworthPasswordConfirmRoot* root_ = nullptr;
};

}  // namespace Orrin::UI
