/*
 * Maps shader names to ShaderId values and back through one table indexed by the enum's value.
 */
#include "engine/render/shader_library.h"

#include <array>

namespace engine {
namespace {

// Must keep the order of ShaderId: Find casts the index to the enum, and NameOf indexes with it.
constexpr std::array<std::string_view, ShaderLibrary::kCount> kNames = {"Lit",   "Road",        "CarBody",
                                                                        "Unlit", "Transparent", "Lines"};

}  // namespace

ShaderId ShaderLibrary::Find(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<ShaderId>(i);
  return ShaderId::Lit;
}

std::string_view ShaderLibrary::NameOf(ShaderId id) { return kNames[static_cast<size_t>(id)]; }

}  // namespace engine
