#pragma once
// The dungeon visit's side of the floor's shop: what a theft sets off (music,
// voices, the screen animation, the alarm action, the guards' spawn table),
// the item core's debts and shoplifting checks, the keeper kind the shop
// voices speak with, and the shop's section of the run record. The visit
// installs them once its floor map exists and removes them before the map
// goes (deleting the merchandise: the visit ends). Main thread only.
class CDungeon;

void InstallVisitShop(CDungeon& visit);
void RemoveVisitShop(CDungeon& visit);
