#pragma once
// Texts by localization key from the publisher SDK, with the caller's default text as fallback.
#include <string>
#include <string_view>

namespace framework {

class Localizator {
 public:
  // The SDK's text for `key` with `param1` as its first format parameter; without one, `defaultText`
  // with every "{1}" replaced by `param1` (unchanged when `param1` is empty).
  static std::string Localize(std::string_view key, std::string_view defaultText, std::string_view param1);
  // "  Top Speed! " -> "top_speed": trimmed, lower case, spaces to '_', only a-z, 0-9 and '@' kept.
  static std::string TextToLocalizationKey(std::string_view text);
};

}  // namespace framework
