/*
 * Turns lifecycle calls into "id.hook" strings, so a test can compare the order of hooks across
 * several components as one list.
 */
#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Journal* journal, std::string id) : journal_(journal), id_(std::move(id)) {}

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void FixedUpdate() override { Note("fixed"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // With id "a", Update appends "a.update". The journal is borrowed and must outlive the recorder,
  // since OnDestroy writes to it too.
  void Note(const char* hook) { journal_->push_back(id_ + "." + hook); }
  Journal* journal_;
  std::string id_;
};

}  // namespace test
