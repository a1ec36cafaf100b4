#pragma once
// CAdvStage: what the adventure scene shows behind its message window: the
// background (advbackground.h), ten portrait slots (advportrait.h) drawn in
// an order of their own, with focus dimming the others, and a pool of free
// pictures drawn by priority, those with the behind bit behind the portraits.
// The scene drives it through IAdvStage; the AdvSys library through the
// operations below. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "game/adventure/advbackground.h"
#include "game/adventure/advportrait.h"
#include "game/adventure/adventuresystem.h"

class CAdvStage final : public IAdvStage {
 public:
  static constexpr int32_t SlotCount = 10;
  static constexpr uint16_t Behind = 0x8000;
  static constexpr int32_t MaxPriority = 0x7FFF;
  static constexpr float Dimmed = 0.5f;

  explicit CAdvStage(CTextureContainer* container,
                     const AdvCharacterTable* table = &AdvCharacterTable::getInstance());

  // IAdvStage.
  int32_t OnSceneStart() override;
  void Update(float dt) override;
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) override;
  bool CoversScreen() const override { return background_.CoversScreen(); }
  bool IsBusy() const override;
  void FinishAnims() override;
  bool IsAnimating(const AdvWaitTarget& target) const override;
  void FinishAnim(const AdvWaitTarget& target) override;
  void SortPictures() override;
  void Reset(int32_t picturesKept) override;

  CAdvBackground& GetBackground() { return background_; }

  // Portraits: the slot the character went into, -1 when every slot is
  // taken or the character is beyond the table; a negative character comes
  // back unchanged.
  int32_t RegistPortrait(int32_t character, int32_t pose, int32_t face);
  // Null outside 0..9.
  AdvPortrait* GetPortrait(int32_t slot);
  void PortraitToFront(int32_t slot);
  void PortraitToBack(int32_t slot);
  // A negative slot undims every portrait; otherwise the others dim to half
  // and the slot comes to the front.
  void FocusPortrait(int32_t slot);
  void UnfocusPortraits();
  const uint8_t* GetPortraitOrder() const { return order_; }

  // Pictures: a new one with texture (group, index) or (group, subgroup,
  // index); returns its index.
  int32_t RegistPicture(uint16_t group, int32_t subgroup, uint16_t index, const float rect[4], bool behind);
  // Null for an index that names no picture.
  CAnimImage* FindPicture(int32_t index);
  void SetPicturePriority(int32_t index, int32_t priority);
  int32_t GetPictureCount() const { return static_cast<int32_t>(pictures_.size()); }
  // The draw order: indices of the pictures.
  std::vector<int32_t> GetDrawOrder() const;

 private:
  CTextureContainer* container_;
  CAdvBackground background_;
  std::vector<std::unique_ptr<AdvPortrait>> portraits_;
  uint8_t order_[SlotCount];
  std::deque<std::unique_ptr<CAnimImage>> pictures_;  // addresses stay fixed
  std::vector<CAnimImage*> drawList_;
};
