#pragma once
// The boards of a level's billboards: the advert and the fixed picture each get one shared quad,
// the picture upright on its front (+z), filling the board's scale. Posts and frames are obstacle
// looks (obstacle_dressing.h).
#include <memory>

#include "engine/render/mesh.h"

namespace engine {
class GameObject;
}

namespace game {

// A 1 x 1 quad round the origin facing +z, uv (0, 0) at the bottom left as seen from the front.
std::shared_ptr<engine::Mesh> BillboardBoardMesh();

void DressBillboards(engine::GameObject& root);

}  // namespace game
