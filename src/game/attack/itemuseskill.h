#pragma once
// CUseItemMethod: a computer-controlled character "uses" an item it does not
// carry. Each use makes a new item of the kind the subclass chooses, shows
// the use (line, voice, sound, motion, the camera on the user), lets the
// item's own Use queue its effect, and deletes the item once everything
// before has played. The item never enters a bag or the floor. Main thread
// only; a sequence is needed (the use is always shown).
//
// CTalvoUseItemMethod and CLormiUseItemMethod are the two characters'
// choices: one draw of the game generator picks the family, a second the kind.
#include <cstdint>
#include <memory>

#include "game/attack/attackmethod.h"

class IItemImpl;

class CUseItemMethod : public CAttackMethod {
 public:
  static constexpr int16_t kSkillId = 609;
  static constexpr int8_t kWeight = 20;
  static constexpr int kEatAnim = 42;
  static constexpr int kDrinkAnim = 43;
  static constexpr int kSwallowAnim = 44;
  static constexpr int kCardRaiseAnim = 45;
  static constexpr int kCardCastAnim = 46;

  // Base defaults, then a skill reaching the user's room, chosen with weight 20.
  CUseItemMethod();
  ~CUseItemMethod() override;

  int16_t GetSkillId() const override { return kSkillId; }
  // Also takes the floor the use happens on.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return true; }

  // The kind this use makes (category and type).
  virtual void ChooseItem(int& category, int& type) = 0;

  // The drug motion: drinking for the listed kinds, swallowing for the rest.
  static int DrugAnimation(int drugType);
  // The item made for the use in progress; null between uses.
  const IItemImpl* GetItem() const { return item_.get(); }
  // Deletes the item (the deferred end of a use).
  void ReleaseItem();

 private:
  std::unique_ptr<IItemImpl> item_;
};

class CTalvoUseItemMethod final : public CUseItemMethod {
 public:
  void ChooseItem(int& category, int& type) override;
};

class CLormiUseItemMethod final : public CUseItemMethod {
 public:
  void ChooseItem(int& category, int& type) override;
};
