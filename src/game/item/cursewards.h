#pragma once
// What wards off a curse that falls on an actor's belongings, or takes it in
// their place. Every such curse (the curse trap, the curse gap, the ill wind,
// the earless tale) asks here:
// - a ResistCurse orb on the wearer's equipment wards the whole curse off;
// - an item a curse may take is not cursed yet, can be cursed at all and, if
//   it is a weapon, shield or amulet, has no ResistCurse orb of its own;
// - while an Apotropaic orb is on the wearer's equipment, the curse falls on
//   the worn amulet instead: the amulet shakes and, now and then, turns into
//   a cursed DangerousTalisman.
// Each curse shows and applies the outcome in its own steps.
// Main thread only.
#include <cstdint>

class CActor;
class CDungeonItemManager;
class IItemImpl;

// The chance (percent) that the amulet turns.
inline constexpr uint32_t kAmuletTurnPercent = 20;
// The amulet it turns into: DangerousTalisman, the amulet data's type code.
inline constexpr int16_t kCurseTurnedAmuletType = 15;

// Whether a ResistCurse orb on the wearer's equipment wards the curse off.
bool WardedFromCurses(const CActor& wearer);
// Whether a curse may take the item.
bool CurseMayTake(const IItemImpl& item);
// The worn amulet when an Apotropaic orb is equipped, else null.
IItemImpl* AmuletTakingCurse(const CActor& wearer);
// Whether the amulet turns: one draw of the game generator.
bool DrawAmuletTurns();
// The cursed DangerousTalisman a turning amulet becomes, made by `items`; null,
// with a warning, when there is no item manager or it cannot make one.
IItemImpl* MakeTurnedAmulet(CDungeonItemManager* items);
// Who wears the amulet a worn one turned into: anybody but the player (whose
// amulet slot stays empty, the new item in the old one's place in the bag),
// or nobody.
enum class TurnedAmuletWearer { AllButPlayer, Nobody };
// The worn amulet turned into `turned` (made by MakeTurnedAmulet): the amulet
// comes off (the wearer's status worked out again), `turned` takes its place,
// worn as `wearers` says, and `items` deletes the old one.
void PutTurnedAmulet(CActor& wearer, IItemImpl& amulet, IItemImpl& turned, CDungeonItemManager& items,
                     TurnedAmuletWearer wearers = TurnedAmuletWearer::AllButPlayer);
// The worn amulet turned: a cursed DangerousTalisman made by `items` put in
// its place (PutTurnedAmulet). The new item, or null (nothing changed) when
// none could be made.
IItemImpl* TurnWornAmulet(CActor& wearer, IItemImpl& amulet, CDungeonItemManager* items,
                          TurnedAmuletWearer wearers = TurnedAmuletWearer::AllButPlayer);
