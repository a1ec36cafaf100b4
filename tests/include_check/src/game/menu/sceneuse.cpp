// Fixture: a menu reaching its scene.
#include "game/ui/uiwindow.h"
#include "game/scene/titlescene.h"
