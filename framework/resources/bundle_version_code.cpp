/*
 * Loads the version text on the first call, parses it strictly and keeps the number in static
 * fields for later calls.
 */
#include "framework/resources/bundle_version_code.h"

#include <charconv>
#include <string>

#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"

namespace framework {

namespace {
// Decimal, white space around it and a leading sign allowed; anything else gives 0.
int ParseVersionCode(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so the plus is dropped here. "+-5" keeps its plus and so
  // fails to parse instead of becoming -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text: "12a" parses as 12 but stops early and gives 0. A number
  // too large for int gives 0 as well.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}
}  // namespace

int BundleVersionCodeRuntimeAccessProvider::BundleVersionCode() {
  if (!bundleVersionFileWasRead) {
    // Set before loading, so a missing file is not looked up again on every call.
    bundleVersionFileWasRead = true;
    // The reset clears flag and value together, so the next call reads the file afresh.
    StaticInstances::OnCreated([] {
      bundleVersionFileWasRead = false;
      m_BundleVersion = 0;
    });
    if (const std::optional<std::string> text = engine::ResourceStore::Current().LoadText(FileName))
      m_BundleVersion = ParseVersionCode(*text);
  }
  return m_BundleVersion;
}

}  // namespace framework
