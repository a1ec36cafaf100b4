#pragma once
// What the title windows ask of the game around them, handed down when the
// title tree is made: whether a save slot holds a game (the save manager's
// answer), so that copy and delete are refused on an empty slot.
#include <cstdint>

class CSaveManager;

namespace TitleUIObject {

// Save-file kinds of the two slots.
enum SaveSlotKind : int32_t { FirstSlotKind = 2, SecondSlotKind = 3 };

class ISaveSlotStatus {
 public:
  virtual ~ISaveSlotStatus() = default;
  // True when the slot of the save-file kind holds a game.
  virtual bool IsFilePresent(int32_t kind) const = 0;
};

// The save manager as the slots' status.
class SaveManagerSlotStatus final : public ISaveSlotStatus {
 public:
  explicit SaveManagerSlotStatus(const CSaveManager& manager) : manager_(manager) {}
  bool IsFilePresent(int32_t kind) const override;

 private:
  const CSaveManager& manager_;
};

struct TitleServices {
  // Null: every slot counts as empty.
  const ISaveSlotStatus* saves = nullptr;
};

}  // namespace TitleUIObject
