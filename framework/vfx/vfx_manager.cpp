/*
 * Turns an effect name into a playing instance. A play finds or builds the pool for the name,
 * takes an instance from it, places it and starts it. Names that fail to load, or whose template
 * has no effect component, are remembered apart from the pools, so a later request ends at once.
 * Callers of PlayEffect get a stop handler in either case. Create must run before Instance() is
 * used, since that returns null until then.
 */
#include "framework/vfx/vfx_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/resources/template_fields.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/utils/static_instances.h"
#include "framework/vfx/base_animation_vfx.h"
#include "framework/vfx/particle_system_auto_destroyer.h"
#include "framework/vfx/particles_vfx.h"

namespace framework {
namespace {

class NoEffect final : public IVFXStopHandler {
 public:
  void Stop() override {}
};

// One stateless handler serves all failed plays, so callers can call Stop on it freely and nobody
// has to release it.
NoEffect s_NoEffect;

engine::GameObject* CreateRoot() {
  engine::GameObject* root = engine::GameObject::Create(VFXManager::kRootObjectName);
  engine::Engine::Current().DontDestroyOnLoad(*root);
  return root;
}

}  // namespace

void VFXManager::Create(IUpdater& updateSystem) {
  if (s_Instance) return;
  s_Instance.reset(new VFXManager(updateSystem));
  // Hands over the function that destroys the manager; once it has run, Instance() is null and
  // Create can build a new one.
  StaticInstances::OnCreated([] { s_Instance.reset(); });
}

void VFXManager::CreateOnEffectsLayer() { Create(GetUpdater(EUpdateLayer::Effects)); }

VFXManager::VFXManager(IUpdater& updater) : updateSystem(updater), root_(CreateRoot()) {}

VFXManager::~VFXManager() = default;

IVFXStopHandler* VFXManager::PlayEffect(std::string_view effectName, const engine::Vector3& position,
                                        const engine::Quaternion& rotation,
                                        const std::shared_ptr<const VFXParameters>& parameters) {
  BaseVFX* effect = GetEffectInstance(effectName);
  if (effect == nullptr) return &s_NoEffect;
  // The pose is set before Play, so the effect starts at the requested place and not where the
  // instance was last used.
  effect->transform().SetPositionAndRotation(position, rotation);
  effect->Play(parameters);
  // The handle is the pooled instance itself: the caller does not own it, and a later play may
  // return the same object.
  return effect;
}

BaseVFX* VFXManager::GetEffectInstance(std::string_view effectPrefabName) {
  Pool* pool = FindOrMakePool(effectPrefabName);
  return pool != nullptr ? pool->GetObjectFromPool() : nullptr;
}

// Tops the pool up to the count: with 1 instance present and a count of 3, two are added. A count
// at or below the present size adds nothing.
void VFXManager::Preload(std::string_view effectName, int count) {
  Pool* pool = FindOrMakePool(effectName);
  while (pool != nullptr && pool->count() < count) pool->CreateNewObject();
}

VFXManager::Pool* VFXManager::FindOrMakePool(std::string_view effectName) {
  if (missingEffects_.find(effectName) != missingEffects_.end()) return nullptr;
  // The transparent hash and equality let both containers be searched by string_view without
  // building a std::string.
  auto found = effectsPool.find(effectName);
  if (found != effectsPool.end()) return found->second.get();
  std::string path = engine::Format(EffectsResourceFolderFormat, effectName);
  engine::TemplateHandle prefab = engine::ResourceStore::Current().Load<engine::Template>(path);
  // The root must be alive too, because the pool is built under its transform. Either failure
  // marks the name as missing for the life of this manager.
  if (!prefab || root_.get() == nullptr) {
    engine::Log::Error(engine::Format("Effect \"{0}\" could not be loaded; it plays as nothing.", path));
    missingEffects_.emplace(effectName);
    return nullptr;
  }
  // The lambda keeps its own copy of the template handle, so later instances are made without
  // asking the store again.
  ObjectTemplate objectTemplate{path, [prefab](engine::Transform* parent) { return prefab->Instantiate(parent); }};
  auto pool = std::make_unique<Pool>(std::move(objectTemplate), &root_->transform(), 1);
  // An empty first entry shows that the template carries no BaseVFX. The pool is not in the map
  // yet, so returning here destroys it.
  if (pool->objectsList().front().get() == nullptr) {
    engine::Log::Error(engine::Format("Effect \"{0}\" has no effect component; it plays as nothing.", path));
    missingEffects_.emplace(effectName);
    return nullptr;
  }
  // Only pools that passed both checks are stored. The map holds them by unique_ptr, so the
  // returned pointer stays valid when the map rehashes.
  return effectsPool.emplace(std::string(effectName), std::move(pool)).first->second.get();
}

// Only looks the name up, so asking for a count neither loads a template nor creates a pool.
int VFXManager::InstanceCount(std::string_view effectName) const {
  auto found = effectsPool.find(effectName);
  return found == effectsPool.end() ? 0 : found->second->count();
}

// The names given here identify the components in templates, so renaming one means changing the
// stored templates as well. The animation effect also registers its completion callback as an
// operation that can be reached by name.
void RegisterVFXComponents() {
  engine::RegisterTemplateComponent<BaseVFX>("BaseVFX");
  engine::RegisterTemplateComponent<ParticlesVFX, BaseVFX>("ParticlesVFX");
  engine::RegisterTemplateComponent<BaseAnimationVFX, BaseVFX>("BaseAnimationVFX")
      .Operation("OnAnimationCompletedAnimatorCallback", &BaseAnimationVFX::OnAnimationCompletedAnimatorCallback);
  engine::RegisterTemplateComponent<ParticleSystemAutoDestroyer>("ParticleSystemAutoDestroyer");
}

}  // namespace framework
