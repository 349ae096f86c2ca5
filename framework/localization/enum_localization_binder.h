/*
 * Fills a text component with the translation attached to an enumeration value. The attribute is
 * looked up afresh by each query and refresh, so nothing is cached between language changes.
 * Enabling registers the component with the base class's list and writes the text at once; later
 * refreshes come through that list or from a direct call.
 */
#pragma once
// Shows the LocalizedTextAttribute text of an enumeration value (attached in its EnumTable).
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/localization/text_component_localizer.h"
#include "framework/utils/enum_table.h"

namespace framework {

template <typename T, typename TEnum>
class EnumLocalizationToTextComponentBinder : public TextComponentLocalizerBase {
 public:
  engine::Ref<T> textComponent;
  // Assigning a new value does not change the label by itself; RefreshTextComponentText has to run
  // afterwards.
  TEnum enumValue{};

  // The text attached to `enumValue`; none when the member carries no attribute.
  std::optional<framework::LocalizedText> LocalizedText() const {
    const auto* attribute = GetAttributeFromEnumValue<LocalizedTextAttribute>(enumValue);
    if (attribute == nullptr) return std::nullopt;
    return attribute->localizedText();
  }
  std::string LocalizationKey() const override {
    const auto text = LocalizedText();
    return text ? text->Key() : std::string();
  }
  std::string DefaultText() const override {
    const auto text = LocalizedText();
    return text ? text->DefaultText() : std::string();
  }
  void RefreshTextComponentText() override {
    const auto text = LocalizedText();
    // Without an attribute the label keeps the text it already shows.
    if (!text) {
      engine::Log::Error(engine::Format("<b>[{0}]</b> Enum value <b>{1}</b> doesn't have LocalizedTextAttribute!",
                                        gameObject().name(), EnumValueText()));
      return;
    }
    SetTextComponentText(text->GetLocalizedText());
  }

  std::string TextComponentText() const { return textComponent->text(); }
  void SetTextComponentText(std::string text) { textComponent->SetText(std::move(text)); }

 protected:
  void OnEnable() override {
    // The base call puts this localizer on the list ForceUpdateAll walks; the refresh then catches
    // up with any language change made while it was disabled.
    TextComponentLocalizerBase::OnEnable();
    RefreshTextComponentText();
  }

 private:
  // The member name, or the number for a value that is no member.
  std::string EnumValueText() const {
    const std::string_view name = EnumMemberName(enumValue);
    // A value of 7 that matches no member is logged as "7".
    return name.empty() ? std::to_string(static_cast<long long>(enumValue)) : std::string(name);
  }
};

// Fixes the component type to the engine's text label, leaving only the enumeration to choose.
template <typename TEnum>
class EnumLocalizationToStyledTextBinder : public EnumLocalizationToTextComponentBinder<engine::TextLabel, TEnum> {};

}  // namespace framework
