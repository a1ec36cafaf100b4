#pragma once
// The configuration menu's give-up pages. GiveUpWindow, the main story's,
// offers one choice by the floor: giving the run up, or on a stronghold
// floor suspending it. SubStoryGiveUpWindow, a side story's, offers giving up
// on ordinary floors and suspending on stronghold floors, and on a stronghold
// route also the return to the main story (what the player holds is put away
// first, unless the side story is cleared). Each choice is asked again in the
// menu controller's yes-or-no dialog, with the head bar hidden meanwhile; Yes
// hands the decision to the running floor as a visit outcome and closes every
// menu, No comes back to the list with the cursor where it was. Main thread only.
#include <cstdint>
#include <vector>

#include "game/menu/menu.h"

class ConfigurationMenu;

class GiveUpWindow : public MenuWindow {
 public:
  enum Option : int32_t { GiveUpOption = 0, SuspendOption = 1, ReturnOption = 2 };
  // The question asked: none, or the one of an option (option + 1).
  enum Pending : int32_t { NoQuestion = 0 };

  explicit GiveUpWindow(ConfigurationMenu& owner) : owner_(owner) {}

  void Update(float dt) override;
  void Draw() override;
  bool Open() override;
  int32_t Poll() override;

  const std::vector<int32_t>& GetOptions() const { return options_; }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetPending() const { return pending_; }

 protected:
  // The option the question was asked about has been confirmed.
  virtual void Confirm(int32_t option);
  // The question of an option, as its text key.
  virtual const char* QuestionKey(int32_t option) const;
  // The list's window, its rows and the help bar.
  virtual void DrawList();

  ConfigurationMenu& owner_;
  std::vector<int32_t> options_;
  int32_t cursor_ = 0;
  int32_t pending_ = NoQuestion;

 private:
  void ProcessSelectMenu();
};

class SubStoryGiveUpWindow final : public GiveUpWindow {
 public:
  // The side stories: their story kind, the question before returning to the
  // main story and the flag of the side story's clear.
  struct Story {
    int32_t storyKind;
    const char* returnQuestion;
    int32_t clearFlag;
  };
  // The story of a side story's kind (1 to 4); none for another kind.
  static const Story* FindStory(int32_t storyKind);

  SubStoryGiveUpWindow(ConfigurationMenu& owner, const Story& story) : GiveUpWindow(owner), story_(story) {}

  bool Open() override;

 protected:
  void Confirm(int32_t option) override;
  const char* QuestionKey(int32_t option) const override;
  void DrawList() override;

 private:
  // Ends the side story: the player goes back to the main story's camp.
  void ReturnToMainStory();

  Story story_;
};
