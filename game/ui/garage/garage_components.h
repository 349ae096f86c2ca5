#pragma once
// Registers the garage's components for templates (and the pages' delayed "RefreshFade"), after
// the window and widget components they derive from.
namespace game {

void RegisterGarageComponents();

}  // namespace game
