#pragma once
// The dungeon visit's screens: its story scene, head-up display and menus,
// made by the visit's owner and handed to the visit it creates.
#include <memory>

#include "game/dungeon/visitscreens.h"

std::unique_ptr<IVisitScreens> MakeVisitScreens();
