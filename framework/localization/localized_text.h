#pragma once
// A text the player reads: a localization key and the text shown when no translation has the key.
#include <string>
#include <string_view>

namespace framework {

class LocalizedText {
 public:
  LocalizedText() = default;
  // The key is derived from the text (Localizator::TextToLocalizationKey).
  explicit LocalizedText(std::string defaultText);
  LocalizedText(std::string localizationKey, std::string defaultText)
      : localizationKey(std::move(localizationKey)), defaultText(std::move(defaultText)) {}

  const std::string& Key() const { return localizationKey; }
  const std::string& DefaultText() const { return defaultText; }
  void SetLocalizationKey(std::string key) { localizationKey = std::move(key); }
  void SetDefaultText(std::string text) { defaultText = std::move(text); }

  // The translation of the key, or the default text; an empty key never asks for a translation.
  std::string GetLocalizedText() const;
  operator std::string() const { return GetLocalizedText(); }  // NOLINT: reads as the text it stands for

  template <class V>
  void visit(V& v) {
    v("localizationKey", localizationKey);
    v("defaultText", defaultText);
  }

  friend bool operator==(const LocalizedText&, const LocalizedText&) = default;

 private:
  std::string localizationKey;
  std::string defaultText;
};

// Attached to enumeration members through their EnumTable (framework/utils/enum_table.h).
struct LocalizedTextAttribute {
  std::string_view localizationKey;
  std::string_view defaultText;

  LocalizedText localizedText() const { return {std::string(localizationKey), std::string(defaultText)}; }
};

}  // namespace framework
