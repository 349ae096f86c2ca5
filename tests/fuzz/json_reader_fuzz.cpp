// The quick JSON reader against nlohmann's parser: whatever the quick reader takes, nlohmann takes
// with the same value (number kinds, key order, duplicate keys and all); and ParseJson, which
// falls back to nlohmann, accepts and rejects exactly what nlohmann does.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/serialize/json_reader.h"
#include "engine/serialize/json_text.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

using engine::Json;

// Exact equality: same kinds, same bytes, same float bits, same key order. (nlohmann's own ==
// takes 1 and 1.0 as equal.)
bool Same(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::object: {
      if (a.size() != b.size()) return false;
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !Same(*i, *j)) return false;
      return true;
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
      return true;
    }
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a == b;
  }
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const Json reference = Json::parse(text.begin(), text.end(), nullptr, false);
  const bool referenceAccepts = !reference.is_discarded();

  Json quick;
  if (engine::TryReadJson(text, quick)) {
    if (!referenceAccepts) fuzz::Fail("the quick reader took a text nlohmann rejects", text);
    if (!Same(quick, reference)) fuzz::Fail("the quick reader's value differs from nlohmann's", text);
  }

  const engine::JsonParse parsed = engine::ParseJson(text);
  if (Blank(text)) {
    if (parsed.status != engine::JsonStatus::Empty) fuzz::Fail("a blank text is not Empty", text);
    return 0;
  }
  if (static_cast<bool>(parsed) != referenceAccepts) fuzz::Fail("ParseJson and nlohmann disagree on accepting", text);
  if (parsed && !Same(parsed.value, reference)) fuzz::Fail("ParseJson's value differs from nlohmann's", text);
  return 0;
}
