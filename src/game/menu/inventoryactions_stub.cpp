// Temporary stand-ins for the inventory menu's action part until it is
// merged: no action list, no action, no selection, nothing drawn.
#include "game/menu/inventorymenu.h"

bool CInventoryMenu::OpenActionList() { return false; }
bool CInventoryMenu::ExecuteAction() { return false; }
bool CInventoryMenu::SelectItem() { return false; }
void CInventoryMenu::AppendItemActions(const IItemImpl*) {}
void CInventoryMenu::DrawActionList(float) const {}
