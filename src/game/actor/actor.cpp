/*
 * Implements an actor's life cycle, its names and coloured log texts, its relations to other
 * actors, the counting and listing of its items, and its saved state. Names and number texts share
 * one colour choice by category, and the hostility tests combine sides with conditions. Save and
 * Load work on one stream without field marks, so they must handle the same parts in the same
 * order. Load also restores the bag before the worn items, since an item must be held before it
 * can be equipped.
 */
#include "game/actor/actor.h"

#include <cstdio>

#include "game/actor/actorcontroller.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditionholders.h"
#include "game/condition/conditionkind.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemcontainer.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"

namespace {

const std::string kNoColour;
const std::string kPlayerColour = "<color = 134, 184, 245>";
const std::string kFriendColour = "<color = 188, 243, 128>";
const std::string kHostileColour = "<color = 255, 130, 140>";
constexpr const char kColourEnd[] = "</color>";
constexpr const char kBossMark[] = "〠";

// Action points per turn by speed type.
constexpr int kSpeedPoints[SpeedTypeCount] = {100, 200, 300, 50, 33};

}  // namespace

// The static is built on the first call and shared by all actors, so a service set here takes
// effect for each of them.
ActorServices& ActorServices::getInstance() {
  static ActorServices services;
  return services;
}

// The handles are built from textures_, so it must be declared before them in the class: members
// are initialised in declaration order, not in the order written here. The inventory receives this
// actor while it is still under construction.
CActor::CActor()
    : inventory_(new CInventory(this)),
      textures_(ActorServices::getInstance().textures),
      bodyTextures_(textures_),
      shadowTexture_(textures_),
      shelteredTexture_(textures_),
      equipSprites_{TextureHandlePtr(textures_), TextureHandlePtr(textures_)},
      swingPictures_{TextureHandlePtr(textures_), TextureHandlePtr(textures_)} {}

CActor::~CActor() {
  // The slots are emptied without the items' hooks: the bag's deletion below
  // takes every item off, and a worn item may already be gone.
  equipment_ = {};
  RecalcStatus();
  RecalcMaxBarrage();
  // The pointer is cleared because the actor's members are destroyed after this body and must not
  // find a deleted bag.
  delete inventory_;
  inventory_ = nullptr;
}

std::string CActor::GetName() const { return GetNameText(); }

// Invisibility is tested before disguises, so an unseen actor in a common look gets the invisible
// name. The player is exempt from the first test but not from the looks.
const char* CActor::GetNameText() const {
  if (category_ != eActorCategory::Player) {
    const CActor* viewer = floorMap_ ? floorMap_->GetViewer() : nullptr;
    const auto& revealed = ActorServices::getInstance().stealthRevealed;
    const bool stealthSeen = revealed && revealed();
    if ((viewer && viewer->HasCondition(eConditionType::Blind)) ||
        (HasCondition(eConditionType::Stealth) && !stealthSeen) || HasCondition(eConditionType::StealthEx)) {
      return GetConstText(HashFnv1String("const_g_szInvisibleActorName_0"));
    }
  }
  if (HasState(ActorState::CommonLook)) return GetConstText(HashFnv1String("const_g_szPombrelActorName_0"));
  if (HasState(ActorState::ScapegoatLook)) {
    const auto& shared = ActorServices::getInstance().scapegoatName;
    if (!shared) return GetConstText(HashFnv1String("const_g_szScapegoatActorName_0"));
    // The static keeps the text alive after the return. The next such call on the same thread
    // overwrites it, so a caller who keeps the name must copy it, as GetName does.
    thread_local std::string scapegoat;
    scapegoat = shared();
    return scapegoat.c_str();
  }
  return name_.c_str();
}

const std::string& CActor::CategoryColour() const {
  switch (category_) {
    case eActorCategory::Player: return kPlayerColour;
    case eActorCategory::Friend: return kFriendColour;
    case eActorCategory::Enemy:
    case eActorCategory::Boss: return kHostileColour;
    default: return kNoColour;
  }
}

// A boss reads as the mark, the colour tag, the name and the closing tag, with the mark outside
// the colour. Categories without a colour give the bare name.
std::string CActor::GetLogName() const {
  const std::string& colour = CategoryColour();
  if (colour.empty()) return GetName();
  std::string out = category_ == eActorCategory::Boss ? kBossMark : "";
  return out + colour + GetName() + kColourEnd;
}

const std::string& CActor::GetColoredNumberText(int64_t n) {
  // The longest 64-bit value takes 20 characters with its sign, so 24 leaves room for the
  // terminator. The returned reference is to a member that the next call on this actor overwrites.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n));
  const std::string& colour = CategoryColour();
  numberText_ = colour.empty() ? std::string(digits) : colour + digits + kColourEnd;
  return numberText_;
}

int CActor::GetSpeed() const {
  // A negative type becomes a huge number in this cast, so one comparison catches both ends and
  // yields 100. Type 2 gives 300, type 4 gives 33.
  const auto type = static_cast<size_t>(speedType_);
  return type < std::size(kSpeedPoints) ? kSpeedPoints[type] : 100;
}

bool CActor::IsAllyOf(const CActor& other) const {
  if (HasCondition(eConditionType::Scapegoat) || other.HasCondition(eConditionType::Scapegoat)) return false;
  return (IsPlayerSide() && other.IsPlayerSide()) || (IsHostileSide() && other.IsHostileSide());
}

// The test is one-way: it looks at the other's conditions, not at this actor's. A friend is
// hostile to a berserk friend, while the berserk one asking the same gets false.
bool CActor::IsHostileTo(const CActor& other) const {
  if (other.HasCondition(eConditionType::Scapegoat) || other.HasCondition(eConditionType::Berserk)) return true;
  return (IsHostileSide() && other.IsPlayerSide()) || (IsPlayerSide() && other.IsHostileSide());
}

bool CActor::MayAttack(const CActor* other) const {
  if (other == nullptr || !other->IsAlive()) return false;
  // Categories numbered above Friend may attack anyone alive, so the order of the enum matters
  // here. The others need one of the three conditions or a target on the hostile side.
  return HasCondition(eConditionType::Confusion) || HasCondition(eConditionType::Scapegoat) ||
         HasCondition(eConditionType::Berserk) || static_cast<uint8_t>(category_) > static_cast<uint8_t>(eActorCategory::Friend) ||
         other->IsHostileSide();
}

void CActor::SetPlayerPickupPrompt(uint8_t value) {
  if (category_ == eActorCategory::Player) pickupPrompt_ = value;
}

void CActor::SetHungerWarning(uint16_t shown, uint16_t level) {
  if (category_ != eActorCategory::Player) return;
  hungerShown_ = shown;
  hungerLevel_ = level;
}

std::pair<uint16_t, uint16_t> CActor::GetHungerWarning() const {
  if (category_ != eActorCategory::Player) return {0, 0};
  return {hungerShown_, hungerLevel_};
}

int CActor::CountItemsIncludingContents() const {
  int count = inventory_->Size();
  for (IItemImpl* item : inventory_->Items()) {
    // A container counts as an item and adds its contents: five carried items, one of them a bag
    // holding three, give 8.
    if (const IItemContainer* container = AsItemContainer(item)) count += container->GetCount();
  }
  return count;
}

bool CActor::ListInventoryItems(std::vector<IItemImpl*>& out, uint32_t categoryMask) const {
  out.clear();
  for (IItemImpl* item : inventory_->Items()) {
    const int category = item->category_;
    // The range check also protects the shift below, which is undefined for a negative count or
    // for 32 and more. A mask of 5 lets categories 0 and 2 through.
    if (item->HasFlags(ItemStateFlags::Equipped) || category < 0 || category >= 32) continue;
    if ((categoryMask >> category & 1u) != 0) out.push_back(item);
  }
  return !out.empty();
}

void CActor::Save(BinaryWriter& writer) const {
  ActorParams::Save(writer);
  inventory_->Save(writer);
  // Worn items are stored as ids, with -1 for an empty slot, because the items themselves are
  // already written with the bag.
  for (IItemImpl* item : equipment_) writer.WriteI32(item ? item->id_ : -1);
  SaveAiRecord(writer);
  conditions_.Save(writer);
  if (category_ == eActorCategory::Player) {
    writer.WriteU16(hungerShown_);
    writer.WriteU16(hungerLevel_);
  }
}

void CActor::Load(BinaryReader& reader) {
  ActorParams::Load(reader);
  RebuildName();
  // The bag's load deletes what it held: nothing may stay worn from before.
  for (int slot : {2, 1, 0}) TakeOff(slot);
  inventory_->Load(reader);
  const auto& find = ActorServices::getInstance().findItem;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    const int32_t id = reader.ReadI32();
    // With no lookup service, or an id below 0, the slot ends up empty, but the id has been read
    // and the stream stays in step.
    IItemImpl* item = find && id >= 0 ? find(id) : nullptr;
    // Only equipment of the bag goes on; Equip refuses a category that does
    // not fit the slot and an item the actor does not hold.
    if (item && item->IsEquipment()) {
      Equip(slot, item, true);
    } else {
      TakeOff(slot);
    }
  }
  LoadAiRecord(reader);
  conditions_.Load(reader);
  // A loaded condition object does not start: the one-holder kinds find
  // their holders again among the floor's actors.
  ConditionHolders::getInstance().Reestablish(conditionkind::FloorActors());
  // This test must give the same answer as it did when saving, or everything read afterwards is
  // shifted by the four bytes of these two values.
  if (category_ == eActorCategory::Player) {
    hungerShown_ = reader.ReadU16();
    hungerLevel_ = reader.ReadU16();
  }
  // The recalculation comes last so that it finds the worn gear and the conditions already
  // restored.
  RecalcStatus();
  RecalcMaxBarrage();
}

void CActor::SaveAiRecord(BinaryWriter& writer) const {
  if (behaviour_) {
    behaviour_->Save(writer);
    return;
  }
  // No behaviour yet: the record of one that remembers nothing.
  StandInBehaviour none(nullptr, "");
  // Something must be written even without a behaviour, because Load reads a record at this point
  // in every case.
  none.Save(writer);
}

void CActor::LoadAiRecord(BinaryReader& reader) {
  if (behaviour_) {
    behaviour_->Load(reader);
    return;
  }
  StandInBehaviour none(nullptr, "");
  // The record is read into a temporary and thrown away, which moves the reader on to the
  // conditions that follow.
  none.Load(reader);
}
