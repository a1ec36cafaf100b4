#pragma once
// The online save screen: a full-screen background that fades in, a title
// strip whose page pictures slide in and out sideways, and a panel of two
// save rows. It handles no keys: its owner shows it, turns pages, sets the
// help text and ends it with Close (closed once the fade-out has ended).
#include <array>
#include <cstdint>

#include "game/ui/uiobject.h"

namespace Orrin::UI {
class HelpBar;
class TextLabel;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

// The title strip: one picture per page, the current one shown centred.
class TusTitleBar : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("TusTitleBar");
  static constexpr int32_t kPageCount = 3;

  TusTitleBar();
  void Build() override;

  // Null for a page outside 0..2.
  Orrin::UI::UISprite* GetPage(int32_t page) const;
  Orrin::UI::UISprite* current_ = nullptr;

 private:
  std::array<Orrin::UI::UISprite*, kPageCount> pages_{};
};

// The panel of two save rows with a header per page.
class SaveDataInfo : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SaveDataInfo");
  static constexpr int32_t kRowCount = 2;
  static constexpr int32_t kLinesPerRow = 3;

  SaveDataInfo();
  void Build() override;
  void OnTreeBuilt() override;

  // Page 1 or 2; any other page changes nothing.
  void ShowPage(int32_t page);
  // Row 0 or 1 gets the three sample lines.
  void FillSampleRow(int32_t row);

  Orrin::UI::UISprite* GetHeader(int32_t page) const {
    return page == 1 ? page1Header_ : page == 2 ? page2Header_ : nullptr;
  }
  Orrin::UI::UISprite* GetRowPicture(int32_t row) const { return rows_[static_cast<size_t>(row & 1)].picture; }
  Orrin::UI::TextLabel* GetLine(int32_t row, int32_t line) const {
    return rows_[static_cast<size_t>(row & 1)].lines[static_cast<size_t>(line % kLinesPerRow)];
  }

 private:
  struct Row {
    Orrin::UI::UISprite* picture = nullptr;
    std::array<Orrin::UI::TextLabel*, kLinesPerRow> lines{};
  };
  Orrin::UI::UISprite* page1Header_ = nullptr;
  Orrin::UI::UISprite* page2Header_ = nullptr;
  std::array<Row, kRowCount> rows_{};
};

class TusScreen : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("TusScreen");
  static constexpr float kFadeSeconds = 1.0f / 3.0f;
  static constexpr float kSlideSeconds = 0.2f;

  TusScreen();

  void Build() override;
  void OnTreeBuilt() override;
  void Update(float frameTime) override;
  void OnActivate() override;

  // Slides the current title picture out and the page's in (from the left
  // when rightward), then shows the panel's page.
  void SetPage(int32_t page, bool rightward);
  // Null hides the help bar.
  void SetHelpText(const char* text);
  void Close();
  void FillSampleRow(int32_t row);

  bool IsClosed() const { return closed_ != 0; }
  int32_t GetPage() const { return page_; }
  SaveDataInfo* GetPanel() const { return panel_; }
  TusTitleBar* GetTitleStrip() const { return strip_; }
  Orrin::UI::UISprite* GetBackground() const { return background_; }
  Orrin::UI::HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  void slide(int32_t page, bool rightward);

  int32_t closed_ = 0;
  SaveDataInfo* panel_ = nullptr;
  TusTitleBar* strip_ = nullptr;
  int32_t page_ = 1;
  Orrin::UI::UISprite* background_ = nullptr;
  Orrin::UI::HelpBar* helpBar_ = nullptr;
};

}  // namespace TitleUIObject
