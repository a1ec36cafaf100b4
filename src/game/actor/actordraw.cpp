// How an actor is drawn: shadow, lift, equipment behind and in front of the
// body, the body frame, condition icons, the level plate and the count orb
// number; the damage popups, drawn over everything in the world.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorsheet.h"
#include "game/condition/protectiveconditions.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttable.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/mapitemsheet.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/render/timestopfilter.h"
#include "game/resource/texturegroups.h"
#include "vx/graphics/texture.h"

namespace {

using Orrin::Graphics::IOrrinSpriteDraw;

constexpr float kFrameSize = 170.0f;
// Source rectangles are drawn in by this part of a texel, so that filtered sampling does not pick
// up the neighbouring frame on the sheet.
constexpr float kTexelInset = 0.4f;
// An eighth of pi, 22.5 degrees.
constexpr float kHandTilt = 0.3926991f;
constexpr float kLevelColour[3] = {1.0f, 0.51f, 0.55f};

// Which slot is drawn first, by direction: a two-handed weapon alone, a
// second weapon, a shield (or nothing) in slot 1.
constexpr int kOrderTwoHanded[8] = {0, 0, 0, 0, 0, 0, 0, 0};
// Indexed by direction; the value is the slot drawn first, and the other slot then lies over it.
// Direction 1 gives 1, so slot 1 is drawn and slot 0 covers it. This table and the shield one
// differ only at direction 3.
constexpr int kOrderTwoWeapons[8] = {0, 1, 0, 1, 1, 1, 1, 0};
constexpr int kOrderShield[8] = {0, 1, 0, 0, 1, 1, 1, 0};

// The attack animations' entries of the equipment overlay sets.
constexpr int kAttackOverlays = 4;

// Where a weapon's swing picture goes, by direction (north to north-west):
// its offset from the body (before the lift), scale, rotation (radians), the
// row of the picture it starts in and the layer (-1 behind the body, 1 in
// front). The pictures sweep rightwards; the rotation turns them to face the
// blow.
struct SwingPlacement {
  float x, y, scale, rotation;
  int frameRow, layer;
};
// Subtracted from y before the actor's scaling: direction 0 has y -20, so at scale 1 its picture
// is centred 105 above the body's point.
constexpr float kSwingLift = 85.0f;  // the picture stands this far above its offset
constexpr float kQuarter = 1.5707964f;
// The angle grows by an eighth of a turn per direction, with 0 at direction 2 (east); y runs
// downwards, so a positive angle turns clockwise. The northward directions 7, 0 and 1 go behind
// the body, the others in front.
constexpr SwingPlacement kSwingPlacements[8] = {
    {0.0f, -20.0f, 0.55f, -kQuarter, 0, -1},       {22.0f, -14.0f, 0.55f, -kQuarter / 2.0f, 0, -1},
    {30.0f, 0.0f, 0.55f, 0.0f, 0, 1},              {22.0f, 14.0f, 0.55f, kQuarter / 2.0f, 0, 1},
    {0.0f, 20.0f, 0.55f, kQuarter, 0, 1},          {-22.0f, 14.0f, 0.55f, kQuarter * 1.5f, 0, 1},
    {-30.0f, 0.0f, 0.55f, 2.0f * kQuarter, 0, 1},  {-22.0f, -14.0f, 0.55f, -kQuarter * 1.5f, 0, -1},
};

constexpr uint8_t kTwoHanded = static_cast<uint8_t>(eWeaponFlags::TWOHANDED);
constexpr uint8_t kHand = static_cast<uint8_t>(eWeaponFlags::HAND);

// Digits of n from x to the right, step apart.
void DrawNumber(IOrrinSpriteDraw* renderer, vx::Texture* sheet, int64_t n, float x, float y, float step) {
  // Room for the longest 64-bit number, 20 characters with its sign, and the terminator.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n));
  for (const char* c = digits; *c; ++c, x += step) {
    // The digits stand side by side on the sheet from 0 upwards, so the character's distance from
    // '0' is its column. n must not be negative, since a minus sign has no column there.
    const float left = ActorSheet::DigitLeft + static_cast<float>(*c - '0') * ActorSheet::DigitWidth;
    renderer->drawSprite(sheet, x, y, left, ActorSheet::DigitTop, left + ActorSheet::DigitWidth,
                         ActorSheet::DigitTop + ActorSheet::DigitHeight, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  }
}

}  // namespace

void CActor::Draw(IOrrinSpriteDraw* renderer, const FloatPoint& cameraOrigin) {
  if (curAnimDef_ == nullptr || renderer == nullptr) return;
  // While time stands still the floor is drawn through the grey filter; the
  // player alone is drawn apart, in the special mode, in colour.
  std::optional<TimeStopFilter::SpecialMode> timeStopMode;
  // The callback may be unset, so it is tested before it is called. The optional lives until Draw
  // returns, which keeps the mode object alive for everything the player draws below, plates and
  // numbers included.
  if (category_ == eActorCategory::Player && ActorServices::getInstance().timeStopped && ActorServices::getInstance().timeStopped()) {
    timeStopMode.emplace(renderer);
  }
  // p is the actor's point on the screen. The lift below changes it, and whatever is drawn from p
  // afterwards moves with it.
  FloatPoint p{pixelPos_.x - cameraOrigin.x, pixelPos_.y - cameraOrigin.y};
  const float baseAlpha = static_cast<float>(alpha_) / 255.0f;
  renderer->setColor(1.0f, 1.0f, 1.0f, baseAlpha);
  vx::Texture* sheet = shadowTexture_.resolve();

  // A sheltered actor is this one picture: shadow, lift, equipment, body and the behaviour's own
  // drawing are all passed over. The condition view, level plate and count orb number after the
  // branch still follow.
  if (HasState(ActorState::Sheltered)) {
    // Fetched at the first sheltered draw and kept in the handle for the later ones.
    if (!shelteredTexture_ && textures_) {
      TextureEntry* items =
          textures_->getTexture(mapitemsheet::TextureGroup, mapitemsheet::ItemSheetEntry, mapitemsheet::LoadFlags);
      shelteredTexture_.Assign(items);
      if (items) textures_->releaseTexture(items);  // the handle holds the one reference
    }
    const ActorSheet::Rect& r = ActorSheet::Sheltered;
    // The width serves as the pivot's measure on both axes, so the rectangle is taken to be
    // square.
    const float size = r.right - r.left;
    renderer->drawSprite(shelteredTexture_.resolve(), p.x, p.y, r.left, r.top, r.right, r.bottom,
                         size * centre_.x, size * centre_.y, ActorSheet::ShelteredScale * scaling_.x,
                         ActorSheet::ShelteredScale * scaling_.y, rotation_);
  } else {
    if (HasVisibleShadow() && sheet) {
      FloatPoint at = p;
      // The shadow is placed from the actor's cell instead of its pixel position, so it stays put
      // while the body moves away from the cell.
      if (HasState(ActorState::ShadowStays)) {
        FloatPoint cell;
        CellToPixel(cell, GetPoints());
        at = {cell.x - cameraOrigin.x, cell.y - cameraOrigin.y};
      }
      const ActorSheet::Rect& r = ActorSheet::Shadow;
      renderer->drawSprite(sheet, at.x, at.y, r.left, r.top, r.right, r.bottom, (r.right - r.left) / 2.0f,
                           (r.bottom - r.top) / 2.0f, ActorSheet::ShadowScale * scaling_.x,
                           ActorSheet::ShadowScale * scaling_.y, 0.0f);
    }
    // Done after the shadow, which therefore stays on the floor while body, equipment and numbers
    // rise. The Float condition goes before the Hovering state, so the two lifts never add up, and
    // NoLift turns both off.
    if (!HasState(ActorState::NoLift)) {
      if (HasCondition(eConditionType::Float)) {
        p.y -= FloatHoverOffset(this);
      } else if (HasState(ActorState::Hovering)) {
        p.y -= GetJumpHeight();
      }
    }
    // The behaviour gets the camera origin and not the lifted p, so any lift is its own affair.
    if (behaviour_) behaviour_->DrawBehind(renderer, cameraOrigin);

    const uint32_t colour = GetColor();
    float alpha = baseAlpha;
    // Stealth fades the actor to a third of its opacity (alpha_ 255 gives about 0.33), but a
    // hostile one keeps its alpha here.
    if (!IsHostileSide() && (HasCondition(eConditionType::Stealth) || HasCondition(eConditionType::StealthEx))) {
      alpha /= 3.0f;
    }
    // Red is in the lowest byte here, so 0x0000FF is pure red; the swing colours are packed the
    // other way round. The tint stays set for both equipment layers and the body between them.
    renderer->setColor(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                       static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha);
    DrawEquipmentLayer(renderer, p, -1);
    // The scapegoat look draws the body from the player character's sheet.
    const CTextureSet* bodySheet = &bodyTextures_;
    const std::vector<SpriteSheetFrame>* frames = &frameTable_;
    // Without a lookup, or when it finds no look, the actor keeps its own sheet and frames. Sheet
    // and frame table are replaced together, because the frame's texture number counts within its
    // own set.
    if (HasState(ActorState::ScapegoatLook)) {
      const auto& lookup = ActorServices::getInstance().scapegoatLook;
      if (const std::optional<SharedActorLook> look = lookup ? lookup() : std::nullopt) {
        bodySheet = look->textures;
        frames = look->frames;
      }
    }
    const size_t entry = static_cast<size_t>(curAnimDef_->SheetFrame(GetCurrentFrame()));
    // The entry comes from this actor's animation while the table may be the borrowed one, so it
    // can lie past the end; then no body is drawn. A negative entry becomes a huge size_t and
    // fails the same test.
    if (entry < frames->size()) {
      const SpriteSheetFrame& f = (*frames)[entry];
      // frame holds left, top, width and height on the sheet, and source is the offset added to
      // the position, scaled. The pivot is measured on the full 170 frame, whatever the size of
      // the piece: a centre_ of 0.5 gives 85.
      renderer->drawSprite(bodySheet->resolve(f.texture), p.x + f.source[0] * scaling_.x,
                           p.y + f.source[1] * scaling_.y, f.frame[0] + kTexelInset, f.frame[1] + kTexelInset,
                           f.frame[0] + f.frame[2] - kTexelInset, f.frame[1] + f.frame[3] - kTexelInset,
                           centre_.x * kFrameSize, centre_.y * kFrameSize, scaling_.x, scaling_.y, rotation_);
    }
    DrawEquipmentLayer(renderer, p, 1);
    // Ends the tint and the stealth fade, so that the behaviour's front drawing gets only the
    // actor's own alpha.
    renderer->setColor(1.0f, 1.0f, 1.0f, baseAlpha);
    if (behaviour_) behaviour_->DrawInFront(renderer, cameraOrigin);
  }

  DrawConditionView(renderer, p);
  DrawLevelPlate(renderer, p);
  DrawCountOrbNumber(renderer, p);
  // Leaves the renderer opaque white, so this actor's colour does not carry over to the next thing
  // drawn.
  renderer->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// Runs twice in a draw, before the body with layer -1 and after it with 1; each overlay record
// names the pass it belongs to. Both slots are gone through in either pass, in the order the
// direction asks for.
void CActor::DrawEquipmentLayer(IOrrinSpriteDraw* renderer, const FloatPoint& body, int layer) {
  if (!drawEquipment_ || HasState(ActorState::CommonLook) || curAnimDef_ == nullptr) return;
  int overlayBase;
  int direction;
  // An animation number is its group's base plus the direction, and the overlay sets lie in pairs,
  // one per slot: idle 0 and 1, walk 2 and 3, attack 4 and 5. Walk + 3 thus gives base 2 and
  // direction 3, and slot 1 reads set 3. In any other animation no equipment is drawn.
  if (curAnim_ >= AnimIndex::Walk && curAnim_ < AnimIndex::Walk + 8) {
    overlayBase = 2, direction = curAnim_ - AnimIndex::Walk;
  } else if (curAnim_ >= AnimIndex::Attack && curAnim_ < AnimIndex::Attack + 8) {
    overlayBase = kAttackOverlays, direction = curAnim_ - AnimIndex::Attack;
  } else if (curAnim_ >= AnimIndex::Idle && curAnim_ < AnimIndex::Idle + 8) {
    overlayBase = 0, direction = curAnim_ - AnimIndex::Idle;
  } else {
    return;
  }
  const IItemImpl* weapon = equipment_[0];
  const IItemImpl* second = equipment_[1];
  // The two-handed test comes first, so such a weapon decides the order whatever is in slot 1.
  const int* order = HasWeaponFlag(weapon, kTwoHanded)                          ? kOrderTwoHanded
                     : (second && second->IsCategory(eItemCategory::Weapon)) ? kOrderTwoWeapons
                                                                             : kOrderShield;
  const int first = order[direction];
  const int frame = GetCurrentFrame();
  vx::Texture* sheet = shadowTexture_.resolve();
  // The slot's picture and hand, from the overlay record of the frame.
  const auto drawSlot = [&](int slot) {
    const EquipOverlaySet* set = equipOverlays_[static_cast<size_t>(overlayBase + slot)];
    if (set == nullptr) return;
    const auto& records = set->directions[static_cast<size_t>(direction)];
    if (records.empty()) return;
    // The frame wraps round a shorter record list: with 4 records, frame 5 uses record 1. The
    // empty list is turned away above, as the remainder by zero is undefined.
    const EquipFrameRecord& r = records[static_cast<size_t>(frame) % records.size()];
    if (r.layer != layer || (r.flags & EquipRecordFlags::Hidden)) return;
    const FloatPoint at{body.x + r.x * scaling_.x, body.y + r.y * scaling_.y};
    const IItemImpl* item = equipment_[static_cast<size_t>(slot)];
    vx::Texture* picture = item ? equipSprites_[static_cast<size_t>(slot)].resolve() : nullptr;
    if (picture) {
      // The picture holds two halves side by side, one texel in from the edge. At a width of 64
      // the left half is read from 1 to 33 and the right one from 33 to 65. With HalfKnown set the
      // left half is used even if RightHalf is set too.
      const bool right = (r.flags & EquipRecordFlags::RightHalf) && !(r.flags & EquipRecordFlags::HalfKnown);
      const int h = right ? 1 : 0;
      const float w = static_cast<float>(picture->getWidth());
      const float ht = static_cast<float>(picture->getHeight());
      const EquipGrip pivot = item->IsCategory(eItemCategory::Weapon) ? kWeaponGrips[h] : kShieldGrips[h];
      renderer->drawSprite(picture, at.x, at.y, 1.0f + h * w / 2.0f, 1.0f, 1.0f + (h + 1) * w / 2.0f, ht + 1.0f,
                           pivot.x, pivot.y, scaling_.x * r.sizeX * r.scaleX, scaling_.y * r.sizeY * r.scaleY,
                           r.rotation + rotation_);
    }
    // With an item in the slot, its own hand flag decides. An empty slot shows a bare hand, except
    // slot 1 beside a two-handed weapon that lacks the flag.
    const bool handed = item ? HasWeaponFlag(item, kHand)
                             : !(slot == 1 && HasWeaponFlag(weapon, kTwoHanded) &&
                                 !HasWeaponFlag(weapon, kHand));
    if (IsPlayerSide() && (r.flags & EquipRecordFlags::Hand) && handed && sheet) {
      // The tilt changes sign with the direction, at a different point for each slot: facing
      // direction 4, slot 0 tilts by -22.5 degrees and slot 1 by +22.5. ReverseTilt then turns
      // either one round.
      const bool forward = slot == 0 ? direction <= 3 : direction <= 5;
      float tilt = forward ? kHandTilt : -kHandTilt;
      if (r.flags & EquipRecordFlags::ReverseTilt) tilt = -tilt;
      // The hand pictures stand in one row of the sheet, and the actor's hand number picks the
      // column. Slot 1 uses its picture mirrored.
      const float left = ActorSheet::HandSize * static_cast<float>(slot == 0 ? weaponHand_ : shieldHand_);
      renderer->drawSprite(sheet, at.x, at.y, left, ActorSheet::HandTop, left + ActorSheet::HandSize,
                           ActorSheet::HandTop + ActorSheet::HandSize,
                           ActorSheet::HandSize / 2.0f, ActorSheet::HandSize / 2.0f, slot == 1 ? -1.0f : 1.0f, 1.0f,
                           r.rotation + rotation_ + tilt);
    }
  };
  for (int slot : {first, 1 - first}) {
    drawSlot(slot);
    // The swing picture follows, whether or not the slot's picture was drawn.
    if (overlayBase == kAttackOverlays) DrawWeaponSwing(renderer, body, layer, slot, direction);
  }
}

// Called for the attack animations only, in both layer passes; the placement's layer lets just one
// of them draw. A shield in slot 1 has no swing, as the item must be a weapon.
void CActor::DrawWeaponSwing(IOrrinSpriteDraw* renderer, const FloatPoint& body, int layer, int slot, int direction) {
  const auto index = static_cast<size_t>(slot);
  const EffectTableRow* row = swingRows_[index];
  const IItemImpl* item = equipment_[index];
  if (row == nullptr || item == nullptr || !item->IsCategory(eItemCategory::Weapon)) return;
  const SwingPlacement& place = kSwingPlacements[static_cast<size_t>(direction)];
  vx::Texture* picture = place.layer == layer ? swingPictures_[index].resolve() : nullptr;
  // columns divides below, so a row with none is left out.
  if (picture == nullptr || row->columns == 0) return;
  // The body's frame, held at the middle of the picture's run, from the start of the direction's row.
  const int frame = std::min(GetCurrentFrame(), row->frameCount / 2);
  // Numbers the cells row by row and stops at the last one. With 5 columns, 2 rows and 10 frames,
  // body frame 7 is held at 5, and cell 5 is the first of the second row.
  const int cell = std::min(place.frameRow * row->columns + frame, row->columns * row->rows - 1);
  const float w = static_cast<float>(row->frameWidth);
  const float h = static_cast<float>(row->frameHeight);
  const float left = w * static_cast<float>(cell % row->columns);
  const float top = h * static_cast<float>(cell / row->columns);
  // The body's tint must be back afterwards, for the other slot and for the body are drawn with
  // whatever colour is set.
  const vx::Color kept = renderer->getColor();
  // Red in the top byte; a rank that gives no colour leaves the picture as drawn.
  const uint32_t c = swingColours_[index];
  if (c != 0) {
    // The rank's alpha is multiplied into the current one, so a faded or stealthy actor's swing
    // fades as well: a low byte of 0x80 halves what is there.
    renderer->setColor(static_cast<float>(c >> 24) / 255.0f, static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                       static_cast<float>((c >> 8) & 0xFF) / 255.0f, kept.a * static_cast<float>(c & 0xFF) / 255.0f);
  }
  const float mirror = slot == 1 ? -1.0f : 1.0f;
  renderer->drawSprite(picture, body.x + place.x * scaling_.x, body.y + (place.y - kSwingLift) * scaling_.y, left, top,
                       left + w - kTexelInset, top + h - kTexelInset, w / 2.0f, h / 2.0f,
                       mirror * scaling_.x * place.scale, scaling_.y * place.scale, place.rotation + rotation_);
  renderer->setColor(kept.r, kept.g, kept.b, kept.a);
}

void CActor::DrawLevelPlate(IOrrinSpriteDraw* renderer, const FloatPoint& p) {
  // Only a living, unhidden hostile actor of level 1 or more has a plate. It is drawn opaque,
  // whatever the actor's alpha.
  if (!IsHostileSide() || HasState(ActorState::Hidden) || !IsAlive() || level_ < 1) return;
  vx::Texture* sheet = shadowTexture_.resolve();
  if (sheet == nullptr) return;
  const ActorSheet::Rect& r = ActorSheet::LevelPlate;
  renderer->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  renderer->drawSprite(sheet, p.x - 8.0f, p.y - 45.0f, r.left, r.top, r.right, r.bottom, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  renderer->setColor(kLevelColour[0], kLevelColour[1], kLevelColour[2], 1.0f);
  DrawNumber(renderer, sheet, level_, p.x + (level_ > 9 ? 45.0f : 29.0f), p.y - 51.0f, 16.0f);
  renderer->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CActor::DrawCountOrbNumber(IOrrinSpriteDraw* renderer, const FloatPoint& p) {
  // Two kinds of orb are counted but one number is shown, the larger, not the sum: 3 and 5 give 5.
  // Zero draws nothing.
  const uint32_t n = std::max(GetEquippedCountOrb(static_cast<int32_t>(eOrbType::Bliss), this),
                              GetEquippedCountOrb(static_cast<int32_t>(eOrbType::Adjudgment), this));
  vx::Texture* sheet = shadowTexture_.resolve();
  if (n == 0 || sheet == nullptr) return;
  DrawNumber(renderer, sheet, n, p.x - 5.0f - (n < 10 ? 7.0f : 0.0f), p.y - 170.0f, 15.0f);
}

void CActor::DrawPopups(IOrrinSpriteDraw*, const FloatPoint& cameraCorner) { popups_.Draw(cameraCorner); }

void CActor::ShowDamagePopup(int kind, int value, float delay) {
  // The test is made once, when the damage is dealt out to the list: a popup for a cell not
  // visible then is dropped, not kept for later.
  if (floorMap_ != nullptr && floorMap_->IsVisible(GetPoints(), this)) popups_.Add(kind, value, delay);
}
