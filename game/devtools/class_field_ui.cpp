/*
 * Binds ImGui controls to a field through the get and set functions of its ClassField, with the
 * owner passed along as an untyped pointer. Init reads the field once; from then on the control
 * shows its own kept state, and edits go out through Select or Edit. A change made to the field
 * elsewhere shows only after another Init.
 */
#include "game/devtools/class_field_ui.h"

#include <imgui.h>

#include <charconv>
#include <string>

#include "engine/core/game_object.h"

namespace game {

void BaseClassFieldUI::Init(ClassField newField, void* newOwner) {
  field = std::move(newField);
  owner = newOwner;
}

void EnumFieldUI::Init(ClassField newField, void* newOwner) {
  BaseClassFieldUI::Init(std::move(newField), newOwner);
  const int current = static_cast<int>(field.get(owner));
  // A value that matches no member shows option 0, while selectedEnumValue_ keeps the value that
  // was read and the field is left unwritten.
  shownOption_ = 0;
  for (size_t i = 0; i < field.enumMembers.size(); ++i) {
    if (field.enumMembers[i].second == current) {
      shownOption_ = static_cast<int>(i);
      break;
    }
  }
  selectedEnumValue_ = current;
}

void EnumFieldUI::Select(int option) {
  if (option < 0 || option >= static_cast<int>(field.enumMembers.size())) return;
  shownOption_ = option;
  selectedEnumValue_ = field.enumMembers[static_cast<size_t>(option)].second;
  field.set(owner, selectedEnumValue_);
}

void EnumFieldUI::DrawDevUi() {
  if (field.enumMembers.empty()) return;
  // The object's address as ID keeps editors apart when their fields share a name.
  ImGui::PushID(this);
  const char* shown = field.enumMembers[static_cast<size_t>(shownOption_)].first.c_str();
  if (ImGui::BeginCombo(field.name.c_str(), shown)) {
    for (size_t i = 0; i < field.enumMembers.size(); ++i)
      if (ImGui::Selectable(field.enumMembers[i].first.c_str(), static_cast<int>(i) == shownOption_)) Select(static_cast<int>(i));
    ImGui::EndCombo();
  }
  ImGui::PopID();
}

void FloatFieldUI::Init(ClassField newField, void* newOwner) {
  BaseClassFieldUI::Init(std::move(newField), newOwner);
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(field.get(owner)));
  input.assign(text, result.ptr);
}

void FloatFieldUI::Edit(std::string_view text) {
  // Stored before parsing, so a half-typed "-" stays in the box while the field keeps its last
  // value. "1.5x" is refused too: parsing stops before the x.
  input = std::string(text);
  float value = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) return;
  field.set(owner, value);
}

void FloatFieldUI::DrawDevUi() {
  ImGui::PushID(this);
  char buffer[64];
  const size_t length = std::min(input.size(), sizeof buffer - 1);
  // copy adds no terminator, so at most 63 characters are taken and the last byte is left for it.
  input.copy(buffer, length);
  buffer[length] = '\0';
  if (ImGui::InputText(field.name.c_str(), buffer, sizeof buffer)) Edit(buffer);
  ImGui::PopID();
}

void DisableObjectInReleaseMode::OnCreate() { gameObject().SetActive(false); }

}  // namespace game
