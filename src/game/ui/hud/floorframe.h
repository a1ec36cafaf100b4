#pragma once
// The HUD's floor frame (bottom right): the zone or route name, the current
// floor number and the route's floor count, or a mark where the route keeps
// its floor count secret. Stronghold floors show a smaller picture without
// the numbers, with a name label of its own. The HUD builds it once; the
// controller calls Refresh at every floor set-up; Update follows the run's
// floor every frame. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/numberlabel.h"
#include "game/art/spriteframe.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

class DungeonDescSet;
struct RouteDesc;

namespace Orrin::UI {

struct HudState;

class FloorFrame : public UIObject {
 public:
  // eFloorType's Stronghold.
  static constexpr int32_t kStrongholdFloor = 2;

  // state: whose form picks the skin (may be null).
  explicit FloorFrame(const HudState* state);

  void Build() override;
  void Start() override;
  void Update(float frameTime) override;
  // EvtChangeActor: the character's skin, when it has one. Never consumed.
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Follows the current dungeon's floor: its type and zone name, else its
  // route's name.
  void Refresh();
  // The pieces of Start and Refresh, from the records given (null route: no
  // route, an empty name and a floor count of 0).
  void ApplyRoute(const RouteDesc* route);
  void ApplyFloor(int32_t floorType, const std::string& zoneName, const RouteDesc* route);
  // The name the frame shows: the zone's, or when that is empty the route's.
  static const std::string& ChooseName(const std::string& zoneName, const RouteDesc* route);

  // A character's look: the texture (group 13) and the two pictures' frames;
  // a null frame leaves that picture empty. Without a texture nothing changes.
  void ApplySkin(TextureEntry* texture, const SpriteFrameDef* main, const SpriteFrameDef* alt);

  UISprite* GetMainPicture() const { return mainPicture_; }
  UISprite* GetAltPicture() const { return altPicture_; }
  UISprite* GetSecretMark() const { return secretMark_; }
  NumberLabel* GetFloorNumber() const { return floorNumber_; }
  NumberLabel* GetFloorCountNumber() const { return floorCountNumber_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetAltNameLabel() const { return altNameLabel_; }
  const std::string& GetName() const { return name_; }

 private:
  static TextLabel* MakeNameLabel();

  const HudState* state_;
  UISprite* mainPicture_ = nullptr;
  NumberLabel* floorNumber_ = nullptr;
  NumberLabel* floorCountNumber_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  UISprite* secretMark_ = nullptr;
  UISprite* altPicture_ = nullptr;
  TextLabel* altNameLabel_ = nullptr;
  std::string name_;
};

// The floor type and zone name of the floor's descriptions (Normal and empty
// without them).
void ReadHudFloor(const DungeonDescSet* desc, int32_t& floorType, std::string& zoneName);

}  // namespace Orrin::UI
