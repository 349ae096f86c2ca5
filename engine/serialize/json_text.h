#pragma once
// JSON text in the game's own form: compact, fields in order, floats as the shortest text that
// reads back as the same 32-bit float ("0.0", "0.1", "1e-07", "260.0").
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Every floating number the record layer stores is a 32-bit float; this is its text.
// Whole numbers get ".0"; NaN and infinities, which JSON cannot hold, are written as null.
std::string FloatToText(float value);

// Compact text. Floating numbers are printed as 32-bit floats (see above); strings are written as
// they are (UTF-8), escaping only '"', '\' and control characters.
std::string WriteJson(const Json& value);
void AppendJson(std::string& out, const Json& value);

enum class JsonStatus { Ok, Empty, Malformed };

struct JsonParse {
  JsonStatus status = JsonStatus::Ok;
  Json value;
  std::string error;  // why the text is not JSON; empty when ok
  int depth = -1;     // how deep `value` nests when the reader measured it, else -1
  explicit operator bool() const { return status == JsonStatus::Ok; }
  // JsonNestsDeeperThan(value, limit), without walking the value again when its depth is known.
  bool NestsDeeperThan(int limit) const;
};

// Never throws. A text that is empty or only white space is `Empty` (callers log "Json is empty!").
JsonParse ParseJson(std::string_view text);

// True when objects and arrays nest more than `limit` levels deep (a scalar is depth 0, [] and
// {} are 1). Walks with a stack of its own, so any depth is safe to ask about; readers that
// recurse over a value check this first.
bool JsonNestsDeeperThan(const Json& value, int limit);

}  // namespace engine
