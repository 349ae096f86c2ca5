#pragma once
// Registers the window framework's components for templates and animation events.
namespace game {

void RegisterWindowComponents();

}  // namespace game
