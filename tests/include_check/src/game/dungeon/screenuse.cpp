// Fixture: a rule reaching a screen; its own layer, the layers below and an allowed screen are fine.
#include "game/item/item.h"
#include "game/render/drawlist.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/menu/stairmenu.h"
#include "game/files/filesystem.h"
