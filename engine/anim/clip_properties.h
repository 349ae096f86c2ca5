#pragma once
// The values an animation clip's curves can drive, by property name. Each curve writes one float
// into one object (found by its path below the animator's object). Built in: "GameObject.active"
// (active while the value is above 0.5), "Transform.localPosition.x/y/z",
// "Transform.localScale.x/y/z". Other modules add theirs (the UI: RegisterUiClipProperties).
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class ClipProperties {
 public:
  using Setter = void (*)(GameObject& object, float value);

  // Registering a name again replaces its setter.
  static void Register(std::string name, Setter setter);
  // Null when no module registered the name.
  static Setter Find(std::string_view name);
};

}  // namespace engine
