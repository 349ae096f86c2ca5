#pragma once
// Joining and leaving the update layer of a camera behaviour that steps itself.
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"

namespace game::BehaviourUpdateLayer {

// Joins when true, leaves when false; the behaviour's own flag keeps it in one layer at most.
void SetStepping(framework::IRegisterableUpdatable& behaviour, framework::EUpdateLayer layer, bool stepping);
// For destructors: leaves when listed, and does nothing once the layers are gone (end of the run).
void LeaveOnDestroy(framework::IRegisterableUpdatable& behaviour, framework::EUpdateLayer layer);

}  // namespace game::BehaviourUpdateLayer
