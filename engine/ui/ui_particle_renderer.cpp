/*
 * Copies a particle system's particles once a frame and turns them into quads when the UI pass
 * asks for a mesh. LateUpdate fills particles_ and count_ and marks the vertices dirty;
 * PopulateMesh later reads just the first count_ entries, since the buffer never shrinks and may
 * hold old particles beyond them.
 */
#include "engine/ui/ui_particle_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {

void UiParticleRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // With the name left in place, setting a null sprite would make PopulateMesh look the old one up
  // again.
  spriteName_.clear();
  SetVerticesDirty();
}

void UiParticleRenderer::LateUpdate() {
  const ParticleSystem* system = particleSystem_.get();
  if (system == nullptr) {
    if (count_ != 0) SetVerticesDirty();
    count_ = 0;
    return;
  }
  // Grows only when the system's capacity does; steady effects allocate nothing.
  const auto capacity = static_cast<size_t>(system->main().maxParticles > 0 ? system->main().maxParticles : 0);
  if (particles_.size() < capacity) particles_.resize(capacity);
  const int previous = count_;
  count_ = system->GetParticles(particles_);
  // The previous count matters for the last step from, say, 5 particles to 0: one more rebuild
  // removes their quads.
  if (count_ != 0 || previous != 0) SetVerticesDirty();
}

void UiParticleRenderer::PopulateMesh(UiMesh& mesh) {
  mesh.Clear();
  if (sprite_ == nullptr && !spriteName_.empty()) sprite_ = SpriteAtlas::Find(spriteName_);
  const Texture* texture = sprite_ != nullptr ? sprite_->texture.get() : nullptr;
  const Rect uv = sprite_ != nullptr ? sprite_->uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
  const Transform& own = transform();
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    const float half = p.startSize * 0.5f;
    const Color32 tint = Color32::From(p.startColor * color());
    const Vector3 world[4] = {p.position + Vector3{-half, -half, 0.0f}, p.position + Vector3{-half, half, 0.0f},
                              p.position + Vector3{half, half, 0.0f}, p.position + Vector3{half, -half, 0.0f}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    UiVertex corners[4];
    for (int c = 0; c < 4; ++c) {
      // Mesh corners are in the graphic's own space, and the batcher applies the local-to-world
      // matrix again, so the world corners are taken back first.
      const Vector3 local = own.InverseTransformPoint(world[c]);
      corners[c] = {{local.x, local.y}, uvs[c], tint};
    }
    mesh.AddQuad(texture, corners);
  }
}

}  // namespace engine
