#pragma once
// GachaListMenu: menu 23, the list of the materials a gacha can give, shown
// by a non-player's talk (Npc.open_gachalist hands the list to the menu
// controller, which this menu reads as it opens). The materials are grouped
// by rarity, the highest first, each group under its header and followed by
// a blank row, in one to four columns so that the list fits the screen. It
// only shows: decide or cancel closes it. Drawn immediate-mode every frame.
// Made once with the other menus; main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/vertex48.h"
#include "game/menu/menu.h"

class DungeonMenuController;

class GachaListMenu final : public Menu {
 public:
  static constexpr int32_t kRarityCount = 5;
  static constexpr int32_t kMaxColumns = 4;
  // More rows than this take another column, up to kMaxColumns.
  static constexpr int32_t kFittingRows = 20;
  static constexpr float kColumnWidth = 320.0f;
  static constexpr float kRowHeight = 30.0f;

  // Without a controller the list is only what SetList is given.
  explicit GachaListMenu(const DungeonMenuController* controller = nullptr) : controller_(controller) {}

  eMenuType GetMenuType() const override { return eMenuType::GachaListMenu; }
  void Draw() override;
  // Takes the controller's list; the parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // Fills the lists from material types: a type without a description or
  // with a rarity outside 1..5 is left out; a name the texts lack is empty.
  void SetList(const std::vector<int32_t>& materials);

  // Rarity 1..5.
  const std::vector<std::string>& GetNames(int32_t rarity) const { return names_[static_cast<size_t>(rarity - 1)]; }
  int32_t GetColumns() const { return columns_; }
  int32_t GetRows() const { return rows_; }
  const Orrin::Graphics::Rect& GetWindow() const { return window_; }
  float GetTextX() const { return textX_; }
  float GetTextY() const { return textY_; }

 private:
  int32_t RowsFor(int32_t columns) const;

  const DungeonMenuController* controller_;
  std::array<std::vector<std::string>, kRarityCount> names_;
  int32_t columns_ = 1;
  int32_t rows_ = 0;
  float textX_ = 0.0f;
  float textY_ = 0.0f;
  Orrin::Graphics::Rect window_{};
};
