/*
 * Forwards each static clock call to the TimeState of the current Engine. Nothing is cached here,
 * so a setter's value shows in the next read.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }
int Time::targetFrameRate() { return State().targetFrameRate; }
// std::max returns its first argument when the comparison fails, so a NaN scale becomes 0 too.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
// The floor keeps the step above zero: 0 or -1 is stored as 0.0001.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(0.0001f, seconds); }
void Time::SetMaxFixedStepsPerFrame(int steps) { State().maxFixedStepsPerFrame = std::max(1, steps); }
// Stored unclamped, since -1 is a meaningful value here.
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace engine
