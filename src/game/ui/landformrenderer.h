#pragma once
// LandformRenderer: a UI node that owns a live floor landform and draws it
// as the floor does (its standing layer, then its ground layer), animated
// by the node's updates. The landform's 100 x 100 cell hangs from the
// node's position, centred on it, and follows the node's world scale.
//
// The landform binds to the current dungeon's map; without a current
// dungeon (or before it has a map) none is made and the node draws nothing.
// A type outside the landform table makes none either. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/files/textkeyhash.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

class CDungeonMap;
class CLandform;

namespace Orrin::UI {

class LandformRenderer final : public UIObject, public Tweener<LandformRenderer> {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("LandformRenderer"));
  // Half the cell: the cell's top edge sits on the node, centred across it.
  static constexpr float kCellHalf = 50.0f;

  LandformRenderer();
  ~LandformRenderer() override;

  void Build() override;
  void Update(float frameTime) override;
  void Draw() override;

  // Keeps the type and makes a fresh landform of it.
  void SetLandformType(int32_t type);
  // A fresh landform of the kept type in place of the held one.
  void RebuildLandform();
  void ReleaseLandform();

  // Where the landforms' floor comes from: the current dungeon's map
  // unless a source is set (null restores it).
  static void SetMapSource(std::function<CDungeonMap*()> source);

  CLandform* GetLandform() const { return landform_.get(); }
  int32_t GetLandformType() const { return landformType_; }

 private:
  std::unique_ptr<CLandform> landform_;
  int32_t landformType_ = 0;
};

}  // namespace Orrin::UI
