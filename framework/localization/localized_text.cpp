/*
 * Derives keys from default texts and resolves them to translations.
 */
#include "framework/localization/localized_text.h"

#include "framework/localization/localizator.h"

namespace framework {

// The key is built before the text is moved, which relies on localizationKey being declared first.
LocalizedText::LocalizedText(std::string text)
    : localizationKey(Localizator::TextToLocalizationKey(text)), defaultText(std::move(text)) {}

std::string LocalizedText::GetLocalizedText() const {
  if (localizationKey.empty()) return defaultText;
  return Localizator::Localize(localizationKey, defaultText, {});
}

}  // namespace framework
