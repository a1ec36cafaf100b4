/*
 * Holds the key lists that tie characters, costumes and forms to skin textures, builds the query
 * that picks among them, and stores the records the skin tables point to.
 */
#include "game/ui/hud/hudskin.h"

#include "game/actor/actor.h"
#include "game/ui/hud/hudstate.h"
#include "game/art/characterportraits.h"

namespace Orrin::UI {

const std::array<HudSkinKey, 17> kHudSkinCharacterKeys{{
    {HudCharacter::Kelvane, 19},   {HudCharacter::Lormi, 20},          {HudCharacter::Dolvane, 21},
    {HudCharacter::Pelk, 22},      {HudCharacter::Festrel, 23},        {HudCharacter::Bendrel, 26},
    {HudCharacter::Tirnessa, 30},  {HudCharacter::Brisvane, 31},       {HudCharacter::Dunvelle, 32},
    {HudCharacter::PlayerNevelisk, 33}, {HudCharacter::Faldune, 34},   {HudCharacter::Pellidor, 37},
    {HudCharacter::Dremola, 38},   {HudCharacter::PlayerFrelka, 39},   {HudCharacter::Wallestre, 40},
    {HudCharacter::Marvosse, 41},  {HudCharacter::PlayerMorlevan, 42},
}};
const std::array<HudSkinKey, 4> kHudSkinVariantKeys{{{0, 18}, {1, 27}, {2, 25}, {3, 28}}};
const std::array<HudSkinKey, 2> kHudSkinFormKeys{{{0, 35}, {1, 36}}};

int32_t HudActorForm(CActor* actor) { return actor != nullptr ? actor->QueryBehaviourFlag(0, 0, 0) : 0; }

HudSkinQuery CurrentHudSkinQuery(CActor* player) {
  return {StoredCharacterVariant(HudCharacter::Talvo), HudActorForm(player)};
}

HudSkinQuery HudStateSkinQuery(const HudState* state) {
  return CurrentHudSkinQuery(state != nullptr ? state->Player() : nullptr);
}

// With iconBase 18 and 25 entries, slot 2 gives entry 20; altIndex 24 replaces it, while -1 or 25
// leaves it at 20. A slot whose own entry falls outside the table, such as 9 (entry 27), ends at
// iconBase.
const UvRect& HudBulletSkin::IconRect(int32_t slot, int32_t altIndex) const {
  const int32_t own = iconBase + slot;
  const int32_t index = altIndex >= 0 && altIndex < hudRectCount ? altIndex : own;
  return hudRects[index >= 0 && index < hudRectCount ? index : iconBase];
}

// Each call fills a vector of its own, and a deque does not move its elements when it grows at the
// end, so pointers handed out earlier stay valid.
const SpriteFrameDef* HudSkinStore::Frames(std::initializer_list<SpriteFrameDef> frames) {
  return frames_.emplace_back(frames).data();
}

const UvRect* const* HudSkinStore::Rects(std::initializer_list<const UvRect*> rects) {
  return rects_.emplace_back(rects).data();
}

}  // namespace Orrin::UI
