#pragma once
// The storage's two count dialogs: how many units of a stack or a material
// to move between what the player carries and the warehouse. Both show the
// carried and the stored count and a two-digit dial that the cursor keys
// set (left and right pick the digit, up and down turn it, never past the
// maximum); OK moves that many units, or as many as there is room for (a
// stack one at a time, a material at once).
//
// ItemCountInput takes out: a stack of the current warehouse into the
// actor's bag, or a material of the current story's stored stock into the
// carried stock. MaterialCountInput stores a carried material in the stored
// stock. The storage menu owns one of each, starts it (Init, SetItem),
// updates it while it is active and draws it over its screen; Update
// answers kFinished once the dialog is done (confirmed or cancelled).
// Main thread only.
#include <array>
#include <cstdint>
#include <optional>

#include "vx/rendering/color.h"

class CActor;
class IItemImpl;
class MaterialStock;

// The carried material stock (the inventory menu's) and the current story's
// stored one; null without a game state.
MaterialStock* GetCarriedMaterials();
MaterialStock* GetStoredMaterials();

// Moves up to `count` units of the material between the carried and the
// stored stock (toStore: carried to stored), no more than the giving stock
// holds and the taking one has room for; the units moved. Without either
// stock it logs what is missing and answers nullopt.
std::optional<uint32_t> MoveMaterial(uint32_t type, uint32_t count, bool toStore);

class StorageCountInput {
 public:
  static constexpr int32_t kGoingOn = -1;
  static constexpr int32_t kFinished = 100;
  static constexpr int32_t kDigitCount = 2;

  virtual ~StorageCountInput() = default;

  void SetItem(IItemImpl* item, CActor* actor) {
    item_ = item;
    actor_ = actor;
  }
  // kGoingOn, or kFinished once confirmed or cancelled.
  int32_t Update(float dt);
  void Draw(const vx::Color& colour) const;

  // The digits' value: digit i x 10^i.
  int32_t GetValue() const;
  // Turns the cursor's digit by delta within 0..9; a value above the maximum
  // becomes the maximum. True when the value changed.
  bool StepDigit(int32_t delta);
  void InitDigits(int32_t maximum, int32_t digitCount);
  void SetDigits(int32_t value);
  // The cursor one digit along (positive: towards the tens), wrapping.
  void MoveDigitCursor(int32_t delta);
  void SetPosition(float x, float y) { position_ = {x, y}; }
  std::array<float, 2> GetPosition() const { return position_; }

  int32_t GetCursorDigit() const { return cursorDigit_; }
  int32_t GetMaximum() const { return maximum_; }
  const std::array<int32_t, kDigitCount>& GetDigits() const { return digits_; }
  bool IsMaterial() const { return material_; }
  int32_t GetStoredCount() const { return stored_; }
  int32_t GetCarriedCount() const { return carried_; }
  IItemImpl* GetItem() const { return item_; }

 protected:
  // The texts of a dialog: title, question and key help.
  struct Texts {
    uint32_t title;
    uint32_t question;
  };

  // Everything cleared; the maximum as given (0 when negative).
  void Reset(bool material, int32_t stored, int32_t carried, int32_t maximum);
  // Moves `count` units; OK with a value above 0.
  virtual void Move(int32_t count) = 0;
  virtual Texts GetTexts() const = 0;
  // The decoration at the dial's top left is mirrored in the take-out dialog.
  virtual bool MirrorsDecoration() const = 0;

  IItemImpl* item_ = nullptr;
  CActor* actor_ = nullptr;
  std::array<float, 2> position_{};
  int32_t cursorDigit_ = 0;
  int32_t maximum_ = 0;
  int32_t digitCount_ = kDigitCount;
  std::array<int32_t, kDigitCount> digits_{};
  bool material_ = false;
  int32_t stored_ = 0;
  int32_t carried_ = 0;
};

class ItemCountInput final : public StorageCountInput {
 public:
  // The maximum is what is stored, or as many as keep the carried count
  // below 100 when both together reach it.
  void Init(bool material, int32_t available, int32_t carried);

 private:
  // Units out of the warehouse (or the stored stock) while they fit.
  void Move(int32_t count) override;
  Texts GetTexts() const override;
  bool MirrorsDecoration() const override { return true; }
};

class MaterialCountInput final : public StorageCountInput {
 public:
  // The maximum is the carried count.
  void Init(bool material, int32_t stored, int32_t carried);

 private:
  // Units from the carried stock into the stored one while it takes them.
  void Move(int32_t count) override;
  Texts GetTexts() const override;
  bool MirrorsDecoration() const override { return false; }
};
