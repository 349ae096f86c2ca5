#pragma once

namespace game {

// Registers the car's template components (and the obstacle components they build on). Call at
// start-up before car templates are built; calling again changes nothing.
void RegisterCarComponents();

}  // namespace game
