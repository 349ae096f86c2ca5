/*
 * Gives billboard renderers a mesh to draw. DressBillboards walks the handlers under a root and
 * passes both renderers of each to GiveBoard, which attaches the quad from BillboardBoardMesh.
 */
#include "game/flow/level_look/billboard_dressing.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"

namespace game {
namespace {

void GiveBoard(engine::Renderer* renderer, const std::shared_ptr<engine::Mesh>& mesh) {
  if (renderer == nullptr) return;
  engine::GameObject& board = renderer->gameObject();
  // A board that already has a mesh filter keeps it, so dressing the same root twice adds nothing.
  if (board.GetComponent<engine::MeshFilter>() != nullptr) return;
  board.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
}

}  // namespace

std::shared_ptr<engine::Mesh> BillboardBoardMesh() {
  // Built on the first call and shared from then on: a change to this mesh would show on every
  // board using it.
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    // Seen from the front (+z) the viewer's right is -x: bottom left, bottom right, top right, top left.
    constexpr engine::Vector3 kCorners[4] = {{0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    constexpr engine::Vector2 kUvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // The back is grey over one texel of the picture's rim.
    constexpr engine::Vector2 kRim{0.005f, 0.5f};
    engine::MeshBuilder builder;
    uint32_t front[4];
    uint32_t back[4];
    // Each corner is added twice, since the two sides need their own normal, uv and colour: eight
    // vertices for four corners.
    for (int i = 0; i < 4; ++i) {
      front[i] = builder.AddVertex(kCorners[i], {0.0f, 0.0f, 1.0f}, kUvs[i], {255, 255, 255, 255});
      back[i] = builder.AddVertex(kCorners[i], {0.0f, 0.0f, -1.0f}, kRim, {90, 92, 100, 255});
    }
    // The winding follows the normals: the edges of 0, 3, 2 have a cross product along +z, and the
    // back takes the corners in the opposite order for -z.
    builder.AddTriangle(front[0], front[3], front[2]);
    builder.AddTriangle(front[0], front[2], front[1]);
    builder.AddTriangle(back[0], back[2], back[3]);
    builder.AddTriangle(back[0], back[1], back[2]);
    return builder.Finish("BillboardBoard");
  }();
  return mesh;
}

void DressBillboards(engine::GameObject& root) {
  for (InGameAdTextureHandler* billboard : root.GetComponentsInChildren<InGameAdTextureHandler>(true)) {
    GiveBoard(billboard->adMeshRend.get(), BillboardBoardMesh());
    GiveBoard(billboard->fallbackMeshRend.get(), BillboardBoardMesh());
  }
}

}  // namespace game
