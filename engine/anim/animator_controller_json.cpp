/*
 * Builds an AnimatorController from its JSON form, given either a parsed object or a resource
 * file. One Reader goes through the parameters, clips and layers in that order and holds the first
 * error. Structural mistakes end a section at once, while a wrong type in an optional field is
 * only recorded and reading goes on for a while. Clips and layers are read only while no error is
 * recorded, and a controller that met one is dropped, so a caller gets a complete controller or
 * null.
 */
#include "engine/anim/animator_controller_json.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"

namespace engine {
namespace {

struct Reader {
  std::string* error;
  bool ok = true;

  // Only the first error is kept, because the inner one is the more precise. With "name": 5, Get
  // reports the wrong type, and the "needs a name" that Name adds afterwards is ignored. `error`
  // may be null; `ok` still records the failure.
  bool Fail(const std::string& what) {
    if (ok && error != nullptr) *error = what;
    ok = false;
    return false;
  }

  // False means either a missing key, which leaves `ok` true, or a wrong type, which clears it. In
  // both cases `out` keeps its value, so callers put the default there first and may ignore the
  // result for optional keys.
  template <typename T>
  bool Get(const Json& object, const char* key, T& out, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    try {
      out = it->get<T>();
      return true;
    } catch (const std::exception&) {
      return Fail(where + ": \"" + key + "\" has the wrong type");
    }
  }

  // Null for a missing key and for a value that is not an array; only the second counts as an
  // error. The pointer refers into `object`, which must outlive it.
  const Json* Array(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
      Fail(where + ": \"" + key + "\" must be an array");
      return nullptr;
    }
    return &*it;
  }

  bool Name(const Json& object, std::string& out, const std::string& where) {
    if (!object.is_object()) return Fail(where + " must be an object");
    if (!Get(object, "name", out, where) || out.empty()) return Fail(where + " needs a \"name\"");
    return true;
  }
};

// The match is exact and case-sensitive, so "float" is not "Float". `out` is written only on
// success; callers leave it uninitialized and must not read it after false.
template <typename E, size_t N>
bool ParseName(const std::array<std::pair<std::string_view, E>, N>& names, const std::string& text, E& out) {
  for (const auto& [name, value] : names) {
    if (name == text) {
      out = value;
      return true;
    }
  }
  return false;
}

constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> kParameterTypes{{
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
}};
constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kConditionModes{{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

void ReadParameters(Reader& r, const Json& json, AnimatorController& controller) {
  const Json* parameters = r.Array(json, "parameters", "controller");
  if (parameters == nullptr) return;
  for (const Json& p : *parameters) {
    std::string name;
    std::string type = "Float";
    if (!r.Name(p, name, "a parameter")) return;
    const std::string where = "parameter \"" + name + "\"";
    r.Get(p, "type", type, where);
    AnimatorParameterType parsed;
    if (!ParseName(kParameterTypes, type, parsed)) {
      r.Fail(where + ": unknown type \"" + type + "\"");
      return;
    }
    AnimatorParameter& parameter = controller.AddParameter(name, parsed);
    float value = 0.0f;
    // One number fills all three typed defaults, whatever the parameter's type: 2.5 gives the
    // float 2.5, the int 2 and the bool true. Without the key the defaults of AnimatorParameter
    // stay.
    if (r.Get(p, "default", value, where)) {
      parameter.defaultFloat = value;
      parameter.defaultInt = static_cast<int>(value);
      parameter.defaultBool = value != 0.0f;
    }
  }
}

void ReadClips(Reader& r, const Json& json, AnimatorController& controller) {
  const Json* clips = r.Array(json, "clips", "controller");
  if (clips == nullptr) return;
  for (const Json& c : *clips) {
    std::string name;
    if (!r.Name(c, name, "a clip")) return;
    // The reference stays good while the curves are read, since the next AddClip comes only after
    // this clip is finished. The same holds for `layer`, `state` and `transition` further down.
    AnimationClip& clip = controller.AddClip(name);
    const std::string where = "clip \"" + name + "\"";
    const Json* curves = r.Array(c, "curves", where);
    if (curves == nullptr) continue;
    for (const Json& k : *curves) {
      std::string path;
      std::string property;
      if (!k.is_object()) {
        r.Fail(where + ": a curve must be an object");
        return;
      }
      // A missing path stays "", which is the animator's own object; a missing property is an
      // error.
      r.Get(k, "path", path, where);
      if (!r.Get(k, "property", property, where) || property.empty()) {
        r.Fail(where + ": a curve needs a \"property\"");
        return;
      }
      AnimationCurve curve;
      std::string curveError;
      const auto it = k.find("curve");
      // Without the key CurveFromJson is not called and `curveError` stays empty, which is how the
      // message below tells a missing curve from a malformed one.
      if (it == k.end() || !CurveFromJson(*it, curve, &curveError)) {
        r.Fail(where + ", " + property + ": " + (curveError.empty() ? "needs a \"curve\"" : curveError));
        return;
      }
      clip.AddCurve(std::move(path), std::move(property), std::move(curve));
    }
  }
}

void ReadTransitions(Reader& r, const Json& json, AnimatorState& state, const std::string& where) {
  const Json* transitions = r.Array(json, "transitions", where);
  if (transitions == nullptr) return;
  for (const Json& t : *transitions) {
    std::string to;
    if (!t.is_object() || !r.Get(t, "to", to, where) || to.empty()) {
      r.Fail(where + ": a transition needs \"to\"");
      return;
    }
    // The destination is handed over as a name and not looked up here, so a transition may lead to
    // a state that stands later in the file.
    AnimatorTransition& transition = state.AddTransition(to);
    float exitTime = 1.0f;
    // The exit time is set only when the key is there. Writing the default through AfterExitTime
    // would make a transition that has only conditions wait for the end of its state.
    if (r.Get(t, "exitTime", exitTime, where)) transition.AfterExitTime(exitTime);
    const Json* conditions = r.Array(t, "conditions", where);
    if (conditions == nullptr) continue;
    for (const Json& c : *conditions) {
      // With the mode left out, a condition that has only a parameter tests a bool or trigger for
      // being set.
      std::string mode = "If";
      std::string parameter;
      float threshold = 0.0f;
      if (!c.is_object() || !r.Get(c, "parameter", parameter, where)) {
        r.Fail(where + ": a condition needs a \"parameter\"");
        return;
      }
      r.Get(c, "mode", mode, where);
      r.Get(c, "threshold", threshold, where);
      AnimatorConditionMode parsed;
      if (!ParseName(kConditionModes, mode, parsed)) {
        r.Fail(where + ": unknown condition mode \"" + mode + "\"");
        return;
      }
      transition.When(parsed, parameter, threshold);
    }
  }
}

void ReadLayers(Reader& r, const Json& json, AnimatorController& controller) {
  const Json* layers = r.Array(json, "layers", "controller");
  if (layers == nullptr) return;
  for (const Json& l : *layers) {
    std::string layerName;
    if (!r.Name(l, layerName, "a layer")) return;
    AnimatorLayer& layer = controller.AddLayer(layerName);
    const Json* states = r.Array(l, "states", "layer \"" + layerName + "\"");
    if (states == nullptr) continue;
    for (const Json& s : *states) {
      std::string name;
      if (!r.Name(s, name, "a state")) return;
      const std::string where = "state \"" + name + "\"";
      std::string clipName = name;
      // A clip the state names must exist. Without the key the state's own name is tried, and
      // finding nothing is fine: a state "Idle" with no clip "Idle" keeps that clip name and lasts
      // 1 s.
      const bool namedClip = r.Get(s, "clip", clipName, where);
      const AnimationClip* clip = controller.FindClip(clipName);
      if (namedClip && clip == nullptr) {
        r.Fail(where + ": no clip \"" + clipName + "\"");
        return;
      }
      // The clip's length is only the starting value; a "length" key replaces it, and a negative
      // one becomes 0 when the state is added.
      float length = clip != nullptr ? clip->Length() : 1.0f;
      bool loop = false;
      r.Get(s, "length", length, where);
      r.Get(s, "loop", loop, where);
      AnimatorState& state = layer.AddState(name, std::max(0.0f, length), loop);
      state.clipName = clipName;
      // Read straight into the field, so the state's own default speed stays when the key is
      // missing.
      r.Get(s, "speed", state.speed, where);
      if (const Json* events = r.Array(s, "events", where)) {
        for (const Json& e : *events) {
          // An event without a time fires at the start of the state, at normalized time 0.
          float time = 0.0f;
          std::string function;
          if (!e.is_object() || !r.Get(e, "function", function, where) || function.empty()) {
            r.Fail(where + ": an event needs a \"function\"");
            return;
          }
          r.Get(e, "time", time, where);
          state.AddEvent(time, function);
        }
      }
      ReadTransitions(r, s, state, where);
      // Catches the wrong types that Get only recorded, such as a text for "speed", before the
      // next state is read.
      if (!r.ok) return;
    }
  }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerFromJson(const Json& json, std::string* error) {
  Reader r{error};
  if (!json.is_object()) {
    r.Fail("the controller must be an object");
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  r.Get(json, "name", controller->name, "controller");
  ReadParameters(r, json, *controller);
  if (r.ok) ReadClips(r, json, *controller);  // before the states, which take their lengths
  if (r.ok) ReadLayers(r, json, *controller);
  // An error in the last section ends here too: the partly filled controller is released and the
  // caller sees null.
  return r.ok ? controller : nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadResource(ResourceStore& store, const std::string& path) {
  const std::filesystem::path file = store.Locate(path, {".json"});
  if (file.empty()) return nullptr;
  const std::optional<std::string> text = ResourceStore::ReadFile(file);
  // A file that can't be read is parsed as empty text, so it takes the same error path as
  // malformed JSON.
  const JsonParse parsed = ParseJson(text ? *text : std::string());
  std::string error = parsed ? "" : parsed.error;
  const auto it = parsed ? parsed.value.find("animatorController") : parsed.value.end();
  if (parsed && it == parsed.value.end()) error = "no \"animatorController\" object";
  std::shared_ptr<AnimatorController> controller;
  if (error.empty()) controller = AnimatorControllerFromJson(*it, &error);
  if (!controller) Log::Error(Format("Animator controller \"{0}\": {1}", path, error.empty() ? "empty" : error));
  return controller;
}

}  // namespace engine
