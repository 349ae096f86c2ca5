#pragma once
// The development build's tools in the scene: the developer menu, the log console and the
// frame-rate label, on one object kept across scene loads.
namespace engine {
class GameObject;
}  // namespace engine

namespace game {

engine::GameObject* CreateDevTools();

}  // namespace game
