#pragma once
// Draws a particle system's live particles as UI quads in its canvas, so effects (coins flying
// to a counter) sit between the UI's own layers instead of in the 3D view. The particle system
// simulates in world space, which for an overlay canvas is screen pixels; each particle is a
// square of its start size, tinted by its colour and the graphic's.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class UiParticleRenderer final : public Graphic {
 public:
  ParticleSystem* particleSystem() const { return particleSystem_.get(); }
  void SetParticleSystem(Ref<ParticleSystem> system) { particleSystem_ = std::move(system); }
  // Without a sprite each particle is a plain square.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  int drawnParticleCount() const { return count_; }

  void PopulateMesh(UiMesh& mesh) override;

  template <class V>
  void visit(V& v) {
    Graphic::visit(v);
    v("particleSystem", particleSystem_);
    v("sprite", spriteName_);
  }

 protected:
  // After the particles moved this frame and before the UI pass draws.
  void LateUpdate() override;

 private:
  Ref<ParticleSystem> particleSystem_;
  std::string spriteName_;
  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> particles_;
  int count_ = 0;
};

}  // namespace engine
