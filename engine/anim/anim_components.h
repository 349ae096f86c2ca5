#pragma once

namespace engine {

// Registers the animation components with ComponentRegistry (type names and factories). Call once
// at start-up, before templates are built; calling again changes nothing.
void RegisterAnimComponents();

}  // namespace engine
