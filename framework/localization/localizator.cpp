/*
 * Looks up translated texts with a fallback to the default, and derives lookup keys from plain
 * text.
 */
#include "framework/localization/localizator.h"

#include "sdk/publisher/zunder.h"

namespace framework {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a parameter that itself contains "{1}" is not
  // expanded again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::string Localizator::Localize(std::string_view key, std::string_view defaultText, std::string_view param1) {
  if (sdk::publisher::Zunder::HasLocalizedMessage(key)) return sdk::publisher::Zunder::GetLocalizedMessage(key, param1);
  if (param1.empty()) return std::string(defaultText);
  return ReplaceAll(std::string(defaultText), "{1}", param1);
}

std::string Localizator::TextToLocalizationKey(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    // Only ASCII letters are lowered; bytes of other UTF-8 characters are dropped below, so a text
    // made only of them gives an empty key. Inner spaces are not merged: "Go  2x" becomes
    // "go__2x".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == ' ')
      key.push_back('_');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@')
      key.push_back(c);
  }
  return key;
}

}  // namespace framework
