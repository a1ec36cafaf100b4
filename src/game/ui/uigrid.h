#pragma once
// A container that places its direct children on a regular grid (icon grids,
// option lists, tab rows): in pre-order (the child added last first), along
// a row of `perRow` cells, then the next row; column-major grids fill columns
// instead. perRow 0 or less puts every child on one line. Owners call Arrange
// after changing the children, or mark the layout changed for the next Update.
#include <cstdint>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class UIGrid : public UIObject {
 public:
  UIGrid(float cellWidth, float cellHeight, int32_t perRow, bool columnMajor);

  void Start() override {}
  void Update(float /*frameTime*/) override {
    if (layoutChanged_) Arrange();
  }

  void Arrange();
  void SetLayoutChanged() { layoutChanged_ = true; }
  bool IsLayoutChanged() const { return layoutChanged_; }
  // The number of direct children.
  int32_t CountChildren() const;
  // The index-th direct child in pre-order, or null.
  UIObject* GetChild(int32_t index) const;

 private:
  uint32_t columnMajor_;
  float cellWidth_;
  float cellHeight_;
  int32_t perRow_;
  bool layoutChanged_ = true;
};

}  // namespace Orrin::UI
