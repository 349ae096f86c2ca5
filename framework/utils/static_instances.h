#pragma once
// Plain static instances (services, managers) live for the whole run. Tests start each case from
// nothing: every such instance registers its release here when it is created.
namespace framework {

class StaticInstances {
 public:
  using Release = void (*)();
  static void OnCreated(Release release);
  // Releases every instance created since the last reset, newest first. Call only while nothing
  // that uses them runs (tests: at the start of a case, before any engine object exists).
  static void ResetForTests();
};

}  // namespace framework
