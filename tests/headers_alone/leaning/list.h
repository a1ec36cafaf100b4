#pragma once
// Uses std::vector without <vector>: <string> does not bring it.
#include <string>

inline std::vector<std::string> Names() { return {"a", "b"}; }
