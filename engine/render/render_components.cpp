/*
 * Enters the render component types into the component registry, each under its own class name as
 * a string.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Light>("Light");
  ComponentRegistry::Register<MeshFilter>("MeshFilter");
  ComponentRegistry::Register<Renderer>("Renderer");
  // MeshRenderer and TrailRenderer also pass Renderer, the class both convert to, as a second type
  // argument.
  ComponentRegistry::Register<MeshRenderer, Renderer>("MeshRenderer");
  ComponentRegistry::Register<TrailRenderer, Renderer>("TrailRenderer");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
