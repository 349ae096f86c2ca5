#include "framework/vfx/vfx_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/resources/template_fields.h"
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
  StaticInstances::OnCreated([] { s_Instance.reset(); });
}

VFXManager::VFXManager(IUpdater& updater) : updateSystem(updater), root_(CreateRoot()) {}

VFXManager::~VFXManager() = default;

IVFXStopHandler* VFXManager::PlayEffect(std::string_view effectName, const engine::Vector3& position,
                                        const engine::Quaternion& rotation,
                                        const std::shared_ptr<const VFXParameters>& parameters) {
  BaseVFX* effect = GetEffectInstance(effectName);
  if (effect == nullptr) return &s_NoEffect;
  effect->transform().SetPositionAndRotation(position, rotation);
  effect->Play(parameters);
  return effect;
}

BaseVFX* VFXManager::GetEffectInstance(std::string_view effectPrefabName) {
  if (missingEffects_.find(effectPrefabName) != missingEffects_.end()) return nullptr;
  auto found = effectsPool.find(effectPrefabName);
  if (found == effectsPool.end()) {
    std::string path = engine::Format(EffectsResourceFolderFormat, effectPrefabName);
    engine::TemplateHandle prefab = engine::ResourceStore::Current().Load<engine::Template>(path);
    if (!prefab || root_.get() == nullptr) {
      engine::Log::Error(engine::Format("Effect \"{0}\" could not be loaded; it plays as nothing.", path));
      missingEffects_.emplace(effectPrefabName);
      return nullptr;
    }
    ObjectTemplate objectTemplate{path, [prefab](engine::Transform* parent) { return prefab->Instantiate(parent); }};
    auto pool = std::make_unique<Pool>(std::move(objectTemplate), &root_->transform(), 1);
    if (pool->objectsList().front().get() == nullptr) {
      engine::Log::Error(engine::Format("Effect \"{0}\" has no effect component; it plays as nothing.", path));
      missingEffects_.emplace(effectPrefabName);
      return nullptr;
    }
    found = effectsPool.emplace(std::string(effectPrefabName), std::move(pool)).first;
  }
  return found->second->GetObjectFromPool();
}

int VFXManager::InstanceCount(std::string_view effectName) const {
  auto found = effectsPool.find(effectName);
  return found == effectsPool.end() ? 0 : found->second->count();
}

void RegisterVFXComponents() {
  engine::RegisterTemplateComponent<BaseVFX>("BaseVFX");
  engine::RegisterTemplateComponent<ParticlesVFX, BaseVFX>("ParticlesVFX");
  engine::RegisterTemplateComponent<BaseAnimationVFX, BaseVFX>("BaseAnimationVFX")
      .Operation("OnAnimationCompletedAnimatorCallback", &BaseAnimationVFX::OnAnimationCompletedAnimatorCallback);
  engine::RegisterTemplateComponent<ParticleSystemAutoDestroyer>("ParticleSystemAutoDestroyer");
}

}  // namespace framework
