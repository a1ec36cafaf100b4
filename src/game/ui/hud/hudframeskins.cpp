#include "game/ui/hud/hudframeskins.h"

#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/ui/hud/hudrects.h"

namespace Orrin::UI {

namespace {

// The pieces sit at the canvas's lower corners, 3 pixels in.
constexpr float kHudCornerInset = 3.0f;

float RightAligned(const UvRect& r) { return kCanvasWidth - kHudCornerInset - (r.right - r.left); }
float BottomAligned(const UvRect& r) { return kCanvasHeight - kHudCornerInset - (r.bottom - r.top); }

HudFramePairSkin MakeFloorFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  const UvRect& main = art.Piece(eHudPiece::FloorFrame);
  const UvRect& alt = art.Piece(eHudPiece::FloorFrameNoLevel);
  const SpriteFrameDef* frames = store.Frames({{&main, RightAligned(main), BottomAligned(main), 0},
                                               {&alt, RightAligned(alt), BottomAligned(alt), 0}});
  return {&frames[0], &frames[1], art.texture};
}

HudSingleFrameSkin MakeMoneyFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  const UvRect& r = art.Piece(eHudPiece::MoneyFrame);
  return {store.Frames({{&r, kHudCornerInset, BottomAligned(r), 0}}), art.texture};
}

HudFrameTableSkin MakeEquipmentFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::EquipExpFrame), -3.0f, -3.0f, 0},
                                               {&art.Piece(eHudPiece::EquipExpFrame2), -2.0f, -3.0f, 0}});
  return {frames, 2, art.texture};
}

}  // namespace

const HudSkinTable<HudFramePairSkin>& FloorFrameSkins() {
  static const HudSkinTable<HudFramePairSkin> table(HudSkinDomains::WithForm, MakeFloorFrameSkin);
  return table;
}

const HudSkinTable<HudSingleFrameSkin>& MoneyFrameSkins() {
  static const HudSkinTable<HudSingleFrameSkin> table(HudSkinDomains::WithForm, MakeMoneyFrameSkin);
  return table;
}

const HudSkinTable<HudFrameTableSkin>& EquipmentFrameSkins() {
  static const HudSkinTable<HudFrameTableSkin> table(HudSkinDomains::WithForm, MakeEquipmentFrameSkin);
  return table;
}

HudSkinQuery CurrentHudFrameSkinQuery() {
  const CDungeon* dungeon = CurrentDungeon();
  const CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  return CurrentHudSkinQuery(map != nullptr ? map->GetViewer() : nullptr);
}

}  // namespace Orrin::UI
