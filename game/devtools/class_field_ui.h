#pragma once
// Editors that bind an overlay control to one field of an object: a dropdown for an enumeration,
// a text input for a float.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/devui/dev_ui.h"

namespace game {

// One field of an owner: its name, how to read and write it, and for an enumeration its members in
// declaration order (name, value).
struct ClassField {
  std::string name;
  std::function<double(const void* owner)> get;
  std::function<void(void* owner, double value)> set;
  std::vector<std::pair<std::string, int>> enumMembers;
};

class BaseClassFieldUI : public engine::Component, public engine::DevUiWindow {
 public:
  virtual void Init(ClassField field, void* owner);
  const std::string& fieldNameLabel() const { return field.name; }

 protected:
  void OnEnable() override { engine::DevUi::Add(this); }
  void OnDisable() override { engine::DevUi::Remove(this); }

  ClassField field;
  void* owner = nullptr;
};

class EnumFieldUI : public BaseClassFieldUI {
 public:
  void Init(ClassField field, void* owner) override;
  // The dropdown's choice: the i-th member's value goes to the field.
  void Select(int option);
  int shownOption() const { return shownOption_; }
  int selectedEnumValue() const { return selectedEnumValue_; }

 protected:
  void DrawDevUi() override;

 private:
  int shownOption_ = 0;
  int selectedEnumValue_ = 0;
};

class FloatFieldUI : public BaseClassFieldUI {
 public:
  void Init(ClassField field, void* owner) override;
  // An edit that reads as a whole float sets the field; anything else is ignored.
  void Edit(std::string_view text);
  const std::string& inputText() const { return input; }

 protected:
  void DrawDevUi() override;

 private:
  std::string input;
};

// Switches its object off as soon as it is made: for objects only the developer builds show.
class DisableObjectInReleaseMode : public engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace game
