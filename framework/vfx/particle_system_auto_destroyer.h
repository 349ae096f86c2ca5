#pragma once
// Stops its object's particle systems from emitting as soon as it is created: the live particles
// finish, and the system's own stop action decides what becomes of the object.
#include "engine/core/component.h"

namespace framework {

class ParticleSystemAutoDestroyer final : public engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace framework
