// Fixture: a folder no layer names.
#include "game/files/filesystem.h"
