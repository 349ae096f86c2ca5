#pragma once
// The JSON form of an animator controller (a file "<path>.json" loaded as a resource):
//
// {"animatorController": {
//   "name": "Window",
//   "parameters": [{"name": "AnimationCompleted", "type": "Trigger"}],       // Float Int Bool Trigger,
//                                                                            // optional "default"
//   "layers": [{"name": "Base", "states": [                                  // the first is the default
//     {"name": "Showing", "clip": "Show", "length": 0.25, "loop": false, "speed": 1.0,
//      "events": [{"time": 1.0, "function": "ShowedCallback"}],              // normalized time
//      "transitions": [{"to": "Shown", "exitTime": 1.0,                      // exitTime optional
//                       "conditions": [{"mode": "If", "parameter": "AnimationCompleted", "threshold": 0}]}]}]}],
//                                                                            // If IfNot Greater Less Equals NotEqual
//   "clips": [{"name": "Show", "curves": [
//     {"path": "", "property": "CanvasGroup.alpha", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}}]}]
// }}
//
// Every key but the names is optional. A state's length defaults to its clip's length (1 s
// without a clip); a clip named by a state must exist.
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/serialize/json_text.h"

namespace engine {

// The controller of the form above (the object inside "animatorController"); null with the
// reason in `error` when something is malformed.
std::shared_ptr<AnimatorController> AnimatorControllerFromJson(const Json& json, std::string* error);

}  // namespace engine
