#pragma once
// A count of every change of any object's layer, so a cache built from layers (the physics world's
// layers of its bodies) can tell at a glance that it is stale.
#include <cstdint>

namespace engine {

uint64_t LayerChangeCount();

}  // namespace engine
