#include "engine/core/string_format.h"

namespace engine::detail {

std::string FormatIndexed(std::string_view pattern, const std::string* args, size_t count) {
  // Room for the pattern and each argument once, the usual result: a short one then stays in the
  // string's own buffer, so a label formatted during a race allocates nothing.
  size_t bound = pattern.size();
  for (size_t i = 0; i < count; ++i) bound += args[i].size();
  std::string out;
  out.reserve(bound);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && index < count) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace engine::detail
