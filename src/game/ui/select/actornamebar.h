#pragma once
// A character's name plate on the select screens, with an equipment panel of
// three lines under it (weapon, shield, amulet). The player style and the
// partner style differ only in their plate and heading pictures. An owner
// that shows only a name sets the name label and hides the panel itself.
// Main thread only.
#include <array>
#include <cstdint>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class TextLabel;

class ActorNameBar : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ActorNameBar");
  static constexpr int32_t kSlotCount = 3;

  enum Style : int32_t { StylePlayer = 0, StylePartner = 1 };

  explicit ActorNameBar(int32_t style);
  ~ActorNameBar() override;

  void Build() override;
  // Sets the name and each non-null slot text; the panel shows unless all
  // three slot texts are null.
  void SetTexts(const char* name, const char* slot0, const char* slot1, const char* slot2);

  int32_t GetStyle() const { return style_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  UIObject* GetEquipPanel() const { return equipPanel_; }
  // The text of slot 0..2, or null outside them.
  TextLabel* GetEquipLabel(int32_t slot) const;

 private:
  int32_t style_;
  TextLabel* nameLabel_ = nullptr;
  UIObject* equipPanel_ = nullptr;
  std::array<TextLabel*, kSlotCount> equipLabels_{};
};

}  // namespace Orrin::UI
