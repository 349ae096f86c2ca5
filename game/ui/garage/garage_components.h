#pragma once
// Registers the garage's components for templates (and the pages' delayed "RefreshFade").
namespace game {

void RegisterGarageComponents();

}  // namespace game
