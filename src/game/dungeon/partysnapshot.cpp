/*
 * Carries the player and the partners from one floor to another as snapshots. Capturing either
 * moves the bag's items out of the actor or shares them with it, and notes worn items by their
 * place in the bag. Applying matches partner snapshots to the floor's friends by actor type, gives
 * status and items back, and then drops the partner snapshots.
 */
#include "game/dungeon/partysnapshot.h"

#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/partyrecord.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/state/dungeonrunrecord.h"
#include "vx/system/logging.h"

void CaptureActorSnapshot(ActorSnapshot& snapshot, const CActor& actor, bool withStatus, bool shareItems) {
  snapshot.Reset();
  snapshot.actorType = static_cast<int16_t>(actor.actorType_);
  snapshot.behaviourOrder = static_cast<int16_t>(actor.partnerTactics_);
  if (withStatus) {
    snapshot.level = actor.level_;
    snapshot.experience = static_cast<int64_t>(actor.exp_);
    snapshot.hp = actor.hp_;
    snapshot.baseMaxHp = actor.baseMaxHp_;
    snapshot.satiety = actor.satiety_;
    snapshot.maxSatiety = actor.maxSatiety_;
    snapshot.power = actor.power_;
    snapshot.maxPower = actor.maxPower_;
  }
  CInventory* bag = actor.inventory_;
  // Worn items are noted as bag positions before anything moves, because unequipping and emptying
  // the bag below would lose them. A position must fit a signed byte: 127 is kept, 128 becomes -1,
  // which equips nothing on restore.
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    const IItemImpl* worn = actor.equipment_[static_cast<size_t>(slot)];
    const int index = worn && bag ? bag->IndexOf(worn) : -1;
    snapshot.equippedSlots[static_cast<size_t>(slot)] = static_cast<int8_t>(index >= 0 && index < 128 ? index : -1);
  }
  if (!bag) return;
  // Shared items stay in the actor's bag; the flag marks the snapshot's list as borrowed.
  if (shareItems) {
    snapshot.items = bag->Items();
    snapshot.sharesItems = 1;
    return;
  }
  // This path changes the actor despite the const reference: its equipment comes off and its bag's
  // items pass to the snapshot, each cleared of its holder first.
  auto& owner = const_cast<CActor&>(actor);
  owner.UnequipAll();
  std::vector<IItemImpl*> items;
  bag->TransferTo(items);
  for (IItemImpl* item : items) {
    item->ClearHolder();
    snapshot.HoldItem(item);
  }
  snapshot.sharesItems = 0;
}

void CaptureParty(PartySnapshot& party, CDungeonMap& floor, bool withStatus, bool shareItems) {
  party.Clear();
  if (const CActor* player = floor.GetViewer()) {
    CaptureActorSnapshot(party.player, *player, withStatus, shareItems);
    const auto warning = player->GetHungerWarning();
    party.warningStates = {static_cast<int16_t>(warning.first), static_cast<int16_t>(warning.second)};
  }
  for (const CActor* partner : floor.GetFriends()) {
    ActorSnapshot* slot = nullptr;
    for (ActorSnapshot& known : party.partners) {
      if (known.actorType == static_cast<int16_t>(partner->actorType_)) slot = &known;
    }
    // The pointer into the vector is used at once, as a later emplace_back may move the entries.
    if (!slot) slot = &party.partners.emplace_back();
    CaptureActorSnapshot(*slot, *partner, withStatus, shareItems);
  }
}

void ApplyParty(PartySnapshot& party, CDungeonMap& floor, bool withStatus) {
  if (CActor* player = floor.GetViewer()) {
    ApplyActorSnapshot(party.player, *player, withStatus);
    party.player.Reset();
    player->SetHungerWarning(static_cast<uint16_t>(party.warningStates[0]), static_cast<uint16_t>(party.warningStates[1]));
  }
  std::vector<CActor*> gone;
  std::vector<bool> used(party.partners.size(), false);
  for (CActor* partner : floor.GetFriends()) {
    for (size_t i = 0; i < party.partners.size(); ++i) {
      ActorSnapshot& snapshot = party.partners[i];
      if (snapshot.actorType != static_cast<int16_t>(partner->actorType_)) continue;
      // Death is read from the snapshot because applying it clamps the actor's HP to at least 1.
      // With status, level 5 and hp 0 count as dead; level 0 is taken as no status held, so its hp
      // is ignored.
      const bool dead = withStatus && snapshot.level != 0 && snapshot.hp <= 0;
      ApplyActorSnapshot(snapshot, *partner, withStatus);
      used[i] = true;
      if (dead) gone.push_back(partner);
      break;
    }
  }
  // A partner that left the last floor dead does not stand on this one.
  for (CActor* partner : gone) floor.UnlinkGameObj(partner);
  // A snapshot of a type no partner has (a save of another party, or a
  // damaged one) is skipped; the rest of the party is applied all the same.
  for (size_t i = 0; i < party.partners.size(); ++i) {
    const ActorSnapshot& snapshot = party.partners[i];
    if (used[i] || snapshot.actorType < 0) continue;
    VX_LOG_INFO << "Party: no partner of actor type " << snapshot.actorType << " on the floor; its snapshot is skipped"
                   << (!snapshot.items.empty() && !snapshot.sharesItems ? " and its carried items are dropped" : "");
  }
  party.partners.clear();
}
