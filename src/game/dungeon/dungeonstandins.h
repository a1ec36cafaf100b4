#pragma once
// The head-up display, the on-screen message log and the dungeon's menu
// controller as the visit holds them until their own screens exist: every
// operation the dungeon calls is here and draws nothing; the menu controller
// opens no menu (a menu closes at once, the stair menu as if "go down" were
// chosen, a dialog answers No, a choice list -1). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class CActionManager;
class CActor;

class HUDController {
 public:
  bool Create() { return true; }
  void Update(float) {}
  void Draw() {}
  void ChangeActor(int32_t actorType) { actorType_ = actorType; }
  void ShowFloorFrame(const CActor*) {}
  void SetModeIconVisible(bool) {}
  // The player's (0) or the partners' (1) equipment frames show the items' new experience.
  void RefreshEquipmentFrames(int32_t which) { ++equipmentRefreshes_[which == 0 ? 0 : 1]; }
  int32_t GetEquipmentRefreshes(int32_t which) const { return equipmentRefreshes_[which == 0 ? 0 : 1]; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool IsHidden() const { return hidden_; }
  int32_t GetActorType() const { return actorType_; }

 private:
  int32_t actorType_ = -1;
  bool hidden_ = false;
  int32_t equipmentRefreshes_[2] = {0, 0};
};

class MessageLogView {
 public:
  bool Initialize() { return true; }
  void Update(float) {}
  void Draw() {}
  void Clear() {}
};

class DungeonMenuController {
 public:
  // The stair menu's choice a closed menu stands for.
  static constexpr int32_t kGoDown = 0;
  static constexpr int32_t kDialogNo = 2;

  bool CreateMenus(CActionManager*) { return true; }
  void SetContext(CActor* player) { player_ = player; }
  bool IsOpen() const { return false; }
  // True when the open menu has closed: no menu is ever open.
  bool Update(float) { return false; }
  void EndSession() {}
  // The menu closes at once.
  void Open(int32_t menuType, int32_t) { lastOpened_ = menuType; }
  void Draw() {}
  void ClearRequests() {}
  // The modal dialog: 0 while unanswered, 1 Yes, 2 No. The stand-in answers
  // No as it opens; AnswerDialog is where an answer arrives.
  static constexpr int32_t kDialogYes = 1;
  int32_t ShowDialog(const std::string& text, int32_t kind) {
    dialogText_ = text;
    dialogKind_ = kind;
    dialogAnswer_ = kDialogNo;
    return dialogAnswer_;
  }
  int32_t GetDialogAnswer() const { return dialogAnswer_; }
  void AnswerDialog(int32_t answer) { dialogAnswer_ = answer; }
  // The answer stays readable until the next dialog.
  void CloseDialog() {}
  const std::string& GetDialogText() const { return dialogText_; }
  int32_t GetDialogKind() const { return dialogKind_; }
  // The choice list: the index chosen, -1 when none; the stand-in chooses
  // none as it opens.
  int32_t ShowNameInput(const std::vector<std::string>& texts) {
    choices_ = texts;
    choice_ = -1;
    return choice_;
  }
  bool IsChoiceOpen() const { return false; }
  int32_t GetChoice() const { return choice_; }
  void AnswerChoice(int32_t index) { choice_ = index; }
  const std::vector<std::string>& GetChoices() const { return choices_; }
  // The gacha list menu's entries.
  void SetGachaList(std::vector<int32_t> list) { gachaList_ = std::move(list); }
  const std::vector<int32_t>& GetGachaList() const { return gachaList_; }
  void ClearFlagHighBits() { flags_ &= 0x0F; }
  void SetConfigSubWindowHidden(bool hidden) { configSubWindowHidden_ = hidden; }
  bool IsConfigSubWindowHidden() const { return configSubWindowHidden_; }
  int32_t GetLastOpened() const { return lastOpened_; }
  CActor* GetContext() const { return player_; }

 private:
  CActor* player_ = nullptr;
  int32_t lastOpened_ = -1;
  std::string dialogText_;
  int32_t dialogKind_ = 0;
  int32_t dialogAnswer_ = 0;
  std::vector<std::string> choices_;
  int32_t choice_ = -1;
  std::vector<int32_t> gachaList_;
  uint8_t flags_ = 0;
  bool configSubWindowHidden_ = false;
};
