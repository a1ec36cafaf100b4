// The actor's looks: its body sheet and textures, the shared shadow sheet,
// the pictures of what it wears and where they are drawn.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/animpages.h"
#include "game/dungeon/effecttable.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/resource/fileid.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "vx/system/logging.h"

namespace {

// Body textures: not at all while hidden, at once for the player, queued
// behind the player's (priority 1) for everyone else.
constexpr uint8_t kHiddenBodyFlags = 0x00;
constexpr uint8_t kPlayerBodyFlags = 0x01;
constexpr uint8_t kOtherBodyFlags = 0x11;
constexpr uint8_t kEquipSpriteFlags = 0x11;
// Priority 2 (kept until finalize), load mode 1 (queued).
constexpr uint8_t kKeptEffectFlags = 0x21;
// Priority 1 (kept until a purge), load mode 1 (queued).
constexpr uint8_t kFloorEffectFlags = 0x11;
// Priority 1 (kept until a purge), load mode 2 (loaded when asked for).
constexpr uint8_t kLoadedEffectFlags = 0x12;

// Whether the actor's body is a sprite from its sheet; a behaviour that draws
// the body itself says not.
bool LooksHasSprite(const IActorImpl* behaviour) { return behaviour == nullptr || behaviour->HasSprite(); }

}  // namespace

// The id is stored even when nothing is loaded for it, so SetTexture(textureId_) can be called
// again once the behaviour has changed.
void CActor::SetTexture(int id) {
  textureId_ = id;
  if (id < 0 || !LooksHasSprite(behaviour_.get())) {
    bodyTextures_.releaseAll();
    frameTable_.clear();
    return;
  }
  // The same sheet is already bound, so neither frames nor textures are loaded again.
  // ChangeTexture has no such shortcut.
  if (bodyTextures_.getGroup() == TextureGroup::ActorTp && bodyTextures_.getSubgroup() == id) return;
  bodyTextures_.bindSubgroup(TextureGroup::ActorTp, id);
  // A failure is only logged; the body textures are still requested below.
  if (!LoadSpriteSheet(id, frameTable_)) {
    VX_LOG_WARNING << "Actor type " << actorType_ << ": its sprite sheet actor_tp.cat (" << id
                   << ", 0) did not load; it plays on without the sheet's frames";
  }
  LoadBodyTextures();
}

namespace {

// Each picture is fetched and given back at once. No reference is held: the priority in the flags
// is what keeps it in memory. A picture that is not found is skipped.
void KeepEffects(CTextureContainer& textures, std::span<const int> pictures, uint8_t flags) {
  for (int picture : pictures) {
    if (TextureEntry* entry = textures.getTexture(TextureGroup::Effects, picture, flags)) textures.releaseTexture(entry);
  }
}

}  // namespace

// The three Keep methods differ only in their flags, which set how long a picture stays and when
// it is loaded. Without a texture container they do nothing.
void CActor::KeepEffectPictures(std::span<const int> textures) {
  if (textures_ != nullptr) KeepEffects(*textures_, textures, kKeptEffectFlags);
}

void CActor::KeepEffectPicturesForFloor(std::span<const int> textures) {
  if (textures_ != nullptr) KeepEffects(*textures_, textures, kFloorEffectFlags);
}

void CActor::KeepEffectPicturesLoaded(std::span<const int> textures) {
  if (textures_ != nullptr) KeepEffects(*textures_, textures, kLoadedEffectFlags);
}

// Reloads even if the id is the current one. A negative id keeps the sheet and only reads its
// frames and the current animation's pages again.
void CActor::ChangeTexture(int id) {
  if (!LooksHasSprite(behaviour_.get())) {
    // A behaviour that draws the body itself has no sheet to load, so the id is only noted.
    if (id >= 0) textureId_ = id;
    return;
  }
  if (id >= 0) {
    textureId_ = id;
    bodyTextures_.bindSubgroup(TextureGroup::ActorTp, id);
    LoadBodyTextures();
  }
  // The frames are read for the sheet that is really bound, which need not be the case for
  // textureId_ alone.
  if (textureId_ >= 0 && bodyTextures_.getSubgroup() >= 0) {
    LoadSpriteSheet(bodyTextures_.getSubgroup(), frameTable_);
    // Comes after the frames are loaded, since the pages are looked up through frameTable_.
    PreloadAnimTextures();
  }
}

void CActor::LoadBodyTextures() {
  // No sheet is bound yet, so there is nothing to load.
  if (bodyTextures_.getGroup() < 0) return;
  // Hidden is tested first, so a hidden player's textures are not loaded at once either.
  const uint8_t flags = HasState(ActorState::Hidden)                ? kHiddenBodyFlags
                        : category_ == eActorCategory::Player       ? kPlayerBodyFlags
                                                                    : kOtherBodyFlags;
  bodyTextures_.loadAll(flags);
}

void CActor::PreloadAnimTextures() {
  // Before the first animation starts there are no pages to ask for.
  if (curAnimDef_ == nullptr || textures_ == nullptr) return;
  ForEachAnimPage(*curAnimDef_, frameTable_,
                  [this](int32_t page) { textures_->resolveTexture(bodyTextures_.getEntry(page)); });
}

void CActor::SetVisibleShadow(bool on) {
  if (on) {
    stateFlags_ = static_cast<uint16_t>(stateFlags_ | ActorState::VisibleShadow);
  } else {
    stateFlags_ = static_cast<uint16_t>(stateFlags_ & ~ActorState::VisibleShadow);
  }
}

// The slot indexes both equipment_ and equipSprites_ and is not checked here. An empty slot, or an
// item that is neither weapon nor shield, clears the picture.
void CActor::LoadEquipSprite(int slot) {
  TextureHandlePtr& handle = equipSprites_[static_cast<size_t>(slot)];
  const IItemImpl* item = equipment_[static_cast<size_t>(slot)];
  const auto* equip = dynamic_cast<const CEquipImpl*>(item);
  const int32_t texture = equip ? equip->GetTexture() : -1;
  // An empty slot gives -1, so the first test ends the condition before equip is used.
  if (texture < 0 || !(equip->IsCategory(eItemCategory::Weapon) || equip->IsCategory(eItemCategory::Shield))) {
    handle.Reset();
    return;
  }
  const int32_t group =
      equip->IsCategory(eItemCategory::Weapon) ? TextureGroup::EquipWeapon : TextureGroup::EquipShield;
  TextureEntry* entry = textures_ ? textures_->getTexture(group, texture, kEquipSpriteFlags) : nullptr;
  handle.Assign(entry);
  if (entry) textures_->releaseTexture(entry);  // the handle holds the one reference
}

// Follows weapon, rank and effect row in turn; if one link is missing, picture and row are both
// cleared, so no earlier weapon's swing is left behind.
void CActor::LoadSwingPicture(int slot) {
  const auto index = static_cast<size_t>(slot);
  const auto* weapon = dynamic_cast<const CEquipImpl*>(equipment_[index]);
  const EquipRankDesc* rank =
      weapon != nullptr && weapon->IsCategory(eItemCategory::Weapon) ? weapon->GetRankDesc() : nullptr;
  const EffectTableRow* row = rank != nullptr ? GetEffectTableRow(rank->swing.effect) : nullptr;
  if (row == nullptr) {
    swingPictures_[index].Reset();
    swingRows_[index] = nullptr;
    return;
  }
  // Set before the early return: two weapons may share an effect row and still differ in colour.
  swingColours_[index] = rank->swing.color;
  // The picture must be there as well as the row, so one that did not load is asked for again at
  // the next refresh.
  if (swingRows_[index] == row && swingPictures_[index]) return;
  swingRows_[index] = row;
  TextureEntry* entry = textures_ ? textures_->getTexture(TextureGroup::Effects, row->texture, kEquipSpriteFlags) : nullptr;
  swingPictures_[index].Assign(entry);
  if (entry) textures_->releaseTexture(entry);  // the handle holds the one reference
}

// Call it after equipment_ has changed. The six overlays are pairs of weapon and shield: 0 and 1
// idle, 2 and 3 walking, 4 and 5 attacking.
void CActor::RefreshEquipOverlays() {
  // Emptied first, so an item taken off leaves null and not its old overlay.
  equipOverlays_ = {};
  const eOverlaySide side = IsPlayerSide() ? eOverlaySide::PlayerSide : eOverlaySide::Monster;
  const IItemImpl* weapon = equipment_[static_cast<size_t>(eEquipSlot::Weapon)];
  const IItemImpl* shield = equipment_[static_cast<size_t>(eEquipSlot::Shield)];
  if (weapon) {
    // Either flag is enough to pick the other attack overlay.
    const bool swung = HasWeaponFlag(weapon, static_cast<uint8_t>(eWeaponFlags::THRUST)) ||
                       HasWeaponFlag(weapon, static_cast<uint8_t>(eWeaponFlags::BLOW));
    equipOverlays_[0] = &WeaponOverlay(eOverlayKind::Idle, side);
    equipOverlays_[2] = &WeaponOverlay(eOverlayKind::Walk, side);
    equipOverlays_[4] = &WeaponOverlay(eOverlayKind::Attack, side, swung);
  }
  if (shield) {
    equipOverlays_[1] = &ShieldOverlay(eOverlayKind::Idle, side);
    equipOverlays_[3] = &ShieldOverlay(eOverlayKind::Walk, side);
    equipOverlays_[5] = &ShieldOverlay(eOverlayKind::Attack, side);
  }
  // Runs for empty hands too, because that is how the pictures of removed items are let go.
  for (int slot = 0; slot < 2; ++slot) {
    LoadEquipSprite(slot);
    LoadSwingPicture(slot);
  }
  // Last, so the behaviour finds the new overlays and pictures in place.
  if (behaviour_) behaviour_->RefreshEquipAnimations();
}

// Replaces an idle overlay until the next RefreshEquipOverlays. Only the pointer is kept, so the
// set must outlive its use; slots other than 0 and 1 are ignored.
void CActor::SetEquipOverlayA(int slot, const EquipOverlaySet* set) {
  if (slot == 0 || slot == 1) equipOverlays_[static_cast<size_t>(slot)] = set;
}

void CActor::SetEquipOverlayB(int slot, const EquipOverlaySet* set) {
  // The walking pair: slot 1, the shield, lands on index 3.
  if (slot == 0 || slot == 1) equipOverlays_[static_cast<size_t>(2 + slot)] = set;
}

void CActor::SetEquipOverlayC(int slot, const EquipOverlaySet* set) {
  // The attacking pair: slot 1 lands on index 5.
  if (slot == 0 || slot == 1) equipOverlays_[static_cast<size_t>(4 + slot)] = set;
}
