#pragma once
// What the orbs on an item, an equipment slot or everything an actor wears
// add up to, and what orbs do by themselves in play: count orbs count, and
// anti-drain orbs learn the races of those they meet.
//
// The counting rule: an item counts only when its orb type's description
// allows the item's category; from each of its three lists (orb slots, fixed
// abilities, resonance entries) the first enabled entry of the type counts
// (of the type and target for the targeted lookups). So an item gives at
// most three entries of a type.
//
// Every lookup checks the orb type's kind first, with one table read, and
// answers its neutral value for another kind: 0, false, or out values
// untouched. The out values are never reset unless said: the caller starts
// them (0 as a rule). The anti lookups' callers start theirs at
// kOrbOutUnset, so "no entry" comes back as 0 while negative values stay
// possible. The equipped lookups walk the actor's slots 0 (weapon),
// 1 (shield), 2 (amulet); a slot index above 2 holds nothing. Pure reads
// (AddCountOrb, ApplyEquippedOrbs and LearnRace excepted); nothing
// allocates. Main thread only.
#include <cstdint>

class AntiDrainOrb;
class CActor;
class IItemImpl;

// The start of the anti lookups' out values; an out value still at it after
// an equipped anti lookup becomes 0.
inline constexpr int32_t kOrbOutUnset = -32768;

// Item lookups.
// Kind 1: the highest rate; kind 3: the rate part of GetItemRateValueOrb
// started from 0; kind 5: GetItemMinRateOrb; 0 for the others.
uint32_t GetItemOrbRate(int32_t orbType, const IItemImpl* item);
// Kind 5: the lowest rate of the entries; 0 without entries.
uint32_t GetItemMinRateOrb(int32_t orbType, const IItemImpl* item);
// Kind 2: the highest value; any other kind: the value part of
// GetItemRateValueOrb started from 0.
uint32_t GetItemOrbValue(int32_t orbType, const IItemImpl* item);
// Kind 3: rate and value become the larger of themselves and each entry's;
// the values of BroadRange (direction bits) are or-ed instead.
void GetItemRateValueOrb(int32_t orbType, const IItemImpl* item, uint32_t& rate, uint32_t& value);
uint32_t GetItemRateValueOrbRate(int32_t orbType, const IItemImpl* item);
uint32_t GetItemRateValueOrbValue(int32_t orbType, const IItemImpl* item);
// Kind 10: each out value becomes the larger of itself and the entries'.
void GetItemSplashOrb(int32_t orbType, const IItemImpl* item, uint32_t& rate, uint32_t& damageRate, uint32_t& range);
uint32_t GetItemSplashOrbRate(int32_t orbType, const IItemImpl* item);
// Any kind: whether the item has a counting entry of the type.
bool HasActiveOrbEffect(int32_t orbType, const IItemImpl* item);

// Equipped lookups: the item lookups over the actor's three slots.
uint32_t GetEquippedOrbRate(int32_t orbType, const CActor* actor);
uint32_t GetEquippedOrbValue(int32_t orbType, const CActor* actor);
// The lowest non-zero GetItemMinRateOrb of the three items; 0 when all are 0.
uint32_t GetEquippedMinRateOrb(int32_t orbType, const CActor* actor);
void GetEquippedRateValueOrb(int32_t orbType, const CActor* actor, uint32_t& rate, uint32_t& value);
uint32_t GetEquippedRateValueOrbRate(int32_t orbType, const CActor* actor);
uint32_t GetEquippedRateValueOrbValue(int32_t orbType, const CActor* actor);
void GetEquippedSplashOrb(int32_t orbType, const CActor* actor, uint32_t& rate, uint32_t& damageRate, uint32_t& range);
uint32_t GetEquippedSplashOrbRate(int32_t orbType, const CActor* actor);
// Kind 9: the highest count.
uint32_t GetEquippedCountOrb(int32_t orbType, const CActor* actor);
// Kind 4, targeted: rate becomes the larger of itself and each entry's.
void GetEquippedTargetRateOrb(int32_t orbType, const CActor* actor, int32_t target, int32_t& rate);
// Kind 6, targeted: mul and add become the larger of themselves and each
// entry's; an out value still at kOrbOutUnset afterwards becomes 0.
void GetEquippedAntiOrb(int32_t orbType, const CActor* actor, int32_t target, int32_t& mul, int32_t& add);
// Kind 8, untargeted: as GetEquippedAntiOrb over the entries that have
// learned the race.
void GetEquippedAntiDrainOrb(int32_t orbType, const CActor* actor, int32_t race, int32_t& mul, int32_t& add);
// Kind 7, targeted: rate 0 and turn -1 first, then the highest rate and the
// highest turn of the entries; whether there was any.
bool GetEquippedConditionOrb(int32_t orbType, const CActor* actor, int32_t target, int32_t& rate, int32_t& turn);
uint32_t GetEquippedConditionOrbRate(int32_t orbType, const CActor* actor, int32_t target);
bool HasEquippedOrbEffect(int32_t orbType, const CActor* actor);

// Slot lookups: the item lookups on the one item of slot 0..2. The anti
// forms leave kOrbOutUnset as it is (the caller turns it into 0).
uint32_t GetSlotOrbRate(int32_t orbType, const CActor* actor, int32_t slot);
uint32_t GetSlotOrbValue(int32_t orbType, const CActor* actor, int32_t slot);
uint32_t GetSlotMinRateOrb(int32_t orbType, const CActor* actor, int32_t slot);
void GetSlotRateValueOrb(int32_t orbType, const CActor* actor, int32_t slot, uint32_t& rate, uint32_t& value);
uint32_t GetSlotRateValueOrbRate(int32_t orbType, const CActor* actor, int32_t slot);
uint32_t GetSlotRateValueOrbValue(int32_t orbType, const CActor* actor, int32_t slot);
void GetSlotSplashOrbParams(int32_t orbType, const CActor* actor, int32_t slot, uint32_t& rate, uint32_t& damageRate,
                            uint32_t& range);
// The highest splash rate only.
uint32_t GetSlotSplashOrb(int32_t orbType, const CActor* actor, int32_t slot);
void GetSlotTargetRateOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t target, int32_t& rate);
void GetSlotAntiOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t target, int32_t& mul, int32_t& add);
void GetSlotAntiDrainOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t race, int32_t& mul, int32_t& add);
bool GetSlotConditionOrb(int32_t orbType, const CActor* actor, int32_t slot, int32_t target, int32_t& rate,
                         int32_t& turn);
bool HasSlotOrbEffect(int32_t orbType, const CActor* actor, int32_t slot);

// Kind 9: adds delta to the count of each counting entry of the item (the
// actor is not read) and answers whether any count is now at or above the
// threshold. The counts are not reset here.
bool AddCountOrb(int32_t orbType, const CActor* actor, IItemImpl* item, uint32_t threshold, uint32_t delta);
// Kind 8: each counting entry of each item the actor wears learns a race of
// `other` (LearnRace).
void ApplyEquippedOrbs(int32_t orbType, const CActor* actor, const CActor& other);
// An anti-drain orb learns one race of `other` it does not know yet, drawn
// with the game generator; at `slot` races it forgets its oldest first.
// Nothing when `other` has no race it does not know.
void LearnRace(AntiDrainOrb& orb, const CActor& other);
