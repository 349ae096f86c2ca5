#pragma once
// Per-renderer overrides of material values, so objects can differ while sharing one material.
#include "engine/render/shader_properties.h"

namespace engine {

class MaterialPropertyBlock final : public ShaderProperties {};

}  // namespace engine
