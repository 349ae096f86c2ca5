#pragma once
// Resource paths come from data (remote configuration can name a template), so each one is
// checked before it touches the disk.
#include <string_view>

namespace engine {

// Relative, '/'-separated, no "..", no backslash, no drive or absolute start, no NUL. A folder
// path may end with '/'. Logs an error naming the path and returns false when refused.
bool CheckResourcePath(std::string_view path);

}  // namespace engine
