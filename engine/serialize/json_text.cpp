/*
 * Turns Json values into compact text and text back into values. Writing is a recursive walk that
 * appends to one string, so its call depth follows the value's nesting. Parsing tries the quick
 * reader first and falls back to nlohmann's parser, turning exceptions into a status; a depth
 * measured on the way answers later nesting questions without a walk.
 */
#include "engine/serialize/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/math/scalar.h"
#include "engine/serialize/json_reader.h"

namespace engine {
namespace {

void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  out += text;
  // to_chars writes 260 as "260", which would read back as an integer; the suffix keeps it a
  // floating number. "1e-07" already has an 'e' and stays as it is.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Also true for a text of no characters. Form feed and vertical tab count as blank although JSON's
// white space excludes them, so ParseJson calls such a text Empty, not Malformed.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

std::string FloatToText(float value) {
  std::string out;
  AppendFloat(out, value);
  return out;
}

void AppendJson(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [name, field] : value.items()) {
        if (!first) out += ',';
        first = false;
        AppendString(out, name);
        out += ':';
        AppendJson(out, field);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        AppendJson(out, value[i]);
      }
      out += ']';
      break;
    }
    case Json::value_t::string: AppendString(out, value.get_ref<const std::string&>()); break;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: out += std::to_string(value.get<int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(value.get<uint64_t>()); break;
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      float single = 0.0f;
      if (!Mathf::ToFiniteFloat(number, single)) single = std::copysign(std::numeric_limits<float>::infinity(), number);
      AppendFloat(out, single);  // past float's range: null, like an infinity
      break;
    }
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded: out += "null"; break;
  }
}

std::string WriteJson(const Json& value) {
  std::string out;
  AppendJson(out, value);
  return out;
}

JsonParse ParseJson(std::string_view text) {
  JsonParse result;
  if (IsBlank(text)) {
    result.status = JsonStatus::Empty;
    result.error = "the text is empty";
    return result;
  }
  try {
    // The quick reader takes the texts it fully understands; nlohmann's parser gives the value or
    // the error text of every other one.
    if (!TryReadJson(text, result.value, &result.depth)) result.value = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    result.status = JsonStatus::Malformed;
    result.error = e.what();
    result.value = nullptr;
  }
  return result;
}

bool JsonParse::NestsDeeperThan(int limit) const {
  // A scalar has depth 0, so without the clamp a limit of -1 would give true here but false from
  // the walk.
  return depth >= 0 ? depth > std::max(limit, 0) : JsonNestsDeeperThan(value, limit);
}

bool JsonNestsDeeperThan(const Json& value, int limit) {
  struct Level {
    const Json* container;
    Json::const_iterator next;
  };
  if (!value.is_structured()) return false;
  if (limit < 1) return true;
  std::vector<Level> stack;
  stack.push_back({&value, value.cbegin()});
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.container->cend()) {
      stack.pop_back();
      continue;
    }
    // Advances before the push below, which may reallocate the stack and leave `level` dangling;
    // `child` lives in the value, so it stays valid.
    const Json& child = *level.next++;
    if (!child.is_structured()) continue;
    // The stack holds the containers around `child`, which puts `child` at level size + 1. For
    // [[1]] and limit 1, the size is 1 at the inner array: true.
    if (static_cast<int>(stack.size()) >= limit) return true;
    stack.push_back({&child, child.cbegin()});
  }
  return false;
}

}  // namespace engine
