#pragma once
// Two sequences item code pushes into an action's steps: a disguised monster
// jumping out of the item that hid it (when the item is thrown or used), and a
// broken gap bag scattering what it held over the cells around its landing
// spot. Both change the floor at once where later steps need it and defer the
// rest to the moment the presentation reaches it. Main thread only.
#include "game/dungeon/qzpoint.h"

class CActor;
class CCommandController;
class CDungeonMap;
class CItem;
class IItemImpl;

namespace ItemSequences {

// The cells a released monster may take: the ring around the centre, then the
// ring two cells out.
inline constexpr int kMimicRing1Size = 8;
inline constexpr int kMimicRing2Size = 16;
extern const Orrin::Primitive::QzPoint kMimicRing1[kMimicRing1Size];
extern const Orrin::Primitive::QzPoint kMimicRing2[kMimicRing2Size];
// The order in which spilled items look for a cell around the landing spot.
inline constexpr int kScatterSize = 25;
extern const Orrin::Primitive::QzPoint kScatterOffsets[kScatterSize];

// The cut-in of a monster jumping out.
inline constexpr int kMimicCutIn = 26;
// The breaking bag's effect and sound; how high it plays over the cell.
inline constexpr int kBreakEffect = 74;
inline constexpr int kBreakSound = 50;
inline constexpr float kBreakEffectLift = 45.0f;
// Seconds from the break until the items fly, and their flight.
inline constexpr float kScatterStart = 0.12f;
inline constexpr float kScatterFlight = 0.15f;

// The monster the item hides spawns on a free ground cell around `centre`
// (the first ring, else the second) and shows up with its effect where the
// player sees it. An item without a disguise, or no cell, logs only that
// nothing happened.
void PushReleaseMimic(CCommandController& sequence, CDungeonMap& map, IItemImpl* item,
                      const Orrin::Primitive::QzPoint& centre, float delay);

// The gap bag carried by `object` breaks on `landing`: its contents fly to
// the cells of the scatter order (one running index for all of them; an item
// that finds none left is lost), a cursed bag curses what it held, unpaid
// goods that leave the shop are charged, and the bag goes. Nothing for
// another item.
void PushStorageBreak(CCommandController& sequence, CDungeonMap& map, CActor* thrower, CItem* object,
                      const Orrin::Primitive::QzPoint& landing, float delay);

// The next cell of the scatter order from `index` on that takes the item
// (`own` is a cell the caller treats as free); advances the index past every
// offset it looks at. False once the order is used up.
bool NextScatterCell(const CDungeonMap& map, const IItemImpl& item, const Orrin::Primitive::QzPoint& centre,
                     int& index, Orrin::Primitive::QzPoint& out, const CItem* own = nullptr);

}  // namespace ItemSequences
