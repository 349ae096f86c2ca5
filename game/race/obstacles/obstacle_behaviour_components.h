#pragma once
namespace game {

// Registers the obstacle logic, warning, behaviour and helper components for templates.
void RegisterObstacleBehaviourComponents();

}  // namespace game
