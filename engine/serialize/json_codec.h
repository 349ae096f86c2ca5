#pragma once
// How each field type reads and writes JSON.
//
// A record lists its fields once, in declaration order, with their JSON names:
//   template <class V> void visit(V& v) { v("m_Version", m_Version); v("softCurrency", softCurrency); }
// and that one list serves writing, reading, remote imports and templates. A type whose fields
// cannot carry a member `visit` (math types, framework types) specializes JsonFields<T> instead;
// a type with a JSON form that is not an object of fields specializes JsonCodec<T>.
//
// JsonCodec<T>::Read returns false when the JSON has the wrong shape and then leaves the value
// untouched, so the field keeps its default; the record reader logs that one line.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/curve/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/serialize/json_read_context.h"
#include "engine/serialize/json_text.h"

namespace engine {

template <class T, class Enable = void>
struct JsonCodec;

// Fields of a type that has no member `visit`: static void Visit(V& v, S& value) with S = T or const T.
template <class T>
struct JsonFields;

namespace detail {

struct FieldProbe {
  template <class F>
  void operator()(std::string_view, F&) {}
};

template <class T>
concept HasMemberVisit = requires(T& record, FieldProbe& v) { record.visit(v); };
template <class T>
concept HasJsonFields = requires(T& record, FieldProbe& v) { JsonFields<T>::Visit(v, record); };

}  // namespace detail

template <class T>
concept JsonRecord = detail::HasMemberVisit<T> || detail::HasJsonFields<T>;

template <JsonRecord T, class V>
void VisitFields(V& visitor, T& record) {
  if constexpr (detail::HasMemberVisit<T>)
    record.visit(visitor);
  else
    JsonFields<T>::Visit(visitor, record);
}

class JsonFieldWriter {
 public:
  explicit JsonFieldWriter(Json& object) : object_(object) {}
  template <class F>
  void operator()(std::string_view name, const F& field) {
    JsonCodec<F>::Write(object_[std::string(name)], field);
  }

 private:
  Json& object_;
};

// Reads the fields of a JSON object (the caller checked it is one).
class JsonFieldReader {
 public:
  JsonFieldReader(const Json& object, JsonReadContext& context)
      : fields_(object.get_ref<const Json::object_t&>()), context_(context) {}
  // A missing field keeps its value; a wrong-typed one keeps it too and is logged.
  template <class F>
  void operator()(std::string_view name, F& field) {
    const Json* value = Find(name);
    if (value == nullptr) return;
    JsonReadContext::Scope scope(context_, name);
    if (!JsonCodec<F>::Read(*value, field, context_)) context_.ReportWrongType();
  }

 private:
  // Written files list the fields in the record's order, so the search starts after the field
  // found last and a record is read in one pass; any other order is still found (keys are unique).
  const Json* Find(std::string_view name) {
    const size_t count = fields_.size();
    for (size_t step = 0; step < count; ++step) {
      const size_t i = next_ + step < count ? next_ + step : next_ + step - count;
      const auto& field = *(fields_.begin() + static_cast<std::ptrdiff_t>(i));
      if (field.first == name) {
        next_ = i + 1;
        return &field.second;
      }
    }
    return nullptr;
  }

  const Json::object_t& fields_;
  JsonReadContext& context_;
  size_t next_ = 0;
};

// Records: objects of their fields.
template <JsonRecord T>
struct JsonCodec<T> {
  static void Write(Json& out, const T& record) {
    out = Json::object();
    JsonFieldWriter writer(out);
    // The writer only reads the fields; `visit` is one non-const list for reading and writing.
    VisitFields(writer, const_cast<T&>(record));
  }
  static bool Read(const Json& in, T& record, JsonReadContext& context) {
    if (!in.is_object()) return false;
    JsonFieldReader reader(in, context);
    VisitFields(reader, record);
    return true;
  }
};

template <>
struct JsonCodec<bool> {
  static void Write(Json& out, bool value) { out = value; }
  static bool Read(const Json& in, bool& value, JsonReadContext&) {
    if (!in.is_boolean()) return false;
    value = in.get<bool>();
    return true;
  }
};

// A whole number written as a float (1.0, 2e3) is that integer; a fraction, or a number past
// the type's range, is the wrong value.
template <std::integral T>
  requires(!std::same_as<T, bool>)
struct JsonCodec<T> {
  static void Write(Json& out, T value) { out = value; }
  static bool Read(const Json& in, T& value, JsonReadContext&) {
    if (in.is_number_unsigned()) {
      const uint64_t number = in.get<uint64_t>();
      if (number > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
      value = static_cast<T>(number);
      return true;
    }
    int64_t number = 0;
    if (in.is_number_integer()) {
      number = in.get<int64_t>();
    } else if (in.is_number_float()) {
      const double real = in.get<double>();
      // Both bounds are powers of two, exact as doubles; the check also refuses NaN.
      if (!(real >= -0x1p63 && real < 0x1p63) || real != std::trunc(real)) return false;
      number = static_cast<int64_t>(real);
    } else {
      return false;
    }
    if constexpr (std::is_signed_v<T>) {
      if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
    } else {
      if (number < 0 || static_cast<uint64_t>(number) > std::numeric_limits<T>::max()) return false;
    }
    value = static_cast<T>(number);
    return true;
  }
};

// Enumerations are their integers; a value outside the members is kept as it is (callers validate).
template <class T>
  requires std::is_enum_v<T>
struct JsonCodec<T> {
  using Underlying = std::underlying_type_t<T>;
  static void Write(Json& out, T value) { JsonCodec<Underlying>::Write(out, static_cast<Underlying>(value)); }
  static bool Read(const Json& in, T& value, JsonReadContext& context) {
    Underlying number{};
    if (!JsonCodec<Underlying>::Read(in, number, context)) return false;
    value = static_cast<T>(number);
    return true;
  }
};

// Floating fields are 32-bit floats; doubles have no codec on purpose (they would not round-trip
// through the float text). A number past float's range is the wrong value, not an infinity (which
// would be written as null and lost at the next read).
template <>
struct JsonCodec<float> {
  static void Write(Json& out, float value) { out = value; }
  static bool Read(const Json& in, float& value, JsonReadContext&) {
    if (!in.is_number()) return false;
    return Mathf::ToFiniteFloat(in.get<double>(), value);
  }
};

// Also asset references: a resource path is a string.
template <>
struct JsonCodec<std::string> {
  static void Write(Json& out, const std::string& value) { out = value; }
  static bool Read(const Json& in, std::string& value, JsonReadContext&) {
    if (!in.is_string()) return false;
    value = in.get<std::string>();
    return true;
  }
};

// Raw JSON kept for later (template component fields).
template <>
struct JsonCodec<Json> {
  static void Write(Json& out, const Json& value) { out = value; }
  static bool Read(const Json& in, Json& value, JsonReadContext&) {
    value = in;
    return true;
  }
};

// Lists are arrays. An element of the wrong shape is logged and left out; every other element is
// kept, so one bad entry never costs the rest of a saved list.
template <class E>
struct JsonCodec<std::vector<E>> {
  static void Write(Json& out, const std::vector<E>& list) {
    out = Json::array();
    for (const E& element : list) {
      Json item;
      JsonCodec<E>::Write(item, element);
      out.push_back(std::move(item));
    }
  }
  static bool Read(const Json& in, std::vector<E>& list, JsonReadContext& context) {
    if (!in.is_array()) return false;
    std::vector<E> read;
    read.reserve(in.size());
    // Each element is read in its place; one of the wrong shape is taken out again.
    for (size_t i = 0; i < in.size(); ++i) {
      JsonReadContext::Scope scope(context, i);
      if (JsonCodec<E>::Read(in[i], read.emplace_back(), context)) continue;
      read.pop_back();
      context.Report("has the wrong type; left out of the list");
    }
    list = std::move(read);
    return true;
  }
};

template <>
struct JsonCodec<AnimationCurve> {
  static void Write(Json& out, const AnimationCurve& curve) { to_json(out, curve); }
  static bool Read(const Json& in, AnimationCurve& curve, JsonReadContext&) {
    return CurveFromJson(in, curve, nullptr);
  }
};

template <>
struct JsonFields<Vector2> {
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("x", value.x);
    v("y", value.y);
  }
};
template <>
struct JsonFields<Vector3> {
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
  }
};
template <>
struct JsonFields<Vector4> {
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
    v("w", value.w);
  }
};
template <>
struct JsonFields<Quaternion> {
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
    v("w", value.w);
  }
};
template <>
struct JsonFields<Bounds> {
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("center", value.center);
    v("extents", value.extents);
  }
};
template <>
struct JsonFields<Color> {
  template <class V, class S>
  static void Visit(V& v, S& value) {
    v("r", value.r);
    v("g", value.g);
    v("b", value.b);
    v("a", value.a);
  }
};

}  // namespace engine
