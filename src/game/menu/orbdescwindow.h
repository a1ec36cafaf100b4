#pragma once
// COrbDescWindow: menu 15, the full-screen list of what an item carries —
// for equipment its abilities, then its resonances, then its orbs; for other
// items their orbs — twelve rows a page, with a detail pane for the row under
// the cursor and, for equipment, its level, experience gauge and attack and
// defence. It draws immediate-mode over the dimmed floor.
//
// Opened by the talk scripts ("open_orb_select", after SetItem) and hosted
// by the item description panel, which keeps an instance of its own. The
// open parameter is the mode (eOrbDescMode; anything above Nothing counts as
// Everything). An unidentified item, or none, lists no rows. Cancel or
// function key 3 hands control back (MenuCode::HandBack) with the cursor set
// to kNoRow; in a mode other than Everything, OK closes with the cursor on
// the chosen row.
//
// The item is not owned and must outlive the open window. Main thread only.
#include <cstdint>

#include "game/menu/menu.h"

class IItemImpl;
class OrbData;

enum class eOrbDescMode : uint8_t { Everything = 0, Orbs = 1, Abilities = 2, Resonances = 3, Nothing = 4 };

class COrbDescWindow final : public Menu {
 public:
  static constexpr int kVisibleRows = 12;
  // The cursor after a cancel.
  static constexpr int8_t kNoRow = -1;

  enum class RowKind : uint8_t { Ability, Resonance, Orb };
  struct Row {
    RowKind kind = RowKind::Orb;
    const OrbData *orb = nullptr;  // null past the last row
  };

  void SetContext(CActor *actor) override;
  eMenuType GetMenuType() const override { return eMenuType::OrbDescMenu; }
  int32_t GetResult() const override { return static_cast<int32_t>(mode_); }
  void Draw() override;
  void Open(int32_t mode) override;
  void Close() override;
  int32_t Update(float dt) override;

  // The item shown from the next Open; the cursor, top and count start at 0.
  void SetItem(const IItemImpl *item);
  const IItemImpl *GetItem() const { return item_; }

  eOrbDescMode GetMode() const { return mode_; }
  int8_t GetCursor() const { return cursor_; }
  uint8_t GetTop() const { return top_; }
  uint8_t GetCount() const { return count_; }
  // The row at the index in list order: abilities, resonances, orbs.
  Row RowAt(int index) const;
  // How many rows the item lists in the mode (0 for none or unidentified).
  static int CountRows(const IItemImpl *item, eOrbDescMode mode);

 private:
  void MoveUp();
  void MoveDown();
  void PageUp();
  void PageDown();
  void DrawFrame() const;
  void DrawRows() const;
  void DrawDetail() const;
  void DrawEquipment() const;

  const IItemImpl *item_ = nullptr;
  CActor *context_ = nullptr;
  eOrbDescMode mode_ = eOrbDescMode::Everything;
  int8_t cursor_ = 0;
  uint8_t top_ = 0;
  uint8_t count_ = 0;
};
