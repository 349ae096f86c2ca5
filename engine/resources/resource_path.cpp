/*
 * Checks a resource path by its text alone, without touching the disk, and logs the first reason
 * to refuse it.
 */
#include "engine/resources/resource_path.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {
namespace {

const char* Refusal(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.find('\\') != std::string_view::npos) return "it holds a backslash";
  if (path.find('\0') != std::string_view::npos) return "it holds a NUL character";
  if (path.front() == '/' || path.find(':') != std::string_view::npos) return "it is absolute";
  // Running up to start == size lets the last part be empty: "a/" passes because its empty part
  // ends at the path's end, while "a//b" is refused because its empty part ends at 2 of 4.
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return "it leaves the resource folder";
    if (part == "." || (part.empty() && end != path.size())) return "it has an empty or '.' part";
    start = end + 1;
  }
  return nullptr;
}

}  // namespace

bool CheckResourcePath(std::string_view path) {
  const char* refusal = Refusal(path);
  if (refusal == nullptr) return true;
  Log::Error(Format("Refused resource path \"{0}\": {1}.", path, refusal));
  return false;
}

}  // namespace engine
