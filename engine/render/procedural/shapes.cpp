/*
 * Composes ready-made meshes out of boxes, cones, cylinders and faces. Each function fills a
 * MeshBuilder of its own and returns what Finish gives, so the calls share nothing but the colour
 * constants. Parts are separate solids that overlap or stand slightly proud of each other, which
 * keeps their surfaces from coinciding and flickering. ContactShadowMesh is the exception: it
 * places vertices and triangles itself, because its fade needs different alphas within one
 * triangle.
 */
#include "engine/render/procedural/shapes.h"

#include <array>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/render/procedural/mesh_builder.h"

namespace engine {
namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kGlass{28, 34, 44, 255};
constexpr Color32 kHeadlight{255, 247, 214, 255};
constexpr Color32 kTaillight{200, 24, 24, 255};
constexpr Color32 kTyre{26, 26, 28, 255};
constexpr Color32 kRim{178, 182, 188, 255};
constexpr Color32 kBark{102, 72, 46, 255};
constexpr Color32 kWindow{62, 84, 112, 255};
constexpr Color32 kRoof{70, 70, 76, 255};
constexpr Color32 kRailRed{196, 36, 36, 255};
constexpr Color32 kPost{150, 152, 156, 255};

// Scales the colour and leaves alpha alone. The clamp makes bright channels saturate: 250 at k =
// 1.1 gives 255, while 46 gives 50.
Color32 Shade(Color32 c, float k) {
  auto scale = [k](uint8_t v) { return static_cast<uint8_t>(Mathf::Clamp(static_cast<float>(v) * k, 0.0f, 255.0f)); };
  return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

}  // namespace

// Centred on the origin, so half of it lies below y = 0, unlike the cylinder, which stands on it.
std::shared_ptr<Mesh> BoxMesh(const Vector3& size, Color32 color) {
  MeshBuilder builder;
  builder.AddBox(Vector3::zero, size, color);
  return builder.Finish("Box");
}

std::shared_ptr<Mesh> CylinderMesh(float radius, float height, int segments, Color32 color) {
  MeshBuilder builder;
  builder.AddCylinder(Vector3::zero, radius, height, segments, color, color);
  return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> CarBodyMesh(const CarBodyShape& s) {
  // Alpha 0: not painted.
  auto fixed = [](Color32 c) { return Color32{c.r, c.g, c.b, 0}; };
  const Color32 glass = fixed(kGlass), head = fixed(kHeadlight), tail = fixed(kTaillight);
  const Color32 trim = fixed({38, 40, 44, 255}), grille = fixed({22, 23, 26, 255}), chrome = fixed({190, 194, 200, 255});
  MeshBuilder builder;
  const float bottom = s.groundClearance;
  const float lowerHeight = s.bodyHeight * 0.62f;
  // Taken as the remainder, so the two layers add up to bodyHeight exactly and the cabin can start
  // at `top`. The defaults give 0.341 + 0.209 = 0.55, with `top` at 0.8.
  const float shoulderHeight = s.bodyHeight - lowerHeight;
  const float top = bottom + s.bodyHeight;
  // Lower shell, then the bevelled shoulder above it: narrower and shorter at its top edge.
  builder.AddTaperedBox({0.0f, bottom + lowerHeight * 0.5f, 0.0f}, {s.width, lowerHeight, s.length}, {1.0f, 1.0f}, kWhite,
                        kWhite);
  builder.AddTaperedBox({0.0f, bottom + lowerHeight + shoulderHeight * 0.5f, 0.0f},
                        {s.width, shoulderHeight, s.length * 0.985f}, {0.9f, 0.93f}, kWhite, kWhite);
  // Wheel arches: flared, painted, over each axle, with a dark inner band.
  for (float z : {s.axleZ, -s.axleZ}) {
    // One box spans the whole width and so makes the left and right arches at once, standing out 5
    // cm on each side. The trim band is 1 cm wider still, or the arch would hide it where they
    // overlap.
    const float archY = bottom + s.wheelRadius * 0.55f;
    builder.AddTaperedBox({0.0f, archY + 0.09f, z}, {s.width + 0.1f, 0.22f, s.wheelRadius * 2.7f}, {0.97f, 0.8f}, kWhite,
                          kWhite);
    builder.AddBox({0.0f, archY - 0.04f, z}, {s.width + 0.11f, 0.05f, s.wheelRadius * 2.5f}, trim);
  }
  // Bumpers and a grille.
  builder.AddBox({0.0f, bottom + 0.08f, s.length * 0.5f}, {s.width * 0.96f, 0.16f, 0.08f}, trim);
  builder.AddBox({0.0f, bottom + 0.08f, -s.length * 0.5f}, {s.width * 0.96f, 0.16f, 0.08f}, trim);
  // Centred 12 mm beyond the nose and 30 mm deep: its back is sunk 3 mm into the shell and its
  // front stands 27 mm out.
  builder.AddBox({0.0f, bottom + lowerHeight * 0.55f, s.length * 0.5f + 0.012f}, {s.width * 0.34f, lowerHeight * 0.42f, 0.03f},
                 grille);
  // Cabin: glass sides, painted roof.
  const float cabinLength = s.length * s.cabinLength;
  const float cabinZ = s.length * s.cabinOffset;
  const float cabinY = top + s.cabinHeight * 0.5f;
  // The top is 60% of the base length, which slopes the front and rear glass. Only the top face is
  // white, so only the roof takes the paint.
  builder.AddTaperedBox({0.0f, cabinY, cabinZ}, {s.width * 0.84f, s.cabinHeight, cabinLength}, {0.84f, 0.6f}, glass,
                        kWhite);
  // Lights: wide head lamps with a chrome rim, tail lamps joined by a dark strip.
  const float lampY = bottom + lowerHeight + shoulderHeight * 0.15f;
  const float lampX = s.width * 0.33f;
  for (float side : {-1.0f, 1.0f}) {
    // The chrome ends 35 mm beyond the nose and the lamp 45 mm. The lamp is also smaller, so the
    // chrome shows around it as a rim.
    builder.AddBox({side * lampX, lampY, s.length * 0.5f + 0.015f}, {s.width * 0.24f, s.bodyHeight * 0.2f, 0.04f}, chrome);
    builder.AddBox({side * lampX, lampY, s.length * 0.5f + 0.03f}, {s.width * 0.2f, s.bodyHeight * 0.15f, 0.03f}, head);
    builder.AddBox({side * lampX, lampY, -s.length * 0.5f - 0.02f}, {s.width * 0.26f, s.bodyHeight * 0.17f, 0.04f}, tail);
  }
  // Its half-width of 0.2 x width meets the inner edges of the tail lamps, at 0.33 - 0.13 = 0.2.
  builder.AddBox({0.0f, lampY, -s.length * 0.5f - 0.012f}, {s.width * 0.4f, s.bodyHeight * 0.1f, 0.03f}, trim);
  // Fast cars: a lip on the boot, or a wing on two posts.
  const float rearZ = -s.length * 0.5f + 0.22f;
  if (s.spoiler == CarBodyShape::Spoiler::Lip) {
    builder.AddTaperedBox({0.0f, top + 0.04f, rearZ}, {s.width * 0.9f, 0.08f, 0.3f}, {1.0f, 0.5f}, kWhite, kWhite);
  } else if (s.spoiler == CarBodyShape::Spoiler::Wing) {
    // The posts reach 0.28 above `top` and the wing's underside is at 0.275, so they run into it
    // without a gap.
    for (float side : {-1.0f, 1.0f}) builder.AddBox({side * s.width * 0.3f, top + 0.14f, rearZ}, {0.06f, 0.28f, 0.12f}, trim);
    builder.AddTaperedBox({0.0f, top + 0.3f, rearZ - 0.02f}, {s.width * 0.98f, 0.05f, 0.36f}, {1.0f, 0.85f}, kWhite, kWhite);
    // End plates, centred on the wing tips: half of 0.98 x width is 0.49.
    for (float side : {-1.0f, 1.0f})
      builder.AddBox({side * s.width * 0.49f, top + 0.25f, rearZ - 0.02f}, {0.03f, 0.14f, 0.4f}, trim);
  }
  return builder.Finish("CarBody");
}

std::shared_ptr<Mesh> WheelMesh(float radius, float width, int segments) {
  MeshBuilder builder;
  // A cylinder along y turned onto x, the tread dark, the faces rimmed.
  builder.SetTransform(Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, 90.0f)));
  // Starts half a width below the origin, so that the wheel is centred on it once turned.
  builder.AddCylinder({0.0f, -width * 0.5f, 0.0f}, radius, width, segments, kTyre, kTyre);
  // The rim runs right through the tyre and sticks out 1 cm at each end; flush caps would coincide
  // with the tyre's.
  builder.AddCylinder({0.0f, -width * 0.5f - 0.01f, 0.0f}, radius * 0.6f, width + 0.02f, segments, kRim, kRim);
  return builder.Finish("Wheel");
}

std::shared_ptr<Mesh> TreeMesh(float height, int variant) {
  MeshBuilder builder;
  static constexpr std::array<Color32, 3> kLeaves = {Color32{46, 110, 52, 255}, Color32{70, 128, 44, 255},
                                                     Color32{34, 92, 66, 255}};
  // Colour goes by threes and shape by twos, so the combinations repeat after six variants. The
  // cast to unsigned keeps the index in range for a negative variant.
  const Color32 leaves = kLeaves[static_cast<size_t>(variant) % kLeaves.size()];
  const float trunk = height * 0.3f;
  builder.AddCylinder(Vector3::zero, height * 0.05f, trunk, 6, kBark, kBark);
  if (variant % 2 == 0) {
    // A fir: two stacked cones.
    builder.AddCone({0.0f, trunk * 0.8f, 0.0f}, height * 0.28f, height * 0.5f, 7, leaves);
    // The cones overlap: the lower spans 0.24 to 0.74 of the height, the upper 0.54 to 0.96.
    builder.AddCone({0.0f, trunk * 0.8f + height * 0.3f, 0.0f}, height * 0.2f, height * 0.42f, 7, Shade(leaves, 1.1f));
  } else {
    // A broadleaf: a squat crown.
    builder.AddTaperedBox({0.0f, trunk + height * 0.32f, 0.0f}, {height * 0.55f, height * 0.62f, height * 0.55f},
                          {0.6f, 0.6f}, leaves, Shade(leaves, 1.15f));
  }
  return builder.Finish("Tree");
}

std::shared_ptr<Mesh> RockMesh(float size, int variant) {
  MeshBuilder builder;
  // A squashed octahedron whose corners are pushed about by the variant.
  const float k = static_cast<float>(variant % 5);
  const float h = size * 0.5f;
  // Corner 2 is the peak and corner 3 the foot, which stays at the origin so the rock touches the
  // ground. With size 1.5 and k = 2, h is 0.75, the first corner's x is 0.9 and the peak is at
  // 0.555.
  const std::array<Vector3, 6> p = {Vector3{h * (1.0f + 0.1f * k), h * 0.2f, 0.05f * k * h},
                                    Vector3{-h * (0.9f + 0.05f * k), h * 0.15f, -0.08f * k * h},
                                    Vector3{0.06f * k * h, h * (0.9f - 0.08f * k), 0.0f},
                                    Vector3{0.0f, 0.0f, 0.0f},
                                    Vector3{-0.05f * k * h, h * 0.25f, h * (1.0f - 0.06f * k)},
                                    Vector3{0.04f * k * h, h * 0.1f, -h * (0.85f + 0.07f * k)}};
  // Has to lie inside the rock, since faces are turned away from it. The peak drops to 0.58 h at k
  // = 4, still above 0.3 h.
  const Vector3 centre{0.0f, h * 0.3f, 0.0f};
  // The first four faces meet at the peak, the last four at the foot. The order within a face is
  // free, as AddFace corrects the winding.
  static constexpr std::array<std::array<int, 3>, 8> kFaces = {{{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                                                                {0, 4, 3}, {4, 1, 3}, {1, 5, 3}, {5, 0, 3}}};
  constexpr Color32 kStone{128, 124, 118, 255};
  for (const auto& f : kFaces) {
    const Vector3 mid = (p[static_cast<size_t>(f[0])] + p[static_cast<size_t>(f[1])] + p[static_cast<size_t>(f[2])]) * (1.0f / 3.0f);
    builder.AddFace(p[static_cast<size_t>(f[0])], p[static_cast<size_t>(f[1])], p[static_cast<size_t>(f[2])], mid - centre,
                    kStone);
  }
  return builder.Finish("Rock");
}

std::shared_ptr<Mesh> BuildingMesh(const Vector3& size, Color32 wallColor, int floors) {
  MeshBuilder builder;
  builder.AddTaperedBox({0.0f, size.y * 0.5f, 0.0f}, size, {1.0f, 1.0f}, wallColor, kRoof);
  // A band of windows per floor on each side, standing a little proud of the wall.
  floors = std::max(floors, 1);
  const float floorHeight = size.y / static_cast<float>(floors);
  for (int i = 0; i < floors; ++i) {
    const float y = floorHeight * (static_cast<float>(i) + 0.55f);
    const Vector3 band{0.0f, y, 0.0f};
    // Each band is a box through the whole building, 2 cm proud at both ends. It covers 80% of the
    // other direction, which leaves the corners as wall.
    builder.AddBox(band, {size.x + 0.04f, floorHeight * 0.35f, size.z * 0.8f}, kWindow);
    builder.AddBox(band, {size.x * 0.8f, floorHeight * 0.35f, size.z + 0.04f}, kWindow);
  }
  return builder.Finish("Building");
}

std::shared_ptr<Mesh> BarrierMesh(float length, float height) {
  MeshBuilder builder;
  // About one post per 2 m: a length of 4 gives three, at -2, 0 and 2. The minimum of two also
  // keeps posts - 1 from being zero.
  const int posts = std::max(2, static_cast<int>(length / 2.0f) + 1);
  for (int i = 0; i < posts; ++i) {
    const float z = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
    builder.AddBox({0.0f, height * 0.45f, z}, {0.12f, height * 0.9f, 0.12f}, kPost);
  }
  // Red and white panels along the rail.
  const int panels = std::max(1, static_cast<int>(length));
  const float panelLength = length / static_cast<float>(panels);
  for (int i = 0; i < panels; ++i) {
    const float z = -length * 0.5f + panelLength * (static_cast<float>(i) + 0.5f);
    builder.AddBox({0.08f, height * 0.75f, z}, {0.06f, height * 0.3f, panelLength}, i % 2 == 0 ? kRailRed : kWhite);
  }
  return builder.Finish("Barrier");
}

std::shared_ptr<Mesh> ContactShadowMesh(float halfWidth, float halfLength, uint8_t darkness) {
  constexpr int kSegments = 24;
  constexpr float kCore = 0.6f;  // the share of the extent that is fully dark
  MeshBuilder builder;
  // The clear colour is black too, so the fade changes only the alpha and not the tint.
  const Color32 dark{0, 0, 0, darkness}, clear{0, 0, 0, 0};
  const uint32_t centre = builder.AddVertex(Vector3::zero, Vector3::up, {0.5f, 0.5f}, dark);
  for (int i = 0; i < kSegments; ++i) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(kSegments);
    const Vector3 rim{std::cos(angle) * halfWidth, 0.0f, std::sin(angle) * halfLength};
    builder.AddVertex(rim * kCore, Vector3::up, {0.5f, 0.5f}, dark);
    builder.AddVertex(rim, Vector3::up, {0.5f, 0.5f}, clear);
  }
  for (int i = 0; i < kSegments; ++i) {
    // The centre is vertex 0, followed by pairs of inner and rim vertices. The last segment, i =
    // 23, uses 47 and 48 and wraps to 1 and 2, closing the ring without duplicates.
    const uint32_t inner = centre + 1 + static_cast<uint32_t>(2 * i), outer = inner + 1;
    const uint32_t nextInner = centre + 1 + static_cast<uint32_t>(2 * ((i + 1) % kSegments)), nextOuter = nextInner + 1;
    // AddTriangle takes the order as given, unlike AddFace; going to the next angle first makes
    // these face up.
    builder.AddTriangle(centre, nextInner, inner);
    builder.AddTriangle(inner, nextInner, nextOuter);
    builder.AddTriangle(inner, nextOuter, outer);
  }
  return builder.Finish("ContactShadow");
}

}  // namespace engine
