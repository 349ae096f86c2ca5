#pragma once
// Geometry rebuilt every frame for one camera: trail ribbons and particle quads turned toward it,
// and the debug lines. Each fills a reused mesh, so steady frames allocate nothing.
#include <span>

#include "engine/math/vector3.h"
#include "engine/render/debug_lines.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {

// Room for `quads` quads in each of the mesh's lists.
void ReserveQuads(Mesh& mesh, size_t quads);

// A ribbon through the trail's points and the object's present position, facing `cameraPosition`.
// False (mesh left empty) when there are fewer than two points.
bool BuildTrailRibbon(const TrailRenderer& trail, const Vector3& cameraPosition, Mesh& mesh);

// One quad per live particle in the camera's plane; `scratch` receives the particles.
// False when there are none.
bool BuildParticleQuads(const ParticleSystem& system, const Vector3& cameraRight, const Vector3& cameraUp,
                        std::span<Particle> scratch, Mesh& mesh);

// Line list of the given lines; false when there are none.
bool BuildLineList(std::span<const DebugLine> lines, Mesh& mesh);

}  // namespace engine
