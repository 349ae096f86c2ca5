#pragma once
// The one engine-driven ticker. Its engine callbacks are the three passes:
//   Update       regular layers with the scaled frame delta, then the unscaled layers with the
//                unscaled frame delta;
//   FixedUpdate  the physics layers with the fixed step (before the physics world step);
//   LateUpdate   the late layers with the scaled frame delta.
// Each pass is one engine callback: an exception in a ticked object ends the rest of that pass only.
#include <vector>

#include "framework/pools/component_singleton.h"
#include "framework/update/updatable.h"

namespace framework {

class UpdatesSystem : public ComponentSingleton<UpdatesSystem> {
 public:
  // No duplicate test: a system added twice is ticked twice per pass.
  void AddRegularUpdateSystem(IUpdatable* system) { Add(regularUpdateSystems, systemsCount, system); }
  void AddPhysicsSystem(IUpdatable* system) { Add(physicsUpdateSystems, physicsSystemCount, system); }
  void AddUnscaledTimeSystem(IUpdatable* system) { Add(unscaledTimeSystems, unscaledTimeSystemCount, system); }
  void AddLateUpdateSystem(IUpdatable* system) { Add(lateUpdateUpdateSystems, lateUpdateSystemCount, system); }

  // Stops every pass and remembers the time scale; Resume puts that time scale back.
  void Pause();
  void Resume();
  bool isPaused() const { return isPaused_; }

 protected:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  static void Add(std::vector<IUpdatable*>& list, int& count, IUpdatable* system) {
    list.push_back(system);
    ++count;
  }
  static void Tick(const std::vector<IUpdatable*>& list, int count, float deltaTime) {
    for (int i = 0; i < count; ++i) list[static_cast<size_t>(i)]->UpdateObject(deltaTime);
  }

  std::vector<IUpdatable*> regularUpdateSystems;
  std::vector<IUpdatable*> unscaledTimeSystems;
  std::vector<IUpdatable*> physicsUpdateSystems;
  std::vector<IUpdatable*> lateUpdateUpdateSystems;
  int systemsCount = 0;
  int unscaledTimeSystemCount = 0;
  int physicsSystemCount = 0;
  int lateUpdateSystemCount = 0;
  bool isPaused_ = false;
  float savedTimeScale = 1.0f;
};

}  // namespace framework
