#pragma once
// How many entries one item storage holds: the storage rules keep to it, and
// the route data checks a route's prize draws against it.
#include <cstddef>

inline constexpr size_t kStorageEntryCapacity = 2560;
