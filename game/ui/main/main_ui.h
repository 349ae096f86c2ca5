#pragma once
// The game's UI root: one screen canvas scaled from a 1080 x 1920 portrait reference, a windows
// layer holding every window of the game (made from its template, inactive until shown) and a
// tutorials layer, with the UIController over them. While it lives, the flow's windows that stand
// under the layer open for real; the others still go to the scene's recording stand-in.
#include <span>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

inline constexpr const char* kMainUiName = "UI";

// Every component a window template may carry; call once before loading window templates.
void RegisterMainUiComponents();
// The template paths of the windows the UI holds ("UI/Windows/<WindowName>"), in draw order.
std::span<const std::string_view> MainUiWindowTemplates();
// Builds the root in the active scene with these windows; a window template that is missing or
// holds no window is logged and left out. Returns the root.
engine::GameObject* BuildMainUi(std::span<const std::string_view> windowTemplates = MainUiWindowTemplates());

}  // namespace game
