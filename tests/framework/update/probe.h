/*
 * Several probes write their names into one TickLog, so a test can read the order of ticks across
 * objects and layers as a single string.
 */
#pragma once
// An updatable that records its ticks and can run an action inside a tick.
#include <functional>
#include <string>
#include <vector>

#include "framework/update/updatable.h"

namespace test {

struct TickLog {
  std::vector<std::string> ticks;
  std::string Joined() const {
    std::string out;
    for (const auto& t : ticks) out += (out.empty() ? "" : " ") + t;
    return out;
  }
};

class Probe : public framework::IUpdatable {
 public:
  Probe(std::string name, TickLog& log) : name_(std::move(name)), log_(&log) {}
  bool CanBeRemovedFromUpdate() const override { return removable; }
  void UpdateObject(float deltaTime) override {
    log_->ticks.push_back(name_);
    lastDelta = deltaTime;
    totalDelta += deltaTime;
    ++count;
    // Runs last, so the tick is already logged and counted if the action throws; during the first
    // tick the action sees count == 1.
    if (onTick) onTick();
  }

  bool removable = false;
  std::function<void()> onTick;
  float lastDelta = 0.0f;
  float totalDelta = 0.0f;
  int count = 0;

 private:
  std::string name_;
  // Not owned: the log must outlive the ticks of each probe that writes to it.
  TickLog* log_;
};

}  // namespace test
