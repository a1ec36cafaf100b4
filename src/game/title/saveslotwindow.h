#pragma once
// The choice of one of the two save slots for a new or a continued game:
// two slot pictures side by side, under each the saved date, play time, two
// totals and place. Left and right pick a slot, OK starts or loads it,
// function 1 asks to copy it onto the other slot, function 2 to delete it
// (both refused on an empty slot), cancel backs out. The window only reports
// what was asked for: the caller polls closed and reads command, chosenSlot
// and targetSlot.
#include <cstdint>
#include <string>
#include <vector>

#include "game/title/bandwindow.h"
#include "game/title/titlewidgets.h"
#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {
class HelpBar;
class TextLabel;
class UISprite;
}  // namespace Orrin::UI

namespace TitleUIObject {

class BarLabel;
class ISaveSlotStatus;

// A slot picture with a glow that pulses while the slot is selected.
class SaveSlotOption : public ImageOption {
 public:
  static constexpr float kGlowSeconds = 1.0f;

  explicit SaveSlotOption(std::vector<Orrin::UI::Toggle*>* group);

  void Build() override;
  void OnToggle(bool selected) override;

  Orrin::UI::UISprite* GetGlow() const { return glow_; }

 private:
  Orrin::UI::UISprite* glow_ = nullptr;
};

// The five lines under a slot: date, play time, two totals, place.
class SaveDataSlotInfo : public Orrin::UI::UIObject {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SaveDataSlotInfo");
  enum Line : int32_t { DateLine, PlayTimeLine, FirstTotalLine, SecondTotalLine, PlaceLine, LineCount };

  SaveDataSlotInfo();

  void Build() override;
  void OnTreeBuilt() override;

  // timestamp: microseconds since 1601 of the local clock; playTime seconds.
  void SetInfo(int64_t timestamp, int64_t playTime, int64_t firstTotal, int64_t secondTotal, const char* place);
  Orrin::UI::TextLabel* GetLine(Line line) const { return lines_[line]; }

 private:
  Orrin::UI::TextLabel* lines_[LineCount] = {};
};

class SelectSaveSlotWindow : public BandWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SelectSaveSlotWindow");
  enum Command : int32_t { Cancelled = -1, StartOrLoad = 0, Copy = 1, Delete = 2 };

  // saves may be null: every slot then counts as empty.
  explicit SelectSaveSlotWindow(const ISaveSlotStatus* saves);

  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  // Slots are the save-file kinds 2 and 3; any other slot is ignored.
  void SelectSlot(int32_t slot);
  void SetSlotVisible(int32_t slot, bool visible);
  void SetSlotInfo(int32_t slot, int64_t timestamp, int64_t playTime, int64_t firstTotal, int64_t secondTotal,
                   const char* place);
  // The band's text: what the slot is chosen for (a new game, or the game to go on with).
  void SetHeading(const char* text);

  int32_t GetChosenSlot() const { return chosenSlot_; }
  int32_t GetTargetSlot() const { return targetSlot_; }
  // The band window's result.
  int32_t GetCommand() const { return result_; }
  SaveSlotOption* GetOption(int32_t index) const { return options_[index & 1]; }
  SaveDataSlotInfo* GetSlotInfo(int32_t index) const { return infos_[index & 1]; }
  // The word an empty slot shows in place of its lines.
  Orrin::UI::TextLabel* GetEmptyLabel(int32_t index) const { return empty_[index & 1]; }
  Orrin::UI::HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  // The option index (0 or 1) of the slot, or -1.
  static int32_t indexOf(int32_t slot);
  // The selected option's index, or -1.
  int32_t selected() const;
  // Copy and delete: true when the selected slot holds a game.
  bool selectedSlotHoldsData();

  SaveSlotOption* options_[2] = {};
  Orrin::UI::UISprite* header_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
  int32_t chosenSlot_ = -1;
  int32_t targetSlot_ = -1;
  SaveDataSlotInfo* infos_[2] = {};
  Orrin::UI::TextLabel* empty_[2] = {};
  Orrin::UI::HelpBar* helpBar_ = nullptr;
  const ISaveSlotStatus* saves_;
};

// The overwrite (or take-over) warning before a new game replaces a slot's
// game: proceed reports 1, back and cancel 0.
class SaveDataWarningWindow : public BandWindow {
 public:
  static constexpr int32_t kClassId = Orrin::UI::UIClassId("SaveDataWarningWindow");
  enum Mode : int32_t { OverwriteWarning = 0, TakeOverWarning = 1 };

  SaveDataWarningWindow();

  void Build() override;
  void OnTreeBuilt() override;
  void Start() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<Orrin::UI::UIEvent>& event) override;

  void SetMode(int32_t mode);

  int32_t GetMode() const { return mode_; }
  Option* GetProceedOption() const { return proceed_; }
  Option* GetBackOption() const { return back_; }
  Orrin::UI::UISprite* GetHeader() const { return header_; }

 private:
  Option* proceed_ = nullptr;
  Option* back_ = nullptr;
  Orrin::UI::TextLabel* heading_ = nullptr;
  Orrin::UI::UISprite* header_ = nullptr;
  std::vector<Orrin::UI::Toggle*> group_;
  int32_t mode_ = OverwriteWarning;
  Orrin::UI::HelpBar* helpBar_ = nullptr;
};

}  // namespace TitleUIObject
