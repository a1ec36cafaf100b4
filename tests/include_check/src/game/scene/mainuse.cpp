// Fixture: a scene including the program's main folder, by path and by name.
#include "app/programicon.h"
#include "programicon.h"
