#pragma once
// Runs routines for code that has no component of its own. The shared holder is an ordinary scene
// object: a scene change ends its routines and the next call makes a new one.
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/utils/callback.h"

namespace framework {

class RoutinesHolder : public engine::Component {
 public:
  // Runs `factory(args...)` on the shared holder. The routine must not refer to the factory's own
  // captures (a coroutine lambda's captures die with the lambda): pass what it needs as arguments.
  template <typename Factory, typename... Args>
  static engine::RoutineHandle StartRoutineST(Factory&& factory, Args&&... args) {
    return SharedHolder().StartRoutine(std::forward<Factory>(factory)(std::forward<Args>(args)...));
  }

  // On a new object with its own holder, which stays afterwards: runs the action after `delay` real seconds.
  static void CallActionAfterDelay(Callback<void()> onComplete, float delay);
  // On a new object that is destroyed afterwards: at the end of the current frame.
  static void ExecuteAtAndEndOfFrame(Callback<void()> onComplete);
  // On a new object that is destroyed afterwards: once `predicate` holds, asked once per frame.
  static void ExecuteAfterConditionComplete(Callback<bool()> predicate, Callback<void()> onComplete);

  void InternalExecuteAtAndEndOfFrame(Callback<void()> onComplete);

 private:
  static RoutinesHolder& SharedHolder();
  static RoutinesHolder& NewHolder();
  static inline engine::Ref<RoutinesHolder> s_Instance;
};

}  // namespace framework
