#pragma once
// Fills "{0}", "{1}", ... placeholders, as the game's fixed log and UI texts are written.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
std::string FormatIndexed(std::string_view pattern, const std::string* args, size_t count);
}  // namespace detail

// An index without an argument, or an unclosed brace, is copied as it stands.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return detail::FormatIndexed(pattern, nullptr, 0);
  } else {
    const std::string texts[] = {detail::ToText(args)...};
    return detail::FormatIndexed(pattern, texts, sizeof...(Args));
  }
}

}  // namespace engine
