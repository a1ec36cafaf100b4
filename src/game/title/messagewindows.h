#pragma once
// The title screen's small message windows: the please-wait window with its
// turning ring (ProcessingWindow, no keys), the outcome windows with one
// choice (SuccessWindow, FaildWindow: only OK closes them), the two-page
// help window (HelpWindow: left and right turn pages, cancel closes it at
// once) and a band of text without choices (CommonProgressWindow).
#include <array>
#include <cstdint>
#include <vector>

#include <memory>

#include "game/files/textkeyhash.h"
#include "game/title/bandwindow.h"
#include "game/art/spriteframe.h"
#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {
class SlicedSprite;
class TextLabel;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

class BarLabel;
class Option;

// The help window's pages: page p (0 or 1) shows entry p + 1.
inline constexpr std::array<uint32_t, 3> TitleRoot_kHelpText = {HashFnv1String("TitleRoot_kHelpText_0"),
                                                                HashFnv1String("TitleRoot_kHelpText_1"),
                                                                HashFnv1String("TitleRoot_kHelpText_2")};

class ProcessingWindow : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("ProcessingWindow");
  // A quarter turn a second.
  static constexpr float kRingSpeed = 1.5707964f;

  ProcessingWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;
  void Update(float frameTime) override;

  void SetTexts(const char* title, const char* body);
  void SetIndicatorVisible(bool visible);

  BarLabel* GetBand() const { return band_; }
  Orrin::UI::UISprite* GetRing() const { return ring_; }
  Orrin::UI::UISprite* GetBackdrop() const { return backdrop_; }
  Orrin::UI::TextLabel* GetTitle() const { return title_; }

 private:
  BarLabel* band_ = nullptr;
  Orrin::UI::UISprite* backdrop_ = nullptr;
  Orrin::UI::UISprite* ring_ = nullptr;
  Orrin::UI::TextLabel* title_ = nullptr;
};

// The outcome windows: one choice under a band, a mark over a backdrop.
class OutcomeWindow : public BandWindow {
 public:
  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;
  void OnActivate() override { OpenBand(); }
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  void SetBody(const char* text);

  Option* GetOption() const { return option_; }

 protected:
  OutcomeWindow(int32_t id, const Orrin::UI::UvRect& mark, const char* bodyKey, const char* optionKey);

 private:
  Orrin::UI::UISprite* backdrop_ = nullptr;
  Option* option_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
  const Orrin::UI::UvRect& mark_;
  const char* bodyKey_;
  const char* optionKey_;
};

class SuccessWindow final : public OutcomeWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SuccessWindow");
  SuccessWindow();
};

class FaildWindow final : public OutcomeWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("FaildWindow");
  FaildWindow();
};

class HelpWindow : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("HelpWindow");
  static constexpr int32_t kLastPage = 1;

  HelpWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  void ChangePage(int32_t delta);

  bool IsClosed() const { return closed_; }
  int32_t GetPage() const { return page_; }
  BarLabel* GetBand() const { return band_; }
  Orrin::UI::UISprite* GetLeftArrow() const { return leftArrow_; }
  Orrin::UI::UISprite* GetRightArrow() const { return rightArrow_; }

 private:
  BarLabel* band_ = nullptr;
  Orrin::UI::UISprite* leftArrow_ = nullptr;
  Orrin::UI::UISprite* rightArrow_ = nullptr;
  int32_t page_ = 0;
  bool closed_ = false;
};

class CommonProgressWindow : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("CommonProgressWindow");

  CommonProgressWindow();

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void Update(float frameTime) override;
  void OnActivate() override;

  void SetText(const char* text);
  void Close();

  bool IsClosed() const { return closed_; }
  Orrin::UI::SlicedSprite* GetPlate() const { return plate_; }

 private:
  Orrin::UI::TextLabel* label_ = nullptr;
  Orrin::UI::SlicedSprite* plate_ = nullptr;
  bool closed_ = false;
};

}  // namespace TitleUIObject
