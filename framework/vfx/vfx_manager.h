#pragma once
// The one player of one-shot effects. An effect is named by its template "VFX/<name>"; each name
// has a pool of instances under the root "<<--VFX-->>", which survives scene loads. A name whose
// template is missing is logged once and plays as a no-op.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/pools/component_object_pool.h"
#include "framework/update/updatable.h"
#include "framework/vfx/base_vfx.h"

namespace framework {

class VFXManager {
 public:
  static constexpr const char* EffectsResourceFolderFormat = "VFX/{0}";
  static constexpr const char* kRootObjectName = "<<--VFX-->>";

  // Keeps the first manager when called again. Start-up passes the Effects layer.
  static void Create(IUpdater& updateSystem);
  // The game's manager, on the Effects layer: start-up and the flow run without it make it alike.
  static void CreateOnEffectsLayer();
  static VFXManager* Instance() { return s_Instance.get(); }

  // Never null: a missing effect answers a handler that does nothing.
  IVFXStopHandler* PlayEffect(std::string_view effectName, const engine::Vector3& position,
                              const engine::Quaternion& rotation,
                              const std::shared_ptr<const VFXParameters>& parameters = nullptr);
  // The oldest free instance or a new one; null when the template is missing or has no effect.
  BaseVFX* GetEffectInstance(std::string_view effectPrefabName);
  // Makes the name's pool hold at least `count` instances now, so that plays during a race allocate
  // nothing; a missing template is logged as a play would log it.
  void Preload(std::string_view effectName, int count);

  // Instances ever made for the name (0 for a name never played or missing).
  int InstanceCount(std::string_view effectName) const;

  ~VFXManager();
  VFXManager(const VFXManager&) = delete;
  VFXManager& operator=(const VFXManager&) = delete;

 private:
  explicit VFXManager(IUpdater& updateSystem);

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using Pool = ComponentObjectPool<BaseVFX>;

  // Null (logged once) when the template is missing or has no effect.
  Pool* FindOrMakePool(std::string_view effectName);

  IUpdater& updateSystem;  // kept for the effects' layer; the effects tick on engine hooks
  engine::Ref<engine::GameObject> root_;
  std::unordered_map<std::string, std::unique_ptr<Pool>, NameHash, std::equal_to<>> effectsPool;
  std::unordered_set<std::string, NameHash, std::equal_to<>> missingEffects_;

  static inline std::unique_ptr<VFXManager> s_Instance;
};

// Registers the effect components for templates.
void RegisterVFXComponents();

}  // namespace framework
