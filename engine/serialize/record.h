#pragma once
// Records to and from JSON text (see json_codec.h for how a record lists its fields).
#include <string>
#include <string_view>

#include "engine/serialize/json_codec.h"

namespace engine {

template <class T>
Json ToJsonValue(const T& value) {
  Json out;
  JsonCodec<T>::Write(out, value);
  return out;
}

// Compact text, fields in declaration order: {"a":1,"b":[1.5,2.0],"c":{"x":0.0}}.
template <class T>
std::string ToJson(const T& value) {
  return WriteJson(ToJsonValue(value));
}

struct JsonReadResult {
  JsonStatus status = JsonStatus::Ok;
  std::string error;
  explicit operator bool() const { return status == JsonStatus::Ok; }
};

// Reads parsed JSON into `value`: missing fields keep their values, wrong-typed ones keep them and
// are logged (one line each, naming `context`'s source and the field). False, with a log line,
// when the JSON as a whole has the wrong shape; `value` is then untouched.
template <class T>
bool FromJsonValue(const Json& json, T& value, JsonReadContext& context) {
  if (JsonCodec<T>::Read(json, value, context)) return true;
  context.ReportWrongType();
  return false;
}
template <class T>
bool FromJsonValue(const Json& json, T& value, std::string_view source = {}) {
  JsonReadContext context(source);
  return FromJsonValue(json, value, context);
}

// Reads a text into `value` (pass a fresh record to get constructor defaults for missing fields).
// Never throws: an empty or malformed text, or one of the wrong shape, is reported to the caller
// with `value` untouched; field problems are logged and skipped as above.
template <class T>
JsonReadResult FromJson(std::string_view text, T& value, std::string_view source = {}) {
  JsonParse parse = ParseJson(text);
  if (!parse) return {parse.status, std::move(parse.error)};
  JsonReadContext context(source);
  if (!JsonCodec<T>::Read(parse.value, value, context))
    return {JsonStatus::Malformed, JsonRecord<T> ? "the text is not a JSON object" : "the text holds the wrong kind of value"};
  return {};
}

}  // namespace engine
