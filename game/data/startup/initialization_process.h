#pragma once
// Something the start-up waits for (at most 8 s) before it applies the remote configuration.
namespace game {

class IInitializationProcess {
 public:
  virtual ~IInitializationProcess() = default;
  virtual bool IsInitializationProcessCompleted() const = 0;
};

}  // namespace game
