/*
 * Runs callbacks later by starting coroutines on holder components. The static calls here put a
 * new holder object in the scene for one action, and the end-of-frame and condition routines
 * destroy that object as their last step. InternalExecuteAtAndEndOfFrame instead uses the holder
 * it is called on and leaves it in place.
 */
#include "framework/pools/routines_holder.h"

#include "framework/utils/routine_extensions.h"

namespace framework {
namespace {

// The parameters are taken by value so that they live in the coroutine's own frame across the
// wait; references could dangle once the starting call has returned.
engine::Routine AtEndOfFrame(Callback<void()> onComplete, engine::Ref<engine::GameObject> destroyAfter) {
  co_await engine::Wait::EndOfFrame();
  if (onComplete) onComplete();
  // Destruction comes after the callback because this routine runs on the very object it removes.
  // A null handle means the holder stays.
  if (destroyAfter) engine::Destroy(destroyAfter.get());
}

engine::Routine AfterCondition(Callback<bool()> predicate, Callback<void()> onComplete,
                               engine::Ref<engine::GameObject> destroyAfter) {
  co_await engine::Wait::Until(predicate);
  if (onComplete) onComplete();
  engine::Destroy(destroyAfter.get());
}

}  // namespace

RoutinesHolder& RoutinesHolder::SharedHolder() {
  if (!s_Instance) s_Instance = engine::GameObject::Create("RoutinesHolder")->AddComponent<RoutinesHolder>();
  return *s_Instance;
}

RoutinesHolder& RoutinesHolder::NewHolder() {
  return *engine::GameObject::Create("RoutinesHolder")->AddComponent<RoutinesHolder>();
}

void RoutinesHolder::CallActionAfterDelay(Callback<void()> onComplete, float delay) {
  CallDelayedWithRoutine(NewHolder(), delay, std::move(onComplete), true);
}

void RoutinesHolder::ExecuteAtAndEndOfFrame(Callback<void()> onComplete) {
  RoutinesHolder& holder = NewHolder();
  holder.StartRoutine(AtEndOfFrame(std::move(onComplete), &holder.gameObject()));
}

void RoutinesHolder::ExecuteAfterConditionComplete(Callback<bool()> predicate, Callback<void()> onComplete) {
  RoutinesHolder& holder = NewHolder();
  holder.StartRoutine(AfterCondition(std::move(predicate), std::move(onComplete), &holder.gameObject()));
}

void RoutinesHolder::InternalExecuteAtAndEndOfFrame(Callback<void()> onComplete) {
  // The null handle keeps this holder, which may be running other routines, from being destroyed
  // with the action.
  StartRoutine(AtEndOfFrame(std::move(onComplete), nullptr));
}

}  // namespace framework
