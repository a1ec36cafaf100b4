#pragma once
// The take-over of the earlier title's save: a new game of this one built
// from that title's game record (EarlierSaveFile reads it).
//
// TakeOverSave rebuilds the play record (cleared), the crafting progress,
// GameData and the six item storages: the money and dwimble banks, the game
// variables and flags, the material stocks, the stored items, the defeat
// marks and the recipes the flags unlock. What the party carried (items,
// materials, money, dwimble) comes over only when the carry table allows it
// for the dungeon the earlier title was in; the items the characters kept
// equipped are stored as copies. Every item that ends up in a storage is then
// fixed up for this game (TakeOverFixItem).
//
// Everything that can fail (the file's header and frame, the storages being
// there) is checked before anything changes, so a refused file leaves every
// record as it was; the reason is logged once with the file's name. Past
// that point the loaders never fail: a damaged record reads as zeros and
// empty lists where it is short. Main thread only.
#include <cstdint>
#include <span>
#include <string_view>

class GameData;
class IItemImpl;
class PlayRecord;

namespace EarlierTakeOver {

// Orb types the earlier title had and this game does not.
inline constexpr int kMissingOrbTypes[] = {90, 98, 130};
// The earlier title's weapon types stop here; higher ones are this game's own.
inline constexpr int kLastWeaponType = 131;
// A defeat-mark element holds one byte per actor kind 0..4, bit r for rank r.
inline constexpr int kDefeatMarkKinds = 5;
// Recipes of rank 0..2 are unlocked by the earlier title's blending flags.
inline constexpr int kUnlockedRecipeRanks = 3;

}  // namespace EarlierTakeOver

// The import; `file` names the bytes in logs. True when the records were rebuilt.
bool TakeOverSave(std::span<const uint8_t> bytes, std::string_view file, PlayRecord& play, GameData& data);

// Fits one item of the earlier title to this game: orbs of the missing types
// leave equipment (and an orb item of such a type must go), three card types
// are numbered otherwise here, sealed abilities are dropped. False when the
// item must be removed.
bool TakeOverFixItem(IItemImpl& item);
