#pragma once
// An effect made of a particle system (and its children's): it frees itself at the end of the
// frame in which its last particle is gone.
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "framework/vfx/base_vfx.h"

namespace framework {

class ParticlesVFX : public BaseVFX {
 public:
  engine::Ref<engine::ParticleSystem> m_ParticleSystem;

  void Init() override;
  bool CanBeUsed() const override;
  void Play(const std::shared_ptr<const VFXParameters>& parameters) override;
  // Stops emitting; live particles finish.
  void Stop() override;

  template <class V>
  void visit(V& v) {
    BaseVFX::visit(v);
    v("m_ParticleSystem", m_ParticleSystem);
  }

 protected:
  void LateUpdate() override;
};

}  // namespace framework
