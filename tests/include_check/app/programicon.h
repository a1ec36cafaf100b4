// Fixture: the program's main.
#pragma once
