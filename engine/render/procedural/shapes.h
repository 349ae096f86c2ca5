#pragma once
// Ready-made low-poly meshes, in local space with y up and the front along +z. Vertex colours carry
// the fixed parts (glass, tyres, lights); white parts take the material's colour (a car's skin).
#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace engine {

std::shared_ptr<Mesh> BoxMesh(const Vector3& size, Color32 color = {255, 255, 255, 255});
// Standing on the origin along +y.
std::shared_ptr<Mesh> CylinderMesh(float radius, float height, int segments, Color32 color = {255, 255, 255, 255});

struct CarBodyShape {
  float length = 4.2f;
  float width = 1.8f;
  float bodyHeight = 0.55f;       // the lower shell
  float groundClearance = 0.25f;  // of the shell's underside
  float cabinHeight = 0.5f;
  float cabinLength = 0.5f;       // share of the length
  float cabinOffset = -0.08f;     // share of the length the cabin sits back from the middle
  float wheelRadius = 0.34f;      // for the arches over the wheels
  float axleZ = 1.35f;            // front axle at +axleZ, rear at -axleZ
  enum class Spoiler { None, Lip, Wing } spoiler = Spoiler::None;
};
// A shell with bevelled shoulders, a lower hood and boot, flared arches over the wheels, a glass
// cabin with a roof, bumpers, grille, head and tail lights, and on fast cars a lip or a wing. The
// paintable parts are white with vertex alpha 1 (they take the skin colour); the fixed parts carry
// alpha 0 ("CarBody" keeps their own colour). The origin is on the ground below the middle.
std::shared_ptr<Mesh> CarBodyMesh(const CarBodyShape& shape = {});

// A tyre with a rim, its axle along x through the origin.
// A soft dark ellipse lying flat (+y up) for under a car: black, opaque in the middle, fading to
// clear at half-extents `halfWidth` (x) and `halfLength` (z). For a "Transparent" material.
std::shared_ptr<Mesh> ContactShadowMesh(float halfWidth, float halfLength, uint8_t darkness = 190);
std::shared_ptr<Mesh> WheelMesh(float radius = 0.34f, float width = 0.26f, int segments = 10);

// Scenery standing on the origin. `variant` picks one of a few shapes of the same kind.
std::shared_ptr<Mesh> TreeMesh(float height = 6.0f, int variant = 0);
std::shared_ptr<Mesh> RockMesh(float size = 1.5f, int variant = 0);
std::shared_ptr<Mesh> BuildingMesh(const Vector3& size, Color32 wallColor, int floors);
// A crash barrier along +z: posts and a striped rail.
std::shared_ptr<Mesh> BarrierMesh(float length = 4.0f, float height = 0.9f);

}  // namespace engine
