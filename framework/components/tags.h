#pragma once
// Scene tags the code compares against.
#include <string_view>

namespace framework::Tags {

inline constexpr std::string_view Wall = "Wall";

}  // namespace framework::Tags
