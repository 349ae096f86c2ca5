#pragma once

namespace game {

// Registers the car-look template components (with the wheel visual they drive) and the tyre and
// neon templates. Call once at start-up, before car templates are loaded; calling again is harmless.
void RegisterCarLookComponents();

}  // namespace game
