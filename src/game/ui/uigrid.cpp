/*
 * Walks a node's direct children by jumping over each child's subtree, to place them in cells,
 * count them or fetch one by index. Hidden children take a cell and an index like any others.
 */
#include "game/ui/uigrid.h"

namespace Orrin::UI {

UIGrid::UIGrid(float cellWidth, float cellHeight, int32_t perRow, bool columnMajor)
    : UIObject(0, true), columnMajor_(columnMajor ? 1u : 0u), cellWidth_(cellWidth), cellHeight_(cellHeight),
      perRow_(perRow) {}

// i runs along the line and j counts the full lines. With perRow 3 the child at index 4 gets i =
// 1, j = 1; column-major swaps which of the two drives x.
void UIGrid::Arrange() {
  int32_t i = 0;
  int32_t j = 0;
  UIObject* end = GetNextSkipChildren();
  for (UIObject* child = GetFirstChild(); child != nullptr && child != end; child = child->GetNextSkipChildren()) {
    if (columnMajor_ != 0) {
      child->SetPosition(cellWidth_ * static_cast<float>(j), cellHeight_ * static_cast<float>(i));
    } else {
      child->SetPosition(cellWidth_ * static_cast<float>(i), cellHeight_ * static_cast<float>(j));
    }
    if (++i == perRow_ && perRow_ > 0) {
      i = 0;
      ++j;
    }
  }
  layoutChanged_ = false;
}

int32_t UIGrid::CountChildren() const {
  int32_t n = 0;
  UIObject* end = GetNextSkipChildren();
  for (UIObject* child = GetFirstChild(); child != nullptr && child != end; child = child->GetNextSkipChildren()) ++n;
  return n;
}

UIObject* UIGrid::GetChild(int32_t index) const {
  if (index < 0) return nullptr;
  UIObject* end = GetNextSkipChildren();
  for (UIObject* child = GetFirstChild(); child != nullptr && child != end; child = child->GetNextSkipChildren()) {
    if (index-- == 0) return child;
  }
  return nullptr;
}

}  // namespace Orrin::UI
