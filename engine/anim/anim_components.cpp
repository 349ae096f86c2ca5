#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"

namespace engine {

void RegisterAnimComponents() { ComponentRegistry::Register<Animator>("Animator"); }

}  // namespace engine
