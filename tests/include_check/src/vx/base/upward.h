// Fixture: the framework reaching up to the engine.
#include "engine/graphics/renderer.h"
#include "vx/platform/thread.h"
