#pragma once
// GLSL ES 3.00 sources of the game's shaders (see shader_library.h for what each does).
#include <string>

#include "engine/render/shader_library.h"

namespace engine {

// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour (normalized bytes), 4..7 the instance's
// model matrix. Every shader shares the vertex stage.
std::string VertexShaderSource(ShaderId id);
std::string FragmentShaderSource(ShaderId id);

}  // namespace engine
